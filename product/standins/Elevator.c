/* Stand-in for the player's helper program: records its switches and ends. */
#include "StandinLog.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR commandLine, int show) {
  (void)instance;
  (void)previous;
  (void)commandLine;
  (void)show;
  StandinLog(L"Elevator.exe", StandinArguments());
  return 0;
}
