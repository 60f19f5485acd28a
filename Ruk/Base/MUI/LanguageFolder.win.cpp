/*
 * Appends "Langs\" to the result of rukGetModulePath() unchanged.
 */
#include "Ruk/Base/MUI/LanguageFolder.h"

#include "Ruk/Base/Win/FileSystem.h"

std::u16string rukDefaultLanguageFolder() { return rukGetModulePath() + u"Langs\\"; }
