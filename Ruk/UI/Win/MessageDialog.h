#pragma once
// The library's message dialog (Abort/Retry/Ignore, OK/Cancel with a question,
// warnings, errors). Tests replace it through a hook to read what would be
// shown and to give the answer.
#include <windows.h>

#include <functional>
#include <string>

using TRukMessageDialogHook =
    std::function<int(HWND owner, const std::u16string& text, const std::u16string& caption, UINT flags)>;

// Returns the button pressed (IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, ...).
int rukMessageDialog(HWND owner, const std::u16string& text, const std::u16string& caption, UINT flags);
// Replaces the dialog for the whole process; an empty hook restores it.
void rukSetMessageDialogHook(TRukMessageDialogHook hook);
