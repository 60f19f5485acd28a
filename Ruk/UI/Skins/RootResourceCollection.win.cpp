/*
 * The Windows side of the skin collection. It reads skins from the executable's RT_RCDATA
 * resources, tells Windows 11 from earlier systems by build number, and ties reloading the skin to
 * the application's theme changes.
 */
#include "Ruk/UI/Skins/RootResourceCollection.h"

#include <windows.h>

#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Win/Application.h"

std::optional<std::vector<uint8_t>> rukModuleSkinResource(const std::u16string& name) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC info = FindResourceW(module, rukW(name), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  if (!info) return std::nullopt;
  HGLOBAL handle = LoadResource(module, info);
  const void* data = handle ? LockResource(handle) : nullptr;
  DWORD size = SizeofResource(module, info);
  if (!data) return std::nullopt;
  const auto* bytes = static_cast<const uint8_t*>(data);
  // The bytes are copied, so the result doesn't depend on the locked resource.
  return std::vector<uint8_t>(bytes, bytes + size);
}

bool rukIsWindows11OrLater() {
  using TRtlGetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
  auto getVersion = reinterpret_cast<TRtlGetVersion>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof(info);
  if (!getVersion || getVersion(&info) != 0) return false;
  // Windows 11 still reports major version 10, so builds from 22000 on are what mark it.
  return info.dwMajorVersion >= 10 && info.dwBuildNumber >= 22000;
}

bool rukFollowAppTheme(TRukRootResourceCollectionImpl& root) {
  TRukApplication& application = TRukApplication::Instance();
  // The listener reloads the skin with the dark-mode flag current at that moment; the returned
  // flag picks the first skin.
  application.AddThemeListener([&root] { root.LoadSkin(TRukApplication::Instance().DarkMode()); });
  return application.DarkMode();
}
