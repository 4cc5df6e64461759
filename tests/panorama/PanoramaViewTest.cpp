// PanoramaView over scene files in a media tree of its own: opening and its error boxes, nodes, limits,
// drags, hot spots and the animations of its Poll under a test clock.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>

#include "PanoramaTestSupport.h"
#include "app/ProcessState.h"
#include "app/config/MediaPaths.h"
#include "graphics/Palette.h"
#include "media/PanoramaScene.h"
#include "platform/Host.h"
#include "view/PanoramaView.h"

namespace {

using namespace pano_test;
namespace fs = std::filesystem;

class FakeDialogs : public host::Dialogs {
 public:
  std::vector<std::string> boxes;
  void ErrorBox(const std::string&, const std::string& text) override { boxes.push_back(text); }
};

class FakeFiles : public host::FileSystem {
 public:
  fs::path config, data, program;
  fs::path ConfigDir() override { return config; }
  fs::path DataDir() override { return data; }
  fs::path ProgramDir() override { return program; }
};

class FakeClock : public host::Clock {
 public:
  uint32_t now = 100000;
  uint32_t Ticks() override { return now; }
  void Sleep(uint32_t ms) override { now += ms; }
  void Yield() override {}
};

std::optional<std::string> NoMount(const app::MountRequest&) { return std::nullopt; }
void NoQuit() {}

// Records the notifications the base class ignores.
class Recorder : public PanoramaView {
 public:
  using PanoramaView::PanoramaView;
  std::vector<int32_t> clicks, events;
  void HotSpotClicked(int32_t n) override { clicks.push_back(n); }
  void AnimationEvent(int32_t code) override { events.push_back(code); }
};

std::vector<uint32_t> Grey() {
  std::vector<uint32_t> c(256);
  for (int i = 0; i < 256; ++i) c[i] = uint32_t(i) * 0x010101u;
  return c;
}

class PanoramaViewTest : public ::testing::Test {
 public:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("astravel_pano_view_" + std::to_string(getpid()));
    fs::remove_all(root_);
    files_.config = root_ / "config";
    files_.data = root_ / "data";
    files_.program = root_ / "bin";
    fs::create_directories(files_.program);
    fs::create_directories(root_ / "cd" / "MEDIA" / "PROBE");
    std::ofstream(root_ / "cd" / "QOR32.EXE") << "x";
    host::Host h;
    h.dialogs = &dialogs_;
    h.files = &files_;
    h.clock = &clock_;
    host::Install(h);
    app::ResetConfiguration();
    app::SetQuitting(false);
    app::SetMountPrompt(&NoMount);
    app::SetQuitRequest(&NoQuit);
    app::SetMediaRootOverride(root_ / "cd");
    ASSERT_TRUE(app::ReadIniSettings());
    ASSERT_EQ(LoadPalettes(), 1);
  }
  void TearDown() override {
    app::ResetConfiguration();
    host::Install(host::Host{});
    fs::remove_all(root_);
  }
  void Write(const std::string& name, const std::vector<uint8_t>& b) {
    std::ofstream(root_ / "cd" / "MEDIA" / "PROBE" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  // The cube scene with its textures (key k -> index 10 + k), plus what a test adds.
  void WriteScene(SceneDesc d, std::vector<HotSpotMapDesc> maps = {}, std::vector<TiffTexture> extra = {}) {
    d.tile_path = ":MEDIA:PROBE:T.TIF";
    Write("VR.RIF", SceneFile({d}, maps));
    std::vector<TiffTexture> t = std::move(extra);
    for (uint32_t n = 0; n < static_cast<uint32_t>(d.nodes); ++n)
      for (uint32_t k = 0; k < 24; ++k) {
        TiffTexture x;
        x.key = k | n << 8;
        x.width = x.height = 8;
        x.indices.assign(64, static_cast<uint8_t>(10 + k + 30 * n));
        t.push_back(std::move(x));
      }
    const auto colors = Grey();
    Write("T.TIF", TiffArchive(std::move(t), colors.data(), true, {0, 0}, 2));
  }
  std::unique_ptr<Recorder> View(int w = 400, int h = 300) {
    auto v = std::make_unique<Recorder>(17, nullptr, nullptr, 220, 17, w, h, -1);
    v->SetSceneFile(":MEDIA:PROBE:VR.RIF");
    return v;
  }
  static MouseEvent At(int x, int y, uint32_t modifiers = 0) {
    MouseEvent e;
    e.x = x;
    e.y = y;
    e.modifiers = modifiers;
    e.button = 1;
    return e;
  }

  fs::path root_;
  FakeDialogs dialogs_;
  FakeFiles files_;
  FakeClock clock_;
};

TEST_F(PanoramaViewTest, OpenAndItsErrors) {
  struct Case {
    const char* what;
    std::function<void(PanoramaViewTest&)> setup;
    int16_t result;
    std::string box;
  };
  const Case cases[] = {
      {"good", [](PanoramaViewTest& t) { t.WriteScene(CubeScene(8)); }, 1, ""},
      {"no scene file", [](PanoramaViewTest&) {}, 0, "Cannot find file: :MEDIA:PROBE:VR.RIF"},
      {"no such scene",
       [](PanoramaViewTest& t) {
         SceneDesc d = CubeScene(8);
         d.code = FourCc("B100");
         t.WriteScene(d);
       },
       0, "Error reading file : :MEDIA:PROBE:VR.RIF"},
      {"not a scene file",
       [](PanoramaViewTest& t) {
         t.Write("VR.RIF", {1, 2, 3});
       },
       0, "Error reading file : :MEDIA:PROBE:VR.RIF"},
      {"no tile file",
       [](PanoramaViewTest& t) {
         t.WriteScene(CubeScene(8));
         fs::remove(t.root_ / "cd" / "MEDIA" / "PROBE" / "T.TIF");
       },
       0, "Cannot find file: :MEDIA:PROBE:T.TIF"},
      {"tile file of neither kind",
       [](PanoramaViewTest& t) {
         t.WriteScene(CubeScene(8));
         t.Write("T.TIF", {'X', 'X', 0, 0});
       },
       0, ""},
  };
  for (const Case& c : cases) {
    fs::remove_all(root_ / "cd" / "MEDIA" / "PROBE");
    fs::create_directories(root_ / "cd" / "MEDIA" / "PROBE");
    dialogs_.boxes.clear();
    c.setup(*this);
    auto v = View();
    EXPECT_EQ(v->Open(), c.result) << c.what;
    EXPECT_EQ(v->IsOpen(), c.result == 1) << c.what;
    if (c.box.empty()) {
      EXPECT_TRUE(dialogs_.boxes.empty()) << c.what;
    } else {
      ASSERT_EQ(dialogs_.boxes.size(), 1u) << c.what;
      EXPECT_EQ(dialogs_.boxes[0], c.box) << c.what;
    }
  }
}

TEST_F(PanoramaViewTest, RendersTheFrontAtEveryDepth) {
  WriteScene(CubeScene(8));
  for (int depth : {8, 15, 16}) {
    auto v = View(64, 48);
    v->SetDepth(depth);
    v->SetView(0, 0, 40);
    ASSERT_EQ(v->Open(), 1);
    const DibSurface& s = v->RenderSurface();
    ASSERT_EQ(s.Depth(), depth);
    const PixelBuffer& b = s.Buffer();
    // Pixel (10, 10): the upper-left quad of the front (+x) face, key 0, grey 10.
    const uint8_t* row = b.Row(10);
    // 8-bit TIFF textures are screen-palette indices as they stand.
    const uint16_t grey = 10 * 257;
    if (depth == 8) EXPECT_EQ(row[10], 10);
    else if (depth == 15) EXPECT_EQ(reinterpret_cast<const uint16_t*>(row)[10], media::Pack555(grey, grey, grey));
    else EXPECT_EQ(reinterpret_cast<const uint16_t*>(row)[10], media::Pack565(grey, grey, grey));
    EXPECT_EQ(v->DirtyRect().left, 0);
    EXPECT_EQ(v->DirtyRect().right, 64);
  }
}

TEST_F(PanoramaViewTest, NodesOutsideTheSceneBecomeNodeZero) {
  SceneDesc d = CubeScene(8);
  d.nodes = 3;
  WriteScene(d);
  auto v = View();
  ASSERT_EQ(v->Open(), 1);
  EXPECT_EQ(v->NodeCount(), 3);
  struct Case {
    int32_t asked, got;
  };
  for (const Case& c : {Case{2, 2}, Case{3, 0}, Case{1, 1}, Case{99, 0}, Case{-1, 0}, Case{1000, 0}}) {
    v->GoToNode(2);
    v->GoToNode(c.asked);
    EXPECT_EQ(v->Node(), c.got) << c.asked;
    EXPECT_EQ(v->Scene()->Faces()[5].key, static_cast<uint32_t>(5 | c.got << 8)) << c.asked;
  }
  // Node 2's own texture of the front face's upper-left quad: grey 10 + 60.
  v->GoToNode(2);
  v->RenderAll();
  const uint16_t px = reinterpret_cast<const uint16_t*>(v->RenderSurface().Buffer().Row(75))[100];
  EXPECT_EQ(px, media::Pack565(70 * 257, 70 * 257, 70 * 257));
}

TEST_F(PanoramaViewTest, LimitsHoldTheViewsEdges) {
  WriteScene(CubeScene(8));
  auto v = View(400, 300);
  ASSERT_EQ(v->Open(), 1);
  v->SetLimits(0, 0.745, 161, 1000);
  const double edge = 0.745 - std::atan(0.375);
  struct Case {
    double tilt, want;
  };
  for (const Case& c : {Case{1.5, edge}, Case{-1.5, -edge}, Case{0.1, 0.1}, Case{edge, edge}}) {
    v->SetView(1.0, c.tilt, 400);
    v->RenderAll();
    EXPECT_NEAR(v->Tilt(), c.want, 1e-12) << c.tilt;
  }
  // A limit narrower than the view holds the tilt at 0.
  v->SetLimits(0, 0.2, 0, 0);
  v->SetView(0, 0.3, 400);
  v->ApplyLimits();
  EXPECT_EQ(v->Tilt(), 0.0);
  // Pan half-range 1.0 at zoom 400 over 400 pixels: the edges at plus or minus 1.0.
  v->SetLimits(1.0, 0, 0, 0);
  const double h = std::atan(0.5);
  struct PanCase {
    double pan, want;
  };
  for (const PanCase& c : {PanCase{2.0, 1.0 - h}, PanCase{5.0, h - 1.0 + kTwoPi}, PanCase{0.2, 0.2}, PanCase{6.2, 6.2},
                           PanCase{-0.3, -0.3}}) {
    v->SetView(c.pan, 0, 400);
    v->ApplyLimits();
    EXPECT_NEAR(v->Pan(), c.want, 1e-12) << c.pan;
  }
  v->SetLimits(0, 0, 161, 1000);
  v->SetView(0, 0, 2000);
  v->ApplyLimits();
  EXPECT_EQ(v->Zoom(), 1000);
  v->SetView(0, 0, 20);
  v->ApplyLimits();
  EXPECT_EQ(v->Zoom(), 161);
}

TEST_F(PanoramaViewTest, DragsTurnAndZoomWithinTheLimits) {
  WriteScene(CubeScene(8));
  auto v = View();
  ASSERT_EQ(v->Open(), 1);
  v->SetLimits(0, 0.745, 161, 1000);
  v->SetView(1.0, 0, 400);
  v->OnMouseDown(At(100, 100));
  EXPECT_TRUE(v->Dragging());
  v->OnMouseMove(At(140, 100));  // right: the view turns right, pan goes down
  EXPECT_NEAR(v->Pan(), 1.0 - 40 / 400.0 * 0.3, 1e-12);
  v->OnMouseMove(At(140, 80));  // the press point stays where it was
  EXPECT_NEAR(v->Pan(), 1.0 - 2 * 40 / 400.0 * 0.3, 1e-12);
  EXPECT_NEAR(v->Tilt(), 20 / 400.0 * 0.3, 1e-12);
  const double pan = v->Pan();
  v->OnMouseMove(At(100, 100));  // no offset, no modifier: nothing
  EXPECT_EQ(v->Pan(), pan);
  for (int i = 0; i < 80; ++i) v->OnMouseMove(At(100, 100, PanoramaView::kCtrl));
  EXPECT_EQ(v->Zoom(), 1000);
  for (int i = 0; i < 80; ++i) v->OnMouseMove(At(100, 100, PanoramaView::kAlt));
  EXPECT_EQ(v->Zoom(), 161);
  v->OnMouseUp(At(100, 100));
  EXPECT_FALSE(v->Dragging());
  // The probe room's buttons: one step as a drag of (75, 0) from the press point; pan stays in 0..2 pi.
  v->SetView(0.01, 0, 400);
  v->DragStep(75, 0, 0);
  EXPECT_NEAR(v->Pan(), 0.01 - 75 / 400.0 * 0.3 + kTwoPi, 1e-12);
  v->SetLimits(0, 0, 0, 0);
  v->SetView(0, 1.5, 400);
  v->DragStep(0, -4000, 0);
  EXPECT_NEAR(v->Tilt(), kPi / 2, 1e-12);
}

TEST_F(PanoramaViewTest, HotSpotsClickOnlyWhenPressedAndReleasedOverTheSameOne) {
  HotSpotMapDesc m;
  m.id = HotSpotChunkId(kDefaultScene, 0);
  m.width = 360;
  m.height = 180;
  m.per_row = 2;
  m.first_row = 80;
  m.rows.assign(21, {{0, 20, 1}, {30, 60, 2}});
  WriteScene(CubeScene(8), {m});
  auto v = View(400, 300);
  ASSERT_EQ(v->Open(), 1);
  // Looking at pan 40 degrees with a 90-degree view: spot 2 in the middle, spot 1 to the right.
  v->SetView(40 * kPi / 180, 0, 200);
  const int right = 300, middle = 200;
  EXPECT_EQ(v->HotSpotAt(middle, 150), 2);
  EXPECT_EQ(v->HotSpotAt(right, 150), 1);
  EXPECT_EQ(v->HotSpotAt(200, 10), -1);  // 35 degrees up: outside rows 80-100
  EXPECT_EQ(v->HotSpotAt(-1, 150), -1);
  v->OnMouseMove(At(right, 150));
  EXPECT_EQ(v->HotSpotUnderMouse(), 1);
  EXPECT_EQ(v->Cursor(), PanoramaView::kHandCursor);
  v->OnMouseDown(At(right, 150));
  EXPECT_EQ(v->HotSpotAtDown(), 1);
  v->OnMouseUp(At(right, 150));
  EXPECT_EQ(v->clicks, std::vector<int32_t>{1});
  // Released over the other one: nothing.
  v->OnMouseDown(At(right, 150));
  v->OnMouseUp(At(middle, 150));
  EXPECT_EQ(v->clicks, std::vector<int32_t>{1});
  EXPECT_EQ(v->HotSpotUnderMouse(), 2);
  // Nowhere: the default cursor.
  v->OnMouseMove(At(200, 10));
  EXPECT_EQ(v->HotSpotUnderMouse(), -1);
  EXPECT_EQ(v->Cursor(), -1);
  // A disabled spot is not there; a node change enables every spot again.
  v->EnableHotSpot(1, false);
  v->OnMouseMove(At(right, 150));
  EXPECT_EQ(v->HotSpotUnderMouse(), -1);
  v->OnMouseDown(At(right, 150));
  v->OnMouseUp(At(right, 150));
  EXPECT_EQ(v->clicks, std::vector<int32_t>{1});
  v->GoToNode(0);
  EXPECT_TRUE(v->HotSpotEnabled(1));
  EXPECT_EQ(v->HotSpotAt(right, 150), 1);
}

TEST_F(PanoramaViewTest, PollPlaysTheFixedFaces) {
  SceneDesc d = CubeScene(8);
  // Over the front face's upper-left and lower-right quads.
  auto fixed = [&](PlayMode mode, int frames, int ms, uint32_t key, int over) {
    FaceDesc f = d.faces[over];
    f.flags = kFaceFixed | kFaceVisible | kFaceAnimating | static_cast<uint32_t>(mode);
    f.frames = frames;
    f.rows_per_frame = 8;
    f.duration = ms;
    f.key = key;
    f.ref = {{{f.corners[0], 0, 0}, {f.corners[1], 8, 0}, {f.corners[3], 0, 8}}};
    d.faces.push_back(f);
  };
  fixed(PlayMode::kPingPong, 4, 150, 0x01000001u, 0);
  fixed(PlayMode::kOnce, 5, 100, 0x01030002u, 3);
  std::vector<TiffTexture> extra;
  for (uint32_t key : {0x01000001u, 0x01030002u}) {
    TiffTexture t;
    t.key = key;
    t.width = 8;
    t.height = 8 * 5;
    t.indices.resize(8 * 40);
    for (size_t i = 0; i < t.indices.size(); ++i) t.indices[i] = static_cast<uint8_t>(200 + i / 64);
    extra.push_back(t);
  }
  WriteScene(d, {}, extra);
  auto v = View(64, 48);
  v->SetDepth(8);
  v->SetView(0, 0, 40);
  ASSERT_EQ(v->Open(), 1);
  const int ping = 24, once = 25;
  ASSERT_EQ(v->FaceCount(), 26);
  std::vector<int> frames;
  int first_event = -1;
  const uint32_t start = clock_.now;
  for (uint32_t t = 0; t <= 1500; t += 50) {
    clock_.now = start + t;
    v->Poll();
    if (t % 150 == 0) frames.push_back(v->FaceFrame(ping));
    if (!v->events.empty() && first_event < 0) first_event = static_cast<int>(t);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 3, 2, 1, 2, 3, 4, 3}));
  EXPECT_EQ(v->events, std::vector<int32_t>{3});
  EXPECT_EQ(first_event, 400);
  EXPECT_EQ(v->FaceFrame(once), 5);
  // The one-shot face shows its last frame (rows 32-39 of its texture: index 204).
  EXPECT_EQ(v->RenderSurface().Buffer().Row(30)[40], 204);
  // Played again in reverse order of its flags: the room can change a face's mode and restart it.
  v->SetPlayMode(once, PlayMode::kOnceReversing);
  v->StartAnimation(once);
  clock_.now += 1000;
  v->Poll();
  EXPECT_EQ(v->events, (std::vector<int32_t>{3, 3}));
  EXPECT_TRUE(v->FaceFlags(once) & kFaceBackwards);
  v->StopAnimation(ping);
  const int held = v->FaceFrame(ping);
  clock_.now += 150;
  v->Poll();
  EXPECT_EQ(v->FaceFrame(ping), held);
}

}  // namespace
