#pragma once
// Recognises a whole word as an e-mail address.
#include <string_view>

bool rukIsEmailAddress(std::u16string_view word);
