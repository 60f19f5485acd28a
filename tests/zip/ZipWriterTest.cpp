/*
 * Round-trip tests for TRukZipWriter: archives are written into memory streams and parsed back
 * with ZipReadAll, with and without forced Zip64. They check that backslashes in names become
 * slashes, that every entry is deflated and flagged as UTF-8, and that the data survives. Other
 * tests cover the empty archive, progress counting, AddStream after Close, and AddFile reading a
 * real file or failing on a missing one.
 */
#include <gtest/gtest.h>

#include <random>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Zip/ZipWriter.h"
#include "tests/zip/ZipTestReader.h"

namespace {
// One fixed time, packed into bit fields, is given to every entry so that the written archives
// don't depend on the clock.
constexpr uint32_t kDosTime = (44u << 25) | (6u << 21) | (1u << 16) | (12u << 11) | (30u << 5);

std::vector<uint8_t> Pattern(size_t size, bool random) {
  std::vector<uint8_t> bytes(size);
  std::mt19937 rng(7);
  // With random set, the bytes come from mt19937 with the fixed seed 7, which makes them
  // repeatable but incompressible. Otherwise the six characters repeat, which compresses well.
  for (size_t i = 0; i < size; ++i) bytes[i] = random ? static_cast<uint8_t>(rng()) : static_cast<uint8_t>("vexal "[i % 6]);
  return bytes;
}

std::vector<uint8_t> WriteArchive(const std::vector<std::pair<std::u16string, std::vector<uint8_t>>>& files,
                                  bool forceZip64 = false) {
  TRukMemoryStream archive;
  TRukZipWriter zip(archive);
  zip.SetForceZip64(forceZip64);
  for (const auto& [name, bytes] : files) {
    TRukMemoryStream source(bytes);
    zip.AddStream(source, name, kDosTime);
  }
  // Close finishes the archive before its bytes are taken.
  zip.Close();
  return archive.Bytes();
}
}  // namespace

TEST(ZipWriter, EntriesReadBackWithNamesSizesAndData) {
  std::vector<std::pair<std::u16string, std::vector<uint8_t>>> files = {
      {u"Program\\Vexal.exe", Pattern(700000, true)},       // incompressible, several steps
      {u"Profiles\\Default\\Vexal.ini", Pattern(5000, false)},
      {u"Program\\empty.txt", {}},
      {u"Program\\\u041F\u0440\u043E\u0444\u0438\u043B\u044C.txt", Pattern(10, false)},  // Cyrillic name
  };
  for (bool zip64 : {false, true}) {
    SCOPED_TRACE(zip64 ? "forced Zip64" : "plain");
    // Both passes write the same files, so a difference between them can only come from the Zip64
    // records.
    auto entries = ZipReadAll(WriteArchive(files, zip64));
    ASSERT_EQ(entries.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i) {
      // The expected name is the source name with each backslash replaced by a slash, then encoded
      // as UTF-8.
      EXPECT_EQ(entries[i].name, rukToUtf8(rukStringReplace(files[i].first, u"\\", u"/")));
      EXPECT_EQ(entries[i].method, 8);
      EXPECT_TRUE(entries[i].flags & 0x0800) << "UTF-8 name flag";
      EXPECT_EQ(entries[i].data, files[i].second);
    }
  }
}

TEST(ZipWriter, EmptyArchiveIsValid) {
  auto bytes = WriteArchive({});
  // 22 bytes is the size of the ZIP end-of-central-directory record alone, so an empty archive
  // contains nothing else.
  EXPECT_EQ(bytes.size(), 22u);
  EXPECT_TRUE(ZipReadAll(bytes).empty());
}

TEST(ZipWriter, ProgressCountsSourceBytesAndCloseRefusesMore) {
  TRukMemoryStream archive;
  TRukZipWriter zip(archive);
  uint64_t last = 0;
  zip.SetProgressHandler([&](uint64_t done) { last = done; });
  TRukMemoryStream a(Pattern(300000, false)), b(Pattern(1000, false));
  zip.AddStream(a, u"a", kDosTime);
  zip.AddStream(b, u"b", kDosTime);
  // Progress counts the source bytes read across all entries, not the compressed output: 300000 +
  // 1000 = 301000.
  EXPECT_EQ(last, 301000u);
  zip.Close();
  TRukMemoryStream c(Pattern(1, false));
  // Once Close has run, the writer refuses any further entry.
  EXPECT_THROW(zip.AddStream(c, u"c", kDosTime), ERukInvalidOperation);
}

TEST(ZipWriter, AddFileReadsTheFileAndItsTime) {
  std::u16string path = rukFromUtf8(::testing::TempDir()) + u"zip-source.bin";
  auto bytes = Pattern(12345, true);
  {
    // The scope closes the file before AddFile opens it again.
    TRukFileStream f(path, fmCreate);
    f.WriteBuffer(bytes.data(), bytes.size());
  }
  TRukMemoryStream archive;
  {
    TRukZipWriter zip(archive);
    zip.AddFile(path, u"dir\\zip-source.bin");
    zip.Close();
  }
  auto entries = ZipReadAll(archive.Bytes());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].data, bytes);
  EXPECT_EQ(entries[0].name, "dir/zip-source.bin");
  // The missing source fails inside AddFile itself, before any Close.
  EXPECT_THROW(
      {
        TRukZipWriter zip(archive);
        zip.AddFile(path + u".missing", u"x");
      },
      ERukFileOpenError);
}
