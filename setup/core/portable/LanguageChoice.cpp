/*
 * Picks a default language from a copy of the candidates, so sorting leaves the caller's list
 * untouched.
 */
#include "setup/core/portable/LanguageChoice.h"

#include <algorithm>

#include "Ruk/Base/Strings.h"

ptrdiff_t ChooseDefaultLanguage(std::vector<TInstallerLanguageCandidate> candidates, int uiLanguage) {
  // The sort is stable, so among candidates with the same LangId the first by name is found.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const TInstallerLanguageCandidate& a, const TInstallerLanguageCandidate& b) {
                     return rukCompareText(a.Name, b.Name) < 0;
                   });
  // With uiLanguage 1031 absent and a 1033 candidate present, the 1033 candidate is returned.
  for (int wanted : {uiLanguage, kInstallerLangIdEnglishUS})
    for (const TInstallerLanguageCandidate& candidate : candidates)
      if (candidate.LangId == wanted) return static_cast<ptrdiff_t>(candidate.Index);
  return candidates.empty() ? -1 : static_cast<ptrdiff_t>(candidates.front().Index);
}
