// Sound items on the headless host: what the capture holds, and when, is what the user would hear.
#include <gtest/gtest.h>

#include <memory>

#include "WavBuilder.h"
#include "content/MediaHooks.h"
#include "content/MediaItem.h"
#include "media/SoundItem.h"
#include "platform/Host.h"
#include "platform/audio/Mixer.h"
#include "platform/headless/Headless.h"

using namespace wavtest;
using media::SoundItem;

namespace {

std::filesystem::path g_root;

bool Resolve(std::string_view name, std::filesystem::path& out) {
  if (name.empty() || name.front() != ':') return false;
  std::string rel(name.substr(1));
  for (char& ch : rel)
    if (ch == ':') ch = '/';
  out = g_root / rel;
  return std::filesystem::exists(out);
}

int16_t S8(uint8_t b) { return static_cast<int16_t>((b - 128) * 256); }

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override { Boot(true); }
  void Boot(bool device) {
    host::headless::Options o;
    o.audio_device = device;
    host_ = std::make_unique<host::headless::HeadlessHost>(o);
    host::Install(host_->Services());
    g_root = dir_.dir;
    content::SetMediaResolver(&Resolve);
    media::ChooseWaveDevice();
    SoundItem::SetVolume(65535);
  }
  void TearDown() override {
    media::ReleaseWaveDevice();
    content::MediaIdleTable::Clear();
    content::SetMediaResolver(nullptr);
    host::Install({});
  }

  // One millisecond at a time, with the application's idle pass in between.
  int Run(uint32_t ms) {
    int finished = 0;
    for (uint32_t i = 0; i < ms; ++i) {
      host_->Advance(1);
      finished += content::MediaIdleTable::IdlePass() ? 1 : 0;
    }
    return finished;
  }
  const std::vector<int16_t>& Cap() { return host_->record().audio; }
  size_t Frame() { return Cap().size() / 2; }

  std::unique_ptr<SoundItem> Sound(const std::string& file, const Bytes& wav) {
    WriteFile(dir_.dir / file, wav);
    auto s = std::make_unique<SoundItem>(1);
    s->SetName(":" + file);
    EXPECT_TRUE(s->Load());
    return s;
  }

  // The capture from frame `at` holds the mono 8-bit bytes pcm[from, from + n) on both channels.
  ::testing::AssertionResult Heard(size_t at, const Bytes& pcm, size_t from, size_t n) {
    for (size_t k = 0; k < n; ++k) {
      size_t f = at + k;
      if (2 * f + 1 >= Cap().size()) return ::testing::AssertionFailure() << "capture ends at frame " << f;
      int16_t want = S8(pcm[from + k]);
      if (Cap()[2 * f] != want || Cap()[2 * f + 1] != want)
        return ::testing::AssertionFailure()
               << "frame " << f << " (sound byte " << from + k << "): heard " << Cap()[2 * f] << ", want " << want;
    }
    return ::testing::AssertionSuccess();
  }
  bool Silent(size_t from, size_t to) {
    for (size_t i = 2 * from; i < 2 * to && i < Cap().size(); ++i)
      if (Cap()[i] != 0) return false;
    return true;
  }

  TempDir dir_;
  std::unique_ptr<host::headless::HeadlessHost> host_;
};

TEST_F(SoundTest, MonoEightBitDurationAndPosition) {
  Bytes pcm = Ramp8(44100);
  auto s = Sound("A.WAV", Riff(FmtPcm(1, 22050, 8), Data(pcm)));
  EXPECT_EQ(s->GetDuration(), 2000);
  s->SetPosition(500);
  EXPECT_EQ(s->StartOffset(), 11025u);
  EXPECT_EQ(s->GetPosition(), 500);
  Run(7);  // start somewhere inside the capture
  size_t at = Frame();
  ASSERT_EQ(s->Start(), 1);
  EXPECT_TRUE(s->IsRunning());
  EXPECT_TRUE(content::MediaIdleTable::Contains(s.get()));
  Run(100);
  EXPECT_TRUE(Heard(at, pcm, 11025, Frame() - at));
  EXPECT_EQ(s->GetPosition(), static_cast<int32_t>((11025 + Frame() - at) * 1000 / 22050));
  s->Stop();
  EXPECT_EQ(s->StartOffset(), 11025 + Frame() - at);
  EXPECT_FALSE(content::MediaIdleTable::Contains(s.get()));
  // Negative and too large positions are held to the sound.
  s->SetPosition(-5);
  EXPECT_EQ(s->StartOffset(), 0u);
  s->SetPosition(99999);
  EXPECT_EQ(s->StartOffset(), 44100u);
  EXPECT_EQ(s->GetPosition(), 0);
}

TEST_F(SoundTest, StereoSixteenBitPositionIsWholeFrames) {
  Bytes pcm(22050 * 4);
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<uint8_t>(i * 13 + (i >> 9));
  auto s = Sound("S.WAV", Riff(FmtPcm(2, 22050, 16), Data(pcm)));
  EXPECT_EQ(s->GetDuration(), 1000);
  s->SetPosition(1);
  EXPECT_EQ(s->StartOffset(), 88u);
  size_t at = Frame();
  ASSERT_EQ(s->Start(), 1);
  Run(20);
  size_t n = Frame() - at;
  ASSERT_GT(n, 400u);
  for (size_t k = 0; k < n; ++k) {
    const uint8_t* p = &pcm[88 + 4 * k];
    ASSERT_EQ(Cap()[2 * (at + k)], static_cast<int16_t>(p[0] | (p[1] << 8))) << k;
    ASSERT_EQ(Cap()[2 * (at + k) + 1], static_cast<int16_t>(p[2] | (p[3] << 8))) << k;
  }
}

TEST_F(SoundTest, FactShortensTheSound) {
  Bytes pcm = Ramp8(22050);
  auto s = Sound("F.WAV", Riff(FmtPcm(1, 22050, 8), Fact(2205), Data(pcm)));
  EXPECT_EQ(s->Size(), 2205u);
  EXPECT_EQ(s->GetDuration(), 100);
  size_t at = Frame();
  ASSERT_EQ(s->Start(), 1);
  EXPECT_EQ(Run(300), 1);  // reported once
  EXPECT_FALSE(s->IsRunning());
  EXPECT_TRUE(Heard(at, pcm, 0, 2205));
  EXPECT_TRUE(Silent(at + 2205, Frame()));
  // A finished sound keeps its start offset: it plays again from there.
  EXPECT_EQ(s->StartOffset(), 0u);
}

TEST_F(SoundTest, StartingBStopsAAndAResumes) {
  Bytes a = Ramp8(22050), b(22050);
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(255 - (i * 3 & 0xFF));
  auto sa = Sound("A.WAV", Riff(FmtPcm(1, 22050, 8), Data(a)));
  auto sb = Sound("B.WAV", Riff(FmtPcm(1, 22050, 8), Data(b)));
  size_t a0 = Frame();
  ASSERT_EQ(sa->Start(), 1);
  Run(200);
  size_t b0 = Frame();
  ASSERT_EQ(sb->Start(), 1);
  EXPECT_FALSE(sa->IsRunning());
  EXPECT_EQ(SoundItem::Current(), sb.get());
  const size_t a_heard = b0 - a0;
  EXPECT_EQ(sa->StartOffset(), a_heard);
  Run(100);
  size_t a1 = Frame();
  ASSERT_EQ(sa->Start(), 1);
  EXPECT_FALSE(sb->IsRunning());
  Run(100);
  EXPECT_TRUE(Heard(a0, a, 0, a_heard));
  EXPECT_TRUE(Heard(b0, b, 0, a1 - b0));
  EXPECT_TRUE(Heard(a1, a, a_heard, Frame() - a1));
  // Starting the current sound again changes nothing.
  size_t pos = sa->GetPosition();
  EXPECT_EQ(sa->Start(), 1);
  EXPECT_EQ(static_cast<size_t>(sa->GetPosition()), pos);
}

TEST_F(SoundTest, LoopingFromAnOffsetPlaysToTheEndThenLoopsWhole) {
  Bytes pcm = Ramp8(22050);  // 1000 ms
  auto s = Sound("L.WAV", Riff(FmtPcm(1, 22050, 8), Data(pcm)));
  s->SetLooping(1);
  s->SetPosition(300);
  ASSERT_EQ(s->StartOffset(), 6615u);
  size_t at = Frame();
  ASSERT_EQ(s->Start(), 1);
  EXPECT_EQ(Run(2700), 0);  // a looping sound never reports its end
  EXPECT_TRUE(s->IsRunning());
  const size_t first = 22050 - 6615;
  ASSERT_TRUE(Heard(at, pcm, 6615, first));
  // The idle pass restarts it within a millisecond; from then on the device loops by itself.
  size_t gap = 0;
  while (gap < 23 && !Heard(at + first + gap, pcm, 0, 100)) ++gap;
  ASSERT_LT(gap, 23u);
  EXPECT_TRUE(Silent(at + first, at + first + gap));
  size_t loop = at + first + gap;
  EXPECT_TRUE(Heard(loop, pcm, 0, 22050));
  EXPECT_TRUE(Heard(loop + 22050, pcm, 0, Frame() - loop - 22050));
  EXPECT_EQ(s->GetPosition(), static_cast<int32_t>((Frame() - loop) % 22050 * 1000 / 22050));
}

TEST_F(SoundTest, PositionFollowsTheDeviceNotTheClock) {
  auto s = Sound("A.WAV", Riff(FmtPcm(1, 22050, 8), Data(Ramp8(22050))));
  ASSERT_EQ(s->Start(), 1);
  Run(100);
  int32_t p = s->GetPosition();
  EXPECT_NEAR(p, 100, 1);
  host::Current().audio->Pause(true);
  Run(300);
  EXPECT_EQ(s->GetPosition(), p);
  host::Current().audio->Pause(false);
  Run(100);
  EXPECT_NEAR(s->GetPosition(), 200, 1);
}

TEST_F(SoundTest, PauseForDeactivationAndResume) {
  Bytes pcm = Ramp8(22050);
  auto s = Sound("A.WAV", Riff(FmtPcm(1, 22050, 8), Data(pcm)));
  size_t at = Frame();
  ASSERT_EQ(s->Start(), 1);
  Run(150);
  SoundItem::PauseForDeactivation();
  EXPECT_EQ(SoundItem::Current(), nullptr);
  EXPECT_EQ(SoundItem::Remembered(), s.get());
  size_t stopped = Frame();
  Run(200);
  EXPECT_TRUE(Silent(stopped, Frame()));
  size_t again = Frame();
  SoundItem::ResumeAfterActivation();
  EXPECT_EQ(SoundItem::Remembered(), nullptr);
  EXPECT_TRUE(s->IsRunning());
  Run(100);
  EXPECT_TRUE(Heard(at, pcm, 0, stopped - at));
  EXPECT_TRUE(Heard(again, pcm, stopped - at, Frame() - again));
  // Deleting a remembered sound forgets it.
  SoundItem::PauseForDeactivation();
  s.reset();
  EXPECT_EQ(SoundItem::Remembered(), nullptr);
  SoundItem::ResumeAfterActivation();
}

TEST_F(SoundTest, PlayToEndThenTheOtherResumes) {
  Bytes a = Ramp8(22050), b(2205, 200);
  auto sa = Sound("A.WAV", Riff(FmtPcm(1, 22050, 8), Data(a)));
  auto sb = Sound("B.WAV", Riff(FmtPcm(1, 22050, 8), Data(b)));
  ASSERT_EQ(sa->Start(), 1);
  Run(50);
  size_t a_heard = Frame();
  uint32_t t0 = host_->Now();
  size_t b0 = Frame();
  EXPECT_EQ(sb->PlayToEnd(), 1);
  EXPECT_GE(host_->Now() - t0, 100u);
  EXPECT_LE(host_->Now() - t0, 102u);
  EXPECT_TRUE(Heard(b0, b, 0, 2205));
  EXPECT_EQ(SoundItem::Current(), sa.get());
  EXPECT_EQ(sa->StartOffset(), a_heard);
  EXPECT_FALSE(content::MediaIdleTable::Contains(sb.get()));
}

TEST_F(SoundTest, SharedVolumeScalesWhatIsHeard) {
  Bytes pcm(4410, 255);
  auto s = Sound("V.WAV", Riff(FmtPcm(1, 22050, 8), Data(pcm)));
  SoundItem::SetVolume(32768);
  size_t at = Frame();
  ASSERT_EQ(s->Start(), 1);
  Run(50);
  const int32_t full = S8(255);
  EXPECT_EQ(Cap()[2 * at], full * audio::GainOf(32768) / 65536);
  SoundItem::SetVolume(9362);  // applies at once to the playing sound
  size_t later = Frame();
  Run(10);
  EXPECT_EQ(Cap()[2 * later + 1], full * audio::GainOf(9362) / 65536);
  SoundItem::SetVolume(0);
  later = Frame();
  Run(10);
  EXPECT_TRUE(Silent(later, Frame()));
  EXPECT_EQ(SoundItem::GetVolume(), 0);
}

TEST_F(SoundTest, WithoutSamplesNothingPlays) {
  // No data chunk: loads, duration 0, never starts; an empty name loads too.
  auto s = Sound("N.WAV", Riff(FmtPcm(1, 22050, 8)));
  EXPECT_EQ(s->GetDuration(), 0);
  EXPECT_EQ(s->GetPosition(), 0);
  EXPECT_EQ(s->Start(), 0);
  s->SetPosition(500);
  EXPECT_EQ(s->GetPosition(), 0);
  SoundItem empty;
  EXPECT_TRUE(empty.Load());
  EXPECT_EQ(empty.Start(), 0);
  // A missing or bad file fails quietly.
  SoundItem missing;
  missing.SetName(":NOPE.WAV");
  EXPECT_FALSE(missing.Load());
  WriteFile(dir_.dir / "BAD.WAV", Riff(Fmt(1, 2, 22050, 3, 16), Data(Bytes(30))));
  SoundItem bad;
  bad.SetName(":BAD.WAV");
  EXPECT_FALSE(bad.Load());
  EXPECT_EQ(bad.Start(), 0);
  EXPECT_TRUE(host_->record().error_boxes.empty());
}

TEST_F(SoundTest, UnloadAndDeleteStopThePlayingSound) {
  auto s = Sound("A.WAV", Riff(FmtPcm(1, 22050, 8), Data(Ramp8(22050))));
  ASSERT_EQ(s->Start(), 1);
  Run(10);
  s.reset();
  EXPECT_EQ(SoundItem::Current(), nullptr);
  size_t at = Frame();
  Run(10);
  EXPECT_TRUE(Silent(at, Frame()));
  EXPECT_FALSE(content::MediaIdleTable::IdlePass());
}

class NoDeviceTest : public SoundTest {
 protected:
  void SetUp() override { Boot(false); }
};

TEST_F(NoDeviceTest, LoadsSilentAndNeverStarts) {
  EXPECT_FALSE(media::WaveDevicePresent());
  auto s = Sound("A.WAV", Riff(FmtPcm(1, 22050, 8), Data(Ramp8(44100))));
  EXPECT_EQ(s->GetDuration(), 0);
  EXPECT_EQ(s->Start(), 0);
  EXPECT_EQ(s->PlayToEnd(), 0);
  SoundItem::PauseForDeactivation();
  EXPECT_EQ(SoundItem::Remembered(), nullptr);
}

}  // namespace
