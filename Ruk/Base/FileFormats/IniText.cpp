/*
 * Turns the raw bytes of an INI file into text. When strict decoding fails, the byte order mark is
 * still left out and the body is decoded leniently in the default code page.
 */
#include "Ruk/Base/FileFormats/IniText.h"

#include "Ruk/Base/Platform/SystemText.h"

std::u16string rukIniDecodeText(std::string_view bytes, TRukTextEncoding& encoding) {
  size_t markLength = 0;
  if (!rukDetectByteOrderMark(bytes, encoding, markLength)) encoding = TRukTextEncoding::DefaultCodePage();
  std::string_view body = bytes.substr(markLength);
  std::u16string text;
  if (encoding.TryDecode(body, text)) return text;
  encoding = TRukTextEncoding::DefaultCodePage();
  return rukSystemDecodeLenient(encoding.GetCodePage(), body);
}
