#pragma once
// The locked-file question of a run without a window: a box owned by nothing,
// or, where no box may be shown, its default: the new file replaces the one
// in use at the next restart.
#include "setup/core/InstallerQuestions.h"

class TInstallerSilentQuestions : public IInstallerQuestions {
 public:
  explicit TInstallerSilentQuestions(bool mayShowBoxes) : mayShowBoxes_(mayShowBoxes) {}
  TInstallerLockedFileAnswer AskLockedFile(const std::u16string& text) override;

 private:
  bool mayShowBoxes_;
};
