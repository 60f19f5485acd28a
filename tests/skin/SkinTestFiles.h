/*
 * Reads one of the two default skin XML files from the source tree named by VEXAL_SOURCE_DIR into
 * memory, picked by the dark flag, and loads it into a resource collection.
 */
#pragma once
// The committed skin files, read from the source tree.
#include <string>
#include <vector>

#include "Ruk/Base/Streams.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Skins/SkinFile.h"

inline std::u16string SkinFilePath(bool dark) {
  std::string path = std::string(VEXAL_SOURCE_DIR) + "/resources/skins/" +
                     (dark ? "RukDefaultSkinDark.xml" : "RukDefaultSkin.xml");
#ifdef _WIN32
  // On Windows a path beginning with '/' gets a drive letter prefixed.
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
#endif
  return rukFromUtf8(path);
}

inline std::vector<uint8_t> ReadSkinFileBytes(bool dark) {
  TRukFileStream file(SkinFilePath(dark), fmOpenRead | fmShareDenyWrite);
  std::vector<uint8_t> bytes(static_cast<size_t>(file.Size()));
  file.ReadBuffer(bytes.data(), bytes.size());
  return bytes;
}

inline void LoadSkinFile(TRukResourceCollection& skin, bool dark) {
  TRukMemoryStream stream(ReadSkinFileBytes(dark));
  skin.LoadFromStream(stream);
}
