#include "Ruk/UI/Win/SystemLibrary.h"

#include <map>
#include <mutex>
#include <string>

HMODULE rukSystemLibrary(const wchar_t* name) {
  static std::mutex lock;
  static std::map<std::wstring, HMODULE> loaded;
  std::lock_guard<std::mutex> guard(lock);
  auto it = loaded.find(name);
  if (it != loaded.end()) return it->second;
  HMODULE module = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  loaded.emplace(name, module);
  return module;
}
