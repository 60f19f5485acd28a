#pragma once
// The process-wide collection that every skinned control looks its resources
// up in. It holds the light skin "RUKDEFAULTSKIN" or the dark one
// "RUKDEFAULTSKIN_DARK", taken from the program's own resources, and reloads
// when the app theme changes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Ruk/UI/Skins/ResourceCollection.h"

std::u16string rukSkinResourceName(bool dark);

class TRukRootResourceCollectionImpl : public TRukResourceCollection {
 public:
  // The bytes of a named skin, none when there is no such skin.
  using TSkinSource = std::function<std::optional<std::vector<uint8_t>>(const std::u16string& name)>;

  // Created and loaded on first use (with the current dark-mode flag).
  static TRukRootResourceCollectionImpl& Instance();

  // Clears the items and reads the named skin; on Windows 11 the resources
  // that have a ".W11" twin refer to it. Listeners hear of it once.
  void LoadSkin(bool dark);
  bool DarkSkin() const { return dark_; }
  // Both skins there and readable, or ERukSkinFileError naming the one that
  // is missing or damaged: a program without them would draw its windows
  // without a single picture.
  void RequireSkins() const;

  // Seams for tests and for programs that ship their skins elsewhere.
  void SetSkinSource(TSkinSource source) { source_ = std::move(source); }
  void SetWindows11Check(std::function<bool()> check) { isWindows11_ = std::move(check); }

 private:
  TRukRootResourceCollectionImpl();
  void LinkWindows11Twins();
  // Reads the named skin's bytes into the collection; any fault of the
  // bytes is raised as ERukSkinFileError naming the skin.
  static void ReadSkin(const std::u16string& name, std::vector<uint8_t> bytes, TRukResourceCollection& into);

  bool dark_ = false;
  TSkinSource source_;
  std::function<bool()> isWindows11_;
};

// Platform parts: the skin in the module's RT_RCDATA resources, the system's
// version, and following the app theme (nothing of that outside Windows).
std::optional<std::vector<uint8_t>> rukModuleSkinResource(const std::u16string& name);
bool rukIsWindows11OrLater();
bool rukFollowAppTheme(TRukRootResourceCollectionImpl& root);
