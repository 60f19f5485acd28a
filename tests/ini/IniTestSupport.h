#pragma once
// Helpers of the INI tests: byte-exact files and the process-wide code page.
#include <cstdint>
#include <string>

#include "Ruk/Base/DefaultCodePage.h"

std::string ReadFileBytes(const std::u16string& fileName);
void WriteFileBytes(const std::u16string& fileName, const std::string& bytes);
void SetReadOnly(const std::u16string& fileName);
bool IsReadOnly(const std::u16string& fileName);

// Sets the default 8-bit code page for one test and restores it afterwards.
class TDefaultCodePageScope {
 public:
  explicit TDefaultCodePageScope(uint32_t codePage) : saved_(rukDefaultCodePage()) {
    rukSetDefaultCodePage(codePage);
  }
  ~TDefaultCodePageScope() { rukSetDefaultCodePage(saved_); }

 private:
  uint32_t saved_;
};
