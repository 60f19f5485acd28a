#pragma once
// The shell: starting documents and addresses, shell file operations,
// special folders and shortcut files.
#include <windows.h>

#include <cstdint>
#include <string>

// Opens a file, program or address ("open", shown). An empty file gives false.
// Under Wine an address ("://" or "mailto:") is handed to winebrowser.
bool rukShellExecute(const std::u16string& file, const std::u16string& parameters = {});
// Opens an address; a text without "//" that names no folder gets the web
// scheme in front.
bool rukShellOpenURL(const std::u16string& text);

enum TRukShellOperation : uint32_t { rsoMove = 0, rsoCopy = 1, rsoDelete = 2, rsoRename = 3 };
enum : uint32_t { rsfAllowUndo = 1, rsfSilent = 2, rsfNoConfirmation = 4 };
// `from` and `to` may hold several paths separated by CR LF. True when the
// shell returned 0 and aborted nothing; its result is kept as the last error.
bool rukShellFileOperation(const std::u16string& from, const std::u16string& to, uint32_t operation,
                           uint32_t flags);
int rukShellLastError();
// Deletes a file or folder through the shell.
bool rukShellDelete(const std::u16string& path, uint32_t flags);

// A special folder (CSIDL number) with trailing delimiter; the temporary
// folder when the lookup fails, never empty.
std::u16string rukShellGetFolderPath(int folderId);
std::u16string rukShellGetSystemPath();

// Writes a shortcut whose only setting is the target path; false (never an
// exception) on any failure, also when the target file does not exist.
bool rukShellCreateLink(const std::u16string& linkFile, const std::u16string& target);
// The target path stored in a shortcut; empty on any failure.
std::u16string rukShellGetLinkTarget(const std::u16string& linkFile);
// Tells the shell that file associations changed, then waits a second.
void rukShellNotifyAssociationsChanged();
