#pragma once
// Writes single files of the setup packages to their targets. A target that
// is locked is left alone when it already holds the same bytes, otherwise it
// is moved aside to ".bak"; when even that fails the user is asked on the
// main thread whether to abort, retry or skip it.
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
  bool CreateTargetStream(const std::u16string& fileName, TRukStream& source, std::unique_ptr<TRukStream>& target);
};
