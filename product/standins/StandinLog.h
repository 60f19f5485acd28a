/* The stand-ins record what the setup program did to them in one log file,
   which the tests read from outside: %VEXAL_STANDIN_LOG%, else
   %TEMP%\vexal-standins.log. One UTF-8 line per event: "<who>: <text>". */
#pragma once
#include <windows.h>

static void StandinLog(const wchar_t* who, const wchar_t* text) {
  wchar_t path[MAX_PATH + 32];
  DWORD n = GetEnvironmentVariableW(L"VEXAL_STANDIN_LOG", path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) {
    n = GetTempPathW(MAX_PATH, path);
    if (n == 0 || n >= MAX_PATH) return;
    lstrcatW(path, L"vexal-standins.log");
  }
  /* Several stand-ins may write at once: append under a short retry loop. */
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int i = 0; i < 50 && file == INVALID_HANDLE_VALUE; ++i) {
    file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ, NULL, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) Sleep(20);
  }
  if (file == INVALID_HANDLE_VALUE) return;
  wchar_t line[4096];
  lstrcpynW(line, who, 256);
  lstrcatW(line, L": ");
  int used = lstrlenW(line);
  lstrcpynW(line + used, text, 4096 - used - 3);
  lstrcatW(line, L"\r\n");
  char utf8[4096 * 3];
  int bytes = WideCharToMultiByte(CP_UTF8, 0, line, -1, utf8, sizeof(utf8), NULL, NULL);
  DWORD written;
  if (bytes > 1) WriteFile(file, utf8, (DWORD)(bytes - 1), &written, NULL);
  CloseHandle(file);
}

/* The command line without the program path (quoted or not). */
static const wchar_t* StandinArguments(void) {
  const wchar_t* p = GetCommandLineW();
  if (*p == L'"') {
    ++p;
    while (*p && *p != L'"') ++p;
    if (*p) ++p;
  } else {
    while (*p && *p != L' ' && *p != L'\t') ++p;
  }
  while (*p == L' ' || *p == L'\t') ++p;
  return p;
}
