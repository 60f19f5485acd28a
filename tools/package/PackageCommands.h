#pragma once
// The tool's four commands. Each reports what it did on standard output and
// raises EToolFailure with an exit code and a message when it cannot.
#include <string>
#include <vector>

enum TToolExitCode : int {
  exitOk = 0,
  exitUsage = 1,
  exitInputOutput = 2,     // a missing or unreadable file, a failed write
  exitDamagedPackage = 3,  // the package does not verify
  exitMissingEntry = 4,    // a named entry is not in the package
};

struct EToolFailure {
  int ExitCode;
  std::u16string Message;
};

struct TCreateOptions {
  int Level = 4;
  std::u16string DepFile;  // when set, a make-style list of what the package was made from
};

void CreatePackage(const std::u16string& packageFile, const std::vector<std::u16string>& sources,
                   const TCreateOptions& options);
void ListPackage(const std::u16string& packageFile);
void ExtractPackage(const std::u16string& packageFile, const std::u16string& folder,
                    const std::vector<std::u16string>& names);
void TestPackage(const std::u16string& packageFile);
