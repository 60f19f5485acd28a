// vexalwizarddriver [--desktop=NAME] COMMAND...: see DriverCommands.h.
#include <string>
#include <vector>

#include "DriverCommands.h"
#include "SetupWindows.h"
#include "Ruk/UI/Win/Dpi.h"

namespace {
// Setup may run on a desktop of its own (Wine's virtual desktops); windows
// are found only on the desktop of the thread that looks for them. The
// desktop may still be on its way when the driver starts.
bool UseDesktop(const std::wstring& name) {
  HDESK desktop = nullptr;
  WaitFor([&] { return (desktop = OpenDesktopW(name.c_str(), 0, FALSE, GENERIC_ALL)) != nullptr; },
          std::chrono::seconds(30));
  return desktop && SetThreadDesktop(desktop);
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
  // Unscaled coordinates of the setup window, whatever the system DPI.
  rukEnablePerMonitorDpiAwareness();
  std::vector<std::wstring> arguments(argv + 1, argv + argc);
  const std::wstring desktopOption = L"--desktop=";
  if (!arguments.empty() && arguments[0].rfind(desktopOption, 0) == 0) {
    if (!UseDesktop(arguments[0].substr(desktopOption.size()))) return 2;
    arguments.erase(arguments.begin());
  }
  return RunDriverCommand(arguments);
}
