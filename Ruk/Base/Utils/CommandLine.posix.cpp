#include <fstream>
#include <iterator>

#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Utils/CommandLine.h"

// The native tools have no single command-line text: rebuild one from the
// argument vector, each argument that holds a space in double quotes.
std::u16string TRukCommandLineProcessor::GetCommandLineParams() {
  std::ifstream file("/proc/self/cmdline", std::ios::binary);
  std::string raw((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::u16string line;
  for (const std::u16string& arg : rukSplit(rukFromUtf8(raw), u'\0')) {
    if (arg.empty()) continue;
    if (!line.empty()) line += u' ';
    line += arg.find(u' ') == std::u16string::npos ? arg : u"\"" + arg + u"\"";
  }
  return RemoveProgramPath(line);
}
