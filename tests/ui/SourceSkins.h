/*
 * Reads the skin XML files from the source tree while a TSourceSkinsScope lives. The constructor
 * fixes the dark mode override, points the root resource collection at ReadSourceSkin and loads
 * that skin. The destructor clears the override, restores rukModuleSkinResource and reloads the
 * skin for the application's own mode.
 */
#pragma once
// Test programs carry no skin resources: the root collection reads the two
// committed skins from the source tree instead, for the life of a scope.
#include <string>
#include <vector>

#include "Ruk/Base/Streams.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Skins/RootResourceCollection.h"
#include "Ruk/UI/Win/Application.h"

// Any name other than RUKDEFAULTSKIN_DARK reads the light file. The whole file is returned as
// bytes.
inline std::optional<std::vector<uint8_t>> ReadSourceSkin(const std::u16string& name) {
  std::string path = std::string("Z:") + VEXAL_SOURCE_DIR + "/resources/skins/" +
                     (name == u"RUKDEFAULTSKIN_DARK" ? "RukDefaultSkinDark.xml" : "RukDefaultSkin.xml");
  TRukFileStream file(rukFromUtf8(path), fmOpenRead | fmShareDenyWrite);
  std::vector<uint8_t> bytes(static_cast<size_t>(file.Size()));
  file.ReadBuffer(bytes.data(), bytes.size());
  return bytes;
}

class TSourceSkinsScope {
 public:
  explicit TSourceSkinsScope(bool dark = false) {
    TRukApplication::Instance().SetDarkModeOverride(dark);
    Root().SetSkinSource(ReadSourceSkin);
    Root().LoadSkin(dark);
  }
  ~TSourceSkinsScope() {
    // The override is cleared before the reload, so DarkMode() reports the application's own mode.
    TRukApplication::Instance().SetDarkModeOverride(std::nullopt);
    Root().SetSkinSource(rukModuleSkinResource);
    Root().LoadSkin(TRukApplication::Instance().DarkMode());
  }
  TSourceSkinsScope(const TSourceSkinsScope&) = delete;
  TSourceSkinsScope& operator=(const TSourceSkinsScope&) = delete;

 private:
  static TRukRootResourceCollectionImpl& Root() { return TRukRootResourceCollectionImpl::Instance(); }
};
