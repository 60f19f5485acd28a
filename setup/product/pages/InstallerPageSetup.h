#pragma once
// The destination page: the folder, whether an installation found there is
// updated (and backed up first), and normal or portable mode. It keeps no
// copy of the run's state and shows it anew after every change.
#include <memory>
#include <vector>

#include "setup/ui/pages/InstallerPage.h"

class TRukCheckBox;
class TRukEdit;
class TRukRadioBox;
class TRukValidationLabel;

class TInstallerPageSetup : public TInstallerPage {
 public:
  TInstallerPageSetup();
  ~TInstallerPageSetup() override;

  bool CanGoNext() const override;
  void Prepare() override { RefreshPage(); }

  // Shows the run's destination, options and warnings.
  void RefreshPage();

 protected:
  void CreateControls() override;
  // Warnings stack at the bottom inside a fixed frame of the client area.
  TRukRect AlignArea() const override;

 private:
  void PathEditChanged();
  void Browse();
  void ApplyBrowsedFolder(const std::u16string& folder);
  void UpdateChoiceClicked();
  void ModeClicked();
  bool PortableChoice() const;
  bool ShowsInstalledElsewhereWarning() const;
  void RefreshWarnings();
  void AddWarning(std::u16string_view key);

  TRukEdit* pathEdit_ = nullptr;
  bool applyingPathEdit_ = false;
  TRukCheckBox* backup_ = nullptr;      // "CB4"
  TRukCheckBox* update_ = nullptr;      // "CB1"
  TRukRadioBox* normal_ = nullptr;      // "CB2"
  TRukRadioBox* portable_ = nullptr;    // "CB3"
  std::vector<std::unique_ptr<TRukValidationLabel>> warnings_;
};
