#pragma once
// The process-wide default 8-bit code page that decodes text without a byte
// order mark: 0 (the system's ANSI code page) unless a language file sets it.
#include <cstdint>

uint32_t rukDefaultCodePage();
void rukSetDefaultCodePage(uint32_t codePage);
