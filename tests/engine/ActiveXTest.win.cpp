#include "setup/core/ActiveX.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "Ruk/Base/Streams.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "tests/support/TestPaths.h"

namespace {

class ActiveX : public ::testing::Test {
 protected:
  void SetUp() override {
    log_ = rukGetTempPath() + u"activex-test.log";
    // Removes a log left by an earlier run, so that only this test's calls reach the comparison.
    rukDeleteFile(log_);
    SetEnvironmentVariableW(L"VEXAL_STANDIN_LOG", rukW(log_));
  }
  void TearDown() override {
    SetEnvironmentVariableW(L"VEXAL_STANDIN_LOG", nullptr);
    rukDeleteFile(log_);
  }
  std::string Log() const {
    // No file means nothing was logged, which reads as an empty string.
    if (!rukFileExists(log_)) return {};
    TRukFileStream file(log_, fmOpenRead | fmShareDenyNone);
    std::string text(static_cast<size_t>(file.Size()), '\0');
    file.ReadBuffer(text.data(), text.size());
    return text;
  }
  std::u16string log_;
};

TEST_F(ActiveX, CallsTheLibrarysUnregistrationWhenItLoads) {
  TInstallerActiveX::UnregisterServer(TestBinaryPath("product-standins/files/System/vexal_menu64.dll"));
  TInstallerActiveX::UnregisterServer(TestBinaryPath("product-standins/files/System/vexal_menu32.dll"));
  TInstallerActiveX::UnregisterServer(TestBinaryPath("product-standins/files/System/missing.dll"));
  // A library without the export: loads, nothing to call.
  TInstallerActiveX::UnregisterServer(u"version.dll");
  EXPECT_EQ(Log(), "vexal_menu64.dll: DllUnregisterServer\r\n");
}

}  // namespace
