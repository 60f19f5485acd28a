#pragma once
// The read-only mark of a file (the attribute on Windows, the owner's write
// permission elsewhere).
#include <string>

void SetReadOnly(const std::u16string& fileName);
bool IsReadOnly(const std::u16string& fileName);
