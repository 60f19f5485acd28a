#include "setup/core/InstallerExceptions.h"
// The hierarchy is header-only; this unit anchors the engine library.
