#include "setup/ui/InstallerForm.h"

#include <utility>

#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Win/Application.h"
#include "Ruk/UI/Win/Controls/Button.h"
#include "Ruk/UI/Win/Controls/Label.h"
#include "Ruk/UI/Win/GdiObjects.h"
#include "Ruk/UI/Win/MessageDialog.h"
#include "setup/core/Installer.h"
#include "setup/ui/InstallerFormViewInfo.h"
#include "setup/ui/InstallerPalette.h"
#include "setup/ui/InstallerProgressViewInfo.h"
#include "setup/ui/WindowRequirement.h"
#include "setup/ui/pages/InstallerPageFinish.h"
#include "setup/ui/pages/InstallerPageInstall.h"
#include "setup/ui/pages/InstallerPageList.h"

namespace {
class TFlagScope {
 public:
  explicit TFlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~TFlagScope() { flag_ = false; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

 private:
  bool& flag_;
};

// A control of the window at 96-DPI bounds, in tab order of creation.
template <class TControl>
TControl& Place(TRukForm& form, std::u16string_view name, const TRukRect& bounds) {
  TControl& control = form.Make<TControl>();
  control.SetName(std::u16string(name));
  control.SetParent(&form);
  control.SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
  return control;
}

// Runs a void callback of ours so that no exception reaches the system.
template <typename F>
void Guarded(F&& body) {
  rukGuarded([&] {
    body();
    return true;
  }, false);
}
}  // namespace

TInstallerForm::TListening::TListening(TInstaller& installer, TInstallerForm& form)
    : installer_(installer), form_(form), answering_(installer, form) {
  installer_.AddListener(&form_);
}

TInstallerForm::TListening::~TListening() { installer_.RemoveListener(&form_); }

TInstallerForm::TInstallerForm(TInstaller& installer) : installer_(installer) {
  SetClientSize(640, 480);
  CreateControls();
  pages_ = std::make_unique<TInstallerPageList>();
  progressView_ = std::make_unique<TInstallerProgressViewInfo>(*this);
  formView_ = std::make_unique<TInstallerFormViewInfo>(*this, installer_.Resources());
  ApplyPalette();
  listening_ = std::make_unique<TListening>(installer_, *this);
  CreatePages();
  LoadTexts();
  UpdateButtons();
  // Before the first page, which may start the run: a run must not begin
  // behind a window that cannot exist.
  RequireWindowHandle(*this, u"the setup window");
  if (pages_->Count() > 0) SetActivePage(&(*pages_)[0]);
}

// The listener goes before the pages, which the page list then frees.
TInstallerForm::~TInstallerForm() {
  if (finishing_) Guarded([this] { installer_.RunScriptActions(); });
  listening_.reset();
  progressView_.reset();
  formView_.reset();
  pages_.reset();
}

void TInstallerForm::CreateControls() {
  lbVerInfo_ = &Place<TRukLabel>(*this, u"lbVerInfo", TRukRect::FromBounds(12, 447, 257, 25));
  lbVerInfo_->SetVerticalCenter(true);
  // Enter reaches the default button from the message loop, outside any
  // window procedure: the handlers guard themselves.
  bBack_ = &Place<TRukButton>(*this, u"bBack", TRukRect::FromBounds(384, 447, 121, 25));
  bBack_->OnClick = [this](TRukControl&) { Guarded([this] { bBackClick(); }); };
  bNext_ = &Place<TRukButton>(*this, u"bNext", TRukRect::FromBounds(511, 447, 121, 25));
  bNext_->OnClick = [this](TRukControl&) { Guarded([this] { bNextClick(); }); };
  bNext_->SetDefault(true);
  SetDefaultButton(bNext_);
}

void TInstallerForm::CreatePages() {
  auto add = [this](TInstallerPageClass pageClass) { pages_->Add(pageClass); };
  if (!installer_.HasOption(TInstallerOption::Auto)) installer_.ProductInfo().PopulatePages(add);
  if (installer_.Mode() == TInstallerMode::Uninstall) {
    add(&CreateInstallerPage<TInstallerPageUninstall>);
    add(&CreateInstallerPage<TInstallerPageUninstallFinish>);
  } else {
    add(&CreateInstallerPage<TInstallerPageInstall>);
    add(&CreateInstallerPage<TInstallerPageFinish>);
  }
}

// A language without the library's dialog texts leaves their English ones.
void TInstallerForm::LoadTexts() {
  const TInstallerResources& resources = installer_.Resources();
  auto text = [&](std::u16string_view key) { return resources.GetString(u"Common", key); };
  SetCaption(text(u"Caption"));
  if (HandleAllocated()) SetWindowTextW(Handle(), rukW(Caption()));
  bNext_->SetCaption(text(u"bNext"));
  bBack_->SetCaption(text(u"bBack"));
  TRukApplication& application = TRukApplication::Instance();
  auto library = [&](std::u16string& target, std::u16string_view key) {
    if (std::u16string value = text(key); !value.empty()) target = value;
  };
  library(application.TextBrowse, u"lBrowse");
  library(application.TextNewFolder, u"lNewFolder");
  library(application.TextOk, u"lOk");
  library(application.TextCancel, u"lCancel");
  lbVerInfo_->SetCaption(installer_.ProductInfo().GetFullVersion());
}

// The version label sits on the footer, so it takes the footer's fill.
void TInstallerForm::ApplyPalette() {
  const TInstallerPalette palette = InstallerPalette();
  if (pages_)
    for (int i = 0; i < pages_->Count(); ++i) (*pages_)[i].ApplyPalette();
  lbVerInfo_->SetFontColor(palette.FooterText);
  lbVerInfo_->SetColor(palette.Accent);
  bBack_->SetColor(palette.Accent);
  bNext_->SetColor(palette.Accent);
}

void TInstallerForm::SetActivePage(TInstallerCustomPage* page) {
  if (page == activePage_) return;
  TInstallerCustomPage* previous = activePage_;
  if (activePage_) activePage_->SetVisible(false);
  activePage_ = nullptr;
  if (page) {
    activePage_ = page;
    page->SetParent(this);
    const TRukRect area = TInstallerFormViewInfo::PageDesignArea(page->IsFullScreen());
    page->SetBounds(area.Left, area.Top, area.Width(), area.Height());
    try {
      page->Prepare();
    } catch (...) {
      // The page that could not start leaves the window as it was.
      activePage_ = previous;
      if (previous) previous->SetVisible(true);
      UpdateButtons();
      throw;
    }
    page->SetVisible(true);
  }
  UpdateButtons();
  FocusNextWithoutActiveControl();
  if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void TInstallerForm::FocusNextWithoutActiveControl() {
  if (!HandleAllocated()) return;
  HWND focus = GetFocus();
  bool hasActiveControl = focus && focus != Handle() && IsChild(Handle(), focus) && IsWindowVisible(focus);
  if (!hasActiveControl && bNext_->CanFocus()) bNext_->SetFocus();
}

// Activation leaves the focus on the window itself, where Enter and the
// keys reach no control.
LRESULT TInstallerForm::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = TRukForm::WindowProc(message, wParam, lParam);
  if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE) FocusNextWithoutActiveControl();
  return result;
}

void TInstallerForm::UpdateButtons() {
  bBack_->SetVisible(pages_->CanGoBack(activePage_));
  bNext_->SetEnabled(pages_->CanGoNext(activePage_) || (activePage_ && activePage_ == pages_->LastPage()));
  // The uninstall progress page is an install progress page too: asked first.
  const TInstallerCustomPage* next = pages_->NextPage(activePage_);
  const char16_t* key = !next                                                  ? u"bFinish"
                        : dynamic_cast<const TInstallerPageUninstall*>(next) ? u"bUninstall"
                        : dynamic_cast<const TInstallerPageInstall*>(next)   ? u"bInstall"
                                                                             : u"bNext";
  bNext_->SetCaption(installer_.Resources().GetString(u"Common", key));
  if (installer_.State() == TInstallerState::Finished && HandleAllocated())
    EnableMenuItem(GetSystemMenu(Handle(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
  progressView_->Layout();
}

// The strip needs the real client size, and a run may have ended already.
void TInstallerForm::HandleCreated() {
  TRukForm::HandleCreated();
  UpdateButtons();
}

void TInstallerForm::bNextClick() {
  if (pages_->CanGoNext(activePage_)) SetActivePage(pages_->NextPage(activePage_));
  else if (activePage_ && activePage_ == pages_->LastPage()) Finish();
}

// Only Finish, and an unattended run that ends by itself, start the chosen
// programs; Escape and every other way out close the window and no more.
void TInstallerForm::Finish() {
  finishing_ = true;
  Close();
  if (!HandleAllocated()) return;
  finishing_ = false;  // the close was refused
}

void TInstallerForm::bBackClick() {
  if (pages_->CanGoBack(activePage_)) SetActivePage(pages_->PreviousPage(activePage_));
}

// The progress page has heard first and counts as done.
void TInstallerForm::WorkerFinished() {
  if (asking_) {
    finishPending_ = true;
    return;
  }
  // A window closed by the user starts nothing; an unattended run that
  // succeeded finishes as Finish would.
  if (closeAfterRun_) Close();
  else if (installer_.HasOption(TInstallerOption::Auto) && !installer_.HasErrors()) Finish();
  else bNextClick();
}

void TInstallerForm::Notify(int code, intptr_t) {
  Guarded([&] {
    switch (code) {
      case incFinished: WorkerFinished(); break;
      case incPageState: UpdateButtons(); break;
      case incRepaint: RepaintStrip(); break;
    }
  });
}

// Paints at once without running the message loop: the worker waits for
// this notification to return.
void TInstallerForm::RepaintStrip() {
  if (!HandleAllocated()) return;
  const TRukRect strip = progressView_->StripRect();
  RECT area{strip.Left, strip.Top, strip.Right, strip.Bottom};
  RedrawWindow(Handle(), &area, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// While the question is open a second close request is refused, and the
// worker's end waits for the answer; once OK has stopped the worker, its
// end no longer moves the wizard.
bool TInstallerForm::CloseQuery() {
  if (installer_.State() == TInstallerState::Finished) return true;
  if (questionOpen_) {
    closeAfterRun_ = true;
    AnswerOpenQuestionWithAbort();
    return false;
  }
  if (asking_) return false;
  if (AskToQuit()) {
    finishPending_ = false;
    return HandleAllocated();
  }
  if (std::exchange(finishPending_, false)) WorkerFinished();
  return false;
}

bool TInstallerForm::AskToQuit() {
  TFlagScope asking(asking_);
  if (rukMessageDialog(Handle(), installer_.Resources().GetString(u"Common", u"QM"), Caption(),
                       MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) != IDOK)
    return false;
  installer_.StopThread();
  return true;
}

TInstallerLockedFileAnswer TInstallerForm::AskLockedFile(const std::u16string& text) {
  int answer = 0;
  {
    TFlagScope open(questionOpen_);
    answer = rukMessageDialog(HandleAllocated() ? Handle() : nullptr, text, Caption(),
                              MB_ABORTRETRYIGNORE | MB_ICONWARNING | MB_DEFBUTTON2);
  }
  // The worker is waiting for this answer, so it cannot be waited for here.
  if (closeAfterRun_) {
    installer_.RequestStop();
    return TInstallerLockedFileAnswer::Abort;
  }
  if (answer == IDRETRY) return TInstallerLockedFileAnswer::Retry;
  if (answer == IDIGNORE) return TInstallerLockedFileAnswer::Ignore;
  return TInstallerLockedFileAnswer::Abort;  // a box that could not be shown skips nothing silently
}

// The question's box is the enabled window that this one owns; its buttons
// answer by their command identifiers.
void TInstallerForm::AnswerOpenQuestionWithAbort() {
  struct TSearch {
    HWND owner;
    HWND box = nullptr;
  } search{Handle()};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<TSearch*>(data);
        if (GetWindow(window, GW_OWNER) != s->owner || !IsWindowEnabled(window) || !IsWindowVisible(window))
          return TRUE;
        s->box = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  if (search.box) PostMessageW(search.box, WM_COMMAND, MAKEWPARAM(IDABORT, BN_CLICKED), 0);
}

void TInstallerForm::PaintBackground(HDC dc) {
  const TRukRect client = TRukControl::ClientRect();
  rukFillRect(dc, RECT{client.Left, client.Top, client.Right, client.Bottom}, InstallerPalette().PageBackground);
}

void TInstallerForm::Paint(HDC dc) {
  formView_->Paint(dc);
  progressView_->Paint(dc);
}

void TInstallerForm::FormDpiChanged() {
  Guarded([this] {
    progressView_->Layout();
    Invalidate();
  });
}

void TInstallerForm::ThemeChanged() {
  Guarded([this] {
    ApplyPalette();
    TRukForm::ThemeChanged();
  });
}
