/*
 * Round-trips INI files and streams through their byte encodings. It checks byte order mark
 * detection, the default code page fallback, the encoding chosen for new files, and that
 * UpdateFile reuses the encoding found at load. It also covers save-on-destruction and replacing a
 * read-only file. I/O failures are checked to come back as false results with the file name and
 * Modified state kept. Each test works in its own scratch folder.
 */
#include <gtest/gtest.h>

#include "ReadOnlyFile.h"
#include "Ruk/Base/FileFormats/INI.h"
#include "Ruk/Base/Streams.h"
#include "tests/support/DefaultCodePageScope.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

using namespace std::string_literals;

namespace {
// The text every BOM case must load to. Saving adds a blank line after each section, and the
// source bytes already end with one, so a reload and save gives back the same bytes.
const std::u16string kText = u"[S]\r\nk=\u0416\u00E9\r\n\r\n";

class IniFiles : public ::testing::Test {
 protected:
  TScratchFolder folder_{"vexal-ini"};
};
}  // namespace

TEST_F(IniFiles, ByteOrderMarksAreDetectedAndKeptOnUpdate) {
  struct Case {
    const char* name;
    std::string bytes;
    TRukTextEncoding encoding;
  } cases[] = {
      {"utf8", "\xEF\xBB\xBF[S]\r\nk=\xD0\x96\xC3\xA9\r\n\r\n", TRukTextEncoding::UTF8()},
      {"utf16le", "\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0\x16\x04\xE9\0\r\0\n\0\r\0\n\0"s,
       TRukTextEncoding::UTF16LE()},
      {"utf16be", "\xFE\xFF\0[\0S\0]\0\r\0\n\0k\0=\x04\x16\0\xE9\0\r\0\n\0\r\0\n"s,
       TRukTextEncoding::UTF16BE()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::u16string path = folder_.File(c.name);
    WriteFileBytes(path, c.bytes);
    TRukIniFile ini(path);
    EXPECT_EQ(ini.SaveToString(), kText);
    EXPECT_EQ(ini.Encoding(), c.encoding);
    EXPECT_FALSE(ini.Modified());
    // With nothing modified, UpdateFile has no work to do and still reports success.
    EXPECT_TRUE(ini.UpdateFile());  // nothing to save
    ini.WriteString(u"S", u"k", u"\u0416\u00E9");
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_FALSE(ini.Modified());
    // The write goes out in the encoding found at load, mark included, so the file bytes are
    // unchanged.
    EXPECT_EQ(ReadFileBytes(path), c.bytes);
  }
}

TEST_F(IniFiles, TextWithoutMarkUsesTheDefaultCodePageBothWays) {
  // The scope sets the default code page to 1251 for this test only. A file without a mark is
  // decoded and re-encoded with it.
  TDefaultCodePageScope codePage(1251);
  std::u16string path = folder_.File("cyrillic.ini");
  WriteFileBytes(path, "[\xD0\xE0\xE7\xE4\xE5\xEB]\r\nk=\xC0\r\n");
  TRukIniFile ini(path);
  EXPECT_EQ(ini.Encoding(), TRukTextEncoding::CodePage(1251));
  EXPECT_EQ(ini.ReadString(u"\u0420\u0430\u0437\u0434\u0435\u043B", u"k", u""), u"\u0410");
  ini.WriteString(u"\u0420\u0430\u0437\u0434\u0435\u043B", u"k", u"\u0411");
  ASSERT_TRUE(ini.UpdateFile());
  // Same code page on the way back. The single changed value byte and the added trailing blank
  // line are the only differences from the input.
  EXPECT_EQ(ReadFileBytes(path), "[\xD0\xE0\xE7\xE4\xE5\xEB]\r\nk=\xC1\r\n\r\n");
}

TEST_F(IniFiles, UndecodableTextFallsBackToTheDefaultCodePageWithoutTheMark) {
  TDefaultCodePageScope codePage(1251);
  TRukMemoryStream stream;
  std::string bytes = "\xEF\xBB\xBF[S]\r\nk=\xC0\xC1\r\n";  // a BOM, then bytes that are not UTF-8
  stream.WriteBuffer(bytes.data(), bytes.size());
  stream.SetPosition(0);
  TRukIniFile ini;
  ini.LoadFromStream(stream);
  // When the bytes after a UTF-8 mark fail to decode, the loader falls back to the default code
  // page. The mark bytes are dropped, not kept as text.
  EXPECT_EQ(ini.Encoding(), TRukTextEncoding::CodePage(1251));
  EXPECT_EQ(ini.SaveToString(), u"[S]\r\nk=\u0410\u0411\r\n\r\n");
}

TEST_F(IniFiles, StreamsDecodeFromTheirPositionAndOddUtf16DropsTheLastByte) {
  TRukMemoryStream stream;
  std::string bytes("skip\xFF\xFE[\0S\0]\0\n\0k\0=\0v\0\n", 21);
  stream.WriteBuffer(bytes.data(), bytes.size());
  // Decoding starts at the stream's current position, so the first four bytes are skipped. The 15
  // bytes after the UTF-16LE mark make seven characters, and the lone last byte is dropped. That
  // leaves "k=v" with no line break, which still parses.
  stream.SetPosition(4);
  TRukIniFile ini;
  ini.LoadFromStream(stream);
  EXPECT_EQ(ini.ReadString(u"S", u"k", u""), u"v");
  // Loading from a stream marks the object modified, as LoadFromString does.
  EXPECT_TRUE(ini.Modified());
}

TEST_F(IniFiles, SaveToStreamWritesTheEncodingsMark) {
  TRukIniFile ini;
  ini.WriteString(u"S", u"k", u"v");
  TRukMemoryStream utf16, utf8, ansi;
  ini.SaveToStream(utf16);
  ini.SaveToStream(utf8, TRukTextEncoding::UTF8());
  ini.SaveToStream(ansi, TRukTextEncoding::CodePage(1252));
  auto text = [](TRukMemoryStream& s) { return std::string(s.Bytes().begin(), s.Bytes().end()); };
  // The default SaveToStream encoding is UTF-16LE with its mark. UTF-8 also gets a mark, and a
  // code page gets none.
  EXPECT_EQ(text(utf16).substr(0, 4), "\xFF\xFE[\0"s);
  EXPECT_EQ(text(utf8), "\xEF\xBB\xBF[S]\r\nk=v\r\n\r\n");
  EXPECT_EQ(text(ansi), "[S]\r\nk=v\r\n\r\n");
}

TEST_F(IniFiles, NewFileIsSavedAsUtf16WithMark) {
  std::u16string path = folder_.File("new.ini");
  TRukIniFile ini(path);
  EXPECT_TRUE(ini.IsEmpty());
  EXPECT_FALSE(ini.Modified());
  ini.WriteInteger(u"S", u"n", 5);
  ASSERT_TRUE(ini.UpdateFile());
  // The \000 escape keeps the digit 5 out of the octal escape. A shorter "\05" would be read as
  // one byte of value 5.
  EXPECT_EQ(ReadFileBytes(path), "\xFF\xFE[\0S\0]\0\r\0\n\0n\0=\0005\0\r\0\n\0\r\0\n\0"s);
}

TEST_F(IniFiles, AutoSaveOnDestructionOnlyWhenModified) {
  std::u16string path = folder_.File("auto.ini");
  { TRukIniFile untouched(path, true); }
  // A file that is never modified is not created on destruction, even with auto-save on.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(path)));
  {
    TRukIniFile ini(path, true);
    ini.WriteString(u"S", u"k", u"v");
  }
  EXPECT_EQ(TRukIniFile(path).ReadString(u"S", u"k", u""), u"v");
  {
    // With auto-save off, the change made here is lost, and the file keeps "v".
    TRukIniFile noSave(path, false);
    noSave.WriteString(u"S", u"k", u"changed");
  }
  EXPECT_EQ(TRukIniFile(path).ReadString(u"S", u"k", u""), u"v");
}

TEST_F(IniFiles, SaveToFileReplacesAReadOnlyFile) {
  std::u16string path = folder_.File("locked.ini");
  WriteFileBytes(path, "old");
  SetReadOnly(path);
  ASSERT_TRUE(IsReadOnly(path));
  TRukIniFile ini;
  ini.WriteString(u"S", u"k", u"v");
  ASSERT_TRUE(ini.SaveToFile(path, TRukTextEncoding::UTF8()));
  // SaveToFile clears the read-only attribute and replaces the content instead of failing.
  EXPECT_FALSE(IsReadOnly(path));
  EXPECT_EQ(ReadFileBytes(path), "\xEF\xBB\xBF[S]\r\nk=v\r\n\r\n");
}

TEST_F(IniFiles, FailuresAreResultsNotExceptions) {
  TRukIniFile ini;
  ini.WriteString(u"S", u"k", u"v");
  std::u16string impossible = folder_.File("no-such-folder/x.ini");
  // A missing parent folder is not created. The save just returns false.
  EXPECT_FALSE(ini.SaveToFile(impossible));
  EXPECT_FALSE(ini.UpdateFile());  // no file name yet

  ini.LoadFromFile(impossible);  // missing: empty, not modified, remembered for saving
  EXPECT_TRUE(ini.IsEmpty());
  EXPECT_FALSE(ini.Modified());
  EXPECT_EQ(ini.FileName(), impossible);
  ini.WriteString(u"S", u"k", u"v");
  EXPECT_FALSE(ini.UpdateFile());
  EXPECT_TRUE(ini.Modified());  // still to be saved

  ini.LoadFromFile(folder_.Folder());  // a folder is no file
  EXPECT_TRUE(ini.IsEmpty());
}
