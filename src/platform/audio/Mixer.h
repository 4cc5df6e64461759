// The program's audio mixer: the one wave voice (a device buffer played once or looped), the movies'
// voices, and a short beep. The host's audio device pulls it; the device callback touches nothing but
// the mixer, and only under the mixer's lock. Everything else runs on the application thread.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/Host.h"

namespace audio {

// PCM as a wave voice plays it: unsigned 8-bit or signed 16-bit little-endian, 1 or 2 channels.
struct PcmFormat {
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 8;
  // Bytes per frame.
  uint32_t BlockAlign() const { return static_cast<uint32_t>(channels) * (bits / 8u); }
  bool Valid() const { return (channels == 1 || channels == 2) && (bits == 8 || bits == 16) && rate > 0; }
};

using SampleBuffer = std::shared_ptr<const std::vector<uint8_t>>;

class Mixer final : public host::AudioSource {
 public:
  static constexpr int kMovieVoices = 10;
  // A movie voice holds at most this many seconds of sound ahead of what was heard.
  static constexpr uint32_t kMovieQueueSeconds = 8;

  // The process's mixer.
  static Mixer& Get();

  Mixer() = default;
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Output rate the device pulls at (22050 unless told).
  void SetOutputRate(uint32_t rate);
  uint32_t OutputRate();

  // Device callback: interleaved stereo, `frames` frames.
  void Mix(int16_t* out, uint32_t frames) override;

  // --- the wave voice: one device buffer; a new one replaces the old ---
  // Plays bytes [begin, end) of `data` (whole frames), once or, with `loop`, endlessly. False for a bad
  // format or an empty range.
  bool PlayWave(SampleBuffer data, size_t begin, size_t end, const PcmFormat& format, bool loop);
  // Resets the device: the buffer is marked done at once.
  void StopWave();
  // The buffer has been played to its end or reset (true as well when none was ever given).
  bool WaveDone();
  // Bytes the device has played from the buffer since PlayWave (keeps counting through loops).
  uint64_t WaveBytesPlayed();
  // The wave device's volume, both channels.
  void SetWaveVolume(uint16_t volume);
  uint16_t WaveVolume();

  // --- movie voices: streams pushed by the movie engine, heard in order ---
  // -1 when all are taken.
  int OpenMovieVoice();
  void CloseMovieVoice(int voice);
  // Interleaved signed 16-bit at its own rate; `volume` 0-255 applies to this block. False when the
  // voice is closed, the block is malformed or the queue is full.
  bool QueueMovieAudio(int voice, const int16_t* samples, int frames, int channels, int rate, int volume);
  // Drops what was queued and not yet heard.
  void FlushMovieVoice(int voice);
  // Output frames queued and not yet heard (an estimate at the output rate).
  uint64_t MovieFramesQueued(int voice);

  // The short exclamation sound.
  void Beep();
  bool Beeping();

  // Stops every voice (tests and shut-down).
  void Reset();

 private:
  struct Wave {
    bool active = false;
    bool done = true;
    bool loop = false;
    SampleBuffer data;
    size_t begin = 0, end = 0;  // bytes
    PcmFormat format;
    uint64_t step = 0;           // source frames per output frame, 32.32 fixed
    uint64_t phase = 0;          // source frames played since begin, 32.32 fixed
    uint64_t frames_played = 0;  // whole source frames played, across loops
  };
  struct Block {
    std::vector<int16_t> stereo;  // converted to two channels
    uint32_t rate = 0;
    int32_t gain = 65536;  // 16.16
    uint64_t phase = 0;    // 32.32 source frames
  };
  struct MovieVoice {
    bool open = false;
    std::deque<Block> queue;
    uint64_t queued_source_frames = 0;
  };

  void MixWave(int32_t* acc, uint32_t frames);
  void MixMovie(MovieVoice& v, int32_t* acc, uint32_t frames);
  void MixBeep(int32_t* acc, uint32_t frames);
  static int32_t WaveSample(const Wave& w, uint64_t frame, int channel);

  std::mutex mutex_;
  uint32_t rate_ = 22050;
  Wave wave_;
  uint16_t wave_volume_ = 65535;
  std::array<MovieVoice, kMovieVoices> movies_;
  std::vector<int16_t> beep_;
  size_t beep_pos_ = 0;
  std::vector<int32_t> acc_;
};

// The 0-65535 wave volume as a 16.16 gain (65535 is exactly 1).
inline int32_t GainOf(uint16_t volume) { return static_cast<int32_t>(volume) + (volume >> 15); }

}  // namespace audio
