// Every reader of the library gets the same bytes from memory and from a
// buffered file, at the start of the stream and behind bytes that were read
// through the same stream first (so that read-ahead is pending when the
// reader asks for the size). What it reads must be the same in every case.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Ruk/Base/Crypto/Checksum.h"
#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/FileFormats/INI.h"
#include "Ruk/Base/FileFormats/XML/Document.h"
#include "Ruk/Base/MUI.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Graphics/SkinImageSet.h"
#include "Ruk/UI/Skins/ResourceCollection.h"
#include "setup/core/package/SetupPackageBuilder.h"
#include "setup/core/package/SetupPackageReader.h"
#include "tests/support/DefaultCodePageScope.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestPaths.h"

namespace {
using TStreamReader = std::function<std::string(TRukStream&)>;
using TFileReader = std::function<std::string(const std::u16string&)>;

// One format under test: the bytes written to memory and to the files, and the text a correct read
// produces.
struct TReaderCase {
  const char* name;
  std::string bytes;
  std::string expected;       // what the reader makes of the bytes, as text
  TStreamReader read;
  TFileReader readFile = {};  // the reader's own way to open a file, when it has one
};

std::string Utf8(const std::u16string& text) { return rukToUtf8(text); }

// Copies the whole buffer whatever the stream's position.
std::string Bytes(TRukMemoryStream& stream) { return {stream.Bytes().begin(), stream.Bytes().end()}; }

TRukMemoryStream StreamOf(const std::string& bytes) { return TRukMemoryStream({bytes.begin(), bytes.end()}); }

// ---- XML in its three forms

const char kXmlText[] = "<r a=\"1\"><c>value of c</c><d e=\"x\"/><f>f</f></r>";
// What every XML form yields once saved as text: the declaration in front of the same tree as
// kXmlText.
const char kXmlSaved[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?><r a=\"1\"><c>value of c</c><d e=\"x\"/><f>f</f></r>";

std::string XmlAsText(const TRukXMLDocument& document) {
  TRukMemoryStream text;
  document.SaveToStream(text, RukXMLSaveText);
  return Bytes(text);
}

// The document loads from the stream's current position, which the prefixed cases set past the
// prefix.
std::string ReadXml(TRukStream& stream) {
  TRukXMLDocument document;
  document.LoadFromStream(stream);
  return XmlAsText(document);
}

std::string ReadXmlFile(const std::u16string& fileName) {
  TRukXMLDocument document;
  document.LoadFromFile(fileName);
  return XmlAsText(document);
}

// The tree of kXmlText parsed and saved in the binary form, so the SXML case must read back to
// kXmlSaved.
std::string Sxml() {
  TRukMemoryStream text = StreamOf(kXmlText);
  TRukXMLDocument document(text);
  TRukMemoryStream binary;
  document.SaveToStream(binary, RukXMLSaveBinary);
  return Bytes(binary);
}

// The older binary form, written out by hand: counts, names and lengths.
std::string Bxml() {
  std::string out = "BXML";
  // Sixteen-bit little-endian values: 10 becomes the bytes 0x0A, 0x00.
  auto u16 = [&](size_t v) { out += {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)}; };
  // A 32-bit value is its low 16 bits, then its high 16 bits.
  auto u32 = [&](size_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  // A name is its byte length as 16 bits followed by its bytes.
  auto name = [&](const std::string& n) { u16(n.size()), out += n; };
  // One 16-bit unit per character, enough for the ASCII texts written here.
  auto utf16 = [&](const std::string& text) {
    for (char c : text) u16(static_cast<unsigned char>(c));
  };
  // The byte after a node's name says which parts follow it.
  enum { Attributes = 1, Children = 2, Value = 4 };
  // One root, "r", that has attributes and children.
  u32(1), name("r"), out += char(Attributes | Children);
  // Its single attribute "a", a value length of 1, then "1".
  u32(1), name("a"), u16(1), utf16("1");
  // The children c, d and f follow.
  u32(3);
  // A value length counts characters: "value of c" is 10.
  name("c"), out += char(Value), u32(10), utf16("value of c");
  name("d"), out += char(Attributes), u32(1), name("e"), u16(1), utf16("x");
  name("f"), out += char(Value), u32(1), utf16("f");
  return out;
}

// ---- INI and language files

// As the INI file writes it back.
const char kIniText[] = "[Common]\r\nA=1\r\nLonger=a value that crosses a small buffer\r\n\r\n[Other]\r\nB=two\r\n\r\n";

// Byte-order mark FF FE, then each ASCII character as its byte and a zero, so 'A' becomes 41 00.
std::string Utf16LEWithMark(const std::string& ascii) {
  std::string out = "\xFF\xFE";
  for (char c : ascii) out += {c, '\0'};
  return out;
}

// Saving back to text gives one form whatever encoding was read, so both INI cases expect
// kIniText.
std::string ReadIni(TRukStream& stream) {
  TRukIniFile ini;
  ini.LoadFromStream(stream);
  return Utf8(ini.SaveToString());
}

std::string ReadIniFile(const std::u16string& fileName) {
  TRukIniFile ini;
  ini.LoadFromFile(fileName);
  return Utf8(ini.SaveToString());
}

// UTF-8 with a byte-order mark; the [File] keys feed LangGetInfo and Common's Ok is read as an
// ordinary text.
const char kLanguage[] =
    "\xEF\xBB\xBF[File]\r\nName=Deutsch\r\nAuthor=Someone\r\nLangId=1031\r\nVersionId=5400\r\n"
    "[Common]\r\nOk=Gut\r\nCancel=Abbrechen\r\n";
const char kLanguageRead[] = "Deutsch, Someone, 1031, 5400, Gut";

std::string LanguageInfo(TRukLocalization& texts) {
  TRukLocalizationInfo info;
  LangGetInfo(texts, info, nullptr);
  return Utf8(info.Name + u", " + info.Author + u", " + rukIntToStr(info.LangId) + u", " +
              rukIntToStr(info.VersionId) + u", " + texts.ReadString(u"Common", u"Ok", u""));
}

std::string ReadLanguage(TRukStream& stream) {
  TRukLocalization texts;
  texts.LoadFromStream(stream);
  return LanguageInfo(texts);
}

std::string ReadLanguageFile(const std::u16string& fileName) {
  TRukLocalization texts;
  texts.LoadFromFile(fileName);
  return LanguageInfo(texts);
}

// ---- packages

const std::vector<std::pair<std::u16string, std::string>> kPackageFiles = {
    {u"Install.xml", kXmlText}, {u"empty", ""}, {u"big.bin", std::string(70000, 'x') + "end"}};

// Extracts every entry by name and records its name, size and checksum; a failed extraction
// returns a message that cannot equal the expected listing.
std::string PackageListing(const TSetupPackageReader& package) {
  std::string listing;
  const TSetupPackageFileTable& table = package.FileTable();
  for (int n = 0; n < table.Count(); ++n) {
    std::unique_ptr<TRukMemoryStream> entry;
    if (!package.Extract(table[n].Name, entry)) return "cannot extract " + Utf8(table[n].Name);
    listing += Utf8(table[n].Name) + ":" + std::to_string(entry->Size()) + ":" +
               std::to_string(rukChecksum(entry->Memory(), entry->Bytes().size())) + " ";
  }
  return listing;
}

// Built from the source bytes, so a change in size or content on the way through the package shows
// as a mismatch.
std::string ExpectedListing() {
  std::string listing;
  for (const auto& [name, bytes] : kPackageFiles)
    listing += Utf8(name) + ":" + std::to_string(bytes.size()) + ":" +
               std::to_string(rukChecksum(bytes.data(), bytes.size())) + " ";
  return listing;
}

// Packs the three files, one of them empty and one of 70003 bytes, in the listing's order.
std::string Package() {
  TSetupPackageBuilder builder(kSetupPackageSeed);
  for (const auto& [name, bytes] : kPackageFiles) {
    TRukMemoryStream entry = StreamOf(bytes);
    builder.Add(entry, name);
  }
  TRukMemoryStream package;
  builder.Commit(package, 1);
  return Bytes(package);
}

std::string ReadPackage(TRukStream& stream) { return PackageListing(TSetupPackageReader(stream)); }
std::string ReadPackageFile(const std::u16string& fileName) { return PackageListing(TSetupPackageReader(fileName)); }

// ---- skin files and skin images

std::string SkinFileBytes() { return ReadFileBytes(TestSourcePath("resources/skins/RukDefaultSkin.xml")); }

// Counts "<Item " in the raw text, so the expected count does not come from the parser under test.
std::string SkinItemCount(const std::string& text) {
  size_t count = 0;
  for (size_t at = text.find("<Item "); at != std::string::npos; at = text.find("<Item ", at + 1)) ++count;
  return std::to_string(count) + " items";
}

std::string ReadSkinFile(TRukStream& stream) {
  TRukResourceCollection skin;
  skin.LoadFromStream(stream);
  return std::to_string(skin.Count()) + " items";
}

// Width dpi/4 (24 pixels at 96, 36 at 144) and 9 rows; each pixel's top byte is FF and the rest
// comes from the pixel index times a fixed factor.
void AddPicture(TRukSkinImageSet& set, int32_t dpi) {
  TRukSkinImage picture;
  picture.SetSize(dpi / 4, 9);
  uint32_t* bits = picture.PixelsForWrite();
  for (int32_t n = 0; n < picture.Width() * 9; ++n) bits[n] = 0xFF000000u | static_cast<uint32_t>(n * 2654435761u);
  set.Add(dpi, picture);
}

std::string ImageSummary(TRukSkinImageSetItem& image) {
  // Four bytes per pixel: the 36x9 picture is checksummed over 1296 bytes.
  const size_t bytes = static_cast<size_t>(image.Width()) * static_cast<size_t>(image.Height()) * 4;
  return std::to_string(image.Dpi()) + ":" + std::to_string(image.Width()) + "x" + std::to_string(image.Height()) +
         ":" + std::to_string(rukChecksum(image.PixelsForRead(), bytes)) + " ";
}

std::string ImageSetSummary(TRukSkinImageSet& set) {
  std::string summary;
  for (int n = 0; n < set.Count(); ++n) summary += ImageSummary(set.Item(n));
  return summary;
}

// Built once and kept; the count check stops later calls from adding the pictures again, so
// expected summaries and written bytes come from the same two pictures.
TRukSkinImageSet& SampleSet() {
  static TRukSkinImageSet set;
  if (set.Count() < 2) {
    AddPicture(set, 96);
    AddPicture(set, 144);
  }
  return set;
}

std::string ImageSetBytes() {
  TRukMemoryStream stream;
  SampleSet().SaveToStream(stream);
  return Bytes(stream);
}

std::string ImageBytes() {
  TRukMemoryStream stream;
  SampleSet().Item(1).SaveToStream(stream);
  return Bytes(stream);
}

std::string ReadImageSet(TRukStream& stream) {
  TRukSkinImageSet set;
  set.LoadFromStream(stream);
  return ImageSetSummary(set);
}

std::string ReadImage(TRukStream& stream) {
  // Made for 144 DPI, the second picture added to the sample set, whose bytes ImageBytes writes.
  TRukSkinImageSetItem image(144);
  image.LoadFromStream(stream);
  return ImageSummary(image);
}

// The skin and image cases have no file reader, so only their stream paths are checked.
std::vector<TReaderCase> Cases() {
  const std::string ini = kIniText;
  return {
      {"XML text", kXmlText, kXmlSaved, ReadXml, ReadXmlFile},
      {"SXML", Sxml(), kXmlSaved, ReadXml, ReadXmlFile},
      {"BXML", Bxml(), kXmlSaved, ReadXml, ReadXmlFile},
      {"INI, UTF-8", ini, ini, ReadIni, ReadIniFile},
      {"INI, UTF-16LE", Utf16LEWithMark(ini), ini, ReadIni, ReadIniFile},
      {"language file", kLanguage, kLanguageRead, ReadLanguage, ReadLanguageFile},
      {"package", Package(), ExpectedListing(), ReadPackage, ReadPackageFile},
      {"skin file", SkinFileBytes(), SkinItemCount(SkinFileBytes()), ReadSkinFile},
      {"skin image set", ImageSetBytes(), ImageSetSummary(SampleSet()), ReadImageSet},
      {"skin image", ImageBytes(), ImageSummary(SampleSet().Item(1)), ReadImage},
  };
}

// What the reader made of the stream, and where it left the stream relative
// to where it began; an error as its message.
struct TOutcome {
  std::string read;
  int64_t consumed = 0;
};

// consumed is -1 on an error, so when a reader fails the consumed checks below pass only if the
// matching read failed too.
TOutcome ReadFrom(const TStreamReader& read, TRukStream& stream) {
  int64_t start = stream.Position();
  try {
    std::string text = read(stream);
    return {text, stream.Position() - start};
  } catch (const ERukException& e) {
    return {"error: " + Utf8(e.Message()), -1};
  }
}

std::string ReadFromFile(const TFileReader& read, const std::u16string& fileName) {
  try {
    return read(fileName);
  } catch (const ERukException& e) {
    return "error: " + Utf8(e.Message());
  }
}

// Its length without the terminating zero, sizeof kPrefix - 1 = 6, is how far each prefixed stream
// is advanced before the reader starts.
const char kPrefix[] = "prefix";  // read through the stream before the reader starts
}  // namespace

TEST(ReadersOnFiles, EveryReaderReadsTheSameFromAFileAsFromMemory) {
  TDefaultCodePageScope codePage(0);  // language files set it
  TScratchFolder folder("vexal-readers");
  const std::u16string plain = folder.File("plain"), prefixed = folder.File("prefixed");
  for (const TReaderCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    // The same two files are rewritten for each case.
    WriteFileBytes(plain, c.bytes);
    WriteFileBytes(prefixed, kPrefix + c.bytes);

    TRukMemoryStream memory = StreamOf(c.bytes);
    const TOutcome fromMemory = ReadFrom(c.read, memory);
    EXPECT_EQ(fromMemory.read, c.expected);

    TRukMemoryStream memoryAfterPrefix = StreamOf(kPrefix + c.bytes);
    // Starts just past the prefix; its consumed count is what the prefixed file must match.
    memoryAfterPrefix.SetPosition(sizeof kPrefix - 1);
    const TOutcome fromMemoryAfterPrefix = ReadFrom(c.read, memoryAfterPrefix);
    EXPECT_EQ(fromMemoryAfterPrefix.read, c.expected);

    {
      // Scoped so the file is closed before the next case rewrites it.
      TRukBufferedFileStream file(plain, fmOpenRead | fmShareDenyWrite);
      const TOutcome fromFile = ReadFrom(c.read, file);
      EXPECT_EQ(fromFile.read, c.expected);
      // The position left behind must match memory too, not only the text read.
      EXPECT_EQ(fromFile.consumed, fromMemory.consumed);
    }
    {
      // A small buffer, partly handed out already: the reader's reads cross
      // its edges, and read-ahead is pending whenever it asks for the size.
      TRukBufferedFileStream file(prefixed, fmOpenRead | fmShareDenyWrite, 16);
      char prefix[sizeof kPrefix - 1];
      // With a 16-byte buffer, reading the 6-byte prefix leaves read-ahead pending when the reader
      // begins.
      file.ReadBuffer(prefix, sizeof prefix);
      const TOutcome fromFileAfterPrefix = ReadFrom(c.read, file);
      EXPECT_EQ(fromFileAfterPrefix.read, c.expected);
      EXPECT_EQ(fromFileAfterPrefix.consumed, fromMemoryAfterPrefix.consumed);
    }
    if (c.readFile) {
      // No consumed count here, as the reader opens and closes the file itself.
      EXPECT_EQ(ReadFromFile(c.readFile, plain), c.expected);
    }
  }
}
