// The real setup.exe's wizard watched from outside. Started with AUTO but
// without SILENT it goes straight to the progress page, closes itself after a
// run without errors, and stays on the finish page after a failed one. It
// follows the app mode of Windows while it is open. A copy whose skins are
// missing or damaged stops before its first window.
#include <chrono>
#include <functional>
#include <optional>

#include "setup/core/InstallerEntry.h"
#include "setup/ui/InstallerPalette.h"
#include "tests/e2e/SetupScenario.h"
#include "tests/ui/ControlPixels.h"

namespace {
HWND FindWizardOf(DWORD processId) {
  return FindWindowOf(processId, [](HWND window) { return WindowText(window) == u"Vexal Setup"; });
}

struct TWizardRun {
  bool wizardSeen = false;
  std::vector<TMessageBox> boxes;
  DWORD exitCode = STILL_ACTIVE;
};

// Starts setup.exe and watches it for up to two minutes; `whileOpen`, when
// given, runs once the wizard has stayed up for `settle` and may close it.
TWizardRun WatchWizard(const std::u16string& program, const std::u16string& parameters,
                       std::chrono::milliseconds settle = {},
                       const std::function<void(HWND)>& whileOpen = nullptr) {
  TWizardRun run;
  TStartedProgram started = StartProgram(program, parameters);
  if (!started.process) return run;
  HANDLE process = started.process.Get();
  const auto start = std::chrono::steady_clock::now();
  bool acted = false;
  while (WaitForSingleObject(process, 50) == WAIT_TIMEOUT &&
         std::chrono::steady_clock::now() - start < std::chrono::minutes(2)) {
    if (HWND box = FindDialogOf(started.id)) {
      run.boxes.push_back(ReadMessageBox(box));
      PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      while (IsWindow(box) && WaitForSingleObject(process, 50) == WAIT_TIMEOUT) {
      }
      continue;
    }
    HWND wizard = FindWizardOf(started.id);
    run.wizardSeen |= wizard != nullptr;
    if (wizard && whileOpen && !acted && std::chrono::steady_clock::now() - start > settle) {
      acted = true;
      whileOpen(wizard);
    }
  }
  if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) TerminateProcess(process, 99);
  GetExitCodeProcess(process, &run.exitCode);
  return run;
}

// One resource of a program, by type, name and language, with its bytes.
struct TResource {
  std::wstring type, name;  // "#N" for a numeric one
  WORD language = 0;
  std::string bytes;
};

std::wstring ResourceName(LPCWSTR name) {
  return IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name)) : std::wstring(name);
}
LPCWSTR ResourceId(const std::wstring& name) {
  return name[0] == L'#' ? MAKEINTRESOURCEW(std::stoi(name.substr(1))) : name.c_str();
}

BOOL CALLBACK KeepLanguage(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language, LONG_PTR into) {
  HRSRC found = FindResourceExW(module, type, name, language);
  const char* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
  reinterpret_cast<std::vector<TResource>*>(into)->push_back(
      {ResourceName(type), ResourceName(name), language, std::string(data, SizeofResource(module, found))});
  return TRUE;
}
BOOL CALLBACK KeepName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR into) {
  return EnumResourceLanguagesW(module, type, name, KeepLanguage, into);
}
BOOL CALLBACK KeepType(HMODULE module, LPWSTR type, LONG_PTR into) {
  return EnumResourceNamesW(module, type, KeepName, into);
}

std::vector<TResource> ReadResources(const std::u16string& program) {
  std::vector<TResource> resources;
  TRukModule module(LoadLibraryExW(rukW(program), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
  if (module) EnumResourceTypesW(module.Get(), KeepType, reinterpret_cast<LONG_PTR>(&resources));
  return resources;
}

// Writes the program anew with the skin `name` replaced by `bytes`, or
// without it when there are none, as a damaged build would have it. Every
// resource is written again, since Wine brings a removed one back otherwise.
bool ChangeSkin(const std::u16string& program, const wchar_t* name, const std::optional<std::string>& bytes) {
  std::vector<TResource> resources = ReadResources(program);
  HANDLE update = BeginUpdateResourceW(rukW(program), TRUE);
  if (!update) return false;
  bool written = !resources.empty();
  for (TResource& resource : resources) {
    if (resource.type == ResourceName(RT_RCDATA) && resource.name == name) {
      if (!bytes) continue;
      resource.bytes = *bytes;
    }
    written = written && UpdateResourceW(update, ResourceId(resource.type), ResourceId(resource.name), resource.language,
                                         resource.bytes.data(), static_cast<DWORD>(resource.bytes.size()));
  }
  return EndUpdateResourceW(update, !written) && written;
}

// The current user's app mode where Windows keeps it, with the notice that
// Windows sends every top-level window when it changes; the mode found at
// the start comes back at the end.
class TAppModeScope {
 public:
  TAppModeScope() {
    DWORD size = sizeof(old_);
    hadValue_ = RegGetValueW(HKEY_CURRENT_USER, kKey, kValue, RRF_RT_REG_DWORD, nullptr, &old_, &size) == ERROR_SUCCESS;
  }
  ~TAppModeScope() {
    if (hadValue_) Write(old_);
    else RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, kValue);
    Broadcast();
  }
  TAppModeScope(const TAppModeScope&) = delete;
  TAppModeScope& operator=(const TAppModeScope&) = delete;

  void Switch(bool light) {
    Write(light ? 1 : 0);
    Broadcast();
  }

 private:
  static constexpr wchar_t kKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
  static constexpr wchar_t kValue[] = L"AppsUseLightTheme";
  static void Write(DWORD value) {
    RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kValue, REG_DWORD, &value, sizeof(value));
  }
  static void Broadcast() {
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"),
                        SMTO_ABORTIFHUNG, 10000, nullptr);
  }
  bool hadValue_ = false;
  DWORD old_ = 1;
};

// What the screen shows at a point of the wizard's client area, given in the
// 640 x 480 layout of the window.
COLORREF ShownAt(HWND wizard, POINT design) {
  RECT client{};
  GetClientRect(wizard, &client);
  POINT point{design.x * client.right / 640, design.y * client.bottom / 480};
  ClientToScreen(wizard, &point);
  HDC screen = GetDC(nullptr);
  const COLORREF color = GetPixel(screen, point.x, point.y);
  ReleaseDC(nullptr, screen);
  return color;
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    Sleep(100);
  }
}

using WizardScenario = SetupScenario;
}  // namespace

TEST_F(WizardScenario, AutoInstallsInTheWizardAndClosesItAfterSuccess) {
  TWizardRun run = WatchWizard(program, u"/AUTO=\"" + destination + u"\"");
  EXPECT_TRUE(run.wizardSeen);
  EXPECT_TRUE(run.boxes.empty()) << rukToUtf8(run.boxes.empty() ? u"" : run.boxes[0].text);
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_TRUE(Exists(u"Vexal.exe"));
  EXPECT_TRUE(Exists(u"Uninstall.exe"));
  EXPECT_TRUE(Registered());
}

// The failed run leaves the finish page up; closing it then asks nothing.
TEST_F(WizardScenario, AfterAFailedRunTheWizardStaysUntilClosedWithoutAQuestion) {
  ASSERT_TRUE(TOsTestFolder::WriteFile(folder.Path + u"Blocker"));
  bool stillOpen = false;
  TWizardRun run = WatchWizard(program, u"/AUTO=\"" + folder.Path + u"Blocker\\Dest\\\"", std::chrono::seconds(4),
                               [&](HWND wizard) {
                                 stillOpen = IsWindowVisible(wizard);
                                 PostMessageW(wizard, WM_CLOSE, 0, 0);
                               });
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(run.boxes.empty()) << rukToUtf8(run.boxes.empty() ? u"" : run.boxes[0].text);
  EXPECT_EQ(run.exitCode, 1u);
}

// Without its skins the program would draw every window without pictures:
// it shows the cause in the one error box instead and fails.
TEST_F(WizardScenario, AMissingOrDamagedSkinStopsTheProgramBeforeItsFirstWindow) {
  struct TBrokenSkin {
    const wchar_t* name;
    std::optional<std::string> bytes;
    const char16_t* fault;
  };
  const TBrokenSkin cases[] = {
      {L"RUKDEFAULTSKIN", std::nullopt, u"is missing"},
      {L"RUKDEFAULTSKIN_DARK", "<TRukRootResourceCollectionImpl><Item ID=\"A\" ResourceClassName=\"Sound\"/>"
                               "</TRukRootResourceCollectionImpl>", u"The Sound is not valid resource"},
      {L"RUKDEFAULTSKIN", "<TRukRootResourceCollectionImpl><Item ID=\"A\" ResourceClassName=\"Texture\" "
                          "Resource.Data=\"UlVLSU1HMzIBAAAABQAAAA==\"/></TRukRootResourceCollectionImpl>", u"is damaged"},
      {L"RUKDEFAULTSKIN_DARK", "<TRukRootResourceCollectionImpl/>", u"holds no resources"},
  };
  for (const TBrokenSkin& broken : cases) {
    SCOPED_TRACE(rukToUtf8(rukFromW(broken.name)) + (broken.bytes ? " damaged" : " missing"));
    ASSERT_TRUE(rukCopyFile(TestBinaryPath("setup/setup.exe"), program));
    ASSERT_TRUE(ChangeSkin(program, broken.name, broken.bytes));
    TWizardRun run = WatchWizard(program, u"");
    EXPECT_FALSE(run.wizardSeen);
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_EQ(run.boxes[0].caption, u"Setup");
    EXPECT_TRUE(run.boxes[0].errorIcon);
    EXPECT_NE(run.boxes[0].text.find(rukFromW(broken.name) + u"\""), std::u16string::npos) << rukToUtf8(run.boxes[0].text);
    EXPECT_NE(run.boxes[0].text.find(broken.fault), std::u16string::npos) << rukToUtf8(run.boxes[0].text);
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(iecError));
  }
}

// The welcome page's background and footer take the palette of the mode, and
// the Next button, drawn from the skin, follows the skin of the mode; switched
// back, the wizard looks as before.
TEST_F(WizardScenario, SwitchingTheAppModeRecoloursTheOpenWizard) {
  TAppModeScope appMode;
  appMode.Switch(true);
  TStartedProgram setup = StartProgram(program, u"");
  ASSERT_TRUE(setup.process);
  Drive(u"language English");
  Drive(u"key enter");
  Drive(u"wait-wizard 60");
  HWND wizard = FindWizardOf(setup.id);
  ASSERT_TRUE(wizard);

  constexpr POINT kPage{400, 300}, kFooter{300, 470}, kNextButton{525, 459};
  auto shows = [&](bool dark, const std::function<bool(COLORREF)>& button) {
    const TInstallerPalette palette = InstallerPaletteFor(dark);
    return ShownAt(wizard, kPage) == palette.PageBackground && ShownAt(wizard, kFooter) == palette.Accent &&
           button(ShownAt(wizard, kNextButton));
  };
  ASSERT_TRUE(WaitUntil([&] { return shows(false, [](COLORREF) { return true; }); }, std::chrono::seconds(30)));
  const COLORREF lightButton = ShownAt(wizard, kNextButton);

  appMode.Switch(false);
  EXPECT_TRUE(WaitUntil([&] { return shows(true, [&](COLORREF c) { return ColorDistance(c, lightButton) > 64; }); },
                        std::chrono::seconds(30)))
      << std::hex << ShownAt(wizard, kPage) << " " << ShownAt(wizard, kFooter) << " " << ShownAt(wizard, kNextButton);
  appMode.Switch(true);
  EXPECT_TRUE(WaitUntil([&] { return shows(false, [&](COLORREF c) { return ColorDistance(c, lightButton) <= 8; }); },
                        std::chrono::seconds(30)))
      << std::hex << ShownAt(wizard, kPage) << " " << ShownAt(wizard, kFooter) << " " << ShownAt(wizard, kNextButton);
}
