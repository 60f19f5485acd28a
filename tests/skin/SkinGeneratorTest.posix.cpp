// The committed skins are exactly what the generator makes from its art.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "SkinTestFiles.h"

TEST(SkinGenerator, RegeneratingGivesTheCommittedBytes) {
  // The generator binary is looked up under the build directory. When it has not been built, the
  // test is skipped rather than failed.
  std::filesystem::path tool = std::filesystem::path(VEXAL_BINARY_DIR) / "tools/skingen/vexalskingen";
  if (!std::filesystem::exists(tool)) GTEST_SKIP() << "generator not built";
  // Naming the folder after the process id keeps concurrent runs apart.
  std::filesystem::path out = std::filesystem::temp_directory_path() / ("vexal-skins-" + std::to_string(getpid()));
  std::filesystem::create_directories(out);
  // The generator writes both skins into the given folder and must exit with status 0.
  ASSERT_EQ(std::system((tool.string() + " " + out.string()).c_str()), 0);
  for (bool dark : {false, true}) {
    TRukFileStream file(rukFromUtf8((out / (dark ? "RukDefaultSkinDark.xml" : "RukDefaultSkin.xml")).string()),
                        fmOpenRead);
    std::vector<uint8_t> bytes(static_cast<size_t>(file.Size()));
    file.ReadBuffer(bytes.data(), bytes.size());
    EXPECT_TRUE(bytes == ReadSkinFileBytes(dark)) << "run tools/skingen again and commit its output";
  }
  // Reached only if the assertion above passed, so a failed run leaves its output folder behind.
  std::filesystem::remove_all(out);
}
