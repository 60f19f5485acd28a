/*
 * Reads and writes whole files as raw bytes in binary mode, so no newline translation changes
 * them; reading a file that cannot be opened gives an empty string, and writing truncates whatever
 * was there.
 */
#pragma once
// Byte-exact file contents for tests.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline std::string ReadFileBytes(const std::u16string& fileName) {
  std::ifstream file(std::filesystem::path(fileName), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::u16string& fileName, const std::string& bytes) {
  std::ofstream file(std::filesystem::path(fileName), std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
