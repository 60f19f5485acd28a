#pragma once
// Passes reads and seeks through to another stream and reports the inner
// stream's position after every read, so long single passes can show
// progress without knowing about it.
#include <functional>

#include "Ruk/Base/Streams.h"

using TRukProgressHandler = std::function<void(int64_t position, int64_t size)>;

class TRukProgressStream : public TRukStream {
 public:
  TRukProgressStream(TRukStream& inner, TRukProgressHandler handler)
      : inner_(inner), handler_(std::move(handler)), size_(inner.Size()) {}

  size_t Read(void* buffer, size_t count) override;
  size_t Write(const void*, size_t) override { return 0; }
  int64_t Seek(int64_t offset, TRukSeekOrigin origin) override { return inner_.Seek(offset, origin); }
  int64_t Size() override { return size_; }

 private:
  TRukStream& inner_;
  TRukProgressHandler handler_;
  int64_t size_;
};
