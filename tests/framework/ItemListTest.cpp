#include <gtest/gtest.h>

#include "view/ItemList.h"

TEST(ItemList, PositionsFromOneWithClampedInsertion) {
  ItemList<int> l;
  EXPECT_EQ(l.Insert(5, 10), 1);  // beyond the end appends
  EXPECT_EQ(l.Insert(0, 5), 1);   // 0 or less inserts at 1
  EXPECT_EQ(l.Append(20), 3);
  EXPECT_EQ(l.Insert(2, 7), 2);
  std::vector<int> got;
  for (int p = 1; p <= l.Count(); ++p) got.push_back(l.At(p));
  EXPECT_EQ(got, (std::vector<int>{5, 7, 10, 20}));
  int v = 0;
  EXPECT_FALSE(l.Get(0, v));
  EXPECT_FALSE(l.Get(5, v));
  EXPECT_EQ(l.Remove(9), -1);
  EXPECT_EQ(l.Find(10), 3);
  EXPECT_EQ(l.Find(99), -1);
  EXPECT_EQ(l.Swap(1, 4), 0);
  EXPECT_EQ(l.At(1), 20);
  EXPECT_EQ(l.Capacity(), 100);
  for (int i = 0; i < 100; ++i) l.Append(i);
  EXPECT_EQ(l.Capacity(), 200);
}

TEST(ItemList, RemovingDuringForwardWalkSkipsNothing) {
  ItemList<int> l;
  for (int i = 1; i <= 6; ++i) l.Append(i);
  ItemListIterator<int> it(l);
  it.First();
  std::vector<int> seen;
  for (int v; it.Next(v);) {
    seen.push_back(v);
    if (v == 2) l.RemoveElement(2);  // the current element
    if (v == 3) l.RemoveElement(1);  // one before it
    if (v == 4) l.Insert(1, 100);    // an insertion before it
    if (v == 5) l.Insert(ItemList<int>::kAppend, 7);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(ItemList, RemovingDuringBackwardWalkSkipsNothing) {
  ItemList<int> l;
  for (int i = 1; i <= 4; ++i) l.Append(i);
  ItemListIterator<int> it(l);
  it.Last();
  std::vector<int> seen;
  for (int v; it.Previous(v);) {
    seen.push_back(v);
    if (v == 3) l.RemoveElement(3);
  }
  EXPECT_EQ(seen, (std::vector<int>{4, 3, 2, 1}));
}

TEST(ItemList, IteratorOutlivingItsListIsHarmless) {
  auto l = std::make_unique<ItemList<int>>();
  l->Append(1);
  ItemListIterator<int> it(*l);
  l.reset();
  int v;
  EXPECT_FALSE(it.Next(v));
}
