// An arbitrary 368-byte block through the modify-orbit room's check, the overlay's Create, edits and
// drags, GetElements and the leg apply writes. A block the check refuses is made again round a leg of the
// ready-made missions (picked by the first byte), so the bytes after it always reach the overlay.
// Nothing may crash, and a leg that apply writes holds only finite elements with a > 0.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/mission/PlanBuilder.h"
#include "engine/mission/PlanModel.h"
#include "engine/mission/ReadyMissions.h"

#include "engine/orbit/OrbitOverlay.h"
#include "planets/planets.h"
#include "rooms/layout/Missions.h"
#include "rooms/navigation/ModifyOrbitRoom.h"

namespace {

double Take(const uint8_t*& p, const uint8_t* end, double lo, double hi) {
  uint16_t v = 0;
  if (end - p >= 2) {
    std::memcpy(&v, p, 2);
    p += 2;
  }
  return lo + (hi - lo) * (v / 65535.0);
}

// The closed orbits about a planet of the ready-made missions, built once.
const std::vector<LegRecord>& MissionLegs() {
  static const std::vector<LegRecord> legs = [] {
    std::vector<LegRecord> out;
    for (const engine::ReadyMission& row : layout::missions::kMissions) {
      engine::Plan plan;
      if (!engine::BuildReadyMission(row, 1, plan)) continue;
      for (int k = 0; k <= plan.lastLeg; ++k) {
        const engine::OrbitHandOver hand(3, static_cast<int16_t>(k), plan.legs[k]);
        if (rooms::ModifyOrbitRoom::CheckBlock(hand.data(), hand.size(), nullptr, nullptr, nullptr))
          out.push_back(plan.legs[k]);
      }
    }
    return out;
  }();
  return legs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int16_t code = 0, index = 0;
  LegRecord leg{};
  const uint8_t* p = data + std::min<size_t>(size, 368);
  if (!rooms::ModifyOrbitRoom::CheckBlock(data, size, &code, &index, &leg)) {
    const std::vector<LegRecord>& legs = MissionLegs();
    if (legs.empty() || size < 2) return 0;
    const engine::OrbitHandOver hand(static_cast<int16_t>(data[1] & 3), 0, legs[data[0] % legs.size()]);
    if (!rooms::ModifyOrbitRoom::CheckBlock(hand.data(), hand.size(), &code, &index, &leg)) std::abort();
    p = data + 2;
  }
  const uint8_t* end = data + size;
  // A viewpoint from the bytes after the block: three turns of a rotation.
  const double a = Take(p, end, -4, 4), b = Take(p, end, -4, 4), c = Take(p, end, -4, 4);
  const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b), cc = std::cos(c),
               sc = std::sin(c);
  const double ref[9] = {ca * cc - sa * cb * sc,
                         -ca * sc - sa * cb * cc,
                         sa * sb,
                         sa * cc + ca * cb * sc,
                         -sa * sc + ca * cb * cc,
                         -ca * sb,
                         sb * sc,
                         sb * cc,
                         cb};
  const int body = leg.centre - 1;
  const double radius = GetPlanetRadius(body);
  const double legE = leg.e;
  const double e = std::min(legE, 0.99999999999999);
  const double q = leg.q;
  engine::OrbitOverlay ov;
  ov.Create(200, 150, -static_cast<int32_t>(Take(p, end, 0, 3000)), 6, body, radius, ref, Take(p, end, 100, 1e7),
            (1 - e * e) * q * engine::kAuKm, e, leg.i * engine::kRadToDeg, leg.node * engine::kRadToDeg,
            leg.peri * engine::kRadToDeg, Take(p, end, -720, 720));
  while (end - p >= 6) {
    const int16_t element = static_cast<int16_t>(p[0] % 11) - 1;
    ++p;
    const double from = Take(p, end, -10, 10), to = Take(p, end, -10, 10);
    if (element == 0) ov.EditReference(ref);
    else if (p[0] & 1) {
      ov.SelectElement(element);
      if (ov.BeginDrag(static_cast<int32_t>(from * 100), static_cast<int32_t>(to * 100)))
        ov.Drag(static_cast<int32_t>(to * 100), static_cast<int32_t>(from * 100));
    } else {
      ov.Edit(element, from, to);
    }
    ov.Commit();
    const engine::OrbitElements el = ov.GetElements();
    (void)el;
  }
  LegRecord out{};
  if (ov.Committed().Sound() &&
      rooms::ModifyOrbitRoom::LegFromElements(leg, ov.Committed().Elements(), 2451545.5, &out)) {
    const double values[] = {out.q, out.e, out.i, out.node, out.peri, out.meanAnomaly, out.epochFraction};
    for (double v : values)
      if (!std::isfinite(v)) std::abort();
    if (!(out.q > 0)) std::abort();
  }
  return 0;
}
