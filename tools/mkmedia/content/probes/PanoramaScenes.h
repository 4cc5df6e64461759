// The two panorama scenes of VR.RIF: pictures, sky fill, tile archives, hot spots and animations.
#pragma once

#include <cstdint>
#include <vector>

#include "art/Canvas.h"
#include "media/PanoramaFormat.h"

namespace mkmedia {

inline constexpr const char* kPanoramaSceneFile = ":MEDIA:PROBE:VR.RIF";
inline constexpr int kTile = 256;                  // texture side, 2 x 2 a cube face
inline constexpr int kAnimationSide = 64;          // animated faces: frames of 64 x 64, stacked
inline constexpr double kAnimationDistance = 0.9;  // in front of the cube's faces

// A hot spot as map cells: columns are degrees of pan (0-359), rows degrees down from the zenith.
struct PanoramaHotSpot {
  int number;
  const char* name;  // the feature in the picture
  int first_column, last_column, top_row, bottom_row;
};

struct PanoramaAnimation {
  media::pano::PlayMode mode;
  int frames;
  int duration_ms;
  uint32_t key;  // fixed faces: bits 16-19 the event code
  double pan, tilt, size;
};

struct PanoramaSceneInfo {
  uint32_t code;
  const char* tile_path;
  const char* picture;  // in the data folder's landscapes/
  const char* mask;
  Rgb sky;
  Rgb ground;  // stand-in picture without the data
  std::vector<PanoramaHotSpot> spots;
  std::vector<PanoramaAnimation> animations;
};

inline constexpr double kDeg = media::pano::kPi / 180;

// Spirit on the summit of Husband Hill: the sky butterscotch (a screen-palette colour, so it needs no
// dither in the 8-bit textures).
inline const PanoramaSceneInfo kMarsScene{
    media::pano::FourCc("A100"),
    ":MEDIA:PROBE:VR_MARS.TIF",
    "mars-mars.png",
    "mars-mars-alpha.png",
    {204, 153, 102},
    {150, 90, 55},
    {{1, "Spirit's panoramic camera mast", 277, 291, 115, 148},
     {2, "Spirit's solar panels", 195, 262, 127, 158},
     {3, "Spirit's wheel tracks", 176, 195, 95, 140},
     {4, "The plains of Gusev crater", 44, 149, 86, 97}},
    {{media::pano::PlayMode::kPingPong, 4, 150, 0x01000001u, 284 * kDeg, -27.5 * kDeg, 5 * kDeg},
     {media::pano::PlayMode::kOnce, 5, 100, 0x01030002u, 180 * kDeg, -6 * kDeg, 6 * kDeg}}};

// The Apollo 17 site in the valley of Taurus-Littrow: the sky black.
inline const PanoramaSceneInfo kMoonScene{
    media::pano::FourCc("B100"),
    ":MEDIA:PROBE:VR_MOON.PN",
    "moon-apollo17.png",
    "moon-apollo17-alpha.png",
    {0, 0, 0},
    {120, 120, 120},
    {{1, "The photographer's shadow", 198, 230, 121, 142},
     {2, "An astronaut at work", 108, 118, 86, 96},
     {3, "The massif across the valley", 121, 212, 69, 84},
     {4, "The mountains to the east", 255, 307, 74, 84}},
    {{media::pano::PlayMode::kPingPong, 4, 200, 0x01000001u, 113 * kDeg, 2 * kDeg, 3 * kDeg},
     {media::pano::PlayMode::kOnce, 5, 100, 0x01040002u, 216 * kDeg, -35 * kDeg, 6 * kDeg}}};

}  // namespace mkmedia
