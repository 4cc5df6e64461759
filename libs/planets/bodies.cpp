// Physical data of the 46 bodies: GM, radius, orbital period, IAU rotation elements.
// GM in km^3/s^2 are published values (DE440 and satellite solutions) converted with the callers'
// AU and day; rotation elements from the IAU working group reports (2015 for the planets, the
// Moon and Phobos; 2009 for the other moons), periodic terms included.
#include <cmath>
#include <cstring>
#include <iterator>

#include "erfa.h"
#include "planets/bodies.h"
#include "planets/internal.h"
#include "planets/planets.h"

using namespace planets::detail;

namespace planets {
namespace {

constexpr double kKm3s2PerAU3d2 = 448485855667707.0;
constexpr double G(double km3s2) { return km3s2 / kKm3s2PerAU3d2; }

// Bodies without a published rotation model get their parent's pole and a nominal rate.
const BodyInfo kBodies[kBodyCount] = {
    // name, parent, GM, radius km, period d, {ra0, ra1, dec0, dec1, W0, Wd}
    {"Mercury", 10, 4.9124804543e-11, 2439.7, 87.9691, {281.0103, -0.0328, 61.4155, -0.0049, 329.5988, 6.1385108}},
    {"Venus", 10, 7.2434522939e-10, 6051.8, 224.701, {272.76, 0.0, 67.16, 0.0, 160.20, -1.4813688}},
    {"Earth", 10, 8.8876925942e-10, 6378.14, 365.256363, {0.0, -0.641, 90.0, -0.557, 190.147, 360.9856235}},
    {"Mars",
     10,
     9.5495475406e-11,
     3396.19,
     686.980,
     {317.269202, -0.10927547, 54.432516, -0.05827105, 176.049863, 350.891982443297}},
    {"Jupiter",
     10,
     2.8253458275e-07,
     71492.0,
     4332.589,
     {268.056595, -0.006499, 64.495303, 0.002413, 284.95, 870.5360000}},
    {"Saturn", 10, 8.4597060800e-08, 60268.0, 10759.22, {40.589, -0.036, 83.537, -0.004, 38.90, 810.7939024}},
    {"Uranus", 10, 1.2920265660e-08, 25559.0, 30685.4, {257.311, 0.0, -15.175, 0.0, 203.81, -501.1600928}},
    {"Neptune", 10, 1.5243573490e-08, 24764.0, 60189.0, {299.36, 0.0, 43.46, 0.0, 249.978, 541.1397757}},
    {"Pluto", 10, 1.9389686185e-12, 1188.3, 90560.0, {132.993, 0.0, -6.163, 0.0, 302.695, 56.3625225}},
    {"Moon", 2, 1.0931894369e-11, 1737.4, 27.321661, {269.9949, 0.0031, 66.5392, 0.0130, 38.3213, 13.17635815}},
    {"Sun", -1, 2.9591220828559115e-04, 695700.0, 0.0, {286.13, 0.0, 63.87, 0.0, 84.176, 14.1844000}},
    {"Phobos",
     3,
     G(7.087e-4),
     11.08,
     0.31891023,
     {317.67071657, -0.10844326, 52.88627266, -0.06134706, 35.18774440, 1128.84475928}},
    {"Deimos", 3, G(9.615e-5), 6.2, 1.2624407, {316.65, -0.108, 53.52, -0.061, 79.41, 285.1618970}},
    {"Io", 4, 1.3288980967e-11, 1821.6, 1.769138, {268.05, -0.009, 64.50, 0.003, 200.39, 203.4889538}},
    {"Europa", 4, 7.1411839627e-12, 1560.8, 3.551181, {268.08, -0.009, 64.51, 0.003, 36.022, 101.3747235}},
    {"Ganymede", 4, 2.2047139001e-11, 2631.2, 7.154553, {268.20, -0.009, 64.57, 0.003, 44.064, 50.3176081}},
    {"Callisto", 4, 1.6007840402e-11, 2410.3, 16.689018, {268.72, -0.009, 64.83, 0.003, 259.51, 21.5710715}},
    {"Amalthea", 4, G(0.138), 83.5, 0.498179, {268.05, -0.009, 64.49, 0.003, 231.67, 722.6314560}},
    {"Thebe", 4, G(0.10), 49.3, 0.6745, {268.05, -0.009, 64.49, 0.003, 8.56, 533.7004100}},
    {"Adrastea", 4, G(0.0005), 8.2, 0.29826, {268.05, -0.009, 64.49, 0.003, 33.29, 1206.9986602}},
    {"Metis", 4, G(0.0025), 21.5, 0.294780, {268.05, -0.009, 64.49, 0.003, 346.09, 1221.2547301}},
    {"Himalia", 4, G(0.45), 85.0, 250.56, {268.05, 0.0, 64.49, 0.0, 0.0, 1110.6}},
    {"Elara", 4, G(0.058), 43.0, 259.64, {268.05, 0.0, 64.49, 0.0, 0.0, 720.0}},
    {"Pasiphae", 4, G(0.020), 30.0, 743.63, {268.05, 0.0, 64.49, 0.0, 0.0, 720.0}},
    {"Sinope", 4, G(0.005), 19.0, 758.90, {268.05, 0.0, 64.49, 0.0, 0.0, 660.0}},
    {"Lysithea", 4, G(0.0042), 18.0, 259.20, {268.05, 0.0, 64.49, 0.0, 0.0, 676.0}},
    {"Carme", 4, G(0.0088), 23.0, 734.17, {268.05, 0.0, 64.49, 0.0, 0.0, 830.0}},
    {"Ananke", 4, G(0.0020), 14.0, 629.77, {268.05, 0.0, 64.49, 0.0, 0.0, 1040.0}},
    {"Leda", 4, G(0.0004), 10.0, 240.92, {268.05, 0.0, 64.49, 0.0, 0.0, 720.0}},
    {"Mimas", 5, G(2.5026), 198.2, 0.942422, {40.66, -0.036, 83.52, -0.004, 333.46, 381.9945550}},
    {"Enceladus", 5, G(7.2027), 252.1, 1.370218, {40.66, -0.036, 83.52, -0.004, 6.32, 262.7318996}},
    {"Tethys", 5, G(41.2067), 531.1, 1.887802, {40.66, -0.036, 83.52, -0.004, 8.95, 190.6979085}},
    {"Dione", 5, G(73.1146), 561.4, 2.736915, {40.66, -0.036, 83.52, -0.004, 357.6, 131.5349316}},
    {"Rhea", 5, G(153.9426), 763.8, 4.517500, {40.38, -0.036, 83.55, -0.004, 235.16, 79.6900478}},
    {"Titan", 5, G(8978.1382), 2574.7, 15.945421, {39.4827, 0.0, 83.4279, 0.0, 186.5855, 22.5769768}},
    {"Hyperion", 5, G(0.3727), 135.0, 21.276609, {40.59, 0.0, 83.54, 0.0, 0.0, 27.0}},
    {"Iapetus", 5, G(120.5152), 734.5, 79.330183, {318.16, -3.949, 75.03, -1.143, 355.2, 4.5379572}},
    {"Phoebe", 5, G(0.5532), 106.5, 548.02, {356.90, 0.0, 77.80, 0.0, 178.58, 931.639}},
    {"Miranda", 6, G(4.3), 235.8, 1.413479, {257.43, 0.0, -15.08, 0.0, 30.70, -254.6906892}},
    {"Ariel", 6, G(83.5), 578.9, 2.520379, {257.43, 0.0, -15.10, 0.0, 156.22, -142.8356681}},
    {"Umbriel", 6, G(85.1), 584.7, 4.144177, {257.43, 0.0, -15.10, 0.0, 108.05, -86.8688923}},
    {"Titania", 6, G(226.9), 788.9, 8.705872, {257.43, 0.0, -15.10, 0.0, 77.74, -41.3514316}},
    {"Oberon", 6, G(205.3), 761.4, 13.463239, {257.43, 0.0, -15.10, 0.0, 6.77, -26.7394932}},
    {"Triton", 7, G(1428.5), 1352.6, 5.876994, {299.36, 0.0, 41.17, 0.0, 296.53, -61.2572637}},
    {"Nereid", 7, G(2.06), 170.0, 360.13619, {299.36, 0.0, 43.46, 0.0, 0.0, 750.0}},
    {"Charon", 8, G(105.88), 606.0, 6.3872304, {132.993, 0.0, -6.163, 0.0, 122.695, 56.3625225}},
};

// First satellite (planet number) and count per body; each planet's satellites are contiguous.
struct SatRange {
  int body, first, count;
};
constexpr SatRange kSatRanges[] = {
    {2, 10, 1}, {3, 12, 2}, {4, 14, 16}, {5, 30, 9}, {6, 39, 5}, {7, 44, 2}, {8, 46, 1},
};

}  // namespace

const BodyInfo* GetBodyInfo(int body) { return body >= 0 && body < kBodyCount ? &kBodies[body] : nullptr; }
const char* BodyName(int body) {
  const BodyInfo* b = GetBodyInfo(body);
  return b ? b->name : "";
}
int BodyParent(int body) {
  const BodyInfo* b = GetBodyInfo(body);
  return b ? b->parent : -2;
}

namespace {

// Periodic terms of the IAU rotation models: amp * sin(angle) in alpha0 and W, amp * cos(angle)
// in delta0, each angle a0 + rate T (degrees, T in Julian centuries from J2000).
struct Angle {
  double a0, rate, rate2 = 0.0;  // degrees, per century, per century squared
};
constexpr Angle Times(Angle x, int k) { return {x.a0 * k, x.rate * k, x.rate2 * k}; }
constexpr Angle PerDay(double a0, double perDay) { return {a0, perDay * 36525.0}; }

struct Term {
  Angle angle;
  double amp;
};

struct Periodic {
  int body;
  const Term* ra;
  size_t nra;
  const Term* dec;
  size_t ndec;
  const Term* w;
  size_t nw;
  double wQuadratic;  // degrees per day squared
};

// Mercury's libration (M1..M5).
constexpr Angle kMe1 = PerDay(174.7910857, 4.092335);
constexpr Term kMercuryW[] = {{kMe1, 0.01067257},
                              {PerDay(349.5821714, 8.184670), -0.00112309},
                              {PerDay(164.3732571, 12.277005), -0.00011040},
                              {PerDay(339.1643429, 16.369340), -0.00002539},
                              {PerDay(153.9554286, 20.461675), -0.00000571}};
// Mars.
constexpr Angle kMarsSlow = {79.398797, 0.5042615};
constexpr Term kMarsRa[] = {{{198.991226, 19139.4819985}, 0.000068},
                            {{226.292679, 38280.8511281}, 0.000238},
                            {{249.663391, 57420.7251593}, 0.000052},
                            {{266.183510, 76560.6367950}, 0.000009},
                            {kMarsSlow, 0.419057}};
constexpr Term kMarsDec[] = {{{122.433576, 19139.9407476}, 0.000051},
                             {{43.058401, 38280.8753272}, 0.000141},
                             {{57.663379, 57420.7517205}, 0.000031},
                             {{79.476401, 76560.6495004}, 0.000005},
                             {{166.325722, 0.5042615}, 1.591274}};
constexpr Term kMarsW[] = {{{129.071773, 19140.0328244}, 0.000145}, {{36.352167, 38281.0473591}, 0.000157},
                           {{56.668646, 57420.9295360}, 0.000040},  {{67.364003, 76560.2552215}, 0.000001},
                           {{104.792680, 95700.4387578}, 0.000001}, {{95.391654, 0.5042615}, 0.584542}};
// Phobos (2015 elements with the 2019 correction of W; its own M1..M5).
constexpr Angle kP1 = {190.72646643, 15917.10818695}, kP2 = {21.46892470, 31834.27934054},
                kP3 = {332.86082793, 19139.89694742}, kP4 = {394.93256437, 38280.79631835},
                kP5 = {189.63271560, 41215158.18420050, 12.711923222};
constexpr Term kPhobosRa[] = {{kP1, -1.78428399}, {kP2, 0.02212824}, {kP3, -0.01028251}, {kP4, -0.00475595}};
constexpr Term kPhobosDec[] = {{kP1, -1.07516537}, {kP2, 0.00668626}, {kP3, -0.00648740}, {kP4, 0.00281576}};
constexpr Term kPhobosW[] = {
    {kP1, 1.42421769}, {kP2, -0.02273783}, {kP3, 0.00410711}, {kP4, 0.00631964}, {kP5, -1.143}};
// Deimos (2009 elements, M3).
constexpr Angle kM3 = {53.47, -662.965275};
constexpr Term kDeimosRa[] = {{kM3, 2.98}}, kDeimosDec[] = {{kM3, -1.78}};
constexpr Term kDeimosW[] = {{kM3, -2.58}, {{90.0 - 53.47, 662.965275}, 0.19}};  // the cosine term
// Jupiter (Ja..Je) and its satellites (J1..J8).
constexpr Angle kJa = {99.360714, 4850.4046}, kJb = {175.895369, 1191.9605}, kJc = {300.323162, 262.5475},
                kJd = {114.012305, 6070.2476}, kJe = {49.511251, 64.3000};
constexpr Term kJupiterRa[] = {{kJa, 0.000117}, {kJb, 0.000938}, {kJc, 0.001432}, {kJd, 0.000030}, {kJe, 0.002150}};
constexpr Term kJupiterDec[] = {{kJa, 0.000050}, {kJb, 0.000404}, {kJc, 0.000617}, {kJd, -0.000013}, {kJe, 0.000926}};
constexpr Angle kJ1 = {73.32, 91472.9}, kJ2 = {24.62, 45137.2}, kJ3 = {283.90, 4850.7}, kJ4 = {355.80, 1191.3},
                kJ5 = {119.90, 262.1}, kJ6 = {229.80, 64.3}, kJ7 = {352.25, 2382.6}, kJ8 = {113.35, 6070.0};
constexpr Term kIoRa[] = {{kJ3, 0.094}, {kJ4, 0.024}}, kIoDec[] = {{kJ3, 0.040}, {kJ4, 0.011}},
               kIoW[] = {{kJ3, -0.085}, {kJ4, -0.022}};
constexpr Term kEuropaRa[] = {{kJ4, 1.086}, {kJ5, 0.060}, {kJ6, 0.015}, {kJ7, 0.009}};
constexpr Term kEuropaDec[] = {{kJ4, 0.468}, {kJ5, 0.026}, {kJ6, 0.007}, {kJ7, 0.002}};
constexpr Term kEuropaW[] = {{kJ4, -0.980}, {kJ5, -0.054}, {kJ6, -0.014}, {kJ7, -0.008}};
constexpr Term kGanymedeRa[] = {{kJ4, -0.037}, {kJ5, 0.431}, {kJ6, 0.091}};
constexpr Term kGanymedeDec[] = {{kJ4, -0.016}, {kJ5, 0.186}, {kJ6, 0.039}};
constexpr Term kGanymedeW[] = {{kJ4, 0.033}, {kJ5, -0.389}, {kJ6, -0.082}};
constexpr Term kCallistoRa[] = {{kJ5, -0.068}, {kJ6, 0.590}, {kJ8, 0.010}};
constexpr Term kCallistoDec[] = {{kJ5, -0.029}, {kJ6, 0.254}, {kJ8, -0.004}};
constexpr Term kCallistoW[] = {{kJ5, 0.061}, {kJ6, -0.533}, {kJ8, -0.009}};
constexpr Term kAmaltheaRa[] = {{kJ1, -0.84}, {Times(kJ1, 2), 0.01}}, kAmaltheaDec[] = {{kJ1, -0.36}},
               kAmaltheaW[] = {{kJ1, 0.76}, {Times(kJ1, 2), -0.01}};
constexpr Term kThebeRa[] = {{kJ2, -2.11}, {Times(kJ2, 2), 0.04}}, kThebeDec[] = {{kJ2, -0.91}, {Times(kJ2, 2), 0.01}},
               kThebeW[] = {{kJ2, 1.91}, {Times(kJ2, 2), -0.04}};
// Saturn's satellites (S3..S6).
constexpr Angle kS3 = {177.40, -36505.5}, kS4 = {300.00, -7225.9}, kS5 = {316.45, 506.2}, kS6 = {345.20, -1016.3};
constexpr Term kMimasRa[] = {{kS3, 13.56}}, kMimasDec[] = {{kS3, -1.53}}, kMimasW[] = {{kS3, -13.48}, {kS5, -44.85}};
constexpr Term kTethysRa[] = {{kS4, 9.66}}, kTethysDec[] = {{kS4, -1.09}}, kTethysW[] = {{kS4, -9.60}, {kS5, 2.23}};
constexpr Term kRheaRa[] = {{kS6, 3.10}}, kRheaDec[] = {{kS6, -0.35}}, kRheaW[] = {{kS6, -3.08}};
// Uranus's satellites (U11..U16).
constexpr Angle kU11 = {102.23, -2024.22}, kU12 = {316.41, 2863.96}, kU13 = {304.01, -51.94}, kU14 = {308.71, -93.17},
                kU15 = {340.82, -75.32}, kU16 = {259.14, -504.81};
constexpr Term kMirandaRa[] = {{kU11, 4.41}, {Times(kU11, 2), -0.04}};
constexpr Term kMirandaDec[] = {{kU11, 4.25}, {Times(kU11, 2), -0.02}};
constexpr Term kMirandaW[] = {{kU12, -1.27}, {Times(kU12, 2), 0.15}, {kU11, 1.15}, {Times(kU11, 2), -0.09}};
constexpr Term kArielRa[] = {{kU13, 0.29}}, kArielDec[] = {{kU13, 0.28}}, kArielW[] = {{kU12, 0.05}, {kU13, 0.08}};
constexpr Term kUmbrielRa[] = {{kU14, 0.21}}, kUmbrielDec[] = {{kU14, 0.20}},
               kUmbrielW[] = {{kU12, -0.09}, {kU14, 0.06}};
constexpr Term kTitaniaRa[] = {{kU15, 0.29}}, kTitaniaDec[] = {{kU15, 0.28}}, kTitaniaW[] = {{kU15, 0.08}};
constexpr Term kOberonRa[] = {{kU16, 0.16}}, kOberonDec[] = {{kU16, 0.16}}, kOberonW[] = {{kU16, 0.04}};
// Neptune (N) and Triton (N7 and its multiples).
constexpr Angle kN = {357.85, 52.316}, kN7 = {177.85, 52.316};
constexpr Term kNeptuneRa[] = {{kN, 0.70}}, kNeptuneDec[] = {{kN, -0.51}}, kNeptuneW[] = {{kN, -0.48}};
constexpr Term kTritonRa[] = {{kN7, -32.35},          {Times(kN7, 2), -6.28}, {Times(kN7, 3), -2.08},
                              {Times(kN7, 4), -0.74}, {Times(kN7, 5), -0.28}, {Times(kN7, 6), -0.11},
                              {Times(kN7, 7), -0.07}, {Times(kN7, 8), -0.02}, {Times(kN7, 9), -0.01}};
constexpr Term kTritonDec[] = {{kN7, 22.55},          {Times(kN7, 2), 2.10}, {Times(kN7, 3), 0.55},
                               {Times(kN7, 4), 0.16}, {Times(kN7, 5), 0.05}, {Times(kN7, 6), 0.02},
                               {Times(kN7, 7), 0.01}};
constexpr Term kTritonW[] = {{kN7, 22.25},          {Times(kN7, 2), 6.73}, {Times(kN7, 3), 2.05},
                             {Times(kN7, 4), 0.74}, {Times(kN7, 5), 0.28}, {Times(kN7, 6), 0.11},
                             {Times(kN7, 7), 0.05}, {Times(kN7, 8), 0.02}, {Times(kN7, 9), 0.01}};
// The Moon (E1..E13).
constexpr Angle kE1 = PerDay(125.045, -0.0529921), kE2 = PerDay(250.089, -0.1059842), kE3 = PerDay(260.008, 13.0120009),
                kE4 = PerDay(176.625, 13.3407154), kE5 = PerDay(357.529, 0.9856003), kE6 = PerDay(311.589, 26.4057084),
                kE7 = PerDay(134.963, 13.0649930), kE8 = PerDay(276.617, 0.3287146), kE9 = PerDay(34.226, 1.7484877),
                kE10 = PerDay(15.134, -0.1589763), kE11 = PerDay(119.743, 0.0036096), kE12 = PerDay(239.961, 0.1643573),
                kE13 = PerDay(25.053, 12.9590088);
constexpr Term kMoonRa[] = {{kE1, -3.8787}, {kE2, -0.1204},  {kE3, 0.0700}, {kE4, -0.0172},
                            {kE6, 0.0072},  {kE10, -0.0052}, {kE13, 0.0043}};
constexpr Term kMoonDec[] = {{kE1, 1.5419},  {kE2, 0.0239}, {kE3, -0.0278}, {kE4, 0.0068},
                             {kE6, -0.0029}, {kE7, 0.0009}, {kE10, 0.0008}, {kE13, -0.0009}};
constexpr Term kMoonW[] = {{kE1, 3.5610},  {kE2, 0.1208},  {kE3, -0.0642}, {kE4, 0.0158}, {kE5, 0.0252},
                           {kE6, -0.0066}, {kE7, -0.0047}, {kE8, -0.0046}, {kE9, 0.0028}, {kE10, 0.0052},
                           {kE11, 0.0040}, {kE12, 0.0019}, {kE13, -0.0044}};

#define PLANETS_TERMS(x) x, std::size(x)
constexpr Term kNone[] = {{{0.0, 0.0}, 0.0}};
#define PLANETS_NONE kNone, 0
const Periodic kPeriodic[] = {
    {0, PLANETS_NONE, PLANETS_NONE, PLANETS_TERMS(kMercuryW), 0.0},
    {3, PLANETS_TERMS(kMarsRa), PLANETS_TERMS(kMarsDec), PLANETS_TERMS(kMarsW), 0.0},
    {4, PLANETS_TERMS(kJupiterRa), PLANETS_TERMS(kJupiterDec), PLANETS_NONE, 0.0},
    {7, PLANETS_TERMS(kNeptuneRa), PLANETS_TERMS(kNeptuneDec), PLANETS_TERMS(kNeptuneW), 0.0},
    {9, PLANETS_TERMS(kMoonRa), PLANETS_TERMS(kMoonDec), PLANETS_TERMS(kMoonW), -1.4e-12},
    {11, PLANETS_TERMS(kPhobosRa), PLANETS_TERMS(kPhobosDec), PLANETS_TERMS(kPhobosW),
     12.72192797 / (36525.0 * 36525.0)},
    {12, PLANETS_TERMS(kDeimosRa), PLANETS_TERMS(kDeimosDec), PLANETS_TERMS(kDeimosW), -0.520 / (36525.0 * 36525.0)},
    {13, PLANETS_TERMS(kIoRa), PLANETS_TERMS(kIoDec), PLANETS_TERMS(kIoW), 0.0},
    {14, PLANETS_TERMS(kEuropaRa), PLANETS_TERMS(kEuropaDec), PLANETS_TERMS(kEuropaW), 0.0},
    {15, PLANETS_TERMS(kGanymedeRa), PLANETS_TERMS(kGanymedeDec), PLANETS_TERMS(kGanymedeW), 0.0},
    {16, PLANETS_TERMS(kCallistoRa), PLANETS_TERMS(kCallistoDec), PLANETS_TERMS(kCallistoW), 0.0},
    {17, PLANETS_TERMS(kAmaltheaRa), PLANETS_TERMS(kAmaltheaDec), PLANETS_TERMS(kAmaltheaW), 0.0},
    {18, PLANETS_TERMS(kThebeRa), PLANETS_TERMS(kThebeDec), PLANETS_TERMS(kThebeW), 0.0},
    {29, PLANETS_TERMS(kMimasRa), PLANETS_TERMS(kMimasDec), PLANETS_TERMS(kMimasW), 0.0},
    {31, PLANETS_TERMS(kTethysRa), PLANETS_TERMS(kTethysDec), PLANETS_TERMS(kTethysW), 0.0},
    {33, PLANETS_TERMS(kRheaRa), PLANETS_TERMS(kRheaDec), PLANETS_TERMS(kRheaW), 0.0},
    {38, PLANETS_TERMS(kMirandaRa), PLANETS_TERMS(kMirandaDec), PLANETS_TERMS(kMirandaW), 0.0},
    {39, PLANETS_TERMS(kArielRa), PLANETS_TERMS(kArielDec), PLANETS_TERMS(kArielW), 0.0},
    {40, PLANETS_TERMS(kUmbrielRa), PLANETS_TERMS(kUmbrielDec), PLANETS_TERMS(kUmbrielW), 0.0},
    {41, PLANETS_TERMS(kTitaniaRa), PLANETS_TERMS(kTitaniaDec), PLANETS_TERMS(kTitaniaW), 0.0},
    {42, PLANETS_TERMS(kOberonRa), PLANETS_TERMS(kOberonDec), PLANETS_TERMS(kOberonW), 0.0},
    {43, PLANETS_TERMS(kTritonRa), PLANETS_TERMS(kTritonDec), PLANETS_TERMS(kTritonW), 0.0},
};
#undef PLANETS_TERMS
#undef PLANETS_NONE

double Sum(const Term* t, size_t n, double T, bool cosine) {
  double s = 0.0;
  for (size_t k = 0; k < n; ++k) {
    const Angle& a = t[k].angle;
    const double x = (a.a0 + (a.rate + a.rate2 * T) * T) * kDeg;
    s += t[k].amp * (cosine ? std::cos(x) : std::sin(x));
  }
  return s;
}

// Pole (alpha0, delta0) and prime meridian W of a body, radians, at d days from J2000.
void PoleAndMeridian(int body, double d, double& ra, double& dec, double& W) {
  const RotationModel& m = kBodies[body].rot;
  const double T = d / 36525.0;
  double a = m.ra0 + m.ra1 * T, de = m.dec0 + m.dec1 * T, w = m.w0 + m.wd * d;
  for (const Periodic& p : kPeriodic)
    if (p.body == body) {
      a += Sum(p.ra, p.nra, T, false);
      de += Sum(p.dec, p.ndec, T, true);
      w += Sum(p.w, p.nw, T, false) + p.wQuadratic * d * d;
    }
  ra = a * kDeg;
  dec = de * kDeg;
  W = std::fmod(w, 360.0) * kDeg;
}

}  // namespace
}  // namespace planets

using planets::kBodies;
using planets::kSatRanges;

extern "C" {

double GetPlanetGravity(int body) { return body >= 0 && body < kBodyCount ? kBodies[body].gm : 0.0; }
double GetPlanetRadius(int body) { return body >= 0 && body < kBodyCount ? kBodies[body].radius : 0.0; }
double GetPlanetPeriod(int body) { return body >= 0 && body < kBodyCount ? kBodies[body].period : 0.0; }
double GetPlanetAngularVelocity(int body) {
  return body >= 0 && body < kBodyCount ? std::fabs(kBodies[body].rot.wd) * kDeg : 0.0;
}

int32_t GetSatelliteIndex(int body) {
  for (const auto& r : kSatRanges)
    if (r.body == body)
      return static_cast<int32_t>((static_cast<uint32_t>(r.count) << 16) | static_cast<uint32_t>(r.first));
  return 0;
}

void nutation(int32_t day, double fraction, double* dpsi, double* deps, double* meanObliquity) {
  const double d2 = DaysFromJ2000(day, fraction);
  if (!std::isfinite(d2)) {
    if (dpsi) *dpsi = 0.0;
    if (deps) *deps = 0.0;
    if (meanObliquity) *meanObliquity = kObliquityJ2000;
    Report(kPlanetsErrBadArgument);
    return;
  }
  double p = 0.0, e = 0.0;
  if (dpsi || deps) eraNut80(kJ2000, d2, &p, &e);
  if (dpsi) *dpsi = p;
  if (deps) *deps = e;
  if (meanObliquity) *meanObliquity = d2 == 0.0 ? kObliquityJ2000 : eraObl80(kJ2000, d2);
}

void EquatorToEcliptical(double obliquity, double M[9]) {
  const double c = std::cos(obliquity), s = std::sin(obliquity);
  M[0] = 1.0;
  M[1] = 0.0;
  M[2] = 0.0;
  M[3] = 0.0;
  M[4] = c;
  M[5] = s;
  M[6] = 0.0;
  M[7] = -s;
  M[8] = c;
}

int PlanetographicalToEquator(int mode, int planet, int32_t day, double fraction, double M[9]) {
  if (!M) return 0;
  const int body = planet - 1;
  const double d = DaysFromJ2000(day, fraction);
  if (body < 0 || body >= kBodyCount || (mode != 0 && mode != 1) || !std::isfinite(d) || std::fabs(d) > 4e6) {
    for (int k = 0; k < 9; ++k) M[k] = (k % 4 == 0) ? 1.0 : 0.0;
    Report(body < 0 || body >= kBodyCount ? kPlanetsErrUnknownBody
                                          : (mode != 0 && mode != 1 ? kPlanetsErrUnknownMode : kPlanetsErrTimeRange));
    return 0;
  }
  double ra, dec, W;
  planets::PoleAndMeridian(body, d, ra, dec, W);
  if (mode == 0) W = 0.0;
  // Rows of the equator-to-body matrix Rz(W) Rx(90 - dec) Rz(90 + ra) are the body axes in the
  // equatorial frame; M is its transpose.
  const double sa = std::sin(ra), ca = std::cos(ra), sd = std::sin(dec), cd = std::cos(dec);
  const double node[3] = {-sa, ca, 0.0};
  const double pole[3] = {cd * ca, cd * sa, sd};
  double yq[3];
  Cross(pole, node, yq);
  const double cw = std::cos(W), sw = std::sin(W);
  for (int k = 0; k < 3; ++k) {
    const double xb = cw * node[k] + sw * yq[k];
    const double yb = -sw * node[k] + cw * yq[k];
    M[k * 3 + 0] = xb;
    M[k * 3 + 1] = yb;
    M[k * 3 + 2] = pole[k];
  }
  return 1;
}

}  // extern "C"
