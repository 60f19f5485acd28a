#pragma once
// The installed-file list of "Uninstall.ini", read back by the uninstaller.
// The data file lies in the installation folder, where it can be damaged or
// edited, so only entries that stay below the destination are taken.
#include <string>
#include <string_view>
#include <vector>

class TRukIniFile;

// True for a relative path that names something below its base folder: not
// empty, no drive, root, share or stream (no ":"), and no component that the
// system could read as the current or the parent folder (only dots and blanks)
// or that is empty.
bool IsPathBelowBase(std::u16string_view relative);

// The entries "0" up to "Count" - 1 of the section "Uninstall", in index
// order, each as written; entries failing IsPathBelowBase are left out. The
// work follows the keys present, whatever "Count" claims.
std::vector<std::u16string> ReadUninstallEntries(const TRukIniFile& ini);
