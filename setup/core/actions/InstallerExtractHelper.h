#pragma once
// Writes single files of the setup packages to their targets. A target that
// is locked is left alone when it already holds the same bytes, otherwise it
// is moved aside to ".bak"; when even that fails the run's host is asked on
// the main thread whether to abort, retry, skip it or replace it at the next
// restart. A target that cannot be read is never moved aside: held by another
// program, the host is asked; unreadable otherwise, it ends the run.
#include <memory>
#include <string>

class TRukStream;
class TInstallerScriptFile;

class TInstallerExtractHelper {
 public:
  // Creates the folder and its parents; EInstallerInstallError "E3" otherwise.
  static void ForceFolder(const std::u16string& folder);
  // EInstallerInstallError "<target>\r\n<reason>" on any failure.
  void Extract(const TInstallerScriptFile& scriptFile);
  // False when the target is to be left as it is: identical, or skipped by
  // the user. EInstallerInstallError "E1" when the user aborts.
  // A replacement at the next restart gives a stream to a file beside it.
  bool CreateTargetStream(const std::u16string& fileName, TRukStream& source, std::unique_ptr<TRukStream>& target);

 private:
  bool StageForRestart(const std::u16string& fileName, std::unique_ptr<TRukStream>& target);
  static void ReplaceAtRestart(const std::u16string& staged, const std::u16string& fileName);

  std::u16string staged_;  // where the new content of a file in use waits for the restart
};
