#pragma once
// Deploys the uninstaller beside the installed files: a copy of the running
// program named Uninstall.exe, its data file Uninstall.dat holding
// Uninstall.ini (the user's choices and the installed files), and, unless the
// installation is portable, the entry in the list of installed programs.
#include <string>
#include <vector>

class TInstaller;
class TRukIniFile;
class TInstallerScriptFile;

// Uninstall.ini as written into Uninstall.dat: the run's settings with the
// section "Uninstall" listing `files` (script names with macros), then the
// data file, then the uninstaller; paths inside `destination` are relative.
void BuildUninstallIni(TInstaller& installer, const std::vector<const TInstallerScriptFile*>& files,
                       const std::u16string& dataFile, const std::u16string& uninstaller, TRukIniFile& ini);

void DeployUninstaller(TInstaller& installer, const std::vector<const TInstallerScriptFile*>& files);
