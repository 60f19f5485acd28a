/*
 * Builds a setup package in memory. Each named byte string is copied into a memory stream, which
 * is rewound and added under its name in the map's key order. The builder then commits into
 * another stream, and that stream is rewound and handed to the reader that is returned.
 */
#pragma once
// A setup package built in memory from named files, for runs without setup.exe.
#include <map>
#include <memory>
#include <string>

#include "Ruk/Base/Streams.h"
#include "setup/core/package/SetupPackageBuilder.h"
#include "setup/core/package/SetupPackageReader.h"

using TTestPackageFiles = std::map<std::u16string, std::string>;

inline std::unique_ptr<TSetupPackageReader> MakeTestSetupPackage(const TTestPackageFiles& files) {
  TSetupPackageBuilder builder(kSetupPackageSeed);
  for (const auto& [name, bytes] : files) {
    TRukMemoryStream entry;
    entry.WriteBuffer(bytes.data(), bytes.size());
    entry.SetPosition(0);
    builder.Add(entry, name);
  }
  TRukMemoryStream package;
  builder.Commit(package, 1);
  package.SetPosition(0);
  return std::make_unique<TSetupPackageReader>(package);
}
