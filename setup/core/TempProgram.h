#pragma once
// A program that the elevated run writes to the temporary folder and starts
// from there (the uninstaller's copy, the add-on installer). It lives in a
// new folder of its own that only administrators and the system may change;
// each file is written as a new file, then held open against writers and
// deleters and checked to be what was written before anything starts, and
// the folder may hold nothing else. Whatever another process of the user
// does in the temporary folder meanwhile, the program started is ours.
#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Ruk/Base/Win/Handles.h"

class TRukStream;

class TInstallerTempProgram {
 public:
  // Creates `tempFolder` + `prefix` + 8 hexadecimal digits, a name nobody
  // took before. Raises ERukOSError when no folder can be made.
  TInstallerTempProgram(const std::u16string& tempFolder, const std::u16string& prefix);
  // Lets the files go and removes the folder with them, unless it was kept.
  ~TInstallerTempProgram();
  TInstallerTempProgram(const TInstallerTempProgram&) = delete;
  TInstallerTempProgram& operator=(const TInstallerTempProgram&) = delete;

  // With trailing delimiter.
  const std::u16string& Folder() const { return folder_; }

  // Writes `content` as the new file `name` of the folder and holds it.
  // Raises ERukOSError naming the file when it cannot be written, or when
  // what the folder then holds under that name is not what was written.
  std::u16string AddFile(const std::u16string& name, TRukStream& content);
  // The same for a copy of `source`; errors name "<source> -> <target>".
  std::u16string AddCopy(const std::u16string& source);

  // Starts the first file added, with `parameters` and the folder as its
  // current folder: its process, or an empty handle (the system's error
  // kept) when it cannot start. Raises an error, and starts nothing, when
  // the folder holds anything that was not added.
  TRukHandle Start(const std::u16string& parameters);

  // The folder stays for a program that runs on after this object: its
  // files and then the folder itself are deleted at the next restart.
  void KeepUntilRestart();

  // A seam for tests: called with each file's path after it is written and
  // before it is held, where another process could replace it.
  static std::function<void(const std::u16string& file)> AfterWrite;

 private:
  void VerifyHeld(const std::u16string& file, const std::u16string& digest, HANDLE held) const;
  void VerifyNothingElse() const;

  std::u16string folder_;
  std::u16string finalFolder_;
  TRukHandle folderHandle_;
  std::vector<std::u16string> files_;
  std::vector<TRukHandle> held_;
  bool kept_ = false;
};
