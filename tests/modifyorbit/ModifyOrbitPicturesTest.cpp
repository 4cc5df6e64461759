// The frames of docs/modify-orbit (make-pictures.sh): the overlay over the Earth, an inclination drag
// with its marker, a highlighted area of the element picture, and the room opened from the bridge.
// Without ASTRAVEL_MODIFY_ORBIT_SHOTS the frames go to the temporary folder.
#include "ModifyOrbitHarness.h"
#include "platform/Png.h"
#include "view/controls/PictureControls.h"

namespace modify_orbit_test {
namespace {

std::filesystem::path Shots() {
  const char* s = std::getenv("ASTRAVEL_MODIFY_ORBIT_SHOTS");
  return s && *s ? std::filesystem::path(s) : std::filesystem::temp_directory_path();
}

bool Shoot(Harness& h, const char* name) {
  const std::vector<uint32_t>& f = h.driver.Frame();
  if (f.size() != 640u * 480u) return false;
  return host::WritePng(Shots() / name, f.data(), 640, 480, 640);
}

// The overlay's colours show in the view: the orbit's curve among them.
int32_t CurvePixels(Harness& h) {
  const std::vector<uint32_t>& f = h.driver.Frame();
  int32_t n = 0;
  for (int32_t y = mo::kSky.y; y < mo::kSky.y + mo::kSky.h; ++y)
    for (int32_t x = mo::kSky.x; x < mo::kSky.x + mo::kSky.w; ++x)
      n += (f[static_cast<size_t>(y) * 640 + x] & 0xFFFFFF) == 0xD0D00D;
  return n;
}

TEST(ModifyOrbitPictures, TheRoomItsDragAndItsElementPicture) {
  Harness h;
  NEED_TREE(h);
  ModifyOrbitRoom* room = h.Open(Caller::kNavigation);
  ASSERT_NE(room, nullptr);
  h.driver.Advance(200);
  EXPECT_GT(CurvePixels(h), 100);
  EXPECT_TRUE(Shoot(h, "modify-orbit-earth.png"));
  // The inclination chosen on the element picture, then dragged: the frame while the button is down.
  const layout::Place& box = mo::kAreaBoxes[2];
  h.driver.Click(mo::kElements.x + box.x + box.w / 2, mo::kElements.y + box.y + box.h / 2);
  h.driver.Advance(100);
  ASSERT_EQ(room->SelectedField(), 4);
  const Rect& r = room->Sky()->GetRect();
  h.driver.Down(r.left + 260, r.top + 90);
  h.driver.Advance(20);
  for (int k = 1; k <= 6; ++k) {
    h.driver.Move(r.left + 260 - 8 * k, r.top + 90 - 10 * k);
    h.driver.Advance(20);
  }
  EXPECT_TRUE(room->Sky()->DraggingOrbit());
  EXPECT_TRUE(Shoot(h, "modify-orbit-inclination-drag.png"));
  h.driver.Up(r.left + 212, r.top + 30);
  h.driver.Advance(100);
  // The mouse over the element picture's node: its area lit.
  const layout::Place& node = mo::kAreaBoxes[3];
  h.driver.Move(mo::kElements.x + node.x + node.w / 2 - 1, mo::kElements.y + node.y + node.h / 2);
  h.driver.Advance(20);
  h.driver.Move(mo::kElements.x + node.x + node.w / 2, mo::kElements.y + node.y + node.h / 2);
  h.driver.Advance(60);
  auto* map = dynamic_cast<RegionMapView*>(room->FindChild(ModifyOrbitRoom::kElements));
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->CurrentRegion(), 4);
  EXPECT_TRUE(map->HighlightShown());
  EXPECT_TRUE(Shoot(h, "modify-orbit-element-highlight.png"));
}

TEST(ModifyOrbitPictures, TheBridgeVariant) {
  Harness h;
  NEED_TREE(h);
  ModifyOrbitRoom* room = h.Open(Caller::kBridge);
  ASSERT_NE(room, nullptr);
  h.driver.Advance(200);
  EXPECT_GT(CurvePixels(h), 100);
  EXPECT_TRUE(Shoot(h, "modify-orbit-bridge.png"));
}

}  // namespace
}  // namespace modify_orbit_test
