/*
 * Both helpers forward to the form on each call, so a view follows the window's current DPI and
 * client area.
 */
#include "setup/ui/InstallerViewInfo.h"

#include "setup/ui/InstallerForm.h"

int TInstallerCustomViewInfo::Scale(int value) const { return form_.Scale(value); }

TRukRect TInstallerCustomViewInfo::ClientRect() const { return form_.ClientRect(); }
