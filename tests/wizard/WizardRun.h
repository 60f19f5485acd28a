#pragma once
// A setup run for the wizard's tests: the setup package in memory with small
// pictures of its own, a product whose pages the test chooses, and a worker
// that the test releases when it likes.
#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "setup/core/Installer.h"
#include "setup/core/ProductInfo.h"

// A 24-bit bitmap of one colour (the picture decoder reads BMP as well as PNG).
std::string SolidBitmap(int width, int height, COLORREF color);

// The pictures' colours, distinct so that pixel checks tell them apart.
constexpr COLORREF kHeaderLight = RGB(0, 128, 255);
constexpr COLORREF kHeaderDark = RGB(128, 0, 128);
constexpr COLORREF kWizardLight = RGB(0, 200, 0);
constexpr COLORREF kWizardDark = RGB(200, 0, 0);

struct TWizardRunOptions {
  std::u16string parameters = {};
  bool uninstall = false;
  std::vector<TInstallerPageClass> pages = {};// what the product's PopulatePages lists
  std::string extraLanguage = {};          // more sections of English.lng
  bool withPictures = true;
};

class TWizardRun {
 public:
  explicit TWizardRun(TWizardRunOptions options);
  ~TWizardRun();

  TInstaller& Installer() { return *installer_; }

  // The worker: reports progress, records `error` when not empty, then
  // finishes; it starts its work only after ReleaseWorker.
  std::u16string error;
  void ReleaseWorker() { released_ = true; }
  int workersStarted = 0;
  // What the run started as the desktop user (the finish page's programs).
  std::vector<std::u16string> executed;

 private:
  TInstallerProductInfoClass savedClass_;
  std::atomic<bool> released_{false};
  std::unique_ptr<TInstaller> installer_;
};
