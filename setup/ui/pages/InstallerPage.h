#pragma once
// The base of the wizard's ordinary pages: header texts and static captions
// from the page's language section, helpers that build controls at 96 DPI,
// and the palette's page background.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Ruk/Base/Geometry.h"
#include "setup/ui/pages/InstallerCustomPage.h"

class TRukLabel;
class TRukCheckBox;
class TRukRadioBox;

class TInstallerPage : public TInstallerCustomPage {
 public:
  using TInstallerCustomPage::TInstallerCustomPage;

  // CreateControls, then Localize.
  void AfterConstruction() override;
  std::u16string Title() const override { return title_; }
  std::u16string Description() const override { return description_; }

 protected:
  virtual void CreateControls() {}
  // Title and description from "Title" and "Description" of the page's
  // section; then every owned component with a caption and a name, depth
  // first, takes the key equal to its name. Unnamed controls keep their text.
  virtual void Localize();

  // Bounds are left, top, width and height at 96 DPI. The control is owned by
  // the page and parented to it; the name may be empty.
  template <class TControl>
  TControl& AddControl(const TRukRect& bounds, std::u16string_view name) {
    TControl& control = Make<TControl>();
    PlaceControl(control, bounds, name);
    return control;
  }
  // Transparent; with word wrap the text is top-aligned and wrapped.
  TRukLabel& AddLabel(const TRukRect& bounds, std::u16string_view name, bool wordWrap);
  // "Segoe UI" at 11 points, no word wrap.
  TRukLabel& AddTitleLabel(const TRukRect& bounds, std::u16string_view name);
  // A wrapped label in the palette's quieter text colour that explains the
  // choice above it. Not a disabled label: that would grey it out of reach.
  TRukLabel& AddHintLabel(const TRukRect& bounds, std::u16string_view name);
  TRukCheckBox& AddCheckBox(const TRukRect& bounds, std::u16string_view name, std::function<void()> onClick);
  TRukRadioBox& AddRadioButton(const TRukRect& bounds, std::u16string_view name, std::function<void()> onClick);

  // GetString(page name, key) of the setup resources; empty when missing.
  std::u16string GetString(std::u16string_view key) const;

  void PaintBackground(HDC dc) override;
  // Pages that override it call it too: it colours the hints.
  void ApplyPalette() override;

 private:
  void PlaceControl(TRukControl& control, const TRukRect& bounds, std::u16string_view name);

  std::vector<TRukLabel*> hints_;
  std::u16string description_;
  std::u16string title_;
};

// Left, top, width and height at 96 DPI, as the page layouts give them.
inline TRukRect PageBounds(int left, int top, int width, int height) {
  return TRukRect::FromBounds(left, top, width, height);
}
