/*
 * Builds the shared exceptions' messages: the UTF-8 copy for what() is made once at construction,
 * OS errors use the system's text for their code with the extra text on its own line, and list
 * errors give their index.
 */
#include "Ruk/Base/Exceptions.h"

#include "Ruk/Base/Platform/SystemText.h"
#include "Ruk/Base/Strings.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

ERukException::ERukException(std::u16string message)
    : message_(std::move(message)), utf8_(rukToUtf8(message_)) {}

std::u16string ERukOSError::MessageFor(uint32_t errorCode, const std::u16string& extra) {
  std::u16string text = rukSystemErrorMessage(errorCode);
  // The fallback when the system has no text for the code, such as "System Error.  Code: 5.".
  if (text.empty()) text = u"System Error.  Code: " + rukIntToStr(errorCode) + u".";
  if (!extra.empty()) text += u"\r\n" + extra;
  return text;
}

ERukOSError::ERukOSError(uint32_t errorCode, const std::u16string& extra)
    : ERukException(MessageFor(errorCode, extra)), errorCode_(errorCode) {}

uint32_t rukLastErrorCode() {
#ifdef _WIN32
  return GetLastError();
#else
  return static_cast<uint32_t>(errno);
#endif
}

void rukRaiseLastOSError(const std::u16string& extra) { throw ERukOSError(rukLastErrorCode(), extra); }

ERukListError ERukListError::IndexOutOfBounds(size_t index) {
  return ERukListError(u"List index out of bounds (" + rukIntToStr(static_cast<int64_t>(index)) + u")");
}
