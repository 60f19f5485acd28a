/*
 * Reads and writes whole files as raw bytes in binary mode, with no newline translation, so INI
 * tests can plant and compare exact file contents.
 */
#include "IniTestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>

std::string ReadFileBytes(const std::u16string& fileName) {
  std::ifstream file(std::filesystem::path(fileName), std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::u16string& fileName, const std::string& bytes) {
  // trunc drops any earlier contents before the bytes are written.
  std::ofstream file(std::filesystem::path(fileName), std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
