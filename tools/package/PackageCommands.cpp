/*
 * Implements the tool's create, list, extract and test commands over TSetupPackageBuilder and
 * TSetupPackageReader, turning failures into EToolFailure with an exit code. The three reading
 * commands go through OpenPackage, which builds the reader on a progress stream and treats any
 * reader error as a damaged package. Create collects the sources, adds them to the builder, saves
 * to a ".partial" file and renames it onto the target, then writes the dependency file if one was
 * asked for. Extract checks every entry name before it writes any file.
 */
#include "PackageCommands.h"

#include <filesystem>
#include <memory>

#include "Console.h"
#include "EntryNames.h"
#include "Ruk/Base/ProgressStream.h"
#include "Ruk/Base/Strings.h"
#include "setup/core/package/SetupPackageBuilder.h"
#include "setup/core/package/SetupPackageReader.h"

namespace fs = std::filesystem;

namespace {

std::unique_ptr<TSetupPackageReader> OpenPackage(const std::u16string& packageFile) {
  std::unique_ptr<TRukBufferedFileStream> file;
  try {
    file = std::make_unique<TRukBufferedFileStream>(packageFile, fmOpenRead | fmShareDenyWrite);
  } catch (const ERukException& e) {
    // Failing to open the file is an I/O error, kept apart from a package that opens but does not
    // verify.
    throw EToolFailure{exitInputOutput, e.Message()};
  }
  TProgressLine progress(u"Reading");
  // The progress line shows how far constructing the reader has read through the file.
  TRukProgressStream source(*file, [&](int64_t done, int64_t total) { progress.Update(done, total); });
  try {
    return std::make_unique<TSetupPackageReader>(source);
  } catch (const ERukException& e) {
    // A short header, a wrong magic, LZMA errors and failed checks alike.
    throw EToolFailure{exitDamagedPackage, packageFile + u": damaged package: " + e.Message()};
  }
}

std::u16string Summary(const TSetupPackageReader& reader) {
  int64_t bytes = 0;
  // Every table item is counted, including items that repeat a name.
  for (int n = 0; n < reader.FileTable().Count(); ++n) bytes += reader.FileTable()[n].Size;
  return rukIntToStr(reader.FileTable().Count()) + u" entries, " + rukIntToStr(bytes) + u" bytes";
}

// The entries to extract, each named once: the first of equal names wins,
// as it does for the setup program.
std::vector<const TSetupPackageFileTableItem*> SelectEntries(const TSetupPackageFileTable& table,
                                                             const std::vector<std::u16string>& names) {
  std::vector<const TSetupPackageFileTableItem*> selected;
  const TSetupPackageFileTableItem* found;
  if (names.empty()) {
    for (int n = 0; n < table.Count(); ++n)
      if (table.Find(table[n].Name, found) && found == &table[n]) selected.push_back(found);
    return selected;
  }
  // Named entries keep the order given and are not deduplicated, so naming A twice writes it
  // twice.
  for (const auto& name : names) {
    if (!table.Find(name, found)) throw EToolFailure{exitMissingEntry, u"no entry \"" + name + u"\" in the package"};
    selected.push_back(found);
  }
  return selected;
}

void WriteEntry(const TSetupPackageReader& reader, const TSetupPackageFileTableItem& entry, const fs::path& target) {
  std::unique_ptr<TRukMemoryStream> bytes;
  // The whole entry is extracted into memory before the target is touched. Errors from Extract are
  // not caught here and reach RunPackageTool.
  reader.Extract(entry.Name, bytes);
  try {
    // Entry names may contain folders, so the target's parent folders are created first.
    fs::create_directories(target.parent_path());
    TRukFileStream file(target.u16string(), fmCreate);
    file.WriteBuffer(bytes->Memory(), bytes->Bytes().size());
  } catch (const fs::filesystem_error& e) {
    throw EToolFailure{exitInputOutput, rukFromUtf8(e.what())};
  } catch (const ERukException& e) {
    throw EToolFailure{exitInputOutput, e.Message()};
  }
}

std::string DepFileEscaped(const fs::path& path) {
  std::string text;
  for (char c : rukToUtf8(path.generic_u16string())) {
    if (c == ' ' || c == '#') text += '\\';
    if (c == '$') text += '$';
    text += c;
  }
  return text;
}

void WriteDepFile(const std::u16string& depFile, const std::u16string& packageFile,
                  const std::vector<TSourceFile>& files, const std::vector<fs::path>& folders) {
  // A single rule: the package depends on every source file and every folder searched, each on a
  // continued line.
  std::string text = DepFileEscaped(fs::path(packageFile)) + ":";
  for (const auto& file : files) text += " \\\n  " + DepFileEscaped(file.Path);
  for (const auto& folder : folders) text += " \\\n  " + DepFileEscaped(folder);
  text += "\n";
  try {
    TRukFileStream out(depFile, fmCreate);
    out.WriteBuffer(text.data(), text.size());
  } catch (const ERukException& e) {
    throw EToolFailure{exitInputOutput, e.Message()};
  }
}

}  // namespace

void CreatePackage(const std::u16string& packageFile, const std::vector<std::u16string>& sources,
                   const TCreateOptions& options) {
  std::vector<TSourceFile> files;
  std::vector<fs::path> folders;
  std::u16string missing;
  if (!CollectSourceFiles(sources, files, folders, missing))
    throw EToolFailure{exitInputOutput, u"no such file or folder: " + missing};

  TSetupPackageBuilder builder(kSetupPackageSeed);
  for (const auto& file : files) {
    try {
      TRukBufferedFileStream stream(file.Path.u16string(), fmOpenRead | fmShareDenyWrite);
      // Any failure to open or add a source stops the command before anything is written.
      builder.Add(stream, file.EntryName);
    } catch (const ERukException& e) {
      throw EToolFailure{exitInputOutput, e.Message()};
    }
  }
  // Written beside the target first, so that a failure replaces nothing.
  std::u16string partial = packageFile + u".partial";
  try {
    TProgressLine progress(u"Compressing");
    builder.SetProgressHandler([&](int64_t done, int64_t total) { progress.Update(done, total); });
    builder.SaveToFile(partial, options.Level);
    fs::rename(fs::path(partial), fs::path(packageFile));
  } catch (const std::exception& e) {
    std::error_code ignored;
    fs::remove(fs::path(partial), ignored);
    const auto* rukError = dynamic_cast<const ERukException*>(&e);
    throw EToolFailure{exitInputOutput, rukError ? rukError->Message() : rukFromUtf8(e.what())};
  }
  // The dependency file is written only after the package is in place, so a failed create never
  // writes it.
  if (!options.DepFile.empty()) WriteDepFile(options.DepFile, packageFile, files, folders);
  ConsoleLine(packageFile + u": " + rukIntToStr(static_cast<int64_t>(files.size())) + u" entries packed");
}

void ListPackage(const std::u16string& packageFile) {
  auto reader = OpenPackage(packageFile);
  const auto& table = reader->FileTable();
  for (int n = 0; n < table.Count(); ++n) {
    std::u16string size = rukIntToStr(table[n].Size);
    // Sizes are right-aligned in 12 columns, and a longer size pushes the name to the right.
    ConsoleLine(std::u16string(size.size() < 12 ? 12 - size.size() : 0, u' ') + size + u"  " + table[n].Name);
  }
}

void ExtractPackage(const std::u16string& packageFile, const std::u16string& folder,
                    const std::vector<std::u16string>& names) {
  auto reader = OpenPackage(packageFile);
  auto entries = SelectEntries(reader->FileTable(), names);
  // Every name is checked before anything is written.
  std::vector<fs::path> targets;
  for (const auto* entry : entries) {
    auto target = ExtractionPath(fs::path(folder), entry->Name);
    // An unsafe name is treated as damage to the package, and it stops the command before any file
    // is written.
    if (!target) throw EToolFailure{exitDamagedPackage, u"unsafe entry name \"" + entry->Name + u"\""};
    targets.push_back(*target);
  }
  // A failed write stops extraction and leaves the files written before it in place.
  for (size_t n = 0; n < entries.size(); ++n) WriteEntry(*reader, *entries[n], targets[n]);
  ConsoleLine(rukIntToStr(static_cast<int64_t>(entries.size())) + u" entries extracted to " + folder);
}

void TestPackage(const std::u16string& packageFile) {
  auto reader = OpenPackage(packageFile);
  // Opening the package is the whole check: OpenPackage throws when the package does not verify.
  ConsoleLine(packageFile + u": OK, " + Summary(*reader));
}
