/*
 * Drives TRukXMLTextReader over literal byte strings. ReadAll records each node the reader
 * delivers, and ReadError returns the message of the first exception. The tests pin down the node
 * sequence, the exact error texts with line and 1-based position, namespace checks, and encoding
 * detection from the first bytes and from the declaration. They also cover the effects of
 * TRukXMLReaderSettings. The constructor already detects the encoding and decodes the first block,
 * so errors can come from it as well as from any later Read.
 */
#include <gtest/gtest.h>

#include "XmlTestSupport.h"

namespace {
// One delivered node, flattened so whole sequences compare with ==. Attributes and the
// empty-element flag are folded into value.
struct TNodeSeen {
  TRukXMLNodeType type;
  std::string name;
  std::string value;
  int depth;
  bool operator==(const TNodeSeen&) const = default;
};

std::vector<TNodeSeen> ReadAll(std::string_view bytes, TRukXMLReaderSettings settings = {}) {
  TRukMemoryStream stream = BytesStream(bytes);
  TRukXMLTextReader reader(&stream, settings);
  std::vector<TNodeSeen> nodes;
  while (reader.Read()) {
    // Attributes are appended as ' @name=value' in reader order, and ' (empty)' marks a
    // self-closed element, so one string shows everything a node carries.
    std::string value = rukToUtf8(reader.Value());
    for (int i = 0; i < reader.AttributeCount(); ++i)
      value += " @" + rukToUtf8(reader.Attribute(i)->Name) + "=" + rukToUtf8(reader.Attribute(i)->Value);
    if (reader.IsEmptyElement()) value += " (empty)";
    nodes.push_back({reader.NodeType(), rukToUtf8(reader.Name()), value, reader.Depth()});
  }
  return nodes;
}
}  // namespace

TEST(XmlReader, DeliversEveryKindOfNodeInOrder) {
  using T = TRukXMLNodeType;
  // Attribute a holds a tab and a CRLF, and normalization turns each into one space, giving '1 x
  // y'. The ']' inside the entity literal must not end the internal subset.
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
      "<!DOCTYPE r SYSTEM \"r.dtd\" [<!ENTITY e \"]\">]>"
      "<!--c--><?pi data?>"
      "<r a=\"1\tx\r\ny\" b='&lt;&#65;&#x42;'>t1\r\nt2<![CDATA[<c>]]><e/> "
      "<s xml:space=\"preserve\"> </s></r>";
  // Depth belongs to the node itself: r is 0, its content is 1, and an end tag has its start tag's
  // depth. The CRLF after the declaration arrives as a single LF. The space inside s is
  // significant because of xml:space='preserve', unlike the space after e.
  std::vector<TNodeSeen> expected = {
      {T::XmlDeclaration, "xml", "version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"", 0},
      {T::Whitespace, "", "\n", 0},
      {T::DocumentType, "r", "", 0},
      {T::Comment, "", "c", 0},
      {T::ProcessingInstruction, "pi", "data", 0},
      {T::Element, "r", " @a=1 x y @b=<AB", 0},
      {T::Text, "", "t1\nt2", 1},
      {T::CDATA, "", "<c>", 1},
      {T::Element, "e", " (empty)", 1},
      {T::Whitespace, "", " ", 1},
      {T::Element, "s", " @xml:space=preserve", 1},
      {T::SignificantWhitespace, "", " ", 2},
      {T::EndElement, "s", "", 1},
      {T::EndElement, "r", "", 0},
  };
  EXPECT_EQ(ReadAll(text), expected);

  TRukXMLReaderSettings quiet;
  // Ignoring comments, whitespace and processing instructions removes four nodes: the two
  // Whitespace nodes, the comment and the instruction. Significant whitespace is kept.
  quiet.IgnoreComments = quiet.IgnoreWhitespace = quiet.IgnoreProcessingInstructions = true;
  std::vector<TNodeSeen> seen = ReadAll(text, quiet);
  EXPECT_EQ(seen.size(), expected.size() - 4);
  for (const TNodeSeen& node : seen) {
    EXPECT_NE(node.type, T::Comment);
    EXPECT_NE(node.type, T::ProcessingInstruction);
    EXPECT_NE(node.type, T::Whitespace);
  }
}

TEST(XmlReader, ReportsErrorsWithTheirExactMessagesAndPlaces) {
  struct TCase {
    const char* input;
    const char* message;
  };
  const TCase cases[] = {
      {"", "Root element is missing. Line 1, position 1"},
      {"<!-- only -->", "Root element is missing. Line 1, position 14"},
      {"<a><b>", "Unexpected end of file has occurred. The following elements are not closed: a, b Line 1, position 7"},
      {"<a/><b/>", "There are multiple root elements. Line 1, position 5"},
      {"<a/>x", "Data at the root level is invalid. Line 1, position 5"},
      {"</a>", "Unexpected end tag. Line 1, position 1"},
      {"<a>\r\n\r\n  </b>", "The 'a' start tag on line '1' position '2' does not match the end tag of 'b'. Line 3, position 5"},
      {"<a x='1' x='2'/>", "x is a duplicate attribute name Line 1, position 10"},
      {"<a x=1/>", "'1' is an unexpected token. The expected token is '\"' or '''. Line 1, position 6"},
      {"<a x/>", "'/' is an unexpected token. The expected token is '='. Line 1, position 5"},
      {"<a x='1'y='2'/>", "'y' is an unexpected token. Expecting white space. Line 1, position 9"},
      {"<a/ >", "' ' is an unexpected token. The expected token is '>'. Line 1, position 4"},
      {"<1a/>", "Name cannot begin with the '1' character, hexadecimal value 0x31. Line 1, position 2"},
      {"<a(/>", "The '(' character, hexadecimal value 0x28, cannot be included in a name. Line 1, position 3"},
      {"<a>\x01</a>", "'\x01', hexadecimal value 0x01, is an invalid character. Line 1, position 4"},
      {"<a x='<'/>", "'<', hexadecimal value 0x3C, is an invalid attribute character. Line 1, position 7"},
      {"<a>\xC3\x28</a>", "Invalid character in the given encoding. Line 1, position 4"},
      {"<a><!-- x -- y --></a>", "An XML comment cannot contain '--', and '-' cannot be the last character. Line 1, position 11"},
      {"<a><!-- x ---></a>", "An XML comment cannot contain '--', and '-' cannot be the last character. Line 1, position 11"},
      {"<a>x]]>y</a>", "']]&gt;' is not allowed in character data. Line 1, position 5"},
      {"<a>&#12a;</a>", "Invalid syntax for a decimal numeric entity reference. Line 1, position 8"},
      {"<a>&#xG;</a>", "Invalid syntax for a hexadecimal numeric entity reference. Line 1, position 7"},
      {"<a>&#0;</a>", "Invalid value of a character entity reference. Line 1, position 4"},
      {"<a>&#xD800;</a>", "Invalid value of a character entity reference. Line 1, position 4"},
      {"<a>&nbsp;</a>", "Entity references are not implemented Line 1, position 4"},
      {"<a>&lt</a>", "'<' is an unexpected token. The expected token is ';'. Line 1, position 7"},
      {" <?xml version='1.0'?><a/>",
       "Unexpected XML declaration. The XML declaration must be the first node in the document, and no white "
       "space characters are allowed to appear before it. Line 1, position 2"},
      {"<?xml version='1.0' standalone='yes' encoding='utf-8'?><a/>", "Syntax for an XML declaration is invalid. Line 1, position 38"},
      {"<?xml encoding='utf-8'?><a/>", "Syntax for an XML declaration is invalid. Line 1, position 7"},
      {"<?xml version='1.1'?><a/>", "Version number '1.1' is invalid. Line 1, position 16"},
      {"<?xml version='1.0' encoding='bogus'?><a/>", "UnknownEncoding: bogus Line 1, position 31"},
      {"<?xml version='1.0", "There is an unclosed literal string. Line 1, position 19"},
      {"<a><?XmL x?></a>", "'XmL' is an invalid name for processing instructions. Line 1, position 6"},
      {"<a/><!DOCTYPE a>", "Unexpected DTD declaration. Line 1, position 5"},
      {"<!DOCTYPE a><!DOCTYPE a><a/>", "Unexpected DTD declaration. Line 1, position 13"},
      {"<!DOCTYPE a x>", "Expecting external ID, '[' or '&gt;'. Line 1, position 13"},
      {"<!DOCTYPE a SYSTEM 'u' x>", "Expecting an internal subset or the end of the DOCTYPE declaration. Line 1, position 24"},
      {"<!DOCTYPE a [<!ENTITY x ']'>", "Unexpected end of file while parsing DOCTYPE has occurred. Line 1, position 29"},
      {"<a><!-- x", "Unexpected end of file while parsing Comment has occurred. Line 1, position 10"},
      {"<a><![CDATA[ x", "Unexpected end of file while parsing CDATA has occurred. Line 1, position 15"},
      {"<abc", "Unexpected end of file while parsing Name has occurred. Line 1, position 5"},
      {"<a x='1", "There is an unclosed literal string. Line 1, position 8"},
      {"<a", "Unexpected end of file while parsing Name has occurred. Line 1, position 3"},
      {"<a ", "Unexpected end of file has occurred. Line 1, position 4"},
  };
  // Declaration parts must come in the order version, encoding, standalone. Standalone before
  // encoding fails at the encoding name (38), and a missing version fails at the first name (7). A
  // bad value is placed at its first character: 16 for 1.1 and 31 for bogus. In comments, the
  // position is the first '-' of the offending pair.
  for (const TCase& c : cases) EXPECT_EQ(ReadError(c.input), c.message) << c.input;
}

TEST(XmlReader, ChecksNamespacesOnlyWhenAsked) {
  struct TCase {
    const char* input;
    const char* message;
  };
  // Every input is well-formed without namespace processing, so each case must fail with
  // namespaces on and read cleanly with them off. In the last case, p and q both map to u, making
  // p:x and q:x the same expanded name. Position 36 is where q:x begins.
  const TCase cases[] = {
      {"<p:a/>", "'p' is an undeclared namespace. Line 1, position 2"},
      {"<a p:x='1'/>", "'p' is an undeclared namespace. Line 1, position 4"},
      {"<a xmlns:p=''/>", "Invalid namespace declaration. Line 1, position 4"},
      {"<xmlns:a/>", "Prefix 'xmlns' is reserved for use by XML. Line 1, position 2"},
      {"<a xmlns:xmlns='u'/>", "Prefix 'xmlns' is reserved for use by XML. Line 1, position 4"},
      {"<a xmlns:xml='u'/>",
       "Prefix 'xml' is reserved for use by XML and can be mapped only to namespace name "
       "'http://www.w3.org/XML/1998/namespace'. Line 1, position 4"},
      {"<a xmlns:p='http://www.w3.org/2000/xmlns/'/>",
       "Prefix '&s' cannot be mapped to namespace name reserved for 'xml' or 'xmlns'. Line 1, position 4"},
      {"<a xml:space='keep'/>", "'keep' is an invalid xml:space value. Line 1, position 4"},
      {"<a:b:c xmlns:a='u'/>", "The ':' character, hexadecimal value 0x3A, cannot be included in a name. Line 1, position 2"},
      {"<a xmlns:p='u' xmlns:q='u' p:x='1' q:x='2'/>", "q:x is a duplicate attribute name Line 1, position 36"},
  };
  TRukXMLReaderSettings off;
  off.Namespaces = false;
  for (const TCase& c : cases) {
    EXPECT_EQ(ReadError(c.input), c.message) << c.input;
    EXPECT_EQ(ReadError(c.input, off), "") << c.input;
  }

  // Attributes keep document order. Index 0 is the xmlns:p declaration, which gets the reserved
  // xmlns namespace; index 1 is p:b, resolved through p.
  TRukMemoryStream stream = BytesStream("<p:a xmlns:p='urn:x' p:b='1'/>");
  TRukXMLTextReader reader(&stream);
  ASSERT_TRUE(reader.Read());
  EXPECT_EQ(reader.Prefix(), u"p");
  EXPECT_EQ(reader.LocalName(), u"a");
  EXPECT_EQ(reader.NamespaceURI(), u"urn:x");
  EXPECT_EQ(reader.Attribute(1)->NamespaceURI, u"urn:x");
  EXPECT_EQ(reader.Attribute(0)->NamespaceURI, u"http://www.w3.org/2000/xmlns/");
}

TEST(XmlReader, DetectsEncodingsFromTheFirstBytes) {
  std::u16string doc = u"<?xml version=\"1.0\"?><a>\u0416\U0001F3B5</a>";
  std::u16string plain = u"<a>\u0416\U0001F3B5</a>";
  // Marked and unmarked forms all decode the text, surrogate pair included. The unmarked UTF-16
  // inputs begin with the declaration, whose first bytes let the reader tell the byte order.
  // Unmarked UTF-8 needs no such start.
  for (const std::string& bytes : {Utf16LE(doc, true), Utf16LE(doc, false), Utf16BE(doc, false),
                                   "\xEF\xBB\xBF" + rukToUtf8(plain), rukToUtf8(plain), Utf16LE(plain, true)}) {
    TRukMemoryStream stream = BytesStream(bytes);
    TRukXMLTextReader reader(&stream);
    std::u16string text;
    while (reader.Read())
      if (reader.NodeType() == TRukXMLNodeType::Text) text = reader.Value();
    EXPECT_EQ(text, u"\u0416\U0001F3B5");
  }
  struct TCase {
    std::string bytes;
    std::string message;
  };
  // Big-endian UTF-16 is accepted unmarked (above) but refused with a mark. The UTF-32 marks and
  // four-byte layouts, and one EBCDIC start, are refused before any text is read.
  const TCase rejected[] = {
      {Utf16BE(plain, true), "Not implemented"},
      {std::string("\x00\x00\xFE\xFF", 4), "Not implemented"},
      {std::string("\xFF\xFE\x00\x00", 4), "Not implemented"},
      {std::string("<\x00\x00\x00", 4), "Not implemented"},
      {std::string("\x00<\x00\x00", 4), "Not implemented"},
      {std::string("\x00\x00\x00<", 4), "Not implemented"},
      {"\x4C\x6F\xA7\x94", "UnknownEncoding: ebcdic"},
  };
  for (const TCase& c : rejected) {
    TRukMemoryStream stream = BytesStream(c.bytes);
    try {
      TRukXMLTextReader reader(&stream);
      ADD_FAILURE() << "accepted " << c.message;
    } catch (const ERukXMLException& e) {
      EXPECT_EQ(e.what(), c.message);
      // The line number is 0 because detection fails before any text position exists.
      EXPECT_EQ(e.LineNumber(), 0);
    }
  }
}

TEST(XmlReader, DeclaredEncodingTakesOverAfterTheDeclaration) {
  // The declared windows-1251 replaces the initial UTF-8 reading once the declaration ends, so
  // byte 0xC6 decodes to U+0416. As UTF-8, that byte followed by '<' would be invalid.
  std::string bytes = "<?xml version=\"1.0\" encoding=\"windows-1251\"?><a>\xC6</a>";
  TRukMemoryStream stream = BytesStream(bytes);
  TRukXMLTextReader reader(&stream);
  std::u16string text;
  while (reader.Read())
    if (reader.NodeType() == TRukXMLNodeType::Text) text = reader.Value();
  EXPECT_EQ(text, u"\u0416");

  // A detected UTF-16 start keeps its decoding whatever the declaration says.
  std::string utf16 = Utf16LE(u"<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\u0416</a>", true);
  TRukMemoryStream stream16 = BytesStream(utf16);
  TRukXMLTextReader reader16(&stream16);
  while (reader16.Read())
    if (reader16.NodeType() == TRukXMLNodeType::Text) text = reader16.Value();
  EXPECT_EQ(text, u"\u0416");
}

TEST(XmlReader, FirstBlockDecodingErrorsReachTheCreator) {
  std::string early = "<a>\n\xFF</a>";
  TRukMemoryStream stream = BytesStream(early);
  try {
    TRukXMLTextReader reader(&stream);
    ADD_FAILURE();
  } catch (const ERukXMLException& e) {
    EXPECT_EQ(std::string(e.what()), "Invalid character in the given encoding. Line 2, position 1");
  }
  // The 8000 filler bytes push the bad byte past the first block, so the error arises later, in
  // Read. Its position, 8004, is 3 for '<a>' plus 8000 plus one.
  std::string late = "<a>" + std::string(8000, 'x') + "\xFF</a>";
  EXPECT_EQ(ReadError(late), "Invalid character in the given encoding. Line 1, position 8004");
}

TEST(XmlReader, SettingsLimitAndOffsetTheReading) {
  TRukXMLReaderSettings limited;
  // The first input's 13 characters exceed 10 and fail at position 1; the second input's 9
  // characters fit.
  limited.MaxCharactersInDocument = 10;
  EXPECT_EQ(ReadError("<a>123456</a>", limited),
            "The input document has exceeded a limit set by MaxCharactersInDocument. Line 1, position 1");
  EXPECT_EQ(ReadError("<a>12</a>", limited), "");

  TRukXMLReaderSettings offset;
  offset.LineNumberOffset = 10;
  offset.LinePositionOffset = 5;
  EXPECT_EQ(ReadError("<a>\x01</a>", offset), "'\x01', hexadecimal value 0x01, is an invalid character. Line 11, position 9");

  TRukXMLReaderSettings fragment;
  // Fragment level allows top-level text, several roots and empty input, but still rejects a DTD.
  fragment.ConformanceLevel = TRukXMLConformanceLevel::Fragment;
  EXPECT_EQ(ReadError("text<a/><b/>", fragment), "");
  EXPECT_EQ(ReadError("", fragment), "");
  EXPECT_EQ(ReadError("<!DOCTYPE a><a/>", fragment), "Unexpected DTD declaration. Line 1, position 1");

  TRukXMLReaderSettings lax;
  // With character checks off, the control character passes.
  lax.CheckCharacters = false;
  EXPECT_EQ(ReadError("<a>\x01</a>", lax), "");
}

TEST(XmlReader, ChecksSurrogatePairsOfUtf16Text) {
  // A high surrogate followed by 'A' (0x41) is a broken pair, reported at the high surrogate's
  // position.
  std::u16string broken = u"<a>";
  broken += char16_t(0xD800);
  broken += u"A</a>";
  EXPECT_EQ(ReadError(Utf16LE(broken, true)),
            "The surrogate pair (0xD800, 0x41) is invalid. A high surrogate character (0xD800 - 0xDBFF) must always "
            "be paired with a low surrogate character (0xDC00 - 0xDFFF). Line 1, position 4");
  // A lone low surrogate gets past the constructor and fails in Read as an invalid character
  // instead.
  std::u16string lone = u"<a>";
  lone += char16_t(0xDC00);
  lone += u"</a>";
  TRukMemoryStream stream = BytesStream(Utf16LE(lone, true));
  TRukXMLTextReader reader(&stream);
  try {
    while (reader.Read()) {
    }
    ADD_FAILURE();
  } catch (const ERukXMLException& e) {
    EXPECT_EQ(e.Message(), u"'\xDC00', hexadecimal value 0xDC00, is an invalid character. Line 1, position 4");
  }
}

TEST(XmlReader, RejectsNestingDeeperThanTheLimit) {
  auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<e>";
    for (int i = 0; i < depth; ++i) text += "</e>";
    return text;
  };
  // Exactly RukXMLMaxDepth levels read cleanly. One more fails at the name of the 1001st start
  // tag, position 3002, after 1000 three-character tags.
  EXPECT_EQ(ReadError(nested(RukXMLMaxDepth)), "");
  EXPECT_EQ(ReadError(nested(RukXMLMaxDepth + 1)), "Elements are nested deeper than 1000 levels. Line 1, position 3002");
}

TEST(XmlReader, NeedsAStream) {
  try {
    // A null stream is refused at construction, naming the parameter input.
    TRukXMLTextReader reader(nullptr);
    ADD_FAILURE();
  } catch (const ERukXMLArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), u"input");
  }
}
