#pragma once
// An access list that only Administrators and SYSTEM (full control) and the
// process's own user (read and execute) are on, inheriting nothing from the
// parent folder and handed on to what is created inside: for what an
// elevated run keeps in a folder that ordinary users can reach.
#include <windows.h>

#include "Ruk/Base/Win/Handles.h"

class TRukPrivateSecurity {
 public:
  TRukPrivateSecurity();
  ~TRukPrivateSecurity();
  TRukPrivateSecurity(const TRukPrivateSecurity&) = delete;
  TRukPrivateSecurity& operator=(const TRukPrivateSecurity&) = delete;

  // False when the descriptor could not be made.
  bool Valid() const { return descriptor_ != nullptr; }
  // For CreateFileW and CreateDirectoryW; null when not valid.
  SECURITY_ATTRIBUTES* Attributes() { return Valid() ? &attributes_ : nullptr; }
  // Puts the access list on an object already there (opened with WRITE_DAC).
  bool ApplyTo(HANDLE handle) const;

 private:
  PSECURITY_DESCRIPTOR descriptor_ = nullptr;
  SECURITY_ATTRIBUTES attributes_{};
};
