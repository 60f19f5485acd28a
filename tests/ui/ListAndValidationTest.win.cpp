// The image combo box draws the icon of its selected item and follows the
// keyboard; the validation label shows its state icon from the skin and grows
// to the height of its wrapped text.
#include <gtest/gtest.h>

#include "ControlPixels.h"
#include "Ruk/UI/Win/Controls/ImageComboBox.h"
#include "Ruk/UI/Win/Controls/ValidationLabel.h"
#include "Ruk/UI/Win/Form.h"
#include "SourceSkins.h"
#include "UiTestSupport.h"

namespace {
// A 16 x 16 icon of one colour.
class SolidIcon {
 public:
  // A COLORREF keeps red in its low byte, so the channels are moved into 0xAARRGGBB order with an
  // opaque alpha.
  explicit SolidIcon(COLORREF color) {
    std::vector<uint32_t> pixels(16 * 16, 0xFF000000u | (GetRValue(color) << 16) | (GetGValue(color) << 8) |
                                              GetBValue(color));
    color_ = CreateBitmap(16, 16, 1, 32, pixels.data());
    // A 16-pixel monochrome row takes two bytes (rows are word aligned), so 16 rows need 32 bytes.
    // An all-zero AND mask lets the colour bitmap show at every pixel.
    mask_ = CreateBitmap(16, 16, 1, 1, std::vector<uint8_t>(32, 0).data());
    // TRUE makes an icon rather than a cursor, so the two hotspot fields are ignored.
    ICONINFO info{TRUE, 0, 0, mask_, color_};
    icon_ = CreateIconIndirect(&info);
  }
  // The icon holds its own copies of the bitmaps, so all three handles are released here.
  ~SolidIcon() {
    DestroyIcon(icon_);
    DeleteObject(color_);
    DeleteObject(mask_);
  }
  HICON Get() const { return icon_; }

 private:
  HBITMAP color_, mask_;
  HICON icon_;
};

// The combo box and the panel sit on the form, while both validation labels sit on the panel and
// are aligned to its bottom, so they stack.
struct ListForm : TRukForm {
  TRukImageComboBox& combo = Make<TRukImageComboBox>();
  TRukControl& panel = Make<TRukControl>();
  TRukValidationLabel& warning = panel.Make<TRukValidationLabel>();
  TRukValidationLabel& error = panel.Make<TRukValidationLabel>();
  ListForm() {
    SetClientSize(400, 300);
    PlaceControl(*this, combo, 8, 8, 204, 23);
    PlaceControl(*this, panel, 0, 60, 300, 200);
    // Width 0 and height 10 are only starting values: the alignment sets the width and the label
    // sets its own height.
    PlaceControl(panel, warning, 0, 0, 0, 10);
    PlaceControl(panel, error, 0, 0, 0, 10);
    // Margins are left, top, right, bottom, as the checks below show: the bottom margin of 20 puts
    // the warning's bottom at 200 - 20 = 180.
    warning.SetAlign(TRukAlign::Bottom, {40, 4, 40, 20});
    error.SetAlign(TRukAlign::Bottom, {40, 4, 40, 4});
    error.SetIcon(TRukValidationIcon::Error);
  }
};

class ListsAndLabels : public ::testing::Test {
 protected:
  void SetUp() override {
    TRukApplication::Instance().Initialize();
    // The cursor is moved to the screen corner so the combo box does not start in a hovered state.
    SetCursorPos(0, 0);
    form.Show();
    PumpMessages();
  }
  TSourceSkinsScope skins{false};
  ListForm form;
};
}  // namespace

TEST_F(ListsAndLabels, ComboDrawsTheIconOfTheSelectedItemAndMovesWithTheKeyboard) {
  SolidIcon red(RGB(255, 0, 0)), blue(RGB(0, 0, 255));
  TRukImageList images;
  ASSERT_EQ(images.Add(red.Get()), 0);
  ASSERT_EQ(images.Add(blue.Get()), 1);
  // A null icon is refused with -1, and nothing is added.
  EXPECT_EQ(images.Add(nullptr), -1);
  {
    TRukMemoryCanvas canvas(nullptr, 16, 16);
    images.Draw(canvas.Dc(), 0, 0, 0, 16);
    EXPECT_EQ(GetPixel(canvas.Dc(), 8, 8), RGB(255, 0, 0)) << "image list draws";
  }
  form.combo.SetImages(&images);
  // Each item is caption, image index, language id and data. The insert at index 0 moves English
  // to 1 and Русский to 2, and Deutsch gets image -1, meaning no icon.
  form.combo.AddItem({u"English", 0, 1033, 7});
  form.combo.AddItem({u"Русский", 1, 1049, 3});
  form.combo.InsertItem(0, {u"Deutsch", -1, 1031, 9});
  form.combo.SetItemIndex(1);
  int changes = 0;
  form.combo.OnChange = [&](TRukImageComboBox&) { ++changes; };

  auto iconPixel = [&] {
    TControlPixels pixels(form.combo);
    int size = form.combo.Scale(16);
    // The icon's centre is sampled at 1 + Scale(4) + Scale(16) / 2 from the left, which is 13 at
    // 96 DPI, at half the field's height.
    return pixels.At(1 + form.combo.Scale(4) + size / 2, pixels.Height() / 2);
  };
  EXPECT_EQ(iconPixel(), RGB(255, 0, 0)) << "English shows its icon";

  form.combo.SetFocus();
  // Down moves from English (1) to Русский (2); being a user action, it raises OnChange once.
  PostMessageW(form.combo.Handle(), WM_KEYDOWN, VK_DOWN, 0);
  PumpMessages();
  EXPECT_EQ(form.combo.ItemIndex(), 2);
  EXPECT_EQ(form.combo.Item(2).LangId, 1049);
  EXPECT_EQ(form.combo.Item(2).Data, 3);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(iconPixel(), RGB(0, 0, 255));

  SendMessageW(form.combo.Handle(), CB_SHOWDROPDOWN, TRUE, 0);
  COMBOBOXINFO info{sizeof(info)};
  ASSERT_TRUE(GetComboBoxInfo(form.combo.Handle(), &info));
  RECT list, field;
  GetWindowRect(info.hwndList, &list);
  GetWindowRect(form.combo.Handle(), &field);
  EXPECT_EQ(field.bottom - field.top, form.combo.BoundsRect().Height()) << "closed field keeps its bounds";
  // The open list must be at least three rows of Scale(20) tall.
  EXPECT_GE(list.bottom - list.top, 3 * form.combo.Scale(20)) << "the open list shows all three items";
  UpdateWindow(info.hwndList);
  HDC listDc = GetDC(info.hwndList);
  int itemHeight = static_cast<int>(SendMessageW(info.hwndList, LB_GETITEMHEIGHT, 0, 0));
  int iconX = form.combo.Scale(4) + form.combo.Scale(16) / 2;
  // Row 1 (English) is sampled at its vertical middle, 1.5 item heights down; row 0 (Deutsch) has
  // no icon and shows the white background.
  EXPECT_EQ(GetPixel(listDc, iconX, itemHeight + itemHeight / 2), RGB(255, 0, 0)) << "the open list draws its icons";
  EXPECT_EQ(GetPixel(listDc, iconX, itemHeight / 2), RGB(255, 255, 255)) << "an item without an icon";
  ReleaseDC(info.hwndList, listDc);
  SendMessageW(form.combo.Handle(), CB_SHOWDROPDOWN, FALSE, 0);

  form.combo.SetItemIndex(0);
  EXPECT_NE(iconPixel(), RGB(255, 0, 0)) << "an item without an image draws none";
  EXPECT_NE(iconPixel(), RGB(0, 0, 255));
  EXPECT_EQ(changes, 1) << "changes by code are not the user's";
}

TEST_F(ListsAndLabels, ValidationLabelsShowTheirIconAndGrowWithTheirText) {
  form.warning.SetCaption(u"Short");
  form.error.SetCaption(
      u"A much longer explanation that cannot fit on one line of this label, so it wraps over several lines "
      u"and the label grows to show all of them.");
  PumpMessages();
  // A one-line caption makes the label exactly as tall as NeededHeight reports.
  int oneLine = form.warning.BoundsRect().Height();
  EXPECT_EQ(oneLine, form.warning.NeededHeight());
  EXPECT_GT(form.error.BoundsRect().Height(), 2 * oneLine);
  EXPECT_GE(form.error.BoundsRect().Height(), form.error.NeededHeight());
  EXPECT_EQ(form.warning.BoundsRect().Bottom, 200 - 20);
  // The error label sits above the warning, separated by the warning's top margin of 4 and its own
  // bottom margin of 4.
  EXPECT_EQ(form.error.BoundsRect().Bottom, form.warning.BoundsRect().Top - 4 - 4) << "stacked above the first";

  int regular = form.error.BoundsRect().Height();
  // Changing only the font makes the label grow again, with no new caption.
  form.error.SetFont({u"Segoe UI", 12, true});
  EXPECT_GT(form.error.BoundsRect().Height(), regular) << "a larger font needs more room";

  TControlPixels warning(form.warning), error(form.error);
  // Fixed points inside each icon are compared with the skin's icon colours, allowing a distance
  // of up to 4.
  EXPECT_LE(ColorDistance(warning.At(5, 13), FromArgb(0xFFF2B705)), 4) << "warning icon";
  EXPECT_LE(ColorDistance(error.At(8, 2), FromArgb(0xFFD83B3B)), 4) << "error icon";
}
