// setup.exe carries SETUP and PRODUCT as raw-data resources; they open in
// place through the module-resource reader.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Ruk/Base/Strings.h"
#include "setup/core/package/SetupPackageReader.h"

namespace fs = std::filesystem;

namespace {

// The build gives Linux paths; under Wine the Linux root is drive Z:, so the prefix makes them
// usable here.
fs::path BuildPath(const char* relative) { return fs::path(u"Z:" + rukFromUtf8(VEXAL_BINARY_DIR)) / relative; }
fs::path SourcePath(const char* relative) { return fs::path(u"Z:" + rukFromUtf8(VEXAL_SOURCE_DIR)) / relative; }

class TScopedDataModule {
 public:
  // Loading as a data file and image resource maps the resources without running the module; if
  // loading fails, module_ is null, which the test checks through Get().
  explicit TScopedDataModule(const fs::path& file)
      : module_(LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
  ~TScopedDataModule() {
    if (module_) FreeLibrary(module_);
  }
  // Copying is deleted so that FreeLibrary runs once per loaded module.
  TScopedDataModule(const TScopedDataModule&) = delete;
  TScopedDataModule& operator=(const TScopedDataModule&) = delete;
  HMODULE Get() const { return module_; }

 private:
  HMODULE module_;
};

// Names are collected in table order, so two packages compare equal only with the same entries in
// the same order.
std::vector<std::u16string> NamesOf(const TSetupPackageReader& reader) {
  std::vector<std::u16string> names;
  for (int n = 0; n < reader.FileTable().Count(); ++n) names.push_back(reader.FileTable()[n].Name);
  return names;
}

}  // namespace

TEST(ModuleResource, SetupExeCarriesBothPackages) {
  // Without SETUP.pkg the package tool did not run, so setup.exe carries no package resources to
  // read.
  if (!fs::exists(BuildPath("setup/SETUP.pkg"))) GTEST_SKIP() << "setup.exe was built without the package tool";
  TScopedDataModule setupExe(BuildPath("setup/setup.exe"));
  ASSERT_TRUE(setupExe.Get());

  TSetupPackageReader setup(setupExe.Get(), u"SETUP");
  TSetupPackageReader product(setupExe.Get(), u"PRODUCT");
  // Each embedded package must list the same entries as the loose .pkg file it came from.
  EXPECT_EQ(NamesOf(setup), NamesOf(TSetupPackageReader(BuildPath("setup/SETUP.pkg").u16string())));
  EXPECT_EQ(NamesOf(product), NamesOf(TSetupPackageReader(BuildPath("setup/PRODUCT.pkg").u16string())));
  EXPECT_GT(product.FileTable().Count(), 0);

  std::unique_ptr<TRukMemoryStream> script;
  ASSERT_TRUE(setup.Extract(u"install.xml", script));
  std::ifstream source(SourcePath("product/setup/Install.xml"), std::ios::binary);
  EXPECT_EQ(script->Bytes(), std::vector<uint8_t>(std::istreambuf_iterator<char>(source), {}));

  // A resource name that the module lacks makes the constructor throw instead of producing an
  // empty reader.
  EXPECT_THROW(TSetupPackageReader(setupExe.Get(), u"NOSUCHPACKAGE"), ERukOSError);
}
