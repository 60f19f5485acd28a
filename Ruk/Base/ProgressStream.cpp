#include "Ruk/Base/ProgressStream.h"

size_t TRukProgressStream::Read(void* buffer, size_t count) {
  size_t done = inner_.Read(buffer, count);
  if (handler_) handler_(inner_.Position(), size_);
  return done;
}
