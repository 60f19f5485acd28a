#pragma once
// Colour identifiers of skin files: "cla" and a standard name ("claBlack",
// "claNull" for no colour) or "x" and eight hexadecimal digits AARRGGBB.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

std::optional<uint32_t> rukColorFromIdent(std::u16string_view ident);
// The standard name when there is one, else the "x" form.
std::u16string rukColorToIdent(uint32_t color);
