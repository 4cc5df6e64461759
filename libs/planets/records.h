// Packed records shared by the program, the sky engine and the ephemeris library.
// Layouts are fixed byte for byte (little-endian in memory); mission files store the same
// fields big-endian. Every size and offset is checked at compile time.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// One arc of a mission: a conic about a centre between two Julian days.
struct LegRecord {
  char name[80];       // mission name, NUL-terminated (first leg)
  int16_t motionMode;  // 6 default leg, 8 navigation legs, 7 escape leg after a flyby
  int16_t missionId;
  char text1[13];
  char text2[13];
  int16_t specialObject;  // 1-based special-object number of the spacecraft
  int16_t field112;
  int16_t continuation;  // 1 when another leg follows
  int16_t centre;        // planet number; 0 (and 11) = the Sun
  int16_t field118;
  int16_t openOrbit;  // 1 on hyperbolic legs
  int16_t field122[4];
  double frameJD;  // reference JD of the element frame (2451545.0)
  double startJD;
  double endJD;
  double q;  // a when e < 1, periapsis distance when e >= 1 (AU)
  double e;
  double i;  // rad, ecliptic J2000
  double node;
  double peri;
  double meanAnomaly;  // at the epoch
  int32_t epochDay;
  double epochFraction;  // may lie outside 0..1
  int16_t field214;
  double field216;
  double field224;
  uint8_t field232[8];
  int16_t field240[5];
  double field250;
  int16_t field258;
  double field260;
  int16_t flags268[11];  // per-body flags, all 0 except on the final escape leg
};

// Conic elements as kepler takes them and VectorToElements returns them.
struct ElementBlock {
  double q;  // a when e < 1, periapsis distance when e >= 1
  double e;
  double i;
  double node;
  double peri;
  double n;   // mean motion, rad per time unit of the caller
  double M0;  // mean anomaly at the epoch
  int32_t epochDay;
  double epochFraction;
};

#pragma pack(pop)

static_assert(sizeof(LegRecord) == 290);
static_assert(offsetof(LegRecord, name) == 0);
static_assert(offsetof(LegRecord, motionMode) == 80);
static_assert(offsetof(LegRecord, missionId) == 82);
static_assert(offsetof(LegRecord, text1) == 84);
static_assert(offsetof(LegRecord, text2) == 97);
static_assert(offsetof(LegRecord, specialObject) == 110);
static_assert(offsetof(LegRecord, field112) == 112);
static_assert(offsetof(LegRecord, continuation) == 114);
static_assert(offsetof(LegRecord, centre) == 116);
static_assert(offsetof(LegRecord, field118) == 118);
static_assert(offsetof(LegRecord, openOrbit) == 120);
static_assert(offsetof(LegRecord, field122) == 122);
static_assert(offsetof(LegRecord, frameJD) == 130);
static_assert(offsetof(LegRecord, startJD) == 138);
static_assert(offsetof(LegRecord, endJD) == 146);
static_assert(offsetof(LegRecord, q) == 154);
static_assert(offsetof(LegRecord, e) == 162);
static_assert(offsetof(LegRecord, i) == 170);
static_assert(offsetof(LegRecord, node) == 178);
static_assert(offsetof(LegRecord, peri) == 186);
static_assert(offsetof(LegRecord, meanAnomaly) == 194);
static_assert(offsetof(LegRecord, epochDay) == 202);
static_assert(offsetof(LegRecord, epochFraction) == 206);
static_assert(offsetof(LegRecord, field214) == 214);
static_assert(offsetof(LegRecord, field216) == 216);
static_assert(offsetof(LegRecord, field224) == 224);
static_assert(offsetof(LegRecord, field232) == 232);
static_assert(offsetof(LegRecord, field240) == 240);
static_assert(offsetof(LegRecord, field250) == 250);
static_assert(offsetof(LegRecord, field258) == 258);
static_assert(offsetof(LegRecord, field260) == 260);
static_assert(offsetof(LegRecord, flags268) == 268);

static_assert(sizeof(ElementBlock) == 68);
static_assert(offsetof(ElementBlock, q) == 0);
static_assert(offsetof(ElementBlock, e) == 8);
static_assert(offsetof(ElementBlock, i) == 16);
static_assert(offsetof(ElementBlock, node) == 24);
static_assert(offsetof(ElementBlock, peri) == 32);
static_assert(offsetof(ElementBlock, n) == 40);
static_assert(offsetof(ElementBlock, M0) == 48);
static_assert(offsetof(ElementBlock, epochDay) == 56);
static_assert(offsetof(ElementBlock, epochFraction) == 60);
