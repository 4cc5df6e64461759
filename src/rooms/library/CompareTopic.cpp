#include "rooms/library/CompareTopic.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "content/ScriptFile.h"

namespace rooms::compare {
namespace {

std::string Keyword(const content::ScriptFile& s, int32_t record) {
  std::string k = s.GetField(record, 0);
  for (char& ch : k) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return k;
}

int64_t Pow10(int32_t n) {
  int64_t p = 1;
  for (int32_t i = 0; i < n; ++i) p *= 10;
  return p;
}

}  // namespace

int32_t LevelOfCode(int32_t code) {
  if (code <= 0) return kNoLevel;
  int32_t level = 0;
  while (code >= 10) {
    code /= 10;
    ++level;
  }
  return level;
}

TopicPlan ReadTopic(const content::ScriptFile& s) {
  TopicPlan plan;
  bool has_power = false;
  int32_t power = 0;
  for (int32_t r = 0; r < s.RecordCount(); ++r) {
    const std::string k = Keyword(s, r);
    if (k == "POWER") {
      has_power = true;
      power = s.GetInt(r, 1);
    } else if (k == "PICT") {
      plan.has_picture = true;
      plan.picture = s.GetField(r, 1);
      plan.picture_place = {s.GetInt(r, 2), s.GetInt(r, 3), s.GetInt(r, 4), s.GetInt(r, 5)};
      plan.picture_x = s.GetInt(r, 6);
      plan.picture_y = s.GetInt(r, 7);
    } else if (k == "ITEM") {
      if (plan.tiles.size() >= kMaxTiles) continue;
      if (plan.tiles.empty()) {
        plan.tile_sheet = s.GetField(r, 1);
        plan.first_item = r;
      }
      Tile t;
      t.place = {s.GetInt(r, 2), s.GetInt(r, 3), s.GetInt(r, 4), s.GetInt(r, 5)};
      t.source_x = s.GetInt(r, 6);
      t.source_y = s.GetInt(r, 7);
      t.code = s.GetInt(r, 8);
      t.level = LevelOfCode(t.code);
      plan.tiles.push_back(t);
    }
  }
  if (!has_power) {
    int32_t deepest = 0;
    for (const Tile& t : plan.tiles) deepest = std::max(deepest, t.level);
    plan.deepest = deepest;
  } else if (power == -1) {
    plan.deepest = 1;
    if (!plan.tiles.empty()) plan.tiles[0].level = 0;
  } else {
    plan.deepest = std::clamp(power, 0, 9);
  }
  return plan;
}

int64_t KeyOf(const std::vector<Tile>& tiles, int32_t deepest, const std::vector<TileState>& states) {
  int64_t key = 0;
  for (size_t i = 0; i < tiles.size() && i < states.size(); ++i) {
    const Tile& t = tiles[i];
    if (!states[i].value || t.level == kNoLevel || t.level > deepest) continue;
    key += int64_t(t.code % 10) * Pow10(deepest - t.level);
  }
  return key;
}

int64_t PressTile(const std::vector<Tile>& tiles, int32_t deepest, int32_t k, std::vector<TileState>& states) {
  states.resize(tiles.size());
  if (k < 0 || k >= static_cast<int32_t>(tiles.size()) || tiles[k].level == kNoLevel)
    return KeyOf(tiles, deepest, states);
  const int64_t ck = tiles[k].code;
  const int32_t vk = tiles[k].level;
  for (size_t i = 0; i < tiles.size(); ++i) {
    const Tile& t = tiles[i];
    const int64_t ci = t.code;
    const int32_t vi = t.level;
    if (vi == kNoLevel || vi < vk) continue;
    TileState& st = states[i];
    if (vi == vk) {
      if (vk < deepest) st.value = ci == ck;
      else if (static_cast<int32_t>(i) == k) st.value = !st.value;
      st.enabled = ci / 10 == ck / 10;
    } else {
      const int64_t path = Pow10(vi - vk) * ck;
      st.value = ci == path;
      st.enabled = path / 10 == ci / 10;
    }
  }
  return KeyOf(tiles, deepest, states);
}

int32_t FindDetailRecord(const content::ScriptFile& s, int32_t first, int64_t key) {
  if (first < 0 || key < std::numeric_limits<int32_t>::min() || key > std::numeric_limits<int32_t>::max()) return -1;
  for (int32_t r = first; r < s.RecordCount(); ++r) {
    if (s.GetField(r, 9).empty()) continue;
    if (s.GetInt(r, 9) == key) return r;
  }
  return -1;
}

int32_t GroupOfView(int32_t view_id) {
  const int32_t n = view_id - kFirstTileView;
  if (n < 0 || n > 11) return 0;
  return n / 3 + 1;
}

}  // namespace rooms::compare
