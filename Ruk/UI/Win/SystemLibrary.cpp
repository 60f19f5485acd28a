/*
 * Loads each named DLL on its first request and caches the handle by name under a lock, so
 * repeated or concurrent calls share one module for the process; a failed load is cached too.
 */
#include "Ruk/UI/Win/SystemLibrary.h"

#include <map>
#include <mutex>
#include <string>

#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/SystemLibrary.h"

HMODULE rukSystemLibrary(const wchar_t* name) {
  static std::mutex lock;
  static std::map<std::u16string, TRukModule> loaded;
  std::lock_guard<std::mutex> guard(lock);
  std::u16string key = rukFromW(name);
  auto it = loaded.find(key);
  if (it == loaded.end()) it = loaded.emplace(key, rukLoadSystemLibrary(key)).first;
  return it->second.Get();
}
