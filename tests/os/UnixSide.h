#pragma once
// The Linux side of the machine, reached from a test under Wine: Unix paths of
// Windows paths, and Unix shell scripts run with their output captured. Used
// to make what Wine itself cannot (symbolic links) and to check files with
// independent Unix tools.
#include <windows.h>

#include <string>
#include <vector>

#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/Shell.h"
#include "OsTestFolder.h"
#include "tests/support/WaitFor.h"

inline std::string UnixPath(const std::u16string& windowsPath) {
  using Proc = char*(CDECL*)(const wchar_t*);
  auto proc = reinterpret_cast<Proc>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!proc) return {};
  char* name = proc(rukW(windowsPath));
  if (!name) return {};
  std::string result(name);
  HeapFree(GetProcessHeap(), 0, name);
  return result;
}

// Single quotes for the Unix shell.
inline std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs `script` with /bin/sh; true when it exits with 0. Its standard output
// and error go to `output`. Wine starts a Unix program without a process to
// wait for or an exit code to read, so the script reports both through files
// that appear when it has finished.
inline bool RunUnixShell(const std::string& script, std::string* output = nullptr) {
  TOsTestFolder work(u"unix");
  std::string out = UnixPath(work.Path + u"out"), status = UnixPath(work.Path + u"status");
  std::string wrapped = "{ " + script + "\n} >" + ShellQuote(out) + " 2>&1; echo $? >" + ShellQuote(status + ".tmp") +
                        "; mv " + ShellQuote(status + ".tmp") + " " + ShellQuote(status);
  std::u16string file = work.Path + u"script.sh";
  if (!TOsTestFolder::WriteFile(file, wrapped)) return false;
  if (!rukShellExecute(u"Z:\\bin\\sh", u"\"" + rukFromUtf8(UnixPath(file)) + u"\"")) return false;
  WaitFor([&] { return rukFileExists(work.Path + u"status"); });
  if (output) *output = TOsTestFolder::ReadFile(work.Path + u"out");
  return TOsTestFolder::ReadFile(work.Path + u"status") == "0\n";
}

// Symbolic links made from the Linux side, which Wine shows to the program as
// reparse points (Wine itself makes none); removed again on destruction,
// from the Linux side too, since Wine cannot remove them.
class TUnixLinks {
 public:
  TUnixLinks() = default;
  TUnixLinks(const TUnixLinks&) = delete;
  TUnixLinks& operator=(const TUnixLinks&) = delete;
  ~TUnixLinks() { RemoveAll(); }

  // `link` leads to `target`; the folder of `link` must exist.
  bool Add(const std::u16string& link, const std::u16string& target) {
    return AddUnix(UnixPath(rukExcludeTrailingPathDelimiter(link)), target);
  }
  // A drive letter of the prefix ("P") that leads to `target`, as subst makes one.
  bool AddDrive(char16_t letter, const std::u16string& target) {
    std::string dosDevices = UnixPath(u"C:\\");
    dosDevices = dosDevices.substr(0, dosDevices.rfind("/c:"));
    return AddUnix(dosDevices + "/" + static_cast<char>(letter - u'A' + 'a') + ":", target);
  }
  void RemoveAll() {
    if (links_.empty()) return;
    std::string script = "true";
    for (const std::string& link : links_) script += " && rm -f " + ShellQuote(link);
    RunUnixShell(script);
    links_.clear();
  }

 private:
  bool AddUnix(const std::string& link, const std::u16string& target) {
    if (link.empty()) return false;
    links_.push_back(link);
    return RunUnixShell("ln -sfn " + ShellQuote(UnixPath(rukExcludeTrailingPathDelimiter(target))) + " " +
                        ShellQuote(link));
  }

  std::vector<std::string> links_;
};
