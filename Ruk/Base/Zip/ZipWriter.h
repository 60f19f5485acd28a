#pragma once
// Writes zip archives (PKWARE format): deflate, UTF-8 entry names, Zip64 where
// an entry, an offset or the entry count needs it. Entries are streamed in
// fixed steps, so no whole file is held in memory; the target must be seekable
// because each local header is completed after its data is written.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Ruk/Base/Streams.h"

class TRukZipWriter {
 public:
  // Called with the number of source bytes packed so far by this writer.
  using TProgress = std::function<void(uint64_t packedBytes)>;

  explicit TRukZipWriter(TRukStream& target, int level = 6);
  ~TRukZipWriter();
  TRukZipWriter(const TRukZipWriter&) = delete;
  TRukZipWriter& operator=(const TRukZipWriter&) = delete;

  // `archiveName` uses "\" or "/" as separator; it is stored with "/".
  void AddStream(TRukStream& source, const std::u16string& archiveName, uint32_t dosDateTime);
  // Opens the file for reading while denying others to write it.
  void AddFile(const std::u16string& fileName, const std::u16string& archiveName);
  // Writes the central directory. Further additions are refused.
  void Close();

  void SetProgressHandler(TProgress handler) { progress_ = std::move(handler); }
  // Every entry gets Zip64 fields even when small (for readers' tests).
  void SetForceZip64(bool on) { forceZip64_ = on; }
  size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    std::string name;  // UTF-8, "/" separators
    uint32_t dosDateTime = 0;
    uint32_t crc = 0;
    uint64_t compressedSize = 0;
    uint64_t size = 0;
    uint64_t headerOffset = 0;
    bool zip64 = false;
  };

  void WriteLocalHeader(const Entry& entry);
  void PatchLocalHeader(const Entry& entry);
  void Deflate(TRukStream& source, Entry& entry);
  void WriteCentralHeader(const Entry& entry);
  void WriteEnd(uint64_t directoryOffset, uint64_t directorySize);

  TRukStream& target_;
  int level_;
  bool closed_ = false;
  bool forceZip64_ = false;
  uint64_t packedBytes_ = 0;
  TProgress progress_;
  std::vector<Entry> entries_;
};

// The modification time of an open file as a DOS date and time (local time).
uint32_t rukFileDosDateTime(TRukFileStream& file);
