// The scene reader's checks, hot-spot maps and the three play modes.
#include <gtest/gtest.h>

#include <functional>

#include "PanoramaTestSupport.h"
#include "media/PanoramaScene.h"

namespace {

using namespace pano_test;
using media::PanoramaScene;

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Offset of the scene chunk's body inside a file made by SceneFile with one scene.
size_t ChunkBody() {
  // RIFF(8) vr__(4) LIST(8) scen(4) then the chunk header (8).
  return 12 + 8 + 4 + 8;
}

TEST(PanoramaScene, ReadsTheSceneNamedByItsCode) {
  SceneDesc a = CubeScene(), b = CubeScene(32, ":MEDIA:B.PN");
  b.code = FourCc("B100");
  b.nodes = 3;
  b.faces.resize(5);
  const auto file = SceneFile({a, b}, {});
  PanoramaScene s;
  ASSERT_TRUE(s.Parse(file.data(), file.size(), FourCc("B100")));
  EXPECT_EQ(s.TilePath(), ":MEDIA:B.PN");
  EXPECT_EQ(s.NodeCount(), 3);
  EXPECT_EQ(s.Faces().size(), 5u);
  EXPECT_EQ(s.Vertices().size(), 26u);
  ASSERT_TRUE(s.Parse(file.data(), file.size(), FourCc("A100")));
  EXPECT_EQ(s.Faces().size(), 24u);
  EXPECT_EQ(s.Faces()[7].key, 7u);
  EXPECT_EQ(s.Faces()[7].ref_u[1], 64);
  EXPECT_FALSE(s.Parse(file.data(), file.size(), FourCc("C100")));
}

TEST(PanoramaScene, BadScenesAreRefused) {
  const auto good = SceneFile({CubeScene()}, {});
  const size_t body = ChunkBody();
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> spoil;
  };
  const Case cases[] = {
      {"not RIFF", [](auto& f) { f[0] = 'X'; }},
      {"not vr__", [](auto& f) { f[8] = 'X'; }},
      {"no scen list", [](auto& f) { f[12 + 8] = 'X'; }},
      {"truncated", [](auto& f) { f.resize(f.size() / 2); }},
      {"empty chunk", [&](auto& f) { Put32(f, body - 4, 0); }},
      {"vertex count beyond the chunk", [&](auto& f) { Put32(f, body + 4, 100000); }},
      {"first face beyond the chunk", [&](auto& f) { Put32(f, body, 0x7FFFFFF0); }},
      {"tile path beyond the chunk", [&](auto& f) { Put32(f, body + 20, 0x7FFFFFF0); }},
      {"tile path not terminated",
       [&](auto& f) {
         for (size_t i = f.size() - 1; f[i] != ':'; --i) f[i] = 'X';
       }},
  };
  for (const Case& c : cases) {
    auto f = good;
    c.spoil(f);
    PanoramaScene s;
    EXPECT_FALSE(s.Parse(f.data(), f.size(), kDefaultScene)) << c.what;
  }
  PanoramaScene s;
  EXPECT_TRUE(s.Parse(good.data(), good.size(), kDefaultScene));
}

TEST(PanoramaScene, BadFacesAreSkipped) {
  struct Case {
    const char* what;
    std::function<void(FaceDesc&)> spoil;
  };
  const Case cases[] = {
      {"two corners", [](FaceDesc& f) { f.corners.resize(2); }},
      {"47 corners", [](FaceDesc& f) { f.corners.resize(47, 0); }},
      {"corner vertex beyond v", [](FaceDesc& f) { f.corners[2] = 26; }},
      {"negative corner", [](FaceDesc& f) { f.corners[0] = -1; }},
      {"reference vertex beyond v", [](FaceDesc& f) { f.ref[1][0] = 1000; }},
      {"no frames", [](FaceDesc& f) { f.frames = 0; }},
      {"frames past the largest texture", [](FaceDesc& f) { f.frames = 65, f.rows_per_frame = 64; }},
  };
  for (const Case& c : cases) {
    SceneDesc d = CubeScene();
    c.spoil(d.faces[3]);
    const auto file = SceneFile({d}, {});
    PanoramaScene s;
    ASSERT_TRUE(s.Parse(file.data(), file.size(), kDefaultScene)) << c.what;
    EXPECT_EQ(s.Faces().size(), 23u) << c.what;
    EXPECT_EQ(s.RecordCount(), 24) << c.what;
    EXPECT_EQ(s.Faces()[3].key, 4u) << c.what;
  }
  // 46 corners and padding after them are fine; a record length short of its corners is not.
  SceneDesc d = CubeScene();
  d.faces[0].corners.resize(46, 1);
  d.faces[1].extra_bytes = 12;
  auto file = SceneFile({d}, {});
  PanoramaScene s;
  ASSERT_TRUE(s.Parse(file.data(), file.size(), kDefaultScene));
  EXPECT_EQ(s.Faces().size(), 24u);
  EXPECT_EQ(s.Faces()[0].corner_count, 46);
  // A record length shorter than a record header ends the walk there.
  const size_t body = ChunkBody();
  const uint32_t first = file[body] | file[body + 1] << 8;
  const size_t rec1 = body + first + FaceRecordSize(46);
  Put32(file, rec1, 60);
  ASSERT_TRUE(s.Parse(file.data(), file.size(), kDefaultScene));
  EXPECT_EQ(s.Faces().size(), 1u);
}

TEST(PanoramaScene, HotSpotMapRowsAndEntries) {
  HotSpotMapDesc m;
  m.id = HotSpotChunkId(kDefaultScene, 0);
  m.width = 36;
  m.height = 18;
  m.per_row = 3;
  m.first_row = 4;
  m.table_offset = 6;
  m.rows = {
      {{0, 9, 1}, {10, 19, 2}},               // row 4
      {{-1, 0, 0}, {0, 35, 3}},               // row 5: ended at once
      {{0, 35, 0}, {0, 35, 256}, {5, 6, 7}},  // row 6: numbers outside 1-255 ignored
  };
  SceneDesc d = CubeScene();
  const auto file = SceneFile({d}, {m});
  PanoramaScene s;
  ASSERT_TRUE(s.Parse(file.data(), file.size(), kDefaultScene));
  EXPECT_TRUE(s.ReadHotSpots(kDefaultScene, 1).Empty());  // chunk A102 is not there
  const media::HotSpotMap map = s.ReadHotSpots(FourCc("A1xx"), 0);
  ASSERT_FALSE(map.Empty());
  struct Case {
    int col, row, number;
  };
  const Case cases[] = {{0, 4, 1},  {9, 4, 1}, {10, 4, 2}, {19, 4, 2}, {20, 4, -1}, {3, 5, -1},
                        {3, 6, -1}, {5, 6, 7}, {6, 6, 7},  {5, 3, -1}, {5, 7, -1},  {-1, 4, -1}};
  for (const Case& c : cases) EXPECT_EQ(map.At(c.col, c.row), c.number) << c.col << "," << c.row;
  // Directions: longitude 0..2 pi over the columns, latitude +90..-90 over the rows.
  EXPECT_EQ(map.AtDirection(0.5 * kTwoPi / 36, kPi / 2 - 4.5 * kPi / 18), 1);
  EXPECT_EQ(map.AtDirection(15.5 * kTwoPi / 36, kPi / 2 - 4.5 * kPi / 18), 2);
}

TEST(PanoramaScene, HotSpotRowsOutsideTheMapOrChunkAreIgnored) {
  HotSpotMapDesc m;
  m.id = HotSpotChunkId(kDefaultScene, 2);
  m.width = 10;
  m.height = 3;
  m.per_row = 1;
  m.first_row = 1;
  m.rows = {{{0, 9, 5}}, {{0, 9, 6}}, {{0, 9, 8}}};  // rows 1, 2 and 3 (outside)
  auto chunk = HotSpotChunk(m);
  media::HotSpotMap map;
  ASSERT_TRUE(map.Parse(chunk.data(), chunk.size()));
  EXPECT_EQ(map.At(0, 1), 5);
  EXPECT_EQ(map.At(0, 2), 6);
  EXPECT_EQ(map.At(0, 3), -1);
  // A table running past the chunk keeps only the rows inside it.
  chunk.resize(chunk.size() - 8);
  ASSERT_TRUE(map.Parse(chunk.data(), chunk.size()));
  EXPECT_EQ(map.At(0, 1), 5);
  EXPECT_EQ(map.At(0, 2), -1);
  EXPECT_FALSE(map.Parse(chunk.data(), 17));
}

// A fixed animated face over a scene of one face.
struct Animated {
  PanoramaScene scene;
  explicit Animated(PlayMode mode, int frames, int ms, uint32_t extra = 0) {
    SceneDesc d = CubeScene();
    d.faces.resize(1);
    FaceDesc f = d.faces[0];
    f.flags = kFaceFixed | kFaceVisible | kFaceAnimating | static_cast<uint32_t>(mode) | extra;
    f.frames = frames;
    f.rows_per_frame = 16;
    f.duration = ms;
    f.key = 0x30000 | 9;
    d.faces.push_back(f);
    const auto file = SceneFile({d}, {});
    EXPECT_TRUE(scene.Parse(file.data(), file.size(), kDefaultScene));
  }
  media::PanoramaFace& Face() { return scene.Faces()[1]; }
  // Frames seen at the given ticks after a start at tick 1000.
  std::vector<int> Run(const std::vector<uint32_t>& ticks) {
    scene.GoToNodeInScene(0, 1000);
    std::vector<int> out;
    for (uint32_t t : ticks) {
      scene.Animate(1000 + t);
      out.push_back(Face().frame);
    }
    return out;
  }
};

TEST(PanoramaScene, PingPongRunsUpAndDown) {
  Animated a(PlayMode::kPingPong, 4, 100);
  std::vector<uint32_t> t;
  for (uint32_t i = 0; i < 9; ++i) t.push_back(i * 100 + 50);
  EXPECT_EQ(a.Run(t), (std::vector<int>{1, 2, 3, 4, 3, 2, 1, 2, 3}));
  EXPECT_EQ(a.scene.TakeEvent(), -1);
}

TEST(PanoramaScene, LoopsForwardsAndBackwards) {
  Animated fwd(PlayMode::kLoop, 3, 10);
  EXPECT_EQ(fwd.Run({0, 10, 20, 30, 45}), (std::vector<int>{1, 2, 3, 1, 2}));
  Animated back(PlayMode::kLoop, 3, 10, kFaceBackwards);
  back.Face().frame = 3;
  EXPECT_EQ(back.Run({0, 10, 20, 30}), (std::vector<int>{3, 2, 1, 3}));
}

TEST(PanoramaScene, OneShotReportsItsEventOnceAndStaysOnTheLastFrame) {
  Animated a(PlayMode::kOnce, 5, 100);
  a.scene.GoToNodeInScene(0, 1000);
  int events = 0;
  uint32_t first_event = 0;
  for (uint32_t t = 0; t <= 1500; t += 10) {
    a.scene.Animate(1000 + t);
    const int code = a.scene.TakeEvent();
    if (code >= 0) {
      EXPECT_EQ(code, 3);
      if (events++ == 0) first_event = t;
    }
  }
  EXPECT_EQ(events, 1);
  EXPECT_EQ(first_event, 400u);
  EXPECT_EQ(a.Face().frame, 5);
  EXPECT_FALSE(a.Face().Has(kFaceAnimating));
  // A poll that comes late still ends on the last frame.
  a.scene.StartAnimation(a.Face(), 5000);
  a.scene.Animate(5000 + 100000);
  EXPECT_EQ(a.Face().frame, 5);
  EXPECT_EQ(a.scene.TakeEvent(), 3);
}

TEST(PanoramaScene, ReversingOneShotAlternatesDirection) {
  Animated a(PlayMode::kOnceReversing, 3, 10);
  EXPECT_EQ(a.Run({0, 10, 20}), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(a.Face().Has(kFaceBackwards));
  a.scene.StartAnimation(a.Face(), 2000);
  std::vector<int> seen;
  for (uint32_t t : {0u, 10u, 20u}) {
    a.scene.Animate(2000 + t);
    seen.push_back(a.Face().frame);
  }
  EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));
  EXPECT_FALSE(a.Face().Has(kFaceBackwards));
}

TEST(PanoramaScene, NodeChangeRestartsAtTheCurrentFrameAndSetsKeys) {
  Animated a(PlayMode::kLoop, 4, 100);
  a.Face().frame = 3;
  a.scene.GoToNodeInScene(2, 5000);
  EXPECT_EQ(a.Face().start_tick, 5000u - 200u);
  a.scene.Animate(5000);
  EXPECT_EQ(a.Face().frame, 3);
  EXPECT_EQ(a.scene.Faces()[0].key & 0xFF00u, 0x200u);
  EXPECT_EQ(a.Face().key, 0x30009u);  // fixed: its key keeps its own bits
  // Ticks that wrap around 2^32 keep counting.
  a.Face().frame = 1;
  a.scene.GoToNodeInScene(0, 0xFFFFFFF0u);
  a.scene.Animate(0xFFFFFFF0u + 250);
  EXPECT_EQ(a.Face().frame, 3);
}

}  // namespace
