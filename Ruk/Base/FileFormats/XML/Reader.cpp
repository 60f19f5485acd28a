/*
 * Pull parser that turns a decoded character stream into XML nodes, one node per Read. The
 * constructor decodes the first block and reads an XML declaration found at the very start,
 * possibly switching the decoding; errors from that declaration wait for the first Read. Read
 * hands off to top-level or content parsing, depending on how many elements are open. Each Parse
 * method resets the current node through StartNode and advances pos_ through a buffer that
 * FillMore extends and Compact trims. Open elements live in stack_ and in-scope namespace bindings
 * in namespaces_; each element records the binding count to restore when it closes.
 */
#include "Ruk/Base/FileFormats/XML/Reader.h"

#include <algorithm>

#include "Ruk/Base/FileFormats/XML/CharClasses.h"
#include "Ruk/Base/FileFormats/XML/EncodingNames.h"
#include "Ruk/Base/Strings.h"

using namespace RukXMLChars;

namespace {
// The fixed URIs of the "xml" and "xmlns" prefixes: LookupNamespace returns them without
// consulting declarations, and DeclareNamespace refuses to bind any other prefix to them.
constexpr char16_t kXmlNamespace[] = u"http://www.w3.org/XML/1998/namespace";
constexpr char16_t kXmlnsNamespace[] = u"http://www.w3.org/2000/xmlns/";
// The empty URI returned for an unprefixed name when no default namespace is in scope.
const std::u16string kNoNamespace;

// An encoding name must start with an ASCII letter, followed only by letters, digits, '.', '_' or
// '-'; "utf-8" passes, while "8bit" and "" do not.
bool IsEncodingName(std::u16string_view name) {
  if (name.empty()) return false;
  auto letter = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
  if (!letter(name[0])) return false;
  return std::all_of(name.begin() + 1, name.end(), [&](char16_t c) {
    return letter(c) || (c >= u'0' && c <= u'9') || c == u'.' || c == u'_' || c == u'-';
  });
}

// Characters allowed in a public identifier literal: ASCII letters and digits, space, CR, LF and
// the listed punctuation; a tab or a double quote fails.
bool IsPubidChar(int c) {
  if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) return true;
  return c == 0x20 || c == 0xD || c == 0xA || std::u16string_view(u"-'()+,./:=?;!*#@$_%").find(c) != std::u16string_view::npos;
}

// Writes a code point as UTF-16. Above 0xFFFF it becomes a surrogate pair: for 0x1F600,
// subtracting 0x10000 gives 0xF600, which yields 0xD83D and then 0xDE00.
void AppendCodePoint(std::u16string& out, uint32_t c) {
  if (c >= 0x10000) {
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  } else {
    out += static_cast<char16_t>(c);
  }
}
}  // namespace

// ---- construction and the character buffer

TRukXMLTextReader::TRukXMLTextReader(TRukStream* input, const TRukXMLReaderSettings& settings)
    : settings_(settings) {
  // A null stream is rejected before anything is read.
  if (!input) throw ERukXMLArgumentNullException(u"input");
  input_ = std::make_unique<TRukXMLTextInput>(*input, settings.Encoding);
  input_->Fill(buf_);
  // charsSeen_ counts every decoded character for the MaxCharactersInDocument limit; this first
  // block is not checked here but on the first Read.
  charsSeen_ = static_cast<int64_t>(buf_.size());
  // The declaration is recognised only at the very start and only when followed by whitespace, so
  // "<?xml-stylesheet" is left to the node loop. Its errors are stored and rethrown by the first
  // Read, so construction still succeeds.
  if (buf_.size() >= 6 && buf_.compare(0, 5, u"<?xml") == 0 && IsSpace(buf_[5])) {
    try {
      ParseXmlDeclaration();
      declarationPending_ = true;
    } catch (const ERukXMLException&) {
      deferredError_ = std::current_exception();
    }
  }
  // pos_ at the end of the buffer means the decoded text is used up: either the declaration cut
  // the buffer after switching the decoding, or the first block ended there.
  if (!deferredError_ && pos_ == buf_.size()) {
    // The declaration switched the decoding: the rest of the first block is decoded anew.
    input_->Fill(buf_);
    charsSeen_ = static_cast<int64_t>(buf_.size());
  }
  // Undecodable input in the first block is reported at the block's end. The loop walks the rest
  // of the block only to advance the line count, then throws from the constructor itself, unlike
  // declaration errors.
  if (!deferredError_ && input_->InvalidInFirstBlock()) {
    while (pos_ < buf_.size()) {
      char16_t c = buf_[pos_++];
      if (c == u'\n' || (c == u'\r' && (pos_ == buf_.size() || buf_[pos_] != u'\n'))) NewLine();
    }
    Throw(RukXMLRes::InvalidCharInEncoding);
  }
}

TRukXMLTextReader::~TRukXMLTextReader() = default;

// Appends the next decoded block and returns false at end of input. Undecodable input throws at
// the end of the text decoded so far, and passing the character limit also throws. It may
// reallocate buf_, so pointers into it must be taken again afterwards.
bool TRukXMLTextReader::FillMore() {
  size_t before = buf_.size();
  switch (input_->Fill(buf_)) {
    case TRukXMLTextInput::TFill::End: return false;
    case TRukXMLTextInput::TFill::Invalid: ThrowAt(buf_.size(), RukXMLRes::InvalidCharInEncoding);
    case TRukXMLTextInput::TFill::Added: break;
  }
  charsSeen_ += static_cast<int64_t>(buf_.size() - before);
  if (settings_.MaxCharactersInDocument > 0 && charsSeen_ > settings_.MaxCharactersInDocument)
    Throw(RukXMLRes::LimitExceeded, {u"MaxCharactersInDocument"});
  return true;
}

// Reads more blocks until count characters lie at or after pos_; false when the input ends first.
bool TRukXMLTextReader::Ensure(size_t count) {
  while (buf_.size() - pos_ < count)
    if (!FillMore()) return false;
  return true;
}

// The character `ahead` places past pos_, or -1 when the input ends before it; more input is read
// only when the buffer is too short.
int TRukXMLTextReader::Peek(size_t ahead) {
  if (pos_ + ahead < buf_.size() || Ensure(ahead + 1)) return buf_[pos_ + ahead];
  return -1;
}

bool TRukXMLTextReader::StartsWith(std::u16string_view text) {
  return Ensure(text.size()) && std::u16string_view(buf_).substr(pos_, text.size()) == text;
}

// A line end at pos_: LF, CR, or CR LF.
void TRukXMLTextReader::ConsumeLineEnd() {
  // CR LF counts as one line end, and so does a lone CR or a lone LF.
  if (buf_[pos_++] == u'\r' && Peek() == u'\n') ++pos_;
  NewLine();
}

void TRukXMLTextReader::Compact() {
  // Consumed text is dropped only when at least 32768 characters lie behind pos_ and they are no
  // fewer than those ahead, so erasing stays rare. lineStart_ shifts by the same amount and may
  // become negative, which keeps PositionOf right.
  if (pos_ < 32768 || pos_ < buf_.size() - pos_) return;
  buf_.erase(0, pos_);
  lineStart_ -= static_cast<int64_t>(pos_);
  pos_ = 0;
}

// Skips spaces, tabs and line ends, counting lines; true when at least one character was skipped.
bool TRukXMLTextReader::SkipSpaces() {
  bool any = false;
  for (;;) {
    int c = Peek();
    if (c == u' ' || c == u'\t') {
      ++pos_;
    } else if (c == u'\n' || c == u'\r') {
      ConsumeLineEnd();
    } else {
      return any;
    }
    any = true;
  }
}

void TRukXMLTextReader::ExpectSpace() {
  if (SkipSpaces()) return;
  int c = Peek();
  if (c == -1) ThrowEof();
  Throw(RukXMLRes::ExpectingWhitespace, {rukXMLCharArgs(static_cast<char16_t>(c)).Text});
}

void TRukXMLTextReader::Expect(char16_t token) {
  if (Peek() != token) ThrowUnexpectedToken(std::u16string(1, token).c_str());
  ++pos_;
}

// Appends the character at pos_ that the fast loops stopped at: a surrogate
// pair, or a character outside the XML ranges (an error when checking).
void TRukXMLTextReader::CheckedChar(std::u16string& out) {
  char16_t c = buf_[pos_];
  // A high surrogate is kept together with its low partner. Without one, it passes alone only when
  // CheckCharacters is off; at end of input the error is a plain invalid character, otherwise the
  // error names both code units.
  if (IsHighSurrogate(c)) {
    int next = Peek(1);
    if (next >= 0 && IsLowSurrogate(static_cast<char16_t>(next))) {
      out += c;
      out += static_cast<char16_t>(next);
      pos_ += 2;
      return;
    }
    if (settings_.CheckCharacters) {
      if (next < 0) ThrowCharError(RukXMLRes::InvalidCharacter, pos_);
      ThrowAt(pos_, RukXMLRes::InvalidSurrogatePair,
              {rukXMLCharArgs(c).Hex, rukXMLCharArgs(static_cast<char16_t>(next)).Hex});
    }
  } else if (settings_.CheckCharacters && !Is(c, Char)) {
    ThrowCharError(RukXMLRes::InvalidCharacter, pos_);
  }
  out += c;
  ++pos_;
}

// ---- errors

int TRukXMLTextReader::PositionOf(size_t pos) const {
  // The column counts from 1 at the start of the current line: pos 10 with lineStart_ 4 gives 7.
  // On the first line, LinePositionOffset is added to it.
  int position = static_cast<int>(static_cast<int64_t>(pos) - lineStart_ + 1);
  return line_ == 1 ? position + settings_.LinePositionOffset : position;
}

void TRukXMLTextReader::Throw(const char16_t* message, std::vector<std::u16string> args) {
  ThrowAt(pos_, message, std::move(args));
}

void TRukXMLTextReader::ThrowAt(size_t pos, const char16_t* message, std::vector<std::u16string> args) {
  throw ERukXMLException(message, std::move(args), Line(), PositionOf(pos));
}

void TRukXMLTextReader::ThrowCharError(const char16_t* message, size_t pos) {
  // The error shows the character at pos with the next buffered code unit, or 0 when none is
  // buffered.
  char16_t c = buf_[pos];
  char16_t next = pos + 1 < buf_.size() ? buf_[pos + 1] : 0;
  TRukXMLCharArgs args = rukXMLCharArgs(c, next);
  ThrowAt(pos, message, {args.Text, args.Hex});
}

void TRukXMLTextReader::ThrowUnexpectedToken(const char16_t* expected, const char16_t* orExpected) {
  // At end of input this becomes an end-of-file error instead of naming a token.
  int c = Peek();
  if (c == -1) ThrowEof();
  std::u16string token = rukXMLCharArgs(static_cast<char16_t>(c)).Text;
  if (orExpected) Throw(RukXMLRes::UnexpectedToken2, {token, expected, orExpected});
  Throw(RukXMLRes::UnexpectedTokenEx, {token, expected});
}

void TRukXMLTextReader::ThrowEof(const char16_t* what) {
  if (what) Throw(RukXMLRes::UnexpectedEOFIn, {what});
  Throw(RukXMLRes::UnexpectedEOF);
}

// ---- the node loop

bool TRukXMLTextReader::Read() {
  // After end of input or an error, Read keeps returning false without touching the stream.
  if (state_ == TState::Eof || state_ == TState::Error) return false;
  try {
    // Errors from the declaration read by the constructor surface here, on the first Read.
    if (deferredError_) std::rethrow_exception(deferredError_);
    // This catches the limit for the text decoded in the constructor, which FillMore never
    // checked.
    if (settings_.MaxCharactersInDocument > 0 && charsSeen_ > settings_.MaxCharactersInDocument)
      Throw(RukXMLRes::LimitExceeded, {u"MaxCharactersInDocument"});
    if (state_ == TState::Start) {
      state_ = TState::Content;
      // The declaration parsed by the constructor is the first node, so this call reads nothing
      // more.
      if (declarationPending_) return true;
    }
    Compact();
    // An empty element's namespace declarations stay in scope while it is the current node and are
    // dropped on the next Read.
    if (popAfterEmpty_) {
      popAfterEmpty_ = false;
      namespaces_.resize(emptyNamespaceMark_);
    }
    for (;;) {
      // Parse methods return false for nodes the settings skip (ignored whitespace, comments and
      // processing instructions). The loop then reads on until it delivers a node or the input
      // ends.
      bool delivered = depthUsed_ == 0 ? ReadTopLevel() : ReadContent();
      if (delivered) return true;
      if (state_ == TState::Eof) return false;
    }
  } catch (...) {
    // Any exception leaves the reader in the error state with no current node, and is then passed
    // on.
    state_ = TState::Error;
    nodeType_ = TRukXMLNodeType::None;
    throw;
  }
}

// Resets the node fields and records where the node starts. depth_ is the number of open elements;
// ParseEndElement lowers it by one for its own node.
void TRukXMLTextReader::StartNode(TRukXMLNodeType type) {
  nodeType_ = type;
  nodeLine_ = Line();
  nodePosition_ = PositionOf(pos_);
  depth_ = static_cast<int>(depthUsed_);
  isEmpty_ = false;
  attributeCount_ = 0;
  name_.clear();
  localName_.clear();
  prefix_.clear();
  namespaceURI_.clear();
  value_.clear();
}

bool TRukXMLTextReader::ReadTopLevel() {
  int c = Peek();
  // At end of input, a document needs to have had a root element; a fragment may end without one.
  if (c == -1) {
    if (!rootSeen_ && settings_.ConformanceLevel == TRukXMLConformanceLevel::Document)
      Throw(RukXMLRes::MissingRoot);
    state_ = TState::Eof;
    nodeType_ = TRukXMLNodeType::None;
    return false;
  }
  if (c == u'<') return ParseMarkup();
  // In a document, text outside the root may only be whitespace; a fragment parses it as ordinary
  // text.
  if (settings_.ConformanceLevel == TRukXMLConformanceLevel::Document) {
    if (!IsSpace(static_cast<char32_t>(c))) Throw(RukXMLRes::InvalidRootData);
    StartNode(TRukXMLNodeType::Whitespace);
    size_t start = pos_;
    SkipSpaces();
    c = Peek();
    if (c != -1 && c != u'<') Throw(RukXMLRes::InvalidRootData);
    if (settings_.IgnoreWhitespace) return false;
    // The run is already scanned; its value is rebuilt with line ends normalised.
    for (size_t i = start; i < pos_; ++i) {
      char16_t ch = buf_[i];
      // CR LF and a lone CR each become one LF, so "\r\n\r" gives "\n\n".
      if (ch == u'\r') {
        value_ += u'\n';
        if (i + 1 < pos_ && buf_[i + 1] == u'\n') ++i;
      } else {
        value_ += ch;
      }
    }
    return true;
  }
  ParseText();
  return !(nodeType_ == TRukXMLNodeType::Whitespace && settings_.IgnoreWhitespace);
}

bool TRukXMLTextReader::ReadContent() {
  int c = Peek();
  if (c == -1) {
    std::u16string open;
    // The error lists every element still open, outermost first, separated by commas.
    for (size_t i = 0; i < depthUsed_; ++i) open += (i ? u", " : u"") + stack_[i].name;
    Throw(RukXMLRes::UnclosedElements, {open});
  }
  if (c == u'<') return ParseMarkup();
  ParseText();
  return !(nodeType_ == TRukXMLNodeType::Whitespace && settings_.IgnoreWhitespace);
}

bool TRukXMLTextReader::ParseMarkup() {
  bool topLevel = depthUsed_ == 0;
  // strictTop marks markup outside any element in a document. There, CDATA is refused, and only
  // one root and one DOCTYPE are allowed.
  bool strictTop = topLevel && settings_.ConformanceLevel == TRukXMLConformanceLevel::Document;
  int c = Peek(1);
  if (c == u'?') {
    pos_ += 2;
    return ParseProcessingInstruction();
  }
  if (c == u'!') {
    if (StartsWith(u"<!--")) {
      pos_ += 4;
      return ParseComment();
    }
    if (StartsWith(u"<![CDATA[")) {
      if (strictTop) Throw(RukXMLRes::InvalidRootData);
      pos_ += 9;
      ParseCData();
      return true;
    }
    if (StartsWith(u"<!DOCTYPE")) {
      // A DOCTYPE is accepted only once, at document level, and before the root element.
      if (!strictTop || doctypeSeen_ || rootSeen_) Throw(RukXMLRes::UnexpectedDTD);
      pos_ += 9;
      ParseDoctype();
      return true;
    }
    // Inside content, "<!" followed by anything else is reported just past the "<!", as expecting
    // "--" or "[CDATA[".
    if (topLevel) Throw(RukXMLRes::InvalidRootData);
    pos_ += 2;
    ThrowUnexpectedToken(u"--", u"[CDATA[");
  }
  if (c == u'/') {
    if (topLevel) Throw(RukXMLRes::UnexpectedEndTag);
    pos_ += 2;
    ParseEndElement();
    return true;
  }
  // When '<' is the last character, pos_ moves past it before the end-of-file error is raised.
  if (c == -1) {
    ++pos_;
    ThrowEof();
  }
  // A second top-level element is an error only in a document; a fragment may hold several.
  if (strictTop && rootSeen_) Throw(RukXMLRes::MultipleRoots);
  ++pos_;
  ParseElement();
  return true;
}

// ---- names

void TRukXMLTextReader::ParseNameInto(std::u16string& out) {
  // The first character must start a name, or be a high surrogate allowed in names that is
  // followed by a low one.
  size_t start = pos_;
  int c = Peek();
  if (c == -1) ThrowEof(u"Name");
  if (Is(static_cast<char16_t>(c), NameStart)) {
    ++pos_;
  } else if (IsNameHighSurrogate(static_cast<char16_t>(c)) && Peek(1) >= 0 &&
             IsLowSurrogate(static_cast<char16_t>(Peek(1)))) {
    pos_ += 2;
  } else {
    ThrowCharError(RukXMLRes::BadStartNameChar, pos_);
  }
  for (;;) {
    // The pointer is taken again on every pass because FillMore can reallocate the buffer.
    const char16_t* b = buf_.data();
    size_t i = pos_, n = buf_.size();
    while (i < n && Is(b[i], RukXMLChars::Name)) ++i;
    pos_ = i;
    if (i == n) {
      // A name that runs to the end of input is an end-of-file error, even when every character
      // read so far is valid.
      if (!FillMore()) ThrowEof(u"Name");
      continue;
    }
    // A pair whose high half is allowed in names continues the name. Anything else ends it,
    // leaving pos_ on the first character not in the name.
    if (IsNameHighSurrogate(b[i])) {
      int next = Peek(1);
      if (next >= 0 && IsLowSurrogate(static_cast<char16_t>(next))) {
        pos_ += 2;
        continue;
      }
    }
    break;
  }
  out.assign(buf_, start, pos_ - start);
}

std::u16string TRukXMLTextReader::ParseName() {
  std::u16string name;
  ParseNameInto(name);
  return name;
}

// ---- XML declaration

std::u16string TRukXMLTextReader::ParseDeclarationValue() {
  // Declaration values take either quote kind and are read literally, without references. They may
  // not contain '<', '>' or a line end.
  int quote = Peek();
  if (quote != u'"' && quote != u'\'') Throw(RukXMLRes::InvalidXmlDecl);
  ++pos_;
  std::u16string value;
  for (;;) {
    int c = Peek();
    if (c == -1) Throw(RukXMLRes::UnclosedQuote);
    ++pos_;
    if (c == quote) return value;
    if (c == u'<' || c == u'\r' || c == u'\n' || c == u'>') Throw(RukXMLRes::InvalidXmlDecl);
    value += static_cast<char16_t>(c);
  }
}

void TRukXMLTextReader::ParseXmlDeclaration() {
  StartNode(TRukXMLNodeType::XmlDeclaration);
  name_ = u"xml";
  pos_ += 5;
  // Pseudo-attributes must come in order: version first, then an optional encoding, then an
  // optional standalone. A standalone before the encoding fails, because stage is then Done.
  enum { Version, Encoding, Standalone, Done } stage = Version;
  std::u16string encodingName;
  size_t encodingPos = 0;
  for (;;) {
    bool space = SkipSpaces();
    if (StartsWith(u"?>")) {
      // Closing the declaration before any version is an error.
      if (stage == Version) Throw(RukXMLRes::InvalidXmlDecl);
      pos_ += 2;
      break;
    }
    if (Peek() == -1) ThrowEof();
    // Every pseudo-attribute must follow whitespace, so version="1.0"encoding="utf-8" fails.
    if (!space || !Is(static_cast<char16_t>(Peek()), NameStart)) Throw(RukXMLRes::InvalidXmlDecl);
    size_t attributePos = pos_;
    std::u16string attribute = ParseName();
    SkipSpaces();
    if (Peek() != u'=') Throw(RukXMLRes::InvalidXmlDecl);
    ++pos_;
    SkipSpaces();
    // valuePos skips the opening quote, so value errors point at the value's first character.
    size_t valuePos = pos_ + 1;
    std::u16string value = ParseDeclarationValue();
    if (attribute == u"version" && stage == Version) {
      if (value != u"1.0") ThrowAt(valuePos, RukXMLRes::InvalidVersion, {value});
      stage = Encoding;
    } else if (attribute == u"encoding" && stage == Encoding) {
      if (!IsEncodingName(value)) ThrowAt(valuePos, RukXMLRes::InvalidXmlDecl);
      encodingName = value;
      encodingPos = valuePos;
      stage = Standalone;
    } else if (attribute == u"standalone" && (stage == Encoding || stage == Standalone)) {
      if (value != u"yes" && value != u"no") ThrowAt(valuePos, RukXMLRes::InvalidXmlDecl);
      stage = Done;
    } else {
      ThrowAt(attributePos, RukXMLRes::InvalidXmlDecl);
    }
    // value_ rebuilds the declaration from the parsed parts, e.g. version="1.0" encoding="utf-8",
    // always with double quotes whatever the input used.
    value_ += (value_.empty() ? u"" : u" ") + attribute + u"=\"" + value + u"\"";
  }
  if (encodingName.empty()) return;
  std::optional<uint32_t> codePage = rukXMLCodePageOfName(encodingName);
  if (!codePage) ThrowAt(encodingPos, RukXMLRes::UnknownEncoding, {encodingName});
  // Without a way to switch, or when the code page is already the current one, the current
  // decoding stays.
  if (!input_->CanSwitchEncoding() || *codePage == input_->CodePage()) return;
  if (!input_->SwitchEncoding(*codePage, pos_)) ThrowAt(encodingPos, RukXMLRes::UnknownEncoding, {encodingName});
  // The text after the declaration was decoded the old way. It is cut off here so that the
  // constructor refills it, with the new decoding, from the same position.
  buf_.resize(pos_);
  charsSeen_ = static_cast<int64_t>(pos_);
}

// ---- elements and attributes

void TRukXMLTextReader::ParseElement() {
  // The depth limit counts the open elements before this one is opened.
  if (depthUsed_ >= static_cast<size_t>(RukXMLMaxDepth))
    Throw(RukXMLRes::NestingTooDeep, {rukIntToStr(RukXMLMaxDepth)});
  StartNode(TRukXMLNodeType::Element);
  ParseNameInto(name_);
  for (;;) {
    bool space = SkipSpaces();
    int c = Peek();
    if (c == u'>') {
      ++pos_;
      break;
    }
    if (c == u'/') {
      ++pos_;
      Expect(u'>');
      isEmpty_ = true;
      break;
    }
    if (c == -1) ThrowEof();
    // With no whitespace after the element name, the character there is not a valid name
    // character. After an attribute, it means the separating space is missing.
    if (!space) {
      if (attributeCount_ == 0) ThrowCharError(RukXMLRes::BadNameChar, pos_);
      Throw(RukXMLRes::ExpectingWhitespace, {rukXMLCharArgs(static_cast<char16_t>(c)).Text});
    }
    ParseAttribute();
  }
  // Full names are checked for duplicates first; ProcessNamespaces adds a check by local name and
  // URI.
  CheckDuplicateAttributes();
  // namespaceMark is the binding count before this element's declarations; restoring it when the
  // element closes removes them.
  size_t namespaceMark = namespaces_.size();
  if (settings_.Namespaces) {
    ProcessNamespaces();
  } else {
    localName_ = name_;
  }
  // xml:space is inherited from the parent and overridden by this element's own attribute. Any
  // other value is an error only when namespaces are processed.
  bool preserve = depthUsed_ > 0 && stack_[depthUsed_ - 1].preserveSpace;
  for (int i = 0; i < attributeCount_; ++i) {
    const TRukXMLReaderAttribute& a = attributes_[i];
    if (a.Name != u"xml:space") continue;
    if (a.Value == u"preserve") {
      preserve = true;
    } else if (a.Value == u"default") {
      preserve = false;
    } else if (settings_.Namespaces) {
      throw ERukXMLException(RukXMLRes::InvalidXmlSpace, {a.Value}, a.LineNumber, a.LinePosition);
    }
  }
  rootSeen_ = true;
  // An empty element pushes nothing on stack_, so the next node stays at the same depth; its
  // bindings are dropped by the next Read.
  if (isEmpty_) {
    popAfterEmpty_ = true;
    emptyNamespaceMark_ = namespaceMark;
    return;
  }
  // stack_ entries are reused. depthUsed_ counts the live ones, and a new entry is added only when
  // all entries are in use.
  if (depthUsed_ == stack_.size()) stack_.emplace_back();
  TElement& element = stack_[depthUsed_++];
  element.name = name_;
  element.line = nodeLine_;
  element.position = nodePosition_;
  element.namespaceCount = namespaceMark;
  element.preserveSpace = preserve;
}

void TRukXMLTextReader::ParseAttribute() {
  // attributes_ grows like stack_: slots past attributeCount_ are stale and get overwritten.
  if (static_cast<size_t>(attributeCount_) == attributes_.size()) attributes_.emplace_back();
  TRukXMLReaderAttribute& a = attributes_[attributeCount_];
  a.LineNumber = Line();
  a.LinePosition = PositionOf(pos_);
  ParseNameInto(a.Name);
  SkipSpaces();
  Expect(u'=');
  SkipSpaces();
  int quote = Peek();
  if (quote != u'"' && quote != u'\'') ThrowUnexpectedToken(u"\"", u"'");
  ++pos_;
  ParseAttributeValue(a.Value, static_cast<char16_t>(quote));
  // LocalName starts as the full name with an empty Prefix; ProcessNamespaces splits them when
  // namespaces are on.
  a.LocalName = a.Name;
  a.Prefix.clear();
  a.NamespaceURI.clear();
  ++attributeCount_;
}

// Normalises while copying: a tab and each line end become one space, so "a\r\nb" gives "a b". The
// other quote kind is kept, '<' is an error and references are expanded.
void TRukXMLTextReader::ParseAttributeValue(std::u16string& value, char16_t quote) {
  value.clear();
  for (;;) {
    const char16_t* b = buf_.data();
    size_t i = pos_, n = buf_.size();
    while (i < n && Is(b[i], PlainAttr)) ++i;
    value.append(b + pos_, i - pos_);
    pos_ = i;
    if (i == n) {
      // End of input inside the value means the quote was never closed.
      if (!FillMore()) Throw(RukXMLRes::UnclosedQuote);
      continue;
    }
    char16_t c = b[i];
    if (c == quote) {
      ++pos_;
      return;
    }
    switch (c) {
      case u'"':
      case u'\'':
        value += c;
        ++pos_;
        break;
      case u'\t':
        value += u' ';
        ++pos_;
        break;
      case u'\n':
      case u'\r':
        value += u' ';
        ConsumeLineEnd();
        break;
      case u'<':
        ThrowCharError(RukXMLRes::BadAttributeChar, pos_);
      case u'&':
        ParseReference(value);
        break;
      default:
        CheckedChar(value);
    }
  }
}

void TRukXMLTextReader::CheckDuplicateAttributes() {
  // Sorts attribute indexes by name, with ties broken by index, so equal names sit side by side
  // and the later one is reported. Names a, b, a sort as 0, 2, 1, and attribute 2 is reported.
  if (attributeCount_ < 2) return;
  std::vector<int> order(attributeCount_);
  for (int i = 0; i < attributeCount_; ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    int c = attributes_[a].Name.compare(attributes_[b].Name);
    return c != 0 ? c < 0 : a < b;
  });
  for (int i = 1; i < attributeCount_; ++i) {
    const TRukXMLReaderAttribute& later = attributes_[order[i]];
    if (later.Name == attributes_[order[i - 1]].Name)
      throw ERukXMLException(RukXMLRes::DuplicateAttribute, {later.Name}, later.LineNumber, later.LinePosition);
  }
}

void TRukXMLTextReader::ParseEndElement() {
  // The innermost open element; ParseMarkup comes here only when at least one element is open.
  TElement& open = stack_[depthUsed_ - 1];
  StartNode(TRukXMLNodeType::EndElement);
  depth_ = static_cast<int>(depthUsed_ - 1);
  size_t nameStart = pos_;
  ParseNameInto(name_);
  // A mismatch reports the open element's name, its start line and column, and the name found.
  if (name_ != open.name)
    ThrowAt(nameStart, RukXMLRes::TagMismatch,
            {open.name, rukIntToStr(open.line), rukIntToStr(open.position), name_});
  SkipSpaces();
  Expect(u'>');
  // The end tag's prefix is resolved before the element's bindings are dropped, so a prefix the
  // element declared still applies. An unknown prefix leaves the URI empty.
  if (settings_.Namespaces) {
    size_t colon = name_.find(u':');
    prefix_ = colon == std::u16string::npos ? std::u16string() : name_.substr(0, colon);
    localName_ = colon == std::u16string::npos ? name_ : name_.substr(colon + 1);
    const std::u16string* uri = LookupNamespace(prefix_);
    namespaceURI_ = uri ? *uri : std::u16string();
  } else {
    localName_ = name_;
  }
  namespaces_.resize(open.namespaceCount);
  --depthUsed_;
}

// ---- character data

void TRukXMLTextReader::ParseText() {
  StartNode(TRukXMLNodeType::Text);
  // onlySpace stays true only while every character is a space, tab or line end, counting those
  // produced by references; such a run becomes a whitespace node.
  bool onlySpace = true;
  for (;;) {
    const char16_t* b = buf_.data();
    size_t i = pos_, n = buf_.size();
    bool spaceRun = true;
    for (; i < n && Is(b[i], PlainText); ++i) spaceRun = spaceRun & (b[i] == u' ');
    onlySpace = onlySpace && spaceRun;
    value_.append(b + pos_, i - pos_);
    pos_ = i;
    if (i == n) {
      if (!FillMore()) break;
      continue;
    }
    char16_t c = b[i];
    if (c == u'<') break;
    switch (c) {
      case u'\t':
        value_ += c;
        ++pos_;
        break;
      case u'\n':
      case u'\r':
        // Each line end, CR LF included, becomes one LF in the value.
        value_ += u'\n';
        ConsumeLineEnd();
        break;
      case u'&': {
        size_t before = value_.size();
        ParseReference(value_);
        for (size_t k = before; k < value_.size(); ++k) onlySpace = onlySpace && IsSpace(value_[k]);
        break;
      }
      case u']':
        // The sequence "]]>" may not appear in text.
        if (Peek(1) == u']' && Peek(2) == u'>') Throw(RukXMLRes::CDataEndInText);
        value_ += c;
        ++pos_;
        onlySpace = false;
        break;
      default:
        CheckedChar(value_);
        onlySpace = false;
    }
  }
  if (!onlySpace) return;
  // Whitespace inside an xml:space="preserve" element becomes significant whitespace, which
  // IgnoreWhitespace does not drop.
  bool preserve = depthUsed_ > 0 && stack_[depthUsed_ - 1].preserveSpace;
  nodeType_ = preserve ? TRukXMLNodeType::SignificantWhitespace : TRukXMLNodeType::Whitespace;
}

void TRukXMLTextReader::ParseReference(std::u16string& out) {
  if (Peek(1) == u'#') {
    ParseCharReference(out);
    return;
  }
  size_t amp = pos_++;
  std::u16string name = ParseName();
  if (Peek() != u';') ThrowUnexpectedToken(u";");
  ++pos_;
  // Only the five predefined entities are expanded; any other name fails at its '&'.
  if (name == u"lt") {
    out += u'<';
  } else if (name == u"gt") {
    out += u'>';
  } else if (name == u"amp") {
    out += u'&';
  } else if (name == u"apos") {
    out += u'\'';
  } else if (name == u"quot") {
    out += u'"';
  } else {
    ThrowAt(amp, RukXMLRes::EntityRefNotImplemented);
  }
}

// Reads decimal digits after "&#", or hex digits after "&#x", up to ';'. For example, "&#x41;"
// gives 65, which is 'A'.
void TRukXMLTextReader::ParseCharReference(std::u16string& out) {
  size_t amp = pos_;
  pos_ += 2;
  bool hex = Peek() == u'x';
  if (hex) ++pos_;
  uint32_t value = 0;
  int digits = 0;
  for (;; ++pos_, ++digits) {
    int c = Peek();
    int digit = c >= u'0' && c <= u'9' ? c - u'0' : -1;
    if (hex && c >= u'a' && c <= u'f') digit = c - u'a' + 10;
    if (hex && c >= u'A' && c <= u'F') digit = c - u'A' + 10;
    if (digit < 0) break;
    // Clamping at 0x110000 keeps a long digit string from overflowing while it still fails the
    // range test below.
    value = std::min<uint32_t>(value * (hex ? 16 : 10) + digit, 0x110000);
  }
  if (digits == 0 || Peek() != u';') Throw(hex ? RukXMLRes::BadHexEntity : RukXMLRes::BadDecimalEntity);
  ++pos_;
  // Zero, surrogate code points and values above 0x10FFFF are always refused; CheckCharacters adds
  // the XML character check.
  bool representable = value != 0 && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
  if (!representable || (settings_.CheckCharacters && !IsValidCodePoint(value)))
    ThrowAt(amp, RukXMLRes::InvalidCharRefValue);
  AppendCodePoint(out, value);
}

// Copies up to the stop character without consuming it, turning line ends into LF and passing
// other characters through CheckedChar. Returns false when the input ends first.
bool TRukXMLTextReader::CopyUntil(std::u16string& out, char16_t stop) {
  for (;;) {
    const char16_t* b = buf_.data();
    size_t i = pos_, n = buf_.size();
    while (i < n) {
      char16_t c = b[i];
      if (c == stop || c == u'\r' || c == u'\n' || !Is(c, Char)) break;
      ++i;
    }
    out.append(b + pos_, i - pos_);
    pos_ = i;
    if (i == n) {
      if (!FillMore()) return false;
      continue;
    }
    char16_t c = b[i];
    if (c == stop) return true;
    if (c == u'\n' || c == u'\r') {
      out += u'\n';
      ConsumeLineEnd();
    } else {
      CheckedChar(out);
    }
  }
}

// Finds the terminator by its first character, copying a false start and searching on. With "?>",
// the input "a?b?>" yields "a?b".
bool TRukXMLTextReader::CopyUntilSequence(std::u16string& out, std::u16string_view terminator) {
  for (;;) {
    if (!CopyUntil(out, terminator[0])) return false;
    if (StartsWith(terminator)) {
      pos_ += terminator.size();
      return true;
    }
    out += terminator[0];
    ++pos_;
  }
}

bool TRukXMLTextReader::ParseComment() {
  StartNode(TRukXMLNodeType::Comment);
  for (;;) {
    // Comment text may hold single hyphens, but "--" must be followed by '>', which closes the
    // comment.
    if (!CopyUntil(value_, u'-')) ThrowEof(u"Comment");
    if (Peek(1) == u'-') {
      if (Peek(2) != u'>') Throw(RukXMLRes::InvalidCommentChars);
      pos_ += 3;
      break;
    }
    value_ += u'-';
    ++pos_;
  }
  // With IgnoreComments set, the parsed comment is discarded and the loop reads on.
  return !settings_.IgnoreComments;
}

void TRukXMLTextReader::ParseCData() {
  StartNode(TRukXMLNodeType::CDATA);
  if (!CopyUntilSequence(value_, u"]]>")) ThrowEof(u"CDATA");
}

bool TRukXMLTextReader::ParseProcessingInstruction() {
  StartNode(TRukXMLNodeType::ProcessingInstruction);
  size_t nameStart = pos_;
  ParseNameInto(name_);
  // The exact target "xml" means a declaration that is not at the start. Any other case of those
  // letters is a reserved target name.
  if (name_.size() == 3 && rukSameTextAscii(name_, u"xml")) {
    if (name_ == u"xml") ThrowAt(nameStart - 2, RukXMLRes::XmlDeclNotFirst);
    ThrowAt(nameStart, RukXMLRes::InvalidPIName, {name_});
  }
  size_t colon = name_.find(u':');
  // With namespaces on, a colon in the target is an error reported at the colon.
  if (settings_.Namespaces && colon != std::u16string::npos) ThrowCharError(RukXMLRes::BadNameChar, nameStart + colon);
  localName_ = name_;
  // Target and data must be separated by whitespace, unless the instruction ends right after the
  // target.
  if (!StartsWith(u"?>")) {
    if (Peek() == -1) ThrowEof();
    if (!SkipSpaces()) ThrowCharError(RukXMLRes::BadNameChar, pos_);
  }
  if (!CopyUntilSequence(value_, u"?>")) ThrowEof();
  return !settings_.IgnoreProcessingInstructions;
}

// ---- document type declaration

void TRukXMLTextReader::ParseDoctype() {
  // Only the root element's name is kept. The external identifier and the internal subset are
  // checked for shape and skipped, leaving value_ empty.
  doctypeSeen_ = true;
  StartNode(TRukXMLNodeType::DocumentType);
  if (Peek() == -1) ThrowEof(u"DOCTYPE");
  ExpectSpace();
  ParseNameInto(name_);
  bool space = SkipSpaces();
  int c = Peek();
  if (c == -1) ThrowEof(u"DOCTYPE");
  // PUBLIC or SYSTEM counts only after whitespace; without an external identifier, only '[' or '>'
  // may follow the name.
  if (space && (StartsWith(u"PUBLIC") || StartsWith(u"SYSTEM"))) {
    ParseExternalId();
    SkipSpaces();
    c = Peek();
    if (c == -1) ThrowEof(u"DOCTYPE");
    if (c != u'[' && c != u'>') Throw(RukXMLRes::ExpectSubsetOrEnd);
  } else if (c != u'[' && c != u'>') {
    Throw(RukXMLRes::ExpectExternalOrSubset);
  }
  if (c == u'[') {
    ++pos_;
    SkipInternalSubset();
    SkipSpaces();
    if (Peek() == -1) ThrowEof(u"DOCTYPE");
  }
  Expect(u'>');
}

void TRukXMLTextReader::ParseExternalId() {
  // PUBLIC takes a public literal and then a system literal; SYSTEM takes only the system literal.
  bool isPublic = StartsWith(u"PUBLIC");
  pos_ += 6;
  if (Peek() == -1) ThrowEof(u"DOCTYPE");
  ExpectSpace();
  if (isPublic) {
    SkipLiteral(true);
    if (Peek() == -1) ThrowEof(u"DOCTYPE");
    ExpectSpace();
  }
  SkipLiteral(false);
}

void TRukXMLTextReader::SkipLiteral(bool publicId) {
  int quote = Peek();
  if (quote == -1) ThrowEof(u"DOCTYPE");
  if (quote != u'"' && quote != u'\'') ThrowUnexpectedToken(u"\"", u"'");
  ++pos_;
  std::u16string scratch;
  if (!CopyUntil(scratch, static_cast<char16_t>(quote))) ThrowEof(u"DOCTYPE");
  ++pos_;
  // Only public literals are checked character by character; system literals accept any XML
  // character.
  if (!publicId) return;
  for (char16_t c : scratch)
    if (!IsPubidChar(c)) Throw(RukXMLRes::InvalidCharacter, {rukXMLCharArgs(c).Text, rukXMLCharArgs(c).Hex});
}

// The internal subset is skipped unread: only its end is found, past quoted
// literals, comments and processing instructions that may hold a ']'.
void TRukXMLTextReader::SkipInternalSubset() {
  std::u16string scratch;
  for (;;) {
    scratch.clear();
    int c = Peek();
    if (c == -1) ThrowEof(u"DOCTYPE");
    // A ']' reached here closes the subset; ParseDoctype checks the '>' after it.
    if (c == u']') {
      ++pos_;
      return;
    }
    bool complete = true;
    if (StartsWith(u"<!--")) {
      pos_ += 4;
      complete = CopyUntilSequence(scratch, u"-->");
    } else if (StartsWith(u"<?")) {
      pos_ += 2;
      complete = CopyUntilSequence(scratch, u"?>");
    } else if (StartsWith(u"<!")) {
      pos_ += 2;
      SkipMarkupDeclaration();
    } else {
      // Anything else advances one character at a time, still counting lines and checking
      // characters.
      CopyOne(scratch);
    }
    if (!complete) ThrowEof(u"DOCTYPE");
  }
}

// Consumes one character (a line end or a checked character).
void TRukXMLTextReader::CopyOne(std::u16string& out) {
  char16_t c = buf_[pos_];
  if (c == u'\n' || c == u'\r')
    ConsumeLineEnd();
  else
    CheckedChar(out);
}

// A declaration inside the internal subset, up to its '>' outside literals.
void TRukXMLTextReader::SkipMarkupDeclaration() {
  std::u16string scratch;
  for (;;) {
    int c = Peek();
    if (c == -1) ThrowEof(u"DOCTYPE");
    ++pos_;
    if (c == u'>') return;
    if (c == u'"' || c == u'\'') {
      if (!CopyUntil(scratch, static_cast<char16_t>(c))) ThrowEof(u"DOCTYPE");
      ++pos_;
      continue;
    }
    // Steps back so that CopyOne handles the character with line counting and character checks.
    --pos_;
    CopyOne(scratch);
  }
}

// ---- namespaces

const std::u16string* TRukXMLTextReader::LookupNamespace(const std::u16string& prefix) const {
  // The xml and xmlns prefixes always resolve to their fixed URIs. Other prefixes are searched
  // newest first, so an inner declaration shadows an outer one.
  static const std::u16string xml(kXmlNamespace), xmlns(kXmlnsNamespace);
  if (prefix == u"xml") return &xml;
  if (prefix == u"xmlns") return &xmlns;
  for (auto it = namespaces_.rbegin(); it != namespaces_.rend(); ++it)
    if (it->prefix == prefix) return &it->uri;
  // An unprefixed name with no default declaration has no namespace; an unknown prefix gives null,
  // and the caller reports it.
  return prefix.empty() ? &kNoNamespace : nullptr;
}

void TRukXMLTextReader::SplitQName(const std::u16string& name, int line, int position, std::u16string& prefix,
                                   std::u16string& local) const {
  // Splits at a single colon. A colon first, last or repeated is an error, and so is a local part
  // that cannot start a name, such as "a:1b".
  size_t colon = name.find(u':');
  if (colon == std::u16string::npos) {
    prefix.clear();
    local = name;
    return;
  }
  auto fail = [&](const char16_t* message, char16_t c) {
    TRukXMLCharArgs args = rukXMLCharArgs(c);
    throw ERukXMLException(message, {args.Text, args.Hex}, line, position);
  };
  if (colon == 0) fail(RukXMLRes::BadStartNameChar, u':');
  if (colon + 1 == name.size() || name.find(u':', colon + 1) != std::u16string::npos)
    fail(RukXMLRes::BadNameChar, u':');
  char16_t first = name[colon + 1];
  if (!Is(first, NameStart) && !IsNameHighSurrogate(first)) fail(RukXMLRes::BadStartNameChar, first);
  prefix = name.substr(0, colon);
  local = name.substr(colon + 1);
}

void TRukXMLTextReader::DeclareNamespace(const TRukXMLReaderAttribute& a) {
  auto fail = [&](const char16_t* message) {
    throw ERukXMLException(message, {}, a.LineNumber, a.LinePosition);
  };
  // For xmlns, the declared prefix is empty, meaning the default namespace; for xmlns:p, it is the
  // local part p.
  const std::u16string& prefix = a.Prefix.empty() ? a.Prefix : a.LocalName;
  if (prefix == u"xmlns") fail(RukXMLRes::XmlnsPrefixReserved);
  if (prefix == u"xml") {
    if (a.Value != kXmlNamespace) fail(RukXMLRes::XmlPrefixReserved);
    return;
  }
  // No prefix other than xml may be bound to the xml URI, and none to the xmlns URI. A prefixed
  // declaration may not be empty, while xmlns="" is pushed and resets the default to no namespace.
  if (a.Value == kXmlNamespace || a.Value == kXmlnsNamespace) fail(RukXMLRes::ReservedNamespaceMapping);
  if (!prefix.empty() && a.Value.empty()) fail(RukXMLRes::BadNamespaceDecl);
  namespaces_.push_back({prefix, a.Value});
}

void TRukXMLTextReader::ProcessNamespaces() {
  // All declarations on this element are collected before any name is resolved, so they apply to
  // its own name and attributes whatever the attribute order.
  for (int i = 0; i < attributeCount_; ++i) {
    TRukXMLReaderAttribute& a = attributes_[i];
    SplitQName(a.Name, a.LineNumber, a.LinePosition, a.Prefix, a.LocalName);
    if (a.Name == u"xmlns" || a.Prefix == u"xmlns") DeclareNamespace(a);
  }
  SplitQName(name_, nodeLine_, nodePosition_, prefix_, localName_);
  if (prefix_ == u"xmlns") throw ERukXMLException(RukXMLRes::XmlnsPrefixReserved, {}, nodeLine_, nodePosition_);
  const std::u16string* uri = LookupNamespace(prefix_);
  if (!uri) throw ERukXMLException(RukXMLRes::UndeclaredNamespace, {prefix_}, nodeLine_, nodePosition_);
  namespaceURI_ = *uri;
  // Unprefixed attributes stay in no namespace, except xmlns itself. Prefixed ones must resolve,
  // and two may not share a local name in one URI, such as a:x and b:x bound to the same URI.
  for (int i = 0; i < attributeCount_; ++i) {
    TRukXMLReaderAttribute& a = attributes_[i];
    if (a.Name == u"xmlns") {
      a.NamespaceURI = kXmlnsNamespace;
      continue;
    }
    if (a.Prefix.empty()) continue;
    uri = LookupNamespace(a.Prefix);
    if (!uri) throw ERukXMLException(RukXMLRes::UndeclaredNamespace, {a.Prefix}, a.LineNumber, a.LinePosition);
    a.NamespaceURI = *uri;
    for (int j = 0; j < i; ++j) {
      const TRukXMLReaderAttribute& b = attributes_[j];
      if (!b.Prefix.empty() && b.LocalName == a.LocalName && b.NamespaceURI == a.NamespaceURI)
        throw ERukXMLException(RukXMLRes::DuplicateAttribute, {a.Name}, a.LineNumber, a.LinePosition);
    }
  }
}

// ---- attribute access

const TRukXMLReaderAttribute* TRukXMLTextReader::Attribute(int index) const {
  // Only the current element's attributes are visible; slots past attributeCount_ are stale.
  return index >= 0 && index < attributeCount_ ? &attributes_[index] : nullptr;
}

bool TRukXMLTextReader::GetAttribute(std::u16string_view name, std::u16string& value) const {
  for (int i = 0; i < attributeCount_; ++i) {
    // Matches the full name exactly, case included, and the first match wins.
    if (attributes_[i].Name == name) {
      value = attributes_[i].Value;
      return true;
    }
  }
  return false;
}
