#pragma once
// Replacement of the install script's macros ("$DEST", "$TEMP", ...) by
// their values, one macro after the other in table order.
#include <functional>
#include <span>
#include <string>
#include <string_view>

struct TInstallerMacro {
  std::u16string_view Name;
  // Asked only when the text holds the macro, at the time of the expansion,
  // so a value that can fail (the product name) fails only where it is used.
  std::function<std::u16string()> Value;
};

// Each macro is replaced everywhere, left to right and case-sensitively, in
// the text that the macros before it left; its own value is not searched
// again, but the macros after it see it.
std::u16string ExpandMacroTable(std::u16string_view text, std::span<const TInstallerMacro> table);
