// The whole program on the headless driver: the room briefing is heard, at the volume the volume
// commands set, and the voice is let go when it has finished.
#include <gtest/gtest.h>

#include <string>

#include "WavBuilder.h"
#include "framework/AppHarness.h"
#include "media/SoundItem.h"
#include "platform/audio/Mixer.h"

namespace {

std::string Str(const wavtest::Bytes& b) { return std::string(b.begin(), b.end()); }

// Frames of the capture from `from` whose left sample is `level`.
size_t CountLevel(const std::vector<int16_t>& cap, size_t from, int16_t level) {
  size_t n = 0;
  for (size_t i = 2 * from; i < cap.size(); i += 2) n += cap[i] == level;
  return n;
}

TEST(ProgramSound, BriefingIsHeardAtTheSharedVolume) {
  AppHarness h;
  h.media.Write("MEDIA/BRIEFING.TXT", "0\t:MEDIA:LIB.WAV\tlibrary\n");
  // 400 ms of a constant level, so that what is heard is easy to count.
  h.media.Write("MEDIA/LIB.WAV",
                Str(wavtest::Riff(wavtest::FmtPcm(1, 22050, 8), wavtest::Data(wavtest::Bytes(8820, 228)))));
  h.Launch();
  ASSERT_TRUE(media::WaveDevicePresent());
  auto& cap = h.driver.host().record().audio;
  const int16_t full = (228 - 128) * 256;
  size_t before = cap.size() / 2;
  h.app().OnCommand(app::kCmdGotoScreen, 30007);
  h.driver.Advance(100);
  ASSERT_EQ(h.Screen(), 30007);
  ASSERT_NE(media::SoundItem::Current(), nullptr);
  size_t loud = CountLevel(cap, before, full);
  EXPECT_GT(loud, 22050u * 90 / 1000);  // nearly all of the 100 ms after the switch
  // Command 7: one step softer, heard at once.
  h.app().OnCommand(app::kCmdVolumeDown, 0);
  EXPECT_EQ(media::SoundItem::GetVolume(), 56173);
  size_t soft_from = cap.size() / 2;
  h.driver.Advance(100);
  const int16_t soft = static_cast<int16_t>(full * audio::GainOf(56173) / 65536);
  EXPECT_EQ(CountLevel(cap, soft_from, soft), cap.size() / 2 - soft_from);
  // The rest plays out; then the voice is let go and the capture is silent.
  h.driver.Advance(400);
  EXPECT_EQ(media::SoundItem::Current(), nullptr);
  EXPECT_EQ(CountLevel(cap, before, full) + CountLevel(cap, before, soft), 8820u);
  h.app().OnCommand(app::kCmdVolumeUp, 0);
  EXPECT_EQ(h.app().wave_volume(), 65535);
  EXPECT_EQ(h.driver.Quit(), 0);
}

}  // namespace
