// The setup resources' pictures, decoded by the component library.
#include <vector>

#include "Ruk/Base/Streams.h"
#include "Ruk/UI/Win/Controls/Image.h"
#include "setup/core/Resources.h"

std::unique_ptr<TRukPicture> TInstallerResources::GetImage(std::u16string_view fileName) const {
  std::vector<uint8_t> bytes;
  {
    // The stream is released as soon as its bytes are read, before decoding.
    std::unique_ptr<TRukStream> stream = GetStream(fileName);
    // The whole stream is read into memory at its reported size; an empty stream skips the read
    // and the picture gets an empty buffer.
    bytes.resize(static_cast<size_t>(stream->Size()));
    if (!bytes.empty()) stream->ReadBuffer(bytes.data(), bytes.size());
  }
  return std::make_unique<TRukPicture>(bytes);
}
