/*
 * The exception keeps its template and arguments beside the formatted message, so code can tell
 * errors apart by template while people read the filled-in text. Every slot in these templates is
 * %s and every argument is a string, so numbers such as the line and position in TagMismatch
 * travel as text. TRukXMLCharArgs supplies the character-and-code pair that many messages show.
 */
#pragma once
// Node kinds, errors and message texts shared by the XML reader, the document
// and the writer.
#include <cstdint>
#include <string>
#include <vector>

#include "Ruk/Base/Exceptions.h"

// None is the kind before the first node; the reader starts nodeType_ at this value.
enum class TRukXMLNodeType {
  None,
  Element,
  Text,
  CDATA,
  ProcessingInstruction,
  Comment,
  DocumentType,
  Whitespace,
  SignificantWhitespace,
  EndElement,
  XmlDeclaration,
};

// The reader's error: the final message carries " Line %d, position %d" when
// the place is known (both 1-based; 0 when unknown).
class ERukXMLException : public ERukException {
 public:
  // The stored message is the template formatted with args, plus the place when lineNumber is not
  // 0; the template and args are also kept unformatted.
  explicit ERukXMLException(std::u16string messageTemplate, std::vector<std::u16string> args = {},
                            int lineNumber = 0, int linePosition = 0);
  int LineNumber() const noexcept { return lineNumber_; }
  int LinePosition() const noexcept { return linePosition_; }
  // The template before formatting, for example UnexpectedTokenEx with its %s slots; Args gives
  // the values that filled them.
  const std::u16string& RawMessage() const noexcept { return template_; }
  const std::vector<std::u16string>& Args() const noexcept { return args_; }

 private:
  std::u16string template_;
  std::vector<std::u16string> args_;
  int lineNumber_;
  int linePosition_;
};

class ERukXMLArgumentNullException : public ERukException {
 public:
  // The message is "Value cannot be null. Parameter name: " followed by paramName.
  explicit ERukXMLArgumentNullException(std::u16string paramName);
  const std::u16string& ParamName() const noexcept { return paramName_; }

 private:
  std::u16string paramName_;
};

// Errors of the document itself (its structure, its binary forms).
class ERukXMLDocument : public ERukException {
 public:
  using ERukException::ERukException;
};

// A character as messages show it: itself (0 as ".") and its code "0x%2x";
// a surrogate pair shows both halves.
struct TRukXMLCharArgs {
  // For 'A', Text is "A" and Hex is "0x41"; for 0, Text is "." so a message never carries a NUL.
  std::u16string Text;
  std::u16string Hex;
};
// next is consulted only when c is a high surrogate.
TRukXMLCharArgs rukXMLCharArgs(char16_t c, char16_t next = 0);

// Deeper nesting fails instead of exhausting the stack of any recursive walk.
inline constexpr int RukXMLMaxDepth = 1000;

namespace RukXMLRes {
// Also used in place of an empty template.
inline constexpr char16_t DefaultMessage[] = u"An XML error has occurred.";
inline constexpr char16_t UnexpectedEOF[] = u"Unexpected end of file has occurred.";
inline constexpr char16_t UnexpectedEOFIn[] = u"Unexpected end of file while parsing %s has occurred.";
inline constexpr char16_t UnclosedElements[] =
    u"Unexpected end of file has occurred. The following elements are not closed: %s";
inline constexpr char16_t MissingRoot[] = u"Root element is missing.";
inline constexpr char16_t MultipleRoots[] = u"There are multiple root elements.";
inline constexpr char16_t InvalidRootData[] = u"Data at the root level is invalid.";
inline constexpr char16_t UnexpectedEndTag[] = u"Unexpected end tag.";
// Slots in order: the start tag's name, its line, its position, then the end tag's name.
inline constexpr char16_t TagMismatch[] =
    u"The '%s' start tag on line '%s' position '%s' does not match the end tag of '%s'.";
inline constexpr char16_t DuplicateAttribute[] = u"%s is a duplicate attribute name";
inline constexpr char16_t UnexpectedTokenEx[] = u"'%s' is an unexpected token. The expected token is '%s'.";
inline constexpr char16_t UnexpectedToken2[] =
    u"'%s' is an unexpected token. The expected token is '%s' or '%s'.";
inline constexpr char16_t ExpectingWhitespace[] = u"'%s' is an unexpected token. Expecting white space.";
// A name with no characters has no character to show.
inline constexpr char16_t EmptyName[] = u"The empty string '' is not a valid name.";
// Its two slots fit TRukXMLCharArgs, Text then Hex, as do those of BadNameChar, InvalidCharacter
// and BadAttributeChar.
inline constexpr char16_t BadStartNameChar[] = u"Name cannot begin with the '%s' character, hexadecimal value %s.";
inline constexpr char16_t BadNameChar[] =
    u"The '%s' character, hexadecimal value %s, cannot be included in a name.";
inline constexpr char16_t InvalidCharacter[] = u"'%s', hexadecimal value %s, is an invalid character.";
inline constexpr char16_t BadAttributeChar[] = u"'%s', hexadecimal value %s, is an invalid attribute character.";
inline constexpr char16_t InvalidSurrogatePair[] =
    u"The surrogate pair (%s, %s) is invalid. A high surrogate character (0xD800 - 0xDBFF) must always be "
    u"paired with a low surrogate character (0xDC00 - 0xDFFF).";
inline constexpr char16_t InvalidCharInEncoding[] = u"Invalid character in the given encoding.";
inline constexpr char16_t InvalidCommentChars[] =
    u"An XML comment cannot contain '--', and '-' cannot be the last character.";
inline constexpr char16_t CDataEndInText[] = u"']]&gt;' is not allowed in character data.";
inline constexpr char16_t BadDecimalEntity[] = u"Invalid syntax for a decimal numeric entity reference.";
inline constexpr char16_t BadHexEntity[] = u"Invalid syntax for a hexadecimal numeric entity reference.";
inline constexpr char16_t InvalidCharRefValue[] = u"Invalid value of a character entity reference.";
inline constexpr char16_t EntityRefNotImplemented[] = u"Entity references are not implemented";
inline constexpr char16_t XmlDeclNotFirst[] =
    u"Unexpected XML declaration. The XML declaration must be the first node in the document, and no white "
    u"space characters are allowed to appear before it.";
inline constexpr char16_t InvalidXmlDecl[] = u"Syntax for an XML declaration is invalid.";
inline constexpr char16_t InvalidVersion[] = u"Version number '%s' is invalid.";
inline constexpr char16_t UnclosedQuote[] = u"There is an unclosed literal string.";
inline constexpr char16_t InvalidPIName[] = u"'%s' is an invalid name for processing instructions.";
inline constexpr char16_t UnknownEncoding[] = u"UnknownEncoding: %s";
inline constexpr char16_t NotImplemented[] = u"Not implemented";
inline constexpr char16_t UnexpectedDTD[] = u"Unexpected DTD declaration.";
inline constexpr char16_t ExpectExternalOrSubset[] = u"Expecting external ID, '[' or '&gt;'.";
inline constexpr char16_t ExpectSubsetOrEnd[] =
    u"Expecting an internal subset or the end of the DOCTYPE declaration.";
inline constexpr char16_t LimitExceeded[] = u"The input document has exceeded a limit set by %s.";
inline constexpr char16_t NestingTooDeep[] = u"Elements are nested deeper than %s levels.";
inline constexpr char16_t UndeclaredNamespace[] = u"'%s' is an undeclared namespace.";
inline constexpr char16_t BadNamespaceDecl[] = u"Invalid namespace declaration.";
inline constexpr char16_t XmlnsPrefixReserved[] = u"Prefix 'xmlns' is reserved for use by XML.";
inline constexpr char16_t XmlPrefixReserved[] =
    u"Prefix 'xml' is reserved for use by XML and can be mapped only to namespace name "
    u"'http://www.w3.org/XML/1998/namespace'.";
inline constexpr char16_t ReservedNamespaceMapping[] =
    u"Prefix '&s' cannot be mapped to namespace name reserved for 'xml' or 'xmlns'.";
inline constexpr char16_t InvalidXmlSpace[] = u"'%s' is an invalid xml:space value.";
inline constexpr char16_t OnlyOneRoot[] = u"Only one Root available";
}  // namespace RukXMLRes
