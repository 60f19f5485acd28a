/*
 * Exercises the value accessors and editing operations of the INI object on text held in memory.
 * It covers case-insensitive name matching (beyond ASCII too) and the name hash. Numeric, boolean,
 * rectangle and hex stream values fall back to the caller's default on bad input. Editing covers
 * how writes, deletes, section text, merge and assign change the saved text. Lookups are checked
 * in a large section and under concurrent reads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Ruk/Base/FileFormats/INI.h"
#include "Ruk/Base/StringList.h"
#include "Ruk/Base/Streams.h"
#include "Ruk/Base/Strings.h"

TEST(IniRead, MissingAndEmptyValues) {
  TRukIniFile ini;
  ini.LoadFromString(u"[S]\r\nempty=\r\n");
  EXPECT_EQ(ini.ReadString(u"S", u"empty", u"d"), u"");
  EXPECT_EQ(ini.ReadString(u"S", u"none", u"d"), u"d");
  EXPECT_EQ(ini.ReadString(u"T", u"empty", u"d"), u"d");
  EXPECT_TRUE(ini.ValueExists(u"s", u"EMPTY"));
  EXPECT_FALSE(ini.ValueExists(u"S", u"none"));
  EXPECT_TRUE(ini.SectionExists(u"s"));
}

TEST(IniRead, LookupsIgnoreCaseBeyondAscii) {
  TRukIniFile ini;
  ini.LoadFromString(u"[\u0421\u0435\u043A\u0446\u0438\u044F]\r\n\u041A\u043B\u044E\u0447=1\r\n");
  EXPECT_EQ(ini.ReadString(u"\u0441\u0415\u041A\u0426\u0418\u042F", u"\u043A\u041B\u042E\u0427", u""), u"1");
  // Names differing only in case beyond ASCII get the same hash, which lookups rely on.
  EXPECT_EQ(rukIniNameHash(u"\u0436abc"), rukIniNameHash(u"\u0416ABC"));
}

TEST(IniRead, NameHashIsTheElfHashOfTheUpperCasedName) {
  // Reference hash. Each character is added after a 4-bit left shift. The top nibble is folded
  // into bits 4..7 and then cleared, so h stays below 2^28. For "AB": 0x41, then 0x410+0x42 =
  // 0x452.
  auto elf = [](std::u16string_view s) {
    uint32_t h = 0;
    for (char16_t c : s) {
      h = (h << 4) + c;
      uint32_t g = h & 0xF0000000u;
      if (g) h ^= g >> 24;
      h &= ~g;
    }
    return h;
  };
  EXPECT_EQ(rukIniNameHash(u"version"), elf(u"VERSION"));
  // The long name runs past 28 bits, so the folding step is exercised.
  EXPECT_EQ(rukIniNameHash(u"AVeryLongSectionNameThatOverflows"), elf(u"AVERYLONGSECTIONNAMETHATOVERFLOWS"));
}

TEST(IniRead, Integers) {
  struct Case {
    std::u16string_view value;
    int32_t expected;
  } cases[] = {
      {u"42", 42},           {u"-17", -17},       {u"+5", 5},        {u"$1F", 31},
      {u"0x10", 16},         {u"$FFFFFFFF", -1},  {u"2147483647", 2147483647},
      {u"2147483648", 7},    {u"12a", 7},         {u" 5", 7},        {u"", 7},
      {u"true", 7},          {u"1.5", 7},
  };
  // Decimal and "$" or "0x" hex are accepted, and hex wraps to 32 bits, so $FFFFFFFF is -1.
  // Decimal overflow, trailing junk, a leading space, empty text, words and fractions all give the
  // default 7.
  for (const Case& c : cases) {
    TRukIniFile ini;
    ini.WriteString(u"S", u"k", c.value);
    EXPECT_EQ(ini.ReadInteger(u"S", u"k", 7), c.expected) << std::string(c.value.begin(), c.value.end());
  }
}

TEST(IniRead, Booleans) {
  TRukIniFile ini;
  ini.LoadFromString(u"[S]\r\nword=true\r\ntwo=2\r\nzero=0\r\n");
  // "true" is not a number, so ReadBool returns the default. Any nonzero integer is true and 0 is
  // false.
  EXPECT_FALSE(ini.ReadBool(u"S", u"word", false));
  EXPECT_TRUE(ini.ReadBool(u"S", u"word", true));
  EXPECT_TRUE(ini.ReadBool(u"S", u"two", false));
  EXPECT_FALSE(ini.ReadBool(u"S", u"zero", true));
  EXPECT_TRUE(ini.ReadBool(u"S", u"none", true));
  ini.WriteBool(u"S", u"flag", true);
  EXPECT_EQ(ini.ReadString(u"S", u"flag", u""), u"1");
  ini.WriteBool(u"S", u"flag", false);
  EXPECT_EQ(ini.ReadString(u"S", u"flag", u""), u"0");
}

TEST(IniRead, Rectangles) {
  TRukIniFile ini;
  ini.WriteRect(u"S", u"r", {-1, 2, 300, 400});
  EXPECT_EQ(ini.ReadString(u"S", u"r", u""), u"-1,2,300,400");
  EXPECT_EQ(ini.ReadRect(u"S", u"r", {}), (TRukRect{-1, 2, 300, 400}));
  const TRukRect fallback{9, 9, 9, 9};
  EXPECT_EQ(ini.ReadRect(u"S", u"none", fallback), fallback);
  // Exactly four comma-separated integers are required. Too few, too many, a non-number or empty
  // text all give the fallback.
  for (std::u16string_view bad : {u"1,2,3", u"1,2,3,4,5", u"1,2,x,4", u""}) {
    ini.WriteString(u"S", u"bad", bad);
    EXPECT_EQ(ini.ReadRect(u"S", u"bad", fallback), fallback);
  }
}

TEST(IniRead, StreamsAreLowercaseHexadecimal) {
  TRukIniFile ini;
  TRukMemoryStream source(std::vector<uint8_t>{0x00, 0xAB, 0x7F, 0xFF});
  ini.WriteStream(u"S", u"data", source);
  EXPECT_EQ(ini.ReadString(u"S", u"data", u""), u"00ab7fff");

  ini.WriteString(u"S", u"upper", u"00AB7FFF");
  // The target's ten bytes are replaced, not overwritten from position 10. Afterwards the target
  // holds the four decoded bytes with its position at 0.
  TRukMemoryStream target(std::vector<uint8_t>(10, 0x55));
  target.SetPosition(10);
  ASSERT_TRUE(ini.ReadStream(u"S", u"upper", target));
  EXPECT_EQ(target.Bytes(), source.Bytes());
  EXPECT_EQ(target.Position(), 0);

  // An odd digit count, a non-hex digit, an embedded space and a sign are all rejected. The target
  // keeps the four bytes of the earlier successful read.
  for (std::u16string_view bad : {u"abc", u"0g", u"12 3", u"+1"}) {
    ini.WriteString(u"S", u"bad", bad);
    EXPECT_FALSE(ini.ReadStream(u"S", u"bad", target));
    EXPECT_EQ(target.Size(), 4);  // left as it was
  }
  EXPECT_FALSE(ini.ReadStream(u"S", u"none", target));

  TRukMemoryStream empty;
  // Writing an empty stream removes the key instead of writing an empty value.
  ini.WriteStream(u"S", u"data", empty);
  EXPECT_FALSE(ini.ValueExists(u"S", u"data"));
}

TEST(IniRead, KeysAndSectionText) {
  TRukIniFile ini;
  ini.LoadFromString(u"[S]\r\nb=1\r\n;comment\r\n=empty key\r\na=2\r\nb=3\r\n");
  TRukStringList keys;
  keys.Add(u"stale");
  // ReadKeys clears the list first, keeps duplicate keys in file order, and leaves out the comment
  // line and the empty-key line.
  ini.ReadKeys(u"s", keys);
  EXPECT_EQ(keys.ToVector(), (std::vector<std::u16string>{u"b", u"a", u"b"}));
  EXPECT_EQ(ini.ReadSectionText(u"S"), u"b=1\r\n;comment\r\n=empty key\r\na=2\r\nb=3\r\n");
  EXPECT_EQ(ini.ReadSectionText(u"none"), u"");
}

TEST(IniWrite, WriteStringReplacesTheFirstMatchWithTheKeyAsGiven) {
  TRukIniFile ini;
  ini.LoadFromString(u"[A]\r\nKey=1\r\nother=x\r\nkey=2\r\n[B]\r\nz=0\r\n");
  // Only the first case-insensitive match is replaced, and the key is written as given ("KEY").
  // The later "key=2" stays. New keys go to the end of their section, and new sections go to the
  // end of the file.
  ini.WriteString(u"a", u"KEY", u"new");
  ini.WriteString(u"A", u"added", u"v");
  ini.WriteString(u"C", u"k", u"v");
  EXPECT_EQ(ini.SaveToString(),
            u"[A]\r\nKEY=new\r\nother=x\r\nkey=2\r\nadded=v\r\n\r\n[B]\r\nz=0\r\n\r\n[C]\r\nk=v\r\n\r\n");
}

TEST(IniWrite, WriteWithDefaultDeletesTheKey) {
  TRukIniFile ini;
  ini.WriteString(u"S", u"k", u"x", u"d");
  EXPECT_EQ(ini.ReadString(u"S", u"k", u""), u"x");
  // A value equal to the fourth argument deletes the key, while its section stays.
  ini.WriteString(u"S", u"k", u"d", u"d");
  EXPECT_FALSE(ini.ValueExists(u"S", u"k"));
  EXPECT_TRUE(ini.SectionExists(u"S"));
}

TEST(IniWrite, DeleteAndErase) {
  TRukIniFile ini;
  ini.LoadFromString(u"[A]\r\nk=1\r\nk=2\r\n[B]\r\nb=1\r\n");
  // Only the first of the duplicate keys goes, so the second value becomes visible.
  EXPECT_TRUE(ini.DeleteKey(u"A", u"K"));
  EXPECT_EQ(ini.ReadString(u"A", u"k", u""), u"2");
  EXPECT_FALSE(ini.DeleteKey(u"A", u"none"));
  EXPECT_FALSE(ini.DeleteKey(u"none", u"k"));

  EXPECT_EQ(ini.ReadString(u"B", u"b", u""), u"1");  // B is now the remembered section
  // Erasing the section just read must drop it from lookup too. The later read falls back and the
  // write re-creates B.
  EXPECT_TRUE(ini.EraseSection(u"b"));
  EXPECT_FALSE(ini.EraseSection(u"B"));
  EXPECT_EQ(ini.ReadString(u"B", u"b", u"gone"), u"gone");
  ini.WriteString(u"B", u"c", u"2");
  EXPECT_EQ(ini.SaveToString(), u"[A]\r\nk=2\r\n\r\n[B]\r\nc=2\r\n\r\n");
  ini.Clear();
  EXPECT_TRUE(ini.IsEmpty());
}

TEST(IniWrite, WriteSectionTextReplacesTheLines) {
  TRukIniFile ini;
  ini.LoadFromString(u"[S]\r\nold=1\r\n");
  ini.WriteSectionText(u"s", u"a=1\r\n\r\n;c\r\n");
  ini.WriteSectionText(u"T", u"t=1");
  EXPECT_EQ(ini.ReadSectionText(u"S"), u"a=1\r\n\r\n;c\r\n");
  EXPECT_EQ(ini.ReadString(u"T", u"t", u""), u"1");
  // Empty text leaves the section in place but with no lines, so saving skips it.
  ini.WriteSectionText(u"T", u"");
  EXPECT_TRUE(ini.SectionExists(u"T"));
  EXPECT_EQ(ini.SaveToString(), u"[S]\r\na=1\r\n\r\n;c\r\n\r\n");  // the empty section is not saved
}

TEST(IniWrite, MergeWithAndWithoutOverwrite) {
  TRukIniFile base, over;
  base.LoadFromString(u"[Common]\r\nA=base a\r\nB=base b\r\n");
  over.LoadFromString(u"[common]\r\nb=over b\r\nC=\r\n;note\r\nb=second\r\n[Extra]\r\n;whole\r\nx=1\r\n");

  TRukIniFile kept;
  kept.Assign(base);
  // Without overwrite, only keys missing from a base section are added ("C="); the later b line
  // and the comment are not. A section new to the base is copied whole, comments included.
  kept.Merge(over, false);
  EXPECT_EQ(kept.SaveToString(),
            u"[Common]\r\nA=base a\r\nB=base b\r\nC=\r\n\r\n[Extra]\r\n;whole\r\nx=1\r\n\r\n");

  TRukIniFile replaced;
  replaced.Assign(base);
  // With overwrite, B takes the first "b" value from the other file, and keys only in the base
  // stay.
  replaced.Merge(over, true);
  EXPECT_EQ(replaced.ReadString(u"Common", u"B", u""), u"over b");
  EXPECT_EQ(replaced.ReadString(u"Common", u"C", u"missing"), u"");
  EXPECT_EQ(replaced.ReadString(u"Common", u"A", u""), u"base a");
  EXPECT_EQ(replaced.ReadSectionText(u"Extra"), u";whole\r\nx=1\r\n");
}

TEST(IniWrite, AssignAndEquality) {
  TRukIniFile a, b;
  a.LoadFromString(u"[S]\r\nk=v\r\n[Empty]\r\n");
  b.LoadFromString(u"[S]\r\nk=v\r\n");
  // Equality compares saved text. A section with no lines is not saved, so it makes no difference,
  // while a value differing only in case does.
  EXPECT_TRUE(a == b);  // equal saved texts
  b.WriteString(u"S", u"k", u"V");
  EXPECT_FALSE(a == b);
  a.Assign(b);
  EXPECT_TRUE(a == b);
  // Assign copies the other file's sections, so a's empty section is gone.
  EXPECT_EQ(a.SectionCount(), 1u);
}

TEST(IniLookup, ManyKeysInOneSection) {
  TRukIniFile ini;
  std::u16string text = u"[Big]\r\n";
  for (int i = 0; i < 2000; ++i) text += u"key" + rukIntToStr(i) + u"=" + rukIntToStr(i * 3) + u"\r\n";
  ini.LoadFromString(text);
  // Every 97th key is sampled through upper-cased names. The number past the end must miss.
  for (int i = 0; i < 2000; i += 97) EXPECT_EQ(ini.ReadInteger(u"BIG", u"KEY" + rukIntToStr(i), -1), i * 3);
  EXPECT_EQ(ini.ReadInteger(u"Big", u"key2000", -1), -1);
}

TEST(IniLookup, ConcurrentReadersOfAnUnchangingFile) {
  // Language texts are read by the main thread and the worker at once.
  TRukIniFile ini;
  std::u16string text;
  for (int s = 0; s < 4; ++s) {
    text += u"[S" + rukIntToStr(s) + u"]\r\n";
    for (int k = 0; k < 300; ++k) text += u"k" + rukIntToStr(k) + u"=" + rukIntToStr(s * 1000 + k) + u"\r\n";
  }
  ini.LoadFromString(text);
  std::atomic<int> wrong{0};
  std::vector<std::thread> readers;
  // Four readers, 20 rounds each, 43 keys per round (k = 0, 7, ..., 294). No thread writes while
  // they read. For example, t=1, round=0, k=7 reads section 0 and expects 7.
  for (int t = 0; t < 4; ++t) {
    readers.emplace_back([&, t] {
      for (int round = 0; round < 20; ++round)
        for (int k = 0; k < 300; k += 7) {
          int s = (k + t + round) % 4;
          if (ini.ReadInteger(u"s" + rukIntToStr(s), u"K" + rukIntToStr(k), -1) != s * 1000 + k) ++wrong;
        }
    });
  }
  // The count is atomic because several readers may increment it at once.
  for (auto& reader : readers) reader.join();
  EXPECT_EQ(wrong.load(), 0);
}
