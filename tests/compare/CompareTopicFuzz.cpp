// Topic scripts over arbitrary bytes: read the tiles, press each one twice in turn and look up every
// key. Levels stay -1..9, the tile count at most 20, a key that matches names a record past the first
// "ITEM", and nothing overflows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "content/ScriptFile.h"
#include "rooms/library/CompareTopic.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace rooms::compare;
  content::ScriptFile script;
  if (!script.LoadBytes(std::span<const uint8_t>(data, size))) return 0;
  const TopicPlan plan = ReadTopic(script);
  if (plan.tiles.size() > static_cast<size_t>(kMaxTiles) || plan.deepest < 0 || plan.deepest > 9) std::abort();
  std::vector<TileState> states(plan.tiles.size());
  for (int32_t k = 0; k < static_cast<int32_t>(plan.tiles.size()); ++k) {
    const Tile& t = plan.tiles[k];
    if (t.level < kNoLevel || t.level > 9) std::abort();
    for (int pass = 0; pass < 2; ++pass) {
      const int64_t key = PressTile(plan.tiles, plan.deepest, k, states);
      if (key < 0) std::abort();
      const int32_t record = FindDetailRecord(script, plan.first_item, key);
      if (record != -1 && record < plan.first_item) std::abort();
    }
  }
  return 0;
}
