// The package tool as a build uses it: create from folders, then test, list
// and extract, and its exit codes on bad input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "PackageFixtures.h"
#include "RunTool.h"
#include "Ruk/Base/Strings.h"
#include "setup/core/package/SetupPackageBuilder.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as empty bytes.
TBytes LoadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return TBytes(std::istreambuf_iterator<char>(in), {});
}

// Parent folders are created first so that nested paths can be written in a single call.
void SaveFile(const fs::path& path, const TBytes& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// Every file below a folder by its relative path.
std::map<std::u16string, TBytes> FolderContents(const fs::path& folder) {
  // Keys are relative paths with forward slashes, so two folders at different places compare equal
  // when their trees match.
  std::map<std::u16string, TBytes> files;
  for (const auto& item : fs::recursive_directory_iterator(folder))
    if (item.is_regular_file()) files[item.path().lexically_relative(folder).generic_u16string()] = LoadFile(item);
  return files;
}

class PackageTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without the tool binary every Run would return -1.
    ASSERT_TRUE(fs::exists(PackageToolPath())) << "build the vexalpkg target first";
    // Each test gets a folder named after it, emptied first, so files left from an earlier run
    // cannot be mistaken for output.
    root_ = fs::temp_directory_path() / ("vexal-tool-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // Output goes to output.txt, which every run recreates, so Output() shows only the latest run.
  int Run(std::vector<std::u16string> arguments) { return RunTool(arguments, root_ / "output.txt"); }
  std::string Output() const {
    TBytes bytes = LoadFile(root_ / "output.txt");
    return std::string(bytes.begin(), bytes.end());
  }
  std::u16string PathText(const fs::path& relative) const { return (root_ / relative).u16string(); }

  fs::path root_;
};

}  // namespace

TEST_F(PackageTool, FolderRoundTripReproducesEveryFile) {
  SaveFile(root_ / "product/Vexal.exe", NoiseBytes(300000, 1));
  SaveFile(root_ / "product/readme.txt", TextBytes(20000, 2));
  SaveFile(root_ / "product/empty.dat", {});
  SaveFile(root_ / "product/Skins/Dark/skin.ini", TextBytes(500, 3));
  SaveFile(root_ / "product/System/\u0416\u0443\u0440\u043d\u0430\u043b.txt", TextBytes(70, 4));
  SaveFile(root_ / "extra.ini", BytesOf("[Setup]\r\n"));

  // The product folder adds its contents without its own name as a prefix, and extra.ini adds a
  // single file by name.
  ASSERT_EQ(Run({u"create", u"--depfile", PathText("out.d"), PathText("out.pkg"), PathText("product"),
                 PathText("extra.ini")}),
            0)
      << Output();
  TBytes depFile = LoadFile(root_ / "out.d");
  std::string dependencies(depFile.begin(), depFile.end());
  EXPECT_NE(dependencies.find("out.pkg:"), std::string::npos) << dependencies;
  EXPECT_NE(dependencies.find("product/Skins/Dark/skin.ini \\"), std::string::npos) << dependencies;
  // The search starts after the skin.ini entry, so it finds the folder listed as a dependency of
  // its own, not just as part of the file's path.
  size_t folderLine = dependencies.find("product/Skins/Dark", dependencies.find("skin.ini"));
  EXPECT_NE(folderLine, std::string::npos) << "folders too: " << dependencies;

  ASSERT_EQ(Run({u"test", PathText("out.pkg")}), 0) << Output();
  // 6 entries are the five files under product plus extra.ini.
  EXPECT_NE(Output().find("6 entries"), std::string::npos) << Output();

  ASSERT_EQ(Run({u"list", PathText("out.pkg")}), 0) << Output();
  std::string listing = Output();
  EXPECT_NE(listing.find("300000  Vexal.exe"), std::string::npos) << listing;
  // Listed names use backslashes and are relative to the folder that was added.
  EXPECT_NE(listing.find("500  Skins\\Dark\\skin.ini"), std::string::npos) << listing;
  EXPECT_NE(listing.find("0  empty.dat"), std::string::npos) << listing;
  EXPECT_NE(listing.find("extra.ini"), std::string::npos) << listing;

  ASSERT_EQ(Run({u"extract", PathText("out.pkg"), PathText("unpacked")}), 0) << Output();
  auto expected = FolderContents(root_ / "product");
  // extra.ini lands at the top level beside the product folder's files.
  expected[u"extra.ini"] = BytesOf("[Setup]\r\n");
  EXPECT_EQ(FolderContents(root_ / "unpacked"), expected);

  // The name is given in other case; it still matches, only that entry is written, and it is
  // stored under its packaged case.
  ASSERT_EQ(Run({u"extract", PathText("out.pkg"), PathText("one"), u"skins\\DARK\\skin.ini"}), 0) << Output();
  EXPECT_EQ(FolderContents(root_ / "one").size(), 1u);
  EXPECT_EQ(LoadFile(root_ / "one/Skins/Dark/skin.ini"), TextBytes(500, 3));
}

// The cases expect 1 for usage errors, 2 for missing inputs, 3 for damaged packages and 4 for an
// entry that is not there, each with its message in the output.
TEST_F(PackageTool, BadInputGivesMessagesAndExitCodes) {
  SaveFile(root_ / "src/a.txt", TextBytes(100000, 5));
  ASSERT_EQ(Run({u"create", PathText("good.pkg"), PathText("src")}), 0) << Output();
  TBytes good = LoadFile(root_ / "good.pkg");
  TBytes flipped = good;
  // Flips one bit in the middle of the compressed payload.
  flipped[good.size() / 2] ^= 0x10;
  SaveFile(root_ / "flipped.pkg", flipped);
  // Eight bytes hold only the magic and the checksum, with no size field.
  SaveFile(root_ / "short.pkg", TBytes(good.begin(), good.begin() + 8));
  SaveFile(root_ / "text.pkg", BytesOf("not a package at all"));

  struct Case {
    std::vector<std::u16string> arguments;
    int exitCode;
    const char* message;
  } cases[] = {
      {{}, 1, "usage"},
      {{u"frobnicate"}, 1, "unknown command"},
      {{u"create", PathText("x.pkg")}, 1, "usage"},
      {{u"create", u"-l", u"12", PathText("x.pkg"), PathText("src")}, 1, "level"},
      {{u"test", PathText("missing.pkg")}, 2, "missing.pkg"},
      {{u"create", PathText("x.pkg"), PathText("no-such-folder")}, 2, "no-such-folder"},
      {{u"test", PathText("flipped.pkg")}, 3, "damaged package"},
      {{u"test", PathText("short.pkg")}, 3, "damaged package"},
      {{u"list", PathText("text.pkg")}, 3, "Package was corrupted"},
      {{u"extract", PathText("flipped.pkg"), PathText("out")}, 3, "damaged package"},
      {{u"extract", PathText("good.pkg"), PathText("out"), u"b.txt"}, 4, "b.txt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.arguments), c.exitCode) << c.message;
    EXPECT_NE(Output().find(c.message), std::string::npos) << Output();
  }
  // Failed commands must leave no partial package and no output folder.
  EXPECT_FALSE(fs::exists(root_ / "x.pkg"));
  EXPECT_FALSE(fs::exists(root_ / "out"));
}

TEST_F(PackageTool, EntryNamesThatLeaveTheFolderAreRefused) {
  // The builder accepts these names as given: a parent step, a rooted path, a drive path and an
  // empty segment.
  for (const char16_t* name : {u"..\\escaped.txt", u"\\rooted.txt", u"C:\\drive.txt", u"a\\\\b.txt"}) {
    TSetupPackageBuilder builder(kSetupPackageSeed);
    TRukMemoryStream safe(BytesOf("fine")), unsafe(BytesOf("evil"));
    builder.Add(safe, u"safe.txt");
    builder.Add(unsafe, name);
    builder.SaveToFile(PathText("crafted.pkg"), 4);
    // The target is nested so that an escaping name would write into target, which the check below
    // would catch.
    EXPECT_EQ(Run({u"extract", PathText("crafted.pkg"), PathText("target/inner")}), 3) << rukToUtf8(name);
    EXPECT_NE(Output().find("unsafe entry name"), std::string::npos) << Output();
    EXPECT_FALSE(fs::exists(root_ / "target")) << "nothing is written before every name is checked";
  }
}
