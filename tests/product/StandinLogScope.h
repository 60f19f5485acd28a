#pragma once
// Points the stand-ins' log at a fresh file for one test and reads it back:
// one "<who>: <text>" line per thing a stand-in was asked to do.
#include <windows.h>

#include <string>

#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "tests/os/OsTestFolder.h"
#include "tests/support/TestPaths.h"

class TStandinLogScope {
 public:
  TStandinLogScope() : path_(rukGetTempPath() + u"vexal-standins-" + rukIntToStr(GetCurrentProcessId()) + u".log") {
    rukDeleteFile(path_);
    SetEnvironmentVariableW(L"VEXAL_STANDIN_LOG", rukW(path_));
  }
  ~TStandinLogScope() {
    SetEnvironmentVariableW(L"VEXAL_STANDIN_LOG", nullptr);
    rukDeleteFile(path_);
  }
  TStandinLogScope(const TStandinLogScope&) = delete;
  TStandinLogScope& operator=(const TStandinLogScope&) = delete;

  std::string Text() const { return TOsTestFolder::ReadFile(path_); }

 private:
  std::u16string path_;
};

// A stand-in program of the build: "files/Elevator.exe", "setup/AddonSetup.exe".
inline std::u16string StandinProgram(const std::string& relative) {
  return TestBinaryPath("product-standins/" + relative);
}
