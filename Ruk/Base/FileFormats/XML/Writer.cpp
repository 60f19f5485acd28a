/*
 * Serialises XML into a UTF-8 byte buffer (out_) that reaches the stream on Flush, before every
 * error, and whenever Put or WriteEscaped leaves 64 KiB or more buffered. WriteStartElement leaves
 * its start tag open so attributes can follow. The next element, text or end call then closes that
 * tag with '>', or WriteEndElement writes '/>' for an element that got no content. A stack of open
 * elements records for each one whether it got content, child elements or text. Text anywhere on
 * that stack turns indentation off for everything written inside it.
 */
#include "Ruk/Base/FileFormats/XML/Writer.h"

#include "Ruk/Base/FileFormats/XML/CharClasses.h"
#include "Ruk/Base/FileFormats/XML/Types.h"

using namespace RukXMLChars;

TRukXMLWriter::TRukXMLWriter(TRukStream& stream, TRukXMLWriterSettings settings)
    : stream_(stream), settings_(std::move(settings)) {}

// The class declares no destructor, so bytes still buffered after the last write reach the stream
// only through an explicit call here.
void TRukXMLWriter::Flush() {
  stream_.WriteBuffer(out_.data(), out_.size());
  out_.clear();
}

// What was produced before a character error stays in the stream.
void TRukXMLWriter::Fail(const char16_t* message, std::vector<std::u16string> args) {
  Flush();
  throw ERukXMLException(message, std::move(args));
}

void TRukXMLWriter::PutAscii(const char* text) { out_ += text; }

// Encodes one code point as UTF-8: one byte below 0x80, two below 0x800, three below 0x10000, else
// four. For example, U+00E9 gives 0xC3 (0xC0|3) and 0xA9 (0x80|0x29). An unpaired surrogate value
// takes the three-byte branch.
void TRukXMLWriter::PutChar(char32_t c) {
  if (c < 0x80) {
    out_ += static_cast<char>(c);
  } else if (c < 0x800) {
    out_ += static_cast<char>(0xC0 | c >> 6);
    out_ += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out_ += static_cast<char>(0xE0 | c >> 12);
    out_ += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out_ += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out_ += static_cast<char>(0xF0 | c >> 18);
    out_ += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out_ += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out_ += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Writes names and configured strings without escaping. A high surrogate followed by a low one
// becomes one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Any other
// surrogate is encoded alone.
void TRukXMLWriter::Put(std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    PutChar(c);
  }
  if (out_.size() >= 64 * 1024) Flush();
}

// Indentation applies only when enabled and no open element at any depth has received text, so
// whitespace is never added inside mixed content.
bool TRukXMLWriter::Indenting() const {
  if (!settings_.Indent) return false;
  for (const TOpenElement& e : open_)
    if (e.mixed) return false;
  return true;
}

// The level is a count of open elements; each level writes IndentChars once after NewLineChars.
void TRukXMLWriter::NewLineAndIndent(size_t level) {
  Put(settings_.NewLineChars);
  for (size_t i = 0; i < level; ++i) Put(settings_.IndentChars);
}

// Sets wroteSomething_ so that, when indenting, the first element starts on a new line after the
// declaration.
void TRukXMLWriter::WriteStartDocument() {
  if (settings_.OmitXmlDeclaration) return;
  PutAscii("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
  wroteSomething_ = true;
}

// When CheckCharacters is off, nothing is checked, not even emptiness. Otherwise a high surrogate
// accepted by IsNameHighSurrogate and followed by a low surrogate passes as a pair and both are
// skipped. Any other character must be NameStart at position 0 and Name after it. The error
// reports that character together with the one following it, or 0 at the end.
void TRukXMLWriter::CheckName(std::u16string_view name) {
  if (!settings_.CheckCharacters) return;
  if (name.empty()) Fail(RukXMLRes::EmptyName, {});
  for (size_t i = 0; i < name.size(); ++i) {
    char16_t c = name[i];
    bool pair = IsNameHighSurrogate(c) && i + 1 < name.size() && IsLowSurrogate(name[i + 1]);
    if (pair ? false : !Is(c, i == 0 ? NameStart : RukXMLChars::Name)) {
      TRukXMLCharArgs args = rukXMLCharArgs(c, i + 1 < name.size() ? name[i + 1] : 0);
      Fail(i == 0 ? RukXMLRes::BadStartNameChar : RukXMLRes::BadNameChar, {args.Text, args.Hex});
    }
    if (pair) ++i;
  }
}

void TRukXMLWriter::CloseStartTag() {
  if (!startTagOpen_) return;
  PutAscii(">");
  startTagOpen_ = false;
}

// The name is checked before anything is written, so a rejected name leaves the previous tag still
// open. Indenting() is evaluated before the new element is pushed, and the indent level is the
// depth before the push. The newline is skipped for the very first output, so a document without a
// declaration begins with its root tag.
void TRukXMLWriter::WriteStartElement(std::u16string_view name) {
  CheckName(name);
  CloseStartTag();
  bool indent = Indenting();
  // Marking the parent makes it close with a full end tag rather than '/>', and lets that end tag
  // go on its own line.
  if (!open_.empty()) open_.back().hasContent = open_.back().hasChildren = true;
  if (indent && wroteSomething_) NewLineAndIndent(open_.size());
  PutAscii("<");
  Put(name);
  open_.push_back({std::u16string(name)});
  startTagOpen_ = wroteSomething_ = true;
}

// Writes into the still-open start tag without checking startTagOpen_, so it belongs right after
// WriteStartElement or another attribute. With NewLineOnAttributes, regardless of Indent, each
// attribute goes on its own line at open_.size(), one level deeper than its element's tag.
void TRukXMLWriter::WriteAttributeString(std::u16string_view name, std::u16string_view value) {
  CheckName(name);
  if (settings_.NewLineOnAttributes)
    NewLineAndIndent(open_.size());
  else
    PutAscii(" ");
  Put(name);
  PutAscii("=\"");
  WriteEscaped(value, true);
  PutAscii("\"");
}

void TRukXMLWriter::WriteString(std::u16string_view text) {
  // Empty text neither closes the start tag nor marks the element mixed, so an element given only
  // empty text still ends with '/>'.
  if (text.empty()) return;
  CloseStartTag();
  if (!open_.empty()) open_.back().hasContent = open_.back().mixed = true;
  WriteEscaped(text, false);
}

void TRukXMLWriter::WriteEndElement() {
  // With no open element, the call writes nothing.
  if (open_.empty()) return;
  // Moved out before the pop so the name is still available for the end tag.
  TOpenElement element = std::move(open_.back());
  // Without content the start tag is still open, so '/>' completes it directly.
  if (!element.hasContent) {
    open_.pop_back();
    PutAscii("/>");
    startTagOpen_ = false;
    return;
  }
  CloseStartTag();
  // Evaluated while the element is still on the stack, so text inside it suppresses the line break
  // before its own end tag. An element holding only text never gets one. The end tag is indented
  // to the depth of its start tag.
  bool indent = Indenting() && element.hasChildren;
  open_.pop_back();
  if (indent) NewLineAndIndent(open_.size());
  PutAscii("</");
  Put(element.name);
  PutAscii(">");
}

// &, < and > are always escaped. Quote, tab, CR and LF become character references only inside
// attributes, so a parser's attribute-value normalisation does not turn them into spaces. In text
// with Replace, each CR, LF or CRLF becomes NewLineChars once: "a\r\nb" with the defaults writes
// a, CR, LF, b, and a lone "\r" also gives CR LF.
void TRukXMLWriter::WriteEscaped(std::u16string_view text, bool attribute) {
  bool replaceNewLines = settings_.NewLineHandling == TRukXMLNewLineHandling::Replace;
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    switch (c) {
      case u'&': PutAscii("&amp;"); continue;
      case u'<': PutAscii("&lt;"); continue;
      case u'>': PutAscii("&gt;"); continue;
      case u'"':
        PutAscii(attribute ? "&quot;" : "\"");
        continue;
      case u'\t':
        PutAscii(attribute ? "&#x9;" : "\t");
        continue;
      case u'\n':
      case u'\r':
        if (attribute) {
          PutAscii(c == u'\n' ? "&#xA;" : "&#xD;");
        } else if (replaceNewLines) {
          if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
          Put(settings_.NewLineChars);
        } else {
          PutChar(c);
        }
        continue;
      default:
        break;
    }
    // A high surrogate followed by a low one is written as a single code point. An unpaired high
    // surrogate fails when checking and is otherwise written alone. A lone low surrogate goes to
    // the Char test below.
    if (IsHighSurrogate(c)) {
      char16_t next = i + 1 < text.size() ? text[i + 1] : 0;
      if (IsLowSurrogate(next)) {
        PutChar(0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00));
        ++i;
        continue;
      }
      if (settings_.CheckCharacters)
        Fail(RukXMLRes::InvalidSurrogatePair, {rukXMLCharArgs(c).Hex, rukXMLCharArgs(next).Hex});
    } else if (settings_.CheckCharacters && !Is(c, Char)) {
      TRukXMLCharArgs args = rukXMLCharArgs(c);
      Fail(RukXMLRes::InvalidCharacter, {args.Text, args.Hex});
    }
    PutChar(c);
  }
  // Flushing only after the whole string keeps the buffer bounded without splitting one call's
  // output.
  if (out_.size() >= 64 * 1024) Flush();
}
