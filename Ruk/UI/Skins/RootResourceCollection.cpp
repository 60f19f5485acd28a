#include "Ruk/UI/Skins/RootResourceCollection.h"

#include <memory>

#include "Ruk/UI/Skins/SkinFile.h"

namespace {
constexpr const char16_t* kWindows11Twins[] = {u"Buttons.Textures.Button", u"Popup.Margins.Borders",
                                                u"Popup.Margins.CornerRadius", u"Slider.Textures.Thumb"};
constexpr std::u16string_view kWindows11Suffix = u".W11";
}  // namespace

std::u16string rukSkinResourceName(bool dark) { return dark ? u"RUKDEFAULTSKIN_DARK" : u"RUKDEFAULTSKIN"; }

TRukRootResourceCollectionImpl::TRukRootResourceCollectionImpl()
    : source_(rukModuleSkinResource), isWindows11_(rukIsWindows11OrLater) {}

TRukRootResourceCollectionImpl& TRukRootResourceCollectionImpl::Instance() {
  static std::unique_ptr<TRukRootResourceCollectionImpl> instance;
  if (!instance) {
    instance.reset(new TRukRootResourceCollectionImpl());
    bool dark = rukFollowAppTheme(*instance);
    instance->LoadSkin(dark);
  }
  return *instance;
}

void TRukRootResourceCollectionImpl::LoadSkin(bool dark) {
  dark_ = dark;
  BeginUpdate();
  try {
    Clear();
    if (auto bytes = source_ ? source_(rukSkinResourceName(dark)) : std::nullopt) {
      TRukMemoryStream stream(std::move(*bytes));
      rukReadSkinFile(stream, *this);
    }
    if (isWindows11_ && isWindows11_()) LinkWindows11Twins();
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TRukRootResourceCollectionImpl::LinkWindows11Twins() {
  for (const char16_t* id : kWindows11Twins) {
    std::u16string twin = std::u16string(id) + std::u16string(kWindows11Suffix);
    TRukResource* base = FindAny(id);
    TRukResource* variant = FindAny(twin);
    if (base && variant && typeid(*base) == typeid(*variant)) base->SetID(twin);
  }
  Changed();
}
