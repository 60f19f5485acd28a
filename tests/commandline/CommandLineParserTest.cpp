#include <gtest/gtest.h>

#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Utils/CommandLine.h"

namespace {
// "NAME(a|b) (free)": each entry its name and parameters; unnamed entries bare.
std::string Render(const TCommands& commands) {
  std::u16string out;
  for (const TCommand& command : commands) {
    if (!out.empty()) out += u' ';
    out += command.Name + u'(';
    for (size_t i = 0; i < command.Params.size(); ++i) out += (i ? u"|" : u"") + command.Params[i];
    out += u')';
  }
  return rukToUtf8(out);
}

struct Case {
  const char16_t* text;
  const char* expected;
};

void ExpectParses(std::initializer_list<Case> cases) {
  for (const Case& c : cases)
    EXPECT_EQ(Render(TRukCommandLineProcessor::ParseCommandLine(c.text)), c.expected) << rukToUtf8(c.text);
}
}  // namespace

TEST(CommandLineParser, ConsequencesCallersRelyOn) {
  ExpectParses({
      {u"/NAME=value", "NAME(value)"},
      {u"/NAME value", "NAME(value)"},
      {u"-NAME value", "NAME(value)"},
      {u"/NAME=a;b", "NAME(a|b)"},
      {u"/NAME=C:\\Program Files\\X", "NAME(C:\\Program) (Files\\X)"},
      {u"/NAME=\"C:\\Program Files\\X\"", "NAME(C:\\Program Files\\X)"},
      {u"/PATH=D:\\my-dir", "PATH(D:\\my-dir)"},
      {u"/PATH=D:\\a/b=c", "PATH(D:\\a/b=c)"},
      {u"/X a C:\\b", "X(a|C:\\b)"},
      {u"/X a \\\\server\\share", "X(a|\\\\server\\share)"},
  });
}

TEST(CommandLineParser, EdgeCases) {
  ExpectParses({
      {u"", ""},
      {u"   ", ""},
      {u"/AUTO", "AUTO()"},
      {u"/AUTO /SILENT", "AUTO() SILENT()"},
      {u"/AUTO /AUTO=x", "AUTO() AUTO(x)"},
      {u"\"/PATH=C:\\X\"", "(/PATH=C:\\X)"},       // a quoted switch is a parameter
      {u"--NAME", "(--NAME)"},
      {u"setup -x", "(setup -x)"},                 // "-" after pending text stays text
      {u"/A setup -x", "A(setup) x()"},            // once an entry exists "-" starts a switch
      {u"/PATH=\"C:\\a\";\"D:\\b c\"", "PATH(C:\\a|D:\\b c)"},
      {u"/PATH=\"C:\\a", "PATH(C:\\a)"},           // unclosed quote dropped inside a value
      {u"free \"text", "(free \"text)"},           // but kept in free text
      {u"/P=C:\\a\"b", "P(C:\\a\"b)"},             // a quote inside a word is part of it
      {u"/P=\"\"", "P()"},                         // empty quoted value adds nothing
      {u"/ x", "(/ x)"},                           // a prefix without a word is text
      {u"a\r\nb", "(a|b)"},                        // line breaks split free text
      {u"/P=a b c", "P(a) (b c)"},                 // space ends the value
      {u"/P=;;a;", "P(a)"},
  });
}

TEST(CommandLineProcessor, SwitchLookup) {
  std::u16string value = u"stale";
  const char16_t* line = u"/silent /AUTO /PATH=\"C:\\a\";\"D:\\b\" /PATH=E:\\";
  EXPECT_TRUE(TRukCommandLineProcessor::GetSwitchValue(line, u"AUTO", value));
  EXPECT_EQ(value, u"");
  EXPECT_TRUE(TRukCommandLineProcessor::HasSwitch(line, u"SILENT"));
  EXPECT_TRUE(TRukCommandLineProcessor::GetSwitchValue(line, u"path", value));
  EXPECT_EQ(value, u"C:\\a;D:\\b");  // the first occurrence wins
  value = u"stale";
  EXPECT_FALSE(TRukCommandLineProcessor::GetSwitchValue(line, u"PAT", value));
  EXPECT_EQ(value, u"");
  EXPECT_FALSE(TRukCommandLineProcessor::HasSwitch(u"", u"AUTO"));
  EXPECT_FALSE(TRukCommandLineProcessor::HasSwitch(u"/AUTOMATIC", u"AUTO"));
}

TEST(CommandLineProcessor, RemovesTheProgramPath) {
  struct {
    const char16_t *processLine, *params;
  } cases[] = {
      {u"", u""},
      {u"  setup.exe  ", u""},
      {u"C:\\dl\\setup.exe /AUTO", u"/AUTO"},
      {u"\"C:\\Program Files\\V\\Uninstall.exe\"  /PATH=\"C:\\V\\\" /SILENT ", u"/PATH=\"C:\\V\\\" /SILENT"},
      {u"'C:\\My Apps\\setup.exe' /RUN", u"/RUN"},
      {u"\"C:\\x y\\setup.exe\"/AUTO", u"/AUTO"},
      {u"\"C:\\unclosed /AUTO", u"C:\\unclosed /AUTO"},  // a lone quote is the whole program token
      {u"\tsetup.exe /RUN\r\n", u"/RUN"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TRukCommandLineProcessor::RemoveProgramPath(c.processLine), c.params) << rukToUtf8(c.processLine);
}

TEST(CommandLineProcessor, OwnCommandLineHasNoProgramPath) {
  // The test runner is started without arguments or with gtest's own.
  std::u16string params = TRukCommandLineProcessor::GetCommandLineParams();
  EXPECT_EQ(params.find(u"commandline_tests"), std::u16string::npos) << rukToUtf8(params);
}

TEST(RukParser, TokenKindsAndSkipFlags) {
  TRukParserOptions options;
  options.QuotedText = true;
  options.StripQuotes = false;
  options.SkipDelimiters = false;
  TRukParser parser(u",", u"\"", u" ", options);
  parser.SetText(u"a b,\"q r\" \"x");
  std::vector<std::pair<TRukTokenKind, std::u16string>> tokens;
  for (TRukToken token; parser.Next(token);)
    tokens.emplace_back(token.Kind, std::u16string(parser.TokenText(token)));
  using K = TRukTokenKind;
  // Spaces do not end a word unless they are delimiters.
  std::vector<std::pair<TRukTokenKind, std::u16string>> expected = {
      {K::Word, u"a b"}, {K::Delimiter, u","}, {K::QuotedText, u"\"q r\""}, {K::LoneQuote, u"\""}, {K::Word, u"x"}};
  EXPECT_EQ(tokens, expected);
}
