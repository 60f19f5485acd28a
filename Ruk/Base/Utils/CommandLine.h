#pragma once
// Command-line switches: "/NAME", "/NAME=value", "/NAME=a;b", free text.
// The parser never fails; whatever the text, it yields a list of entries.
#include <string>
#include <string_view>
#include <vector>

#include "Ruk/Base/ObjectList.h"
#include "Ruk/Base/Parsers.h"

// One switch with its parameters (trimmed, never empty). An empty Name holds
// free text that belongs to no switch.
class TCommand {
 public:
  explicit TCommand(std::u16string name) : Name(std::move(name)) {}
  std::u16string Name;
  std::vector<std::u16string> Params;
};

using TCommands = TRukObjectList<TCommand>;

class TRukCommandLineParser {
 public:
  TRukCommandLineParser();
  TCommands Parse(std::u16string_view text);

 private:
  enum class State { ArgumentStart, Text, SwitchPrefix, SwitchName, SwitchValue };

  void Handle(const TRukToken& token);
  void HandleArgumentStart(const TRukToken& token);
  void HandleSwitchPrefix(const TRukToken& token);
  void HandleSwitchValue(const TRukToken& token);
  // The Text row of the table; answers the state Text leads to.
  State HandleAsText(const TRukToken& token);
  void Flush();
  void AddParam(std::u16string_view text);
  bool IsDelimiter(const TRukToken& token, char16_t c) const;
  std::u16string_view TextOf(const TRukToken& token) const { return parser_.TokenText(token); }

  TRukParser parser_;
  TCommands commands_;
  std::u16string accumulator_;
  TCommand* current_ = nullptr;
  std::u16string previousText_;
  State state_ = State::ArgumentStart;
};

class TRukCommandLineProcessor {
 public:
  // The process's own command line without the program path.
  static std::u16string GetCommandLineParams();
  // The same cut for a given process command line (the seam the above uses).
  static std::u16string RemoveProgramPath(std::u16string_view processCommandLine);

  static TCommands ParseCommandLine(std::u16string_view text);
  // The first switch of that name wins; its parameters joined with ";".
  static bool GetSwitchValue(std::u16string_view commandLine, std::u16string_view name, std::u16string& value);
  static bool HasSwitch(std::u16string_view commandLine, std::u16string_view name);
};
