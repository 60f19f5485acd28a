#pragma once
// Folders that only administrators and the system may change. An elevated
// run that starts a program it wrote to the user's temporary folder puts it
// in one, so that no other process of the user can replace the program or
// plant a library beside it.
#include <string>

#include "Ruk/Base/Win/Handles.h"

// Creates the folder with an access list of its own that inherits nothing
// from its parent: full control for Administrators and SYSTEM and, when
// `currentUserReads`, read and execute for the current user; files created
// in it inherit the same list. False (the system's error kept) when the name
// is taken by anything, a folder or a link: nothing is ever reused.
bool rukCreatePrivateDirectory(const std::u16string& path, bool currentUserReads = false);

// The folder opened as itself (a link is not followed) and held so that
// nobody can rename or delete it while the handle lives; others may still
// open it. An empty handle when it cannot be opened or is a link.
TRukHandle rukHoldDirectory(const std::u16string& path);

// The path that a handle really leads to, in the ordinary form (no "\\?\"
// unless the path needs it); empty when the system cannot tell.
std::u16string rukGetFinalPath(HANDLE handle);
