#pragma once
// Optional add-ons of a partner, offered only to Russian-speaking users of an
// interactive run: what to install of them, their terms as links, and their
// picture at the top right.
#include <memory>

#include "setup/product/pages/SettingCheckBoxes.h"
#include "setup/ui/pages/InstallerPage.h"

class TRukFormattedLabel;
class TRukPicture;
class TRukStringList;

class TInstallerPageAddons : public TInstallerPage {
 public:
  // Reads "addons.ini" and its picture; a missing one raises the setup
  // resources' missing-file error.
  TInstallerPageAddons();
  ~TInstallerPageAddons() override;

  // Whether this run offers the add-ons at all (page and action alike).
  static bool IsRequired();

  // Shows the choices and writes them back, so that they exist once the page
  // has been seen.
  void Prepare() override;

 protected:
  void CreateControls() override;
  void Localize() override;
  void Paint(HDC dc) override;

 private:
  std::unique_ptr<TRukStringList> description_;
  std::unique_ptr<TRukPicture> picture_;
  TRukFormattedLabel* provider_ = nullptr;
  TRukFormattedLabel* terms_ = nullptr;
  TSettingCheckBoxes boxes_;
};
