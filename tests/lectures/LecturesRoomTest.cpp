// The lectures room in the running title on the generated tree, through the headless driver: the way
// in from the library main room and back with Io, the options' hover and press, each slide kind ending
// and the next one starting, the slider's steps and seeking, the rewind after the end, the "PSND"
// whose sound is missing, and an option that is not there or has no slides.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../framework/GeneratedTitle.h"
#include "media/MovieItem.h"
#include "media/SoundItem.h"
#include "rooms/Screens.h"
#include "rooms/layout/Lectures.h"
#include "rooms/library/LecturesRoom.h"
#include "rooms/library/LibraryMain.h"
#include "view/controls/PictureControls.h"

namespace {

namespace ll = layout::lectures;
using rooms::LecturesRoom;
using Kind = rooms::lectures::Slide::Kind;

constexpr const char* kMarker = "MEDIA/LIBRARY/LECTURES/LECT_SCR.TXT";

LecturesRoom* Room() { return dynamic_cast<LecturesRoom*>(Root()); }

struct Title : GeneratedTitle {
  Title() : GeneratedTitle(kMarker) {
    if (ready) Launch(false);
  }
  void Go(int32_t screen, int32_t value, size_t size) {
    if (Screen() == screen) Go(screens::kCraftFilm, 0, 0);
    if (size) {
      auto b = app::ArgumentBlock::Allocate(size);
      b->Write(0, value);
      if (size >= 12) b->Write(4, int32_t{-1});
      app().OnCommand(app::kCmdScreenArgument, app::ArgumentBlock::ToArgument(std::move(b)));
    }
    app().OnCommand(app::kCmdGotoScreen, screen);
    ASSERT_TRUE(driver.RunUntil([&] { return Screen() == screen && app().modal_depth() == 0; }, 5000));
    driver.Advance(100);
  }
  void Lectures(int32_t body) {
    Go(screens::kLectures, body, LecturesRoom::kArgumentSize);
    ASSERT_NE(Room(), nullptr);
  }
  void ClickView(View* v, double fx = 0.5) {
    ASSERT_NE(v, nullptr);
    const Rect r = v->GetRect();
    driver.Click(r.left + static_cast<int32_t>(r.Width() * fx), r.top + r.Height() / 2);
    driver.Advance(40);
  }
  View* OptionButton(int32_t n) { return Room()->Options() ? Room()->Options()->FindChild(n) : nullptr; }
  void Hover(int32_t n) {
    View* v = OptionButton(n);
    ASSERT_NE(v, nullptr);
    const Rect r = v->GetRect();
    driver.Move(r.left + 20, r.top + r.Height() / 2);
    driver.Advance(60);
  }
  // Somewhere with nothing under the mouse.
  void MoveAway() {
    driver.Move(600, 460);
    driver.Advance(40);
  }
  int32_t SliderValue() { return Room()->FindChild(LecturesRoom::kSlider)->Value(); }
  bool RunUntilSlide(int32_t slide, uint32_t ms) {
    return driver.RunUntil([&] { return Room()->CurrentSlide() == slide; }, ms);
  }
};

#define NEED_MEDIA(h) \
  if (!(h).ready) GTEST_SKIP() << "the generated media tree with the lectures is missing"

TEST(LecturesRoom, IoFromTheLibraryAndBack) {
  Title h;
  NEED_MEDIA(h);
  // Io as the main room's argument (its row, 10).
  h.Go(screens::kLibrary, 10, 4);
  auto* main = dynamic_cast<rooms::LibraryMain*>(Root());
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(main->Body(), 13);
  h.ClickView(main->FindChild(rooms::LibraryMain::kLectures));
  ASSERT_TRUE(h.driver.RunUntil([&] { return h.Screen() == screens::kLectures; }, 3000));
  h.driver.Advance(100);
  ASSERT_NE(Room(), nullptr);
  EXPECT_TRUE(h.Boxes().empty());
  EXPECT_EQ(Room()->Body(), 10);
  EXPECT_EQ(Room()->FindChild(LecturesRoom::kBodyName)->Value(), 10);
  EXPECT_EQ(Room()->FindChild(LecturesRoom::kEpigraph)->Value(), 9);
  EXPECT_EQ(Room()->Option(), 1);
  EXPECT_FALSE(Room()->Playing());
  h.ClickView(Room()->FindChild(LecturesRoom::kBack));
  ASSERT_TRUE(h.driver.RunUntil([&] { return h.Screen() == screens::kLibrary; }, 3000));
  h.driver.Advance(100);
  main = dynamic_cast<rooms::LibraryMain*>(Root());
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->Body(), 13);
  EXPECT_EQ(main->FindChild(rooms::LibraryMain::kBodyName)->Value(), 11);
}

TEST(LecturesRoom, EpigraphAndNameRowsByBody) {
  Title h;
  NEED_MEDIA(h);
  // body, name row, epigraph row; Earth has no lecture and falls back to the first record, Mercury's.
  const std::tuple<int32_t, int32_t, int32_t> cases[] = {{0, 0, 0}, {3, 3, 2}, {9, 9, 8}, {16, 13, 9}, {2, 0, 0}};
  for (auto [body, row, epigraph] : cases) {
    h.Lectures(body);
    EXPECT_EQ(Room()->Body(), row) << body;
    EXPECT_EQ(Room()->FindChild(LecturesRoom::kBodyName)->Value(), row) << body;
    EXPECT_EQ(Room()->FindChild(LecturesRoom::kEpigraph)->Value(), epigraph) << body;
    EXPECT_NE(h.OptionButton(1), nullptr) << body;
    EXPECT_NE(h.OptionButton(2), nullptr) << body;
    EXPECT_EQ(h.OptionButton(1)->GetHelpId(), 2202);
  }
}

TEST(LecturesRoom, HoverPreviewsClickPlaysAndEachSlideEndsAndAdvances) {
  Title h;
  NEED_MEDIA(h);
  h.Lectures(4);
  ASSERT_EQ(Room()->SlideCount(), 3);
  EXPECT_EQ(Room()->ShownSlide().kind, Kind::kPictureSound);
  EXPECT_TRUE(Room()->FindChild(LecturesRoom::kPlayButton)->IsEnabled());
  // Hover: option 2's first slide, standing still.
  h.Hover(2);
  EXPECT_EQ(Room()->Option(), 2);
  EXPECT_EQ(Room()->ShownSlide().kind, Kind::kMovieSound);
  EXPECT_FALSE(Room()->Playing());
  EXPECT_EQ(h.OptionButton(2)->Value(), 1);
  EXPECT_EQ(h.OptionButton(1)->Value(), 0);
  // A click plays option 1 from its start, the narration at once.
  h.ClickView(h.OptionButton(1), 0.1);
  EXPECT_EQ(Room()->Option(), 1);
  EXPECT_TRUE(Room()->Playing());
  EXPECT_TRUE(Room()->Options()->Clicked());
  EXPECT_EQ(Room()->CurrentSlide(), 0);
  EXPECT_EQ(h.SliderValue(), 0);
  EXPECT_EQ(Room()->FindChild(LecturesRoom::kPlayButton)->Value(), 1);
  auto* sound = dynamic_cast<media::SoundItem*>(Room()->FindMediaItem(LecturesRoom::kSlideSound));
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->IsRunning());
  // While it plays, hovering previews nothing.
  h.Hover(2);
  EXPECT_EQ(Room()->Option(), 1);
  EXPECT_TRUE(Room()->Playing());
  h.MoveAway();
  // The narrated picture ends with its sound; the timed picture follows for its four seconds.
  ASSERT_TRUE(h.RunUntilSlide(1, 20000));
  EXPECT_EQ(Room()->ShownSlide().kind, Kind::kPicture);
  EXPECT_EQ(h.SliderValue(), 333);
  h.driver.Advance(3800);
  EXPECT_EQ(Room()->CurrentSlide(), 1);
  ASSERT_TRUE(h.RunUntilSlide(2, 1000));
  EXPECT_EQ(Room()->ShownSlide().kind, Kind::kMovie);
  EXPECT_EQ(h.SliderValue(), 666);
  // The movie ends the option.
  ASSERT_TRUE(h.driver.RunUntil([&] { return !Room()->Playing(); }, 10000));
  EXPECT_EQ(h.SliderValue(), 1000);
  EXPECT_TRUE(Room()->RewindPending());
  EXPECT_FALSE(Room()->Options()->Clicked());
  EXPECT_EQ(Room()->FindChild(LecturesRoom::kPlayButton)->Value(), 0);
  // Play after the end starts again at slide 0.
  h.ClickView(Room()->FindChild(LecturesRoom::kPlayButton));
  EXPECT_TRUE(Room()->Playing());
  EXPECT_EQ(Room()->CurrentSlide(), 0);
  EXPECT_EQ(h.SliderValue(), 0);
  EXPECT_FALSE(Room()->RewindPending());
  EXPECT_TRUE(Room()->Options()->Clicked());
  // Pause.
  h.ClickView(Room()->FindChild(LecturesRoom::kPlayButton));
  EXPECT_FALSE(Room()->Playing());
  EXPECT_FALSE(Room()->Options()->Clicked());
}

TEST(LecturesRoom, AOneSlideMovieWithItsSoundTakesTheSliderToTheEnd) {
  Title h;
  NEED_MEDIA(h);
  h.Lectures(4);
  h.ClickView(h.OptionButton(2), 0.1);
  h.MoveAway();
  ASSERT_EQ(Room()->SlideCount(), 1);
  EXPECT_TRUE(Room()->Playing());
  auto* movie = dynamic_cast<media::MovieItem*>(Room()->FindMediaItem(LecturesRoom::kSlideMedia));
  auto* sound = dynamic_cast<media::SoundItem*>(Room()->FindMediaItem(LecturesRoom::kSlideSound));
  ASSERT_NE(movie, nullptr);
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(movie->IsRunning());
  EXPECT_TRUE(sound->IsRunning());
  EXPECT_EQ(media::SoundItem::Current(), sound);
  EXPECT_EQ(h.SliderValue(), 0);
  ASSERT_TRUE(h.driver.RunUntil([&] { return !Room()->Playing(); }, 20000));
  EXPECT_EQ(h.SliderValue(), 1000);
}

TEST(LecturesRoom, TheSliderSeeks) {
  Title h;
  NEED_MEDIA(h);
  h.Lectures(5);
  ASSERT_EQ(Room()->SlideCount(), 3);
  View* slider = Room()->FindChild(LecturesRoom::kSlider);
  h.ClickView(slider, 0.8);
  EXPECT_EQ(Room()->CurrentSlide(), 2);
  EXPECT_EQ(Room()->ShownSlide().kind, Kind::kMovie);
  EXPECT_FALSE(Room()->Playing());
  h.ClickView(Room()->FindChild(LecturesRoom::kPlayButton));
  EXPECT_TRUE(Room()->Playing());
  // Seeking while playing plays on from the slide sought.
  h.ClickView(slider, 0.45);
  EXPECT_EQ(Room()->CurrentSlide(), 1);
  EXPECT_TRUE(Room()->Playing());
  EXPECT_TRUE(Room()->Player()->IsPlaying());
  h.ClickView(slider, 0.02);
  EXPECT_EQ(Room()->CurrentSlide(), 0);
}

TEST(LecturesRoom, APictureWhoseSoundIsMissingStandsForFiveSeconds) {
  Title h;
  NEED_MEDIA(h);
  h.Lectures(3);
  h.ClickView(h.OptionButton(2), 0.1);
  h.MoveAway();
  ASSERT_EQ(Room()->ShownSlide().kind, Kind::kPictureSound);
  EXPECT_EQ(Room()->FindMediaItem(LecturesRoom::kSlideSound), nullptr);
  EXPECT_TRUE(Room()->Playing());
  EXPECT_TRUE(h.Boxes().empty()) << "a missing sound fails silently";
  h.driver.Advance(4700);
  EXPECT_TRUE(Room()->Playing());
  ASSERT_TRUE(h.driver.RunUntil([&] { return !Room()->Playing(); }, 800));
  EXPECT_EQ(h.SliderValue(), 1000);
}

TEST(LecturesRoom, AnOptionThatIsNotThereOrHasNoSlidesPlaysNothing) {
  Title h;
  NEED_MEDIA(h);
  h.Lectures(0);
  View* play = Room()->FindChild(LecturesRoom::kPlayButton);
  View* slider = Room()->FindChild(LecturesRoom::kSlider);
  // A lecture without option 1: Start's first load finds nothing.
  rooms::lectures::OptionsPlan plan;
  plan.options.push_back({2, ":MEDIA:LIBRARY:LECTURES:MERCURY:OPTION2.TXT", {9, 124, 198, 24}, 0, 0});
  Room()->BuildOptions(plan);
  Room()->LoadOption(1);
  EXPECT_EQ(Room()->SlideCount(), 0);
  EXPECT_FALSE(play->IsEnabled());
  EXPECT_FALSE(slider->IsEnabled());
  EXPECT_EQ(Room()->Player()->Media(), nullptr);
  h.ClickView(play);
  h.ClickView(slider, 0.9);
  EXPECT_FALSE(Room()->Playing());
  // The option that is there plays.
  Room()->LoadOption(2);
  EXPECT_EQ(Room()->SlideCount(), 1);
  EXPECT_TRUE(play->IsEnabled());
  // A slide script of no slides: the reader says so, and the room plays nothing.
  const std::string none = "# no slides\r";
  Room()->LoadOptionBytes(2, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(none.data()), none.size()));
  EXPECT_EQ(Room()->SlideCount(), 0);
  EXPECT_FALSE(play->IsEnabled());
  EXPECT_FALSE(slider->IsEnabled());
  Room()->PlayOption(7);
  EXPECT_FALSE(Room()->Playing());
  Room()->SlideFinished();
  EXPECT_EQ(h.SliderValue(), 0);
  h.driver.Advance(200);
  ASSERT_EQ(h.Boxes().size(), 1u);
  EXPECT_NE(h.Boxes()[0].find("Bad file contents"), std::string::npos);
}

}  // namespace

// The frames of docs/lectures: run with ASTRAVEL_LECTURES_SHOTS naming the folder (docs/lectures/make-pictures.sh).
TEST(LecturesRoomPictures, Frames) {
  const char* out = std::getenv("ASTRAVEL_LECTURES_SHOTS");
  if (!out || !*out) GTEST_SKIP() << "ASTRAVEL_LECTURES_SHOTS names no folder";
  Title h;
  NEED_MEDIA(h);
  const std::filesystem::path dir = out;
  h.Lectures(4);
  h.MoveAway();
  EXPECT_TRUE(h.driver.SaveFrame(dir / "jupiter-start.png"));
  h.ClickView(h.OptionButton(3), 0.1);
  h.MoveAway();
  h.driver.Advance(2000);
  EXPECT_TRUE(h.driver.SaveFrame(dir / "jupiter-moons-playing.png"));
  h.Lectures(3);
  h.Hover(2);
  EXPECT_TRUE(h.driver.SaveFrame(dir / "mars-map-preview.png"));
  h.Lectures(13);
  h.ClickView(h.OptionButton(1), 0.1);
  h.MoveAway();
  ASSERT_TRUE(h.RunUntilSlide(1, 20000));
  h.driver.Advance(100);
  EXPECT_TRUE(h.driver.SaveFrame(dir / "io-figures.png"));
}
