#include "Ruk/Base/Streams.h"

#include <algorithm>
#include <cstring>

#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Platform/SystemFile.h"
#include "Ruk/Base/Platform/SystemText.h"

namespace {
int64_t ClampedSeek(int64_t current, int64_t size, int64_t offset, TRukSeekOrigin origin) {
  int64_t base = origin == TRukSeekOrigin::Begin ? 0 : origin == TRukSeekOrigin::Current ? current : size;
  int64_t target = base + offset;
  return target < 0 ? 0 : target;
}
}  // namespace

// ---- TRukStream

void TRukStream::SetSize(int64_t) { throw ERukStreamError(u"Stream cannot change its size"); }

int64_t TRukStream::Size() {
  int64_t pos = Seek(0, TRukSeekOrigin::Current);
  int64_t size = Seek(0, TRukSeekOrigin::End);
  Seek(pos, TRukSeekOrigin::Begin);
  return size;
}

void TRukStream::ReadBuffer(void* buffer, size_t count) {
  if (count != 0 && Read(buffer, count) != count) throw ERukStreamReadError();
}

void TRukStream::WriteBuffer(const void* buffer, size_t count) {
  if (count != 0 && Write(buffer, count) != count) throw ERukStreamWriteError();
}

int64_t TRukStream::CopyFrom(TRukStream& source, int64_t count, size_t bufferSize) {
  if (count == 0) {
    source.SetPosition(0);
    count = source.Size();
  }
  std::vector<uint8_t> buffer(static_cast<size_t>(std::min<int64_t>(count, static_cast<int64_t>(bufferSize))));
  int64_t left = count;
  while (left > 0) {
    size_t n = static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(buffer.size())));
    source.ReadBuffer(buffer.data(), n);
    WriteBuffer(buffer.data(), n);
    left -= static_cast<int64_t>(n);
  }
  return count;
}

// ---- TRukMemoryStream

size_t TRukMemoryStream::Read(void* buffer, size_t count) {
  if (count == 0 || position_ >= data_.size()) return 0;
  size_t n = std::min(count, data_.size() - position_);
  std::memcpy(buffer, data_.data() + position_, n);
  position_ += n;
  return n;
}

size_t TRukMemoryStream::Write(const void* buffer, size_t count) {
  if (count == 0) return 0;
  size_t end = position_ + count;
  if (end > data_.size()) {
    if (end > data_.capacity()) data_.reserve(std::max(end, data_.capacity() + data_.capacity() / 2));
    data_.resize(end);
  }
  std::memcpy(data_.data() + position_, buffer, count);
  position_ = end;
  return count;
}

int64_t TRukMemoryStream::Seek(int64_t offset, TRukSeekOrigin origin) {
  position_ = static_cast<size_t>(ClampedSeek(static_cast<int64_t>(position_),
                                              static_cast<int64_t>(data_.size()), offset, origin));
  return static_cast<int64_t>(position_);
}

void TRukMemoryStream::SetSize(int64_t size) {
  data_.resize(static_cast<size_t>(size < 0 ? 0 : size));
  if (position_ > data_.size()) position_ = data_.size();
}

void TRukMemoryStream::Clear() {
  data_.clear();
  data_.shrink_to_fit();
  position_ = 0;
}

void TRukMemoryStream::LoadFromStream(TRukStream& source) {
  source.SetPosition(0);
  int64_t size = source.Size();
  data_.resize(static_cast<size_t>(size));
  source.ReadBuffer(data_.data(), data_.size());
  position_ = 0;
}

void TRukMemoryStream::SaveToStream(TRukStream& target) const { target.WriteBuffer(data_.data(), data_.size()); }

// ---- TRukReadOnlyMemoryStream

size_t TRukReadOnlyMemoryStream::Read(void* buffer, size_t count) {
  if (count == 0 || position_ >= size_) return 0;
  size_t n = std::min(count, size_ - position_);
  std::memcpy(buffer, memory_ + position_, n);
  position_ += n;
  return n;
}

size_t TRukReadOnlyMemoryStream::Write(const void*, size_t) { return 0; }

int64_t TRukReadOnlyMemoryStream::Seek(int64_t offset, TRukSeekOrigin origin) {
  position_ = static_cast<size_t>(
      ClampedSeek(static_cast<int64_t>(position_), static_cast<int64_t>(size_), offset, origin));
  return static_cast<int64_t>(position_);
}

// ---- TRukFileStream

TRukFileStream::TRukFileStream(const std::u16string& fileName, uint32_t mode)
    : fileName_(fileName), handle_(rukSysFileOpen(fileName, mode)) {
  if (handle_ == kRukInvalidFile) {
    uint32_t code = rukLastErrorCode();
    const char16_t* what = (mode & 0xFF00) == fmCreate ? u"Cannot create file \"" : u"Cannot open file \"";
    throw ERukFileOpenError(what + fileName + u"\". " + rukSystemErrorMessage(code), code);
  }
}

TRukFileStream::~TRukFileStream() { rukSysFileClose(handle_); }

size_t TRukFileStream::Read(void* buffer, size_t count) {
  int64_t n = rukSysFileRead(handle_, buffer, count);
  return n < 0 ? 0 : static_cast<size_t>(n);
}

size_t TRukFileStream::Write(const void* buffer, size_t count) {
  int64_t n = rukSysFileWrite(handle_, buffer, count);
  return n < 0 ? 0 : static_cast<size_t>(n);
}

int64_t TRukFileStream::Seek(int64_t offset, TRukSeekOrigin origin) {
  return rukSysFileSeek(handle_, offset, static_cast<int>(origin));
}

void TRukFileStream::SetSize(int64_t size) {
  int64_t pos = Position();
  SetPosition(size);
  if (!rukSysFileTruncate(handle_)) rukRaiseLastOSError(fileName_);
  if (pos < size) SetPosition(pos);
}

// ---- TRukBufferedFileStream

TRukBufferedFileStream::TRukBufferedFileStream(const std::u16string& fileName, uint32_t mode,
                                               size_t bufferSize)
    : file_(fileName, mode), buffer_(bufferSize ? bufferSize : 4096) {}

TRukBufferedFileStream::~TRukBufferedFileStream() {
  try {
    Flush();
  } catch (...) {
  }
}

// Read-ahead is left alone: only written bytes are flushed.
void TRukBufferedFileStream::Flush() {
  if (!writing_) return;
  size_t n = bufferPos_;
  writing_ = false;
  bufferPos_ = 0;
  if (n > 0) file_.WriteBuffer(buffer_.data(), n);
}

// Moves the file position back to the logical position so that read-ahead
// bytes are not skipped.
void TRukBufferedFileStream::DropReadAhead() {
  if (!writing_ && bufferLen_ > bufferPos_)
    file_.Seek(-static_cast<int64_t>(bufferLen_ - bufferPos_), TRukSeekOrigin::Current);
  bufferLen_ = bufferPos_ = 0;
}

size_t TRukBufferedFileStream::Read(void* buffer, size_t count) {
  if (writing_) Flush();
  auto* out = static_cast<uint8_t*>(buffer);
  size_t done = 0;
  while (done < count) {
    if (bufferPos_ == bufferLen_) {
      if (count - done >= buffer_.size()) return done + file_.Read(out + done, count - done);
      bufferLen_ = file_.Read(buffer_.data(), buffer_.size());
      bufferPos_ = 0;
      if (bufferLen_ == 0) break;
    }
    size_t n = std::min(count - done, bufferLen_ - bufferPos_);
    std::memcpy(out + done, buffer_.data() + bufferPos_, n);
    bufferPos_ += n;
    done += n;
  }
  return done;
}

size_t TRukBufferedFileStream::Write(const void* buffer, size_t count) {
  if (!writing_) {
    DropReadAhead();
    writing_ = true;
  }
  auto* in = static_cast<const uint8_t*>(buffer);
  if (count >= buffer_.size()) {
    Flush();
    writing_ = true;
    return file_.Write(in, count);
  }
  size_t done = 0;
  while (done < count) {
    if (bufferPos_ == buffer_.size()) {
      Flush();
      writing_ = true;
    }
    size_t n = std::min(count - done, buffer_.size() - bufferPos_);
    std::memcpy(buffer_.data() + bufferPos_, in + done, n);
    bufferPos_ += n;
    done += n;
  }
  return done;
}

int64_t TRukBufferedFileStream::Seek(int64_t offset, TRukSeekOrigin origin) {
  if (writing_) {
    Flush();
  } else if (origin == TRukSeekOrigin::Current && offset == 0) {
    return file_.Seek(0, TRukSeekOrigin::Current) - static_cast<int64_t>(bufferLen_ - bufferPos_);
  } else {
    DropReadAhead();
  }
  return file_.Seek(offset, origin);
}

void TRukBufferedFileStream::SetSize(int64_t size) {
  Flush();
  DropReadAhead();
  file_.SetSize(size);
}

// The file's own size query puts its position back, so read-ahead stays valid.
int64_t TRukBufferedFileStream::Size() {
  Flush();
  return file_.Size();
}
