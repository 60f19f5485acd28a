#pragma once
// Shared by the fuzz targets of the binary forms: any bytes after the magic
// either load or fail with the stream read error or the document's error, and
// a loaded tree saves and loads back equal; saving it as text ends or fails
// with the writer's error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Ruk/Base/DefaultCodePage.h"
#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/FileFormats/XML/Document.h"
#include "Ruk/Base/FileFormats/XML/Types.h"

// Binary names are bytes in the default code page; UTF-8 holds every name,
// so a saved tree must load back equal.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rukSetDefaultCodePage(65001);
  return 0;
}

inline int FuzzBinaryForm(const char (&magic)[5], const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(magic, magic + 4);
  bytes.insert(bytes.end(), data, data + size);
  TRukXMLDocument document;
  document.SetAllowMultipleRoots(size > 0 && (data[0] & 1));
  try {
    TRukMemoryStream stream(std::move(bytes));
    document.LoadFromStream(stream);
  } catch (const ERukStreamReadError&) {
    return 0;
  } catch (const ERukXMLDocument&) {
    return 0;
  }
  TRukMemoryStream saved;
  document.SaveToStream(saved, RukXMLSaveBinary);
  saved.SetPosition(0);
  TRukXMLDocument copy;
  copy.SetAllowMultipleRoots(true);
  copy.LoadFromStream(saved);
  copy.SetAllowMultipleRoots(document.AllowMultipleRoots());
  if (!copy.Equals(document)) std::abort();
  // XML text holds fewer names and characters: the writer may refuse them,
  // with its own error and nothing else.
  TRukMemoryStream text;
  try {
    document.SaveToStream(text, RukXMLSaveText);
  } catch (const ERukXMLException&) {
  }
  return 0;
}
