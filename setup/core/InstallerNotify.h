#pragma once
// Listeners of the run: the window and the progress page. Codes and data as
// the worker and the pages send them.
#include <cstdint>
#include <string>

enum TInstallerNotifyCode : int {
  incFinished = 1,     // data non-zero: the worker was told to terminate
  incProgress = 2,     // low 16 bits the action's percentage, high 16 bits the overall one
  incStatusText = 4,   // data: address of a std::u16string, valid during the call only
  incPageState = 5,
  incRepaint = 6,
};

class IInstallerNotify {
 public:
  virtual ~IInstallerNotify() = default;
  virtual void Notify(int code, intptr_t data) = 0;
};

inline const std::u16string& InstallerNotifyText(intptr_t data) {
  return *reinterpret_cast<const std::u16string*>(data);
}
