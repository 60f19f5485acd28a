#pragma once
// The library's exception base class and the errors shared by every part.
// Errors carry a UTF-16 message; what() gives it as UTF-8 for diagnostics.
#include <cstdint>
#include <exception>
#include <string>
#include <utility>

class ERukException : public std::exception {
 public:
  explicit ERukException(std::u16string message);
  const std::u16string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return utf8_.c_str(); }

 private:
  std::u16string message_;
  std::string utf8_;
};

// The operating system's error: its text for an error code, then an extra
// text on a line of its own when one is given.
class ERukOSError : public ERukException {
 public:
  ERukOSError(uint32_t errorCode, const std::u16string& extra = {});
  uint32_t ErrorCode() const noexcept { return errorCode_; }
  static std::u16string MessageFor(uint32_t errorCode, const std::u16string& extra);

 private:
  uint32_t errorCode_;
};

// The last error of the calling thread (GetLastError / errno).
uint32_t rukLastErrorCode();
[[noreturn]] void rukRaiseLastOSError(const std::u16string& extra = {});

class ERukStreamError : public ERukException {
 public:
  using ERukException::ERukException;
};

// A read that could not deliver the bytes asked for.
class ERukStreamReadError : public ERukStreamError {
 public:
  ERukStreamReadError() : ERukStreamError(u"Stream read error") {}
  using ERukStreamError::ERukStreamError;
};

class ERukStreamWriteError : public ERukStreamError {
 public:
  ERukStreamWriteError() : ERukStreamError(u"Stream write error") {}
};

class ERukFileOpenError : public ERukStreamError {
 public:
  explicit ERukFileOpenError(std::u16string message, uint32_t errorCode = 0)
      : ERukStreamError(std::move(message)), errorCode_(errorCode) {}
  // The system's error code of the failed open; 0 when unknown.
  uint32_t ErrorCode() const noexcept { return errorCode_; }

 private:
  uint32_t errorCode_;
};

class ERukInvalidOperation : public ERukException {
 public:
  using ERukException::ERukException;
};

class ERukArgumentError : public ERukException {
 public:
  using ERukException::ERukException;
};

// A list index out of range, or an operation the list's state forbids.
class ERukListError : public ERukException {
 public:
  using ERukException::ERukException;
  static ERukListError IndexOutOfBounds(size_t index);
};

// A quiet stop: raised to end an operation early (a search from its
// receiver, for example); the operation ends without reporting an error.
class ERukAbort : public ERukException {
 public:
  ERukAbort() : ERukException(u"Operation aborted") {}
};
