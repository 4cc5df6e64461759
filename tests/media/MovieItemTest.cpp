// Movie items on the headless clock: frames advance with virtual time, the still frame is drawn when
// stopped, the sound reaches the capture at the shared volume, and the controller is in the
// active-controller table only while the movie plays.
#include <gtest/gtest.h>

#include <memory>

#include "WavBuilder.h"
#include "content/MediaHooks.h"
#include "graphics/Bitmap.h"
#include "graphics/Palette.h"
#include "graphics/PixelBuffer.h"
#include "media/MovieItem.h"
#include "media/QuickTime.h"
#include "media/SoundItem.h"
#include "platform/Host.h"
#include "platform/headless/Headless.h"

namespace {

std::filesystem::path g_root;
bool Resolve(std::string_view name, std::filesystem::path& out) {
  if (name != ":MEDIA:M.MOV") return false;
  out = g_root / "cvid.mov";
  return std::filesystem::exists(out);
}
std::vector<std::pair<int32_t, std::string>> g_errors;
int32_t Report(int32_t id, std::string_view text) {
  g_errors.emplace_back(id, std::string(text));
  return 1;
}

struct WindowLog {
  std::vector<movie::TimeValue> frame_times;
  std::vector<Rect> invalidated;
  bool pending = false;
  Rect pending_rect{};
} g_window;

class MovieItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool palettes = LoadPalettes() == 1;
    ASSERT_TRUE(palettes);
    host_ = std::make_unique<host::headless::HeadlessHost>(host::headless::Options{});
    host::Install(host_->Services());
    g_root = ASTRAVEL_MOVIE_FIXTURES;
    g_errors.clear();
    g_window = WindowLog{};
    content::SetMediaResolver(&Resolve);
    content::SetErrorReporter(&Report);
    media::ChooseWaveDevice();
    media::MovieWindowHooks h;
    h.draw_frame = [](content::NativeWindowHandle, const movie::VideoFrame& f) {
      g_window.frame_times.push_back(f.time);
    };
    h.invalidate = [](content::NativeWindowHandle, const Rect& r) {
      g_window.invalidated.push_back(r);
      g_window.pending = true;
    };
    h.get_update_rect = [](content::NativeWindowHandle, Rect& r) {
      r = g_window.pending_rect;
      return g_window.pending;
    };
    h.validate = [](content::NativeWindowHandle) { g_window.pending = false; };
    media::SetMovieWindowHooks(h);
  }
  void TearDown() override {
    media::SetMovieWindowHooks({});
    media::ReleaseWaveDevice();
    content::MediaIdleTable::Clear();
    content::SetMediaResolver(nullptr);
    content::SetErrorReporter(nullptr);
    host::Install({});
  }
  int Run(uint32_t ms) {
    int ended = 0;
    for (uint32_t i = 0; i < ms; ++i) {
      host_->Advance(1);
      ended += content::MediaIdleTable::IdlePass() ? 1 : 0;
    }
    return ended;
  }
  int64_t Energy(size_t from) {
    const auto& cap = host_->record().audio;
    int64_t e = 0;
    for (size_t i = 2 * from; i < cap.size(); ++i) e += std::abs(cap[i]);
    return e;
  }
  std::unique_ptr<host::headless::HeadlessHost> host_;
  int window_ = 0;  // stands for the native window
};

TEST_F(MovieItemTest, PlaysWithVirtualTimeAndShowsTheStillFrameWhenStopped) {
  media::MovieItem m;
  m.SetName(":MEDIA:M.MOV");
  ASSERT_TRUE(m.Load());
  EXPECT_EQ(m.MovieWidth(), 96);
  EXPECT_EQ(m.MovieHeight(), 72);
  EXPECT_EQ(m.Start(), 0) << "no controller before Attach";
  EXPECT_EQ(m.GetDuration(), 0);
  // Creating the controller does not repaint: a window without a pending repaint has none afterwards.
  m.Attach(&window_, Rect{101, 50, 197, 122});
  ASSERT_NE(m.GetController(), nullptr);
  EXPECT_FALSE(g_window.pending);
  EXPECT_EQ(m.GetController()->GetRect().left, 100);
  EXPECT_EQ(m.GetController()->GetRect().Width(), 96);
  EXPECT_EQ(m.GetDuration(), 2003);

  ASSERT_EQ(m.Start(), 1);
  EXPECT_TRUE(m.IsRunning());
  EXPECT_TRUE(media::IsControllerActive(m.GetController()));
  size_t audio_from = host_->record().audio.size() / 2;
  Run(500);
  EXPECT_NEAR(m.GetPosition(), 500, 2);
  ASSERT_GE(g_window.frame_times.size(), 5u) << "frames advance with the clock";
  EXPECT_TRUE(std::is_sorted(g_window.frame_times.begin(), g_window.frame_times.end()));
  EXPECT_GT(Energy(audio_from), 0) << "the movie's sound is heard";
  // Drawing a playing movie draws nothing.
  OffscreenBitmap target;
  ASSERT_TRUE(target.Create(96, 72));
  target.Begin();
  target.FillColor(RgbColor{0, 0xFFFF, 0});
  EXPECT_EQ(m.Draw(target, 0, 0, 96, 72, 0, 0, nullptr), 1);
  target.End();
  auto green = ToXrgbFrame(target.Buffer());

  m.Stop();
  EXPECT_FALSE(m.IsRunning());
  EXPECT_FALSE(media::IsControllerActive(m.GetController())) << "only while playing";
  ASSERT_FALSE(g_window.invalidated.empty());
  EXPECT_EQ(g_window.invalidated.back(), (Rect{101, 50, 197, 122})) << "the window repaints the still frame";
  const int32_t stopped_at = m.GetPosition();
  size_t silent_from = host_->record().audio.size() / 2;
  Run(200);
  EXPECT_EQ(m.GetPosition(), stopped_at);
  EXPECT_EQ(Energy(silent_from), 0);
  target.Begin();
  EXPECT_EQ(m.Draw(target, 0, 0, 96, 72, 0, 0, nullptr), 1);
  target.End();
  auto still = ToXrgbFrame(target.Buffer());
  movie::Image frame;
  ASSERT_TRUE(m.GetMovie()->FrameAt(m.GetMovie()->CurrentTime(), frame));
  size_t same = 0;
  for (size_t i = 0; i < still.size(); ++i) same += (still[i] & 0xFFFFFF) == (frame.pixels[i] & 0xFFFFFF);
  EXPECT_GT(same, still.size() * 9 / 10) << "the frame at the current time";
  EXPECT_NE(still, green);
}

TEST_F(MovieItemTest, PositionsAreHeldToTheMovieAndTheEndIsReportedOnce) {
  media::MovieItem m;
  m.SetName(":MEDIA:M.MOV");
  ASSERT_TRUE(m.Load());
  m.Attach(&window_, Rect{0, 0, 96, 72});
  m.SetPosition(99999);
  EXPECT_EQ(m.GetPosition(), 2003);
  m.SetPosition(-10);
  EXPECT_EQ(m.GetPosition(), 0);
  m.SetPosition(1800);
  ASSERT_EQ(m.Start(), 1);
  EXPECT_EQ(Run(400), 1);
  EXPECT_FALSE(m.IsRunning());
  EXPECT_FALSE(content::MediaIdleTable::Contains(&m));
  EXPECT_FALSE(media::IsControllerActive(m.GetController()));
  EXPECT_EQ(Run(100), 0);
  // Looping: never ends.
  m.SetLooping(1);
  m.SetPosition(1800);
  ASSERT_EQ(m.Start(), 1);
  EXPECT_EQ(Run(600), 0);
  EXPECT_TRUE(m.IsRunning());
  EXPECT_LT(m.GetPosition(), 1000);
}

TEST_F(MovieItemTest, SoundFollowsTheSharedVolume) {
  auto play = [&](uint16_t volume) {
    media::SetSharedVolume(volume);
    media::MovieItem m;
    m.SetName(":MEDIA:M.MOV");
    EXPECT_TRUE(m.Load());
    m.Attach(&window_, Rect{0, 0, 96, 72});
    size_t from = host_->record().audio.size() / 2;
    EXPECT_EQ(m.Start(), 1);
    Run(600);
    m.Stop();
    const auto& cap = host_->record().audio;
    return std::vector<int16_t>(cap.begin() + static_cast<ptrdiff_t>(2 * from), cap.end());
  };
  auto loud = play(65535);
  auto soft = play(32768);  // maps to 128 of 255
  EXPECT_EQ(media::MapMovieVolume(32768), 128);
  size_t n = std::min(loud.size(), soft.size()), checked = 0;
  for (size_t i = 0; i < n; ++i) {
    if (std::abs(loud[i]) < 2000) continue;
    EXPECT_NEAR(soft[i], loud[i] * 128 / 255, 2) << i;
    ++checked;
  }
  EXPECT_GT(checked, 100u);
  auto mute = play(0);
  for (int16_t s : mute) ASSERT_EQ(s, 0);
}

TEST_F(MovieItemTest, MissingMovieShowsCannotFind) {
  media::MovieItem m;
  m.SetName(":MEDIA:NONE.MOV");
  EXPECT_FALSE(m.Load());
  ASSERT_EQ(g_errors.size(), 1u);
  EXPECT_EQ(g_errors[0].first, 1015);
  EXPECT_EQ(g_errors[0].second, ":MEDIA:NONE.MOV");
  media::MovieItem empty;
  EXPECT_TRUE(empty.Load());
  EXPECT_EQ(empty.Start(), 0);
  OffscreenBitmap target;
  ASSERT_TRUE(target.Create(8, 8));
  EXPECT_EQ(empty.Draw(target, 0, 0, 8, 8, 0, 0, nullptr), 0);
}

}  // namespace
