/*
 * Turns a failed window creation into an installer error that carries the system's reason when
 * there is one.
 */
#include "setup/ui/WindowRequirement.h"

#include <windows.h>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/UI/Win/Control.h"
#include "setup/core/InstallerExceptions.h"

void RequireWindowHandle(TRukControl& control, std::u16string_view what) {
  // The last error is cleared first so a stale code from earlier calls is not reported; a failure
  // that sets none leaves the message at the name.
  SetLastError(ERROR_SUCCESS);
  if (control.Handle()) return;
  const DWORD error = GetLastError();
  std::u16string message = u"Cannot create " + std::u16string(what);
  if (error != ERROR_SUCCESS) message += u": " + ERukOSError::MessageFor(error, u"");
  throw EInstallerGeneralError(message);
}
