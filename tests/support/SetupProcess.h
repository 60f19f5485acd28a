#pragma once
// The real setup.exe as a child process, watched from outside as a person
// would: every message box it shows is read and answered with OK.
#include <windows.h>

#include <string>
#include <vector>

#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/Handles.h"

struct TMessageBox {
  std::u16string caption, text;
  bool errorIcon = false;
};

struct TSetupRun {
  std::vector<TMessageBox> boxes;
  DWORD exitCode = STILL_ACTIVE;
};

// The first visible top-level window of the process that `accept` takes.
template <typename Accept>
HWND FindWindowOf(DWORD processId, Accept accept) {
  struct Search {
    DWORD processId;
    Accept& accept;
    HWND found = nullptr;
  } search{processId, accept};
  EnumWindows(
      [](HWND window, LPARAM lParam) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lParam);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != s->processId || !IsWindowVisible(window) || !s->accept(window)) return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

inline HWND FindDialogOf(DWORD processId) {
  return FindWindowOf(processId, [](HWND window) {
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    return lstrcmpW(className, L"#32770") == 0;
  });
}

inline std::u16string WindowText(HWND window) {
  wchar_t text[1024] = {};
  GetWindowTextW(window, text, 1024);
  return rukFromW(text);
}

// The message box keeps its text in a static control and its icon in a
// static control with an icon style.
inline TMessageBox ReadMessageBox(HWND box) {
  TMessageBox read{WindowText(box), {}, false};
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t className[32] = {};
    GetClassNameW(child, className, 32);
    if (lstrcmpiW(className, L"Static") != 0) continue;
    if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
      HICON shown = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
      read.errorIcon = shown != nullptr;
    } else if (!WindowText(child).empty()) {
      read.text = WindowText(child);
    }
  }
  return read;
}

// Answers every message box of the process with OK until it ends (at most
// two minutes, then it is ended with code 99).
inline TSetupRun WatchSetup(HANDLE process, DWORD processId) {
  TSetupRun run;
  const ULONGLONG deadline = GetTickCount64() + 120000;
  while (GetTickCount64() < deadline && WaitForSingleObject(process, 50) == WAIT_TIMEOUT) {
    HWND box = FindDialogOf(processId);
    if (!box) continue;
    run.boxes.push_back(ReadMessageBox(box));
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    while (IsWindow(box) && GetTickCount64() < deadline && WaitForSingleObject(process, 50) == WAIT_TIMEOUT) {
    }
  }
  if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) TerminateProcess(process, 99);
  GetExitCodeProcess(process, &run.exitCode);
  return run;
}

struct TStartedProgram {
  TRukHandle process;
  DWORD id = 0;
};

// Starts `program` with its parameters; an empty process handle when it cannot start.
inline TStartedProgram StartProgram(const std::u16string& program, const std::u16string& parameters) {
  std::u16string commandLine = u"\"" + program + u"\" " + parameters;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(nullptr, rukW(commandLine), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
    return {};
  CloseHandle(info.hThread);
  return {TRukHandle(info.hProcess), info.dwProcessId};
}

// Starts `program` and answers every message box with OK until it ends.
inline TSetupRun RunSetup(const std::u16string& program, const std::u16string& parameters) {
  TStartedProgram started = StartProgram(program, parameters);
  if (!started.process) return {};
  return WatchSetup(started.process.Get(), started.id);
}
