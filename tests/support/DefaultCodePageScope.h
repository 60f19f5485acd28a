#pragma once
// Sets the process-wide default 8-bit code page for one test and restores it.
#include <cstdint>

#include "Ruk/Base/DefaultCodePage.h"

class TDefaultCodePageScope {
 public:
  explicit TDefaultCodePageScope(uint32_t codePage) : saved_(rukDefaultCodePage()) {
    rukSetDefaultCodePage(codePage);
  }
  ~TDefaultCodePageScope() { rukSetDefaultCodePage(saved_); }
  TDefaultCodePageScope(const TDefaultCodePageScope&) = delete;
  TDefaultCodePageScope& operator=(const TDefaultCodePageScope&) = delete;

 private:
  uint32_t saved_;
};
