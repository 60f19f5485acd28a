/*
 * Tests the language list: Add keeps the items sorted by display name, ignoring case, and returns
 * where each one landed, equal names going after those already there. DefaultIndex picks the item
 * for the given UI language, otherwise English (1033), otherwise the first by name.
 */
#include "Ruk/Base/MUI/LanguageList.h"

#include <gtest/gtest.h>

namespace {
TRukLanguageList ListOf(std::initializer_list<TRukLanguageList::TItem> items) {
  TRukLanguageList list;
  for (const auto& item : items) list.Add(item);
  return list;
}
}  // namespace

TEST(LanguageList, KeepsDisplayNameOrderWithEqualNamesInTheOrderAdded) {
  TRukLanguageList list;
  EXPECT_EQ(list.Add({u"Russian", 1049, 0}), 0u);
  // deutsch goes before Russian although lower-case d comes after R in ASCII, so names compare
  // without case.
  EXPECT_EQ(list.Add({u"deutsch", 1031, 1}), 0u);
  EXPECT_EQ(list.Add({u"English", 1033, 2}), 1u);
  EXPECT_EQ(list.Add({u"DEUTSCH", 2055, 3}), 1u);  // after the equal name
  std::vector<intptr_t> order;
  // Data holds the order of adding, so this reads the sorted order back.
  for (size_t i = 0; i < list.Count(); ++i) order.push_back(list[i].Data);
  EXPECT_EQ(order, (std::vector<intptr_t>{1, 3, 2, 0}));
}

TEST(LanguageList, DefaultIsTheDisplayLanguageThenEnglishThenTheFirst) {
  const TRukLanguageList all = ListOf({{u"Russian", 1049, 0}, {u"Deutsch", 1031, 1}, {u"English", 1033, 2}});
  const TRukLanguageList noEnglish = ListOf({{u"russian", 1049, 0}, {u"Polski", 1045, 1}, {u"Deutsch", 1031, 2}});
  // Same language number and names equal but for case, added with Data 4 first.
  const TRukLanguageList twins = ListOf({{u"Same", 1, 4}, {u"same", 1, 3}});
  struct {
    const TRukLanguageList& list;
    int uiLanguage;
    intptr_t chosen;
  } cases[] = {
      {all, 1031, 1},       {all, 1036, 2},  // no French file: English
      {noEnglish, 1036, 2},                  // first by display name
      {twins, 1, 4},                         // the first of equal ones
  };
  for (const auto& c : cases) {
    const ptrdiff_t index = c.list.DefaultIndex(c.uiLanguage);
    ASSERT_GE(index, 0);
    EXPECT_EQ(c.list[static_cast<size_t>(index)].Data, c.chosen) << c.uiLanguage;
  }
  // An empty list has no default and gives -1.
  EXPECT_EQ(TRukLanguageList().DefaultIndex(1033), -1);
}
