// What the compare room reads from a topic script, and the decimal tree of its tiles: a tile's code is
// the path of a choice, one digit a level; a press at one level picks the branch and enables its
// sub-choices, and the set tiles spell out the key of the detail shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rooms/layout/Layout.h"

namespace content {
class ScriptFile;
}

namespace rooms::compare {

inline constexpr int32_t kMaxTiles = 20;
// No level: a tile whose code is 0 or negative, which the tree never touches.
inline constexpr int32_t kNoLevel = -1;

struct Tile {
  int32_t code = 0;
  int32_t level = kNoLevel;
  layout::Place place;
  int32_t source_x = 0, source_y = 0;
};

struct TopicPlan {
  int32_t deepest = 0;  // L, 0..9
  bool has_picture = false;
  std::string picture;
  layout::Place picture_place;
  int32_t picture_x = 0, picture_y = 0;
  std::string tile_sheet;   // the first "ITEM"'s picture, shared by all tiles
  int32_t first_item = -1;  // record of the first "ITEM", where the detail search starts
  std::vector<Tile> tiles;  // at most kMaxTiles
};

// Digits of the code less one; kNoLevel for a code of 0 or below.
int32_t LevelOfCode(int32_t code);

// Reads "POWER", "PICT" and "ITEM" records. Without "POWER" the deepest tile level is L; "POWER" -1
// means L 1 with the first tile at level 0; other values are clamped to 0..9.
TopicPlan ReadTopic(const content::ScriptFile& script);

struct TileState {
  bool value = false;
  bool enabled = true;
};

// A press on tile k: new values and enabled flags for every tile, and the key the set tiles spell
// (summed in 64 bits). A tile without a level, or k outside the table, changes nothing and returns
// the key of the tiles as they are.
int64_t PressTile(const std::vector<Tile>& tiles, int32_t deepest, int32_t k, std::vector<TileState>& states);
// The key of the set tiles.
int64_t KeyOf(const std::vector<Tile>& tiles, int32_t deepest, const std::vector<TileState>& states);

// The first record from `first` on whose field 9 is the key; -1 for none, or a key outside 32 bits.
int32_t FindDetailRecord(const content::ScriptFile& script, int32_t first, int64_t key);

// Topic 0's grouped choice: group of a tile view (1-4, 0 outside the twelve), and the heads of the groups.
int32_t GroupOfView(int32_t view_id);
inline constexpr int32_t kGroupHeads[4] = {1001, 1004, 1006, 1009};
inline constexpr int32_t kFirstTileView = 1000;
inline constexpr int32_t kTopicZeroStartKey = 2;

}  // namespace rooms::compare
