/*
 * Reads the text one token at a time from position_, deciding each token's kind by its first
 * character. Next drops the kinds that the options mark as skipped. SetText must come before Next,
 * and it resets the position to the start.
 */
#include "Ruk/Base/Parsers.h"

TRukParser::TRukParser(std::u16string delimiters, std::u16string quotes, std::u16string spaces,
                       TRukParserOptions options)
    : delimiters_(std::move(delimiters)), quotes_(std::move(quotes)), spaces_(std::move(spaces)),
      options_(options) {}

void TRukParser::SetText(std::u16string text) {
  text_ = std::move(text);
  position_ = 0;
}

bool TRukParser::Next(TRukToken& token) {
  // Loops until a token of a kind the caller wants appears; skipped tokens still advance
  // position_.
  while (position_ < text_.size()) {
    token = ReadToken();
    if (!Skipped(token.Kind)) return true;
  }
  return false;
}

std::u16string_view TRukParser::TokenText(const TRukToken& token) const {
  return std::u16string_view(text_).substr(token.Start, token.Length);
}

bool TRukParser::Skipped(TRukTokenKind kind) const {
  switch (kind) {
    case TRukTokenKind::Space: return options_.SkipSpaces;
    case TRukTokenKind::Delimiter: return options_.SkipDelimiters;
    case TRukTokenKind::LoneQuote: return options_.SkipLoneQuotes;
    default: return false;
  }
}

TRukToken TRukParser::ReadToken() {
  size_t start = position_;
  char16_t c = text_[start];
  if (spaces_.find(c) != std::u16string::npos) {
    ++position_;
    return {start, 1, TRukTokenKind::Space};
  }
  if (quotes_.find(c) != std::u16string::npos) return ReadQuoted(c);
  if (IsDelimiter(c)) {
    ++position_;
    return {start, 1, TRukTokenKind::Delimiter};
  }
  while (position_ < text_.size() && !IsDelimiter(text_[position_])) ++position_;
  return {start, position_ - start, TRukTokenKind::Word};
}

// No escape exists for a quote inside quoted text: the next equal quote closes it.
TRukToken TRukParser::ReadQuoted(char16_t quote) {
  size_t start = position_;
  // With QuotedText off, every quote is a lone quote. An unclosed quote also yields a
  // one-character lone quote, and reading goes on after it.
  size_t close = options_.QuotedText ? text_.find(quote, start + 1) : std::u16string::npos;
  if (close == std::u16string::npos) {
    ++position_;
    return {start, 1, TRukTokenKind::LoneQuote};
  }
  position_ = close + 1;
  // For "ab"x the content is Start 1, Length 2, and reading resumes at x.
  if (options_.StripQuotes) return {start + 1, close - start - 1, TRukTokenKind::QuotedText};
  return {start, close - start + 1, TRukTokenKind::QuotedText};
}
