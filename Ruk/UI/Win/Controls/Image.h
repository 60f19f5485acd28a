#pragma once
// A picture (PNG and the other formats GDI+ decodes) drawn into the control,
// stretched to its size.
#include <memory>
#include <string>
#include <vector>

#include "Ruk/UI/Win/Control.h"

// A decoded picture; drawing keeps its alpha channel.
class TRukPicture {
 public:
  // Raises ERukException when the bytes are not a picture.
  explicit TRukPicture(const std::vector<uint8_t>& bytes);
  ~TRukPicture();
  TRukPicture(const TRukPicture&) = delete;
  TRukPicture& operator=(const TRukPicture&) = delete;
  int Width() const;
  int Height() const;
  void Draw(HDC dc, const RECT& target) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

class TRukImage : public TRukControl {
 public:
  void SetPicture(std::shared_ptr<TRukPicture> picture) { picture_ = std::move(picture); Invalidate(); }
  const std::shared_ptr<TRukPicture>& Picture() const { return picture_; }

 protected:
  void Paint(HDC dc) override;

 private:
  std::shared_ptr<TRukPicture> picture_;
};
