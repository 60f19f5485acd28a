#pragma once
// The language that setup takes without asking: the one of the user's
// display language, else English (United States), else the first by name.
#include <cstddef>
#include <string>
#include <vector>

struct TInstallerLanguageCandidate {
  size_t Index = 0;  // the caller's identifier
  std::u16string Name;  // display name ("File"/"Name")
  int LangId = 0;  // "File"/"LangId"
};

constexpr int kInstallerLangIdEnglishUS = 1033;

// The chosen candidate's Index, or -1 when there is none. Candidates are
// ordered by display name (ignoring case, equal names keep their order)
// before the first one is taken.
ptrdiff_t ChooseDefaultLanguage(std::vector<TInstallerLanguageCandidate> candidates, int uiLanguage);
