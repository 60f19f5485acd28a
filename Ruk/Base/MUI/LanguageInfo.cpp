/*
 * Fills TRukLocalizationInfo from the "File" section, using empty strings and 0 for missing keys,
 * and optionally loads the embedded icon.
 */
#include "Ruk/Base/MUI/LanguageInfo.h"

#include "Ruk/Base/FileFormats/INI.h"
#include "Ruk/Base/Icon.h"
#include "Ruk/Base/Streams.h"

namespace {
constexpr char16_t kFileSection[] = u"File";
}

bool LangGetInfo(const TRukIniFile& languageFile, TRukLocalizationInfo& info, TRukIcon* icon) {
  info.Name = languageFile.ReadString(kFileSection, u"Name", u"");
  info.Author = languageFile.ReadString(kFileSection, u"Author", u"");
  info.LangId = languageFile.ReadInteger(kFileSection, u"LangId", 0);
  info.VersionId = languageFile.ReadInteger(kFileSection, u"VersionId", 0);
  if (icon) {
    icon->Clear();  // one icon object serves a whole list of files
    TRukMemoryStream bytes;
    // A failure of LoadFromBytes is ignored, so a value that does not load leaves the icon empty
    // without affecting the result.
    if (languageFile.ReadStream(kFileSection, u"Icon", bytes) && bytes.Size() > 0)
      icon->LoadFromBytes(bytes.Bytes());
  }
  return true;
}
