/*
 * Takes the process's own command line from the system and cuts off the program path with the
 * shared tokenizer.
 */
#include <windows.h>

#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Utils/CommandLine.h"

std::u16string TRukCommandLineProcessor::GetCommandLineParams() {
  return RemoveProgramPath(rukFromW(GetCommandLineW()));
}
