/*
 * Builds a fixed-size, topmost language dialog with a flag drop-down and an OK button. Populate
 * asks the descendant's EnumLangs for each language, reads its name, id and flag, and inserts it
 * where order_ sorts it. It then selects a default. Only OK, through modal result IDOK, ends the
 * dialog, and SelectedIdentifier reports the chosen identifier.
 */
#include "Ruk/UI/Win/Dialogs/LanguageDialog.h"

#include "Ruk/Base/FileFormats/INI.h"
#include "Ruk/Base/Icon.h"
#include "Ruk/Base/MUI/LanguageInfo.h"

namespace {
constexpr int kClientWidth = 220, kClientHeight = 75;
constexpr int kButtonHeight = 25, kComboHeight = 24;
}  // namespace

TRukCustomLanguageDialog::TRukCustomLanguageDialog()
    : languages_(Make<TRukImageComboBox>()), ok_(Make<TRukButton>()) {
  SetCaption(u"Select Language");
  SetClientSize(kClientWidth, kClientHeight);
  languages_.SetParent(this);
  languages_.SetBounds(0, 0, kClientWidth, kComboHeight);
  // Docked to the top with 8-pixel margins; the button below is docked to the bottom, inset 60
  // pixels on each side.
  languages_.SetAlign(TRukAlign::Top, {8, 8, 8, 8});
  languages_.SetImages(&flags_);
  ok_.SetParent(this);
  ok_.SetBounds(0, 0, kClientWidth, kButtonHeight);
  ok_.SetAlign(TRukAlign::Bottom, {60, 0, 60, 8});
  ok_.SetCaption(u"OK");
  ok_.SetDefault(true);
  // The only way out, since CloseQuery refuses closing.
  ok_.OnClick = [this](TRukControl&) { SetModalResult(IDOK); };
  SetDefaultButton(&ok_);
}

// The flags go before the drop-down that shows them.
TRukCustomLanguageDialog::~TRukCustomLanguageDialog() { languages_.SetImages(nullptr); }

// Above every other window: setup shows nothing else yet.
void TRukCustomLanguageDialog::FillCreateParams(TCreateParams& params) {
  TRukForm::FillCreateParams(params);
  params.ExStyle |= WS_EX_TOPMOST;
}

// The system menu's Close greyed, as only OK ends the dialog.
void TRukCustomLanguageDialog::HandleCreated() {
  TRukForm::HandleCreated();
  EnableMenuItem(GetSystemMenu(Handle(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
}

void TRukCustomLanguageDialog::Populate(int uiLanguage) {
  TRukIniFile document;
  // AddLanguage reads `document` inside the callback, while it holds the language just enumerated.
  EnumLangs(document, [&](intptr_t identifier) { AddLanguage(document, identifier); });
  SelectDefault(uiLanguage);
}

void TRukCustomLanguageDialog::AddLanguage(const TRukIniFile& document, intptr_t identifier) {
  TRukLocalizationInfo info;
  TRukIcon icon;
  LangGetInfo(document, info, &icon);
  // A language without a flag gets image -1.
  const int image = icon.Empty() ? -1 : flags_.Add(static_cast<HICON>(icon.Handle()));
  // The index order_ returns places each item so the drop-down keeps the list's order; item data
  // carries the identifier.
  const size_t at = order_.Add({info.Name, info.LangId, identifier});
  languages_.InsertItem(static_cast<int>(at), {info.Name, image, info.LangId, identifier});
}

void TRukCustomLanguageDialog::SelectDefault(int uiLanguage) {
  languages_.SetItemIndex(static_cast<int>(order_.DefaultIndex(uiLanguage)));
}

intptr_t TRukCustomLanguageDialog::SelectedIdentifier() const {
  const int index = languages_.ItemIndex();
  // -1 when nothing is selected; otherwise the identifier stored in the item's data.
  return index < 0 ? -1 : languages_.Item(index).Data;
}
