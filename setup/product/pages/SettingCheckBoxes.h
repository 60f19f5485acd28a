#pragma once
// Check boxes that each show one boolean of the run's settings: read when
// the page becomes active, written all together when any of them is clicked.
#include <string>
#include <vector>

class TRukCheckBox;
class TRukIniFile;

class TSettingCheckBoxes {
 public:
  void Add(TRukCheckBox& box, std::u16string section, std::u16string key);
  void Read(const TRukIniFile& settings, bool defaultValue);
  void Write(TRukIniFile& settings) const;

 private:
  struct TBinding {
    TRukCheckBox* Box;
    std::u16string Section;
    std::u16string Key;
  };
  std::vector<TBinding> bindings_;
};
