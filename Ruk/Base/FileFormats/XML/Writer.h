/*
 * Declares a forward-only writer that appends to its own buffer and keeps a stack of open
 * elements. It also keeps flags for an unclosed start tag and for whether any output exists.
 * Copying is disabled because the writer holds a stream reference and that buffered state.
 */
#pragma once
// Writes XML text as UTF-8 without byte order mark: escaping, character
// checks, optional indentation and line breaks before attributes.
#include <string>
#include <string_view>
#include <vector>

#include "Ruk/Base/Streams.h"

enum class TRukXMLNewLineHandling { Replace, None };

struct TRukXMLWriterSettings {
  bool CheckCharacters = true;
  std::u16string IndentChars = u"\t";
  // Written before each indented line and before each attribute when NewLineOnAttributes is set,
  // and it replaces CR, LF or CRLF in text under Replace.
  std::u16string NewLineChars = u"\r\n";
  TRukXMLNewLineHandling NewLineHandling = TRukXMLNewLineHandling::Replace;
  bool NewLineOnAttributes = false;
  bool Indent = false;
  bool OmitXmlDeclaration = false;
};

class TRukXMLWriter {
 public:
  TRukXMLWriter(TRukStream& stream, TRukXMLWriterSettings settings);
  TRukXMLWriter(const TRukXMLWriter&) = delete;
  TRukXMLWriter& operator=(const TRukXMLWriter&) = delete;

  void WriteStartDocument();
  void WriteStartElement(std::u16string_view name);
  void WriteAttributeString(std::u16string_view name, std::u16string_view value);
  void WriteString(std::u16string_view text);
  // "/>" when the element got no content.
  void WriteEndElement();
  void Flush();

 private:
  struct TOpenElement {
    std::u16string name;
    // Decides between '/>' and a full end tag.
    bool hasContent = false;
    // Set when a child element starts; only then can the end tag go on its own line.
    bool hasChildren = false;
    bool mixed = false;  // text inside: no indentation from here down
  };

  void CloseStartTag();
  void NewLineAndIndent(size_t level);
  bool Indenting() const;
  void CheckName(std::u16string_view name);
  void WriteEscaped(std::u16string_view text, bool attribute);
  void Put(std::u16string_view text);
  void PutAscii(const char* text);
  void PutChar(char32_t c);
  [[noreturn]] void Fail(const char16_t* message, std::vector<std::u16string> args);

  TRukStream& stream_;
  TRukXMLWriterSettings settings_;
  // UTF-8 bytes not yet handed to the stream.
  std::string out_;
  std::vector<TOpenElement> open_;
  // True from WriteStartElement until the next call writes '>' or '/>'.
  bool startTagOpen_ = false;
  // Suppresses the line break before the first tag of an indented document.
  bool wroteSomething_ = false;
};
