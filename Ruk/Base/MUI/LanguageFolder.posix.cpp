/*
 * Finds the program through the /proc/self/exe link and returns its folder plus "Langs/".
 */
#include "Ruk/Base/MUI/LanguageFolder.h"

#include <filesystem>
#include <system_error>

std::u16string rukDefaultLanguageFolder() {
  std::error_code error;
  // If the link cannot be read, the path is empty and the result is the relative "Langs/".
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return (program.parent_path() / "Langs" / "").u16string();
}
