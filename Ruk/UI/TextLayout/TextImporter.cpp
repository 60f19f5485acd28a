/*
 * Turns a formatted string into a flat list of layout blocks in one forward pass. TTextImporter
 * walks text_ with pos_ and at each position tries the tag, line break, escaped line break, space
 * and delimiter readers in that order, falling back to a word. Each reader that returns true has
 * consumed input. Per-span counters drop closing tags that have nothing open, and linkDepth_ keeps
 * words inside a URL tag from getting a link of their own. A detected e-mail address, URL or time
 * code is emitted as a text block between an opening and a closing hyperlink block.
 */
#include "Ruk/UI/TextLayout/TextImporter.h"

#include <algorithm>
#include <array>
#include <optional>

#include "Ruk/Base/Strings.h"
#include "Ruk/UI/TextLayout/EmailDetector.h"
#include "Ruk/UI/TextLayout/MarkupColor.h"
#include "Ruk/UI/TextLayout/TimeCode.h"

namespace {

// The first four tags follow the order of TRukFontStyle; EmitTag maps them to styles by
// subtracting Bold.
enum class TTag { Bold, Italic, Underline, StrikeOut, Color, BackColor, Big, Small, Size, Url };

// Tags that close each other's spans share a span kind: every size tag
// closes the innermost size span, whichever tag opened it.
enum class TSpan { Bold, Italic, Underline, StrikeOut, FontSize, FontColor, FillColor, Link, Count };

struct TTagName {
  const char16_t* Name;
  TTag Tag;
  TSpan Span;
};

// Names are compared without regard to ASCII case, and kMaxTagName must stay at least the length
// of the longest name here.
constexpr std::array kTags{
    TTagName{u"B", TTag::Bold, TSpan::Bold},           TTagName{u"I", TTag::Italic, TSpan::Italic},
    TTagName{u"U", TTag::Underline, TSpan::Underline}, TTagName{u"S", TTag::StrikeOut, TSpan::StrikeOut},
    TTagName{u"COLOR", TTag::Color, TSpan::FontColor}, TTagName{u"BACKCOLOR", TTag::BackColor, TSpan::FillColor},
    TTagName{u"BIG", TTag::Big, TSpan::FontSize},      TTagName{u"SMALL", TTag::Small, TSpan::FontSize},
    TTagName{u"SIZE", TTag::Size, TSpan::FontSize},    TTagName{u"URL", TTag::Url, TSpan::Link}};

constexpr size_t kMaxTagName = 9;  // "BACKCOLOR"

// Each of these characters becomes a text block of its own and ends a word. Because "[" and the
// backslash are among them, a bracket that starts no tag and a backslash that escapes nothing are
// still consumed.
constexpr std::u16string_view kDelimiters =
    u"[]()\\\u200B\u201C\u201D\u2018\u2019\uFF08\uFF09\uFF0C\uFF1A\uFF1B\uFF1F\u060C\u3000\u3001\u3002"
    u"\u300C\u300D\u300E\u300F\u300A\u300B\u3008\u3009\u3014\u3015";

bool IsDelimiter(char16_t c) { return kDelimiters.find(c) != std::u16string_view::npos; }
bool IsSpace(char16_t c) { return c == u' ' || c == u'\t'; }
bool IsLineBreak(char16_t c) { return c == u'\r' || c == u'\n'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

std::optional<TTagName> FindTag(std::u16string_view name) {
  for (const auto& tag : kTags)
    if (rukSameTextAscii(name, tag.Name)) return tag;
  return std::nullopt;
}

// A SIZE value: an integer is points, a decimal number a factor, anything
// else factor 1.
void ReadSizeValue(std::u16string_view value, TRukTextLayoutFontSizeBlock& block) {
  constexpr int kMinPoints = 1, kMaxPoints = 200;
  size_t pos = 0;
  const bool negative = !value.empty() && value[0] == u'-';
  if (!value.empty() && (value[0] == u'-' || value[0] == u'+')) ++pos;
  double whole = 0, fraction = 0, scale = 1;
  size_t digits = 0;
  for (; pos < value.size() && IsDigit(value[pos]); ++pos, ++digits) whole = whole * 10 + (value[pos] - u'0');
  bool decimal = false;
  if (pos < value.size() && value[pos] == u'.') {
    decimal = true;
    for (++pos; pos < value.size() && IsDigit(value[pos]); ++pos, ++digits)
      fraction += (value[pos] - u'0') * (scale /= 10);
  }
  // "12" gives 12 points, "300" is clamped to 200 and "-3" to 1. "1.5" and ".5" give factors 1.5
  // and 0.5, while "", ".", "12pt" and "1.5.2" set nothing.
  if (digits == 0 || pos != value.size()) return;  // factor 1
  const double number = (negative ? -1 : 1) * (whole + fraction);
  if (decimal) block.Factor = number;
  else block.Points = int(std::clamp<double>(number, kMinPoints, kMaxPoints));
}

class TTextImporter {
 public:
  TTextImporter(std::u16string_view text, TRukTextImportSettings settings, TRukTextLayoutBlockList& blocks)
      : text_(text), settings_(settings), blocks_(blocks) {}

  void Run() {
    // Every reader advances pos_ when it returns true, and ReadWord consumes at least one unit, so
    // the loop always ends.
    while (pos_ < text_.size()) {
      if (ReadTag() || ReadLineBreak() || ReadEscapedLineBreak() || ReadSpace() || ReadDelimiter()) continue;
      ReadWord();
    }
  }

 private:
  bool ReadTag() {
    if (!settings_.Has(TRukTextImportSetting::FormattingTags) || text_[pos_] != u'[') return false;
    const size_t close = NextClosingBracket();
    // Without a "]" ahead, the "[" falls through to ReadDelimiter.
    if (close == std::u16string_view::npos) return false;
    size_t nameStart = pos_ + 1;
    // A "/" right after "[" makes a closing tag; "[/]" has an empty name and is rejected.
    const bool closing = nameStart < close && text_[nameStart] == u'/';
    if (closing) ++nameStart;
    // The name runs to the first "=" or to the "]"; no name is longer than
    // kMaxTagName, so a long bracketed text is rejected without reading it all.
    size_t nameEnd = nameStart;
    while (nameEnd < close && text_[nameEnd] != u'=' && nameEnd - nameStart <= kMaxTagName) ++nameEnd;
    // The name scan stops after kMaxTagName + 1 units, so any longer name fails the lookup.
    const auto tag = FindTag(text_.substr(nameStart, nameEnd - nameStart));
    if (!tag) return false;
    // The value is everything between "=" and "]", possibly empty; for a closing tag it is read
    // but not used.
    const std::u16string_view value = nameEnd < close ? text_.substr(nameEnd + 1, close - nameEnd - 1) : u"";
    pos_ = close + 1;
    int& open = openSpans_[size_t(tag->Span)];
    if (closing) {
      // The tag is still consumed: pos_ has moved past the "]", and no block is emitted.
      if (open == 0) return true;  // nothing to close: the tag is dropped
      --open;
    } else {
      ++open;
    }
    // A closing tag only needs an open span of the same kind, so "[/SIZE]" after "[BIG]" emits the
    // closing size block that pops the BIG size.
    EmitTag(tag->Tag, !closing, value);
    return true;
  }

  // The search result is kept while it lies ahead, so that a text full of
  // "[" without "]" is not searched to its end again for every one of them.
  size_t NextClosingBracket() {
    // closeBracket_ starts at 0, so the first "[" triggers a search. Once the result is npos there
    // is no later "]", so the text is never searched again.
    if (closeBracket_ != std::u16string_view::npos && closeBracket_ <= pos_)
      closeBracket_ = text_.find(u']', pos_ + 1);
    return closeBracket_;
  }

  void EmitTag(TTag tag, bool opening, std::u16string_view value) {
    switch (tag) {
      case TTag::Bold:
      case TTag::Italic:
      case TTag::Underline:
      case TTag::StrikeOut:
        Emit<TRukTextLayoutStyleBlock>(TRukFontStyle(int(tag) - int(TTag::Bold)), opening);
        break;
      case TTag::Color:
      case TTag::BackColor:
        // Only an opening block carries a parsed colour; a closing block gets clNone.
        Emit<TRukTextLayoutColorBlock>(tag == TTag::Color ? TRukTextBlockKind::FontColor : TRukTextBlockKind::FillColor,
                                       opening, opening ? rukParseMarkupColor(value) : clNone);
        break;
      case TTag::Big:
      case TTag::Small:
      case TTag::Size: {
        auto& block = Emit<TRukTextLayoutFontSizeBlock>(opening);
        if (!opening) break;
        if (tag == TTag::Size) ReadSizeValue(value, block);
        else block.Factor = tag == TTag::Big ? 1.1 : 0.9;
        break;
      }
      case TTag::Url:
        Emit<TRukTextLayoutHyperlinkBlock>(opening, opening ? std::u16string(value) : std::u16string());
        // This is reached for a closing tag only while a URL span is open, so the depth never goes
        // below zero.
        linkDepth_ += opening ? 1 : -1;
        break;
    }
  }

  bool ReadLineBreak() {
    if (!IsLineBreak(text_[pos_])) return false;
    // "\r\n" counts as one break, while a lone "\r" or "\n" counts as one each, so "\n\r" gives
    // two breaks.
    pos_ += text_.substr(pos_, 2) == u"\r\n" ? 2 : 1;
    Emit<TRukTextLayoutLineBreakBlock>();
    return true;
  }

  bool ReadEscapedLineBreak() {
    // The two characters are a backslash and "n", not a newline.
    if (!settings_.Has(TRukTextImportSetting::EscapedLineBreaks) || text_.substr(pos_, 2) != u"\\n") return false;
    pos_ += 2;
    Emit<TRukTextLayoutLineBreakBlock>();
    return true;
  }

  bool ReadSpace() {
    if (!IsSpace(text_[pos_])) return false;
    ++pos_;
    Emit<TRukTextLayoutSpaceBlock>();
    return true;
  }

  bool ReadDelimiter() {
    if (!IsDelimiter(text_[pos_])) return false;
    Emit<TRukTextLayoutTextBlock>(text_.substr(pos_++, 1));
    return true;
  }

  void ReadWord() {
    const size_t start = pos_;
    // The loop stops only at units that earlier readers handle. So when ReadWord is reached, the
    // first unit belongs to the word and the word is never empty; DetectLink relies on this for
    // word[0].
    while (pos_ < text_.size() && !IsDelimiter(text_[pos_]) && !IsSpace(text_[pos_]) && !IsLineBreak(text_[pos_]))
      ++pos_;
    const std::u16string_view word = text_.substr(start, pos_ - start);
    // Inside a URL tag no link is detected, so links are not nested within the tag's own link.
    if (auto target = linkDepth_ <= 0 ? DetectLink(word, start) : std::nullopt) {
      Emit<TRukTextLayoutHyperlinkBlock>(true, *target);
      Emit<TRukTextLayoutTextBlock>(word);
      Emit<TRukTextLayoutHyperlinkBlock>(false, std::move(*target));
    } else {
      Emit<TRukTextLayoutTextBlock>(word);
    }
  }

  std::optional<std::u16string> DetectLink(std::u16string_view word, size_t start) const {
    // E-mail detection comes first, so a word that is an address is never taken as a URL.
    if (settings_.Has(TRukTextImportSetting::DetectEmails) && rukIsEmailAddress(word))
      return u"mailto:" + std::u16string(word);
    if (settings_.Has(TRukTextImportSetting::DetectURLs)) {
      const size_t colon = word.find(u':');
      if (colon != std::u16string_view::npos && word.substr(colon + 1, 2) == u"//") return std::u16string(word);
      if (word.size() > 4 && word.substr(0, 4) == u"www." && word.find(u'.', 4) != std::u16string_view::npos)
        return u"https://" + std::u16string(word);
    }
    // A time code is tried only for a word that starts with a digit and comes first or follows a
    // suitable character; its target is "time:" followed by the seconds.
    if (settings_.Has(TRukTextImportSetting::DetectTimeCodes) && IsDigit(word[0]) && StartsTimeCodeContext(start)) {
      if (auto seconds = rukTryParseTimeCode(word)) return u"time:" + rukIntToStr(*seconds);
    }
    return std::nullopt;
  }

  bool StartsTimeCodeContext(size_t start) const {
    // While the block list is still empty, the word is at the start and always qualifies.
    if (blocks_.empty()) return true;
    const char16_t before = start > 0 ? text_[start - 1] : u' ';
    // Every unit up to 32 counts as a separator here, tabs and control characters included.
    return before <= 32 || before == u'(' || before == u'[';
  }

  template <class TBlock, class... TArgs>
  TBlock& Emit(TArgs&&... args) {
    // The list owns each block; the returned reference lets EmitTag fill in size fields after the
    // block has been appended.
    auto block = std::make_unique<TBlock>(std::forward<TArgs>(args)...);
    TBlock& ref = *block;
    blocks_.push_back(std::move(block));
    return ref;
  }

  std::u16string_view text_;
  TRukTextImportSettings settings_;
  TRukTextLayoutBlockList& blocks_;
  size_t pos_ = 0;
  size_t closeBracket_ = 0;  // position of the next "]" at or after it was searched, or npos
  int linkDepth_ = 0;
  // One counter per span kind, counting tags opened and not yet closed.
  std::array<int, size_t(TSpan::Count)> openSpans_{};
};

}  // namespace

void rukImportFormattedText(std::u16string_view text, TRukTextImportSettings settings,
                            TRukTextLayoutBlockList& blocks) {
  // The importer only appends, so blocks already in the list are kept ahead of the new ones.
  TTextImporter(text, settings, blocks).Run();
}
