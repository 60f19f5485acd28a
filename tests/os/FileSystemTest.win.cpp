/*
 * Exercises the Windows file-system wrappers against the real disk: temporary and module paths,
 * telling files from folders, copying, moving and attributes, creating folder chains, paths of 300
 * characters both local and through a network share, and the current directory with name
 * expansion. Each test builds its own TOsTestFolder, whose destructor deletes it with everything
 * below, so tests share no files. The network test also links a share into place from the Linux
 * side through the UnixSide helpers and removes that link at its end.
 */
#include <gtest/gtest.h>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "OsTestFolder.h"
#include "UnixSide.h"

namespace {

// A folder chain below `base` long enough that base + chain + "\file.txt"
// has `length` characters.
std::u16string LongFolder(const std::u16string& base, size_t length) {
  // Worked for length 300: runs of 50 'd' plus a delimiter are added while the folder is more than
  // 69 characters short of 300, then a run of 'e' plus a delimiter brings the folder to length - 9
  // = 291 characters, so appending "file.txt" gives 299 and one more character gives exactly 300.
  std::u16string folder = base;
  while (folder.size() + 60 < length - 9) folder += std::u16string(50, u'd') + u"\\";
  folder += std::u16string(length - 9 - folder.size() - 1, u'e') + u"\\";
  return folder;
}

TEST(FileSystem, TempAndModulePaths) {
  std::u16string temp = rukGetTempPath();
  EXPECT_EQ(temp.back(), u'\\');
  EXPECT_TRUE(rukDirectoryExists(temp));
  std::u16string module = rukGetModuleFileName();
  EXPECT_TRUE(rukEndsText(u"\\os_tests.exe", module)) << rukToUtf8(module);
  EXPECT_TRUE(rukFileExists(module));
  EXPECT_EQ(rukGetModulePath(), rukExtractFilePath(module));

  // rukGetTempFileName creates the file it names, empty, so the test has to delete it itself.
  std::u16string unique = rukGetTempFileName(u"vx");
  EXPECT_TRUE(rukFileExists(unique));
  EXPECT_EQ(rukFileSize(unique), 0);
  EXPECT_TRUE(rukDeleteFile(unique));
  EXPECT_FALSE(rukFileExists(unique));
}

TEST(FileSystem, ExistsTellsFilesFromFolders) {
  TOsTestFolder folder;
  std::u16string file = folder.Path + u"a.txt";
  ASSERT_TRUE(TOsTestFolder::WriteFile(file, "hello"));
  EXPECT_TRUE(rukFileExists(file));
  EXPECT_FALSE(rukDirectoryExists(file));
  EXPECT_TRUE(rukDirectoryExists(folder.Path));
  EXPECT_FALSE(rukFileExists(folder.Path));
  EXPECT_FALSE(rukFileExists(folder.Path + u"missing"));
  // A drive letter that does not exist reads as a missing folder rather than an error.
  EXPECT_FALSE(rukDirectoryExists(u"Q:\\surely\\not\\there\\"));
  EXPECT_EQ(rukFileSize(file), 5);
  // A missing file reports size 0, the same as an empty one, so size alone cannot tell them apart.
  EXPECT_EQ(rukFileSize(folder.Path + u"missing"), 0);
}

TEST(FileSystem, CopyMoveAndReadOnly) {
  TOsTestFolder folder;
  std::u16string source = folder.Path + u"s.txt", target = folder.Path + u"t.txt";
  ASSERT_TRUE(TOsTestFolder::WriteFile(source, "one"));
  // With the third argument true the copy refuses an existing target; with false it overwrites,
  // which the read-back of "two" proves.
  EXPECT_TRUE(rukCopyFile(source, target, true));
  EXPECT_FALSE(rukCopyFile(source, target, true));
  ASSERT_TRUE(TOsTestFolder::WriteFile(source, "two"));
  EXPECT_TRUE(rukCopyFile(source, target, false));
  EXPECT_EQ(TOsTestFolder::ReadFile(target), "two");

  // Moving does not replace an existing target, so the source stays and the next move can still
  // succeed.
  EXPECT_FALSE(rukMoveFile(source, target));  // target exists
  EXPECT_TRUE(rukMoveFile(source, folder.Path + u"m.txt"));
  EXPECT_FALSE(rukFileExists(source));

  // The read-only attribute blocks deletion until setting the attributes to 0 clears it.
  ASSERT_TRUE(rukFileSetAttr(target, FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(rukDeleteFile(target));
  EXPECT_TRUE(rukFileSetAttr(target, 0));
  EXPECT_TRUE(rukDeleteFile(target));
}

TEST(FileSystem, ForceDirectories) {
  TOsTestFolder folder;
  // An empty path is a failure, not a success that does nothing.
  EXPECT_FALSE(rukForceDirectories(u""));
  EXPECT_TRUE(rukForceDirectories(folder.Path + u"a\\b\\c\\"));
  EXPECT_TRUE(rukDirectoryExists(folder.Path + u"a\\b\\c"));
  // Only the folders above the file name are created; the file itself is not.
  EXPECT_TRUE(rukForceFileDirectories(folder.Path + u"x\\y\\file.txt"));
  EXPECT_TRUE(rukDirectoryExists(folder.Path + u"x\\y\\"));
  EXPECT_FALSE(rukFileExists(folder.Path + u"x\\y\\file.txt"));
  ASSERT_TRUE(TOsTestFolder::WriteFile(folder.Path + u"plain", "f"));
  // A plain file in the middle of the chain makes creation fail, as does a drive that does not
  // exist.
  EXPECT_FALSE(rukForceDirectories(folder.Path + u"plain\\sub"));
  EXPECT_FALSE(rukForceDirectories(u"Q:\\no\\such\\drive"));
}

TEST(FileSystem, PathsOf300CharactersGoThroughTheLongForm) {
  TOsTestFolder folder;
  std::u16string longFolder = LongFolder(folder.Path, 300);
  std::u16string file = longFolder + u"file.txt";
  ASSERT_EQ(file.size(), 299u);
  file += u"x";
  ASSERT_TRUE(rukForceDirectories(longFolder));
  EXPECT_TRUE(rukDirectoryExists(longFolder));
  ASSERT_TRUE(TOsTestFolder::WriteFile(folder.Path + u"short.txt", "abc"));
  EXPECT_TRUE(rukCopyFile(folder.Path + u"short.txt", file));
  EXPECT_TRUE(rukFileExists(file));
  EXPECT_EQ(rukFileSize(file), 3);
  EXPECT_TRUE(rukFileSetAttr(file, FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(rukFileGetAttr(file) & FILE_ATTRIBUTE_HIDDEN, uint32_t(FILE_ATTRIBUTE_HIDDEN));
  EXPECT_TRUE(rukMoveFile(file, longFolder + u"moved.txt"));
  EXPECT_TRUE(rukDeleteFile(longFolder + u"moved.txt"));
  EXPECT_FALSE(rukFileExists(longFolder + u"moved.txt"));
  // The parents of longFolder stay until the test folder's destructor deletes the whole tree.
  EXPECT_TRUE(rukRemoveDirectory(longFolder));
  EXPECT_FALSE(rukDirectoryExists(longFolder));
}

// Wine resolves \\server\share through the prefix's dosdevices\unc folder; a
// share made there from the Linux side is a real network path to the program.
TEST(FileSystem, NetworkPathsOf300CharactersGoThroughTheUncForm) {
  TOsTestFolder folder(u"unc");
  std::string dosDevices = UnixPath(u"C:\\");
  dosDevices = dosDevices.substr(0, dosDevices.rfind("/c:"));
  // The share name carries the process id, so concurrent runs use different links; the link points
  // at the local test folder, so both paths name the same files.
  std::string share = dosDevices + "/unc/vexal-test-host/share" + std::to_string(GetCurrentProcessId());
  ASSERT_TRUE(RunUnixShell("mkdir -p " + ShellQuote(dosDevices + "/unc/vexal-test-host") + " && ln -sfn " +
                           ShellQuote(UnixPath(folder.Path)) + " " + ShellQuote(share)));
  std::u16string unc = u"\\\\vexal-test-host\\share" + rukIntToStr(GetCurrentProcessId()) + u"\\";
  ASSERT_TRUE(TOsTestFolder::WriteFile(folder.Path + u"small.txt", "unc"));
  EXPECT_TRUE(rukFileExists(unc + u"small.txt"));

  std::u16string longFolder = LongFolder(unc, 300);
  std::u16string file = longFolder + u"file.txtx";
  // 291 characters of folder plus the nine of "file.txtx".
  ASSERT_EQ(file.size(), 300u);
  EXPECT_TRUE(rukForceDirectories(longFolder));
  EXPECT_TRUE(rukCopyFile(unc + u"small.txt", file));
  EXPECT_TRUE(rukFileExists(file));
  EXPECT_EQ(rukFileSize(file), 3);
  // The same file as seen through the local path.
  EXPECT_TRUE(rukFileExists(folder.Path + file.substr(unc.size())));
  EXPECT_TRUE(rukDeleteFile(file));
  EXPECT_FALSE(rukFileExists(folder.Path + file.substr(unc.size())));
  // Deletes, through the network path, the first folder of the chain, whose name is the text from
  // the end of the share root up to the next delimiter.
  EXPECT_TRUE(rukDeleteDirectory(unc + longFolder.substr(unc.size(), longFolder.find(u'\\', unc.size()) - unc.size())));
  // Removes only the link; the folder it pointed at is deleted by the TOsTestFolder destructor.
  RunUnixShell("rm -f " + ShellQuote(share));
}

TEST(FileSystem, CurrentDirAndExpandFileName) {
  TOsTestFolder folder;
  // The current directory belongs to the whole process, so it is saved here and set back before
  // the short-name checks.
  std::u16string saved = rukGetCurrentDir();
  std::u16string longName = folder.Path + u"A Rather Long Folder Name\\";
  ASSERT_TRUE(rukForceDirectories(longName));
  ASSERT_TRUE(TOsTestFolder::WriteFile(longName + u"Some Long File Name.text"));
  ASSERT_TRUE(rukSetCurrentDir(folder.Path));
  // The delimiter is added before comparing, since folder.Path always ends with one.
  EXPECT_EQ(rukIncludeTrailingPathDelimiter(rukGetCurrentDir()), folder.Path);
  // A relative name is expanded against the current directory, here folder.Path.
  EXPECT_EQ(rukExpandFileName(u".\\A Rather Long Folder Name\\x.txt"), longName + u"x.txt");
  // The ".." is collapsed, so the long folder drops out of the result.
  EXPECT_EQ(rukExpandFileName(longName + u"..\\y"), folder.Path + u"y");
  // An already absolute name comes back unchanged.
  EXPECT_EQ(rukExpandFileName(u"C:\\plain"), u"C:\\plain");
  EXPECT_FALSE(rukSetCurrentDir(folder.Path + u"missing"));
  ASSERT_TRUE(rukSetCurrentDir(saved));

  wchar_t shortName[MAX_PATH] = {};
  std::u16string file = longName + u"Some Long File Name.text";
  // The system's 8.3 short name of the file contains a '~'; expanding it has to give back the long
  // name.
  ASSERT_GT(GetShortPathNameW(rukW(file), shortName, MAX_PATH), 0u);
  std::u16string shortText = rukFromW(shortName);
  ASSERT_NE(shortText.find(u'~'), std::u16string::npos) << rukToUtf8(shortText);
  EXPECT_TRUE(rukSameText(rukExpandFileName(shortText), file)) << rukToUtf8(rukExpandFileName(shortText));
}

}  // namespace
