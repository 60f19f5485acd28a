/*
 * Tells the shell that file associations changed.
 */
#include "setup/product/actions/InstallerActionUpdateShellCache.h"

#include "Ruk/Base/Win/Shell.h"

void TInstallerActionUpdateShellCache::Execute() { rukShellNotifyAssociationsChanged(); }
