#pragma once
// Logical order: runs of decimal digits compare by their value, other text
// with the user's locale (ignoring case when asked), so "Lang2" sorts before
// "Lang10" and a text before a longer text that begins with it.
#include <string_view>

int rukLogicalCompare(std::u16string_view a, std::u16string_view b, bool ignoreCase = true);
