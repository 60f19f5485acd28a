#pragma once
// The driver's commands, one per run:
//   wait [SECONDS]            until setup shows a window; prints its screen
//                             rectangle, DPI and kind (language, message or
//                             wizard): "LEFT TOP RIGHT BOTTOM DPI KIND"
//   click X Y                 clicks the control at the client point X,Y
//                             (96-DPI layout) of the front window
//   click-enabled X Y [SEC]   the same once that control is enabled
//   key enter|escape|space|tab
//   language NAME             chooses NAME in the language drop-down
//   wait-wizard [SECONDS]     until the wizard itself is the front window
//   wait-full-page [SECONDS]  until the page covers the window from its top
//                             (the welcome and finish pages)
//   wait-gone [SECONDS]       until setup shows no window
// Exit code 0 on success, 1 when the window or control is not there in
// time, 2 for a command line it does not understand.
#include <string>
#include <vector>

int RunDriverCommand(const std::vector<std::wstring>& arguments);
