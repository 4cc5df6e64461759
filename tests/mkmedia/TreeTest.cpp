// The generated tree: reproducible, complete for the hub rooms, readable by the program's readers.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "Generator.h"
#include "content/ScriptFile.h"
#include "graphics/Palette.h"
#include "media/WaveFile.h"
#include "movie/movie.h"
#include "movie/pict.h"
#include "rooms/layout/ControlPanel.h"
#include "rooms/layout/EntryRoom.h"
#include "rooms/layout/HelpScreens.h"
#include "rooms/layout/SharedSheets.h"
#if MKMEDIA_HAVE_SKY
#include "sky/datafiles.h"
#endif

namespace fs = std::filesystem;
using namespace mkmedia;

namespace {

std::vector<uint8_t> ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path MediaFile(const fs::path& root, const std::string& mediaPath) { return Tree(root).PathOf(mediaPath); }

// The tree scripts/test generated before the tests ran.
fs::path BuiltTree() {
  const char* m = std::getenv("ASTRAVEL_MEDIA_DIR");
  fs::path p = m ? fs::path(m) : fs::path();
  return !p.empty() && fs::exists(p / "QOR32.EXE") ? p : fs::path();
}

void LoadScript(content::ScriptFile& f, const fs::path& root, const std::string& mediaPath) {
  std::vector<uint8_t> bytes = ReadAll(MediaFile(root, mediaPath));
  EXPECT_TRUE(f.LoadBytes(bytes)) << mediaPath;
}

}  // namespace

// Two runs of the same builders write the same bytes.
TEST(MediaTree, SheetsAreReproducible) {
  ASSERT_TRUE(LoadPalettes());
  fs::path base = fs::temp_directory_path() / ("mkmedia_repro_" + std::to_string(getpid()));
  std::vector<std::vector<std::string>> lists;
  for (int run = 0; run < 2; ++run) {
    Tree tree(base / std::to_string(run));
    PlanetsAndStars sky("");
    Context c(tree, sky);
    BuildStartup(c);
    BuildSharedSheets(c);
    BuildControlPanel(c);
    c.Wait();
    lists.push_back(tree.Written());
  }
  ASSERT_EQ(lists[0], lists[1]);
  ASSERT_FALSE(lists[0].empty());
  for (const std::string& p : lists[0])
    EXPECT_EQ(ReadAll(MediaFile(base / "0", p)), ReadAll(MediaFile(base / "1", p))) << p;
  EXPECT_TRUE(fs::exists(base / "0" / "QOR32.EXE"));
  fs::remove_all(base);
}

// The worker pool shares the font engine, the palette's matcher and the textures: the bytes must not
// depend on how many workers draw them.
TEST(MediaTree, OneWorkerAndManyWriteTheSameBytes) {
  ASSERT_TRUE(LoadPalettes());
  fs::path base = fs::temp_directory_path() / ("mkmedia_pool_" + std::to_string(getpid()));
  std::vector<std::string> written[2];
  for (int run = 0; run < 2; ++run) {
    Tree tree(base / std::to_string(run));
    PlanetsAndStars sky("");
    Context c(tree, sky, run == 0 ? 1 : 8);
    BuildSharedSheets(c);
    BuildHelpScreens(c);
    BuildEntryRoom(c);
    c.Wait();
    written[run] = tree.Written();
  }
  ASSERT_EQ(written[0], written[1]);
  ASSERT_GT(written[0].size(), 20u);
  for (const std::string& p : written[0])
    EXPECT_EQ(ReadAll(MediaFile(base / "0", p)), ReadAll(MediaFile(base / "1", p))) << p;
  fs::remove_all(base);
}

// The opening: the logo animation comes first, in the middle of the screen, and the still after it
// holds the animation's last frame in the same place, so nothing jumps and nothing goes black.
TEST(MediaTree, TheLogoAnimationIsCentredAndTheStillContinuesIt) {
  fs::path root = BuiltTree();
  if (root.empty()) GTEST_SKIP() << "no generated tree in ASTRAVEL_MEDIA_DIR";
  content::ScriptFile f;
  LoadScript(f, root, ":MEDIA:START:LOGO.TXT");
  int movie = -1, still = -1;
  for (int r = 0; r < f.RecordCount(); ++r) {
    if (f.GetField(r, 2) == "MOOV") movie = r;
    if (f.GetField(r, 2) == "PICT") still = r;
  }
  ASSERT_GE(movie, 0);
  ASSERT_GE(still, 0);
  EXPECT_EQ(f.GetInt(movie, 0), 1) << "the animation opens";
  EXPECT_EQ(f.GetInt(still, 0), f.GetInt(movie, 1) + 1) << "the still follows it at once";
  const int x = f.GetInt(movie, 4), y = f.GetInt(movie, 5), w = f.GetInt(movie, 6), h = f.GetInt(movie, 7);
  EXPECT_EQ(2 * x + w, 640);
  EXPECT_EQ(2 * y + h, 480);

  auto mov = movie::Movie::Open(MediaFile(root, f.GetField(movie, 3)).string());
  ASSERT_TRUE(mov);
  movie::Image last, pic;
  ASSERT_TRUE(mov->FrameByIndex(mov->FrameCount() - 1, last));
  ASSERT_EQ(last.width, w);
  ASSERT_EQ(last.height, h);
  auto p = movie::Picture::LoadFile(MediaFile(root, f.GetField(still, 3)).string());
  ASSERT_TRUE(p);
  ASSERT_TRUE(p->Render(pic));
  ASSERT_EQ(pic.width, 640);
  int differ = 0;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) differ += (last.At(i, j) & 0xFFFFFF) != (pic.At(x + i, y + j) & 0xFFFFFF);
  EXPECT_EQ(differ, 0) << "pixels of the still's middle that are not the animation's last frame";
}

TEST(MediaTree, HubFilesExistWithTheirSizes) {
  fs::path root = BuiltTree();
  if (root.empty()) GTEST_SKIP() << "no generated tree in ASTRAVEL_MEDIA_DIR";
  namespace er = layout::entry_room;
  namespace hs = layout::help_screens;
  struct MinSize {
    std::string path;
    int w, h;
  };
  std::vector<MinSize> pictures = {{":MEDIA:MAINCNTR.PIC", 61, 325},         {":MEDIA:MOV_CNTR.PIC", 218, 16},
                                   {":MEDIA:TXTSCROL.PIC", 15, 175},         {":MEDIA:LIBRARY:SCR_CTLS.PIC", 114, 195},
                                   {":MEDIA:LIBRARY:SPACNTR.PIC", 127, 243}, {":MEDIA:PROBE:SPACNTR.PIC", 127, 243},
                                   {":MEDIA:NAVIGAT:UPPERPAN.PIC", 640, 15}, {":MEDIA:NAVIGAT:UPPERBTN.PIC", 50, 74},
                                   {":MEDIA:EROOM:TITLROOM.PIC", 181, 191},  {":MEDIA:EROOM:HELP.PIC", 308, 344},
                                   {":MEDIA:DIALANNO.PIC", 426, 1262},       {":MEDIA:EROOM:ER_CNTR.PIC", 241, 250},
                                   {":MEDIA:EROOM:COLUMN.PIC", 232, 328},    {":MEDIA:DUMMY.PIC", 1, 1}};
  for (int i = 0; i < er::kRoomCount; ++i) {
    pictures.push_back({er::kRoomPictures[i], 500, 328});
    pictures.push_back({er::kOverviews[i], 640, 480});
    pictures.push_back({er::kEntrances[i], 640, 480});
  }
  for (int p = 1; p <= hs::about::kPageCount; ++p) {
    char name[64];
    std::snprintf(name, sizeof name, ":MEDIA:EROOM:ABOUT_%02d.PIC", p);
    pictures.push_back({name, 624, 350});
  }
  for (const MinSize& m : pictures) {
    auto pic = movie::Picture::LoadFile(MediaFile(root, m.path).string());
    ASSERT_TRUE(pic) << m.path;
    EXPECT_GE(pic->Width(), m.w) << m.path;
    EXPECT_GE(pic->Height(), m.h) << m.path;
    movie::Image img;
    EXPECT_TRUE(pic->Render(img)) << m.path;
  }
  for (const char* f : {":MEDIA:QORSTART.HTM", ":MEDIA:EROOM:12.WAV", ":MEDIA:EROOM:MOOV.WAV",
                        ":MEDIA:NAVIGAT:AN_SOUND:AN_00_01.WAV", ":MEDIA:NAVIGAT:AN_SOUND:AN_00_02.WAV"})
    EXPECT_TRUE(fs::exists(MediaFile(root, f))) << f;
  for (const char* m : {":MEDIA:DUMMY.MOV", ":MEDIA:START:LOGO.MOV", ":MEDIA:START:START.MOV"}) {
    auto mov = movie::Movie::Open(MediaFile(root, m).string());
    ASSERT_TRUE(mov) << m;
    EXPECT_GT(mov->Duration(), 0) << m;
    movie::Image frame;
    EXPECT_TRUE(mov->FrameByIndex(0, frame)) << m;
  }
}

// Every sound of the tree loads through the program's sound reader, with sound in it.
TEST(MediaTree, EverySoundReadsThroughTheSoundReader) {
  fs::path root = BuiltTree();
  if (root.empty()) GTEST_SKIP() << "no generated tree in ASTRAVEL_MEDIA_DIR";
  int count = 0;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file() || e.path().extension() != ".WAV") continue;
    media::DecodedWave w;
    ASSERT_EQ(media::ReadWaveFile(e.path(), w), media::WaveError::None) << e.path();
    EXPECT_TRUE(w.has_data) << e.path();
    EXPECT_FALSE(w.pcm.empty()) << e.path();
    ++count;
  }
  EXPECT_GT(count, 50);
}

TEST(MediaTree, ScriptsNameFilesThatExist) {
  fs::path root = BuiltTree();
  if (root.empty()) GTEST_SKIP() << "no generated tree in ASTRAVEL_MEDIA_DIR";
  // Script, the field holding the media path, and (for start scripts) the keyword that has one.
  auto check = [&](const std::string& script, int field) {
    content::ScriptFile f;
    LoadScript(f, root, script);
    ASSERT_GT(f.RecordCount(), 0) << script;
    for (int r = 0; r < f.RecordCount(); ++r) {
      std::string kw = f.GetField(r, 2);
      if (field == 3 && kw == "TRANS") continue;
      std::string p = f.GetField(r, field);
      EXPECT_TRUE(fs::exists(MediaFile(root, p))) << script << " record " << r << ": " << p;
    }
  };
  check(":MEDIA:BRIEFING.TXT", 1);
  check(":MEDIA:NAVIGAT:VOICSCRP.TXT", 1);
  check(":MEDIA:START:LOGO.TXT", 3);
  check(":MEDIA:START:STARTWIN.TXT", 3);
  content::ScriptFile b;
  LoadScript(b, root, ":MEDIA:BRIEFING.TXT");
  std::set<int> briefs;
  for (int r = 0; r < b.RecordCount(); ++r) briefs.insert(b.GetInt(r, 0));
  EXPECT_EQ(briefs, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST(MediaTree, StickersCoverEveryHelpId) {
  fs::path root = BuiltTree();
  if (root.empty()) GTEST_SKIP() << "no generated tree in ASTRAVEL_MEDIA_DIR";
  content::ScriptFile f;
  LoadScript(f, root, ":MEDIA:STICKERS.TXT");
  std::set<int> ids;
  bool high = false, longText = false;
  for (int r = 0; r < f.RecordCount(); ++r) {
    ids.insert(f.GetInt(r, 0));
    std::string t = f.GetField(r, 1);
    for (char c : t) high |= static_cast<uint8_t>(c) >= 0x80;
    longText |= t.size() >= 254;
  }
  const int ranges[][2] = {{1000, 1013}, {1201, 1205}, {2000, 2008}, {2014, 2034}, {2101, 2112}, {2121, 2160},
                           {2201, 2208}, {3000, 3010}, {3201, 3206}, {4000, 4003}, {4068, 4070}, {4201, 4205},
                           {5033, 5038}, {5229, 5232}, {6000, 6004}, {6025, 6025}, {6032, 6037}, {6207, 6219},
                           {6301, 6308}, {6500, 6500}, {7001, 7001}, {7003, 7003}};
  for (auto [a, z] : ranges)
    for (int id = a; id <= z; ++id) EXPECT_TRUE(ids.count(id)) << id;
  EXPECT_TRUE(high);
  EXPECT_TRUE(longText);
}

#if MKMEDIA_HAVE_SKY
// The sky engine's files read back with the engine's readers, and the find dialog's catalogues agree
// with them. A file whose source package is missing on this machine may be absent.
TEST(MediaTree, SkyFilesReadWithTheEnginesReaders) {
  fs::path root = BuiltTree();
  if (root.empty()) GTEST_SKIP() << "no generated tree in ASTRAVEL_MEDIA_DIR";
  const sky::DataSources src;
  const bool stars = fs::exists(src.bsc) || fs::exists(MediaFile(root, ":SKY:STARS.DAT"));
  const bool minor = fs::exists(src.kstars / "asteroids.dat");
  const bool comets = fs::exists(src.kstars / "comets.dat");

  std::vector<sky::Star> starList;
  if (stars) {
    ASSERT_TRUE(sky::ParseStars(ReadAll(MediaFile(root, ":SKY:STARS.DAT")), starList));
    EXPECT_GT(starList.size(), 5000u);
  }
  std::vector<sky::Asteroid> asteroids;
  if (minor) {
    ASSERT_TRUE(sky::ParseAsteroids(ReadAll(MediaFile(root, ":SKY:ASTEROID.DAT")), asteroids));
    EXPECT_FALSE(asteroids.empty());
  }
  std::vector<sky::Comet> cometList;
  if (comets) {
    ASSERT_TRUE(sky::ParseComets(ReadAll(MediaFile(root, ":SKY:COMETS.DAT")), cometList));
    EXPECT_FALSE(cometList.empty());
  }

  std::vector<uint8_t> planets = ReadAll(MediaFile(root, ":CATALOGS:PL_INFO.DAT"));
  ASSERT_EQ(planets.size(), 46u * 64u);
  auto name = [&](const std::vector<uint8_t>& b, size_t at, size_t len) {
    std::string n(reinterpret_cast<const char*>(&b[at]), len);
    return n.substr(0, n.find('\0'));
  };
  const char* galileans[] = {"Io", "Europa", "Ganymede", "Callisto"};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(name(planets, size_t(13 + k) * 64, 64), galileans[k]);

  // Index rows: an engine asteroid index and its name, in name order.
  fs::path idx = MediaFile(root, ":INDEX:FASTRDS.IDX");
  ASSERT_TRUE(fs::exists(idx));
  std::vector<uint8_t> a = ReadAll(idx);
  ASSERT_EQ(a.size() % 18, 0u);
  if (minor) {
    EXPECT_FALSE(a.empty());
  }
  for (size_t r = 0; r < a.size(); r += 18) {
    size_t k = size_t(a[r]) << 8 | a[r + 1];
    ASSERT_LT(k, asteroids.size());
    EXPECT_EQ(name(a, r + 2, 16), std::string(asteroids[k].name).substr(0, 15));
  }
  fs::path com = MediaFile(root, ":INDEX:FCOMNAM.IDX");
  ASSERT_TRUE(fs::exists(com));
  std::vector<uint8_t> c = ReadAll(com);
  ASSERT_EQ(c.size() % 34, 0u);
  if (comets) {
    EXPECT_FALSE(c.empty());
  }
  std::set<int> groups;
  for (const sky::Comet& k : cometList) groups.insert(k.group);
  for (size_t r = 0; r < c.size(); r += 34) EXPECT_TRUE(groups.count(c[r + 30] << 8 | c[r + 31])) << name(c, r, 30);
}
#endif
