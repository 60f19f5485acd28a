/*
 * Keeps box-to-key bindings in the order they were added; Read and Write both walk that list.
 */
#include "setup/product/pages/SettingCheckBoxes.h"

#include "Ruk/Base/FileFormats/INI.h"
#include "Ruk/UI/Win/Controls/CheckBox.h"

void TSettingCheckBoxes::Add(TRukCheckBox& box, std::u16string section, std::u16string key) {
  // Only a pointer to the box is kept, so the box must outlive this object. Adding the same key
  // twice makes two bindings.
  bindings_.push_back({&box, std::move(section), std::move(key)});
}

void TSettingCheckBoxes::Read(const TRukIniFile& settings, bool defaultValue) {
  for (const TBinding& binding : bindings_)
    binding.Box->SetChecked(settings.ReadBool(binding.Section, binding.Key, defaultValue));
}

void TSettingCheckBoxes::Write(TRukIniFile& settings) const {
  for (const TBinding& binding : bindings_) settings.WriteBool(binding.Section, binding.Key, binding.Box->Checked());
}
