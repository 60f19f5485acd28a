/*
 * Saves TRukXMLDocument trees to memory streams, then checks the bytes or loads them back. Saved
 * returns the raw bytes for one settings mask. Reloaded saves, rewinds and loads into a fresh
 * document with the same multiple-root setting, so Equals can judge the round trip. Sample builds
 * one tree with characters that need escaping, a supplementary-plane character, an empty element
 * and nesting. A failing save leaves in the stream whatever it wrote before the error.
 */
#include <gtest/gtest.h>

#include "XmlTestSupport.h"
#include "tests/support/DefaultCodePageScope.h"

namespace {
std::string Saved(const TRukXMLDocument& document, uint32_t settings) {
  TRukMemoryStream stream;
  document.SaveToStream(stream, settings);
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

std::unique_ptr<TRukXMLDocument> Reloaded(const TRukXMLDocument& document, uint32_t settings) {
  auto copy = std::make_unique<TRukXMLDocument>();
  // Copied first because a load into a single-root document keeps only the first root, and the
  // two-root binary round trip needs both.
  copy->SetAllowMultipleRoots(document.AllowMultipleRoots());
  TRukMemoryStream stream;
  document.SaveToStream(stream, settings);
  // Rewinds to the first byte so the load reads what was just written.
  stream.SetPosition(0);
  copy->LoadFromStream(stream);
  return copy;
}

std::unique_ptr<TRukXMLDocument> Sample() {
  auto document = std::make_unique<TRukXMLDocument>();
  TRukXMLNode* root = document->Add(u"setup");
  // One attribute value holding a quote, an apostrophe, the markup characters, tab, LF and CR.
  root->Attributes().Add(u"q", u"a\"b'c<&>\t\n\r");
  root->Attributes().Add(u"n", u"\u0416\U0001F3B5");
  TRukXMLNode* file = root->Add(u"file");
  file->SetNodeValue(u"1 < 2 & \"3\" > 0");
  file->Attributes().Add(u"lang-family", u"RU");
  root->Add(u"empty");
  TRukXMLNode* nested = root->Add(u"group")->Add(u"item");
  nested->SetNodeValue(u"x");
  return document;
}
}  // namespace

TEST(XmlWriter, BinaryFormLoadsBackEqual) {
  auto document = Sample();
  EXPECT_TRUE(Reloaded(*document, RukXMLSaveBinary)->Equals(*document));

  document->SetAllowMultipleRoots(true);
  document->Add(u"second")->SetNodeValue(u"kept");
  auto binary = Reloaded(*document, RukXMLSaveBinary);
  EXPECT_EQ(binary->Count(), 2);
  EXPECT_TRUE(binary->Equals(*document));
  EXPECT_EQ(Reloaded(*document, RukXMLSaveText)->Count(), 1);  // text keeps the first element only
}

TEST(XmlWriter, TextRoundTripsEscapedValues) {
  auto document = Sample();
  // Each mask must reload to an equal tree, so indentation and attribute line breaks add nothing
  // the reader keeps as content.
  for (uint32_t settings : {uint32_t(RukXMLSaveText), RukXMLSaveText | RukXMLSaveIndent,
                            RukXMLSaveText | RukXMLSaveIndent | RukXMLSaveAttributeLineBreaks})
    EXPECT_TRUE(Reloaded(*document, settings)->Equals(*document)) << settings;
}

TEST(XmlWriter, WritesTheDocumentedTextForm) {
  auto document = Sample();
  // In attributes, the double quote, <, & and > become entities, and tab, LF and CR become
  // character references so reloading does not turn them into spaces. The apostrophe stays as is
  // inside double quotes. Element text escapes <, & and > but keeps the double quote, and
  // childless elements are written self-closed.
  EXPECT_EQ(Saved(*document, RukXMLSaveText),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
            "<setup q=\"a&quot;b'c&lt;&amp;&gt;&#x9;&#xA;&#xD;\" n=\"\xD0\x96\xF0\x9F\x8E\xB5\">"
            "<file lang-family=\"RU\">1 &lt; 2 &amp; \"3\" &gt; 0</file><empty/><group><item>x</item></group>"
            "</setup>");

  TRukXMLDocument small;
  TRukXMLNode* root = small.Add(u"r");
  root->Attributes().Add(u"a", u"1");
  root->Attributes().Add(u"b", u"2");
  root->Add(u"c")->Add(u"d");
  root->Add(u"t")->SetNodeValue(u"l1\r\nl2\rl3\nl4");
  // Indentation uses CRLF and one tab per level. Every line break inside a value, whether CRLF, CR
  // or LF, is written as CRLF.
  EXPECT_EQ(Saved(small, RukXMLSaveText | RukXMLSaveIndent),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
            "<r a=\"1\" b=\"2\">\r\n\t<c>\r\n\t\t<d/>\r\n\t</c>\r\n\t<t>l1\r\nl2\r\nl3\r\nl4</t>\r\n</r>");
  // Attribute line breaks put each attribute on its own line, one tab deeper than the element.
  EXPECT_EQ(Saved(small, RukXMLSaveText | RukXMLSaveIndent | RukXMLSaveAttributeLineBreaks),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
            "<r\r\n\ta=\"1\"\r\n\tb=\"2\">\r\n\t<c>\r\n\t\t<d/>\r\n\t</c>\r\n\t<t>l1\r\nl2\r\nl3\r\nl4</t>\r\n</r>");
}

TEST(XmlWriter, MixedContentIsNotIndented) {
  TRukXMLDocument document;
  TRukXMLNode* root = document.Add(u"r");
  root->SetNodeValue(u"v");
  root->Add(u"c")->Add(u"d");
  // r has both a value and children, so no line breaks or tabs are added inside it, and the reload
  // on the next line still equals the original.
  EXPECT_EQ(Saved(document, RukXMLSaveText | RukXMLSaveIndent),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<r>v<c><d/></c></r>");
  EXPECT_TRUE(Reloaded(document, RukXMLSaveText | RukXMLSaveIndent)->Equals(document));
}

TEST(XmlWriter, InvalidCharactersFailAndKeepWhatWasWritten) {
  struct TCase {
    std::u16string value;
    const char16_t* message;
  };
  const TCase cases[] = {
      {u"ok\x01", u"'\x01', hexadecimal value 0x01, is an invalid character."},
      {u"ok\xFFFE", u"'\xFFFE', hexadecimal value 0xFFFE, is an invalid character."},
      {std::u16string(u"ok") + char16_t(0xD800) + u"x",
       u"The surrogate pair (0xD800, 0x78) is invalid. A high surrogate character (0xD800 - 0xDBFF) must always "
       u"be paired with a low surrogate character (0xDC00 - 0xDFFF)."},
  };
  for (const TCase& c : cases) {
    TRukXMLDocument document;
    document.Add(u"r")->SetNodeValue(c.value);
    TRukMemoryStream stream;
    try {
      document.SaveToStream(stream, RukXMLSaveText);
      ADD_FAILURE();
    } catch (const ERukXMLException& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    std::string written(stream.Bytes().begin(), stream.Bytes().end());
    // The stream keeps the declaration, the start tag and the valid 'ok' written before the bad
    // character.
    EXPECT_EQ(written, "<?xml version=\"1.0\" encoding=\"utf-8\"?><r>ok");
  }
  TRukXMLDocument badName;
  badName.Add(u"a b");
  TRukMemoryStream stream;
  EXPECT_THROW(badName.SaveToStream(stream, RukXMLSaveText), ERukXMLException);
}

// The binary forms carry any name; XML text refuses one that is no XML name,
// with the character that makes it so, and keeps what it wrote before.
TEST(XmlWriter, BinaryNamesThatAreNoXmlNamesFailTheTextWithTheirCharacter) {
  // The test expects the two name bytes of the third element to become U+00D7, which relies on the
  // default code page being UTF-8 here.
  TDefaultCodePageScope utf8(65001);
  // Wraps name, preceded by its size as one byte and a zero byte, in the fixed bytes of a
  // one-element binary document.
  auto element = [](std::string name) {
    return "BXML" + std::string("\x01\0\0\0", 4) + char(name.size()) + '\0' + name + '\0';
  };
  // Same, but the element is r and name belongs to its one attribute, so the text save gets as far
  // as '<r' before failing.
  auto attribute = [](std::string name) {
    return "BXML" + std::string("\x01\0\0\0\x01\0r\x01\x01\0\0\0", 12) + char(name.size()) + '\0' + name +
           std::string("\0\0", 2);
  };
  struct TCase {
    std::string binary;
    const char16_t* message;
    const char* written;  // after the declaration
  };
  // Element names fail before anything of the element is written. The multiplication-sign case
  // shows that the message quotes the offending character itself.
  const TCase cases[] = {
      // Found by fuzzing: a nameless element, then bytes that nothing reads.
      {std::string("BXML\x01\0\0\0\0\0\0\x21\xC4\x96\0\xCB\xCB\xCB\xCB", 19),
       u"The empty string '' is not a valid name.", ""},
      {element("1a"), u"Name cannot begin with the '1' character, hexadecimal value 0x31.", ""},
      {element("a b"), u"The ' ' character, hexadecimal value 0x20, cannot be included in a name.", ""},
      {element("a\xC3\x97"), u"The '\u00D7' character, hexadecimal value 0xD7, cannot be included in a name.", ""},
      {attribute(""), u"The empty string '' is not a valid name.", "<r"},
      {attribute("-x"), u"Name cannot begin with the '-' character, hexadecimal value 0x2D.", "<r"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(rukToUtf8(c.message));
    std::unique_ptr<TRukXMLDocument> document = LoadDocument(c.binary);
    ASSERT_EQ(document->Count(), 1);
    TRukMemoryStream text;
    try {
      document->SaveToStream(text, RukXMLSaveText);
      ADD_FAILURE() << "saved as text";
    } catch (const ERukXMLException& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_EQ(std::string(text.Bytes().begin(), text.Bytes().end()),
              std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + c.written);
    // The binary form still carries these names, so its round trip stays equal.
    EXPECT_TRUE(Reloaded(*document, RukXMLSaveBinary)->Equals(*document));
  }
}

TEST(XmlWriter, DocumentWithoutElementsIsJustTheDeclaration) {
  TRukXMLDocument document;
  // With no elements, the text form is only the declaration and the binary form reloads with none.
  EXPECT_EQ(Saved(document, RukXMLSaveText), "<?xml version=\"1.0\" encoding=\"utf-8\"?>");
  EXPECT_EQ(Reloaded(document, RukXMLSaveBinary)->Count(), 0);
}
