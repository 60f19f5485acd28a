#pragma once
// The license terms in a rich-text viewer; Next stays disabled until the
// user accepts them with the check box "L1".
#include "setup/ui/pages/InstallerPage.h"

class TRukRichViewer;

class TInstallerPageLicense : public TInstallerPage {
 public:
  TInstallerPageLicense() : TInstallerPage(u"TInstallerPageLicense") {}

  bool CanGoBack() const override { return false; }
  bool CanGoNext() const override;
  // Loads the license of the language's family (else the English one).
  void Prepare() override;

  TRukRichViewer& Viewer() { return *viewer_; }
  TRukCheckBox& AcceptBox() { return *accept_; }

 protected:
  void CreateControls() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void AcceptClicked();

  TRukCheckBox* accept_ = nullptr;
  TRukRichViewer* viewer_ = nullptr;
};
