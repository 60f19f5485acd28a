#pragma once
// A one-line label that opens an address when clicked, with the hand cursor
// over it. With AutoSize its height follows its font.
#include <functional>
#include <string>

#include "Ruk/UI/Win/Controls/Label.h"

class TRukLinkLabel : public TRukLabel {
 public:
  const std::u16string& Url() const { return url_; }
  void SetUrl(std::u16string url) { url_ = std::move(url); }
  void SetAutoSize(bool autoSize);

  // Offered the address first; return true to keep the shell from opening it.
  std::function<bool(const std::u16string& url)> OnLinkExecute;

 protected:
  void Click() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void CaptionChanged() override;

 private:
  void FitHeight();

  std::u16string url_;
  bool autoSize_ = false;
};
