#include <gtest/gtest.h>

#include "graphics/Region.h"

namespace {

int64_t Area(const Region& r) {
  int64_t a = 0;
  r.ForEachSpanIn(Rect{-100000, -100000, 100000, 100000},
                  [&](int32_t y0, int32_t y1, int32_t x0, int32_t x1) { a += int64_t{y1 - y0} * (x1 - x0); });
  return a;
}

TEST(Region, RectangleAndEmpty) {
  Region r(Rect{2, 3, 10, 7});
  EXPECT_EQ(r.Kind(), kRgnSimple);
  EXPECT_EQ(r.Bounds(), (Rect{2, 3, 10, 7}));
  EXPECT_TRUE(r.Contains(2, 3));
  EXPECT_FALSE(r.Contains(10, 6));
  EXPECT_FALSE(r.Contains(9, 7));
  EXPECT_EQ(Region(Rect{5, 5, 5, 9}).Kind(), kRgnNull);
  EXPECT_EQ(Region(Rect{9, 5, 5, 9}).Kind(), kRgnNull);  // inverted: empty
  EXPECT_EQ(CreateEmptyRegion().Bounds(), (Rect{0, 0, 1, 1}));
}

TEST(Region, CombineModes) {
  const Region a(Rect{0, 0, 10, 10});
  const Region b(Rect{5, 5, 15, 15});
  struct Case {
    int32_t mode;
    RegionKind kind;
    int64_t area;
    bool in00, in77, in1212;
  };
  const Case cases[] = {
      {kRgnAnd, kRgnSimple, 25, false, true, false},  {kRgnOr, kRgnComplex, 175, true, true, true},
      {kRgnXor, kRgnComplex, 150, true, false, true}, {kRgnDiff, kRgnComplex, 75, true, false, false},
      {kRgnCopy, kRgnSimple, 100, true, true, false},
  };
  for (const Case& c : cases) {
    Region d = CreateEmptyRegion();
    EXPECT_EQ(CombineRegions(d, a, b, static_cast<int16_t>(c.mode)), c.kind) << c.mode;
    EXPECT_EQ(Area(d), c.area) << c.mode;
    EXPECT_EQ(d.Contains(0, 0), c.in00) << c.mode;
    EXPECT_EQ(d.Contains(7, 7), c.in77) << c.mode;
    EXPECT_EQ(d.Contains(12, 12), c.in1212) << c.mode;
  }
  Region d;
  EXPECT_EQ(d.Combine(a, b, 6), kRgnError);
}

TEST(Region, CombineIsCanonical) {
  // Two ways to the same set give equal band structures.
  Region left(Rect{0, 0, 5, 10}), right(Rect{5, 0, 10, 10}), whole(Rect{0, 0, 10, 10});
  Region joined;
  joined.Combine(left, right, kRgnOr);
  EXPECT_EQ(joined, whole);
  EXPECT_EQ(joined.Kind(), kRgnSimple);
  Region back;
  back.Combine(whole, right, kRgnDiff);
  EXPECT_EQ(back, left);
  Region none;
  none.Combine(whole, whole, kRgnXor);
  EXPECT_TRUE(none.IsEmpty());
  // Destination may be an operand.
  Region acc = left;
  acc.Combine(acc, right, kRgnOr);
  EXPECT_EQ(acc, whole);
}

TEST(Region, PolygonAlternateRule) {
  const Point square[] = {{2, 2}, {12, 2}, {12, 8}, {2, 8}};
  EXPECT_EQ(CreatePolygonRegion(square, 4), Region(Rect{2, 2, 12, 8}));
  // A pentagram: its centre is crossed twice and stays unfilled.
  const Point star[] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
  Region s = CreatePolygonRegion(star, 5);
  EXPECT_FALSE(s.Contains(50, 50));
  EXPECT_TRUE(s.Contains(50, 10));
  EXPECT_TRUE(s.Contains(10, 37));
  EXPECT_EQ(Region::FromPolygon(star, 2).Kind(), kRgnNull);
  // Wild coordinates stay bounded.
  const Point wild[] = {{-2000000000, -2000000000}, {2000000000, -2000000000}, {0, 2000000000}};
  EXPECT_LE(Region::FromPolygon(wild, 3).Bounds().Height(), 2 << 16);
}

// Built inside a clip, a polygon far larger than it gives exactly its unclipped region cut to the clip,
// whether its edges pass through the clip, beside it or far outside it.
TEST(Region, PolygonInsideAClipIsTheWholeOneCut) {
  const Point star[] = {{0, -30000}, {17600, 24300}, {-28500, -9300}, {28500, -9300}, {-17600, 24300}};
  const Point sliver[] = {{-30000, -30000}, {30000, 29000}, {30000, 30000}, {-29000, -30000}};
  const Point beside[] = {{-30000, -30000}, {-20000, -30000}, {-20000, 30000}, {-30000, 30000}, {5, 0}};
  struct Case {
    const Point* points;
    int32_t count;
  };
  const Case polygons[] = {{star, 5}, {sliver, 4}, {beside, 5}};
  const Rect clips[] = {{0, 0, 32, 24},
                        {-3, -7, 29, 17},
                        {17000, 23000, 18000, 24500},
                        {-30010, -30010, -29000, 30010},
                        {100, 100, 101, 101}};
  for (const Case& k : polygons) {
    const Region whole = Region::FromPolygon(k.points, k.count);
    for (const Rect& clip : clips) {
      Region cut;
      cut.Combine(whole, Region(clip), kRgnAnd);
      EXPECT_EQ(Region::FromPolygon(k.points, k.count, clip), cut)
          << k.count << " points in " << clip.left << "," << clip.top;
    }
  }
}

TEST(Region, EllipseSymmetricInsideRect) {
  for (Rect rc : {Rect{0, 0, 10, 10}, Rect{3, 1, 20, 8}, Rect{-5, -5, 2, 30}, Rect{0, 0, 1, 1}, Rect{0, 0, 2, 7}}) {
    Region e = CreateEllipticRegion(rc);
    EXPECT_EQ(e.Bounds(), rc) << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
    for (int32_t y = rc.top; y < rc.bottom; ++y)
      for (int32_t x = rc.left; x < rc.right; ++x) {
        int32_t mx = rc.left + rc.right - 1 - x, my = rc.top + rc.bottom - 1 - y;
        ASSERT_EQ(e.Contains(x, y), e.Contains(mx, y));
        ASSERT_EQ(e.Contains(x, y), e.Contains(x, my));
      }
  }
  EXPECT_TRUE(CreateEllipticRegion(Rect{0, 0, 0, 5}).IsEmpty());
}

TEST(Region, OffsetAndIntersects) {
  Region r(Rect{0, 0, 4, 4});
  r.Offset(10, -2);
  EXPECT_EQ(r.Bounds(), (Rect{10, -2, 14, 2}));
  EXPECT_TRUE(r.Intersects(Rect{13, 1, 20, 20}));
  EXPECT_FALSE(r.Intersects(Rect{14, 0, 20, 20}));
  // Far-off coordinates saturate instead of wrapping round.
  Region huge(Rect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX});
  huge.Offset(1 << 28, 0);
  EXPECT_TRUE(huge.Contains((1 << 28) + 5, 0));
  EXPECT_FALSE(huge.Contains(-(1 << 28) - 1, 0));
  huge.Offset(INT32_MAX, INT32_MAX);  // pushed out of the range altogether
  EXPECT_TRUE(huge.IsEmpty());
}

}  // namespace
