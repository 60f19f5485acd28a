#pragma once
// The information block of a language file: its section "File".
#include <cstdint>
#include <string>

class TRukIcon;
class TRukIniFile;

struct TRukLocalizationInfo {
  std::u16string Author;
  int32_t LangId = 0;
  std::u16string Name;
  int32_t VersionId = 0;
};

// Reads Name, Author, LangId and VersionId of `languageFile`. When `icon` is
// given it receives the "Icon" value (hexadecimal bytes of an icon file), or
// is left empty when there are no bytes or they do not load. Always true.
bool LangGetInfo(const TRukIniFile& languageFile, TRukLocalizationInfo& info, TRukIcon* icon);
