// The information block of a language file from any bytes: the INI text, the
// fields of section "File" and the icon directory inside the hexadecimal
// "Icon" value, whose entries must all lie inside the decoded bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Ruk/Base/FileFormats/INI.h"
#include "Ruk/Base/IconFile.h"
#include "Ruk/Base/MUI.h"
#include "Ruk/Base/Streams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TRukReadOnlyMemoryStream stream(data, size);
  TRukIniFile file;
  file.LoadFromStream(stream);
  TRukLocalizationInfo info;
  TRukIcon icon;
  if (!LangGetInfo(file, info, &icon)) std::abort();

  TRukMemoryStream bytes;
  if (!file.ReadStream(u"File", u"Icon", bytes)) return 0;
  std::vector<TRukIconImage> images = rukReadIconDirectory(bytes.Memory(), bytes.Bytes().size());
  for (const TRukIconImage& image : images)
    if (image.Size == 0 || image.Offset + image.Size > bytes.Bytes().size()) std::abort();
  if (!images.empty()) rukChooseIconImage(images, 16);
  return 0;
}
