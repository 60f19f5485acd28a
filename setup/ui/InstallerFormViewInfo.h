#pragma once
// The window's header with the page's title and description, the footer
// behind the buttons, and where a page goes.
#include "setup/ui/InstallerViewInfo.h"

class TInstallerResources;

class TInstallerFormViewInfo : public TInstallerCustomViewInfo {
 public:
  // Reads both header pictures; a missing one fails the window.
  TInstallerFormViewInfo(TInstallerForm& form, const TInstallerResources& resources);
  ~TInstallerFormViewInfo() override;

  TRukRect Footer() const;
  TRukRect Header() const;
  TRukRect Strip() const;
  TRukRect HeaderTextArea() const;
  // In 96-DPI units, as controls take their bounds.
  static TRukRect PageDesignArea(bool fullScreen);

  void Paint(HDC dc) const;

 private:
  void PaintFooter(HDC dc) const;
  void PaintHeader(HDC dc) const;
  void PaintHeaderTexts(HDC dc) const;

  std::unique_ptr<TRukPicture> headerLight_;
  std::unique_ptr<TRukPicture> headerDark_;
};
