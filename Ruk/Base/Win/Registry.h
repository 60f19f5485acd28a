#pragma once
// Thin registry helpers. `view` is 0 (the process's own view),
// KEY_WOW64_64KEY or KEY_WOW64_32KEY; it is added to every access.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "Ruk/Base/Win/Handles.h"

TRukRegKey rukRegOpenKey(HKEY root, const std::u16string& path, REGSAM access);
TRukRegKey rukRegOpenKeyReadOnly(HKEY root, const std::u16string& path, REGSAM view = 0);
// Read and write access; when that fails and `create` is set, the key is
// created with full access.
TRukRegKey rukRegOpenKeyForWrite(HKEY root, const std::u16string& path, bool create, REGSAM view = 0);
void rukRegCloseKey(TRukRegKey& key);

// Empty unless the value is a string or an expandable string (not expanded).
std::u16string rukRegReadString(HKEY key, const std::u16string& name);
std::u16string rukRegReadString(HKEY root, const std::u16string& path, const std::u16string& name,
                                REGSAM view = 0);
// `defaultValue` when missing or not a 32-bit value.
uint32_t rukRegReadInteger(HKEY key, const std::u16string& name, uint32_t defaultValue);
bool rukRegWriteString(HKEY key, const std::u16string& name, const std::u16string& value);
bool rukRegWriteInteger(HKEY key, const std::u16string& name, uint32_t value);

// Calls `proc` with the name of every direct subkey, in index order.
void rukRegEnumKeys(HKEY root, const std::u16string& path, const std::function<void(const std::u16string&)>& proc,
                    REGSAM view = 0);
// Deletes a key with its subkeys, the last index first. Subkey names are read
// into 64 characters, so a subkey named with 64 or more is not visited and
// keeps its parent too. True when the key itself was deleted.
bool rukRegDeleteKey(HKEY root, const std::u16string& path, REGSAM view = 0);
