#pragma once
// The one form in which a path is handed to the system. From 260 characters
// on a path takes the "\\?\" form, which lifts the length limit of the file
// calls; every Win32 call that takes a path is given rukSysPath(path).
#include <string>
#include <string_view>

#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Strings.h"

class TRukSysPath {
 public:
  explicit TRukSysPath(std::u16string_view path) : text_(rukLongPath(path)) {}
  // Valid as long as this object: pass rukSysPath(path) straight to the call.
  operator const wchar_t*() const { return rukW(text_); }

 private:
  std::u16string text_;
};

inline TRukSysPath rukSysPath(std::u16string_view path) { return TRukSysPath(path); }
