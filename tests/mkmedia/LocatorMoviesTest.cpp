// The maps room's locator movies, generated from the maps as the generator encodes them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Generator.h"
#include "graphics/Palette.h"
#include "movie/movie.h"
#include "writers/CubeMap.h"

using namespace mkmedia;
namespace fs = std::filesystem;

// Read from the tree scripts/test generates: encoding every map again here, under the sanitizers, would
// take minutes.
TEST(LocatorMovies, EachBodyTurnsInANinetyPixelDisc) {
  const char* m = std::getenv("ASTRAVEL_MEDIA_DIR");
  const fs::path root = m && *m ? fs::path(m) : fs::path();
  if (root.empty() || !fs::exists(Tree(root).PathOf(":MEDIA:RMAPS:MOON.MOV")))
    GTEST_SKIP() << "no generated tree with locator movies in ASTRAVEL_MEDIA_DIR";
  for (const char* name : {"MERCURY", "VENUS", "EARTH", "MARS", "MOON", "IO", "EUROPE", "GANYMEDE", "CALLISTO"}) {
    SCOPED_TRACE(name);
    auto mov = movie::Movie::Open(Tree(root).PathOf(std::string(":MEDIA:RMAPS:") + name + ".MOV").string());
    ASSERT_TRUE(mov);
    ASSERT_EQ(mov->FrameCount(), 36);
    // One frame a second.
    EXPECT_EQ(mov->FrameTime(35) * 1000 / mov->TimeScale(), 35000);
    movie::Image img;
    ASSERT_TRUE(mov->FrameByIndex(0, img));
    ASSERT_EQ(img.width, 90);
    ASSERT_EQ(img.height, 90);
    EXPECT_NE(img.At(45, 45) & 0xFFFFFF, 0u);
    for (auto [x, y] : {std::pair{0, 0}, {89, 0}, {0, 89}, std::pair{89, 89}}) EXPECT_EQ(img.At(x, y) & 0xFFFFFF, 0u);
  }
}

// The frame's colours are the globe palette's: a map of one index shows that colour.
TEST(LocatorMovies, ColoursComeFromTheGlobePalette) {
  ASSERT_TRUE(LoadPalettes());
  CubeFaces faces;
  for (auto& f : faces.face) f.assign(size_t(faces.Side()) * faces.Side(), 77);
  const fs::path root = fs::temp_directory_path() / ("mkmedia_locator_" + std::to_string(getpid()));
  {
    Tree tree(root);
    PlanetsAndStars sky("");
    Context c(tree, sky);
    LocatorMovie(c, ":T.MOV", WriteCubeMap(faces));
    c.Wait();
  }
  auto mov = movie::Movie::Open((root / "T.MOV").string());
  ASSERT_TRUE(mov);
  const RgbColor col = GlobePaletteTable()[77];
  const uint32_t want = uint32_t(col.red >> 8) << 16 | uint32_t(col.green >> 8) << 8 | uint32_t(col.blue >> 8);
  movie::Image img;
  for (int k : {0, 17, 35}) {
    ASSERT_TRUE(mov->FrameByIndex(k, img));
    EXPECT_EQ(img.At(45, 45) & 0xFFFFFF, want) << k;
    EXPECT_EQ(img.At(2, 2) & 0xFFFFFF, 0u) << k;
  }
  fs::remove_all(root);
}
