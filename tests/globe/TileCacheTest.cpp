#include <gtest/gtest.h>

#include <vector>

#include "engine/globe/TileCache.h"

using globe::TileCache;

namespace {

int32_t Key(int32_t face, int32_t tile) { return (tile << 8) | face; }

// A cache of exactly `buffers` buffers whose tiles are filled with their face number.
void Prepare(TileCache& cache, int32_t buffers, std::vector<int32_t>* decoded = nullptr) {
  cache.minimumTiles = buffers;
  cache.spareTiles = 0;
  cache.allocationLimit = buffers;
  cache.SetTilesPerFace(4);
  cache.SetDecoder([decoded](int32_t key, uint8_t* out) {
    out[0] = static_cast<uint8_t>(key & 255);
    if (decoded) decoded->push_back(key);
  });
  ASSERT_TRUE(cache.Prepare());
  ASSERT_EQ(cache.Allocated(), buffers);
}

}  // namespace

TEST(TileCache, EvictsTheTileReleasedLongestAgoNeverALockedOne) {
  TileCache cache;
  std::vector<int32_t> decoded;
  Prepare(cache, 5, &decoded);
  const int32_t a = Key(0, 0), b = Key(1, 0), c = Key(2, 0), d = Key(3, 0), e = Key(4, 0);
  for (int32_t key : {a, b, c, d, e}) {
    cache.Acquire(key, -1);
    cache.Release(key);
  }
  EXPECT_EQ(decoded.size(), 5u);
  EXPECT_EQ(cache.Used(), 5);
  // a, released first, is locked again: b is now the oldest unlocked tile.
  cache.Acquire(a, -1);
  EXPECT_EQ(decoded.size(), 5u);
  cache.Acquire(Key(5, 0), -1);
  EXPECT_FALSE(cache.IsResident(b));
  EXPECT_TRUE(cache.IsResident(a));
  EXPECT_TRUE(cache.IsResident(c));
  // Releasing a makes it the most recent: c, then d go next.
  cache.Release(a);
  cache.Acquire(Key(0, 1), Key(5, 0));
  EXPECT_FALSE(cache.IsResident(c));
  cache.Acquire(Key(0, 2), Key(0, 1));
  EXPECT_FALSE(cache.IsResident(d));
  EXPECT_TRUE(cache.IsResident(a));
  EXPECT_TRUE(cache.IsResident(e));
  cache.ReleaseAll();
  EXPECT_EQ(cache.LockedCount(), 0);
  // Order now: e, a, 5/0, 0/1, 0/2 from oldest; e goes next.
  cache.Acquire(Key(1, 3), -1);
  EXPECT_FALSE(cache.IsResident(e));
  EXPECT_TRUE(cache.IsResident(a));
}

TEST(TileCache, LockSlotsCountHolders) {
  TileCache cache;
  Prepare(cache, 8);
  const uint8_t* first = cache.Acquire(Key(2, 1), -1);
  EXPECT_EQ(cache.Acquire(Key(2, 1), -1), first);
  EXPECT_EQ(first[0], 2);
  EXPECT_EQ(cache.LockedCount(), 1);
  cache.Release(Key(2, 1));
  EXPECT_EQ(cache.LockedCount(), 1);
  cache.Release(Key(2, 1));
  EXPECT_EQ(cache.LockedCount(), 0);
  EXPECT_EQ(cache.DecodeCount(), 1);
}

TEST(TileCache, TouchedTileSet) {
  TileCache cache;
  Prepare(cache, 8);
  cache.Acquire(Key(3, 2), -1);  // bit 4 * 3 + 2
  cache.ReleaseAll();
  EXPECT_TRUE(cache.IsTouched(14));
  EXPECT_EQ(cache.Touched()[1], 1 << 6);
  cache.ClearTouched();
  EXPECT_FALSE(cache.IsTouched(14));
}

TEST(TileCache, BudgetAndAllocationFailure) {
  TileCache cache;
  cache.SetTilesPerFace(1);
  // The full budget less the spare tiles.
  ASSERT_TRUE(cache.Prepare());
  EXPECT_EQ(cache.Allocated(), TileCache::kMaxBuffers - 6);
  // Fewer than the minimum: failure, nothing held.
  cache.allocationLimit = 15;
  EXPECT_FALSE(cache.Prepare());
  EXPECT_FALSE(cache.Ready());
  EXPECT_EQ(cache.Allocated(), 0);
  // At least the minimum but no more than the spare count: the minimum stays.
  cache.minimumTiles = 12;
  cache.spareTiles = 24;
  cache.allocationLimit = 20;
  ASSERT_TRUE(cache.Prepare());
  EXPECT_EQ(cache.Allocated(), 12);
  cache.allocationLimit = 40;
  ASSERT_TRUE(cache.Prepare());
  EXPECT_EQ(cache.Allocated(), 16);
}
