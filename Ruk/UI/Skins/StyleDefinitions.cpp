/*
 * Declares the slot layouts of the wizard controls' styles: each vector lists, in index order, a
 * slot's resource kind and the ID it looks up by default. Some styles are built by appending slots
 * to another style's list, so the inherited slots keep their indices and the new ones follow.
 * Several styles share IDs, so they resolve to the same resource in a collection.
 */
#include "Ruk/UI/Skins/Style.h"

namespace TRukStyles {
namespace {
// One-letter aliases keep the tables short; there is no alias for Integer, and no slot here uses
// that kind.
constexpr auto C = TRukStyleResourceKind::Color;
constexpr auto F = TRukStyleResourceKind::Font;
constexpr auto M = TRukStyleResourceKind::Margins;
constexpr auto T = TRukStyleResourceKind::Texture;

// a is taken by value and returned with b appended, so the base list's order is unchanged.
std::vector<TRukStyleSlotDefinition> Join(std::vector<TRukStyleSlotDefinition> a,
                                          const std::vector<TRukStyleSlotDefinition>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
}  // namespace

const std::vector<TRukStyleSlotDefinition> Form = {{C, u"Common.Colors.Background1"}};
// Indices 0 to 3: the two border colours, then the two background colours.
const std::vector<TRukStyleSlotDefinition> Background = {{C, u"Common.Colors.Border1"},
                                                         {C, u"Common.Colors.Border2"},
                                                         {C, u"Common.Colors.Background1"},
                                                         {C, u"Common.Colors.Background2"}};
// Background's four slots keep indices 0 to 3, and Text and TextDisabled become 4 and 5.
// Background is defined above in this file, so it is initialised first; Content has to stay below
// it.
const std::vector<TRukStyleSlotDefinition> Content =
    Join(Background, {{C, u"Common.Colors.Text"}, {C, u"Common.Colors.TextDisabled"}});
const std::vector<TRukStyleSlotDefinition> Label = {
    {C, u"Labels.Colors.Background"}, {C, u"Labels.Colors.TextHyperlink"}, {C, u"Labels.Colors.Line1"},
    {C, u"Labels.Colors.Line2"},      {C, u"Labels.Colors.TextShadow"},    {C, u"Labels.Colors.Text"},
    {C, u"Labels.Colors.TextDisabled"}};
// Label's seven colours keep indices 0 to 6, and the icons texture is index 7; Label has to stay
// above this line for the same reason of initialisation order.
const std::vector<TRukStyleSlotDefinition> ValidationLabel = Join(Label, {{T, u"Labels.Textures.Icons"}});
// Four text colours at 0 to 3 for the normal, hover, pressed and disabled states, with the button
// texture at 4.
const std::vector<TRukStyleSlotDefinition> Button = {{C, u"Buttons.Colors.Text"},
                                                     {C, u"Buttons.Colors.TextHover"},
                                                     {C, u"Buttons.Colors.TextPressed"},
                                                     {C, u"Buttons.Colors.TextDisabled"},
                                                     {T, u"Buttons.Textures.Button"}};
// CheckBox and RadioButton look up the same line colour IDs as Label, so a change to those
// resources affects all three.
const std::vector<TRukStyleSlotDefinition> CheckBox = {
    {T, u"Buttons.Textures.CheckBox"}, {C, u"Labels.Colors.Line1"}, {C, u"Labels.Colors.Line2"}};
const std::vector<TRukStyleSlotDefinition> RadioButton = {
    {T, u"Buttons.Textures.RadioBox"}, {C, u"Labels.Colors.Line1"}, {C, u"Labels.Colors.Line2"}};
const std::vector<TRukStyleSlotDefinition> Edit = {
    {C, u"EditBox.Colors.Border"},          {C, u"EditBox.Colors.BorderFocused"}, {C, u"EditBox.Colors.Content"},
    {C, u"EditBox.Colors.ContentDisabled"}, {C, u"EditBox.Colors.Text"},          {C, u"EditBox.Colors.TextDisabled"}};
const std::vector<TRukStyleSlotDefinition> EditButton = {{C, u"EditBox.Colors.ButtonText"},
                                                         {C, u"EditBox.Colors.ButtonTextHover"},
                                                         {C, u"EditBox.Colors.ButtonTextPressed"},
                                                         {C, u"EditBox.Colors.ButtonTextDisabled"},
                                                         {T, u"EditBox.Textures.Button"}};
// Seven textures and no colours; the horizontal and vertical parts are separate slots.
const std::vector<TRukStyleSlotDefinition> ScrollBar = {
    {T, u"ScrollBox.Textures.Horz.Background"}, {T, u"ScrollBox.Textures.Vert.Background"},
    {T, u"ScrollBox.Textures.Horz.Buttons"},    {T, u"ScrollBox.Textures.Vert.Buttons"},
    {T, u"ScrollBox.Textures.SizeGrip"},        {T, u"ScrollBox.Textures.Horz.Thumb"},
    {T, u"ScrollBox.Textures.Vert.Thumb"}};
const std::vector<TRukStyleSlotDefinition> ProgressBar = {{T, u"ProgressBar.Texture"}};
const std::vector<TRukStyleSlotDefinition> Hint = {{C, u"Hint.Colors.Border"},
                                                   {C, u"Hint.Colors.Background1"},
                                                   {C, u"Hint.Colors.Background2"},
                                                   {C, u"Hint.Colors.Text"}};
// The layout is colours 0 to 3, fonts 4 to 6, margins 7 and 8, and textures 9 to 13. CornerRadius
// is a Margins slot, so it is read through Margins(index, dpi) and is scaled by DPI like the
// borders.
const std::vector<TRukStyleSlotDefinition> PopupMenu = {
    {C, u"Popup.Colors.Border1"},        {C, u"Popup.Colors.Border2"},           {C, u"Popup.Colors.Item"},
    {C, u"Popup.Colors.ItemSelected"},   {F, u"Popup.Fonts.Default"},            {F, u"Popup.Fonts.Disabled"},
    {F, u"Popup.Fonts.Selected"},        {M, u"Popup.Margins.Borders"},          {M, u"Popup.Margins.CornerRadius"},
    {T, u"Popup.Textures.ScrollBar"},    {T, u"Popup.Textures.ScrollBarButtons"}, {T, u"Popup.Textures.ScrollBarThumb"},
    {T, u"Popup.Textures.Gutter"},       {T, u"Popup.Textures.Separator"}};
// The layout is colours 0 to 15, fonts 16 and 17, margins 18 and 19, and textures 20 to 23, making
// 24 slots in all.
const std::vector<TRukStyleSlotDefinition> TreeList = {
    {C, u"TreeList.Colors.Grid"},
    {C, u"TreeList.Colors.GroupHeader"},
    {C, u"TreeList.Colors.GroupHeaderBorder"},
    {C, u"TreeList.Colors.IncSearch"},
    {C, u"TreeList.Colors.IncSearchText"},
    {C, u"TreeList.Colors.Row1"},
    {C, u"TreeList.Colors.Row2"},
    {C, u"TreeList.Colors.RowFocused"},
    {C, u"TreeList.Colors.RowFocusedText"},
    {C, u"TreeList.Colors.RowHovered"},
    {C, u"TreeList.Colors.RowHoveredText"},
    {C, u"TreeList.Colors.RowSelected"},
    {C, u"TreeList.Colors.RowSelectedInactive"},
    {C, u"TreeList.Colors.RowSelectedText"},
    {C, u"TreeList.Colors.RowSelectedTextInactive"},
    {C, u"TreeList.Colors.SelectionRect"},
    {F, u"TreeList.Fonts.ColumnHeader"},
    {F, u"TreeList.Fonts.GroupHeader"},
    {M, u"TreeList.Margins.GroupHeaderContentOffsets"},
    {M, u"TreeList.Margins.RowContentOffsets"},
    {T, u"TreeList.Textures.ColumnHeader"},
    {T, u"TreeList.Textures.ColumnHeaderSortingArrow"},
    {T, u"TreeList.Textures.GroupHeaderExpandButton"},
    {T, u"TreeList.Textures.RowExpandButton"}};
}  // namespace TRukStyles
