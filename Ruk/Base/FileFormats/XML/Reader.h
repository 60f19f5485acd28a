/*
 * Declares the pull reader over a TRukStream, the settings that shape it and the attribute record
 * it hands out. The reader owns a TRukXMLTextInput that decodes bytes into UTF-16 text held in
 * buf_, with pos_ as the read cursor and line_ and lineStart_ giving reported places. Open
 * elements are kept on stack_ and namespace bindings in namespaces_. The current node's kind,
 * names, value, depth, place and attributes sit in fields that the inline accessors return as they
 * are.
 */
#pragma once
// A pull reader for XML 1.0 text that checks well-formedness: each Read
// advances to the next node. Errors are ERukXMLException with line and
// position; after an error Read reports false.
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Ruk/Base/FileFormats/XML/TextInput.h"
#include "Ruk/Base/FileFormats/XML/Types.h"
#include "Ruk/Base/Streams.h"

enum class TRukXMLConformanceLevel { Fragment, Document };

struct TRukXMLReaderSettings {
  bool CheckCharacters = true;
  TRukXMLConformanceLevel ConformanceLevel = TRukXMLConformanceLevel::Document;
  std::optional<uint32_t> Encoding;  // forces the decoding (a code page)
  bool IgnoreComments = false;
  bool IgnoreProcessingInstructions = false;
  bool IgnoreWhitespace = false;
  // Line() adds this to line_, which starts at 1, so an offset of 2 makes the first line report as
  // 3.
  int LineNumberOffset = 0;
  int LinePositionOffset = 0;
  int64_t MaxCharactersInDocument = 0;  // 0: no limit
  bool Namespaces = true;
};

struct TRukXMLReaderAttribute {
  std::u16string Name;
  std::u16string Value;
  std::u16string Prefix;        // with namespaces on
  std::u16string LocalName;     // with namespaces on; else the name
  std::u16string NamespaceURI;  // with namespaces on
  int LineNumber = 0;
  int LinePosition = 0;
};

class TRukXMLTextReader {
 public:
  // Encoding detection and the decoding of the first block happen here, and
  // their errors reach the caller.
  TRukXMLTextReader(TRukStream* input, const TRukXMLReaderSettings& settings = {});
  ~TRukXMLTextReader();
  // Copying is deleted because the reader owns its TRukXMLTextInput through input_.
  TRukXMLTextReader(const TRukXMLTextReader&) = delete;
  TRukXMLTextReader& operator=(const TRukXMLTextReader&) = delete;

  bool Read();
  // True only in TState::Eof; a reader stopped by an error is in TState::Error and reports false
  // here.
  bool Eof() const { return state_ == TState::Eof; }

  TRukXMLNodeType NodeType() const { return nodeType_; }
  const std::u16string& Name() const { return name_; }
  const std::u16string& LocalName() const { return localName_; }
  const std::u16string& Prefix() const { return prefix_; }
  const std::u16string& NamespaceURI() const { return namespaceURI_; }
  const std::u16string& Value() const { return value_; }
  bool IsEmptyElement() const { return isEmpty_; }
  int Depth() const { return depth_; }
  int LineNumber() const { return nodeLine_; }
  int LinePosition() const { return nodePosition_; }

  int AttributeCount() const { return attributeCount_; }
  // Attributes of the current element in document order; none when out of range.
  const TRukXMLReaderAttribute* Attribute(int index) const;
  // The value of the attribute with exactly this name; false when absent.
  bool GetAttribute(std::u16string_view name, std::u16string& value) const;

 private:
  // Eof and Error are separate end states, and Eof() tells them apart.
  enum class TState { Start, Content, Eof, Error };
  // An open element: its name and the line and position of its start tag.
  struct TElement {
    std::u16string name;
    int line = 0;
    int position = 0;
    size_t namespaceCount = 0;
    bool preserveSpace = false;
  };
  struct TNamespace {
    std::u16string prefix;
    std::u16string uri;
  };

  // characters
  bool FillMore();
  int Peek(size_t ahead = 0);
  bool Ensure(size_t count);
  bool StartsWith(std::u16string_view text);
  // Moves only the cursor; line_ and lineStart_ are left alone, so line ends must go through
  // NewLine.
  void Advance(size_t count) { pos_ += count; }
  // The new line begins at the current cursor; pos_ itself is not moved.
  void NewLine() {
    ++line_;
    lineStart_ = static_cast<int64_t>(pos_);
  }
  void ConsumeLineEnd();
  void Compact();
  bool SkipSpaces();
  void ExpectSpace();
  void Expect(char16_t token);
  void CheckedChar(std::u16string& out);
  bool CopyUntil(std::u16string& out, char16_t stop);
  bool CopyUntilSequence(std::u16string& out, std::u16string_view terminator);
  void CopyOne(std::u16string& out);

  // errors
  [[noreturn]] void Throw(const char16_t* message, std::vector<std::u16string> args = {});
  [[noreturn]] void ThrowAt(size_t pos, const char16_t* message, std::vector<std::u16string> args = {});
  [[noreturn]] void ThrowCharError(const char16_t* message, size_t pos);
  [[noreturn]] void ThrowUnexpectedToken(const char16_t* expected, const char16_t* orExpected = nullptr);
  [[noreturn]] void ThrowEof(const char16_t* what = nullptr);
  int Line() const { return line_ + settings_.LineNumberOffset; }
  int PositionOf(size_t pos) const;

  // syntax
  void StartNode(TRukXMLNodeType type);
  bool ReadContent();
  bool ReadTopLevel();
  bool ParseMarkup();
  std::u16string ParseName();
  void ParseNameInto(std::u16string& out);
  void ParseXmlDeclaration();
  std::u16string ParseDeclarationValue();
  void ParseElement();
  void ParseAttribute();
  void ParseAttributeValue(std::u16string& value, char16_t quote);
  void CheckDuplicateAttributes();
  void ParseEndElement();
  void ParseText();
  void ParseReference(std::u16string& out);
  void ParseCharReference(std::u16string& out);
  bool ParseComment();
  bool ParseProcessingInstruction();
  void ParseCData();
  void ParseDoctype();
  void ParseExternalId();
  void SkipLiteral(bool publicId);
  void SkipInternalSubset();
  void SkipMarkupDeclaration();

  // namespaces
  void ProcessNamespaces();
  void SplitQName(const std::u16string& name, int line, int position, std::u16string& prefix,
                  std::u16string& local) const;
  const std::u16string* LookupNamespace(const std::u16string& prefix) const;
  void DeclareNamespace(const TRukXMLReaderAttribute& attribute);

  TRukXMLReaderSettings settings_;
  std::unique_ptr<TRukXMLTextInput> input_;
  std::u16string buf_;
  size_t pos_ = 0;
  int line_ = 1;
  int64_t lineStart_ = 0;
  int64_t charsSeen_ = 0;

  TState state_ = TState::Start;
  // An error held as a std::exception_ptr so it can be raised at a later point rather than where
  // it arose.
  std::exception_ptr deferredError_;
  bool declarationPending_ = false;
  bool rootSeen_ = false;
  bool doctypeSeen_ = false;
  bool popAfterEmpty_ = false;
  size_t emptyNamespaceMark_ = 0;

  std::vector<TElement> stack_;
  size_t depthUsed_ = 0;
  std::vector<TNamespace> namespaces_;

  TRukXMLNodeType nodeType_ = TRukXMLNodeType::None;
  // The accessors return these by reference, so a reference taken before Read names the same
  // member afterwards and sees the next node's value.
  std::u16string name_, localName_, prefix_, namespaceURI_, value_;
  bool isEmpty_ = false;
  int depth_ = 0;
  int nodeLine_ = 0, nodePosition_ = 0;
  std::vector<TRukXMLReaderAttribute> attributes_;
  int attributeCount_ = 0;
};
