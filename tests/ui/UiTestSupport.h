#pragma once
// Driving controls as a user does: messages through the application's loop.
#include <windows.h>

#include "Ruk/UI/Win/Application.h"
#include "Ruk/UI/Win/Control.h"

inline void PumpMessages() {
  for (int i = 0; i < 3; ++i) {
    TRukApplication::Instance().ProcessMessages();
    Sleep(10);
  }
}

inline void ClickControlAt(TRukControl& c, int x, int y) {
  LPARAM at = MAKELPARAM(x, y);
  PostMessageW(c.Handle(), WM_MOUSEMOVE, 0, at);
  PostMessageW(c.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(c.Handle(), WM_LBUTTONUP, 0, at);
  PumpMessages();
}

// Places a control on its parent at 96-DPI bounds.
inline void PlaceControl(TRukControl& parent, TRukControl& c, int l, int t, int w, int h) {
  c.SetParent(&parent);
  c.SetBounds(l, t, w, h);
}
