#pragma once
// Opens a package: verifies it completely and expands its whole content into
// memory once; entries are then copied out by name.
#include <memory>
#include <string>
#include <string_view>

#include "setup/core/package/SetupPackage.h"

#ifdef _WIN32
struct HINSTANCE__;
#endif

class TSetupPackageReader : public TCustomSetupPackage {
 public:
  // Reads from the stream's current position; the stream is not kept.
  explicit TSetupPackageReader(TRukStream& source);
  // Opens the file sharing read and write access, and closes it again.
  explicit TSetupPackageReader(const std::u16string& fileName);
#ifdef _WIN32
  // The module's RT_RCDATA resource, read in place.
  TSetupPackageReader(HINSTANCE__* module, const std::u16string& resourceName);
#endif

  bool Exists(std::u16string_view name) const;
  // A new memory stream with a copy of the entry's bytes, positioned at 0.
  // Copies straight from the content, so extractions do not share a position.
  bool Extract(std::u16string_view name, std::unique_ptr<TRukMemoryStream>& stream) const;

 private:
  void ReadFrom(TRukStream& source);
};
