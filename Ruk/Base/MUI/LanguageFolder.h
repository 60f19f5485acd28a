#pragma once
#include <string>

// The folder "Langs" beside the program, with a trailing delimiter.
std::u16string rukDefaultLanguageFolder();
