/*
 * Runs the Windows build of the tool under Wine. It joins the program and the arguments into a
 * quoted command line, creates the output file as an inheritable handle that serves as both
 * standard output and standard error, and starts the process with handle inheritance on. It then
 * waits for the process and returns its exit code. TScopedHandle closes each handle on every
 * return path, and -1 means the file could not be created or the process did not start.
 */
#include <windows.h>

#include "RunTool.h"
#include "Ruk/Base/Strings.h"

namespace {
class TScopedHandle {
 public:
  explicit TScopedHandle(HANDLE handle) : handle_(handle) {}
  ~TScopedHandle() {
    // Null and INVALID_HANDLE_VALUE both mean there is no handle; CreateFileW reports failure with
    // the latter.
    if (handle_ && handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  TScopedHandle(const TScopedHandle&) = delete;
  TScopedHandle& operator=(const TScopedHandle&) = delete;
  HANDLE Get() const { return handle_; }
  bool Valid() const { return handle_ && handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};
}  // namespace

// The build folder is a Linux path; Wine shows the Linux root as drive Z:.
std::filesystem::path PackageToolPath() {
  return std::filesystem::path(u"Z:" + rukFromUtf8(VEXAL_BINARY_DIR)) / "tools/package/vexalpkg.exe";
}

int RunTool(const std::vector<std::u16string>& arguments, const std::filesystem::path& outputFile) {
  std::u16string program = PackageToolPath().u16string();
  std::u16string commandLine = u"\"" + program + u"\"";
  // Each argument is wrapped in quotes so that a path with spaces stays one argument.
  for (const auto& argument : arguments) commandLine += u" \"" + argument + u"\"";

  // The inherit flag here, together with TRUE passed to CreateProcessW, lets the child write to
  // this handle.
  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  TScopedHandle output(CreateFileW(outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inheritable, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!output.Valid()) return -1;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = output.Get();
  startup.hStdError = output.Get();
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(rukW(program), rukW(commandLine), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process))
    return -1;
  TScopedHandle processHandle(process.hProcess), threadHandle(process.hThread);
  // The exit code is read only after the wait, so it is the final code.
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  return static_cast<int>(code);
}
