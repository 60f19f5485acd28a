#pragma once
// The modal folder browser: the shell tree, an optional path edit below it,
// an optional include-subfolders check box above it, and a button bar with
// New folder, OK and Cancel. Only one exists at a time.
#include <windows.h>

#include <string>

#include "Ruk/Base/Geometry.h"
#include "Ruk/UI/Win/Controls/Button.h"
#include "Ruk/UI/Win/Controls/CheckBox.h"
#include "Ruk/UI/Win/Controls/Edit.h"
#include "Ruk/UI/Win/Form.h"
#include "Ruk/UI/Win/ShellBrowser/ShellTreePaths.h"
#include "Ruk/UI/Win/ShellBrowser/ShellTreeView.h"

struct TRukFolderBrowserOptions {
  bool RecursionCheckBox = false;  // its state is returned as the include-subfolders flag
  bool PathEdit = false;           // mirrors the focused folder and accepts a typed path
  bool LibraryPaths = false;       // shell libraries yield their parsing name
};

class TRukShellFolderBrowserDialog : public TRukForm {
 public:
  TRukShellFolderBrowserDialog(HWND owner, const TRukFolderBrowserOptions& options);
  ~TRukShellFolderBrowserDialog() override;

  // The dialog that is open now, or null.
  static TRukShellFolderBrowserDialog* Current();

  TRukShellTreeView& Tree() { return *tree_; }
  TRukEdit* PathEdit() { return pathEdit_; }
  TRukCheckBox* RecursionCheckBox() { return recursion_; }
  TRukButton& NewFolderButton() { return *newFolder_; }
  TRukButton& OkButton() { return *ok_; }
  TRukButton& CancelButton() { return *cancel_; }

  void SetIncludeSubfolders(bool include);
  // Asks for a name and creates that folder inside the focused one.
  void NewFolder();

  // Known once OK was pressed (collected while the controls still exist).
  const TRukShellTreePaths& Results() const { return results_; }
  bool IncludeSubfolders() const { return includeSubfolders_; }

  // Window bounds when first shown and when closed (screen pixels).
  const TRukRect& ShownBounds() const { return shownBounds_; }
  const TRukRect& ClosedBounds() const { return closedBounds_; }
  // Where to show the dialog; empty: centred on the owner's window.
  void SetPlacement(const TRukRect& bounds) { placement_ = bounds; }

 protected:
  void FillCreateParams(TCreateParams& params) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void BuildBottom();
  TRukButton& AddButton(TRukControl& bar, TRukAlign align, int width, const std::u16string& caption);
  void TreeFocusChanged();
  void PathEdited();
  void Confirm();
  void PlaceOnShow();
  SIZE FrameSize();

  HWND owner_;
  TRukFolderBrowserOptions options_;
  // Created in tab order; the layout follows their alignment.
  TRukCheckBox* recursion_ = nullptr;
  TRukShellTreeView* tree_ = nullptr;
  TRukEdit* pathEdit_ = nullptr;
  TRukButton* newFolder_ = nullptr;
  TRukButton* ok_ = nullptr;
  TRukButton* cancel_ = nullptr;
  bool writingEdit_ = false;
  bool userEditing_ = false;
  TRukShellTreePaths results_;
  bool includeSubfolders_ = false;
  TRukRect placement_;
  TRukRect shownBounds_;
  TRukRect closedBounds_;
};
