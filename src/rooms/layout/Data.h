// The data room: where its views sit, its topic toggles' sheet and the media tree's names, shared by
// the room and the sample-media generator.
#pragma once

#include "rooms/layout/Layout.h"

namespace layout::data {

inline constexpr const char* kIndexPath = ":MEDIA:LIBRARY:DATA:DATA_SCR.TXT";
inline constexpr const char* kTogglesPath = ":MEDIA:LIBRARY:DATA:SCR_CTLS.PIC";

// On screen.
inline constexpr Place kMain{9, 15, 273, 288};
inline constexpr Place kTopicPicture{282, 15, 349, 293};
inline constexpr Place kTopicMovie{312, 53, 300, 225};
inline constexpr Place kBodyName{388, 341, 114, 12};
inline constexpr int32_t kToggleCount = 4;
inline constexpr Place kToggle(int32_t k) { return {364, 361 + 24 * k, 147, 23}; }

// ":MEDIA:LIBRARY:DATA:SCR_CTLS.PIC": a caption row, then each toggle's normal and chosen looks stacked.
inline constexpr Size kSheet{147, 205};
inline constexpr Looks ToggleLooks(int32_t k) { return {0, 13 + 48 * k, 147, 23, 2}; }
// Keywords and labels by toggle: views 9-12.
inline constexpr const char* kKeywords[kToggleCount] = {"AXIS", "ATMOSH", "INTER", "RINGS"};
inline constexpr const char* kLabels[kToggleCount] = {"ROTATION AXIS", "ATMOSPHERE", "INTERIOR", "RINGS"};

// Where a topic's movie sits inside its picture.
inline constexpr int32_t kMovieInPictureX = kTopicMovie.x - kTopicPicture.x;
inline constexpr int32_t kMovieInPictureY = kTopicMovie.y - kTopicPicture.y;

}  // namespace layout::data
