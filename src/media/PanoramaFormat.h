// The panorama scene file's layout and the scene frame, shared by the viewer and the media generator.
//
// Scene frame: z up; pan 0 looks along +x and grows to the left (towards +y); tilt grows upwards.
// Screen x runs right, y down. A view direction (pan p, tilt t) is
//   forward = (cos t cos p, cos t sin p, sin t)
//   right   = (sin p, -cos p, 0)
//   down    = (sin t cos p, sin t sin p, -cos t)
// and view space is (right, down, forward): x = z and y = z are the right and bottom screen edges.
#pragma once

#include <cmath>
#include <cstdint>

namespace media::pano {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

// Four-character codes as they appear in the file: the first character in the low byte.
constexpr uint32_t FourCc(const char (&s)[5]) {
  return static_cast<uint32_t>(static_cast<uint8_t>(s[0])) | static_cast<uint32_t>(static_cast<uint8_t>(s[1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[3])) << 24;
}

inline constexpr uint32_t kRiff = FourCc("RIFF");
inline constexpr uint32_t kList = FourCc("LIST");
inline constexpr uint32_t kFormVr = FourCc("vr__");
inline constexpr uint32_t kListScenes = FourCc("scen");
inline constexpr uint32_t kListHotSpots = FourCc("hots");
inline constexpr uint32_t kDefaultScene = FourCc("A100");

// The hot-spot map chunk of a node: the prefix's first two characters, then node + 1 as two digits.
constexpr uint32_t HotSpotChunkId(uint32_t prefix, int32_t node) {
  const uint32_t n = static_cast<uint32_t>(node + 1);
  return (prefix & 0xFFFFu) | (static_cast<uint32_t>('0' + (n / 10) % 10) << 16) |
         (static_cast<uint32_t>('0' + n % 10) << 24);
}

inline constexpr int32_t kMaxNodes = 99;

// Scene chunk header (byte offsets from the chunk start).
inline constexpr int32_t kSceneFirstFace = 0;
inline constexpr int32_t kSceneVertexCount = 4;
inline constexpr int32_t kSceneFaceCount = 8;
inline constexpr int32_t kSceneNodeCount = 12;
inline constexpr int32_t kSceneCurrentNode = 16;
inline constexpr int32_t kSceneTilePath = 20;
inline constexpr int32_t kSceneVertices = 24;
inline constexpr int32_t kVertexSize = 24;  // x, y, z doubles

// Face record (byte offsets from the record start).
inline constexpr int32_t kFaceLength = 0;
inline constexpr int32_t kFaceFlags = 4;
inline constexpr int32_t kFaceFrames = 8;
inline constexpr int32_t kFaceFrame = 12;
inline constexpr int32_t kFaceRowsPerFrame = 16;
inline constexpr int32_t kFaceDuration = 20;
inline constexpr int32_t kFaceStartTick = 24;
inline constexpr int32_t kFaceKey = 28;
inline constexpr int32_t kFaceRef = 32;  // three of (vertex index, u, v)
inline constexpr int32_t kFaceCornerCount = 68;
inline constexpr int32_t kFaceCorners = 72;
inline constexpr int32_t kMinCorners = 3;
inline constexpr int32_t kMaxCorners = 46;  // plus four clip planes stays within 50
inline constexpr int32_t kMaxClipCorners = 50;

constexpr int32_t FaceRecordSize(int32_t corners) { return kFaceCorners + 4 * corners; }

// Face flags.
enum FaceFlags : uint32_t {
  kFaceFixed = 0x1,
  kFaceLoop = 0x4,
  kFacePingPong = 0x8,  // with kFaceLoop: ping-pong; without: reverse after each play
  kFaceVisible = 0x10000,
  kFaceMarked = 0x20000,
  kFaceAnimating = 0x40000,
  kFaceBackwards = 0x80000,
  kFaceFinished = 0x100000,
};

// The three play modes of an animated face, as flag bits.
enum class PlayMode : uint32_t {
  kOnce = 0,                              // one play, stays on the last frame
  kOnceReversing = kFacePingPong,         // one play, the next one runs the other way
  kLoop = kFaceLoop,                      // 1..n, 1..n, ...
  kPingPong = kFaceLoop | kFacePingPong,  // 1..n..1..n
};

// Texture keys: bits 8-15 hold the node for non-fixed faces, bits 16-19 the event code of a face's
// animation.
constexpr uint32_t KeyWithNode(uint32_t key, int32_t node) {
  return (key & ~0xFF00u) | (static_cast<uint32_t>(node & 0xFF) << 8);
}
constexpr int32_t KeyEventCode(uint32_t key) { return static_cast<int32_t>((key >> 16) & 0xF); }

// Hot-spot map chunk: 16-bit values; the entry table starts [8] bytes after the header.
inline constexpr int32_t kHotHeaderBytes = 18;
inline constexpr int32_t kHotWidth = 3;
inline constexpr int32_t kHotHeight = 4;
inline constexpr int32_t kHotEntriesPerRow = 5;
inline constexpr int32_t kHotFirstRow = 6;
inline constexpr int32_t kHotLastRow = 7;
inline constexpr int32_t kHotTableOffset = 8;
inline constexpr int32_t kHotEntryBytes = 6;  // first column, last column, number

// TIFF archive: the first directory's private tag with the index's file offset.
inline constexpr uint16_t kTiffIndexTag = 0x8000;
// PN archive entries.
inline constexpr int32_t kPnHeaderBytes = 4;
inline constexpr int32_t kPnEntryBytes = 28;

inline constexpr int32_t kMaxTextureSide = 4096;

// View basis of the scene frame.
struct ViewBasis {
  double right[3];
  double down[3];
  double forward[3];
};

inline ViewBasis BasisFor(double pan, double tilt) {
  const double cp = std::cos(pan), sp = std::sin(pan), ct = std::cos(tilt), st = std::sin(tilt);
  return ViewBasis{{sp, -cp, 0.0}, {st * cp, st * sp, -ct}, {ct * cp, ct * sp, st}};
}

// Longitude (0..2 pi, the pan that looks at it) and latitude of a direction.
inline void DirectionAngles(const double d[3], double& longitude, double& latitude) {
  longitude = std::atan2(d[1], d[0]);
  if (longitude < 0) longitude += kTwoPi;
  latitude = std::atan2(d[2], std::hypot(d[0], d[1]));
}

}  // namespace media::pano
