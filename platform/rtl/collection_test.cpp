/*
 * Checks the growth rule, the out-of-range answers and the sorted order of the collections. Items
 * copies the contents into a vector, so that a whole collection is compared in one step.
 */
#include "platform/rtl/collection.h"

#include <gtest/gtest.h>

namespace {

class TNumbers : public TSortedCollection<int> {
 public:
  using TSortedCollection<int>::TSortedCollection;
  int Compare(const int& a, const int& b) const override { return a < b ? -1 : a > b ? 1 : 0; }
};

std::vector<int> Items(const TCollection<int>& c) {
  std::vector<int> v;
  c.ForEach([&](const int* i) { v.push_back(*i); });
  return v;
}

TEST(Collection, GrowsByDeltaAndStopsWhenFull) {
  TCollection<int> c(2, 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(c.AtInsert(c.Count(), std::make_unique<int>(i)));
  // The third insert finds Count at the limit of 2 and raises it by Delta to 5.
  EXPECT_EQ(c.Limit(), 5);
  TCollection<int> fixed(1, 0);
  EXPECT_TRUE(fixed.AtInsert(0, std::make_unique<int>(1)));
  // With Delta 0 the limit of 1 cannot grow, so the second item is refused.
  EXPECT_FALSE(fixed.AtInsert(0, std::make_unique<int>(2)));
  EXPECT_FALSE(c.AtInsert(9, std::make_unique<int>(9)));  // beyond the end
  TCollection<int> huge(MaxCollectionSize + 100, 10);
  EXPECT_EQ(huge.Limit(), MaxCollectionSize);
}

TEST(Collection, AtFreeFirstThatAndOutOfRange) {
  TCollection<int> c(4, 4);
  for (int i : {5, 6, 7}) c.AtInsert(c.Count(), std::make_unique<int>(i));
  c.AtFree(1);
  EXPECT_EQ(Items(c), (std::vector<int>{5, 7}));
  EXPECT_EQ(*c.FirstThat([](const int* i) { return *i > 5; }), 7);
  EXPECT_EQ(c.FirstThat([](const int* i) { return *i > 9; }), nullptr);
  EXPECT_EQ(c.At(2), nullptr);
  EXPECT_EQ(c.At(-1), nullptr);
}

TEST(SortedCollection, SearchAndDuplicates) {
  TNumbers c(10, 10);
  for (int i : {30, 10, 20, 10}) c.Insert(std::make_unique<int>(i));
  // The second 10 is found by Search and turned down by Insert.
  EXPECT_EQ(Items(c), (std::vector<int>{10, 20, 30}));  // no duplicates by default
  int index;
  EXPECT_TRUE(c.Search(20, index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(c.Search(25, index));
  // 25 is missing; the index is where it would go, between 20 and 30.
  EXPECT_EQ(index, 2);
  c.Duplicates = true;
  c.Insert(std::make_unique<int>(20));
  EXPECT_EQ(Items(c), (std::vector<int>{10, 20, 20, 30}));
  EXPECT_TRUE(c.Search(20, index));
  EXPECT_EQ(index, 1);  // the first of the equal items
}

}  // namespace
