/*
 * Builds the helper's path in the destination, which must end with a delimiter, and its quoted
 * command line.
 */
#include "setup/product/ElevatorCommand.h"

#include "setup/core/actions/InstallerFileOperations.h"

std::u16string ElevatorPath(const std::u16string& destPath) { return destPath + u"Elevator.exe"; }

std::u16string ElevatorCommandLine(const std::u16string& destPath, std::u16string_view switches) {
  return QuotedPath(ElevatorPath(destPath)) + std::u16string(switches);
}
