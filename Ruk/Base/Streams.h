#pragma once
// Byte streams: the abstract stream, memory streams (owning, and a read-only
// view of memory owned elsewhere), file streams and a buffered file stream.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class TRukSeekOrigin { Begin, Current, End };

class TRukStream {
 public:
  virtual ~TRukStream() = default;
  virtual size_t Read(void* buffer, size_t count) = 0;
  virtual size_t Write(const void* buffer, size_t count) = 0;
  virtual int64_t Seek(int64_t offset, TRukSeekOrigin origin) = 0;
  virtual void SetSize(int64_t size);

  int64_t Position() { return Seek(0, TRukSeekOrigin::Current); }
  void SetPosition(int64_t position) { Seek(position, TRukSeekOrigin::Begin); }
  virtual int64_t Size();

  // Raise ERukStreamReadError / ERukStreamWriteError when short.
  void ReadBuffer(void* buffer, size_t count);
  void WriteBuffer(const void* buffer, size_t count);
  // Copies `count` bytes from the source's position; count 0 copies the whole
  // source from its beginning. Returns the number of bytes copied.
  int64_t CopyFrom(TRukStream& source, int64_t count, size_t bufferSize = 1 << 20);
};

class TRukMemoryStream : public TRukStream {
 public:
  TRukMemoryStream() = default;
  explicit TRukMemoryStream(std::vector<uint8_t> bytes) : data_(std::move(bytes)) {}
  size_t Read(void* buffer, size_t count) override;
  size_t Write(const void* buffer, size_t count) override;
  int64_t Seek(int64_t offset, TRukSeekOrigin origin) override;
  void SetSize(int64_t size) override;
  int64_t Size() override { return static_cast<int64_t>(data_.size()); }

  uint8_t* Memory() { return data_.data(); }
  const uint8_t* Memory() const { return data_.data(); }
  std::vector<uint8_t>& Bytes() { return data_; }
  void Clear();
  void LoadFromStream(TRukStream& source);
  void SaveToStream(TRukStream& target) const;

 private:
  std::vector<uint8_t> data_;
  size_t position_ = 0;
};

// Reads memory that someone else owns and keeps alive (a module resource).
class TRukReadOnlyMemoryStream : public TRukStream {
 public:
  TRukReadOnlyMemoryStream(const void* memory, size_t size)
      : memory_(static_cast<const uint8_t*>(memory)), size_(size) {}
  size_t Read(void* buffer, size_t count) override;
  size_t Write(const void* buffer, size_t count) override;
  int64_t Seek(int64_t offset, TRukSeekOrigin origin) override;
  int64_t Size() override { return static_cast<int64_t>(size_); }
  const uint8_t* Memory() const { return memory_; }

 private:
  const uint8_t* memory_;
  size_t size_;
  size_t position_ = 0;
};

// File open modes, combined with a share mode.
enum TRukFileMode : uint32_t {
  fmOpenRead = 0x0000,
  fmOpenWrite = 0x0001,
  fmOpenReadWrite = 0x0002,
  fmCreate = 0xFF00,  // create or replace, read and write
  fmShareExclusive = 0x0010,
  fmShareDenyWrite = 0x0020,
  fmShareDenyRead = 0x0030,
  fmShareDenyNone = 0x0040,
};

class TRukFileStream : public TRukStream {
 public:
  // Raises ERukFileOpenError ("Cannot open file \"%s\". <system text>").
  TRukFileStream(const std::u16string& fileName, uint32_t mode);
  ~TRukFileStream() override;
  TRukFileStream(const TRukFileStream&) = delete;
  TRukFileStream& operator=(const TRukFileStream&) = delete;

  size_t Read(void* buffer, size_t count) override;
  size_t Write(const void* buffer, size_t count) override;
  int64_t Seek(int64_t offset, TRukSeekOrigin origin) override;
  void SetSize(int64_t size) override;
  const std::u16string& FileName() const { return fileName_; }
  intptr_t Handle() const { return handle_; }

 private:
  std::u16string fileName_;
  intptr_t handle_;
};

// A file stream with a read/write buffer in front of the system calls.
class TRukBufferedFileStream : public TRukStream {
 public:
  TRukBufferedFileStream(const std::u16string& fileName, uint32_t mode, size_t bufferSize = 256 * 1024);
  ~TRukBufferedFileStream() override;
  size_t Read(void* buffer, size_t count) override;
  size_t Write(const void* buffer, size_t count) override;
  int64_t Seek(int64_t offset, TRukSeekOrigin origin) override;
  void SetSize(int64_t size) override;
  int64_t Size() override;
  void Flush();

 private:
  void DropReadAhead();
  TRukFileStream file_;
  std::vector<uint8_t> buffer_;
  size_t bufferPos_ = 0;   // next byte to hand out (reading) or free slot (writing)
  size_t bufferLen_ = 0;   // valid bytes read ahead
  bool writing_ = false;
};
