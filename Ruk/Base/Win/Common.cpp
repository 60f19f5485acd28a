/*
 * Windows helpers. The system version is read once through ntdll into a function-local static, and
 * the version and Wine checks use it. Other functions find a window's owning executable, load
 * libraries with a restricted search path, and start processes. Execute can redirect a child's
 * standard output and error into two anonymous pipes, draining them by polling while it waits for
 * the child. TRukHandle owns every handle, so early returns close them.
 */
#include "Ruk/Base/Win/Common.h"

#include <psapi.h>

#include <vector>

#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Streams.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/SysPath.h"
#include "Ruk/Base/Win/SystemLibrary.h"

namespace {

// Stays all zero when the version cannot be read, which makes both version checks answer false.
struct TSystemVersion {
  DWORD Major = 0;
  DWORD Minor = 0;
  bool Wine = false;
};

// RtlGetVersion reports the real version whatever the manifest says.
TSystemVersion ReadSystemVersion() {
  TSystemVersion version;
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (!ntdll) return version;
  using RtlGetVersionProc = LONG(WINAPI*)(OSVERSIONINFOW*);
  // GetProcAddress returns a generic function pointer; going through void* converts it to
  // RtlGetVersion's own signature.
  auto getVersion = reinterpret_cast<RtlGetVersionProc>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof(info);
  // Zero is the success status.
  if (getVersion && getVersion(&info) == 0) {
    version.Major = info.dwMajorVersion;
    version.Minor = info.dwMinorVersion;
  }
  // Checked separately from the version, so Wine is detected even when RtlGetVersion failed.
  version.Wine = GetProcAddress(ntdll, "wine_get_version") != nullptr;
  return version;
}

const TSystemVersion& SystemVersion() {
  // Initialised once in a thread-safe way on first use; every later call returns the same values.
  static const TSystemVersion version = ReadSystemVersion();
  return version;
}

// Read at start-up, so that later calls never race on the first read.
[[maybe_unused]] const TSystemVersion& kReadAtStart = SystemVersion();

// One anonymous pipe whose write end the child inherits.
struct TChildPipe {
  TRukHandle Read;
  TRukHandle Write;

  bool Create() {
    // Both ends are created inheritable, because the third field asks for inheritance.
    SECURITY_ATTRIBUTES attributes{sizeof(attributes), nullptr, TRUE};
    if (!CreatePipe(Read.Receive(), Write.Receive(), &attributes, 0)) return false;
    // The read end is then made non-inheritable, so the child only gets the write end.
    return SetHandleInformation(Read.Get(), HANDLE_FLAG_INHERIT, 0) != 0;
  }

  // Moves whatever the pipe holds into `stream` without blocking.
  void Drain(TRukStream& stream) {
    // Data is copied to the stream in chunks of at most 4096 bytes.
    std::vector<char> buffer(4096);
    for (;;) {
      DWORD available = 0;
      // Reading only what PeekNamedPipe reports keeps ReadFile from blocking. Zero bytes, or a
      // failure once the child's end is closed and empty, ends this pass.
      if (!PeekNamedPipe(Read.Get(), nullptr, 0, nullptr, &available, nullptr) || available == 0) return;
      DWORD done = 0;
      DWORD chunk = available < buffer.size() ? available : static_cast<DWORD>(buffer.size());
      if (!ReadFile(Read.Get(), buffer.data(), chunk, &done, nullptr) || done == 0) return;
      stream.WriteBuffer(buffer.data(), done);
    }
  }
};

// A null stream leaves its pipe undrained.
void DrainPipes(TChildPipe& outputPipe, TRukStream* output, TChildPipe& errorPipe, TRukStream* errors) {
  if (output) outputPipe.Drain(*output);
  if (errors) errorPipe.Drain(*errors);
}

}  // namespace

bool IsWin8OrLater() {
  const TSystemVersion& v = SystemVersion();
  // 6.1 gives false; 6.2, 6.3 and 10.0 give true.
  return v.Major > 6 || (v.Major == 6 && v.Minor >= 2);
}

bool IsWin10OrLater() { return SystemVersion().Major >= 10; }

bool IsWine() { return SystemVersion().Wine; }

HWND rukFindWindow(const std::u16string& className) { return FindWindowW(rukW(className), nullptr); }

bool rukGetWindowProcessFileName(HWND window, std::u16string& fileName) {
  fileName.clear();
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  // Failing to open the process is the only case that answers false.
  TRukHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId));
  if (!process) return false;
  wchar_t buffer[MAX_PATH];
  // A null module asks for the main executable's path. A length of 0 leaves fileName empty but
  // still answers true.
  DWORD length = GetModuleFileNameExW(process.Get(), nullptr, buffer, MAX_PATH);
  if (length > 0) fileName = rukFromW(buffer, length);
  return true;
}

TRukModule rukLoadLibrary(const std::u16string& fileName) {
  // Dialogs stay off for the whole load, including the system-library path.
  TRukErrorModeScope noCriticalErrorDialogs;
  // Without a folder part, the name is loaded from the system folder only.
  if (rukExtractFilePath(fileName).empty()) return rukLoadSystemLibrary(fileName);
  // Searches only the loaded DLL's own folder and System32 for its dependencies.
  return TRukModule(
      LoadLibraryExW(rukSysPath(fileName), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32));
}

bool TProcessHelper::Execute(const std::u16string& commandLine, uint32_t flags, TRukStream* output,
                             TRukStream* errors, TRukProcessInfo* processInfo, DWORD* exitCode) {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  // Without pfShow the child's window is hidden.
  startup.wShowWindow = (flags & pfShow) ? SW_SHOW : SW_HIDE;

  bool wait = (flags & pfWait) != 0;
  // Pipes are only set up when waiting, because nothing reads them once Execute returns.
  bool piped = wait && (output || errors);
  TChildPipe outputPipe, errorPipe;
  if (piped) {
    // Any pipe that was already created is closed by its handle owner when this returns.
    if (!outputPipe.Create() || !errorPipe.Create()) return false;
    startup.dwFlags |= STARTF_USESTDHANDLES;
    // Standard input is passed on from this process.
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = outputPipe.Write.Get();
    startup.hStdError = errorPipe.Write.Get();
  }

  // CreateProcessW may write into the command line.
  std::u16string mutableCommandLine = commandLine;
  PROCESS_INFORMATION started{};
  // Handle inheritance must be on for the pipe write ends to reach the child.
  if (!CreateProcessW(nullptr, rukW(mutableCommandLine), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &started))
    return false;
  // Wrapped right away so the handles are closed on every return below.
  TRukHandle process(started.hProcess), thread(started.hThread);
  // Only the child writes into the pipes from now on, so they end with it.
  outputPipe.Write.Reset();
  errorPipe.Write.Reset();
  // Only a timeout counts as failure; any other result, including the immediate answer for a
  // process without a message queue, goes on.
  if (WaitForInputIdle(process.Get(), 5000) == WAIT_TIMEOUT) return false;

  if (wait) {
    if (piped) {
      while (WaitForSingleObject(process.Get(), 10) == WAIT_TIMEOUT) DrainPipes(outputPipe, output, errorPipe, errors);
      // A final pass collects whatever the child wrote just before exiting.
      DrainPipes(outputPipe, output, errorPipe, errors);
    } else {
      WaitForSingleObject(process.Get(), INFINITE);
    }
    // The exit code is only read once the process has ended.
    if (exitCode) GetExitCodeProcess(process.Get(), exitCode);
  }
  if (processInfo) {
    processInfo->ProcessId = started.dwProcessId;
    processInfo->ThreadId = started.dwThreadId;
    // The handles are handed over only when Execute did not wait; otherwise they close on return.
    if (!wait) {
      processInfo->Process = std::move(process);
      processInfo->Thread = std::move(thread);
    }
  }
  return true;
}
