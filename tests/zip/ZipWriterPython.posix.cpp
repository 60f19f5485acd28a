// Independent check: Python's zipfile module reads and verifies the archives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Zip/ZipWriter.h"

namespace {
// Writes three entries with backslash separators and returns the archive's path: a 3 MiB patterned
// buffer, an empty stream, and two bytes under a nested non-ASCII name. zip64 forces Zip64 records
// even though none of these sizes needs them.
std::string WriteZip(const std::string& name, bool zip64) {
  std::string path = ::testing::TempDir() + name;
  TRukFileStream file(rukFromUtf8(path), fmCreate);
  TRukZipWriter zip(file);
  zip.SetForceZip64(zip64);
  std::vector<uint8_t> big(3 << 20);
  // Multiplying the index and keeping the bits above 13 gives bytes that vary but repeat exactly
  // on every run.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
  TRukMemoryStream a(big), b(std::vector<uint8_t>{}), c(std::vector<uint8_t>{'h', 'i'});
  zip.AddStream(a, u"Program\\big.bin", 0x58210000);
  zip.AddStream(b, u"Program\\empty", 0x58210000);
  zip.AddStream(c, u"Profiles\\\u00C4rger\\\u65E5\u672C.txt", 0x58210000);
  zip.Close();
  return path;
}

int Python(const std::string& script, const std::string& path) {
  // The script and the path are each wrapped in single quotes for the shell, so neither may
  // contain one.
  std::string command = "python3 -c '" + script + "' '" + path + "'";
  // The result is 0 only when python3 runs and every assertion in the script holds.
  return std::system(command.c_str());
}
}  // namespace

TEST(ZipWriterInterop, PythonZipfileVerifiesPlainAndZip64Archives) {
  const std::string script =
      "import sys,zipfile\n"
      "z=zipfile.ZipFile(sys.argv[1])\n"
      "assert z.testzip() is None\n"
      "names=[i.filename for i in z.infolist()]\n"
      "assert names==[\"Program/big.bin\",\"Program/empty\",\"Profiles/\\u00c4rger/\\u65e5\\u672c.txt\"],names\n"
      "assert z.read(\"Profiles/\\u00c4rger/\\u65e5\\u672c.txt\")==b\"hi\"\n"
      "assert all(i.compress_type==8 for i in z.infolist())\n";
  // One script checks both archives, so the reader must see the same names, data and deflate
  // method whether or not Zip64 is forced.
  EXPECT_EQ(Python(script, WriteZip("plain.zip", false)), 0);
  EXPECT_EQ(Python(script, WriteZip("zip64.zip", true)), 0);
}

TEST(ZipWriterInterop, UnzipTestsTheArchive) {
  std::string path = WriteZip("unzip.zip", false);
  EXPECT_EQ(std::system(("unzip -tqq '" + path + "'").c_str()), 0);
}
