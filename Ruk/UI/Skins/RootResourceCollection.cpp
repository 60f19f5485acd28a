/*
 * Runs the process-wide skin collection. Instance creates it once, registers theme following and
 * loads the matching skin. LoadSkin clears the items, reads the named skin's bytes from the skin
 * source and, when the Windows 11 check says so, points base resources at their ".W11" twins, all
 * inside one update. RequireSkins reads both skins into scratch collections only to check them.
 */
#include "Ruk/UI/Skins/RootResourceCollection.h"

#include <memory>

#include "Ruk/Base/Format.h"
#include "Ruk/Base/Strings.h"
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
    // Theme following is registered before the first load, and its result chooses between the
    // light and the dark skin.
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
    const std::u16string name = rukSkinResourceName(dark);
    // A source that has no such skin leaves the collection empty without raising an error.
    if (auto bytes = source_ ? source_(name) : std::nullopt) ReadSkin(name, std::move(*bytes), *this);
    if (isWindows11_ && isWindows11_()) LinkWindows11Twins();
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TRukRootResourceCollectionImpl::RequireSkins() const {
  for (bool dark : {false, true}) {
    const std::u16string name = rukSkinResourceName(dark);
    auto bytes = source_ ? source_(name) : std::nullopt;
    if (!bytes) throw ERukSkinFileError(rukFormat(u"The skin \"%s\" is missing from the program", name));
    // A scratch collection, so the check leaves the loaded items untouched.
    TRukResourceCollection skin;
    ReadSkin(name, std::move(*bytes), skin);
  }
}

void TRukRootResourceCollectionImpl::ReadSkin(const std::u16string& name, std::vector<uint8_t> bytes,
                                              TRukResourceCollection& into) {
  const int before = into.Count();
  std::optional<std::u16string> fault;
  try {
    TRukMemoryStream stream(std::move(bytes));
    rukReadSkinFile(stream, into);
  } catch (const ERukException& e) {
    fault = e.Message();
  } catch (const std::exception& e) {
    fault = rukFromUtf8(e.what());
  }
  // Counted against the items already present, so bytes that parse but add nothing are also
  // reported as damaged.
  if (!fault && into.Count() == before) fault = u"It holds no resources.";
  if (fault)
    throw ERukSkinFileError(rukFormat(u"The skin \"%s\" of the program is damaged.\r\n%s", name, *fault));
}

void TRukRootResourceCollectionImpl::LinkWindows11Twins() {
  for (const char16_t* id : kWindows11Twins) {
    std::u16string twin = std::u16string(id) + std::u16string(kWindows11Suffix);
    TRukResource* base = FindAny(id);
    TRukResource* variant = FindAny(twin);
    // The base resource's own ID is set to the twin's, so it refers to the ".W11" resource; a pair
    // of different classes is left alone.
    if (base && variant && typeid(*base) == typeid(*variant)) base->SetID(twin);
  }
  // Bumps the generation so that resources re-resolve their references; inside LoadSkin's update
  // this only marks the change.
  Changed();
}
