#include "media/SoundItem.h"

#include <algorithm>

#include "content/MediaHooks.h"
#include "platform/Host.h"
#include "platform/Wake.h"
#include "platform/audio/Mixer.h"

namespace media {
namespace {
// How soon after a look the loop checks again whether the wave has ended.
constexpr uint32_t kEndCheckMs = 20;

bool g_device_present = false;
uint16_t g_volume = 65535;
SoundItem* g_current = nullptr;
SoundItem* g_remembered = nullptr;

uint32_t Now() {
  auto* c = host::Current().clock;
  return c ? c->Ticks() : 0;
}

}  // namespace

void ChooseWaveDevice() {
  g_device_present = false;
  host::AudioOut* out = host::Current().audio;
  if (!out || !out->HasDevice()) return;
  audio::Mixer& m = audio::Mixer::Get();
  m.SetOutputRate(out->SampleRate());
  out->SetSource(&m);
  // The mixer's wave voice controls its volume.
  g_volume = m.WaveVolume();
  g_device_present = true;
}

void ReleaseWaveDevice() {
  if (g_current) g_current->Stop();
  g_remembered = nullptr;
  audio::Mixer::Get().Reset();
  // The next run starts at full volume, as a fresh process does.
  audio::Mixer::Get().SetWaveVolume(65535);
  g_volume = 65535;
  if (host::AudioOut* out = host::Current().audio) out->SetSource(nullptr);
  g_device_present = false;
}

bool WaveDevicePresent() { return g_device_present; }

SoundItem::SoundItem(int32_t id) : MediaItem(id) {}

SoundItem::~SoundItem() {
  Unload();
  if (g_remembered == this) g_remembered = nullptr;
}

SoundItem* SoundItem::Current() { return g_current; }
SoundItem* SoundItem::Remembered() { return g_remembered; }

bool SoundItem::Load() {
  Unload();
  if (!HasName() || !g_device_present) return true;
  start_offset_ = 0;
  std::filesystem::path file;
  if (!content::ResolveMedia(Name(), file)) return false;
  DecodedWave wave;
  if (ReadWaveFile(file, wave) != WaveError::None) return false;
  if (!wave.has_data) return true;  // never starts
  format_ = wave.format;
  size_ = wave.pcm.size();
  // The device reads whole words; the block is padded to a multiple of 4, zero-filled.
  wave.pcm.resize((size_ + 3) / 4 * 4, 0);
  samples_ = std::make_shared<std::vector<uint8_t>>(std::move(wave.pcm));
  return true;
}

void SoundItem::Unload() {
  if (g_current == this) Stop();
  if (g_remembered == this) g_remembered = nullptr;
  samples_.reset();
  size_ = 0;
  start_offset_ = 0;
}

void SoundItem::CloseDevice() {
  audio::Mixer::Get().StopWave();
  device_open_ = false;
}

size_t SoundItem::BytePosition() const {
  if (size_ == 0) return 0;
  if (g_current != this || !device_open_) return start_offset_ % size_;
  return static_cast<size_t>((start_offset_ + audio::Mixer::Get().WaveBytesPlayed()) % size_);
}

int32_t SoundItem::BytesToMs(size_t bytes) const {
  if (format_.bits_per_sample == 0 || format_.channels == 0 || format_.samples_per_sec == 0) return 0;
  uint64_t frames = static_cast<uint64_t>(bytes) * 8 / format_.bits_per_sample / format_.channels;
  return static_cast<int32_t>(std::min<uint64_t>(frames * 1000 / format_.samples_per_sec, INT32_MAX));
}

int16_t SoundItem::Start() {
  if (!samples_ || size_ == 0) return 0;
  if (g_current == this) return 1;
  if (g_current) g_current->Stop();
  audio::Mixer& m = audio::Mixer::Get();
  m.SetWaveVolume(g_volume);
  size_t offset = std::min(start_offset_, size_);
  // A buffer that starts at the beginning loops on the device by itself.
  bool endless = looping_ && offset == 0;
  audio::PcmFormat f{format_.channels, format_.samples_per_sec, format_.bits_per_sample};
  if (offset < size_) {
    if (!m.PlayWave(samples_, offset, size_, f, endless)) return 0;
  } else {
    // Nothing left to play: the buffer is done at once.
    m.StopWave();
  }
  device_open_ = true;
  g_current = this;
  running_ = 1;
  start_tick_ = Now();
  if (!content::MediaIdleTable::Add(this)) {
    Stop();
    return 0;
  }
  return 1;
}

void SoundItem::Stop() {
  if (g_current != this) return;
  start_offset_ = BytePosition();
  CloseDevice();
  g_current = nullptr;
  running_ = 0;
  content::MediaIdleTable::Remove(this);
}

void SoundItem::SetPosition(int32_t ms) {
  bool playing = g_current == this;
  if (playing) Stop();
  if (ms < 0) ms = 0;
  uint64_t frames = static_cast<uint64_t>(ms) * format_.samples_per_sec / 1000;
  uint64_t bytes = frames * format_.bits_per_sample * format_.channels / 8;
  start_offset_ = static_cast<size_t>(std::min<uint64_t>(bytes, size_));
  if (playing) Start();
}

int32_t SoundItem::GetPosition() { return BytesToMs(BytePosition()); }

int32_t SoundItem::GetDuration() { return samples_ ? BytesToMs(size_) : 0; }

int16_t SoundItem::IsRunning() { return g_current == this ? 1 : 0; }

int16_t SoundItem::Idle() {
  if (g_current != this) {
    content::MediaIdleTable::Remove(this);
    return 0;
  }
  if (!audio::Mixer::Get().WaveDone()) {
    // The mixer plays on by itself; the loop looks in again soon to notice the end.
    if (auto* c = host::Current().clock) host::WakeAt(c->Ticks() + kEndCheckMs);
    return 0;
  }
  if (looping_) {
    SetPosition(0);
    return 0;
  }
  CloseDevice();
  g_current = nullptr;
  running_ = 0;
  content::MediaIdleTable::Remove(this);
  return 1;
}

int16_t SoundItem::PlayToEnd() {
  if (!samples_ || size_ == 0) return 0;
  SoundItem* before = g_current;
  if (before) before->Stop();
  // Played once even when looping: an endless buffer would never let this return.
  const int16_t looping = looping_;
  looping_ = 0;
  const int16_t started = Start();
  looping_ = looping;
  if (!started) {
    if (before && before != this) before->Start();
    return 0;
  }
  // The device marks the buffer done by itself; time passes only while we sleep. A device that stops
  // pulling (unplugged, or never attached) must not hang the program, so the wait is bounded.
  auto* clock = host::Current().clock;
  const uint32_t began = Now();
  const uint32_t limit = static_cast<uint32_t>(GetDuration()) + 2000;
  while (!audio::Mixer::Get().WaveDone() && clock && Now() - began < limit) clock->Sleep(1);
  CloseDevice();
  g_current = nullptr;
  running_ = 0;
  content::MediaIdleTable::Remove(this);
  if (before && before != this) before->Start();
  return 1;
}

void SoundItem::SetVolume(uint16_t volume) {
  g_volume = volume;
  if (g_current) audio::Mixer::Get().SetWaveVolume(volume);
}

uint16_t SoundItem::GetVolume() { return g_volume; }

void SoundItem::PauseForDeactivation() {
  if (!g_device_present || !g_current) return;
  g_remembered = g_current;
  g_current->Stop();
}

void SoundItem::ResumeAfterActivation() {
  SoundItem* s = g_remembered;
  g_remembered = nullptr;
  if (s) s->Start();
}

std::unique_ptr<content::MediaItem> MakeVoice(const std::string& media_path) {
  auto item = std::make_unique<SoundItem>();
  item->SetName(media_path);
  return item;
}

}  // namespace media
