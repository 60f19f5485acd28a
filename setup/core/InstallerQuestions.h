#pragma once
// The one question the engine asks while it works: a target file is in use
// and could not even be moved aside. The host of the run answers it: the
// wizard's window (modal to it), the silent entry (a box owned by nothing),
// or the entry's default when the run may show no box at all.
#include <string>

enum class TInstallerLockedFileAnswer {
  Abort,             // the run ends with an error
  Retry,             // try to write the file again
  Ignore,            // leave the old file; the run goes on
  ReplaceAtRestart,  // write the new file beside it; it takes the name at the next restart
};

class IInstallerQuestions {
 public:
  virtual ~IInstallerQuestions() = default;
  // Main thread; `text` names the file.
  virtual TInstallerLockedFileAnswer AskLockedFile(const std::u16string& text) = 0;
};
