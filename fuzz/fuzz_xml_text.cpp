// XML text: any bytes either read to the end or stop with the library's own
// error; what the document loader keeps must survive saving in the binary form,
// and in XML text unless the writer refuses it with its own error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Ruk/Base/DefaultCodePage.h"
#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/FileFormats/XML/Document.h"
#include "Ruk/Base/FileFormats/XML/Reader.h"
#include "Ruk/Base/FileFormats/XML/Types.h"

namespace {
void ReadAll(const uint8_t* data, size_t size, bool namespaces) {
  TRukReadOnlyMemoryStream stream(data, size);
  TRukXMLReaderSettings settings;
  settings.Namespaces = namespaces;
  try {
    TRukXMLTextReader reader(&stream, settings);
    while (reader.Read()) {
      if (reader.Depth() < 0 || reader.Depth() > RukXMLMaxDepth) std::abort();
      for (int i = 0; i < reader.AttributeCount(); ++i)
        if (!reader.Attribute(i) || reader.Attribute(i)->Name.empty()) std::abort();
    }
  } catch (const ERukException&) {
  }
}

void LoadAndSave(const uint8_t* data, size_t size) {
  TRukXMLDocument document;
  try {
    TRukReadOnlyMemoryStream stream(data, size);
    document.LoadFromStream(stream);
  } catch (const ERukException&) {
    return;  // errors of the start (or of a binary form) reach the caller
  }
  TRukMemoryStream binary;
  document.SaveToStream(binary, RukXMLSaveBinary);
  binary.SetPosition(0);
  TRukXMLDocument copy;
  copy.LoadFromStream(binary);
  if (!copy.Equals(document)) std::abort();
  // Everything the text reader accepted is writable as text. The binary forms
  // carry any name and value, and the writer refuses what XML cannot hold.
  const bool binaryForm = size >= 4 && (std::memcmp(data, "SXML", 4) == 0 || std::memcmp(data, "BXML", 4) == 0);
  TRukMemoryStream text;
  try {
    document.SaveToStream(text, RukXMLSaveText | RukXMLSaveIndent);
  } catch (const ERukXMLException&) {
    if (!binaryForm) std::abort();
  }
}
}  // namespace

// Binary names are bytes in the default code page; UTF-8 holds every name,
// so a saved tree must load back equal.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rukSetDefaultCodePage(65001);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadAll(data, size, true);
  ReadAll(data, size, false);
  LoadAndSave(data, size);
  return 0;
}
