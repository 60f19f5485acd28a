/*
 * Starts documents and addresses through ShellExecuteW, runs shell move, copy, delete and rename
 * operations on CR LF separated path lists, looks up special and system folders, and reads and
 * writes shortcut files through IShellLinkW. The file operations share one process-wide result,
 * which rukShellLastError reads back; the shortcut functions each hold their own COM scope for the
 * length of the call.
 */
#include "Ruk/Base/Win/Shell.h"

#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <atomic>

#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/Common.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/SysPath.h"
#include "Ruk/Base/Win/Handles.h"

namespace {

// Atomic because any thread may run a file operation; the last store wins.
std::atomic<int> gLastShellError{0};

bool IsAddress(const std::u16string& text) {
  return text.find(u"://") != std::u16string::npos || rukStartsText(u"mailto:", text);
}

// CR LF separated paths as the shell's list of zero-terminated names, ended
// by an empty name; no paths give no list (null).
std::u16string ShellPathList(const std::u16string& paths) {
  std::u16string list;
  for (const std::u16string& line : rukSplit(rukStringReplace(paths, u"\r\n", u"\n"), u'\n')) {
    if (line.empty()) continue;
    list += line;
    list += u'\0';
  }
  // The extra zero ends the list: "a\r\nb" gives a, 0, b, 0, 0. With no non-empty line the list
  // stays empty and the caller passes null.
  if (!list.empty()) list += u'\0';
  return list;
}

TRukComPtr<IShellLinkW> CreateShellLink() {
  TRukComPtr<IShellLinkW> link;
  // A failed creation is not reported; it leaves the pointer empty.
  CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IShellLinkW,
                   link.ReceiveVoid());
  return link;
}

}  // namespace

bool rukShellExecute(const std::u16string& file, const std::u16string& parameters) {
  if (file.empty()) return false;
  std::u16string program = file, arguments = parameters;
  if (IsWine() && IsAddress(file)) {
    program = u"winebrowser";
    arguments = u"\"" + file + u"\"";
  }
  // ShellExecuteW returns a value above 32 on success; empty parameters are passed as null.
  auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", rukW(program),
                                                        arguments.empty() ? nullptr : rukW(arguments), L"", SW_SHOW));
  return result > 32;
}

bool rukShellOpenURL(const std::u16string& text) {
  if (text.empty()) return false;
  if (text.find(u"//") != std::u16string::npos || rukDirectoryExists(text)) return rukShellExecute(text);
  return rukShellExecute(u"http://" + text);
}

bool rukShellFileOperation(const std::u16string& from, const std::u16string& to, uint32_t operation,
                           uint32_t flags) {
  std::u16string fromList = ShellPathList(from), toList = ShellPathList(to);
  SHFILEOPSTRUCTW op{};
  // The TRukShellOperation values start at 0 and the shell's FO_ codes at FO_MOVE (1) in the same
  // order, so rsoDelete (2) gives FO_DELETE (3).
  op.wFunc = operation + FO_MOVE;
  op.pFrom = fromList.empty() ? nullptr : rukW(fromList);
  op.pTo = toList.empty() ? nullptr : rukW(toList);
  if (flags & rsfAllowUndo) op.fFlags |= FOF_ALLOWUNDO;
  if (flags & rsfSilent) op.fFlags |= FOF_SILENT | FOF_NOERRORUI;
  if (flags & rsfNoConfirmation) op.fFlags |= FOF_NOCONFIRMATION;
  int result = SHFileOperationW(&op);
  gLastShellError = result;
  // A zero result with a cancelled step still counts as failure.
  return result == 0 && !op.fAnyOperationsAborted;
}

int rukShellLastError() { return gLastShellError; }

bool rukShellDelete(const std::u16string& path, uint32_t flags) {
  return rukShellFileOperation(rukExcludeTrailingPathDelimiter(path), {}, rsoDelete, flags);
}

std::u16string rukShellGetFolderPath(int folderId) {
  wchar_t buffer[MAX_PATH + 1] = {};
  if (!SHGetSpecialFolderPathW(nullptr, buffer, folderId, FALSE) || buffer[0] == 0) return rukGetTempPath();
  return rukIncludeTrailingPathDelimiter(rukFromW(buffer));
}

std::u16string rukShellGetSystemPath() {
  wchar_t buffer[MAX_PATH + 1] = {};
  // On success the length excludes the terminator; when the buffer is too small the call returns
  // the size it needs, which is above MAX_PATH, so that case also gives empty.
  UINT length = GetSystemDirectoryW(buffer, MAX_PATH + 1);
  if (length == 0 || length > MAX_PATH) return {};
  return rukIncludeTrailingPathDelimiter(rukFromW(buffer, length));
}

// Each call holds COM for itself (a thread that has it already only counts
// up), and lets it go with the link.
bool rukShellCreateLink(const std::u16string& linkFile, const std::u16string& target) {
  if (!rukFileExists(target)) return false;
  TRukCoInitializeScope com;
  TRukComPtr<IShellLinkW> link = CreateShellLink();
  // The target is stored as the text the shell shows and starts, never in
  // the "\\?\" form.
  if (!link || FAILED(link->SetPath(rukW(target)))) return false;
  auto file = link.As<IPersistFile>(IID_IPersistFile);
  return file && SUCCEEDED(file->Save(rukSysPath(linkFile), TRUE));
}

std::u16string rukShellGetLinkTarget(const std::u16string& linkFile) {
  TRukCoInitializeScope com;
  TRukComPtr<IShellLinkW> link = CreateShellLink();
  auto file = link.As<IPersistFile>(IID_IPersistFile);
  if (!file) return {};
  if (FAILED(file->Load(rukSysPath(linkFile), STGM_READ))) return {};
  // S_FALSE (a shortcut with no path) and errors both give empty, and the text is cut at its first
  // zero.
  std::u16string buffer(65535, u'\0');
  if (link->GetPath(rukW(buffer), static_cast<int>(buffer.size()), nullptr, 0) != S_OK) return {};
  return rukFromW(rukW(buffer));
}

void rukShellNotifyAssociationsChanged() {
  SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_FLUSH, nullptr, nullptr);
  Sleep(1000);
}
