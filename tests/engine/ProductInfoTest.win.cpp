/*
 * Checks that the product information a run derives from its install script answers name,
 * publisher, versions, home page and default folders from the script settings, and how it behaves
 * when settings are missing or unparsable.
 */
#include <gtest/gtest.h>

#include <shlobj.h>

#include "EngineFixture.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/Shell.h"
#include "setup/core/InstallerExceptions.h"

namespace {

TTestRun RunWithScript(const std::string& script) {
  return TTestRun({{u"Install.xml", script}, {u"English.lng", "[Common]\r\n"}}, {});
}

TEST(ProductInfo, AnswersFromTheScriptSettings) {
  TTestRun run = RunWithScript(TestScript("Vexal Test"));
  const TInstallerProductInfo& info = *run.productInfo;
  EXPECT_EQ(info.GetName(), u"Vexal Test");
  EXPECT_EQ(info.GetPublisher(), u"Vexal Team");
  EXPECT_EQ(info.GetVersion(), u"5.40");
  EXPECT_EQ(info.GetVersionId(), 5400);
  EXPECT_EQ(info.GetFullVersion(), u"5.40, 2026-11-30");
  EXPECT_EQ(info.GetVersionNo(), u"5.40.0.5400");
  EXPECT_EQ(info.GetHomePage(), u"https://vexal.example/");
  EXPECT_EQ(info.GetDefaultPath(), rukShellGetFolderPath(CSIDL_PROGRAM_FILES) + u"Vexal Test\\");
  EXPECT_EQ(info.GetDefaultPortablePath(), rukShellGetFolderPath(CSIDL_DESKTOP) + u"Vexal Test\\");
}

TEST(ProductInfo, MissingOrDamagedSettings) {
  TTestRun run = RunWithScript(
      "<r><product><Settings><S name=\"ProductVersionId\" value=\"abc\"/></Settings></product></r>");
  const TInstallerProductInfo& info = *run.productInfo;
  EXPECT_EQ(info.GetVersionId(), 0);
  EXPECT_EQ(info.GetPublisher(), u"");
  EXPECT_EQ(info.GetFullVersion(), u", ");
  // The unary plus turns each captureless lambda into a plain function pointer, so both share one
  // type in the list.
  for (auto call : {+[](const TInstallerProductInfo& i) { i.GetName(); },
                    +[](const TInstallerProductInfo& i) { i.GetDefaultPath(); }}) {
    try {
      call(info);
      ADD_FAILURE() << "no error";
    } catch (const EInstallerGeneralError& e) {
      // GetDefaultPath reports the same GetName error, since the default path is built from the
      // product name.
      EXPECT_EQ(e.Message(), u"TInstallerProductInfo.GetName");
    }
  }
}

TEST(ProductInfo, FormatsTheInstalledVersion) {
  TTestRun run = RunWithScript(TestScript());
  // The expected texts split the id at the thousands: 12345 gives 12 and 345, of which 345 / 10 =
  // 34 makes the two-digit minor part.
  for (const auto& [id, text] : {std::pair{5110, u"5.11"}, {0, u"0.00"}, {12345, u"12.34"}}) {
    run.productInfo->installedVersion = id;
    EXPECT_EQ(run.productInfo->FormatVersion(), text);
  }
}

}  // namespace
