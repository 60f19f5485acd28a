#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Win/MessageWindow.h"
#include "setup/core/InstallerSpawnService.h"

// The elevated copy hands each file to its broker as one copy-data message
// carrying the "SpawnToken" identifier. (Initialize runs once per process.)
TEST(InstallerSpawnService, ElevatedCopyHandsFilesToItsBroker) {
  struct TRequest {
    WPARAM wParam;
    ULONG_PTR dataWord;
    std::u16string text;
  };
  std::vector<TRequest> requests;
  TRukMessageWindow broker(u"VexalTestBroker", [&](UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
    if (message != WM_COPYDATA) return std::nullopt;
    auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    requests.push_back({wParam, record->dwData,
                        std::u16string(static_cast<const char16_t*>(record->lpData), record->cbData / 2)});
    return 1;
  });

  TInstallerSpawnService::Initialize(reinterpret_cast<intptr_t>(broker.Handle()));
  TInstallerSpawnService::Execute(u"C:\\Program Files\\Vexal\\Vexal.exe");

  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].wParam, 0u);
  EXPECT_EQ(requests[0].dataWord, RegisterWindowMessageW(L"SpawnToken"));
  EXPECT_EQ(requests[0].text, u"C:\\Program Files\\Vexal\\Vexal.exe");

  try {
    TInstallerSpawnService::Initialize(0);
    FAIL() << "initialized twice";
  } catch (const ERukException& error) {
    EXPECT_EQ(error.Message(), u"SpawnService is already initialized");
  }
}
