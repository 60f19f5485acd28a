/*
 * Builds an engine run in memory. Each file map is packed into a memory stream by
 * TSetupPackageBuilder and reopened with TSetupPackageReader. TTestRun wires a TTestProductInfo
 * and TInstallerResources to itself, and TestScript assembles the Install.xml text.
 */
#include "EngineFixture.h"

#include "Ruk/Base/Streams.h"
#include "setup/core/package/SetupPackageBuilder.h"

std::unique_ptr<TSetupPackageReader> MakeTestPackage(const TTestFiles& files) {
  TSetupPackageBuilder builder(kSetupPackageSeed);
  for (const auto& [name, bytes] : files) {
    TRukMemoryStream entry;
    entry.WriteBuffer(bytes.data(), bytes.size());
    // Rewound so the builder reads each entry from its start.
    entry.SetPosition(0);
    builder.Add(entry, name);
  }
  TRukMemoryStream package;
  builder.Commit(package, 1);
  package.SetPosition(0);
  return std::make_unique<TSetupPackageReader>(package);
}

TTestRun::TTestRun(const TTestFiles& setupFiles, const TTestFiles& productFiles)
    : TTestRun([&](const IInstallerRun& run) {
        return std::make_unique<TInstallerResources>(run, MakeTestPackage(setupFiles), MakeTestPackage(productFiles));
      }) {}

TTestRun::TTestRun(const TCreateResources& createResources)
    : productInfo(std::make_unique<TTestProductInfo>(*this)), resources(createResources(*this)) {}

std::string TestScript(const std::string& productName, const std::string& extra) {
  return "<installer><setup><license>"
         "<File name=\"License_EN.rtf\" lang-family=\"EN\"/><File name=\"License_RU.rtf\" lang-family=\"RU\"/>"
         "</license></setup><product><Settings>"
         "<Setting name=\"ProductName\" value=\"" + productName + "\"/>"
         "<Setting name=\"Publisher\" value=\"Vexal Team\"/>"
         "<Setting name=\"ProductVersion\" value=\"5.40\"/>"
         "<Setting name=\"ProductVersionId\" value=\"5400\"/>"
         "<Setting name=\"ProductVersionNo\" value=\"5.40.0.5400\"/>"
         "<Setting name=\"BuildDate\" value=\"2026-11-30\"/>"
         "<Setting name=\"HomePage\" value=\"https://vexal.example/\"/>"
         "</Settings>" + extra + "</product></installer>";
}
