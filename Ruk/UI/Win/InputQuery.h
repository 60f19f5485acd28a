#pragma once
// The library's one-line input dialog: a caption, an edit prefilled with a
// value, OK and Cancel. Tests replace it through a hook to give the answer.
#include <windows.h>

#include <functional>
#include <string>

using TRukInputQueryHook = std::function<bool(HWND owner, const std::u16string& caption, std::u16string& value)>;

// True when the user confirmed; `value` then holds the text typed.
bool rukInputQuery(HWND owner, const std::u16string& caption, std::u16string& value);
// Replaces the dialog for the whole process; an empty hook restores it.
void rukSetInputQueryHook(TRukInputQueryHook hook);
