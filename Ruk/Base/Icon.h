#pragma once
// An icon loaded from the bytes of an icon file. Only the Windows build has
// an icon loader; elsewhere an icon stays empty.
#include <cstdint>
#include <vector>

class TRukIcon {
 public:
  TRukIcon() = default;
  ~TRukIcon() { Clear(); }
  TRukIcon(const TRukIcon&) = delete;
  TRukIcon& operator=(const TRukIcon&) = delete;

  bool Empty() const { return handle_ == nullptr; }
  // The HICON on Windows; the icon keeps ownership.
  void* Handle() const { return handle_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void Clear();
  // Loads the image of the file nearest to `wantedSize` pixels. On failure
  // the icon is empty and the result false.
  bool LoadFromBytes(const std::vector<uint8_t>& bytes, int wantedSize = 16);

 private:
  void* handle_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};
