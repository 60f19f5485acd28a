#pragma once
// Layout and painting of the wizard window's own surfaces: the header, the
// footer and the page area (form view) and the step strip (progress view).
// Rectangles are in pixels of the window's client area at its current DPI.
#include <windows.h>

#include <memory>

#include "Ruk/Base/Geometry.h"

class TInstallerForm;
class TRukPicture;

class TInstallerCustomViewInfo {
 public:
  explicit TInstallerCustomViewInfo(TInstallerForm& form) : form_(form) {}
  virtual ~TInstallerCustomViewInfo() = default;
  TInstallerCustomViewInfo(const TInstallerCustomViewInfo&) = delete;
  TInstallerCustomViewInfo& operator=(const TInstallerCustomViewInfo&) = delete;

 protected:
  TInstallerForm& Form() const { return form_; }
  int Scale(int value) const;
  TRukRect ClientRect() const;

 private:
  TInstallerForm& form_;
};
