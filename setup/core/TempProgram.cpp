/*
 * Makes a new private folder below the temporary folder, writes each file there as a new file,
 * holds it open against writers and deleters, and checks it before starting the first file added.
 * The expected order is the constructor, AddFile or AddCopy, Start, and optionally
 * KeepUntilRestart. files_ and held_ grow together; VerifyNothingElse compares the folder's
 * contents with files_. The destructor closes every held handle first and then deletes the folder,
 * unless KeepUntilRestart handed it to the next restart.
 */
#include "setup/core/TempProgram.h"

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Streams.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"
#include "Ruk/Base/Win/PrivateFolder.h"
#include "Ruk/Base/Win/SysPath.h"
#include "setup/core/actions/FileDigest.h"

namespace {
// Only a seed: counter, shifted process id and tick count differ between processes starting
// together, but uniqueness comes from folder creation failing on taken names.
uint32_t NameSeed() {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return static_cast<uint32_t>(counter.QuadPart) ^ (GetCurrentProcessId() << 16) ^ GetTickCount();
}

std::u16string CreateUniqueFolder(const std::u16string& parent, const std::u16string& prefix) {
  uint32_t seed = NameSeed();
  for (int attempt = 0; attempt < 1000; ++attempt) {
    // A linear congruential step that wraps modulo 2^32 through uint32_t, so each attempt yields a
    // new 8-digit hexadecimal name.
    seed = seed * 1664525u + 1013904223u;
    std::u16string folder = parent + prefix + rukIntToHex(seed, 8);
    if (rukCreatePrivateDirectory(folder)) return rukIncludeTrailingPathDelimiter(folder);
    // A taken name means another try; any other error raises at once. After 1000 taken names
    // ERROR_ALREADY_EXISTS is raised for the parent.
    if (GetLastError() != ERROR_ALREADY_EXISTS) rukRaiseLastOSError(folder);
  }
  throw ERukOSError(ERROR_ALREADY_EXISTS, parent);
}

// A new file only: a name that someone took first, a link too, fails.
void WriteNewFile(const std::u16string& path, TRukStream& content) {
  // CREATE_NEW fails when the name already exists; share mode 0 keeps everyone else out while
  // writing.
  TRukHandle file(CreateFileW(rukSysPath(path), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) rukRaiseLastOSError(path);
  std::vector<uint8_t> buffer(256 * 1024);
  // Rewound so that content read before is still written whole.
  content.SetPosition(0);
  for (;;) {
    size_t count = content.Read(buffer.data(), buffer.size());
    if (count == 0) break;
    DWORD written = 0;
    // A short write is treated as a failure too.
    if (!WriteFile(file.Get(), buffer.data(), static_cast<DWORD>(count), &written, nullptr) || written != count)
      rukRaiseLastOSError(path);
  }
}

// Readable by anyone, writable and deletable by nobody while held.
TRukHandle HoldFile(const std::u16string& path) {
  TRukHandle file(CreateFileW(rukSysPath(path), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) rukRaiseLastOSError(path);
  return file;
}

// Reads the held file through its own handle, from the start.
class THeldFileStream : public TRukStream {
 public:
  explicit THeldFileStream(HANDLE file) : file_(file) {}
  size_t Read(void* buffer, size_t count) override {
    DWORD done = 0;
    // ReadFile takes a DWORD count, so one call reads at most 2^30 bytes.
    if (!ReadFile(file_, buffer, static_cast<DWORD>(std::min<size_t>(count, 1 << 30)), &done, nullptr))
      throw ERukStreamReadError();
    return done;
  }
  // The stream only reads: writing and resizing throw.
  size_t Write(const void*, size_t) override { throw ERukStreamWriteError(); }
  int64_t Seek(int64_t offset, TRukSeekOrigin origin) override {
    LARGE_INTEGER distance, position;
    distance.QuadPart = offset;
    if (!SetFilePointerEx(file_, distance, &position, static_cast<DWORD>(origin))) throw ERukStreamReadError();
    return position.QuadPart;
  }
  void SetSize(int64_t) override { throw ERukStreamWriteError(); }

 private:
  HANDLE file_;
};
}  // namespace

// Empty by default; only tests set it.
std::function<void(const std::u16string& file)> TInstallerTempProgram::AfterWrite;

TInstallerTempProgram::TInstallerTempProgram(const std::u16string& tempFolder, const std::u16string& prefix)
    : folder_(CreateUniqueFolder(tempFolder, prefix)) {
  // Held from here on, nobody can rename the folder and put another in its place.
  folderHandle_ = rukHoldDirectory(folder_);
  // The final path resolves links, so finalFolder_ names where the folder really is; VerifyHeld
  // compares held files against it.
  finalFolder_ = folderHandle_ ? rukGetFinalPath(folderHandle_.Get()) : u"";
  if (finalFolder_.empty()) {
    DWORD error = GetLastError();
    rukRemoveDirectory(folder_);
    // The folder just made is removed before throwing; an error of 0 is replaced by
    // ERROR_INVALID_HANDLE so the exception carries a real code.
    throw ERukOSError(error ? error : ERROR_INVALID_HANDLE, folder_);
  }
  finalFolder_ = rukIncludeTrailingPathDelimiter(finalFolder_);
}

TInstallerTempProgram::~TInstallerTempProgram() {
  // Held files refuse deletion, so every handle is closed before the folder goes.
  held_.clear();
  folderHandle_.Reset();
  // Also whatever another program put there: links go as links.
  if (!kept_) rukDeleteDirectory(folder_, true);
}

std::u16string TInstallerTempProgram::AddFile(const std::u16string& name, TRukStream& content) {
  const std::u16string file = folder_ + name;
  WriteNewFile(file, content);
  // Recorded before holding, so VerifyNothingElse and KeepUntilRestart know the file even when a
  // later check throws.
  files_.push_back(file);
  if (AfterWrite) AfterWrite(file);
  TRukHandle held = HoldFile(file);
  // The held handle is new, so its stream reads the file from offset 0 for the digest.
  VerifyHeld(file, InstallerMd5Text(content), held.Get());
  held_.push_back(std::move(held));
  return file;
}

std::u16string TInstallerTempProgram::AddCopy(const std::u16string& source) {
  const std::u16string name = rukExtractFileName(source);
  try {
    // fmShareDenyWrite keeps the source from changing while it is copied.
    TRukBufferedFileStream content(source, fmOpenRead | fmShareDenyWrite);
    return AddFile(name, content);
  } catch (const ERukFileOpenError& e) {
    throw ERukOSError(e.ErrorCode(), source + u" -> " + folder_ + name);
  } catch (const ERukOSError& e) {
    throw ERukOSError(e.ErrorCode(), source + u" -> " + folder_ + name);
  }
}

// The handle must lead to the file of that name in this folder, not through
// a link elsewhere, and hold the bytes that were written.
void TInstallerTempProgram::VerifyHeld(const std::u16string& file, const std::u16string& digest, HANDLE held) const {
  THeldFileStream stream(held);
  // Compared without regard to case; a file replaced by a link elsewhere resolves to another final
  // path and fails.
  if (!rukSameText(rukGetFinalPath(held), finalFolder_ + rukExtractFileName(file)) ||
      InstallerMd5Text(stream) != digest)
    throw ERukException(u"\"" + file + u"\" was changed by another program before it could be started");
}

void TInstallerTempProgram::VerifyNothingElse() const {
  TRukFindFileInfo info;
  for (bool found = rukFindFirst(folder_, {}, {}, rfkAll, info); found; found = rukFindNext(info)) {
    bool ours = false;
    // Each entry's name must equal the name of a file in files_, in any case.
    for (const std::u16string& file : files_) ours = ours || rukSameText(rukExtractFileName(file), info.Name);
    if (!ours)
      throw ERukException(u"\"" + info.FullName() + u"\" was put by another program beside a program to be started");
  }
}

TRukHandle TInstallerTempProgram::Start(const std::u16string& parameters) {
  // No file was added and held, so there is nothing to start.
  if (held_.empty()) throw ERukOSError(ERROR_FILE_NOT_FOUND, folder_);
  VerifyNothingElse();
  const std::u16string& program = files_.front();
  // Quoted so spaces in the folder path survive; empty parameters still leave the trailing space.
  std::u16string commandLine = u"\"" + program + u"\" " + parameters;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(rukW(program), rukW(commandLine), nullptr, nullptr, FALSE, 0, nullptr, rukW(folder_), &startup,
                      &started))
    return {};
  CloseHandle(started.hThread);
  return TRukHandle(started.hProcess);
}

void TInstallerTempProgram::KeepUntilRestart() {
  // Set first so the destructor leaves the folder in place.
  kept_ = true;
  for (const std::u16string& file : files_) rukDeleteAtReboot(file);
  // After its files, so that the folder is empty when its turn comes.
  rukDeleteAtReboot(rukExcludeTrailingPathDelimiter(folder_));
}
