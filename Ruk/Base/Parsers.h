#pragma once
// A small configurable tokenizer: spaces, delimiters, quoted text, lone
// quotes and words, with flags that drop kinds of tokens the caller does not
// want to see.
#include <cstddef>
#include <string>
#include <string_view>

enum class TRukTokenKind { Space, Delimiter, LoneQuote, QuotedText, Word };

struct TRukToken {
  size_t Start = 0;   // in the parser's text; for stripped quoted text, the content
  size_t Length = 0;
  TRukTokenKind Kind = TRukTokenKind::Word;
};

struct TRukParserOptions {
  bool QuotedText = false;
  bool StripQuotes = true;
  bool SkipDelimiters = true;
  bool SkipLoneQuotes = false;
  bool SkipSpaces = true;
};

class TRukParser {
 public:
  TRukParser(std::u16string delimiters, std::u16string quotes, std::u16string spaces,
             TRukParserOptions options = {});

  void SetText(std::u16string text);
  const std::u16string& Text() const { return text_; }
  // Position of the next character to read.
  size_t Position() const { return position_; }

  // False at the end of the text. Tokens of skipped kinds are never reported.
  bool Next(TRukToken& token);
  std::u16string_view TokenText(const TRukToken& token) const;

 private:
  TRukToken ReadToken();
  TRukToken ReadQuoted(char16_t quote);
  bool Skipped(TRukTokenKind kind) const;
  bool IsDelimiter(char16_t c) const { return delimiters_.find(c) != std::u16string::npos; }

  std::u16string delimiters_, quotes_, spaces_;
  TRukParserOptions options_;
  std::u16string text_;
  size_t position_ = 0;
};
