/*
 * Wraps registry handles in TRukRegKey and reads values in two passes, size first and data second,
 * checking the type each time. Enumeration and deletion both count subkeys once and fetch names by
 * index. Deletion recurses through the key it has opened and deletes each key only after its
 * children.
 */
#include "Ruk/Base/Win/Registry.h"

#include "Ruk/Base/Strings.h"

namespace {

DWORD SubkeyCount(HKEY key) {
  DWORD count = 0;
  // 0 when the key's information cannot be read, so callers treat the key as having no subkeys.
  return RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr) == ERROR_SUCCESS
             ? count
             : 0;
}

// The name of subkey `index`, read into `capacity` characters (terminator
// included); empty when it does not fit or does not exist.
std::u16string SubkeyName(HKEY key, DWORD index, DWORD capacity) {
  std::u16string name(capacity, u'\0');
  DWORD length = capacity;
  // `length` goes in as the capacity and comes back as the name's length without the terminator.
  if (RegEnumKeyExW(key, index, rukW(name), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) return {};
  name.resize(length);
  return name;
}

}  // namespace

TRukRegKey rukRegOpenKey(HKEY root, const std::u16string& path, REGSAM access) {
  TRukRegKey key;
  // On failure the key is emptied, so callers test it with operator bool.
  if (RegOpenKeyExW(root, rukW(path), 0, access, key.Receive()) != ERROR_SUCCESS) key.Release();
  return key;
}

TRukRegKey rukRegOpenKeyReadOnly(HKEY root, const std::u16string& path, REGSAM view) {
  return rukRegOpenKey(root, path, KEY_READ | view);
}

TRukRegKey rukRegOpenKeyForWrite(HKEY root, const std::u16string& path, bool create, REGSAM view) {
  TRukRegKey key = rukRegOpenKey(root, path, KEY_READ | KEY_WRITE | view);
  // RegCreateKeyExW opens the key when it exists and creates it otherwise.
  if (!key && create &&
      RegCreateKeyExW(root, rukW(path), 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr, key.Receive(), nullptr) !=
          ERROR_SUCCESS)
    key.Release();
  return key;
}

void rukRegCloseKey(TRukRegKey& key) { key.Reset(); }

std::u16string rukRegReadString(HKEY key, const std::u16string& name) {
  DWORD type = 0, size = 0;
  if (!key || RegQueryValueExW(key, rukW(name), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ))
    return {};
  // One extra character leaves room when the data lacks a terminator. Stored "ab" without one is 4
  // bytes, giving a 3-character buffer of 6 bytes; the second call reports 4, and the value is cut
  // to 2 characters.
  std::u16string value(size / sizeof(char16_t) + 1, u'\0');
  size = static_cast<DWORD>(value.size() * sizeof(char16_t));
  // The type is checked again because the value may change between the two calls.
  if (RegQueryValueExW(key, rukW(name), nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) !=
          ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ))
    return {};
  value.resize(size / sizeof(char16_t));
  // The stored data may or may not end with terminators.
  while (!value.empty() && value.back() == u'\0') value.pop_back();
  return value;
}

std::u16string rukRegReadString(HKEY root, const std::u16string& path, const std::u16string& name, REGSAM view) {
  TRukRegKey key = rukRegOpenKeyReadOnly(root, path, view);
  return rukRegReadString(key.Get(), name);
}

uint32_t rukRegReadInteger(HKEY key, const std::u16string& name, uint32_t defaultValue) {
  DWORD type = 0, value = 0, size = sizeof(value);
  if (!key || RegQueryValueExW(key, rukW(name), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
                  ERROR_SUCCESS ||
      type != REG_DWORD || size != sizeof(value))
    return defaultValue;
  return value;
}

bool rukRegWriteString(HKEY key, const std::u16string& name, const std::u16string& value) {
  // The size counts the terminator, so "ab" is written as 6 bytes.
  auto size = static_cast<DWORD>((value.size() + 1) * sizeof(char16_t));
  return RegSetValueExW(key, rukW(name), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), size) ==
         ERROR_SUCCESS;
}

bool rukRegWriteInteger(HKEY key, const std::u16string& name, uint32_t value) {
  DWORD data = value;
  return RegSetValueExW(key, rukW(name), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof(data)) ==
         ERROR_SUCCESS;
}

void rukRegEnumKeys(HKEY root, const std::u16string& path, const std::function<void(const std::u16string&)>& proc,
                    REGSAM view) {
  TRukRegKey key = rukRegOpenKeyReadOnly(root, path, view);
  if (!key) return;
  // The count is read once. A name that does not fit in MAX_PATH + 1 characters comes back empty
  // and is skipped.
  DWORD count = SubkeyCount(key.Get());
  for (DWORD index = 0; index < count; ++index) {
    std::u16string name = SubkeyName(key.Get(), index, MAX_PATH + 1);
    if (!name.empty()) proc(name);
  }
}

bool rukRegDeleteKey(HKEY root, const std::u16string& path, REGSAM view) {
  if (TRukRegKey key = rukRegOpenKeyReadOnly(root, path, view)) {
    // Walking from the last index down keeps the indices still to visit unchanged as subkeys
    // disappear. Each child is deleted relative to this key's handle.
    for (DWORD index = SubkeyCount(key.Get()); index-- > 0;) {
      std::u16string name = SubkeyName(key.Get(), index, 64);
      if (!name.empty()) rukRegDeleteKey(key.Get(), name, view);
    }
  }
  // The opened key was closed when the if statement ended. RegDeleteKeyExW fails while any subkey
  // is left, so the result shows whether the whole tree went.
  return RegDeleteKeyExW(root, rukW(path), view, 0) == ERROR_SUCCESS;
}
