// The data room in the running title on the generated tree, through the headless driver: the toggles each
// body is offered, the main picture or movie, picture and movie topics, the current topic's toggle, a
// keyword a script lacks, the topic kept through the argument, and the way back to the library.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../framework/GeneratedTitle.h"
#include "content/PictureItems.h"
#include "media/MovieItem.h"
#include "rooms/Screens.h"
#include "rooms/layout/Data.h"
#include "rooms/library/DataRoom.h"
#include "rooms/library/LibraryMain.h"

namespace {

using rooms::DataRoom;
namespace dl = layout::data;

constexpr const char* kMarker = "MEDIA/LIBRARY/DATA/DATA_SCR.TXT";

DataRoom* Room() { return dynamic_cast<DataRoom*>(Root()); }
rooms::LibraryMain* Library() { return dynamic_cast<rooms::LibraryMain*>(Root()); }

struct Title : GeneratedTitle {
  explicit Title(int32_t depth = 32) : GeneratedTitle(kMarker, depth) {
    if (ready) Launch(false);
  }
  void Data(int32_t body, int32_t topic = -1) { Open(screens::kData, {body, topic}); }
  void Press(int32_t child) {
    ASSERT_NE(Room(), nullptr);
    const Rect r = Room()->FindChild(child)->GetRect();
    driver.Click(r.left + r.Width() / 2, r.top + r.Height() / 2);
    driver.Advance(100);
  }
  View* Child(int32_t id) { return Room() ? Room()->FindChild(id) : nullptr; }
  bool MoviePlaying() {
    View* v = Child(DataRoom::kTopicMovie);
    return v && v->IsVisible() && v->Media() && v->IsPlaying();
  }
};

#define NEED_MEDIA(h) \
  if (!(h).ready) GTEST_SKIP() << "the generated media tree with the data room is missing"

std::string Picture(const char* dir, const char* file) {
  return std::string(":MEDIA:LIBRARY:DATA:") + dir + ":" + file;
}

}  // namespace

void MovieTopicThenPictureTopics(int32_t depth);

TEST(DataRoom, TheTogglesEachBodyIsOffered) {
  Title h;
  NEED_MEDIA(h);
  struct Case {
    int32_t body;
    const char* offered;  // toggles 9-12: A(xis) T(atmosphere) I(nterior) R(ings)
  } cases[] = {
      {0, "A-I-"}, {1, "ATI-"}, {2, "ATIR"}, {3, "ATIR"},  {4, "ATIR"},  {5, "ATIR"},  {6, "ATIR"},
      {7, "ATIR"}, {8, "A-IR"}, {9, "A-I-"}, {13, "A-I-"}, {14, "A-I-"}, {15, "A-I-"}, {16, "A-I-"},
  };
  for (const Case& c : cases) {
    h.Data(c.body);
    ASSERT_NE(Room(), nullptr) << c.body;
    std::string offered;
    for (int32_t id = DataRoom::kAxis; id <= DataRoom::kRings; ++id) {
      View* t = h.Child(id);
      offered += t->IsVisible() ? "ATIR"[id - DataRoom::kAxis] : '-';
      EXPECT_EQ(t->IsEnabled(), t->IsVisible()) << c.body << " " << id;
      EXPECT_EQ(t->Value(), 0) << "no topic yet";
    }
    EXPECT_EQ(offered, c.offered) << "body " << c.body;
    EXPECT_EQ(Room()->Body(), rooms::RowOfBody(c.body)) << "held as the row";
    EXPECT_EQ(h.Child(DataRoom::kBodyName)->Value(), rooms::RowOfBody(c.body));
    EXPECT_FALSE(h.Child(DataRoom::kTopicPicture)->IsVisible()) << "hidden until a topic";
    // Every body has its main media: a picture for most, a movie for the big ones and the Earth.
    View* main = h.Child(DataRoom::kMain);
    ASSERT_NE(main->Media(), nullptr) << c.body;
    EXPECT_TRUE(main->IsVisible());
    const bool movie = dynamic_cast<media::MovieItem*>(main->Media()) != nullptr;
    EXPECT_EQ(movie, c.body == 2 || (c.body >= 4 && c.body <= 7)) << c.body;
  }
  EXPECT_TRUE(h.Boxes().empty()) << h.Boxes().front();
}

TEST(DataRoom, AMovieTopicLoopsAndAPictureTopicAfterItRemovesTheMovie) {
  for (int32_t depth : {32, 8}) {
    SCOPED_TRACE(std::to_string(depth) + " bits");
    MovieTopicThenPictureTopics(depth);
  }
}

void MovieTopicThenPictureTopics(int32_t depth) {
  Title h(depth);
  NEED_MEDIA(h);
  h.Data(2);
  h.Press(DataRoom::kAxis);
  EXPECT_EQ(Room()->Topic(), DataRoom::kAxis);
  EXPECT_EQ(Room()->TopicMode(), DataRoom::kModeMovie);
  EXPECT_TRUE(h.Child(DataRoom::kTopicPicture)->IsVisible());
  EXPECT_EQ(Room()->TopicPicturePath(), Picture("EARTH", "AXIS.PIC"));
  ASSERT_NE(Room()->FindMediaItem(DataRoom::kMovieItem), nullptr);
  EXPECT_TRUE(h.MoviePlaying());
  EXPECT_EQ(h.Child(DataRoom::kAxis)->Value(), 1);
  EXPECT_FALSE(h.Child(DataRoom::kAxis)->IsEnabled()) << "the current topic's toggle";
  // The movie is two seconds long and loops: still playing well after.
  h.driver.Advance(5000);
  EXPECT_TRUE(h.MoviePlaying()) << "looping";
  // It is seen turning in its frame.
  const uint64_t before = h.Area(dl::kTopicMovie);
  h.driver.Advance(500);
  EXPECT_NE(h.Area(dl::kTopicMovie), before) << "the movie's frames change on screen";
  // Its toggle pressed again does nothing: the same movie goes on.
  content::MediaItem* movie = Room()->FindMediaItem(DataRoom::kMovieItem);
  h.Press(DataRoom::kAxis);
  EXPECT_EQ(Room()->FindMediaItem(DataRoom::kMovieItem), movie);
  EXPECT_TRUE(h.MoviePlaying());
  // Each picture topic after it stops and removes the movie.
  struct Case {
    int32_t toggle;
    const char* file;
  } cases[] = {
      {DataRoom::kInterior, "INTER.PIC"}, {DataRoom::kAtmosphere, "ATMOSH.PIC"}, {DataRoom::kRings, "RINGS.PIC"}};
  for (const Case& c : cases) {
    h.Press(DataRoom::kAxis);
    ASSERT_TRUE(h.MoviePlaying());
    h.Press(c.toggle);
    EXPECT_EQ(Room()->Topic(), c.toggle);
    EXPECT_EQ(Room()->TopicMode(), DataRoom::kModePicture);
    EXPECT_EQ(Room()->TopicPicturePath(), Picture("EARTH", c.file));
    EXPECT_EQ(Room()->FindMediaItem(DataRoom::kMovieItem), nullptr) << c.file;
    EXPECT_FALSE(h.Child(DataRoom::kTopicMovie)->IsVisible());
    EXPECT_EQ(h.Child(DataRoom::kTopicMovie)->Media(), nullptr);
    EXPECT_FALSE(PlayingViews::Contains(h.Child(DataRoom::kTopicMovie)));
    const uint64_t still = h.Area(dl::kTopicMovie);
    h.driver.Advance(500);
    EXPECT_EQ(h.Area(dl::kTopicMovie), still) << "a picture stands still, " << c.file;
    for (int32_t id = DataRoom::kAxis; id <= DataRoom::kRings; ++id) {
      EXPECT_EQ(h.Child(id)->Value(), id == c.toggle ? 1 : 0);
      EXPECT_EQ(h.Child(id)->IsEnabled(), id != c.toggle);
    }
  }
  EXPECT_TRUE(h.Boxes().empty()) << h.Boxes().front();
}

TEST(DataRoom, AKeywordTheScriptLacksKeepsTheLastPicture) {
  Title h;
  NEED_MEDIA(h);
  // Pluto is offered the rings toggle, and its script has no "RINGS".
  h.Data(8);
  ASSERT_TRUE(h.Child(DataRoom::kRings)->IsVisible());
  h.Press(DataRoom::kInterior);
  ASSERT_EQ(Room()->TopicPicturePath(), Picture("PLUTO", "INTER.PIC"));
  h.Press(DataRoom::kAxis);
  ASSERT_TRUE(h.MoviePlaying());
  h.Press(DataRoom::kRings);
  EXPECT_EQ(Room()->Topic(), DataRoom::kRings);
  EXPECT_EQ(Room()->TopicMode(), DataRoom::kModeNone);
  EXPECT_EQ(Room()->TopicPicturePath(), Picture("PLUTO", "AXIS.PIC")) << "the last picture stays";
  EXPECT_TRUE(h.Child(DataRoom::kTopicPicture)->IsVisible());
  EXPECT_EQ(Room()->FindMediaItem(DataRoom::kMovieItem), nullptr) << "its movie goes";
  EXPECT_FALSE(h.MoviePlaying());
  EXPECT_FALSE(h.Child(DataRoom::kRings)->IsEnabled());
  EXPECT_TRUE(h.Child(DataRoom::kAxis)->IsEnabled());
}

TEST(DataRoom, TheTopicSurvivesAReturnThroughTheArgument) {
  Title h;
  NEED_MEDIA(h);
  for (int32_t body : {5, 13}) {
    h.Data(body);
    h.Press(DataRoom::kAxis);
    ASSERT_TRUE(h.MoviePlaying());
    auto block = app::ArgumentBlock::Allocate(8);
    Room()->WriteArgument(block.get());
    int32_t written_body = -1, written_topic = -1;
    ASSERT_TRUE(block->Read(0, written_body) && block->Read(4, written_topic));
    EXPECT_EQ(written_body, body) << "the body number, as the room is opened with";
    EXPECT_EQ(written_topic, DataRoom::kAxis);
    h.Open(screens::kData, {written_body, written_topic});
    ASSERT_NE(Room(), nullptr);
    EXPECT_EQ(Room()->Topic(), DataRoom::kAxis);
    EXPECT_EQ(Room()->TopicMode(), DataRoom::kModeMovie);
    EXPECT_TRUE(h.Child(DataRoom::kTopicPicture)->IsVisible());
    EXPECT_TRUE(h.MoviePlaying()) << "Start restarts the topic's movie";
    EXPECT_EQ(h.Child(DataRoom::kAxis)->Value(), 1);
    // A picture topic comes back as well, without a movie.
    h.Press(DataRoom::kInterior);
    h.Open(screens::kData, {body, DataRoom::kInterior});
    EXPECT_EQ(Room()->TopicMode(), DataRoom::kModePicture);
    EXPECT_FALSE(h.MoviePlaying());
  }
}

TEST(DataRoom, AnArgumentTopicOutside9To12MeansNone) {
  Title h;
  NEED_MEDIA(h);
  struct Case {
    int32_t topic, kept;
  } cases[] = {{8, -1}, {13, -1}, {-5, -1}, {0, -1}, {9, 9}, {11, 11}, {12, 12}};
  for (const Case& c : cases) {
    h.Data(3, c.topic);
    EXPECT_EQ(Room()->Topic(), c.kept) << c.topic;
    EXPECT_EQ(h.Child(DataRoom::kTopicPicture)->IsVisible(), c.kept != -1) << c.topic;
  }
  // A body the index does not have: no main media, the toggles still work.
  h.Data(11);
  EXPECT_EQ(h.Child(DataRoom::kMain)->Media(), nullptr);
  h.Press(DataRoom::kAxis);
  EXPECT_EQ(Room()->Topic(), DataRoom::kAxis);
  EXPECT_EQ(Room()->TopicMode(), DataRoom::kModeNone);
}

TEST(DataRoom, BackHandsTheRowToTheLibraryWhichShowsTheBody) {
  Title h;
  NEED_MEDIA(h);
  struct Case {
    int32_t child;
    int32_t screen;
    int32_t library_body;
  } cases[] = {
      {DataRoom::kBack, screens::kLibrary, 13},
      {DataRoom::kMenu, screens::kLibrary, -1},
      {DataRoom::kHub, screens::kEntryRoom, 0},
  };
  for (const Case& c : cases) {
    h.Data(13);
    h.Press(DataRoom::kAxis);
    h.Press(c.child);
    ASSERT_TRUE(h.driver.RunUntil([&] { return h.Screen() == c.screen; }, 5000)) << c.child;
    if (c.screen == screens::kLibrary) {
      ASSERT_NE(Library(), nullptr);
      EXPECT_EQ(Library()->Body(), c.library_body);
    }
  }
  // The library's data button opens the room on the chosen body, with no topic.
  h.Open(screens::kLibrary, {10});
  ASSERT_NE(Library(), nullptr);
  const Rect r = Library()->FindChild(rooms::LibraryMain::kData)->GetRect();
  h.driver.Click(r.left + 5, r.top + 5);
  ASSERT_TRUE(h.driver.RunUntil([&] { return h.Screen() == screens::kData; }, 5000));
  h.driver.Advance(100);
  EXPECT_EQ(Room()->Body(), 10);
  EXPECT_EQ(Room()->Topic(), -1);
}

// The decision rules without a window: the offered toggles by body number.
TEST(DataRoom, TopicsOfferedByBodyNumber) {
  for (int32_t body = -2; body <= 18; ++body) {
    EXPECT_EQ(rooms::HasAtmosphereTopic(body), body >= 1 && body <= 7) << body;
    EXPECT_EQ(rooms::HasRingsTopic(body), !(body == 0 || body == 1 || body == 9 || (body >= 13 && body <= 16))) << body;
  }
}

// The frames of docs/data: run with ASTRAVEL_DATA_SHOTS naming the folder (docs/data/make-pictures.sh).
TEST(DataRoomPictures, Frames) {
  const char* out = std::getenv("ASTRAVEL_DATA_SHOTS");
  if (!out || !*out) GTEST_SKIP() << "ASTRAVEL_DATA_SHOTS names no folder";
  Title h;
  NEED_MEDIA(h);
  const std::filesystem::path dir = out;
  struct Shot {
    int32_t body;
    int32_t toggle;  // -1: the room as it opens
    const char* file;
  } shots[] = {
      {2, -1, "earth.png"},
      {2, DataRoom::kAxis, "earth-axis.png"},
      {2, DataRoom::kAtmosphere, "earth-atmosphere.png"},
      {2, DataRoom::kInterior, "earth-interior.png"},
      {2, DataRoom::kRings, "earth-rings.png"},
      {5, DataRoom::kRings, "saturn-rings.png"},
      {6, DataRoom::kAxis, "uranus-axis.png"},
      {9, DataRoom::kInterior, "moon-interior.png"},
      {13, DataRoom::kAxis, "io-axis.png"},
  };
  for (const Shot& s : shots) {
    h.Data(s.body);
    if (s.toggle >= 0) h.Press(s.toggle);
    // No sticker over the frame.
    h.driver.Move(100, 420);
    // A movie topic a little way into its loop.
    h.driver.Advance(700);
    EXPECT_TRUE(h.driver.SaveFrame(dir / s.file)) << s.file;
  }
}

// Every help id of the room's views, and the ids its sticker table adds, have their own texts in the tree.
TEST(DataRoom, StickerTextsForItsHelpIds) {
  Title h;
  NEED_MEDIA(h);
  std::ifstream in(h.media.dir / "MEDIA" / "STICKERS.TXT", std::ios::binary);
  ASSERT_TRUE(in) << "no sticker file";
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::map<int32_t, std::string> texts;
  size_t at = 0;
  while (at < all.size()) {
    size_t end = all.find_first_of("\r\n", at);
    if (end == std::string::npos) end = all.size();
    const std::string line = all.substr(at, end - at);
    const size_t tab = line.find('\t');
    if (tab != std::string::npos && tab > 0 && std::isdigit(static_cast<unsigned char>(line[0])))
      texts[std::atoi(line.c_str())] = line.substr(tab + 1);
    at = end + 1;
  }
  h.Data(2);
  std::vector<int32_t> ids = {2014, 2015, 2016, 2017, 2018, 2019, 2031, 2032, 2033, 2034, 2202, 2208};
  for (int32_t k = 0; k < Room()->ChildCount(); ++k)
    if (int32_t id = Room()->ChildAt(k + 1)->GetHelpId(); id >= 0) ids.push_back(id);
  for (int32_t id : ids) {
    ASSERT_TRUE(texts.count(id)) << id;
    EXPECT_EQ(texts[id].find("%d"), std::string::npos) << id;
    EXPECT_EQ(texts[id].find("topic " + std::to_string(id - 2019)), std::string::npos) << "the generic text, " << id;
    EXPECT_EQ(texts[id].find("sky display setting"), std::string::npos) << "the generic text, " << id;
  }
}
