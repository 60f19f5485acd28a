#pragma once
// A fresh folder below the temporary folder for one test, removed afterwards,
// and small helpers to lay out files in it.
#include <windows.h>

#include <string>

#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/FileSystem.h"

class TOsTestFolder {
 public:
  explicit TOsTestFolder(const std::u16string& name = u"os") {
    Path = rukGetTempPath() + u"vexal-" + name + u"-" + rukIntToStr(GetCurrentProcessId()) + u"-" +
           rukIntToStr(counter_++) + u"\\";
    rukDeleteDirectory(Path, true);
    rukForceDirectories(Path);
  }
  ~TOsTestFolder() { rukDeleteDirectory(Path, true); }
  TOsTestFolder(const TOsTestFolder&) = delete;
  TOsTestFolder& operator=(const TOsTestFolder&) = delete;

  // Writes `text` (as bytes) to a file below the folder, creating its parents.
  static bool WriteFile(const std::u16string& fileName, const std::string& text = "x") {
    if (!rukForceFileDirectories(fileName)) return false;
    TRukHandle file(CreateFileW(rukW(rukLongPath(fileName)), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file && ::WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size();
  }

  static std::string ReadFile(const std::u16string& fileName) {
    TRukHandle file(CreateFileW(rukW(rukLongPath(fileName)), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                0, nullptr));
    std::string text(4096, '\0');
    DWORD read = 0;
    if (!file || !::ReadFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &read, nullptr)) return {};
    text.resize(read);
    return text;
  }

  std::u16string Path;  // with trailing delimiter

 private:
  static inline int counter_ = 0;
};
