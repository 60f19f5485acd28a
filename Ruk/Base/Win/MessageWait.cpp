/*
 * Waits in slices while letting sent messages through. A slice lasts at most 100 ms and never runs
 * past the time left.
 */
#include "Ruk/Base/Win/MessageWait.h"

#include <algorithm>

DWORD rukWaitDispatchingSentMessages(HANDLE handle, DWORD timeout) {
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    DWORD slice = 100;
    if (timeout != INFINITE) {
      ULONGLONG spent = GetTickCount64() - start;
      if (spent >= timeout) return WaitForSingleObject(handle, 0);
      // With timeout 250 and 230 ms spent, the slice is 20 ms. Once all the time is spent, a zero
      // wait decides between signalled and WAIT_TIMEOUT.
      slice = static_cast<DWORD>(std::min<ULONGLONG>(slice, timeout - spent));
    }
    DWORD result = MsgWaitForMultipleObjects(1, &handle, FALSE, slice, QS_SENDMESSAGE);
    // Other results, a sent message arriving or the slice running out, go round the loop again.
    if (result == WAIT_OBJECT_0 || result == WAIT_FAILED) return result;
    // Peeking delivers every message sent to this thread's windows meanwhile.
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}
