#pragma once
// The blocks a formatted text is cut into. Text blocks refer to the layout's
// source text (or to a fixed string) instead of copying their characters.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Ruk/Base/Geometry.h"
#include "Ruk/UI/TextLayout/TextColors.h"
#include "Ruk/UI/TextLayout/TextFont.h"

enum class TRukTextBlockKind { Text, Space, LineBreak, Style, FontSize, FontColor, FillColor, Hyperlink };

class TRukTextLayoutBlock {
 public:
  explicit TRukTextLayoutBlock(TRukTextBlockKind kind) : kind_(kind) {}
  virtual ~TRukTextLayoutBlock() = default;
  TRukTextLayoutBlock(const TRukTextLayoutBlock&) = delete;
  TRukTextLayoutBlock& operator=(const TRukTextLayoutBlock&) = delete;

  TRukTextBlockKind Kind() const { return kind_; }
  // Blocks without an extent (tags, links, line breaks) report an empty one.
  virtual TRukRect Bounds() const { return {Position.X, Position.Y, Position.X, Position.Y}; }

  TRukPoint Position;

 private:
  TRukTextBlockKind kind_;
};

class TRukTextLayoutTextBlock : public TRukTextLayoutBlock {
 public:
  explicit TRukTextLayoutTextBlock(std::u16string_view text)
      : TRukTextLayoutBlock(TRukTextBlockKind::Text), text_(text) {}

  std::u16string_view Text() const { return text_; }
  std::u16string_view ShownText() const { return text_.substr(ShownStart, ShownCount); }
  std::span<const int> ShownWidths() const { return {CharacterWidths.data() + ShownStart, ShownCount}; }
  bool IsMeasured() const { return CharacterWidths.size() == text_.size() && !text_.empty(); }
  // Measures unless done already, and shows every character again.
  void Measure(IRukTextMeasurer& measurer, const TRukTextFont& font, int lineHeight);
  void ForgetMeasurement() { CharacterWidths.clear(); }
  // Drops characters until the block ends at or before x: those drawn
  // rightmost, which for a right-to-left text are its first ones.
  void ShortenTo(int x);
  TRukRect Bounds() const override { return TRukRect::FromBounds(Position.X, Position.Y, Width, Height); }

  std::vector<int> CharacterWidths;
  size_t ShownStart = 0;
  size_t ShownCount = 0;
  int Width = 0;
  int Height = 0;

 private:
  std::u16string_view text_;
};

class TRukTextLayoutSpaceBlock : public TRukTextLayoutBlock {
 public:
  TRukTextLayoutSpaceBlock() : TRukTextLayoutBlock(TRukTextBlockKind::Space) {}
  TRukRect Bounds() const override { return TRukRect::FromBounds(Position.X, Position.Y, Width, Height); }
  int Width = 0;
  int Height = 0;
};

class TRukTextLayoutLineBreakBlock : public TRukTextLayoutBlock {
 public:
  TRukTextLayoutLineBreakBlock() : TRukTextLayoutBlock(TRukTextBlockKind::LineBreak) {}
};

// Opening or closing span of a font style, size, colour or hyperlink.
class TRukTextLayoutSpanBlock : public TRukTextLayoutBlock {
 public:
  TRukTextLayoutSpanBlock(TRukTextBlockKind kind, bool opening) : TRukTextLayoutBlock(kind), opening_(opening) {}
  bool IsOpening() const { return opening_; }

 private:
  bool opening_;
};

class TRukTextLayoutStyleBlock : public TRukTextLayoutSpanBlock {
 public:
  TRukTextLayoutStyleBlock(TRukFontStyle style, bool opening)
      : TRukTextLayoutSpanBlock(TRukTextBlockKind::Style, opening), Style(style) {}
  TRukFontStyle Style;
};

// An opening block carries either a size in points or a factor on the
// current size.
class TRukTextLayoutFontSizeBlock : public TRukTextLayoutSpanBlock {
 public:
  explicit TRukTextLayoutFontSizeBlock(bool opening) : TRukTextLayoutSpanBlock(TRukTextBlockKind::FontSize, opening) {}
  std::optional<int> Points;
  double Factor = 1.0;
};

// Font colour or fill colour, by kind.
class TRukTextLayoutColorBlock : public TRukTextLayoutSpanBlock {
 public:
  TRukTextLayoutColorBlock(TRukTextBlockKind kind, bool opening, TRukColor color)
      : TRukTextLayoutSpanBlock(kind, opening), Color(color) {}
  TRukColor Color;
};

class TRukTextLayoutHyperlinkBlock : public TRukTextLayoutSpanBlock {
 public:
  TRukTextLayoutHyperlinkBlock(bool opening, std::u16string target)
      : TRukTextLayoutSpanBlock(TRukTextBlockKind::Hyperlink, opening), Target(std::move(target)) {}
  std::u16string Target;
};

using TRukTextLayoutBlockList = std::vector<std::unique_ptr<TRukTextLayoutBlock>>;
