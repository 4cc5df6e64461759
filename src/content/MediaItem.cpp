#include "content/MediaItem.h"

#include <algorithm>
#include <climits>

#include "base/SlotTable.h"
#include "platform/Host.h"
#include "platform/Wake.h"

namespace content {
namespace {
base::SlotTable<MediaItem, MediaIdleTable::kSize> g_table;

uint32_t Now() {
  auto* c = host::Current().clock;
  return c ? c->Ticks() : 0;
}

int32_t Wrap(int32_t p, int32_t duration, bool looping) {
  if (p <= duration) return p;
  if (looping && duration > 0) return p % duration;
  return duration;
}
}  // namespace

bool MediaIdleTable::Add(MediaItem* item) { return g_table.Add(item); }
void MediaIdleTable::Remove(MediaItem* item) { g_table.Remove(item); }
bool MediaIdleTable::Contains(const MediaItem* item) { return g_table.Contains(item); }

bool MediaIdleTable::IdlePass() {
  return g_table.AnyOf([](MediaItem* e) { return e->Idle() != 0; });
}

void MediaIdleTable::Clear() { g_table.Clear(); }

MediaItem::~MediaItem() { MediaIdleTable::Remove(this); }

int16_t MediaItem::Start() {
  if (running_) return 1;
  if (!MediaIdleTable::Add(this)) return 0;
  running_ = 1;
  start_tick_ = Now();
  return 1;
}

void MediaItem::Stop() {
  if (!running_) return;
  MediaIdleTable::Remove(this);
  running_ = 0;
  int64_t p = static_cast<int64_t>(position_) + static_cast<int32_t>(Now() - start_tick_);
  position_ = Wrap(static_cast<int32_t>(std::min<int64_t>(p, INT32_MAX)), duration_, looping_ != 0);
}

void MediaItem::SetPosition(int32_t ms) {
  position_ = Wrap(ms < 0 ? 0 : ms, duration_, looping_ != 0);
  start_tick_ = Now();
}

int32_t MediaItem::GetPosition() {
  if (!running_) return position_;
  int64_t p = static_cast<int64_t>(Now() - start_tick_) + position_;
  return Wrap(static_cast<int32_t>(std::min<int64_t>(p, INT32_MAX)), duration_, looping_ != 0);
}

int16_t MediaItem::Idle() {
  if (!running_) {
    MediaIdleTable::Remove(this);
    return 0;
  }
  if (looping_) return 0;
  int64_t p = static_cast<int64_t>(Now() - start_tick_) + position_;
  if (p < duration_) host::WakeAt(static_cast<uint32_t>(Now() + (duration_ - p)));
  if (p >= duration_) {
    MediaIdleTable::Remove(this);
    position_ = 0;
    running_ = 0;
    return 1;
  }
  return 0;
}

void MediaItem::SetDuration(int32_t ms) {
  duration_ = ms < 0 ? 0 : ms;
  if (position_ > duration_) position_ = duration_;
}

}  // namespace content
