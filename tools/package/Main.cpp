// vexalpkg: see PackageTool.h. Arguments arrive as UTF-16 on Windows and as
// UTF-8 elsewhere.
#include <string>
#include <vector>

#include "PackageTool.h"
#include "Ruk/Base/Strings.h"

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
  std::vector<std::u16string> arguments;
  for (int n = 1; n < argc; ++n) arguments.push_back(rukFromW(argv[n]));
  return RunPackageTool(arguments);
}
#else
int main(int argc, char** argv) {
  std::vector<std::u16string> arguments;
  for (int n = 1; n < argc; ++n) arguments.push_back(rukFromUtf8(argv[n]));
  return RunPackageTool(arguments);
}
#endif
