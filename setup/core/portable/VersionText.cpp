#include "setup/core/portable/VersionText.h"

#include <cstdlib>

#include "Ruk/Base/Strings.h"

std::u16string FormatVersionId(int versionId) {
  // A negative id (a damaged settings file) keeps its sign in front only.
  const long long magnitude = std::llabs(static_cast<long long>(versionId));
  const long long hundredths = (magnitude % 1000) / 10;
  std::u16string text = versionId < 0 ? u"-" : u"";
  text += rukIntToStr(magnitude / 1000) + u".";
  if (hundredths < 10) text += u"0";
  return text + rukIntToStr(hundredths);
}
