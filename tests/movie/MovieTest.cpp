// Movies written by FFmpeg: our frames must equal FFmpeg's own decode, and controllers keep time.
#include <gtest/gtest.h>

#include "movie/Fixtures.h"
#include "movie/movie.h"

namespace {

constexpr int kW = 96, kH = 72;

struct Codec {
  const char* name;
  const char* options;  // ffmpeg video options; null: the movie is kept in the repository (fixtures/<name>.mov)
};

const Codec kCodecs[] = {
    {"cvid", "-c:v cinepak"},
    // FFmpeg 5.1's encoder (-c:v rpza -pix_fmt rgb555be) corrupts its heap at some sizes. The stored movie has
    // the same size, length and sound codec; its picture is simpler so that the file stays small.
    {"rpza", nullptr},
    {"qtrle", "-c:v qtrle"},
    {"smc", "-c:v smc -pix_fmt pal8"},
    {"svq1", "-c:v svq1"},
};

// 2 s at 15 fps of FFmpeg's test card with a tone as IMA4 sound.
std::string MakeMovie(const Codec& c) {
  std::string name = std::string(c.name) + ".mov";
  if (!c.options) return fixtures::Stored(name);
  bool ok =
      fixtures::Make(name, "ffmpeg -y -f lavfi -i testsrc=size=" + std::to_string(kW) + "x" + std::to_string(kH) +
                               ":rate=15:duration=2 -f lavfi -i sine=frequency=440:sample_rate=22050:duration=2 " +
                               c.options + " -c:a adpcm_ima_qt -ac 1 -f mov {}");
  EXPECT_TRUE(ok) << "FFmpeg is needed (scripts/deps)";
  return fixtures::Path(name);
}

// FFmpeg's decode of frame n, kept next to the made fixtures (never beside a stored one).
bool FfmpegFrame(const std::string& mov, int n, movie::Image& out) {
  std::string raw = fixtures::Path(std::filesystem::path(mov).filename().string() + "." + std::to_string(n) + ".bgr0");
  if (!fixtures::Run("ffmpeg -y -i " + mov + " -vf 'select=eq(n\\," + std::to_string(n) +
                     ")' -vframes 1 -pix_fmt bgr0 -f rawvideo " + raw))
    return false;
  return fixtures::ReadBgr0(raw, kW, kH, out);
}

class FfmpegMovie : public testing::TestWithParam<Codec> {};

TEST_P(FfmpegMovie, FramesEqualFfmpegsDecode) {
  std::string path = MakeMovie(GetParam());
  auto mov = movie::Movie::Open(path);
  ASSERT_TRUE(mov);
  EXPECT_EQ(mov->Box(), (movie::Rect{0, 0, kH, kW}));
  EXPECT_EQ(mov->FrameCount(), 30);
  ASSERT_GT(mov->TimeScale(), 0);
  EXPECT_NEAR(static_cast<double>(mov->Duration()) / mov->TimeScale(), 2.0, 0.05);
  EXPECT_EQ(mov->PreferredRate(), 0x10000);
  bool sound = false;
  for (const auto& t : mov->Tracks()) sound |= !t.video && t.codec == "adpcm_ima_qt";
  EXPECT_TRUE(sound);
  // Out of order on purpose: seeks backwards and forwards.
  for (int n : {17, 0, 29, 1, 16}) {
    movie::Image want, got;
    ASSERT_TRUE(FfmpegFrame(path, n, want));
    ASSERT_TRUE(mov->FrameByIndex(n, got));
    EXPECT_EQ(fixtures::Differences(got, want), 0) << "frame " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Codecs, FfmpegMovie, testing::ValuesIn(kCodecs),
                         [](const testing::TestParamInfo<Codec>& i) { return std::string(i.param.name); });

struct Harness {
  uint32_t now = 1000;
  std::unique_ptr<movie::Movie> mov;
  std::unique_ptr<movie::Controller> ctl;
  std::vector<movie::TimeValue> shown;
  int audio_frames = 0;
  movie::Image last;

  explicit Harness(const Codec& c, movie::Rect rect = {0, 0, kH, kW}) {
    mov = movie::Movie::Open(MakeMovie(c));
    if (!mov) return;
    ctl = movie::Controller::Create(*mov, rect, 11, 0, [this] { return now; });
    ctl->SetFrameSink([this](const movie::VideoFrame& f) {
      shown.push_back(f.time);
      last.width = f.width, last.height = f.height;
      last.pixels.assign(f.pixels, f.pixels + static_cast<size_t>(f.width) * f.height);
    });
    ctl->SetAudioSink([this](const movie::AudioBlock& a) { audio_frames += a.frames; });
  }
  movie::TimeValue Ms(movie::TimeValue ms) const { return movie::ConvertTime({ms, 1000}, mov->TimeScale()); }
};

TEST(MovieController, PlaysByTheClockAndStopsAtTheEnd) {
  Harness h(kCodecs[0]);
  ASSERT_TRUE(h.ctl);
  h.mov->SetActive(true);
  EXPECT_EQ(h.ctl->DoAction(movie::Controller::kPlay, h.mov->PreferredRate()), 0);
  int32_t playing = 0;
  h.ctl->DoAction(movie::Controller::kGetPlaying, reinterpret_cast<intptr_t>(&playing));
  EXPECT_NE(playing, 0);
  h.ctl->DoAction(movie::Controller::kIdle, 0);
  h.now += 500;
  h.ctl->DoAction(movie::Controller::kIdle, 0);
  EXPECT_NEAR(static_cast<double>(h.ctl->CurrentTime()), static_cast<double>(h.Ms(500)), 1.0);
  ASSERT_FALSE(h.shown.empty());
  EXPECT_EQ(h.shown.back(), h.mov->FrameTime(7));  // frame 7 starts at 466 ms
  EXPECT_GT(h.audio_frames, 0);
  h.now += 5000;
  h.ctl->Idle();
  EXPECT_FALSE(h.ctl->IsPlaying());
  EXPECT_EQ(h.ctl->CurrentTime(), h.mov->Duration());
  EXPECT_EQ(h.shown.back(), h.mov->FrameTime(29));
}

TEST(MovieController, LoopsWhenAsked) {
  Harness h(kCodecs[0]);
  ASSERT_TRUE(h.ctl);
  h.mov->SetActive(true);
  h.ctl->DoAction(movie::Controller::kSetLooping, 1);
  h.ctl->Play(0x10000);
  h.now += 2500;
  h.ctl->Idle();
  EXPECT_TRUE(h.ctl->IsPlaying());
  EXPECT_LT(h.ctl->CurrentTime(), h.Ms(600));
}

TEST(MovieController, InactiveMovieDoesNotAdvance) {
  Harness h(kCodecs[0]);
  ASSERT_TRUE(h.ctl);
  h.ctl->Play(0x10000);
  h.now += 700;
  h.ctl->Idle();
  EXPECT_EQ(h.ctl->CurrentTime(), 0);
}

TEST(MovieController, GoToStepAndVolume) {
  Harness h(kCodecs[2]);
  ASSERT_TRUE(h.ctl);
  movie::TimeRecord t{1000, 1000};
  EXPECT_EQ(h.ctl->DoAction(movie::Controller::kGoToTime, reinterpret_cast<intptr_t>(&t)), 0);
  EXPECT_EQ(h.ctl->CurrentTime(), h.Ms(1000));
  ASSERT_FALSE(h.shown.empty());
  EXPECT_EQ(h.shown.back(), h.mov->FrameTime(15));
  h.ctl->DoAction(movie::Controller::kStep, 1);
  EXPECT_EQ(h.shown.back(), h.mov->FrameTime(16));
  h.ctl->DoAction(movie::Controller::kStep, -1);
  h.ctl->DoAction(movie::Controller::kStep, -1);
  EXPECT_EQ(h.shown.back(), h.mov->FrameTime(14));
  EXPECT_EQ(h.ctl->CurrentTime(), h.mov->FrameTime(14));
  movie::Image want;
  ASSERT_TRUE(h.mov->FrameByIndex(14, want));
  EXPECT_EQ(fixtures::Differences(h.last, want), 0);
  h.ctl->DoAction(movie::Controller::kSetVolume, 300);
  EXPECT_EQ(h.ctl->Volume(), 255);
  EXPECT_EQ(h.ctl->DoAction(movie::Controller::kGoToTime, 0), -50);
  EXPECT_EQ(h.ctl->DoAction(99, 0), -50);
}

TEST(MovieController, PalettisedMovieKeepsItsPaletteAcrossSeeks) {
  Harness h(kCodecs[3]);
  ASSERT_TRUE(h.ctl);
  movie::Image first, again, want;
  ASSERT_TRUE(FfmpegFrame(MakeMovie(kCodecs[3]), 0, want));
  ASSERT_TRUE(h.mov->FrameByIndex(0, first));
  ASSERT_TRUE(h.mov->FrameByIndex(25, again));
  ASSERT_TRUE(h.mov->FrameByIndex(0, again));
  EXPECT_EQ(fixtures::Differences(first, want), 0);
  EXPECT_EQ(fixtures::Differences(again, want), 0);
}

TEST(MovieController, ScalesToItsRectangleAndDithersForThe8BitDisplay) {
  Harness h(kCodecs[0], movie::Rect{10, 20, 10 + kH * 2, 20 + kW * 2});
  ASSERT_TRUE(h.ctl);
  auto pal = std::make_shared<movie::PaletteMap>(movie::SystemPalette8());
  h.ctl->SetDisplayPalette(pal);
  std::vector<uint8_t> idx;
  movie::Rect where;
  h.ctl->SetFrameSink([&](const movie::VideoFrame& f) {
    where = f.rect;
    ASSERT_NE(f.indices, nullptr);
    idx.assign(f.indices, f.indices + static_cast<size_t>(f.width) * f.height);
  });
  h.ctl->Redraw();
  EXPECT_EQ(where, (movie::Rect{10, 20, 10 + kH * 2, 20 + kW * 2}));
  ASSERT_EQ(idx.size(), static_cast<size_t>(kW * kH * 4));
  // Each matched colour lies near the frame's own colour.
  movie::Image frame;
  ASSERT_TRUE(h.mov->FrameByIndex(0, frame));
  int far = 0;
  for (int y = 0; y < kH * 2; ++y)
    for (int x = 0; x < kW * 2; ++x) {
      movie::Xrgb a = frame.At(x / 2, y / 2), b = pal->Colours()[idx[static_cast<size_t>(y * kW * 2 + x)]];
      for (int s = 0; s < 24; s += 8)
        far += std::abs(static_cast<int>((a >> s) & 255) - static_cast<int>((b >> s) & 255)) > 0x33;
    }
  EXPECT_LT(far, kW * kH / 50);
  h.ctl->MoveTo(movie::Rect{0, 0, kH, kW});
  EXPECT_EQ(where, (movie::Rect{0, 0, kH, kW}));
}

TEST(MoviePicture, PictureAtATimeIsTheFrameShownThen) {
  Harness h(kCodecs[1]);
  ASSERT_TRUE(h.mov);
  auto pic = h.mov->PictureAt(h.Ms(1000));
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->Width(), kW);
  movie::Image got, want;
  ASSERT_TRUE(pic->Render(got));
  ASSERT_TRUE(FfmpegFrame(MakeMovie(kCodecs[1]), 15, want));
  EXPECT_EQ(fixtures::Differences(got, want), 0);
}

TEST(MovieFileOpen, RefusesWhatIsNotAMovie) {
  EXPECT_FALSE(movie::MovieFile::Open(fixtures::Path("does-not-exist.mov")));
  std::string bogus = fixtures::Path("bogus.mov");
  {
    std::ofstream out(bogus, std::ios::binary);
    out << "this is not a movie at all, just some text";
  }
  auto f = movie::MovieFile::Open(bogus);
  ASSERT_TRUE(f);
  EXPECT_FALSE(movie::Movie::FromFile(*f));
}

// Opened from memory, a movie is the same as from its file: frames, times and sound.
TEST(MovieMemory, OpensTheSameMovieAsItsFile) {
  for (const Codec& c : {kCodecs[0], kCodecs[1], kCodecs[3]}) {
    std::string path = MakeMovie(c);
    auto file = movie::Movie::Open(path);
    auto mem = movie::Movie::OpenMemory(fixtures::ReadFile(path));
    ASSERT_TRUE(file && mem) << c.name;
    EXPECT_EQ(mem->Box(), file->Box());
    EXPECT_EQ(mem->TimeScale(), file->TimeScale());
    EXPECT_EQ(mem->Duration(), file->Duration());
    EXPECT_EQ(mem->Tracks().size(), file->Tracks().size());
    ASSERT_EQ(mem->FrameCount(), file->FrameCount());
    for (int n : {21, 3}) {
      movie::Image a, b;
      ASSERT_TRUE(file->FrameByIndex(n, a));
      ASSERT_TRUE(mem->FrameByIndex(n, b));
      EXPECT_EQ(fixtures::Differences(a, b), 0) << c.name << " frame " << n;
    }
    // A second of playing hands out the same sound.
    std::vector<int16_t> sound[2];
    movie::Movie* movies[2] = {file.get(), mem.get()};
    for (int i = 0; i < 2; ++i) {
      uint32_t now = 0;
      auto ctl = movie::Controller::Create(*movies[i], movies[i]->Box(), 0, 0, [&now] { return now; });
      ctl->SetAudioSink([&, i](const movie::AudioBlock& a) {
        sound[i].insert(sound[i].end(), a.samples, a.samples + static_cast<size_t>(a.frames) * a.channels);
      });
      movies[i]->SetActive(true);
      movies[i]->SetTime(0);
      ctl->Play(0x10000);
      for (; now < 1000; now += 100) ctl->Idle();
    }
    EXPECT_FALSE(sound[0].empty()) << c.name;
    EXPECT_EQ(sound[0], sound[1]) << c.name;
  }
  EXPECT_FALSE(movie::Movie::OpenMemory({}));
}

// Only QuickTime movies in the codecs of the era open, from a file or from memory. The containers and
// codecs come from FFmpeg's own encoders; the text is not a movie at all.
TEST(MovieOpen, RefusesOtherContainersAndCodecs) {
  const std::string v = "ffmpeg -y -f lavfi -i testsrc=size=32x24:rate=5:duration=0.4 ";
  const std::string a = "ffmpeg -y -f lavfi -i sine=frequency=440:sample_rate=8000:duration=0.4 ";
  struct Case {
    const char* name;
    std::string make;
  } cases[] = {
      {"cinepak.avi", v + "-c:v cinepak -f avi {}"},
      {"cinepak.mkv", v + "-c:v cinepak -f matroska {}"},
      {"mpeg4.mp4", v + "-c:v mpeg4 -f mp4 {}"},
      {"mpeg4.mov", v + "-c:v mpeg4 -f mov {}"},
      {"png.mov", v + "-c:v png -f mov {}"},
      {"aac.mov", a + "-c:a aac -f mov {}"},
      {"tone.wav", a + "-c:a pcm_s16le -f wav {}"},
      {"text.mov", "echo 'this is not a movie at all, just some text' > {}"},
  };
  // The same streams in an accepted container and codec do open: the refusals are about those alone.
  ASSERT_TRUE(fixtures::Make("accepted.mov", v + "-c:v cinepak -f mov {}"));
  ASSERT_TRUE(movie::Movie::Open(fixtures::Path("accepted.mov")));
  ASSERT_TRUE(fixtures::Make("accepted_sound.mov", a + "-c:a adpcm_ima_qt -f mov {}"));
  ASSERT_TRUE(movie::Movie::OpenMemory(fixtures::ReadFile(fixtures::Path("accepted_sound.mov"))));
  for (const Case& c : cases) {
    ASSERT_TRUE(fixtures::Make(std::string("refused_") + c.name, c.make)) << c.name;
    std::string path = fixtures::Path(std::string("refused_") + c.name);
    EXPECT_FALSE(movie::Movie::Open(path)) << c.name;
    EXPECT_FALSE(movie::Movie::OpenMemory(fixtures::ReadFile(path))) << c.name;
  }
}

TEST(MovieTime, ConvertsBetweenScales) {
  EXPECT_EQ(movie::ConvertTime({1000, 1000}, 600), 600);
  EXPECT_EQ(movie::ConvertTime({1, 600}, 1000), 2);
  EXPECT_EQ(movie::ConvertTime({5, 0}, 1000), 0);
}

}  // namespace
