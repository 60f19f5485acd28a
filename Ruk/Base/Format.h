#pragma once
// Format for language texts: %s, %d, %u, %x (upper-case hex) and %%.
// Translators get specifiers wrong, so a bad text never crashes the run: a
// specifier without an argument stays in the text as written, an integer
// given to %s is written in decimal, and a text given to %d/%u/%x is written
// as a number when it is one and as it stands otherwise. Unknown specifiers
// are copied unchanged.
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class TRukFormatArg {
 public:
  TRukFormatArg(std::u16string_view text) : text_(text), isText_(true) {}
  TRukFormatArg(const std::u16string& text) : text_(text), isText_(true) {}
  TRukFormatArg(const char16_t* text) : text_(text ? text : u""), isText_(true) {}
  TRukFormatArg(char16_t c) : text_(1, c), isText_(true) {}
  template <std::integral I>
    requires(!std::same_as<I, char16_t> && !std::same_as<I, char> && !std::same_as<I, bool>)
  TRukFormatArg(I value) : number_(static_cast<int64_t>(value)) {}

  bool IsText() const { return isText_; }
  const std::u16string& Text() const { return text_; }
  int64_t Number() const { return number_; }

 private:
  std::u16string text_;
  int64_t number_ = 0;
  bool isText_ = false;
};

std::u16string rukFormat(std::u16string_view format, std::span<const TRukFormatArg> args);

template <typename... Args>
std::u16string rukFormat(std::u16string_view format, const Args&... args) {
  const TRukFormatArg list[sizeof...(Args) + 1] = {TRukFormatArg(args)..., TRukFormatArg(u"")};
  return rukFormat(format, std::span<const TRukFormatArg>(list, sizeof...(Args)));
}
