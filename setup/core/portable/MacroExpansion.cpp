/*
 * Expands macros one table entry at a time on a copy of the text.
 */
#include "setup/core/portable/MacroExpansion.h"

#include "Ruk/Base/Strings.h"

std::u16string ExpandMacroTable(std::u16string_view text, std::span<const TInstallerMacro> table) {
  std::u16string result(text);
  for (const TInstallerMacro& macro : table) {
    // Skipping absent macros keeps Value from being called, so its failures stay where the macro
    // is used.
    if (macro.Name.empty() || result.find(macro.Name) == std::u16string::npos) continue;
    result = rukStringReplace(result, macro.Name, macro.Value());
  }
  return result;
}
