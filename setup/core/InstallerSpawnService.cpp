/*
 * Keeps the broker's state in file-level statics: the host window, the broker's own message
 * window, and the registered SpawnToken message that tags requests. Initialize works once until
 * Finalize clears it. RestartElevated makes this process the broker, starts the elevated copy with
 * the window's handle and waits for it. While waiting it dispatches sent messages, so
 * BrokerDispatch can open the files the copy hands over through Execute. The system calls go
 * through replaceable std::function statics.
 */
#include "setup/core/InstallerSpawnService.h"

#include <shellapi.h>
#include <tlhelp32.h>

#include <memory>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Format.h"
#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/Handles.h"
#include "Ruk/Base/Win/MessageWait.h"
#include "Ruk/Base/Win/MessageWindow.h"
#include "Ruk/Base/Win/Shell.h"

namespace {
HWND hostWindow = nullptr;
std::unique_ptr<TRukMessageWindow> ownWindow;
UINT tokenMessage = 0;

constexpr DWORD kMaxRequestBytes = 64 * 1024;

// Any process may send the broker copy data: only a whole UTF-16 text of
// sensible size is a request.
bool IsRequest(const COPYDATASTRUCT* record) {
  // The minimum of 2 bytes rules out an empty text, and the even count rules out a half character.
  // For example, 6 bytes is a three-character name. The cap of 64 KiB allows at most 32768
  // characters.
  return record && record->dwData == tokenMessage && record->lpData && record->cbData >= 2 &&
         record->cbData % 2 == 0 && record->cbData <= kMaxRequestBytes;
}

// The broker opens what the elevated copy hands it, as the desktop user.
// Every message, a request too, gets the default procedure's answer.
std::optional<LRESULT> BrokerDispatch(UINT message, WPARAM, LPARAM lParam) {
  auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  if (message == WM_COPYDATA && IsRequest(record))
    TInstallerSpawnService::ShellOpen(
        std::u16string(static_cast<const char16_t*>(record->lpData), record->cbData / 2), {});
  return std::nullopt;
}
}  // namespace

TInstallerSpawnService::TShellExecuteEx TInstallerSpawnService::ShellExecuteEx = [](SHELLEXECUTEINFOW& info) {
  return ::ShellExecuteExW(&info);
};

TInstallerSpawnService::TShellOpen TInstallerSpawnService::ShellOpen = [](const std::u16string& file,
                                                                          const std::u16string& parameters) {
  rukShellExecute(file, parameters);
};

TInstallerSpawnService::TFindElevatedCopy TInstallerSpawnService::FindElevatedCopy = [] {
  return FindChildRunningThisProgram();
};

HANDLE TInstallerSpawnService::FindChildRunningThisProgram() {
  const std::u16string program = rukExtractFileName(rukGetModuleFileName());
  TRukHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return nullptr;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  // Only direct children of this process with this program's file name count. The first one that
  // can be opened is returned, and the caller owns that handle.
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry)) {
    if (entry.th32ParentProcessID != GetCurrentProcessId() || !rukSameText(rukFromW(entry.szExeFile), program))
      continue;
    if (HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID))
      return process;
  }
  return nullptr;
}

HWND TInstallerSpawnService::HostWindow() { return hostWindow; }

void TInstallerSpawnService::Initialize(intptr_t window) {
  // A second call raises until Finalize clears hostWindow. This holds for RestartElevated too,
  // because it calls Initialize(0).
  if (hostWindow) throw ERukException(u"SpawnService is already initialized");
  if (window != 0) {
    hostWindow = reinterpret_cast<HWND>(window);
  } else {
    ownWindow = std::make_unique<TRukMessageWindow>(u"TInstallerSpawnService", &BrokerDispatch);
    hostWindow = ownWindow->Handle();
  }
  tokenMessage = RegisterWindowMessageW(L"SpawnToken");
}

void TInstallerSpawnService::Execute(const std::u16string& fileName) {
  // Without a host, or when this process is the broker, the file is opened here through
  // explorer.exe.
  if (!hostWindow || ownWindow) {
    // Quoted, so that a path with blanks opens as one file.
    ShellOpen(u"explorer.exe", u"\"" + fileName + u"\"");
    return;
  }
  COPYDATASTRUCT record{};
  record.dwData = tokenMessage;
  // The byte count matches IsRequest's checks. An empty name gives 0 bytes, which the broker
  // ignores.
  record.cbData = static_cast<DWORD>(fileName.size() * 2);
  record.lpData = const_cast<char16_t*>(fileName.data());
  SendMessageW(hostWindow, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record));
}

bool TInstallerSpawnService::RestartElevated(const std::u16string& parameters, DWORD& exitCode) {
  Initialize(0);
  std::u16string program = rukGetModuleFileName();
  // %d writes the handle in decimal: a window of 4660 and parameters "/SILENT" give "/SKIPUAC=4660
  // /SILENT".
  std::u16string arguments = rukFormat(u"/%s=%d %s", u"SKIPUAC", reinterpret_cast<intptr_t>(hostWindow), parameters);
  std::u16string directory = rukIncludeTrailingPathDelimiter(rukGetCurrentDir());
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOZONECHECKS;
  info.lpVerb = L"runas";
  info.lpFile = rukW(program);
  info.lpParameters = rukW(arguments);
  info.lpDirectory = rukW(directory);
  info.nShow = SW_SHOWNORMAL;
  if (!ShellExecuteEx(info)) {
    DWORD error = GetLastError();
    // When the user refuses, the result is false, and exitCode keeps its value.
    if (error == ERROR_CANCELLED) return false;
    throw ERukOSError(error);
  }
  // The TRukHandle closes whichever handle it got once this function ends.
  TRukHandle process(info.hProcess ? info.hProcess : FindElevatedCopy());
  if (!process)
    throw ERukException(u"The elevated copy of setup was started but cannot be waited for, so its outcome is unknown");
  // Dispatching sent messages during the wait lets the broker's window answer the copy's
  // SendMessageW from Execute. A plain wait would leave the copy blocked.
  rukWaitDispatchingSentMessages(process.Get());
  // An exit code that cannot be read counts as 1, the error code.
  if (!GetExitCodeProcess(process.Get(), &exitCode)) exitCode = 1;
  return true;
}

void TInstallerSpawnService::Finalize() {
  // The broker's window is destroyed before the host is forgotten, so that HostWindow never names
  // a window that was already destroyed.
  ownWindow.reset();
  hostWindow = nullptr;
}
