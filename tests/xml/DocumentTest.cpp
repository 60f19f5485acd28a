/*
 * Exercises TRukXMLDocument and TRukXMLNode through the helpers in XmlTestSupport.h. Bytes go into
 * a memory stream, LoadFromStream builds the tree, and the assertions walk it with Nodes, Count,
 * FindNode and Attributes. When text turns bad partway, loading keeps the nodes completed before
 * the fault instead of throwing. A stream too short for the format check does throw. Later tests
 * edit trees with SetParent, Assign and Add and compare them with Equals, so they rely on loading
 * working first.
 */
#include <gtest/gtest.h>

#include "Ruk/Base/DefaultCodePage.h"
#include "XmlTestSupport.h"

TEST(XmlDocument, StreamShorterThanTheMagicFails) {
  TRukXMLDocument document;
  TRukMemoryStream stream = BytesStream("<a>");
  // Three bytes cannot hold the magic that LoadFromStream reads first, so the failure is a stream
  // read error, not an XML one.
  EXPECT_THROW(document.LoadFromStream(stream), ERukStreamReadError);
}

TEST(XmlDocument, DamagedTextKeepsThePartialTree) {
  // A lone comment has no root element, yet the load returns normally and leaves the document
  // empty.
  EXPECT_EQ(LoadDocument("<!-- no root -->   ")->Count(), 0);

  // The second root c is an error under the default single-root setting, so only a and its child
  // survive.
  auto two = LoadDocument("<a><b x='1'/></a><c/>");
  ASSERT_EQ(two->Count(), 1);
  EXPECT_EQ(two->Nodes(0)->NodeName(), u"a");
  EXPECT_EQ(two->Nodes(0)->Nodes(0)->Attributes().GetValue(u"x"), u"1");

  // In c's start tag, '<' comes where an attribute or '>' is due, so loading stops there. The
  // elements a and b were already closed and remain.
  auto broken = LoadDocument("<r><a x='1'><b/></a><c y='2' <d/></r>");
  TRukXMLNode* r = broken->Nodes(0);
  ASSERT_EQ(r->Count(), 1);  // c's start tag was cut, so c is dropped
  EXPECT_EQ(r->Nodes(0)->NodeName(), u"a");
  EXPECT_EQ(r->Nodes(0)->Attributes().GetValue(u"x"), u"1");
  EXPECT_EQ(r->Nodes(0)->Count(), 1);

  // Entity references are not supported, so loading stops before b is added.
  auto entity = LoadDocument("<r><a/>&nbsp;<b/></r>");
  ASSERT_EQ(entity->Nodes(0)->Count(), 1);
  EXPECT_EQ(entity->Nodes(0)->Nodes(0)->NodeName(), u"a");
}

TEST(XmlDocument, ElementValueIsItsLastPieceOfText) {
  struct TCase {
    const char* text;
    const char16_t* value;
  };
  // Only non-whitespace text, CDATA, or whitespace under xml:space='preserve' replaces the value,
  // so in 'x<e/> ' the trailing space leaves x. Entities are decoded, and both CRLF and a lone CR
  // become LF.
  const TCase cases[] = {
      {"<r>x<e/>y</r>", u"y"},
      {"<r> </r>", u""},
      {"<r><![CDATA[x]]></r>", u"x"},
      {"<r>x<![CDATA[y]]></r>", u"y"},
      {"<r>x<e/> </r>", u"x"},
      {"<r xml:space='preserve'>x<e/> </r>", u" "},
      {"<r>&lt;&#65;&#x42;</r>", u"<AB"},
      {"<r>a\r\nb\rc</r>", u"a\nb\nc"},
  };
  for (const TCase& c : cases) EXPECT_EQ(LoadDocument(c.text)->Nodes(0)->NodeValue(), c.value) << c.text;
}

TEST(XmlDocument, EncodingsLoadAlike) {
  std::u16string text = u"<setup name=\"\u0416\"><x/></setup>";
  // The unmarked UTF-8 load is the reference. The marked UTF-8 and the marked little-endian UTF-16
  // forms must give an equal tree.
  auto reference = LoadDocument(rukToUtf8(text));
  for (const std::string& bytes : {"\xEF\xBB\xBF" + rukToUtf8(text), Utf16LE(text, true)})
    EXPECT_TRUE(LoadDocument(bytes)->Equals(*reference));

  TRukXMLDocument document;
  TRukMemoryStream bigEndian = BytesStream(Utf16BE(text, true));
  // Marked big-endian UTF-16 is refused with this exact message.
  try {
    document.LoadFromStream(bigEndian);
    ADD_FAILURE();
  } catch (const ERukXMLException& e) {
    EXPECT_EQ(std::string(e.what()), "Not implemented");
  }

  TRukMemoryStream forced = BytesStream("<a>\xC6</a>");
  // The code page argument overrides detection, so byte 0xC6 is read through code page 1251 and
  // yields U+0416.
  document.LoadFromStream(forced, 1251);
  EXPECT_EQ(document.Nodes(0)->NodeValue(), u"\u0416");
}

TEST(XmlDocument, FindsNodesAndAttributesByAsciiCaseFolding) {
  auto document = LoadDocument("<setup Name='n'><product/><\xC3\x84/></setup>");
  TRukXMLNode* setup = document->FindNode(u"SETUP");
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(setup->Attributes().GetValue(u"NAME"), u"n");
  // A missing attribute reads as empty through the one-argument form. The two-argument form tells
  // missing from empty by its result.
  EXPECT_EQ(setup->Attributes().GetValue(u"missing"), u"");
  std::u16string value;
  EXPECT_FALSE(setup->Attributes().GetValue(u"missing", value));
  EXPECT_NE(setup->FindNode(u"Product"), nullptr);
  EXPECT_EQ(setup->FindNode(u"\u00E4"), nullptr);  // only a-z and A-Z fold
  // Names must match in full; a prefix is not enough.
  EXPECT_EQ(setup->FindNode(u"produc"), nullptr);
  // Out-of-range indexes, whether past the end or negative, give nullptr rather than throwing.
  EXPECT_EQ(setup->Nodes(setup->Count()), nullptr);
  EXPECT_EQ(setup->Nodes(-1), nullptr);

  TRukXMLNode* found = nullptr;
  // The path form matches one name per level, starting from the document, with the same case
  // folding.
  EXPECT_TRUE(document->FindNode({u"setup", u"PRODUCT"}, found));
  EXPECT_EQ(found->Parent(), setup);
  EXPECT_FALSE(document->FindNode({u"setup", u"license", u"file"}, found));
  // With the create flag set, each missing step is added, so license and file now exist and
  // license has exactly one child.
  EXPECT_TRUE(document->FindNode({u"setup", u"license", u"file"}, found, true));
  EXPECT_EQ(found->NodeName(), u"file");
  EXPECT_EQ(setup->FindNode(u"license")->Count(), 1);
}

TEST(XmlDocument, MovesNodesButNeverIntoThemselves) {
  auto document = LoadDocument("<r><a><a1/></a><b/></r>");
  TRukXMLNode* r = document->Nodes(0);
  TRukXMLNode* a = r->Nodes(0);
  TRukXMLNode* a1 = a->Nodes(0);
  TRukXMLNode* b = r->Nodes(1);

  // SetParent ignores a parent inside the moved node's own subtree, and the node itself, because
  // either would hang the subtree below itself.
  a->SetParent(a1);  // a descendant: ignored
  a->SetParent(a);
  a->SetParent(r);  // same parent: nothing changes
  EXPECT_EQ(r->IndexOf(a), 0);
  EXPECT_EQ(a->Parent(), r);

  // A real move takes a out of r and appends it under b, together with its own children.
  a->SetParent(b);
  EXPECT_EQ(r->Count(), 1);
  EXPECT_EQ(b->Nodes(0), a);
  EXPECT_EQ(a->Parent(), b);
  EXPECT_EQ(a->Nodes(0), a1);

  document->SetAllowMultipleRoots(false);
  // The document already holds r as its one root, so making b a second root throws and b stays
  // under r.
  EXPECT_THROW(b->SetParent(document.get()), ERukXMLDocument);
  EXPECT_EQ(b->Parent(), r);
}

TEST(XmlDocument, CopiesAndComparesWholeSubtrees) {
  auto document = LoadDocument("<r a='1' b='2'>v<c x='y'><d/></c></r>");
  TRukXMLDocument copy;
  // Assign copies the whole subtree, attributes and values included.
  copy.Assign(*document);
  EXPECT_TRUE(copy.Equals(*document));

  TRukXMLNode* c = copy.Nodes(0)->Nodes(0);
  c->Attributes().Items(0)->Value = u"z";
  EXPECT_FALSE(copy.Equals(*document));
  c->Attributes().Items(0)->Value = u"y";
  c->Nodes(0)->SetNodeValue(u"w");
  EXPECT_FALSE(copy.Equals(*document));
  // Setting d's value back to empty restores equality, so an empty value equals one that was never
  // set.
  c->Nodes(0)->SetNodeValue(u"");
  EXPECT_TRUE(copy.Equals(*document));

  // Attribute order does not matter, names fold as in lookups.
  auto reordered = LoadDocument("<r B='2' a='1'>v<c x='y'><d/></c></r>");
  EXPECT_TRUE(reordered->Equals(*document));
  // Names and values compare exactly; so does the class.
  EXPECT_FALSE(LoadDocument("<R a='1' b='2'>v<c x='y'><d/></c></r>")->Equals(*document));
  TRukXMLNode plain;
  plain.Assign(*document);
  EXPECT_FALSE(plain.Equals(*document));

  // Duplicate names (the binary forms allow them) pair up in order.
  TRukXMLNode twins;
  // Add does not merge names that fold alike, so both entries stay.
  twins.Attributes().Add(u"x", u"1");
  twins.Attributes().Add(u"X", u"2");
  TRukXMLNode twinsCopy;
  twinsCopy.Assign(twins);
  EXPECT_TRUE(twinsCopy.Equals(twins));
  // Items keeps insertion order, so this edits the X entry. Pairing in order then meets a
  // differing value.
  twinsCopy.Attributes().Items(1)->Value = u"1";
  EXPECT_FALSE(twinsCopy.Equals(twins));

  // Copying a node's own child into it.
  TRukXMLNode* r = copy.Nodes(0);
  // The source lives inside the target, yet the result is a full copy: r takes c's name and c's
  // child d.
  r->Assign(*r->Nodes(0));
  EXPECT_EQ(r->NodeName(), u"c");
  EXPECT_EQ(r->Nodes(0)->NodeName(), u"d");
}

TEST(XmlDocument, OneRootUnlessSeveralAreAllowed) {
  TRukXMLDocument document;
  document.Add(u"a");
  try {
    // The document defaults to one root, so a second Add throws this message.
    document.Add(u"b");
    ADD_FAILURE();
  } catch (const ERukXMLDocument& e) {
    EXPECT_EQ(std::string(e.what()), "Only one Root available");
  }
  document.SetAllowMultipleRoots(true);
  document.Add(u"b");
  EXPECT_EQ(document.Count(), 2);

  TRukMemoryStream stream = BytesStream("<a/><b>x</b>");
  // LoadFromStream replaces the two roots added above rather than appending to them. With several
  // roots allowed, both loaded elements are kept.
  document.LoadFromStream(stream);
  ASSERT_EQ(document.Count(), 2);
  EXPECT_EQ(document.Nodes(1)->NodeValue(), u"x");
}

TEST(XmlDocument, DeepTextStopsAtTheNestingLimit) {
  std::string text;
  // RukXMLMaxDepth + 5 unclosed start tags go past the nesting limit the reader enforces.
  for (int i = 0; i < RukXMLMaxDepth + 5; ++i) text += "<e>";
  auto document = LoadDocument(text);
  int depth = 0;
  // The loop counts the document and every element that still has a first child. A count equal to
  // the limit means RukXMLMaxDepth elements were kept in one chain and the deeper ones dropped.
  for (TRukXMLNode* node = document.get(); node->Count() > 0; node = node->Nodes(0)) ++depth;
  EXPECT_EQ(depth, RukXMLMaxDepth);
}
