/*
 * Drives a setup program's windows from the command line. RunDriverCommand maps the first argument
 * to a handler. Each handler waits for the setup window, acts on it by posting or sending window
 * messages, and then waits for it to settle so the next command sees the result. The exit code is
 * 0 on success, 1 when a window, control or item was not found or a wait ran out, and 2 for bad
 * arguments or an unknown command. Optional trailing arguments give wait times in seconds.
 */
#include "DriverCommands.h"

#include <cstdio>
#include <cwchar>
#include <map>

#include "SetupWindows.h"

namespace {
using namespace std::chrono_literals;
using TArguments = std::vector<std::wstring>;

constexpr int kUsage = 2, kNotThere = 1;

// A missing, unparsable or non-positive value (for which _wtoi gives 0) falls back to the default.
// So "5" waits 5000 ms, while "0" or no argument waits the fallback.
std::chrono::milliseconds SecondsArgument(const TArguments& arguments, size_t index, int fallback) {
  const int seconds = index < arguments.size() ? _wtoi(arguments[index].c_str()) : fallback;
  return std::chrono::milliseconds(1000 * (seconds > 0 ? seconds : fallback));
}

HWND WaitForSetupWindow(std::chrono::milliseconds timeout) {
  HWND window = nullptr;
  // The predicate stores each lookup, so the result is the window found, or nullptr once the
  // timeout passes.
  WaitFor([&] { return (window = FindSetupWindow()) != nullptr; }, timeout);
  return window;
}

// Posted like the input of a user, so the control's own mouse handling
// decides what a click does.
void PostClick(HWND control, POINT point) {
  // The point must be in the control's client coordinates. MAKELPARAM puts x in the low word and y
  // in the high word.
  const LPARAM at = MAKELPARAM(point.x, point.y);
  PostMessageW(control, WM_MOUSEMOVE, 0, at);
  PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(control, WM_LBUTTONUP, 0, at);
}

int Click(const TArguments& arguments, bool waitUntilEnabled) {
  if (arguments.size() < 3) return kUsage;
  HWND window = WaitForSetupWindow(10s);
  if (!window) return kNotThere;
  // The arguments are x and y in design units, followed, for click-enabled, by an optional wait in
  // seconds that defaults to 120.
  const POINT design{_wtoi(arguments[1].c_str()), _wtoi(arguments[2].c_str())};
  const POINT client = ScaledClientPoint(window, design);
  HWND control = ControlAt(window, client);
  if (waitUntilEnabled && !WaitFor([&] { return IsWindowEnabled(control) != FALSE; }, SecondsArgument(arguments, 3, 120)))
    return kNotThere;
  POINT point = client;
  // ScaledClientPoint yields the window's client coordinates, but PostClick needs them relative to
  // the control under the point.
  MapWindowPoints(window, control, &point, 1);
  PostClick(control, point);
  WaitUntilSettled(window);
  return 0;
}

BOOL CALLBACK TakeComboBox(HWND window, LPARAM found) {
  wchar_t name[32] = {};
  GetClassNameW(window, name, 32);
  // Class names are compared without regard to case. Returning FALSE stops the enumeration at the
  // first combo box found among all descendants.
  if (lstrcmpiW(name, L"ComboBox") != 0) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

HWND ComboBoxOf(HWND window) {
  HWND combo = nullptr;
  EnumChildWindows(window, TakeComboBox, reinterpret_cast<LPARAM>(&combo));
  return combo;
}

const char* WindowKind(HWND window) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  // #32770 is the system class of dialog boxes and is reported as a message. Otherwise, a combo
  // box marks the language dialog.
  if (lstrcmpW(name, L"#32770") == 0) return "message";
  return ComboBoxOf(window) ? "language" : "wizard";
}

int Wait(const TArguments& arguments) {
  HWND window = WaitForSetupWindow(SecondsArgument(arguments, 1, 30));
  if (!window) return kNotThere;
  WaitUntilSettled(window);
  RECT bounds{};
  GetWindowRect(window, &bounds);
  // Prints one line: the window rectangle in screen coordinates, the window's DPI and its kind.
  std::printf("%ld %ld %ld %ld %d %s\n", bounds.left, bounds.top, bounds.right, bounds.bottom, WindowDpi(window),
              WindowKind(window));
  return 0;
}

int Key(const TArguments& arguments) {
  static const std::map<std::wstring, WPARAM> keys{
      {L"enter", VK_RETURN}, {L"escape", VK_ESCAPE}, {L"space", VK_SPACE}, {L"tab", VK_TAB}};
  if (arguments.size() < 2 || !keys.count(arguments[1])) return kUsage;
  HWND window = WaitForSetupWindow(10s);
  if (!window) return kNotThere;
  GUITHREADINFO thread{sizeof(thread)};
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
  // Keys go to the focused control of the window's GUI thread, or to the window itself when
  // nothing has focus.
  HWND target = thread.hwndFocus ? thread.hwndFocus : window;
  const WPARAM key = keys.at(arguments[1]);
  PostMessageW(target, WM_KEYDOWN, key, 1);
  // An lParam of 1 is a repeat count of 1. 0xC0000001 adds the previous-state and transition bits
  // that a real key release carries.
  PostMessageW(target, WM_KEYUP, key, 0xC0000001);
  WaitUntilSettled(window);
  return 0;
}

int Language(const TArguments& arguments) {
  if (arguments.size() < 2) return kUsage;
  HWND window = WaitForSetupWindow(30s);
  if (!window) return kNotThere;
  HWND combo = ComboBoxOf(window);
  if (!combo) return kNotThere;
  const LRESULT index = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(arguments[1].c_str()));
  if (index == CB_ERR) return kNotThere;
  // CB_SETCURSEL does not notify the parent, so the change notice is sent by hand below.
  // CB_FINDSTRINGEXACT with -1 has already searched the whole list, without regard to case.
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // What the drop-down tells its parent when the user picks an item.
  SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(combo));
  WaitUntilSettled(window);
  return 0;
}

// The wizard itself in front, not the language dialog or a message box that
// is still on its way out.
int WaitWizard(const TArguments& arguments) {
  const bool shown = WaitFor([] {
    HWND window = FindSetupWindow();
    return window && lstrcmpA(WindowKind(window), "wizard") == 0;
  }, SecondsArgument(arguments, 1, 60));
  if (!shown) return kNotThere;
  WaitUntilSettled(FindSetupWindow());
  return 0;
}

int WaitFullPage(const TArguments& arguments) {
  const bool shown = WaitFor([] {
    HWND window = FindSetupWindow();
    HWND page = window ? PageOf(window) : nullptr;
    if (!page) return false;
    RECT client, bounds;
    GetClientRect(window, &client);
    GetWindowRect(page, &bounds);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&bounds), 2);
    // The page fills the wizard when its top is at client y 0 and it is as wide as the client
    // area, whose left edge is always 0.
    return bounds.top == 0 && bounds.right - bounds.left == client.right;
  }, SecondsArgument(arguments, 1, 120));
  if (!shown) return kNotThere;
  WaitUntilSettled(FindSetupWindow());
  return 0;
}

int WaitGone(const TArguments& arguments) {
  return WaitFor([] { return FindSetupWindow() == nullptr; }, SecondsArgument(arguments, 1, 30)) ? 0 : kNotThere;
}
}  // namespace

int RunDriverCommand(const TArguments& arguments) {
  // No arguments is a usage error, and an unknown command name also returns 2 after printing a
  // message to stderr.
  if (arguments.empty()) return kUsage;
  const std::wstring& command = arguments[0];
  if (command == L"wait") return Wait(arguments);
  if (command == L"click") return Click(arguments, false);
  if (command == L"click-enabled") return Click(arguments, true);
  if (command == L"key") return Key(arguments);
  if (command == L"language") return Language(arguments);
  if (command == L"wait-wizard") return WaitWizard(arguments);
  if (command == L"wait-full-page") return WaitFullPage(arguments);
  if (command == L"wait-gone") return WaitGone(arguments);
  std::fwprintf(stderr, L"unknown command: %ls\n", command.c_str());
  return kUsage;
}
