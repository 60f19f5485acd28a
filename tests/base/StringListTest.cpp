/*
 * Tests for TRukStringList covering positional edits, case-folded lookup, name=value access, owned
 * per-line objects, conversion to and from text, plain, logical and custom sorting, and a sorted
 * list under each duplicate policy. The Tracked helper counts its live instances through a shared
 * counter. That count shows when the list destroys an object it owns. Expected contents are
 * compared through ToVector with vectors built by Lines.
 */
#include <gtest/gtest.h>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/StringList.h"

namespace {
std::vector<std::u16string> Lines(std::initializer_list<const char16_t*> lines) {
  return std::vector<std::u16string>(lines.begin(), lines.end());
}

// Construction increments and destruction decrements the referenced counter, so it reports how
// many instances still exist. The counter must outlive every instance.
class Tracked : public TRukObject {
 public:
  explicit Tracked(int& alive) : alive_(alive) { ++alive_; }
  ~Tracked() override { --alive_; }

 private:
  int& alive_;
};
}  // namespace

TEST(StringList, AddInsertDeleteAndLookupIgnoringCase) {
  // Inserting at 1 puts Gamma between the two initial lines.
  TRukStringList list{u"Alpha", u"beta"};
  list.Insert(1, u"Gamma");
  EXPECT_EQ(list.ToVector(), Lines({u"Alpha", u"Gamma", u"beta"}));
  EXPECT_EQ(list.IndexOf(u"BETA"), 2);
  EXPECT_EQ(list.IndexOf(u"\u0416\u0443\u043A"), -1);
  list.Add(u"\u0416\u0443\u043A");
  EXPECT_EQ(list.IndexOf(u"\u0436\u0423\u043a"), 3);  // Cyrillic, case folded in the locale
  // Lookup compares whole lines, so a prefix does not match.
  EXPECT_EQ(list.IndexOf(u"Alph"), -1);
  list.Delete(0);
  EXPECT_EQ(list[0], u"Gamma");
  // With three lines, index 9 is out of range for both Delete and Insert.
  EXPECT_THROW(list.Delete(9), ERukListError);
  EXPECT_THROW(list.Insert(9, u"x"), ERukListError);
  list.SetCaseSensitive(true);
  EXPECT_EQ(list.IndexOf(u"BETA"), -1);
}

TEST(StringList, NamesAndValues) {
  TRukStringList list{u"Dest=C:\\Apps", u"plain", u"Empty=", u"Key=a=b"};
  EXPECT_EQ(list.Values(u"dest"), u"C:\\Apps");
  EXPECT_EQ(list.Values(u"key"), u"a=b");      // split at the first "="
  EXPECT_EQ(list.Values(u"plain"), u"");       // a line without "=" has no name
  EXPECT_EQ(list.IndexOfName(u"plain"), -1);
  // Names still returns the whole text of a line without "=", even though IndexOfName does not
  // find it.
  EXPECT_EQ(list.Names(1), u"plain");
  EXPECT_EQ(list.ValueFromIndex(3), u"a=b");
  list.SetValue(u"DEST", u"D:\\");
  EXPECT_EQ(list[0], u"Dest=D:\\");            // the stored name keeps its case
  // An unknown name is appended as a new line at the end.
  list.SetValue(u"New", u"1");
  EXPECT_EQ(list[4], u"New=1");
  list.SetValue(u"key", u"");                  // an empty value removes the line
  EXPECT_EQ(list.IndexOfName(u"Key"), -1);
  // After the Key line was removed, index 2 is the Empty= line.
  list.SetValueFromIndex(2, u"filled");
  EXPECT_EQ(list[2], u"Empty=filled");
}

TEST(StringList, ObjectsAreOwnedPerLine) {
  int alive = 0;
  {
    TRukStringList list;
    // Ownership passes to the list. Only Tracked counts, so one of the two objects shows in alive.
    list.Add(u"one", std::make_unique<Tracked>(alive));
    list.Add(u"two", std::make_unique<TRukBoxed<int>>(42));
    list.Add(u"three");
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(list.ObjectAs<TRukBoxed<int>>(1)->Value, 42);
    // ObjectAs yields null when the stored object is of another type.
    EXPECT_EQ(list.ObjectAs<Tracked>(1), nullptr);
    EXPECT_EQ(list.Objects(2), nullptr);
    EXPECT_EQ(list.IndexOfObject(list.Objects(1)), 1);
    // Sorted order is one, three, two.
    list.Sort();  // objects travel with their lines
    EXPECT_EQ(list[2], u"two");
    EXPECT_EQ(list.ObjectAs<TRukBoxed<int>>(2)->Value, 42);
    // Deleting the line destroys its Tracked object, dropping alive to 0.
    list.Delete(0);  // "one"
    EXPECT_EQ(alive, 0);
    list.PutObject(0, std::make_unique<Tracked>(alive));
    // ExtractObject returns ownership and leaves an empty slot. alive stays 1 because taken still
    // holds the object.
    std::unique_ptr<TRukObject> taken = list.ExtractObject(0);
    EXPECT_EQ(list.Objects(0), nullptr);
    EXPECT_EQ(alive, 1);
    // Once put back, the object is destroyed with the list at the end of the scope.
    list.PutObject(0, std::move(taken));
  }
  EXPECT_EQ(alive, 0);
}

TEST(StringList, TextUsesCrLfAndReadsEveryLineBreak) {
  TRukStringList list{u"a", u"", u"b"};
  // Every line, including the last, is followed by CRLF.
  EXPECT_EQ(list.Text(), u"a\r\n\r\nb\r\n");
  // CRLF, lone LF and lone CR each end a line, and a trailing break adds no empty line.
  list.SetText(u"x\r\ny\nz\rw\r\n");
  EXPECT_EQ(list.ToVector(), Lines({u"x", u"y", u"z", u"w"}));
  // Leading breaks yield empty lines, and a final line without a break is kept.
  list.SetText(u"\n\nlast");
  EXPECT_EQ(list.ToVector(), Lines({u"", u"", u"last"}));
  list.SetText(u"");
  EXPECT_TRUE(list.Empty());
}

TEST(StringList, SortAndLogicalSort) {
  TRukStringList list{u"Lang10.lng", u"lang2.lng", u"Lang1.lng", u"b", u"A"};
  // Plain sort compares character by character ignoring case, so Lang10 precedes lang2 because '1'
  // < '2'.
  list.Sort();
  EXPECT_EQ(list.ToVector(), Lines({u"A", u"b", u"Lang1.lng", u"Lang10.lng", u"lang2.lng"}));
  // Logical sort compares digit runs by value: 1 < 2 < 10.
  list.LogicalSort();
  EXPECT_EQ(list.ToVector(), Lines({u"A", u"b", u"Lang1.lng", u"lang2.lng", u"Lang10.lng"}));
  // The comparator returns the length difference. Equal-length lines ("A"/"b", Lang1/lang2) stay
  // in their previous order in the expected result.
  list.CustomSort([](const TRukStringList& l, size_t a, size_t b) {
    return static_cast<int>(l[a].size()) - static_cast<int>(l[b].size());
  });
  EXPECT_EQ(list.ToVector(), Lines({u"A", u"b", u"Lang1.lng", u"lang2.lng", u"Lang10.lng"}));
}

TEST(StringList, SortedListKeepsOrderAndHandlesDuplicates) {
  TRukStringList list{u"pear", u"Apple", u"fig"};
  // Switching to sorted reorders the existing lines at once.
  list.SetSorted(true);
  EXPECT_EQ(list.ToVector(), Lines({u"Apple", u"fig", u"pear"}));
  size_t index = 99;
  EXPECT_TRUE(list.Find(u"FIG", index));
  EXPECT_EQ(index, 1u);
  // On a miss the index tells where the line would be inserted: grape falls between fig and pear.
  EXPECT_FALSE(list.Find(u"grape", index));
  EXPECT_EQ(index, 2u);  // where it would go

  EXPECT_EQ(list.Add(u"APPLE"), 0u);  // Ignore: the index of the line already there
  EXPECT_EQ(list.Count(), 3u);
  list.SetDuplicates(TRukDuplicates::Error);
  EXPECT_THROW(list.Add(u"Pear"), ERukListError);
  list.SetDuplicates(TRukDuplicates::Accept);
  // Under Accept the duplicate goes after the existing equal line.
  EXPECT_EQ(list.Add(u"FIG"), 2u);
  EXPECT_EQ(list.ToVector(), Lines({u"Apple", u"fig", u"FIG", u"pear"}));
  // The list is now Apple, banana, fig, FIG, pear, which puts pear at 4.
  EXPECT_EQ(list.Add(u"banana"), 1u);
  EXPECT_EQ(list.IndexOf(u"PEAR"), 4);

  // Positional Insert and Put are refused while the list is sorted.
  EXPECT_THROW(list.Insert(0, u"z"), ERukListError);
  EXPECT_THROW(list.Put(0, u"z"), ERukListError);
  list.Add(u"a=z");
  list.SetValue(u"A", u"zz");  // re-files the changed line
  EXPECT_EQ(list.ToVector(), Lines({u"a=zz", u"Apple", u"banana", u"fig", u"FIG", u"pear"}));
}

TEST(StringList, AddStringsCopiesTextsEvenFromItself) {
  TRukStringList list{u"a", u"b"};
  // Appending the list to itself copies the two original lines once.
  list.AddStrings(list);
  EXPECT_EQ(list.ToVector(), Lines({u"a", u"b", u"a", u"b"}));
  TRukStringList copy;
  copy.Add(u"old");
  // AssignStrings replaces the existing "old" line instead of appending.
  copy.AssignStrings(list);
  EXPECT_EQ(copy.Count(), 4u);
}
