#pragma once
// What the scenarios with the real setup.exe share: a copy of the program in
// a fresh folder, the player's registry entries (also that of its third major
// version), every user's profile folders of the player and its shortcuts
// removed before and after, the stand-ins' log of this test, and readers for
// what a run leaves behind.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <shlobj.h>
#include <tlhelp32.h>

#include <functional>

#include "Ruk/Base/FileFormats/INI.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/Shell.h"
#include "Ruk/Base/Win/UserAccounts.h"
#include "tests/os/OsTestFolder.h"
#include "tests/product/StandinLogScope.h"
#include "tests/support/FileBytes.h"
#include "tests/support/SetupProcess.h"
#include "tests/support/TestPaths.h"
#include "tests/zip/ZipTestReader.h"

class SetupScenario : public ::testing::Test {
 protected:
  static constexpr wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vexal";
  static constexpr wchar_t kUninstallKey3[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vexal3";

  void SetUp() override {
    program = folder.Path + u"setup.exe";
    ASSERT_TRUE(rukCopyFile(TestBinaryPath("setup/setup.exe"), program)) << "build the setup target";
    destination = folder.Path + u"Vexal Player\\";
    std::unique_ptr<TRukUserAccountInfoList> accounts = TRukUserAccounts::Enumerate();
    for (const TRukUserAccountInfo& account : *accounts)
      profiles.push_back({account.UserName, account.AppDataPath + u"Vexal\\", account.AppDataPath + u"Vexal3\\"});
    user = profiles[0].user;
    profile = profiles[0].folder;
    CleanUp();
  }
  void TearDown() override {
    EndSetupProcesses();
    CleanUp();
  }
  // A scenario that failed half-way may leave a wizard open, which the next
  // one's driver would take for its own. Only this scenario's programs are
  // ended: other test programs run setup.exe beside it.
  void EndSetupProcesses() const {
    TRukHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry)) {
      TRukHandle process(OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                                     entry.th32ProcessID));
      wchar_t image[MAX_PATH * 2] = {};
      DWORD size = MAX_PATH * 2;
      if (!process || !QueryFullProcessImageNameW(process.Get(), 0, image, &size)) continue;
      const std::u16string path = rukFromW(image);
      if (!rukStartsText(folder.Path, path) && !rukStartsText(destination, path)) continue;
      TerminateProcess(process.Get(), 99);
      WaitForSingleObject(process.Get(), 5000);
    }
  }

  void CleanUp() {
    for (const std::u16string& link : Links()) rukDeleteFile(link);
    rukRemoveDirectory(rukShellGetFolderPath(CSIDL_COMMON_PROGRAMS) + u"Vexal\\");
    for (const wchar_t* key : {kUninstallKey, kUninstallKey3}) RegDeleteTreeW(HKEY_LOCAL_MACHINE, key);
    for (const TProfile& each : profiles) {
      rukDeleteDirectory(each.folder, true);
      rukDeleteDirectory(each.oldFolder, true);
    }
  }

  // Runs setup.exe unattended into the destination; the run must succeed.
  void Install(const std::u16string& switches) { RunSucceeds(u"/AUTO=\"" + destination + u"\" /SILENT " + switches); }
  void RunSucceeds(const std::u16string& parameters) {
    TSetupRun run = RunSetup(program, parameters);
    ASSERT_TRUE(run.boxes.empty()) << rukToUtf8(run.boxes.empty() ? u"" : run.boxes[0].text);
    ASSERT_EQ(run.exitCode, 0u);
  }
  // Runs the deployed uninstaller unattended, which waits for its copy: when
  // it ends, the copy has ended too.
  TSetupRun Uninstall(const std::u16string& switches) {
    TSetupRun first = RunSetup(destination + u"Uninstall.exe", switches);
    DWORD copyId = 0;
    TRukHandle copy(OpenUninstallerCopy(copyId));
    EXPECT_FALSE(copy) << "the copy still runs";
    return first;
  }
  // The demo product's shortcuts: desktop, start menu program, start menu notes.
  static std::vector<std::u16string> Links() {
    const std::u16string menu = rukShellGetFolderPath(CSIDL_COMMON_PROGRAMS) + u"Vexal\\";
    return {rukShellGetFolderPath(CSIDL_COMMON_DESKTOPDIRECTORY) + u"Vexal.lnk", menu + u"Vexal.lnk",
            menu + u"Release notes.lnk"};
  }
  static bool Registered(const wchar_t* keyPath = kUninstallKey) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }
  bool Exists(const std::u16string& relative) const { return rukFileExists(destination + relative); }

  // The player's settings file in the destination: each section's name and
  // its "key=value" lines.
  using TSettingsFile = std::map<std::string, std::string>;
  TSettingsFile PlayerSettings() const {
    TRukIniFile ini(destination + u"Vexal.ini");
    TSettingsFile sections;
    for (size_t i = 0; i < ini.SectionCount(); ++i)
      sections[rukToUtf8(ini.SectionName(i))] = rukToUtf8(ini.ReadSectionText(ini.SectionName(i)));
    return sections;
  }

  std::vector<std::u16string> Backups() const {
    std::vector<std::u16string> names;
    rukEnumFiles(destination + u"!Backup\\", u"*.zip;",
                 [&](const std::u16string& file) { names.push_back(rukExtractFileName(file)); });
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::set<std::string> ZipEntryNames(const std::u16string& archive) {
    std::string bytes = ReadFileBytes(archive);
    std::set<std::string> names;
    for (const ZipTestEntry& entry : ZipReadAll(std::vector<uint8_t>(bytes.begin(), bytes.end())))
      names.insert(entry.name);
    return names;
  }

  // ---- the raw command line, as a deployment tool types it
  // A batch file in a folder with blanks that runs setup.exe with `switches`
  // after its quoted path and ends with setup's exit code.
  std::u16string WriteBatch(const std::u16string& switches) const {
    const std::u16string batch = folder.Path + u"deploy scripts\\install vexal.cmd";
    const std::string text = "@echo off\r\n\"" + rukToUtf8(program) + "\" " + rukToUtf8(switches) +
                             "\r\nexit /b %ERRORLEVEL%\r\n";
    return TOsTestFolder::WriteFile(batch, text) ? batch : u"";
  }
  // Runs the batch file through `cmd /c` and returns what cmd hands back:
  // setup's exit code. A run longer than `seconds` is ended and reads
  // STILL_ACTIVE or 99.
  DWORD RunThroughBatch(const std::u16string& switches, DWORD seconds = 120) {
    const std::u16string batch = WriteBatch(switches);
    if (batch.empty()) return STILL_ACTIVE;
    std::u16string commandLine = u"cmd.exe /c \"\"" + batch + u"\"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, rukW(commandLine), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &info))
      return STILL_ACTIVE;
    CloseHandle(info.hThread);
    TRukHandle process(info.hProcess);
    if (WaitForSingleObject(process.Get(), seconds * 1000) == WAIT_TIMEOUT) {
      EndSetupProcesses();
      TerminateProcess(process.Get(), 99);
      WaitForSingleObject(process.Get(), 5000);
    }
    DWORD exitCode = STILL_ACTIVE;
    GetExitCodeProcess(process.Get(), &exitCode);
    return exitCode;
  }
  // The log's text; the program may still hold it open.
  static std::string ReadLog(const std::u16string& fileName) { return ReadFileBytes(fileName); }
  static bool Has(const std::string& text, const std::u16string& part) {
    return text.find(rukToUtf8(part)) != std::string::npos;
  }

  // ---- the wizard, driven from outside as a user would (tools/wizarddriver)
  // Runs a program with its arguments and waits at most `seconds` for it.
  static DWORD RunAndWait(const std::u16string& program, const std::u16string& arguments, DWORD seconds) {
    TStartedProgram started = StartProgram(program, arguments);
    if (!started.process) return STILL_ACTIVE;
    if (WaitForSingleObject(started.process.Get(), seconds * 1000) == WAIT_TIMEOUT)
      TerminateProcess(started.process.Get(), 99);
    DWORD exitCode = STILL_ACTIVE;
    GetExitCodeProcess(started.process.Get(), &exitCode);
    return exitCode;
  }
  // One step of the wizard driver.
  static void Drive(const std::u16string& command) {
    ASSERT_EQ(RunAndWait(TestBinaryPath("tools/wizarddriver/vexalwizarddriver.exe"), command, 150), 0u)
        << rukToUtf8(command);
  }
  // The uninstaller's copy, which runs from a folder of its own in the temporary folder.
  static HANDLE OpenUninstallerCopy(DWORD& processId) {
    TRukHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry)) {
      if (lstrcmpiW(entry.szExeFile, L"Uninstall.exe") != 0) continue;
      HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE,
                                   entry.th32ProcessID);
      if (!process) continue;
      wchar_t image[MAX_PATH * 2] = {};
      DWORD size = MAX_PATH * 2;
      if (QueryFullProcessImageNameW(process, 0, image, &size) && rukStartsText(rukGetTempPath(), rukFromW(image))) {
        processId = entry.th32ProcessID;
        return process;
      }
      CloseHandle(process);
    }
    return nullptr;
  }
  // Takes the uninstaller's wizard from its language dialog to the end;
  // `chooseOptions` acts on the options page before Uninstall is pressed.
  static void UninstallThroughWizard(HANDLE copy, const std::function<void()>& chooseOptions = {}) {
    Drive(u"language English");
    Drive(u"key enter");
    Drive(u"wait-wizard 60");
    if (chooseOptions) chooseOptions();
    Drive(u"click-enabled 571 459");  // Uninstall
    Drive(u"wait-full-page 120");
    Drive(u"click 571 459");  // Finish
    EndWithin(copy, 30);
  }
  // Waits for a program of the scenario to end; one that does not is ended,
  // so that its windows cannot mislead the next scenario.
  static void EndWithin(HANDLE process, DWORD seconds) {
    const bool ended = WaitForSingleObject(process, seconds * 1000) == WAIT_OBJECT_0;
    if (!ended) TerminateProcess(process, 99);
    ASSERT_TRUE(ended) << "the program did not end";
  }

  struct TProfile {
    std::u16string user, folder;
    std::u16string oldFolder;  // where the third major version kept it
  };

  TStandinLogScope log;
  TOsTestFolder folder{u"e2e"};
  std::u16string program, destination;
  // The player's profile folders of every user account; the current user's first.
  std::vector<TProfile> profiles;
  std::u16string user, profile;
};
