/*
 * Splits a command line into switches and their parameters. The TRukParser tokenizer splits on
 * "-/=;", spaces, CR and LF, and strips double quotes. A state machine walks the tokens,
 * collecting text into an accumulator. Flush trims that text and adds it as a parameter to the
 * current switch, or to a nameless entry when no switch is open. The previous token's text is kept
 * so that a "-" or "/" that turns out not to start a switch can go back into the text. A helper
 * also cuts the program path from a process command line.
 */
#include "Ruk/Base/Utils/CommandLine.h"

#include "Ruk/Base/Strings.h"

namespace {
// Delimiters, spaces and lone quotes must reach the state machine as tokens, since they decide
// where switches start and end.
TRukParserOptions SwitchTokenizing() {
  TRukParserOptions options;
  options.QuotedText = true;
  options.StripQuotes = true;
  options.SkipDelimiters = false;
  options.SkipSpaces = false;
  options.SkipLoneQuotes = false;
  return options;
}

// "C:" or a "\\" UNC start marks a path, which starts a new parameter.
bool StartsWithDrive(std::u16string_view word) {
  return (word.size() >= 2 && word[1] == u':') || word.starts_with(u"\\\\");
}
}  // namespace

TRukCommandLineParser::TRukCommandLineParser()
    : parser_(u"-/=; \r\n", u"\"", u" ", SwitchTokenizing()) {}

// Resets all state, so one parser object can be reused. commands_ is moved out when parsing ends.
TCommands TRukCommandLineParser::Parse(std::u16string_view text) {
  commands_.Clear();
  accumulator_.clear();
  current_ = nullptr;
  previousText_.clear();
  state_ = State::ArgumentStart;
  parser_.SetText(std::u16string(text));
  TRukToken token;
  while (parser_.Next(token)) {
    Handle(token);
    // Stored after Handle, so each handler sees the text of the token before the one it is given.
    previousText_ = TextOf(token);
  }
  Flush();
  current_ = nullptr;
  return std::move(commands_);
}

bool TRukCommandLineParser::IsDelimiter(const TRukToken& token, char16_t c) const {
  return token.Kind == TRukTokenKind::Delimiter && TextOf(token)[0] == c;
}

// Text and SwitchName take their next state from HandleAsText; the other handlers set state_
// themselves.
void TRukCommandLineParser::Handle(const TRukToken& token) {
  switch (state_) {
    case State::ArgumentStart: HandleArgumentStart(token); break;
    case State::Text: state_ = HandleAsText(token); break;
    case State::SwitchPrefix: HandleSwitchPrefix(token); break;
    case State::SwitchName:
      state_ = IsDelimiter(token, u'=') ? State::SwitchValue : HandleAsText(token);
      break;
    case State::SwitchValue: HandleSwitchValue(token); break;
  }
}

// "-" starts a switch only once an entry exists or nothing is pending, so
// "setup -x" stays one piece of free text.
void TRukCommandLineParser::HandleArgumentStart(const TRukToken& token) {
  bool dashStartsSwitch = !commands_.Empty() || accumulator_.empty();
  if (IsDelimiter(token, u'/') || (IsDelimiter(token, u'-') && dashStartsSwitch)) {
    state_ = State::SwitchPrefix;
    return;
  }
  // Puts back the space that ended the last word. With "setup -x" the accumulator holds "setup",
  // then " " and "-" are added, then "x", giving the single parameter "setup -x".
  accumulator_ += previousText_;
  state_ = HandleAsText(token);
}

void TRukCommandLineParser::HandleSwitchPrefix(const TRukToken& token) {
  if (token.Kind == TRukTokenKind::Word) {
    // Pending text is flushed first, so it goes to the entry before the new switch.
    Flush();
    current_ = &commands_.Add(std::make_unique<TCommand>(std::u16string(TextOf(token))));
    state_ = State::SwitchName;
    return;
  }
  // The prefix was not followed by a name, so it is kept as text, after a space.
  accumulator_ += u' ';
  accumulator_ += previousText_;
  state_ = HandleAsText(token);
}

void TRukCommandLineParser::HandleSwitchValue(const TRukToken& token) {
  switch (token.Kind) {
    // A space ends the value, and current_ is cleared so that later free text goes into a new
    // nameless entry.
    case TRukTokenKind::Space:
      Flush();
      current_ = nullptr;
      state_ = State::ArgumentStart;
      break;
    case TRukTokenKind::Delimiter:
      // Each ";" closes one parameter: "/X=a;b" gives X with "a" and "b". Other delimiters stay in
      // the value literally.
      if (IsDelimiter(token, u';')) Flush();
      else accumulator_ += TextOf(token);
      break;
    case TRukTokenKind::LoneQuote: break;
    // Words and quoted text are added as text while the state stays SwitchValue; the state
    // HandleAsText answers is ignored here.
    default: HandleAsText(token); break;
  }
}

TRukCommandLineParser::State TRukCommandLineParser::HandleAsText(const TRukToken& token) {
  std::u16string_view text = TextOf(token);
  switch (token.Kind) {
    case TRukTokenKind::Space: return State::ArgumentStart;
    case TRukTokenKind::Delimiter:
      // A line break ends the current parameter; any other delimiter character is kept in the
      // text.
      if (text[0] == u'\r' || text[0] == u'\n') Flush();
      else accumulator_ += text;
      break;
    case TRukTokenKind::LoneQuote: accumulator_ += text; break;
    // Quoted text (with its quotes already stripped) is always a parameter of its own, separate
    // from the text before it.
    case TRukTokenKind::QuotedText:
      Flush();
      AddParam(text);
      break;
    case TRukTokenKind::Word:
      if (StartsWithDrive(text)) Flush();
      accumulator_ += text;
      break;
  }
  return State::Text;
}

void TRukCommandLineParser::Flush() {
  // Moved out and then cleared, because a moved-from string is not guaranteed to be empty.
  std::u16string text = std::move(accumulator_);
  accumulator_.clear();
  AddParam(text);
}

void TRukCommandLineParser::AddParam(std::u16string_view text) {
  // Trimmed and empty parameters are dropped, so switch parameters are never blank.
  std::u16string param = rukTrim(text);
  if (param.empty()) return;
  // A nameless entry is created only when there is text for it.
  if (!current_) current_ = &commands_.Add(std::make_unique<TCommand>(std::u16string()));
  current_->Params.push_back(std::move(param));
}

std::u16string TRukCommandLineProcessor::RemoveProgramPath(std::u16string_view processCommandLine) {
  TRukParserOptions options;
  options.QuotedText = true;
  options.StripQuotes = true;
  options.SkipDelimiters = false;
  options.SkipSpaces = true;
  // The space set has an explicit length of 5 so that NUL counts as a space. Both quote kinds are
  // recognised, so a quoted program path stays one token.
  TRukParser parser(u" \r\n", u"\"'", std::u16string(u" \r\n\t\0", 5), options);
  parser.SetText(rukTrim(processCommandLine));
  TRukToken programPath;
  // Empty or all-space input has no program path, so the result is empty.
  if (!parser.Next(programPath)) return {};
  // Everything after the first token, trimmed, with its quotes left as written.
  return rukTrim(std::u16string_view(parser.Text()).substr(parser.Position()));
}

TCommands TRukCommandLineProcessor::ParseCommandLine(std::u16string_view text) {
  return TRukCommandLineParser().Parse(text);
}

bool TRukCommandLineProcessor::GetSwitchValue(std::u16string_view commandLine, std::u16string_view name,
                                              std::u16string& value) {
  value.clear();
  for (const TCommand& command : ParseCommandLine(commandLine)) {
    // Names are compared with rukSameText (locale-aware, case-insensitive). An empty name finds
    // the first free-text entry.
    if (!rukSameText(command.Name, name)) continue;
    for (size_t i = 0; i < command.Params.size(); ++i) {
      // Example: /X=a;b gives "a;b". A switch without parameters still answers true, with an empty
      // value.
      if (i > 0) value += u';';
      value += command.Params[i];
    }
    return true;
  }
  return false;
}

// The joined value is thrown away; only the presence of the switch matters.
bool TRukCommandLineProcessor::HasSwitch(std::u16string_view commandLine, std::u16string_view name) {
  std::u16string ignored;
  return GetSwitchValue(commandLine, name, ignored);
}
