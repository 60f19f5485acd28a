// The package payload checked against a second LZMA implementation, the xz
// command-line tool with the same raw LZMA1 settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "PackageFixtures.h"
#include "Ruk/Base/Crypto/Checksum.h"
#include "setup/core/package/SetupPackageBuilder.h"
#include "setup/core/package/SetupPackageReader.h"

namespace {

// Raw LZMA1 with lc=3, lp=0 and pb=2 gives the properties byte (pb*5+lp)*9+lc = (2*5+0)*9+3 = 93,
// with a 4 MiB dictionary.
const char* const kXzRaw = "xz --format=raw --lzma1=lc=3,lp=0,pb=2,dict=4MiB";

class XzCrossCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    // A missing xz fails the test instead of skipping it.
    if (std::system("xz --version >/dev/null 2>&1") != 0) GTEST_FAIL() << "the xz command is needed";
    // The process id keeps concurrent runs out of each other's folders.
    folder_ = std::filesystem::temp_directory_path() / ("vexal-xz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string PathOf(const char* name) const { return (folder_ / name).string(); }

  void Save(const char* name, const TBytes& bytes) const {
    std::ofstream(PathOf(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                        static_cast<std::streamsize>(bytes.size()));
  }
  TBytes Load(const char* name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(in), {});
  }
  // xz reports the missing end marker as an error but has written every byte.
  void RunXz(const char* options, const char* input, const char* output) const {
    // Error output is discarded and the status ignored, so the test judges the output file
    // instead.
    std::string command = std::string(kXzRaw) + " " + options + " <" + PathOf(input) + " >" + PathOf(output) +
                          " 2>/dev/null";
    [[maybe_unused]] int status = std::system(command.c_str());
  }

  std::filesystem::path folder_;
};

// Fixed salts let both tests build the same plain content.
const TBytes kData1 = TextBytes(200000, 11);
const TBytes kData2 = NoiseBytes(50000, 12);

TBytes ExpectedPlain() {
  TBytes data = kData1;
  data.insert(data.end(), kData2.begin(), kData2.end());
  // Offsets 0 and 200000 put the two entries back to back, as the builder writes two entries added
  // in order.
  return PlainContent(data, {{u"Install.xml", 0, 200000}, {u"Media\\clip.bin", 200000, 50000}});
}

}  // namespace

TEST_F(XzCrossCheck, BuilderPayloadDecodesWithXz) {
  TSetupPackageBuilder builder(kSetupPackageSeed);
  TRukMemoryStream first(kData1), second(kData2);
  builder.Add(first, u"Install.xml");
  builder.Add(second, u"Media\\clip.bin");
  TRukMemoryStream package;
  builder.Commit(package, 4);

  // Skips the 12-byte header of magic, checksum and plain size.
  TBytes payload(package.Bytes().begin() + 12, package.Bytes().end());
  TBytes key = Keystream(kSetupPackageSeed, payload.size());
  // XOR with the keystream deciphers, because the stream cipher enciphered by XOR.
  for (size_t n = 0; n < payload.size(); ++n) payload[n] ^= key[n];
  // The payload opens with the 5-byte LZMA properties header: byte 93, then the little-endian
  // dictionary size of 4 MiB.
  ASSERT_EQ(payload[0], 93);
  EXPECT_EQ(payload[1] | payload[2] << 8 | payload[3] << 16 | payload[4] << 24, 4 << 20);
  // Raw xz input has no properties header, so its 5 bytes are dropped.
  Save("payload.lzma", TBytes(payload.begin() + 5, payload.end()));
  RunXz("-dc", "payload.lzma", "plain.bin");
  EXPECT_EQ(Load("plain.bin"), ExpectedPlain());
}

TEST_F(XzCrossCheck, XzStreamEncipheredOpensAsPackage) {
  TBytes plain = ExpectedPlain();
  Save("plain.bin", plain);
  RunXz("-c", "plain.bin", "raw.lzma");
  TBytes raw = Load("raw.lzma");
  ASSERT_FALSE(raw.empty());

  // 93 is followed by 0x00400000 = 4 MiB in little-endian order, which is 00 00 40 00.
  TBytes payload = {93, 0, 0, 0x40, 0};
  payload.insert(payload.end(), raw.begin(), raw.end());
  TBytes key = Keystream(kSetupPackageSeed, payload.size());
  for (size_t n = 0; n < payload.size(); ++n) payload[n] ^= key[n];
  TBytes package = BytesOf("IPK5");
  // The checksum and size come from the plain content, so the reader's header checks pass.
  AppendLittleEndian(package, rukChecksum(plain.data(), plain.size()), 4);
  AppendLittleEndian(package, plain.size(), 4);
  package.insert(package.end(), payload.begin(), payload.end());

  TRukMemoryStream stream(package);
  TSetupPackageReader reader(stream);
  std::unique_ptr<TRukMemoryStream> entry;
  // Lookup by a name in other case finds the entry.
  ASSERT_TRUE(reader.Extract(u"install.XML", entry));
  EXPECT_EQ(entry->Bytes(), kData1);
  ASSERT_TRUE(reader.Extract(u"Media\\clip.bin", entry));
  EXPECT_EQ(entry->Bytes(), kData2);
}
