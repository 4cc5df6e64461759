// The generator's model kit: the part-id buffer follows exactly what was drawn, the z-buffer keeps the
// nearer part, Lambert shading follows the light, lit parts change alone, the star field is seeded, and
// every craft's model has its body, instruments and third part.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "art/Model3d.h"
#include "content/museum/Craft.h"

namespace {

using mkmedia::model3d::Camera;
using mkmedia::model3d::Draw;
using mkmedia::model3d::Model;
using mkmedia::model3d::Render;
using mkmedia::model3d::RenderOptions;

constexpr mkmedia::Rgb kRed{0xCC, 0x33, 0x33};
constexpr mkmedia::Rgb kBlue{0x33, 0x33, 0x99};

RenderOptions Plain() {
  RenderOptions o;
  o.stars = false;
  o.background = {0, 0, 0};
  return o;
}

// Looking along -x at the origin from 10 m.
Camera Front() {
  Camera c;
  c.azimuth = 0, c.elevation = 0, c.distance = 10, c.fov = 0.5;
  return c;
}

uint32_t At(const Render& r, int x, int y) { return r.pixels[size_t(y) * r.w + x]; }
uint8_t Part(const Render& r, int x, int y) { return r.parts[size_t(y) * r.w + x]; }

TEST(Model3d, ThePartBufferIsWhatWasDrawn) {
  Model m;
  m.Box({0, -1, 0}, {1, 1, 1}, kRed, 1);
  m.Sphere({0, 1.2, 0.3}, 0.6, kBlue, 2);
  const Render r = Draw(m, Front(), 160, 120, Plain());
  ASSERT_EQ(r.pixels.size(), size_t(160 * 120));
  ASSERT_EQ(r.parts.size(), size_t(160 * 120));
  std::set<uint8_t> seen;
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) {
      seen.insert(Part(r, x, y));
      // Background pixels keep the background colour; a pixel of a part always shows something.
      if (Part(r, x, y) == 0 && At(r, x, y) != 0) {
        // Only an edge pixel covered by one sample of four may be lit yet belong to no part.
        bool edge = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < r.w && ny < r.h) edge = edge || Part(r, nx, ny) != 0;
          }
        EXPECT_TRUE(edge) << x << "," << y;
      }
      if (Part(r, x, y) != 0) {
        EXPECT_NE(At(r, x, y), 0u) << x << "," << y;
      }
    }
  EXPECT_EQ(seen, (std::set<uint8_t>{0, 1, 2}));
  // Seen from +x with z up, +y runs to the right: the box is on the left, the sphere on the right.
  EXPECT_EQ(Part(r, 57, 60), 1);
  EXPECT_EQ(Part(r, 108, 55), 2);
}

TEST(Model3d, TheNearerPartHidesTheFarther) {
  Model m;
  m.Box({-2, 0, 0}, {1, 3, 3}, kBlue, 2);  // farther from a camera on +x
  m.Box({2, 0, 0}, {1, 1, 1}, kRed, 1);
  for (bool order : {false, true}) {
    Model n;
    if (order) {
      n.Box({2, 0, 0}, {1, 1, 1}, kRed, 1);
      n.Box({-2, 0, 0}, {1, 3, 3}, kBlue, 2);
    }
    const Render r = Draw(order ? n : m, Front(), 100, 100, Plain());
    EXPECT_EQ(Part(r, 50, 50), 1) << order;
    EXPECT_EQ(Part(r, 50, 30), 2) << order;
  }
}

TEST(Model3d, ShadingFollowsTheLight) {
  Model m;
  m.Box({0, 0, 0}, {2, 2, 2}, {0xC0, 0xC0, 0xC0}, 1);
  Camera c = Front();
  c.azimuth = 0.6, c.elevation = 0.5;
  RenderOptions towards = Plain(), away = Plain();
  towards.light = {1, 0.7, 0.6};
  away.light = {-1, -0.7, -0.6};
  const Render lit = Draw(m, c, 80, 80, towards), dark = Draw(m, c, 80, 80, away);
  auto sum = [](const Render& r) {
    uint64_t s = 0;
    for (uint32_t p : r.pixels) s += ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255);
    return s;
  };
  EXPECT_GT(sum(lit), 2 * sum(dark));
  EXPECT_EQ(lit.parts, dark.parts);
}

TEST(Model3d, LitPartsChangeAlone) {
  Model m;
  m.Box({0, -1, 0}, {1, 1, 1}, kBlue, 1);
  m.Box({0, 1, 0}, {1, 1, 1}, kBlue, 2);
  RenderOptions one = Plain();
  one.lit = 2;
  const Render plain = Draw(m, Front(), 120, 80, Plain()), lit = Draw(m, Front(), 120, 80, one);
  int changed1 = 0, changed2 = 0;
  for (size_t i = 0; i < plain.pixels.size(); ++i) {
    if (plain.pixels[i] == lit.pixels[i]) continue;
    if (plain.parts[i] == 1) ++changed1;
    if (plain.parts[i] == 2) ++changed2;
  }
  EXPECT_EQ(changed1, 0);
  EXPECT_GT(changed2, 100);
  EXPECT_EQ(plain.parts, lit.parts);
}

TEST(Model3d, TheStarFieldIsSeeded) {
  Model empty;
  RenderOptions a, b, c;
  a.starSeed = 1, b.starSeed = 1, c.starSeed = 2;
  const Render ra = Draw(empty, Front(), 200, 100, a), rb = Draw(empty, Front(), 200, 100, b),
               rc = Draw(empty, Front(), 200, 100, c);
  EXPECT_EQ(ra.pixels, rb.pixels);
  EXPECT_NE(ra.pixels, rc.pixels);
  int stars = 0;
  for (uint32_t p : ra.pixels) stars += p != 0;
  EXPECT_GT(stars, 10);
  for (uint8_t id : ra.parts) EXPECT_EQ(id, 0);
}

TEST(Model3d, EveryCraftHasItsThreeParts) {
  for (const mkmedia::museum::Craft& craft : mkmedia::museum::Crafts()) {
    std::set<uint8_t> parts;
    const Model model = mkmedia::museum::ModelOf(craft.exhibit);
    for (const auto& t : model.Triangles()) parts.insert(t.part);
    EXPECT_TRUE(parts.count(mkmedia::museum::kBodyPart)) << craft.title;
    EXPECT_TRUE(parts.count(mkmedia::museum::kThirdPart)) << craft.title;
    EXPECT_TRUE(parts.count(mkmedia::museum::kInstrumentPart) || parts.count(mkmedia::museum::kFirstInstrument))
        << craft.title;
    EXPECT_FALSE(craft.launch.source == nullptr || *craft.launch.source == 0) << craft.title;
    for (const auto* list : {&craft.figures, &craft.encounters, &craft.results})
      for (const auto& f : *list) EXPECT_TRUE(f.source && *f.source) << craft.title << ": " << f.text;
  }
  // Degenerate input draws nothing and does not fail.
  Model m;
  m.Boom({1, 1, 1}, {1, 1, 1}, 0.1, kRed, 3);
  m.Cone({0, 0, 0}, {0, 0, 1}, 0, 0, kRed, 3, 1000);
  const Render r = Draw(m, Front(), 0, 0, Plain());
  EXPECT_TRUE(r.pixels.empty());
  const Render s = Draw(m, Front(), 16, 16, Plain());
  EXPECT_EQ(s.pixels.size(), 256u);
}

}  // namespace
