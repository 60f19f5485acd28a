#pragma once
// A read-only rich-text viewer over the system's RichEdit 5.0 ("RICHEDIT50W",
// loaded from the system folder): shows RTF or plain text, opens links with
// the shell, and scales its zoom with the DPI.
#include <functional>

#include "Ruk/Base/Streams.h"
#include "Ruk/UI/Win/Controls/CustomMemo.h"

class TRukRichViewer : public TRukCustomMemo {
 public:
  TRukRichViewer();
  // Streams rich text in; a null stream loads nothing.
  void LoadFromStream(TRukStream* stream);
  void SetText(const std::u16string& text);
  std::u16string Text();
  // The zoom in percent; a value the control cannot show is ignored.
  bool SetZoom(int percent);
  int Zoom() const { return zoom_; }
  // RichEdit's zoom numerator (over 64) for a percentage, or 0 when out of range.
  static int ZoomNumerator(int percent);

  // Offered a clicked link first; return true to keep the shell from opening it.
  std::function<bool(const std::u16string& link)> OnLinkExecute;

 protected:
  std::wstring InnerClassName() const override { return L"RICHEDIT50W"; }
  DWORD InnerStyle() const override;
  void InnerCreated() override;
  bool InnerTakesFont() const override { return false; }
  bool InnerNotify(NMHDR* header, LRESULT& result) override;
  TLineState LineState() override;
  void DpiChanged() override;
  void StyleChanged() override;

 private:
  void ApplyColors();
  void ApplyPlainTextFont();
  void ApplyZoom();
  void OpenLink(long first, long last);

  int zoom_ = 100;
  int zoomDpi_ = 0;
  std::vector<uint8_t> pendingRtf_;
  bool pendingIsRtf_ = false;
};
