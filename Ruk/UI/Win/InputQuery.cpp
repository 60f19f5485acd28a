/*
 * Shows a small modal form with an edit and OK and Cancel buttons, unless a process-wide hook
 * replaces it. Each button copies the edit's text and sets its own modal result; rukInputQuery
 * hands the copy back only for OK.
 */
#include "Ruk/UI/Win/InputQuery.h"

#include "Ruk/UI/Win/Application.h"
#include "Ruk/UI/Win/Controls/Button.h"
#include "Ruk/UI/Win/Controls/Edit.h"
#include "Ruk/UI/Win/Form.h"

namespace {
TRukInputQueryHook& Hook() {
  static TRukInputQueryHook hook;
  return hook;
}

// The edit and buttons are created by Make in member order before the constructor body places
// them; Escape clicks the cancel button, Enter the OK button.
class TInputQueryForm : public TRukForm {
 public:
  TInputQueryForm(HWND owner, const std::u16string& caption, const std::u16string& value) {
    SetOwnerWindow(owner);
    SetCaption(caption);
    SetClientSize(320, 80);
    auto& app = TRukApplication::Instance();
    edit_.SetParent(this);
    edit_.SetBounds(10, 12, 300, 23);
    edit_.SetText(value);
    Place(ok_, 154, app.TextOk, IDOK);
    Place(cancel_, 235, app.TextCancel, IDCANCEL);
    ok_.SetDefault(true);
    SetDefaultButton(&ok_);
    SetCancelButton(&cancel_);
  }
  // Read when the dialog closes: the edit's window is gone after ShowModal.
  const std::u16string& Answer() const { return answer_; }

 private:
  void Place(TRukButton& button, int left, const std::u16string& caption, int result) {
    button.SetParent(this);
    button.SetBounds(left, 47, 75, 23);
    button.SetCaption(caption);
    // The text is copied before the result is set because setting it ends the modal loop, which
    // then destroys the edit's window.
    button.OnClick = [this, result](TRukControl&) {
      answer_ = edit_.Text();
      SetModalResult(result);
    };
  }

  TRukEdit& edit_ = Make<TRukEdit>();
  TRukButton& ok_ = Make<TRukButton>();
  TRukButton& cancel_ = Make<TRukButton>();
  std::u16string answer_;
};
}  // namespace

bool rukInputQuery(HWND owner, const std::u16string& caption, std::u16string& value) {
  // A set hook answers instead of the dialog; its return value and any change it makes to value
  // are passed on unchanged.
  if (Hook()) return Hook()(owner, caption, value);
  TInputQueryForm form(owner, caption, value);
  if (form.ShowModal() != IDOK) return false;
  value = form.Answer();
  return true;
}

void rukSetInputQueryHook(TRukInputQueryHook hook) { Hook() = std::move(hook); }
