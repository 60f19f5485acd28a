// Install script: any bytes either load (damage leaves a partial script) or
// fail with the library's own error, and what loaded stays self-consistent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Streams.h"
#include "setup/core/portable/InstallScript.h"

namespace {

void CheckGroup(const TInstallerScriptGroup& group) {
  for (const TInstallerScriptFile& file : group) {
    if (file.GetSourceName().size() > file.Name.size() + file.Source.size()) std::abort();
    if (file.LanguageFamily.empty() && !file.MatchesFamily(u"XX")) std::abort();
  }
  if (group.Count() > 0 && group.FindByFamily(u"") == nullptr && group.Items(0).LanguageFamily.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TRukReadOnlyMemoryStream stream(data, size);
  TInstallerScript script;
  try {
    script.LoadFromStream(stream);
  } catch (const ERukException&) {
    return 0;
  }
  for (const TInstallerScriptGroup* group :
       {&script.Actions(), &script.Components(), &script.License(), &script.Shortcuts()})
    CheckGroup(*group);
  for (size_t i = 0; i < script.Settings().Count(); ++i)
    (void)script.GetSetting(script.Settings().Names(i));
  return 0;
}
