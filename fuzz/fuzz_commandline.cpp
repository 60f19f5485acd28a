// Command-line switches: any text must parse into trimmed, non-empty
// parameters, and the lookups and the program-path cut must hold on to it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Utils/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text(reinterpret_cast<const char16_t*>(data), size / 2);
  for (const TCommand& command : TRukCommandLineProcessor::ParseCommandLine(text)) {
    for (const std::u16string& param : command.Params)
      if (param.empty() || param != rukTrim(param)) std::abort();
    std::u16string value;
    if (!command.Name.empty() && !TRukCommandLineProcessor::GetSwitchValue(text, command.Name, value)) std::abort();
  }
  std::u16string params = TRukCommandLineProcessor::RemoveProgramPath(text);
  if (params.size() > text.size()) std::abort();
  if (params != rukTrim(params)) std::abort();
  return 0;
}
