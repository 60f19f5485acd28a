/*
 * Checks that the object list owns its items. Each Item shares one counter that rises on
 * construction and falls on destruction, so it tracks how many items are alive. The test follows
 * it while items are added, sorted, extracted and removed, and expects zero once the list leaves
 * scope.
 */
#include <gtest/gtest.h>

#include "Ruk/Base/ObjectList.h"

namespace {
struct Item {
  Item(int v, int& alive) : value(v), alive(alive) { ++alive; }
  virtual ~Item() { --alive; }
  int value;
  int& alive;
};
struct Special : Item {
  using Item::Item;
};
}  // namespace

TEST(ObjectList, OwnsItemsAndHandsThemBackOnExtract) {
  int alive = 0;
  {
    TRukObjectList<Item> list;
    list.Emplace(3, alive);
    Special& special = list.Emplace<Special>(1, alive);
    list.Insert(0, std::make_unique<Item>(2, alive));
    EXPECT_EQ(alive, 3);
    // Insert at 0 pushed the first item and the Special to positions 1 and 2.
    EXPECT_EQ(list.IndexOf(&special), 2);
    list.Sort([](const Item& a, const Item& b) { return a.value < b.value; });
    std::vector<int> values;
    for (const Item& item : list) values.push_back(item.value);
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));

    // After sorting by value the Special (value 1) is first; extraction moves ownership to taken,
    // so alive stays at 3.
    std::unique_ptr<Item> taken = list.Extract(0);
    EXPECT_EQ(taken.get(), &special);
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_TRUE(list.Remove(&list[1]));
    // taken is no longer in the list, so Remove reports false and destroys nothing.
    EXPECT_FALSE(list.Remove(taken.get()));
    EXPECT_EQ(alive, 2);
    EXPECT_THROW(list[5], ERukListError);
    EXPECT_THROW(list.Add(nullptr), ERukArgumentError);
  }
  EXPECT_EQ(alive, 0);
}
