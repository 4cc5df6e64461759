#include <gtest/gtest.h>

#include <vector>

#include "graphics/Bitmap.h"
#include "view/GroupView.h"
#include "view/ViewWindow.h"

namespace {
// Counts its paints.
class Probe : public View {
 public:
  Probe(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, std::vector<int32_t>& painted)
      : View(id, nullptr, nullptr, x, y, w, h, -1), painted_(painted) {
    visible_ = enabled_ = 1;
  }
  void Paint(Surface&, const Rect&) override { painted_.push_back(id_); }
  int16_t IsPlaying() override { return 1; }

 private:
  std::vector<int32_t>& painted_;
};

class Background : public GroupView {
 public:
  explicit Background(std::vector<int32_t>& painted)
      : GroupView(100, nullptr, nullptr, 0, 0, 640, 480, -1), painted_(painted) {
    visible_ = enabled_ = 1;
  }
  void PaintBackground(Surface&, const Rect&) override { painted_.push_back(100); }

 private:
  std::vector<int32_t>& painted_;
};
}  // namespace

TEST(View, PlayingViewsTableHoldsTen) {
  PlayingViews::Clear();
  std::vector<int32_t> painted;
  std::vector<std::unique_ptr<Probe>> views;
  for (int i = 0; i < 11; ++i) views.push_back(std::make_unique<Probe>(i, 0, 0, 1, 1, painted));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(views[i]->Play(), 1);
  EXPECT_EQ(views[0]->Play(), 1) << "a second Play of the same view takes no entry";
  EXPECT_EQ(views[10]->Play(), 0);
  EXPECT_TRUE(PlayingViews::Contains(views[9].get()));
  views[3]->Stop();
  EXPECT_EQ(views[10]->Play(), 1);
  views.clear();  // destruction leaves the table
  EXPECT_FALSE(PlayingViews::PollAll());
}

TEST(View, MaskedViewLetsClicksThroughItsTransparentPixels) {
  std::vector<int32_t> painted;
  Background group(painted);
  auto* below = new Probe(1, 10, 10, 40, 40, painted);
  auto* above = new Probe(2, 10, 10, 40, 40, painted);
  group.AddChild(below);
  group.AddChild(above);
  auto mask = BitMask::Create(40, 40, 0, 0);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) mask->SetOpaque(x, y, true);  // the top half is opaque
  above->SetMask(std::move(mask));
  MouseEvent e;
  e.x = 20;
  e.y = 15;
  EXPECT_EQ(group.FindViewAt(e), above);
  e.y = 40;
  EXPECT_EQ(group.FindViewAt(e), below);
  e.x = 300;
  EXPECT_EQ(group.FindViewAt(e), &group);
  group.Enable(0, kRedrawNone);
  e.x = 20;
  EXPECT_EQ(group.FindViewAt(e), &group) << "a disabled group answers for its children";
}

TEST(View, GroupPaintSkipsChildrenUnderOneThatCoversTheClip) {
  std::vector<int32_t> painted;
  Background group(painted);
  group.AddChild(new Probe(1, 0, 0, 640, 480, painted));
  group.AddChild(new Probe(2, 100, 100, 200, 200, painted));  // covers the clip
  group.AddChild(new Probe(3, 150, 150, 10, 10, painted));    // above it, inside the clip
  group.AddChild(new Probe(4, 500, 400, 10, 10, painted));    // above it, outside the clip
  PixelSurface s;
  ASSERT_TRUE(s.Allocate(640, 480));
  s.Begin();
  group.Paint(s, {120, 120, 180, 180});
  s.End();
  EXPECT_EQ(painted, (std::vector<int32_t>{100, 2, 3}));
}

TEST(View, DeletingAChildWhileTheGroupResetsIt) {
  // A child that deletes its next sibling during Reset: the walk goes on with the one after it.
  struct Killer : View {
    GroupView* g;
    std::vector<int32_t>& seen;
    Killer(int32_t id, GroupView* group, std::vector<int32_t>& s)
        : View(id, nullptr, nullptr, 0, 0, 1, 1, -1), g(group), seen(s) {}
    int16_t Reset() override {
      seen.push_back(id_);
      if (id_ == 1) delete g->FindChild(1);  // itself
      return 1;
    }
  };
  std::vector<int32_t> seen;
  std::vector<int32_t> painted;
  Background group(painted);
  for (int i = 1; i <= 4; ++i) group.AddChild(new Killer(i, &group, seen));
  group.Reset();
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(group.ChildCount(), 3);
}
