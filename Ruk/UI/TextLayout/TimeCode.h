#pragma once
// The time format of time codes in text: "m:ss" or "h:mm:ss", each with an
// optional fraction of a second ("1:02:03.5"); leading blanks are allowed.
#include <cstdint>
#include <optional>
#include <string_view>

// Whole seconds of the time, or nothing when the text is not such a time.
std::optional<int64_t> rukTryParseTimeCode(std::u16string_view text);
