#pragma once
// Version ids as the user sees them: 5110 is "5.11", the last digit is not shown.
#include <string>

std::u16string FormatVersionId(int versionId);
