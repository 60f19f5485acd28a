#pragma once
// Paths of the source and build trees as the test program sees them: under
// Wine a Linux path is reachable through drive Z:.
#include <string>

#include "Ruk/Base/Strings.h"

inline std::u16string TestHostPath(const std::string& linuxPath) {
#ifdef _WIN32
  std::u16string path = u"Z:" + rukFromUtf8(linuxPath);
  for (auto& c : path)
    if (c == u'/') c = u'\\';
  return path;
#else
  return rukFromUtf8(linuxPath);
#endif
}

inline std::u16string TestSourcePath(const std::string& relative) {
  return TestHostPath(std::string(VEXAL_SOURCE_DIR) + "/" + relative);
}

inline std::u16string TestBinaryPath(const std::string& relative) {
  return TestHostPath(std::string(VEXAL_BINARY_DIR) + "/" + relative);
}
