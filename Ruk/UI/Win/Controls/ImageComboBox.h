#pragma once
// A drop-down list whose items show an icon of an image list before their
// text: the system combo box (its list, keyboard and type-ahead) with the
// closed field and the items drawn in the skin's edit colours.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Ruk/UI/Skins/Style.h"
#include "Ruk/UI/Win/Control.h"
#include "Ruk/UI/Win/Controls/ImageList.h"
#include "Ruk/UI/Win/Controls/SkinPainting.h"

struct TRukImageComboBoxItem {
  std::u16string Text;
  int ImageIndex = -1;  // none
  int LangId = 0;
  intptr_t Data = 0;
};

class TRukImageComboBox : public TRukControl {
 public:
  TRukImageComboBox();
  // The list is not owned and must outlive the control; null shows no icons.
  void SetImages(const TRukImageList* images);
  int AddItem(TRukImageComboBoxItem item);
  // Inserts before `index` (at the end when out of range); returns the index.
  int InsertItem(int index, TRukImageComboBoxItem item);
  void Clear();
  int Count() const { return static_cast<int>(items_.size()); }
  const TRukImageComboBoxItem& Item(int index) const { return items_.at(static_cast<size_t>(index)); }
  // The selected item, -1 when none.
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  // How many items the open list shows without scrolling.
  void SetDropDownCount(int count);
  TRukStyle& Style() { return style_; }

  // The user chose another item.
  std::function<void(TRukImageComboBox&)> OnChange;

 protected:
  void FillCreateParams(TCreateParams& params) override;
  void HandleCreated() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool ReflectedMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void DpiChanged() override { ApplyItemHeights(); }

 private:
  void ApplyItemHeights();
  void PaintField(HDC dc);
  void PaintItem(HDC dc, const RECT& r, int index, bool selected);
  COLORREF BorderColor() const;
  COLORREF ContentColor() const;
  COLORREF TextColor() const;

  std::vector<TRukImageComboBoxItem> items_;
  int itemIndex_ = -1;
  int dropDownCount_ = 8;
  const TRukImageList* images_ = nullptr;
  TRukStyle style_;
};
