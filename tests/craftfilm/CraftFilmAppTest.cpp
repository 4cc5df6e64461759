// The craft film in the running title on the generated tree, through the headless driver: stepping round
// the cycle and through the second series, the look rules of the step buttons, exhibit 2's movie switch,
// the stills shown against the movie's own frames, a movie that fails, the default without an argument, and
// the three ways out with the blocks they hand on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/GeneratedTitle.h"
#include "media/MovieItem.h"
#include "movie/movie.h"
#include "rooms/Rooms.h"
#include "rooms/Screens.h"
#include "rooms/common/Placeholder.h"
#include "rooms/layout/CraftFilm.h"
#include "rooms/layout/Museum.h"
#include "rooms/museum/CraftFilm.h"
#include "view/controls/PictureControls.h"

namespace {

namespace cf = layout::craft_film;
namespace mu = layout::museum;
using rooms::CraftFilm;

constexpr const char* kMarker = "MEDIA/MUSEUM/VOYAGER/VOYAGER.MOV";

CraftFilm* Film() { return dynamic_cast<CraftFilm*>(Root()); }

// What the screens the film leaves to were handed.
struct Received {
  int32_t screen;
  std::vector<uint8_t> bytes;
  bool had_block;
};
std::vector<Received> g_received;

template <int32_t Id>
Screen* Recording(app::ArgumentBlock* block) {
  Received r{Id, {}, block != nullptr};
  if (block) r.bytes.assign(block->data(), block->data() + block->size());
  g_received.push_back(r);
  return MakeScreen<rooms::PlaceholderScreen>(block);
}

std::vector<int32_t> Ints(const std::vector<uint8_t>& bytes) {
  std::vector<int32_t> v(bytes.size() / 4);
  if (!v.empty()) std::memcpy(v.data(), bytes.data(), v.size() * 4);
  return v;
}

// The film's argument: two paths (each of any length, cut by the film), exhibit, part, spare.
std::unique_ptr<app::ArgumentBlock> FilmBlock(const std::string& p1, const std::string& p2, int32_t exhibit,
                                              int32_t part, size_t size = rooms::kCraftFilmArgumentSize) {
  auto b = app::ArgumentBlock::Allocate(size);
  if (size < rooms::kCraftFilmArgumentSize) return b;
  std::memcpy(b->data(), p1.data(), std::min<size_t>(p1.size(), 256));
  std::memcpy(b->data() + 256, p2.data(), std::min<size_t>(p2.size(), 256));
  b->Write(512, exhibit);
  b->Write(516, part);
  b->Write(520, int32_t(0));
  return b;
}

std::string CloseView(int32_t exhibit, bool second = false) {
  if (exhibit == 4) return mu::kDefaultFilmPath;
  return std::string(":MEDIA:MUSEUM:") + mu::kExhibitFolders[exhibit - 1] + ":" +
         (second ? mu::kSecondCloseViewName : mu::kCloseViewName);
}

struct Title : GeneratedTitle {
  explicit Title(int32_t depth = 32) : GeneratedTitle(kMarker, depth) {
    if (!ready) return;
    Launch(false);
    g_received.clear();
    ScreenRegistry::Clear();
    ScreenRegistry::Register(screens::kMuseum, &Recording<screens::kMuseum>);
    ScreenRegistry::Register(screens::kEntryRoom, &Recording<screens::kEntryRoom>);
    rooms::RegisterRooms();
    ScreenRegistry::RegisterSharedId(views::kControlPanel);
  }
  // Opens the film with a block (none when null).
  void Open(std::unique_ptr<app::ArgumentBlock> block) {
    if (Screen() == screens::kCraftFilm) {
      app().OnCommand(app::kCmdGotoScreen, screens::kLibrary);
      driver.Advance(100);
    }
    if (block) app().OnCommand(app::kCmdScreenArgument, app::ArgumentBlock::ToArgument(std::move(block)));
    app().OnCommand(app::kCmdGotoScreen, screens::kCraftFilm);
    ASSERT_TRUE(driver.RunUntil([&] { return Film() != nullptr && app().modal_depth() == 0; }, 5000));
    driver.Advance(100);
  }
  void OpenExhibit(int32_t exhibit) { Open(FilmBlock(CloseView(exhibit), CloseView(exhibit, true), exhibit, 1)); }
  void Press(int32_t child) {
    ASSERT_TRUE(Film());
    const Rect r = Film()->FindChild(child)->GetRect();
    driver.Click(r.left + r.Width() / 2, r.top + r.Height() / 2);
    driver.Advance(50);
  }
  int32_t Look(int32_t child) { return Film()->FindChild(child)->Value(); }
  bool Enabled(int32_t child) { return Film()->FindChild(child)->IsEnabled(); }
};

#define NEED_MEDIA(h) \
  if (!(h).ready) GTEST_SKIP() << "the generated media tree with the museum's close views is missing"

// Pixels of the film area above the console where the window differs from the movie's frame at second k.
int32_t DifferingFromMovie(Title& h, const std::string& media_path, int32_t k) {
  std::string rel = media_path.substr(1);
  for (char& c : rel)
    if (c == ':') c = '/';
  auto movie = movie::Movie::Open((h.media.dir / rel).string());
  if (!movie) return -1;
  movie::Image image;
  if (!movie->FrameAt(movie::TimeValue(k) * movie->TimeScale(), image)) return -2;
  int32_t n = 0;
  // Below the control panel and above the console the film is all that is drawn.
  for (int32_t y = 60; y < cf::kConsole.y; y += 2)
    for (int32_t x = 0; x < 640; x += 2) n += (h.driver.Pixel(x, y) & 0xFFFFFF) != (image.At(x, y) & 0xFFFFFF);
  return n;
}

}  // namespace

TEST(CraftFilmApp, WithoutAnArgumentItShowsVoyagerAsExhibitFour) {
  Title h;
  NEED_MEDIA(h);
  // No block, and a block shorter than the film's: both keep the defaults.
  for (size_t size : {size_t(0), size_t(100)}) {
    h.Open(size ? FilmBlock("", "", 9, 1, size) : nullptr);
    CraftFilm* f = Film();
    EXPECT_STREQ(f->Path(0), mu::kDefaultFilmPath);
    EXPECT_EQ(f->Exhibit(), 4);
    EXPECT_TRUE(f->MovieLoaded());
    EXPECT_EQ(f->Position(), 0);
    EXPECT_EQ(f->SeriesLength(), 6);
    EXPECT_EQ(h.Look(CraftFilm::kCraftName), 4);
    EXPECT_TRUE(h.Enabled(CraftFilm::kSeries));
    EXPECT_FALSE(h.Enabled(CraftFilm::kNextStep));
    EXPECT_EQ(h.Look(CraftFilm::kNextStep), CraftFilm::kLookDisabled);
    EXPECT_EQ(f->FindChild(CraftFilm::kMovieToggle), nullptr);
    EXPECT_EQ(DifferingFromMovie(h, mu::kDefaultFilmPath, 0), 0);
  }
}

TEST(CraftFilmApp, TheMovieStandsStillAndMakesNoSound) {
  Title h;
  NEED_MEDIA(h);
  h.OpenExhibit(4);
  h.driver.Advance(3000);
  media::MovieItem* m = Film()->Movie();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->IsRunning(), 0);
  EXPECT_EQ(m->GetPosition(), 0);
  h.Press(CraftFilm::kCycleForward);
  h.driver.Advance(3000);
  EXPECT_EQ(m->IsRunning(), 0);
  EXPECT_EQ(m->GetPosition(), cf::kStillMs);
}

TEST(CraftFilmApp, TheCycleWrapsBothWays) {
  Title h;
  NEED_MEDIA(h);
  h.OpenExhibit(3);
  struct Step {
    int32_t button;
    int32_t position;
  } steps[] = {{CraftFilm::kCycleBack, 5},    {CraftFilm::kCycleForward, 0}, {CraftFilm::kCycleForward, 1},
               {CraftFilm::kCycleForward, 2}, {CraftFilm::kCycleForward, 3}, {CraftFilm::kCycleForward, 4},
               {CraftFilm::kCycleForward, 5}, {CraftFilm::kCycleForward, 0}, {CraftFilm::kCycleBack, 5},
               {CraftFilm::kCycleBack, 4}};
  for (const Step& s : steps) {
    h.Press(s.button);
    EXPECT_EQ(Film()->Position(), s.position);
    EXPECT_EQ(Film()->Movie()->GetPosition(), s.position * cf::kStillMs);
    EXPECT_FALSE(h.Enabled(CraftFilm::kNextStep));
  }
}

TEST(CraftFilmApp, TheSecondSeriesStepsToItsEndAndTheCycleButtonsLeaveIt) {
  Title h;
  NEED_MEDIA(h);
  struct Case {
    int32_t exhibit;
    int32_t length;
  } cases[] = {{1, 7}, {3, 7}, {4, 6}, {2, 6}};
  for (const Case& c : cases) {
    h.OpenExhibit(c.exhibit);
    CraftFilm* f = Film();
    EXPECT_EQ(f->SeriesLength(), c.length) << c.exhibit;
    h.Press(CraftFilm::kCycleForward);
    h.Press(CraftFilm::kSeries);
    EXPECT_EQ(f->Position(), 6);
    EXPECT_FALSE(h.Enabled(CraftFilm::kSeries));
    EXPECT_EQ(h.Look(CraftFilm::kSeries), CraftFilm::kLookDisabled);
    EXPECT_TRUE(h.Enabled(CraftFilm::kNextStep));
    for (int32_t p = 7; p <= c.length + 5; ++p) {
      h.Press(CraftFilm::kNextStep);
      EXPECT_EQ(f->Position(), p);
      // The last step disables the next-step button; the series button comes back with a step.
      EXPECT_EQ(h.Enabled(CraftFilm::kNextStep), p != c.length + 5) << c.exhibit << " at " << p;
      EXPECT_TRUE(h.Enabled(CraftFilm::kSeries));
    }
    // At the last step a direct next step goes back to the first still.
    f->OnCommand(CraftFilm::kCmdNextStep, 0);
    EXPECT_EQ(f->Position(), 0);
    h.Press(CraftFilm::kSeries);
    h.Press(CraftFilm::kNextStep);
    ASSERT_EQ(f->Position(), 7);
    h.Press(c.exhibit % 2 ? CraftFilm::kCycleForward : CraftFilm::kCycleBack);
    EXPECT_EQ(f->Position(), 0);
    EXPECT_TRUE(h.Enabled(CraftFilm::kSeries));
    EXPECT_EQ(h.Look(CraftFilm::kSeries), CraftFilm::kLookNormal);
    EXPECT_FALSE(h.Enabled(CraftFilm::kNextStep));
    // Outside the series the next step does nothing.
    f->OnCommand(CraftFilm::kCmdNextStep, 0);
    EXPECT_EQ(f->Position(), 0);
  }
}

TEST(CraftFilmApp, FromExhibitFiveOnAndOutsideTheTableThereIsNoSecondSeries) {
  Title h;
  NEED_MEDIA(h);
  struct Case {
    int32_t exhibit;
    int32_t name_look;
  } cases[] = {{5, 5}, {10, 10}, {17, 17}, {0, 0}, {18, 0}, {-3, 0}};
  for (const Case& c : cases) {
    h.Open(FilmBlock(CloseView(5), "", c.exhibit, 0));
    CraftFilm* f = Film();
    EXPECT_EQ(h.Look(CraftFilm::kCraftName), c.name_look) << c.exhibit;
    EXPECT_EQ(f->SeriesLength(), 6);
    EXPECT_FALSE(h.Enabled(CraftFilm::kSeries));
    EXPECT_EQ(h.Look(CraftFilm::kSeries), CraftFilm::kLookDisabled);
    f->OnCommand(CraftFilm::kCmdSeries, 0);
    EXPECT_EQ(f->Position(), 0);
    h.Press(CraftFilm::kCycleForward);
    h.Press(CraftFilm::kCycleBack);
    EXPECT_FALSE(h.Enabled(CraftFilm::kSeries)) << c.exhibit;
  }
}

TEST(CraftFilmApp, ExhibitTwoSwitchesToPositionZeroOfTheOtherMovie) {
  Title h;
  NEED_MEDIA(h);
  h.OpenExhibit(2);
  CraftFilm* f = Film();
  ASSERT_NE(f->FindChild(CraftFilm::kMovieToggle), nullptr);
  EXPECT_EQ(h.Look(CraftFilm::kMovieToggle), 0);
  h.Press(CraftFilm::kSeries);
  h.Press(CraftFilm::kNextStep);
  ASSERT_EQ(f->Position(), 7);
  struct Step {
    bool on;
    int32_t length;
    std::string path;
  } steps[] = {{true, 7, CloseView(2, true)}, {false, 6, CloseView(2)}, {true, 7, CloseView(2, true)}};
  for (const Step& s : steps) {
    h.Press(CraftFilm::kMovieToggle);
    EXPECT_EQ(f->ToggleOn(), s.on);
    EXPECT_EQ(h.Look(CraftFilm::kMovieToggle), s.on ? 1 : 0);
    EXPECT_EQ(f->Position(), 0);
    EXPECT_EQ(f->SeriesLength(), s.length);
    EXPECT_TRUE(f->MovieLoaded());
    EXPECT_EQ(f->Movie()->Name(), s.path);
    EXPECT_TRUE(h.Enabled(CraftFilm::kSeries));
    EXPECT_FALSE(h.Enabled(CraftFilm::kNextStep));
    EXPECT_EQ(DifferingFromMovie(h, s.path, 0), 0);
    h.Press(CraftFilm::kCycleForward);
    EXPECT_EQ(DifferingFromMovie(h, s.path, 1), 0);
  }
  // The multiprobe's series has seven steps.
  h.Press(CraftFilm::kSeries);
  for (int32_t k = 0; k < 6; ++k) h.Press(CraftFilm::kNextStep);
  EXPECT_EQ(f->Position(), 12);
  EXPECT_FALSE(h.Enabled(CraftFilm::kNextStep));
}

TEST(CraftFilmApp, TheStillsAreTheMoviesOwnFrames) {
  Title h;
  NEED_MEDIA(h);
  for (int32_t exhibit : {4, 1, 7}) {
    h.OpenExhibit(exhibit);
    const std::string path = CloseView(exhibit);
    EXPECT_EQ(DifferingFromMovie(h, path, 0), 0) << exhibit;
    h.Press(CraftFilm::kCycleBack);
    ASSERT_EQ(Film()->Position(), 5);
    EXPECT_EQ(DifferingFromMovie(h, path, 5), 0) << exhibit;
    if (exhibit < 5) {
      h.Press(CraftFilm::kSeries);
      ASSERT_EQ(Film()->Position(), 6);
      EXPECT_EQ(DifferingFromMovie(h, path, 6), 0) << exhibit;
      EXPECT_GT(DifferingFromMovie(h, path, 0), 0) << "the still of the series differs from the cycle's first";
    }
  }
}

TEST(CraftFilmApp, ASeekPastTheMoviesEndShowsItsLastFrame) {
  Title h;
  NEED_MEDIA(h);
  // Exhibit 1 takes seven steps; Voyager 2's movie holds six.
  h.Open(FilmBlock(mu::kDefaultFilmPath, "", 1, 0));
  h.Press(CraftFilm::kSeries);
  for (int32_t k = 0; k < 6; ++k) h.Press(CraftFilm::kNextStep);
  ASSERT_EQ(Film()->Position(), 12);
  EXPECT_EQ(DifferingFromMovie(h, mu::kDefaultFilmPath, 11), 0);
}

TEST(CraftFilmApp, AMovieThatFailsLeavesTheFilmEmptyAndTheButtonsStep) {
  Title h;
  NEED_MEDIA(h);
  h.media.Write("MEDIA/MUSEUM/BROKEN.MOV", "not a movie at all");
  for (const char* path : {":MEDIA:MUSEUM:NOFILE.MOV", ":MEDIA:MUSEUM:BROKEN.MOV", ""}) {
    h.Open(FilmBlock(path, "", 3, 0));
    CraftFilm* f = Film();
    EXPECT_FALSE(f->MovieLoaded()) << path;
    EXPECT_EQ(h.app().current_screen_id(), screens::kCraftFilm);
    EXPECT_EQ(h.driver.Pixel(320, 200) & 0xFFFFFF, 0u);
    h.Press(CraftFilm::kCycleForward);
    EXPECT_EQ(f->Position(), 1);
    h.Press(CraftFilm::kSeries);
    h.Press(CraftFilm::kNextStep);
    EXPECT_EQ(f->Position(), 7);
  }
  std::error_code ec;
  std::filesystem::remove(h.media.dir / "MEDIA/MUSEUM/BROKEN.MOV", ec);
  // A second movie that fails leaves the film empty after the switch; the toggle still switches back.
  h.Open(FilmBlock(CloseView(2), ":MEDIA:MUSEUM:NOFILE.MOV", 2, 0));
  h.Press(CraftFilm::kMovieToggle);
  EXPECT_FALSE(Film()->MovieLoaded());
  EXPECT_EQ(h.driver.Pixel(320, 200) & 0xFFFFFF, 0u);
  h.Press(CraftFilm::kCycleForward);
  EXPECT_EQ(Film()->Position(), 1);
  h.Press(CraftFilm::kMovieToggle);
  EXPECT_TRUE(Film()->MovieLoaded());
  EXPECT_EQ(DifferingFromMovie(h, CloseView(2), 0), 0);
}

TEST(CraftFilmApp, PathsAreCutAt255Characters) {
  Title h;
  NEED_MEDIA(h);
  const std::string long_path(300, 'A');
  h.Open(FilmBlock(long_path, long_path, 6, 2));
  EXPECT_EQ(std::strlen(Film()->Path(0)), 255u);
  EXPECT_EQ(std::strlen(Film()->Path(1)), 255u);
  EXPECT_FALSE(Film()->MovieLoaded());
  EXPECT_EQ(Film()->Exhibit(), 6);
  EXPECT_EQ(Film()->Part(), 2);
}

TEST(CraftFilmApp, TheThreeWaysOutHandOnTheirBlocks) {
  Title h;
  NEED_MEDIA(h);
  struct Case {
    int32_t button;
    int32_t screen;
    std::vector<int32_t> block;
  } cases[] = {{CraftFilm::kBack, screens::kMuseum, {9, 2, 0}},
               {CraftFilm::kHub, screens::kEntryRoom, {4}},
               {CraftFilm::kMenu, screens::kMuseum, {-1, 0, 0}}};
  for (const Case& c : cases) {
    h.Open(FilmBlock(CloseView(9), "", 9, 2));
    g_received.clear();
    h.Press(c.button);
    ASSERT_TRUE(h.driver.RunUntil([&] { return h.Screen() == c.screen; }, 3000)) << c.button;
    ASSERT_EQ(g_received.size(), 1u);
    EXPECT_TRUE(g_received[0].had_block);
    EXPECT_EQ(Ints(g_received[0].bytes), c.block) << c.button;
  }
}

TEST(CraftFilmApp, ManyMovieSwitchesLeaveTheFilmWhole) {
  Title h;
  NEED_MEDIA(h);
  h.OpenExhibit(2);
  for (int32_t k = 0; k < 40; ++k) Film()->SwitchMovie();
  EXPECT_FALSE(Film()->ToggleOn());
  EXPECT_TRUE(Film()->MovieLoaded());
  h.Press(CraftFilm::kCycleForward);
  EXPECT_EQ(DifferingFromMovie(h, CloseView(2), 1), 0);
  EXPECT_EQ(h.driver.Quit(), 0);
}

TEST(CraftFilmApp, AtEightBitsTheFilmStepsAndShowsItsStills) {
  Title h(8);
  NEED_MEDIA(h);
  h.OpenExhibit(3);
  // Each still puts a craft in the middle of the star field: the film area is not left black.
  auto lit = [&] {
    int32_t n = 0;
    for (int32_t y = 60; y < cf::kConsole.y; y += 4)
      for (int32_t x = 0; x < 640; x += 4) n += (h.driver.Pixel(x, y) & 0xFFFFFF) != 0;
    return n;
  };
  EXPECT_GT(lit(), 100);
  for (int32_t p : {1, 2}) {
    h.Press(CraftFilm::kCycleForward);
    EXPECT_EQ(Film()->Position(), p);
    EXPECT_GT(lit(), 100);
  }
  h.Press(CraftFilm::kSeries);
  EXPECT_EQ(Film()->Position(), 6);
  EXPECT_GT(lit(), 100);
}

// The docs frames (docs/museum/make-film-pictures.sh): the film at a cycle position and a series position.
// Runs only when ASTRAVEL_FILM_SHOTS names the folder to write them to.
TEST(CraftFilmPictures, CycleAndSeries) {
  const char* out = std::getenv("ASTRAVEL_FILM_SHOTS");
  if (!out || !*out) GTEST_SKIP() << "ASTRAVEL_FILM_SHOTS is not set";
  Title h;
  NEED_MEDIA(h);
  h.OpenExhibit(4);
  h.Press(CraftFilm::kCycleForward);
  h.Press(CraftFilm::kCycleForward);
  h.driver.Move(10, 200);
  h.driver.Advance(100);
  EXPECT_TRUE(h.driver.SaveFrame(std::filesystem::path(out) / "film-cycle.png"));
  h.OpenExhibit(2);
  h.Press(CraftFilm::kMovieToggle);
  h.Press(CraftFilm::kSeries);
  h.Press(CraftFilm::kNextStep);
  h.driver.Move(10, 200);
  h.driver.Advance(100);
  EXPECT_TRUE(h.driver.SaveFrame(std::filesystem::path(out) / "film-series.png"));
}
