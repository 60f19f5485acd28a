#pragma once
// A list of small icons drawn at the DPI of the control that shows them; the
// list keeps its own copy of every icon.
#include <windows.h>

#include <vector>

class TRukImageList {
 public:
  explicit TRukImageList(int size = 16) : size_(size) {}
  ~TRukImageList();
  TRukImageList(const TRukImageList&) = delete;
  TRukImageList& operator=(const TRukImageList&) = delete;

  // The new icon's index, or -1 when the icon cannot be copied.
  int Add(HICON icon);
  int Count() const { return static_cast<int>(icons_.size()); }
  // Size of the icons at 96 DPI.
  int Size() const { return size_; }
  // Draws icon `index` as a square of `pixels`; nothing for a bad index.
  void Draw(HDC dc, int index, int x, int y, int pixels) const;
  void Clear();

 private:
  int size_;
  std::vector<HICON> icons_;
};
