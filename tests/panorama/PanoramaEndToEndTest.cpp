// The viewer in the running title, on the test host 31800 over the generated VR.RIF: the scene opens,
// its one-shot animation reports its event, a hot spot under the pointer gives the hand and a click on
// it is heard, and a drag turns the view.
#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/AppHarness.h"
#include "view/PanoramaView.h"

PanoramaView* PanoramaHostView();

namespace {

namespace fs = std::filesystem;

// The generated tree, when it has the panorama.
fs::path GeneratedTree() {
  const char* m = std::getenv("ASTRAVEL_MEDIA_DIR");
  if (!m || !fs::exists(fs::path(m) / "MEDIA" / "PROBE" / "VR.RIF")) return {};
  return m;
}

TEST(PanoramaEndToEnd, HostShowsTheSceneAndAnswersTheMouse) {
  const fs::path tree = GeneratedTree();
  if (tree.empty()) GTEST_SKIP() << "ASTRAVEL_MEDIA_DIR has no MEDIA/PROBE/VR.RIF";
  TempMedia config, data;
  config.Write("VELKO.INI", "[Astravel 1.1]\r\nStartScreen=31800\r\n");
  host::headless::Options o;
  o.config_dir = config.dir;
  o.data_dir = data.dir;
  AppHarness h(o);
  h.media.Borrow(tree);
  h.Launch(true);
  ASSERT_EQ(h.Screen(), 31800);
  ASSERT_TRUE(h.Logged("31800 opened"));
  EXPECT_TRUE(h.Boxes().empty());
  PanoramaView* v = PanoramaHostView();
  ASSERT_NE(v, nullptr);
  // The one-shot face (5 frames of 100 ms) reports event 3 once.
  h.driver.Advance(1000);
  int events = 0;
  for (const auto& l : h.Log()) events += l == "31800 event 3";
  EXPECT_EQ(events, 1);
  // ASTRAVEL_PANO_SHOTS: a folder for the host's frame, to look at.
  if (const char* shots = std::getenv("ASTRAVEL_PANO_SHOTS"); shots && *shots)
    EXPECT_TRUE(h.driver.SaveFrame(fs::path(shots) / "pano-host-31800.png"));
  // The view is drawn into the window: not the host's background colour.
  EXPECT_NE(h.driver.Pixel(420, 100) & 0xFFFFFF, 0x181822u);
  // Towards the wheel tracks (spot 3), then find a point of it on the view.
  v->SetView(185 * media::pano::kPi / 180, -0.3, 400);
  v->RenderAll();
  int sx = -1, sy = -1;
  for (int y = 0; y < v->Height() && sx < 0; y += 5)
    for (int x = 0; x < v->Width(); x += 5)
      if (v->HotSpotAt(x, y) == 3) {
        sx = x, sy = y;
        break;
      }
  ASSERT_GE(sx, 0);
  h.driver.Move(220 + sx, 17 + sy);
  h.driver.Advance(50);
  EXPECT_EQ(v->HotSpotUnderMouse(), 3);
  EXPECT_EQ(v->Cursor(), PanoramaView::kHandCursor);
  h.driver.Click(220 + sx, 17 + sy);
  h.driver.Advance(50);
  EXPECT_TRUE(h.Logged("31800 clicked 3"));
  // Dragging to the right turns the view right, and goes on turning while the button is held away
  // from the press point; the picture follows.
  const double pan = v->Pan();
  const std::vector<uint32_t> before = h.driver.Frame();
  h.driver.Down(420, 150);
  h.driver.Move(440, 150);
  h.driver.Advance(20);
  const double once = v->Pan();
  EXPECT_LE(once, pan - 20 / 400.0 * 0.3 + 1e-9);
  h.driver.Advance(200);
  EXPECT_LT(v->Pan(), once);
  h.driver.Up(440, 150);
  h.driver.Advance(50);
  EXPECT_FALSE(v->Dragging());
  const double after = v->Pan();
  h.driver.Advance(200);
  EXPECT_EQ(v->Pan(), after);
  EXPECT_NE(h.driver.Frame(), before);
  h.driver.Quit();
}

}  // namespace
