/* Stand-in for an add-on installer: records the switches it was given. */
#include "StandinLog.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR commandLine, int show) {
  (void)instance;
  (void)previous;
  (void)commandLine;
  (void)show;
  StandinLog(L"AddonSetup.exe", StandinArguments());
  return 0;
}
