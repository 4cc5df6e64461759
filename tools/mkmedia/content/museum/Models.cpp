// One model per craft, in metres, from the dimensions in the craft table where the summaries give them
// (and plain proportions for the rest). Part ids: 1 the craft's body, 2 and 4-6 its instruments (4-6 one
// each), 3 the third part.
#include <cmath>

#include "content/museum/Craft.h"

namespace mkmedia::museum {
namespace {

using model3d::Model;
using model3d::Vec;

constexpr double kPi = 3.14159265358979323846;
constexpr Rgb kFoil{0xCC, 0x99, 0x33};
constexpr Rgb kWhite{0xE3, 0xE3, 0xE3};
constexpr Rgb kGrey{0x96, 0x96, 0x96};
constexpr Rgb kDark{0x42, 0x42, 0x42};
constexpr Rgb kCells{0x33, 0x33, 0x99};
constexpr Rgb kCopper{0xCC, 0x66, 0x33};
constexpr Rgb kBlack{0x22, 0x22, 0x22};
constexpr uint8_t kI1 = kFirstInstrument, kI2 = kFirstInstrument + 1, kI3 = kFirstInstrument + 2;

Vec Polar(double r, double a, double z) { return {r * std::cos(a), r * std::sin(a), z}; }

// One stage of a deployment: 0 before `start`, 1 from `start + length` on (deploy runs from 0 to 1).
double Stage(double deploy, double start, double length) {
  const double t = (deploy - start) / length;
  return t < 0 ? 0 : t > 1 ? 1 : t;
}

// Mariner 4: octagon 1.27 m across, 0.457 m high; four panels spanning 6.88 m; dish 1.168 m; mast 2.235 m.
void Mariner4(Model& m, double deploy) {
  const double d = Stage(deploy, 0, 1.0 / 3), mast = Stage(deploy, 0.5, 1.0 / 6);
  m.Prism({0, 0, -0.23}, {0, 0, 0.23}, 0.635, 8, kFoil, kBodyPart);
  const double reach = 0.635 + (6.88 / 2 - 0.635) * d;
  for (int k = 0; k < 4; ++k) {
    const double a = kPi / 4 + k * kPi / 2;
    const double mid = (0.635 + reach) / 2, half = (reach - 0.635) / 2;
    const double tilt = (1 - d) * 1.3;  // folded up along the body at launch
    const Vec c = Polar(0.635 + (mid - 0.635) * std::cos(tilt), a, 0.23 + half * std::sin(tilt));
    const Vec u = Polar(half * std::cos(tilt), a, half * std::sin(tilt)) - Vec{0, 0, 0};
    m.Panel(c, u, Polar(0.33, a + kPi / 2, 0), 0.03, kCells, kThirdPart);
  }
  m.Dish({0, 0, 0.55}, {0, 0, 1}, 0.584, 0.15, kWhite, kBodyPart);
  m.Cylinder({0.3, 0.3, 0.23}, {0.3, 0.3, 0.23 + 0.2 + 2.035 * mast}, 0.03, kGrey, kBodyPart);
  m.Box({0, -0.2, -0.45}, {0.22, 0.22, 0.3}, kDark, kI1);
  m.Cylinder({0.45, 0.1, 0.1}, {0.45, 0.1, 0.6}, 0.05, kGrey, kI2);
  m.Box({-0.45, 0.2, 0.3}, {0.18, 0.18, 0.12}, kCopper, kI3);
}

// Pioneer Venus Orbiter: cylinder 2.5 m wide, 1.2 m high; the antenna on a mast to 4.5 m; magnetometer boom.
void PioneerVenusOrbiter(Model& m, double deploy) {
  const double d = Stage(deploy, 0, 0.4), mast = Stage(deploy, 0.4, 0.2);
  m.Cylinder({0, 0, -0.6}, {0, 0, 0.6}, 1.25, kCells, kBodyPart);
  m.Cylinder({0, 0, 0.6}, {0, 0, 0.6 + 1.8 * mast + 0.3}, 0.06, kGrey, kThirdPart);
  m.Dish({0, 0, 0.9 + 1.8 * mast}, {1, 0, 0.2}, 0.55, 0.2, kWhite, kThirdPart);
  m.Boom({1.25, 0, 0}, Polar(1.25 + 4.7 * d, -0.2 * (1 - d), 0.3 * (1 - d)), 0.05, kGrey, kI3);
  m.Box({-0.6, 0.5, 0.7}, {0.3, 0.3, 0.2}, kDark, kI1);
  m.Box({0.5, 0.6, 0.7}, {0.25, 0.2, 0.25}, kFoil, kI2);
}

// Pioneer Venus Multiprobe: bus 2.5 m across, the large probe (1.5 m) in the centre, three small probes
// (0.8 m) around it, 2.9 m high in all.
void PioneerVenusMultiprobe(Model& m) {
  m.Cylinder({0, 0, -1.45}, {0, 0, -0.45}, 1.25, kCells, kThirdPart);
  m.Cone({0, 0, -0.45}, {0, 0, 0.95}, 0.75, 0.2, kGrey, kI1);
  m.Sphere({0, 0, 0.5}, 0.4, kGrey, kI1);
  for (int k = 0; k < 3; ++k) {
    const double a = k * 2 * kPi / 3 + 0.5;
    m.Cone(Polar(0.95, a, -0.45), Polar(0.95, a, 0.1), 0.4, 0.1, kWhite, kI2);
  }
  m.Cylinder({0, 0, -1.45}, {0, 0, -1.75}, 0.15, kGrey, kBodyPart);
}

// Mariner 9: octagon 1.384 m across, 0.457 m deep; panels 2.15 x 0.9 m spanning 6.89 m; 1 m dish; 2.28 m high.
void Mariner9(Model& m, double) {
  m.Prism({0, 0, -0.23}, {0, 0, 0.23}, 0.692, 8, kFoil, kBodyPart);
  for (int k = 0; k < 4; ++k) {
    const double a = kPi / 4 + k * kPi / 2;
    m.Panel(Polar(0.692 + 1.075 + 0.05, a, 0.2), Polar(1.075, a, 0), Polar(0.45, a + kPi / 2, 0), 0.03, kCells,
            kThirdPart);
  }
  m.Dish({0, 0, 0.5}, {0.3, 0, 1}, 0.5, 0.14, kWhite, kBodyPart);
  m.Cylinder({-0.3, 0.3, 0.23}, {-0.3, 0.3, 1.67}, 0.03, kGrey, kBodyPart);
  m.Cone({0, 0, 0.23}, {0, 0, 0.7}, 0.18, 0.12, kDark, kBodyPart);
  m.Box({0, 0, -0.45}, {0.5, 0.5, 0.12}, kGrey, kInstrumentPart);
  m.Box({0.12, 0, -0.62}, {0.16, 0.16, 0.22}, kDark, kI1);
  m.Box({-0.14, 0.12, -0.6}, {0.14, 0.14, 0.2}, kCopper, kI2);
  m.Cylinder({-0.1, -0.15, -0.5}, {-0.1, -0.15, -0.75}, 0.06, kWhite, kI3);
}

// Voyager 2: ten-sided bus 1.78 m across, 0.47 m high; 3.66 m dish; science boom 2.5 m; magnetometer boom 13 m.
void Voyager2(Model& m, double deploy) {
  // The power boom first, then the science boom, then the magnetometer's.
  const double power = Stage(deploy, 0, 0.2), d = Stage(deploy, 0.2, 0.2), mag = Stage(deploy, 0.4, 0.2);
  m.Prism({0, 0, -0.235}, {0, 0, 0.235}, 0.89, 10, kFoil, kBodyPart);
  m.Dish({0, 0, 0.9}, {0, 0, 1}, 1.83, 0.6, kWhite, kBodyPart);
  m.Cylinder({0, 0, 0.235}, {0, 0, 0.4}, 0.3, kGrey, kBodyPart);
  // The science boom and its scan platform.
  const Vec sb = Polar(0.89 + 2.5 * d, 0, -0.2), sa = Polar(0.89, 0, -0.1);
  m.Boom(sa, sb, 0.08, kGrey, kInstrumentPart);
  m.Box(sb + Vec{0, 0, -0.2}, {0.35, 0.3, 0.3}, kDark, kI1);
  m.Box(Polar(0.89 + 1.6 * d, 0, -0.15), {0.3, 0.3, 0.25}, kCopper, kI2);
  // The magnetometer boom, unfolding from its canister.
  m.Cylinder(Polar(0.89, kPi * 0.8, 0), Polar(0.9 + 13.0 * mag, kPi * 0.8, 0.1), 0.025, kWhite, kI3);
  m.Cylinder(Polar(0.85, kPi * 0.8, 0), Polar(1.1, kPi * 0.8, 0), 0.12, kGrey, kI3);
  // The power boom with its three generators.
  const double pa = kPi * 1.1;
  m.Boom(Polar(0.89, pa, -0.1), Polar(0.9 + 2.0 * power, pa, -0.4), 0.07, kGrey, kThirdPart);
  for (int k = 0; k < 3; ++k)
    m.Cylinder(Polar(0.95 + (0.4 + 0.5 * k) * d, pa, -0.15 - 0.1 * k),
               Polar(1.3 + (0.4 + 0.5 * k) * d, pa, -0.2 - 0.1 * k), 0.2, kDark, kThirdPart, 12);
}

void Galileo(Model& m) {
  m.Prism({0, 0, -0.5}, {0, 0, 0.5}, 0.8, 10, kFoil, kBodyPart);
  m.Cone({0, 0, 0.5}, {0, 0, 1.6}, 1.5, 0.15, kWhite, kThirdPart, 18);
  m.Cone({0, 0, -0.5}, {0, 0, -1.2}, 0.6, 0.3, kCopper, kI1);
  m.Boom({0.8, 0, 0}, {4.5, 0, 0.3}, 0.06, kGrey, kInstrumentPart);
  m.Box({-0.6, -0.9, -0.9}, {0.4, 0.4, 0.4}, kDark, kI2);
  m.Boom({-0.8, 0, 0}, {-3.0, 0, -0.4}, 0.07, kGrey, kBodyPart);
  m.Cylinder({-2.4, 0, -0.3}, {-3.0, 0, -0.4}, 0.2, kDark, kBodyPart, 12);
}

void Magellan(Model& m) {
  m.Prism({0, 0, -0.6}, {0, 0, 0.6}, 0.7, 10, kFoil, kBodyPart);
  m.Dish({0, 0, 2.0}, {0, 0, 1}, 1.85, 0.5, kWhite, kI1);
  m.Cylinder({0, 0, 0.6}, {0, 0, 1.5}, 0.3, kGrey, kBodyPart);
  m.Cone({0.9, 0, 1.5}, {0.9, 0, 2.3}, 0.15, 0.3, kGrey, kI2);
  for (int s : {-1, 1}) m.Panel({0, s * 2.6, 0}, {0, 1.25, 0}, {1.25, 0, 0}, 0.05, kCells, kThirdPart);
  for (int s : {-1, 1}) m.Boom({0, s * 0.7, 0}, {0, s * 1.35, 0}, 0.08, kGrey, kThirdPart);
  m.Cylinder({0, 0, -0.6}, {0, 0, -1.6}, 0.45, kCopper, kBodyPart);
}

// Ulysses: a box body, the 1.65 m dish, the 5.6 m radial boom.
void Ulysses(Model& m) {
  m.Box({0, 0, 0}, {1.6, 1.4, 0.8}, kFoil, kBodyPart);
  m.Dish({0, 0, 0.9}, {0, 0, 1}, 0.825, 0.25, kWhite, kThirdPart);
  m.Cylinder({0, 0, 0.4}, {0, 0, 0.7}, 0.1, kGrey, kThirdPart);
  m.Boom({0.8, 0, 0}, {0.8 + 5.6, 0, 0}, 0.05, kGrey, kI1);
  m.Box({6.3, 0, 0}, {0.3, 0.2, 0.2}, kDark, kI1);
  m.Boom({0, 0.7, 0}, {0, 7.5, 0}, 0.015, kWhite, kI2);
  m.Boom({0, -0.7, 0}, {0, -7.5, 0}, 0.015, kWhite, kI2);
  m.Cylinder({-0.8, 0, 0}, {-1.6, 0, 0}, 0.22, kDark, kBodyPart, 12);
}

void Venera7(Model& m) {
  m.Cylinder({0, 0, -0.8}, {0, 0, 0.8}, 0.55, kGrey, kBodyPart);
  m.Sphere({0, 0, -1.4}, 0.5, kWhite, kI1);
  m.Cylinder({0, 0, -1.9}, {0, 0, -2.1}, 0.2, kDark, kI2);
  for (int s : {-1, 1}) m.Panel({0, s * 1.5, 0.2}, {0, 0.9, 0}, {0.45, 0, 0}, 0.04, kCells, kThirdPart);
  m.Dish({0, 0, 1.2}, {0, 0, 1}, 0.9, 0.25, kWhite, kBodyPart);
}

void Viking1(Model& m) {
  m.Prism({0, 0, -0.4}, {0, 0, 0.4}, 1.1, 8, kFoil, kBodyPart);
  for (int k = 0; k < 4; ++k) {
    const double a = k * kPi / 2;
    m.Panel(Polar(2.4, a, 0.3), Polar(1.2, a, 0), Polar(0.5, a + kPi / 2, 0), 0.04, kCells, kThirdPart);
  }
  m.Cone({0, 0, -0.4}, {0, 0, -1.3}, 1.5, 0.6, kWhite, kInstrumentPart);
  m.Cylinder({0, 0, -1.3}, {0, 0, -1.5}, 0.6, kDark, kI1);
  m.Box({0.4, 0.3, -1.7}, {0.3, 0.3, 0.3}, kCopper, kI2);
  m.Boom({-0.3, -0.3, -1.6}, {-1.2, -1.0, -1.9}, 0.06, kGrey, kI3);
  m.Dish({0, 0, 0.9}, {1, 0, 0.5}, 0.75, 0.2, kWhite, kBodyPart);
}

void Pathfinder(Model& m) {
  m.Prism({0, 0, 0}, {0, 0, 0.5}, 0.5, 3, kFoil, kBodyPart);
  for (int k = 0; k < 3; ++k) {
    const double a = k * 2 * kPi / 3 + kPi / 3;
    m.Prism(Polar(0.55, a, 0), Polar(0.55, a, 0.05), 0.55, 3, kCells, kThirdPart);
  }
  m.Cylinder({0, 0, 0.5}, {0, 0, 1.2}, 0.04, kGrey, kBodyPart);
  m.Box({0, 0, 1.25}, {0.2, 0.15, 0.15}, kDark, kI2);
  m.Box({1.2, 0, 0.18}, {0.63, 0.48, 0.12}, kGrey, kI1);
  for (int s : {-1, 1})
    for (double x : {0.95, 1.2, 1.45}) m.Cylinder({x, s * 0.26, 0.07}, {x, s * 0.3, 0.07}, 0.065, kBlack, kI1, 10);
}

void Spirit(Model& m) {
  m.Box({0, 0, 0.5}, {1.4, 1.0, 0.3}, kWhite, kBodyPart);
  m.Panel({0, 0, 0.7}, {0.9, 0, 0}, {0, 0.9, 0}, 0.03, kCells, kThirdPart);
  for (int s : {-1, 1})
    for (double x : {-0.55, 0.0, 0.55})
      m.Cylinder({x, s * 0.6, 0.13}, {x, s * 0.72, 0.13}, 0.13, kBlack, kBodyPart, 12);
  m.Cylinder({0.5, 0.3, 0.7}, {0.5, 0.3, 1.5}, 0.04, kGrey, kI1);
  m.Box({0.5, 0.3, 1.55}, {0.2, 0.35, 0.12}, kDark, kI1);
  m.Boom({0.7, -0.2, 0.45}, {1.2, -0.2, 0.3}, 0.05, kGrey, kI2);
  m.Box({1.25, -0.2, 0.25}, {0.12, 0.12, 0.12}, kCopper, kI2);
}

void Apollo11(Model& m) {
  m.Prism({0, 0, -0.8}, {0, 0, 0.3}, 2.1, 8, kFoil, kThirdPart);
  for (int k = 0; k < 4; ++k) {
    const double a = kPi / 4 + k * kPi / 2;
    m.Boom(Polar(1.8, a, -0.3), Polar(3.6, a, -2.2), 0.1, kGrey, kThirdPart);
    m.Cylinder(Polar(3.6, a, -2.2), Polar(3.6, a, -2.3), 0.4, kGrey, kThirdPart);
  }
  m.Box({0, 0, 1.1}, {2.8, 2.6, 1.6}, kGrey, kBodyPart);
  m.Cylinder({0, 0, 1.9}, {0, 0, 2.3}, 0.45, kGrey, kBodyPart);
  m.Dish({-1.2, 1.4, 2.4}, {0, 0.3, 1}, 0.4, 0.12, kWhite, kBodyPart);
  m.Box({4.5, 1.0, -2.1}, {0.6, 0.6, 0.4}, kFoil, kI1);
  m.Panel({4.5, -1.2, -2.2}, {0.3, 0, 0}, {0, 0.3, 0.15}, 0.05, kDark, kI2);
}

void Giotto(Model& m) {
  m.Cylinder({0, 0, -0.55}, {0, 0, 0.55}, 0.93, kCells, kBodyPart);
  m.Cylinder({0, 0, -0.6}, {0, 0, -0.7}, 1.0, kGrey, kThirdPart);
  m.Dish({0, 0, 1.6}, {0.5, 0, 1}, 0.75, 0.2, kWhite, kBodyPart);
  m.Cylinder({0, 0, 0.55}, {0, 0, 1.3}, 0.08, kGrey, kBodyPart);
  m.Box({0.7, 0, -0.9}, {0.3, 0.3, 0.4}, kDark, kI1);
  m.Box({-0.5, 0.4, -0.85}, {0.25, 0.25, 0.3}, kCopper, kI2);
}

void Vega1(Model& m) {
  m.Prism({0, 0, -0.9}, {0, 0, 0.5}, 0.6, 10, kGrey, kBodyPart);
  m.Sphere({0, 0, 1.2}, 0.9, kWhite, kBodyPart);
  for (int s : {-1, 1}) m.Panel({0, s * 2.6, -0.4}, {0, 1.8, 0}, {0.7, 0, 0}, 0.04, kCells, kThirdPart);
  m.Box({0.9, 0, -0.6}, {0.4, 0.4, 0.35}, kDark, kI1);
  m.Box({-0.9, 0, -0.5}, {0.3, 0.4, 0.3}, kCopper, kI2);
  m.Dish({0, 0, -1.4}, {0, 0, -1}, 0.6, 0.15, kWhite, kBodyPart);
}

void Luna9(Model& m) {
  m.Cylinder({0, 0, -1.3}, {0, 0, 0.2}, 0.5, kGrey, kBodyPart);
  m.Cone({0, 0, -1.3}, {0, 0, -1.9}, 0.45, 0.25, kDark, kBodyPart);
  m.Sphere({0, 0, 0.6}, 0.29, kWhite, kInstrumentPart);
  m.Box({0, 0, 0.95}, {0.1, 0.1, 0.14}, kDark, kI1);
  m.Box({0.25, 0, 0.55}, {0.1, 0.1, 0.1}, kCopper, kI2);
  for (int k = 0; k < 4; ++k) {
    const double a = k * kPi / 2;
    m.Panel(Polar(0.42, a, 0.45), Polar(0.25, a, 0.1), Polar(0.12, a + kPi / 2, 0), 0.02, kFoil, kThirdPart);
  }
}

void Mariner10(Model& m) {
  m.Prism({0, 0, -0.23}, {0, 0, 0.23}, 0.7, 8, kFoil, kBodyPart);
  for (int s : {-1, 1}) m.Panel({0, s * 1.7, 0}, {0, 0.95, 0}, {0.48, 0, 0}, 0.03, kCells, kThirdPart);
  m.Dish({0.9, 0, 0.5}, {1, 0, 0.3}, 0.69, 0.18, kWhite, kBodyPart);
  m.Boom({-0.7, 0, 0}, {-3.5, 0, 0.2}, 0.04, kGrey, kI2);
  m.Box({-0.2, 0, 0.45}, {0.35, 0.4, 0.3}, kDark, kI1);
  m.Cylinder({0, 0, 0.23}, {0, 0, 1.5}, 0.03, kGrey, kBodyPart);
}

// Pioneer 10: a 2.74 m dish over a hexagonal bus, 2.9 m high, generators on two booms.
void Pioneer10(Model& m) {
  m.Prism({0, 0, -0.6}, {0, 0, -0.25}, 0.71, 6, kFoil, kBodyPart);
  m.Dish({0, 0, 0.2}, {0, 0, 1}, 1.37, 0.45, kWhite, kBodyPart);
  m.Cone({0, 0, 0.2}, {0, 0, 0.9}, 0.12, 0.05, kGrey, kBodyPart);
  for (double a : {kPi * 0.55, kPi * 1.45}) {
    m.Boom(Polar(0.6, a, -0.45), Polar(3.0, a, -0.45), 0.05, kGrey, kThirdPart);
    m.Cylinder(Polar(2.2, a, -0.45), Polar(3.0, a, -0.45), 0.17, kDark, kThirdPart, 10);
  }
  m.Boom({0.7, 0, -0.45}, {6.6, 0, -0.45}, 0.03, kGrey, kI2);
  m.Box({0.3, -0.5, -0.75}, {0.3, 0.3, 0.25}, kCopper, kI1);
}

}  // namespace

model3d::Model ModelOf(int exhibit, double deploy, bool multiprobe) {
  Model m;
  switch (exhibit) {
    case 1:
      Mariner4(m, deploy);
      break;
    case 2:
      multiprobe ? PioneerVenusMultiprobe(m) : PioneerVenusOrbiter(m, deploy);
      break;
    case 3:
      Mariner9(m, deploy);
      break;
    case 4:
      Voyager2(m, deploy);
      break;
    case 5:
      Galileo(m);
      break;
    case 6:
      Magellan(m);
      break;
    case 7:
      Ulysses(m);
      break;
    case 8:
      Venera7(m);
      break;
    case 9:
      Viking1(m);
      break;
    case 10:
      Pathfinder(m);
      break;
    case 11:
      Spirit(m);
      break;
    case 12:
      Apollo11(m);
      break;
    case 13:
      Giotto(m);
      break;
    case 14:
      Vega1(m);
      break;
    case 15:
      Luna9(m);
      break;
    case 16:
      Mariner10(m);
      break;
    default:
      Pioneer10(m);
      break;
  }
  return m;
}

}  // namespace mkmedia::museum
