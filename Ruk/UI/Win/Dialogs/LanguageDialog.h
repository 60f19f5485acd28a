#pragma once
// The library's language picker: the languages in a drop-down, each with its
// flag, and an OK button. It is the first window a user sees, so its texts
// are fixed English, and it cannot be closed without choosing.
#include <cstdint>
#include <functional>

#include "Ruk/Base/MUI/LanguageList.h"
#include "Ruk/UI/Win/Controls/Button.h"
#include "Ruk/UI/Win/Controls/ImageComboBox.h"
#include "Ruk/UI/Win/Controls/ImageList.h"
#include "Ruk/UI/Win/Form.h"

class TRukIniFile;

class TRukCustomLanguageDialog : public TRukForm {
 public:
  using TAddProc = std::function<void(intptr_t identifier)>;

  TRukCustomLanguageDialog();
  ~TRukCustomLanguageDialog() override;
  // The identifier of the selected language, -1 when none is selected.
  intptr_t SelectedIdentifier() const;
  TRukImageComboBox& Languages() { return languages_; }
  TRukButton& OkButton() { return ok_; }

 protected:
  // Lists the languages of EnumLangs and selects the default for the user's
  // display language. A descendant calls it at the end of its constructor,
  // where its EnumLangs is in place.
  void Populate(int uiLanguage);
  // For each language: load its file into `document`, then call `add` with
  // a number that identifies it.
  virtual void EnumLangs(TRukIniFile& document, const TAddProc& add) = 0;
  // The user's display language, else English (United States), else the first.
  virtual void SelectDefault(int uiLanguage);

  void FillCreateParams(TCreateParams& params) override;
  void HandleCreated() override;
  bool CloseQuery() override { return false; }

 private:
  void AddLanguage(const TRukIniFile& document, intptr_t identifier);

  TRukImageComboBox& languages_;
  TRukButton& ok_;
  TRukImageList flags_{16};
  TRukLanguageList order_;
};
