#pragma once
// The strong direction of a character, after the strong classes of the
// Unicode bidirectional algorithm (L; R and AL); everything else is neutral.
#include <string_view>

enum class TRukTextDirection { Neutral, LeftToRight, RightToLeft };

TRukTextDirection rukCharacterDirection(char32_t c);
// The direction of the first character (a surrogate pair counts as one).
TRukTextDirection rukFirstCharacterDirection(std::u16string_view text);
