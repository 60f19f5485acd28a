#pragma once
// Collects entries in memory and writes them as one package.
#include <array>
#include <string>

#include "Ruk/Base/ProgressStream.h"

#include "setup/core/package/SetupPackage.h"

class TSetupPackageBuilder : public TCustomSetupPackage {
 public:
  explicit TSetupPackageBuilder(uint32_t seed);

  // Appends the stream's bytes from its current position (callers rewind it).
  void Add(TRukStream& stream, const std::u16string& name);
  // Writes the whole package at the compression level. The builder stays
  // usable: the table is appended to the content only while writing.
  void Commit(TRukStream& stream, int level);
  // Creates (or replaces) the file and commits into it.
  void SaveToFile(const std::u16string& fileName, int level);
  // Called while Commit compresses, with the plain bytes consumed so far.
  void SetProgressHandler(TRukProgressHandler handler) { progress_ = std::move(handler); }

 private:
  std::array<uint8_t, 4> key_;
  TRukProgressHandler progress_;
};
