/*
 * Checks the package builder and reader in memory. Build commits entries to bytes and Open reads
 * them back; the tests cover round trips, case-insensitive lookup, header checks, damage and
 * crafted tables. Hand-framed packages from PackageFixtures reach cases the builder never writes.
 * OpenError turns a thrown ERukException into its message, so each case is compared with the exact
 * text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "PackageFixtures.h"
#include "Ruk/Base/Strings.h"
#include "setup/core/package/SetupPackageBuilder.h"
#include "setup/core/package/SetupPackageReader.h"

namespace {

using TEntries = std::vector<std::pair<std::u16string, TBytes>>;

TBytes Build(const TEntries& entries, uint32_t seed = kSetupPackageSeed) {
  TSetupPackageBuilder builder(seed);
  for (const auto& [name, bytes] : entries) {
    TRukMemoryStream stream(bytes);
    builder.Add(stream, name);
  }
  TRukMemoryStream out;
  builder.Commit(out, kSetupPackageDefaultLevel);
  return out.Bytes();
}

std::unique_ptr<TSetupPackageReader> Open(const TBytes& package) {
  TRukMemoryStream stream(package);
  return std::make_unique<TSetupPackageReader>(stream);
}

TBytes ExtractBytes(const TSetupPackageReader& reader, std::u16string_view name) {
  std::unique_ptr<TRukMemoryStream> stream;
  // A failed extract counts as a test failure but returns empty bytes, so the test goes on.
  EXPECT_TRUE(reader.Extract(name, stream)) << rukToUtf8(name);
  if (!stream) return {};
  // An extracted stream must start rewound at position 0.
  EXPECT_EQ(stream->Position(), 0);
  return stream->Bytes();
}

// The message of whatever opening raises, or "" when it opens.
std::u16string OpenError(const TBytes& package) {
  try {
    Open(package);
  } catch (const ERukException& e) {
    return e.Message();
  }
  return u"";
}

bool IsCorruptionError(const std::u16string& message) {
  // A flipped byte may be caught by the decoder or by the checksum and table checks, so both
  // messages count.
  return message == u"Package was corrupted" || message.starts_with(u"LZMA Error (");
}

// One entry whose NameLength reaches past the table's end.
TBytes NameBeyondTable() {
  // Ten data bytes, then Count 1, NameLength 200 and one character 'a', with TableLength 8
  // (4+2+2); 200 characters would need 400 bytes past that table.
  TBytes plain = BytesOf("0123456789");
  AppendLittleEndian(plain, 1, 4);
  AppendLittleEndian(plain, 200, 2);
  AppendLittleEndian(plain, 'a', 2);
  AppendLittleEndian(plain, 8, 4);
  return plain;
}

}  // namespace

TEST(SetupPackage, RoundTripKeepsEveryEntryInOrder) {
  TEntries entries = {{u"Install.xml", TextBytes(5000)},
                      {u"Empty.txt", {}},
                      {u"System\\vexal_menu64.dll", NoiseBytes(70000)},
                      {u"\u0420\u0443\u0441\u0441\u043a\u0438\u0439.lng", TextBytes(100, 9)}};
  auto reader = Open(Build(entries));
  ASSERT_EQ(reader->FileTable().Count(), 4);
  // Entries sit back to back in the data area, so each offset is the sum of the earlier sizes: 0,
  // 5000, 5000, 75000.
  int64_t offset = 0;
  for (int n = 0; n < 4; ++n) {
    const auto& item = reader->FileTable()[n];
    EXPECT_EQ(item.Name, entries[n].first);
    EXPECT_EQ(item.Offset, offset);
    EXPECT_EQ(item.Size, static_cast<int64_t>(entries[n].second.size()));
    EXPECT_EQ(ExtractBytes(*reader, item.Name), entries[n].second);
    offset += item.Size;
  }
  std::unique_ptr<TRukMemoryStream> none;
  EXPECT_FALSE(reader->Extract(u"Missing.txt", none));
  EXPECT_FALSE(none);
  // A prefix of a name does not match; the whole name is needed.
  EXPECT_FALSE(reader->Exists(u"Install.xm"));
}

TEST(SetupPackage, PackageWithoutEntriesHoldsOnlyTheTable) {
  TBytes package = Build({});
  // Bytes 8 and 9 are the low half of the plain-size field after the magic and checksum; an empty
  // table is Count (4) plus TableLength (4), which is 8 bytes.
  EXPECT_EQ(package[8] | package[9] << 8, 8);  // Count 0 and TableLength 4
  EXPECT_EQ(Open(package)->FileTable().Count(), 0);
  EXPECT_EQ(Open(FramePackage(PlainContent({}, {}), kSetupPackageSeed)).get()->FileTable().Count(), 0);
}

TEST(SetupPackage, NamesMatchIgnoringCaseAndOnlyTheFirstDuplicateIsFound) {
  auto reader = Open(Build({{u"Uninstall.ini", BytesOf("first")},
                            {u"UNINSTALL.INI", BytesOf("second")},
                            {u"\u0416.txt", BytesOf("cyrillic")}}));
  EXPECT_TRUE(reader->Exists(u"uninstall.ini"));
  // Of two names that are equal ignoring case, the first one added is returned.
  EXPECT_EQ(ExtractBytes(*reader, u"UNINSTALL.INI"), BytesOf("first"));
  // Case folding also covers Cyrillic, so the capital and small forms of the letter match.
  EXPECT_EQ(ExtractBytes(*reader, u"\u0436.TXT"), BytesOf("cyrillic"));
}

TEST(SetupPackage, TrailingBytesAreIgnored) {
  TBytes package = Build({{u"a.txt", TextBytes(3000)}});
  package.insert(package.end(), 4096, 0xAB);
  EXPECT_EQ(ExtractBytes(*Open(package), u"a.txt"), TextBytes(3000));
}

TEST(SetupPackage, CommitTwiceWritesTheSamePackage) {
  TSetupPackageBuilder builder(kSetupPackageSeed);
  TRukMemoryStream entry(BytesOf("abc"));
  builder.Add(entry, u"a");
  TRukMemoryStream first, second;
  builder.Commit(first, 4);
  builder.Commit(second, 4);
  EXPECT_EQ(first.Bytes(), second.Bytes());
}

TEST(SetupPackage, AddCopiesFromTheStreamPosition) {
  TSetupPackageBuilder builder(kSetupPackageSeed);
  TRukMemoryStream entry(BytesOf("headerBODY"));
  // Add copies from the current position to the end, so "headerBODY" at position 6 gives "BODY".
  entry.SetPosition(6);
  builder.Add(entry, u"body");
  TRukMemoryStream out;
  builder.Commit(out, 4);
  EXPECT_EQ(ExtractBytes(*Open(out.Bytes()), u"body"), BytesOf("BODY"));
}

TEST(SetupPackage, EveryMagicByteIsCheckedBeforeDecompression) {
  // A payload whose first deciphered byte is an invalid LZMA property: only
  // an accepted magic gets as far as the decoder.
  TBytes package = BytesOf("IPK5");
  // The checksum is 0 and the size is 10; neither is reached, because the magic check comes first
  // and the decoder fails next.
  AppendLittleEndian(package, 0, 4);
  AppendLittleEndian(package, 10, 4);
  package.push_back(static_cast<uint8_t>(0xFF ^ Keystream(kSetupPackageSeed, 1)[0]));
  package.insert(package.end(), 8, 0);
  EXPECT_EQ(OpenError(package), u"LZMA Error (4)");
  for (int n = 0; n < 4; ++n) {
    TBytes wrong = package;
    // Each magic byte changed on its own must be refused before decoding, which the message other
    // than the LZMA error shows.
    wrong[n] ^= 0x20;
    EXPECT_EQ(OpenError(wrong), u"Package was corrupted") << n;
  }
}

TEST(SetupPackage, DamagedPackagesFail) {
  TBytes package = Build({{u"a.bin", NoiseBytes(40000)}, {u"b.txt", TextBytes(40000)}});
  TBytes flipped = package;
  flipped[package.size() / 2] ^= 0x01;
  EXPECT_TRUE(IsCorruptionError(OpenError(flipped)));

  // Cutting 100 bytes leaves the decoder short of its input.
  TBytes truncated(package.begin(), package.begin() + static_cast<ptrdiff_t>(package.size() - 100));
  EXPECT_EQ(OpenError(truncated), u"Package was corrupted");

  TBytes wrongChecksum = package;
  // Byte 4 lies in the checksum field.
  wrongChecksum[4] ^= 0x80;
  EXPECT_EQ(OpenError(wrongChecksum), u"Package was corrupted");

  // Eleven bytes end inside the 12-byte header, so reading the header itself fails.
  EXPECT_EQ(OpenError(TBytes(package.begin(), package.begin() + 11)), u"Stream read error");
}

TEST(SetupPackage, AnotherSeedDoesNotOpen) {
  // Another seed gives another keystream, so the payload deciphers to garbage.
  TBytes package = Build({{u"a.txt", TextBytes(10000)}}, kSetupPackageSeed ^ 1);
  EXPECT_TRUE(IsCorruptionError(OpenError(package)));
}

TEST(SetupPackage, ImpossiblePlainSizeFailsCleanly) {
  TBytes plain = PlainContent({}, {});
  // A plain size of all ones or zero disagrees with the 8 bytes actually present.
  EXPECT_EQ(OpenError(FramePackage(plain, kSetupPackageSeed, 0xFFFFFFFFu)), u"Package was corrupted");
  EXPECT_EQ(OpenError(FramePackage(plain, kSetupPackageSeed, 0)), u"Package was corrupted");
}

// The checksum guards against damage, not against a crafted table.
TEST(SetupPackage, CraftedTablesAreRejected) {
  TBytes data = BytesOf("0123456789");
  struct Case {
    const char* what;
    TBytes plain;
  } cases[] = {
      {"content shorter than TableLength", TBytes{1, 0}},
      {"TableLength negative", PlainContent(data, {}, {}, -4)},
      {"TableLength below Count", PlainContent(data, {}, {}, 3)},
      {"TableLength beyond content", PlainContent(data, {}, {}, 15)},
      {"TableLength at INT32_MAX", PlainContent(data, {}, {}, INT32_MAX)},
      {"Count negative", PlainContent(data, {}, -1)},
      {"Count beyond table", PlainContent(data, {{u"a", 0, 1}}, 2)},
      {"Count huge", PlainContent(data, {}, INT32_MAX)},
      {"name beyond table", NameBeyondTable()},
      {"Offset negative", PlainContent(data, {{u"a", -1, 1}})},
      {"Offset beyond content", PlainContent(data, {{u"a", 1000, 0}})},
      {"Size beyond content", PlainContent(data, {{u"a", 2, 100}})},
      {"Size negative", PlainContent(data, {{u"a", 2, -1}})},
      {"Offset + Size overflows", PlainContent(data, {{u"a", 5, INT64_MAX - 2}})},
  };
  // FramePackage checksums the crafted content, so only the reader's table checks can refuse
  // these, and each must give the corruption message.
  for (const auto& c : cases)
    EXPECT_EQ(OpenError(FramePackage(c.plain, kSetupPackageSeed)), u"Package was corrupted") << c.what;

  // A valid control: entries may overlap and come out of order, and "a" at offset 2 with size 3 of
  // "0123456789" gives "234".
  auto reader = Open(FramePackage(PlainContent(data, {{u"a", 2, 3}, {u"b", 0, 10}}), kSetupPackageSeed));
  EXPECT_EQ(ExtractBytes(*reader, u"a"), BytesOf("234"));
}

TEST(SetupPackage, SaveToFileAndOpenByName) {
  auto folder = std::filesystem::temp_directory_path() / "vexal-package-test";
  std::filesystem::create_directories(folder);
  std::u16string fileName = (folder / "Uninstall.dat").u16string();
  {
    TSetupPackageBuilder builder(kSetupPackageSeed);
    TRukMemoryStream ini(BytesOf("[Common]\r\n"));
    builder.Add(ini, u"Uninstall.ini");
    builder.SaveToFile(fileName, 4);
  }
  TSetupPackageReader reader(fileName);
  EXPECT_EQ(ExtractBytes(reader, u"Uninstall.ini"), BytesOf("[Common]\r\n"));
  std::filesystem::remove_all(folder);
}
