#include "content/MediaItem.h"

#include <algorithm>
#include <climits>

#include "platform/Host.h"
#include "platform/Wake.h"

namespace content {
namespace {
std::array<MediaItem*, MediaIdleTable::kSize> g_table{};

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

bool MediaIdleTable::Add(MediaItem* item) {
  for (auto* e : g_table)
    if (e == item) return true;
  for (auto& e : g_table)
    if (!e) {
      e = item;
      return true;
    }
  return false;
}

void MediaIdleTable::Remove(MediaItem* item) {
  for (auto& e : g_table)
    if (e == item) e = nullptr;
}

bool MediaIdleTable::Contains(const MediaItem* item) {
  for (auto* e : g_table)
    if (e == item) return true;
  return false;
}

bool MediaIdleTable::IdlePass() {
  for (auto* e : g_table)
    if (e && e->Idle()) return true;
  return false;
}

void MediaIdleTable::Clear() { g_table.fill(nullptr); }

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
