#pragma once
// A step of the wizard: a control that the main window creates from its
// class, parents into its page area when the page becomes active and hides
// when another page takes its place. A page keeps no decisions of its own:
// it writes them into the installer's options, destination and settings.
#include <memory>
#include <string>
#include <string_view>

#include "Ruk/UI/Win/Control.h"

class TInstaller;

class TInstallerCustomPage : public TRukControl {
 public:
  // className: the page's class name, such as "TInstallerPageWelcome". The
  // component name, and so the page's section in the language files, is that
  // name without its first 10 characters ("PageWelcome"). The page starts
  // invisible, without owner and parent.
  explicit TInstallerCustomPage(std::u16string_view className);

  // Percentage (0..100) of the page's own work, drawn in the step strip.
  virtual int GetProgress() const { return 0; }
  virtual bool CanGoBack() const { return true; }
  virtual bool CanGoNext() const { return true; }
  // Unavailable pages are skipped by Back and Next.
  virtual bool IsAvailable() const { return true; }
  // Called each time the page becomes active, before it is shown.
  virtual void Prepare() {}
  // Called by the page list right after construction, where calls reach the
  // page's own class (TInstallerPage builds and localises its controls here).
  virtual void AfterConstruction() {}

  // Full-screen pages cover the window's header and step strip.
  virtual bool IsFullScreen() const { return false; }
  // Texts of the window's header for this page.
  virtual std::u16string Title() const { return {}; }
  virtual std::u16string Description() const { return {}; }
  // Takes the colours of the palette of the current mode (at creation and
  // when the mode changes).
  virtual void ApplyPalette() {}

 protected:
  // The run this page belongs to (TInstaller::Current()).
  static TInstaller& Installer();
  // Tells the window that CanGoNext or CanGoBack may have changed
  // (notification incPageState: the window updates its buttons).
  void NotifyStateChanged();
};

// The class reference of a page for TInstallerProductInfo::PopulatePages.
template <class TPage>
std::unique_ptr<TInstallerCustomPage> CreateInstallerPage() {
  return std::make_unique<TPage>();
}
