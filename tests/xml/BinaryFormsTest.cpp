/*
 * Checks the loader's two binary XML forms against one small tree built through the document API.
 * Hand-assembled SXML and BXML bytes must load to equal documents. Every truncated prefix,
 * oversized count, out-of-range index, over-deep nesting and unallowed second root must end in one
 * of the library's two exceptions. Le32 and Le64 write little-endian integers, and Sxml puts the
 * signature and the tree's size in front of a tree and its name table.
 */
#include <gtest/gtest.h>

#include "XmlTestSupport.h"

namespace {
// Writes the four bytes lowest first; the unsigned cast makes the shifts logical, so Le32(1) gives
// 01 00 00 00 and Le32(-5) gives FB FF FF FF.
std::string Le32(int32_t value) {
  std::string out;
  for (int i = 0; i < 4; ++i) out += static_cast<char>(static_cast<uint32_t>(value) >> (8 * i));
  return out;
}

// Low half then high half; Le64(-1) gives eight FF bytes, because the shift keeps the sign in the
// high half.
std::string Le64(int64_t value) { return Le32(static_cast<int32_t>(value)) + Le32(static_cast<int32_t>(value >> 32)); }

// <setup name="x"><file>a.txt</file><e/></setup>, laid out by hand.
const std::string kSxmlTree = std::string(
    "\x01"                 // one top-level child
    "\x00"                 // name 0: setup
    "\x03"                 // attributes and children follow
    "\x01" "\x01" "\x01" "x\0"  // one attribute: name 1, value "x"
    "\x02"                 // two children
    "\x02" "\x04" "\x05" "a\0.\0t\0x\0t\0"  // name 2: file, value "a.txt"
    "\x03" "\x00",         // name 3: e, nothing follows
    24);
// A name count followed by length-prefixed names, in the order the tree's indexes use. Literals
// are split wherever a hex escape is followed by a letter such as f or e, which would otherwise be
// read as part of the escape.
const std::string kSxmlTable = "\x04" "\x05" "setup" "\x04" "name" "\x04" "file" "\x01" "e";

// The 64-bit size of the tree tells the reader where the name table begins; the tests below call
// it the table offset.
std::string Sxml(const std::string& tree, const std::string& table) {
  return "SXML" + Le64(static_cast<int64_t>(tree.size())) + tree + table;
}

// The same tree in the BXML form, which the first test expects to load equal to Expected();
// explicit lengths keep the embedded zero bytes.
const std::string kBxml = "BXML" + Le32(1) + std::string("\x05\x00setup", 7) + "\x03" + Le32(1) +
                          std::string("\x04\x00name", 6) + std::string("\x01\x00x\x00", 4) + Le32(2) +
                          std::string("\x04\x00" "file", 6) + "\x04" + Le32(5) + std::string("a\0.\0t\0x\0t\0", 10) +
                          std::string("\x01\x00" "e", 3) + std::string("\x00", 1);

std::unique_ptr<TRukXMLDocument> Expected() {
  auto document = std::make_unique<TRukXMLDocument>();
  TRukXMLNode* setup = document->Add(u"setup");
  setup->Attributes().Add(u"name", u"x");
  setup->Add(u"file")->SetNodeValue(u"a.txt");
  setup->Add(u"e");
  return document;
}

// Loading must fail with an error of the library, never crash or allocate wildly.
void ExpectRejected(const std::string& bytes, const char* what) {
  // Only the stream and document errors count as a clean rejection. Any other exception escapes
  // and fails the test, and a load that returns is reported as a failure.
  try {
    LoadDocument(bytes);
    ADD_FAILURE() << "accepted: " << what;
  } catch (const ERukStreamReadError&) {
  } catch (const ERukXMLDocument&) {
  }
}
}  // namespace

TEST(XmlBinaryForms, HandWrittenFilesLoadToTheExpectedTree) {
  EXPECT_TRUE(LoadDocument(Sxml(kSxmlTree, kSxmlTable))->Equals(*Expected()));
  EXPECT_TRUE(LoadDocument(kBxml)->Equals(*Expected()));
}

TEST(XmlBinaryForms, EveryTruncationFailsCleanly) {
  std::string sxml = Sxml(kSxmlTree, kSxmlTable);
  // Every prefix that keeps at least the four signature bytes, short of the whole file, must be
  // rejected.
  for (size_t n = 4; n < sxml.size(); ++n) ExpectRejected(sxml.substr(0, n), "truncated SXML");
  for (size_t n = 4; n < kBxml.size(); ++n) ExpectRejected(kBxml.substr(0, n), "truncated BXML");
}

TEST(XmlBinaryForms, UntrustedCountsAndIndexesFailBeforeAllocation) {
  ExpectRejected(Sxml("\xFF\xFF\xFF\xFF\x0F", kSxmlTable), "child count beyond the stream");
  ExpectRejected(Sxml("\x01\x00\x04\xFF\xFF\xFF\xFF\x0F", kSxmlTable), "value length beyond the stream");
  ExpectRejected(Sxml("\x01\x00\x01\xFF\xFF\xFF\xFF\x0F", kSxmlTable), "attribute count beyond the stream");
  ExpectRejected(Sxml(std::string("\x01\x09\x00", 3), kSxmlTable), "name index outside the table");
  ExpectRejected(Sxml(std::string("\x01\x00\x00", 3), "\xFF\xFF\xFF\xFF\x0F"), "name count beyond the stream");
  ExpectRejected(Sxml(std::string("\x01\x00\x00", 3), "\x01\xFF\xFF\x03"), "name length beyond the stream");
  ExpectRejected(Sxml(std::string("\x01\x00\x00", 3), "\x01\xFF\xFF\xFF\xFF\xFF\x01"), "overlong varint");
  ExpectRejected("SXML" + Le64(-1) + kSxmlTree + kSxmlTable, "negative table offset");
  ExpectRejected("SXML" + Le64(1 << 30) + kSxmlTree + kSxmlTable, "table offset beyond the stream");
  ExpectRejected("BXML" + Le32(0x7FFFFFFF), "BXML child count beyond the stream");
  ExpectRejected("BXML" + Le32(1) + std::string("\x01\x00" "a", 3) + "\x04" + Le32(0x40000000), "BXML value length");

  std::string deep;
  // The loop runs from 0 to the limit inclusive, giving one nested level more than RukXMLMaxDepth.
  for (int i = 0; i <= RukXMLMaxDepth; ++i) deep += std::string("\x01\x00\x02", 3);
  ExpectRejected(Sxml(deep, "\x01\x01" "e"), "nesting deeper than the limit");

  // A count of zero or less means no children.
  EXPECT_EQ(LoadDocument("BXML" + Le32(-5))->Count(), 0);
}

TEST(XmlBinaryForms, SecondTopLevelElementNeedsMultipleRoots) {
  std::string tree("\x02\x00\x00\x00\x00", 5);
  try {
    LoadDocument(Sxml(tree, "\x01\x01" "a"));
    ADD_FAILURE();
  } catch (const ERukXMLDocument& e) {
    EXPECT_EQ(std::string(e.what()), "Only one Root available");
  }
  TRukXMLDocument document;
  // The flag must be set before LoadFromStream, so this part builds its own document instead of
  // calling LoadDocument.
  document.SetAllowMultipleRoots(true);
  TRukMemoryStream stream = BytesStream(Sxml(tree, "\x01\x01" "a"));
  document.LoadFromStream(stream);
  EXPECT_EQ(document.Count(), 2);
}
