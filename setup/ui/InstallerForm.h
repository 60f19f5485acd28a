#pragma once
// The wizard's one window: one page at a time between a painted header with
// a step strip and a footer with Back and Next; it follows the run's
// notifications while the worker installs, asks the worker's question about a
// file in use, and asks before setup is abandoned.
#include <memory>

#include "Ruk/UI/Win/Form.h"
#include "setup/core/Installer.h"
#include "setup/core/InstallerNotify.h"
#include "setup/core/InstallerQuestions.h"

class TInstaller;
class TInstallerCustomPage;
class TInstallerFormViewInfo;
class TInstallerPageList;
class TInstallerProgressViewInfo;
class TRukButton;
class TRukLabel;

class TInstallerForm : public TRukForm, public IInstallerNotify, public IInstallerQuestions {
 public:
  // Builds the pages of the run and shows the first; fails when a picture or
  // a page cannot be built.
  explicit TInstallerForm(TInstaller& installer);
  // Starts the programs chosen on the finish page when the wizard was left
  // through Finish.
  ~TInstallerForm() override;

  void SetActivePage(TInstallerCustomPage* page);
  TInstallerCustomPage* ActivePage() const { return activePage_; }
  const TInstallerPageList& Pages() const { return *pages_; }
  void UpdateButtons();
  void Notify(int code, intptr_t data) override;
  // Modal to this window. Closing the window meanwhile answers Abort and
  // stops the run.
  TInstallerLockedFileAnswer AskLockedFile(const std::u16string& text) override;

  TRukButton& NextButton() { return *bNext_; }
  TRukButton& BackButton() { return *bBack_; }
  TRukLabel& VersionLabel() { return *lbVerInfo_; }
  const TInstallerFormViewInfo& FormView() const { return *formView_; }
  const TInstallerProgressViewInfo& ProgressView() const { return *progressView_; }

 protected:
  bool CloseQuery() override;
  void HandleCreated() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PaintBackground(HDC dc) override;
  void Paint(HDC dc) override;
  void FormDpiChanged() override;
  void ThemeChanged() override;

 private:
  // Leaves the run's listeners, and no longer answers its questions, when the
  // window goes or when building it fails.
  class TListening {
   public:
    TListening(TInstaller& installer, TInstallerForm& form);
    ~TListening();

   private:
    TInstaller& installer_;
    TInstallerForm& form_;
    TInstallerQuestionsScope answering_;
  };

  void CreateControls();
  void CreatePages();
  void LoadTexts();
  void ApplyPalette();
  void bNextClick();
  void bBackClick();
  void WorkerFinished();
  void Finish();
  // The close question; OK stops the worker.
  bool AskToQuit();
  void AnswerOpenQuestionWithAbort();
  void FocusNextWithoutActiveControl();
  void RepaintStrip();

  TInstaller& installer_;
  TInstallerCustomPage* activePage_ = nullptr;
  std::unique_ptr<TInstallerPageList> pages_;
  std::unique_ptr<TInstallerProgressViewInfo> progressView_;
  std::unique_ptr<TInstallerFormViewInfo> formView_;
  std::unique_ptr<TListening> listening_;
  TRukLabel* lbVerInfo_ = nullptr;
  TRukButton* bBack_ = nullptr;
  TRukButton* bNext_ = nullptr;
  // The close question is open: a second close request waits, and the
  // worker's end is handled once it is answered.
  bool asking_ = false;
  bool finishPending_ = false;
  // The worker's question is open; a close request answers it and ends the
  // window once the worker has stopped.
  bool questionOpen_ = false;
  bool closeAfterRun_ = false;
  bool finishing_ = false;
};
