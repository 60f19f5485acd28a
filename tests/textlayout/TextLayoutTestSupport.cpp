/*
 * Renders a block list as the compact text the importer tests compare against. Text blocks become
 * their UTF-8 text, spaces and line breaks become single symbols, and span blocks become opening
 * or closing tags with their value; blocks are separated by one blank.
 */
#include "tests/textlayout/TextLayoutTestSupport.h"

#include <cstdio>

namespace {

std::string ColorText(TRukColor color) {
  char buffer[16];
  // System colours print as sys and their index; others print as six hex digits in red, green,
  // blue order.
  if (rukIsSystemColor(color)) std::snprintf(buffer, sizeof buffer, "sys%d", rukSystemColorIndex(color));
  else std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", rukRed(color), rukGreen(color), rukBlue(color));
  return buffer;
}

std::string DescribeSpan(const TRukTextLayoutSpanBlock& block) {
  // Indexed by the numeric value of the style, so this order must match the style values.
  static const char* const kStyles[] = {"b", "i", "u", "s"};
  const std::string close = block.IsOpening() ? "<" : "</";
  switch (block.Kind()) {
    case TRukTextBlockKind::Style:
      return close + kStyles[int(static_cast<const TRukTextLayoutStyleBlock&>(block).Style)] + ">";
    case TRukTextBlockKind::FontSize: {
      if (!block.IsOpening()) return "</size>";
      const auto& size = static_cast<const TRukTextLayoutFontSizeBlock&>(block);
      char buffer[32];
      // A fixed point size prints as <size=N>. Otherwise the relative factor prints with %g, so
      // 1.5 gives <size*1.5> and 1 gives <size*1>.
      if (size.Points) std::snprintf(buffer, sizeof buffer, "<size=%d>", *size.Points);
      else std::snprintf(buffer, sizeof buffer, "<size*%g>", size.Factor);
      return buffer;
    }
    case TRukTextBlockKind::FontColor:
    case TRukTextBlockKind::FillColor: {
      const std::string name = block.Kind() == TRukTextBlockKind::FontColor ? "color" : "fill";
      if (!block.IsOpening()) return "</" + name + ">";
      return "<" + name + "=" + ColorText(static_cast<const TRukTextLayoutColorBlock&>(block).Color) + ">";
    }
    // Any span kind not listed above is treated as a hyperlink.
    default:
      if (!block.IsOpening()) return "</link>";
      return "<link=" + rukToUtf8(static_cast<const TRukTextLayoutHyperlinkBlock&>(block).Target) + ">";
  }
}

}  // namespace

std::string DescribeBlocks(const TRukTextLayoutBlockList& blocks) {
  std::string out;
  for (const auto& block : blocks) {
    if (!out.empty()) out += ' ';
    switch (block->Kind()) {
      case TRukTextBlockKind::Text:
        out += rukToUtf8(static_cast<const TRukTextLayoutTextBlock&>(*block).Text());
        break;
      case TRukTextBlockKind::Space:
        out += '_';
        break;
      case TRukTextBlockKind::LineBreak:
        out += '/';
        break;
      default:
        out += DescribeSpan(static_cast<const TRukTextLayoutSpanBlock&>(*block));
    }
  }
  return out;
}
