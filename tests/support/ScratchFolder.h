#pragma once
// A fresh temporary folder for one test, removed with everything in it.
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

class TScratchFolder {
 public:
  explicit TScratchFolder(std::string_view prefix = "vexal-test") {
    path_ = std::filesystem::temp_directory_path() /
            (std::string(prefix) + "-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(path_);
  }
  ~TScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::u16string File(std::string_view name) const { return (path_ / name).u16string(); }
  // The folder with a trailing delimiter, as folder paths are kept.
  std::u16string Folder() const { return (path_ / "").u16string(); }

 private:
  std::filesystem::path path_;
};
