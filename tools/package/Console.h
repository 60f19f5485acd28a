#pragma once
// The tool's output: messages as UTF-8 lines, and a progress line that is
// shown only when standard output is a terminal.
#include <cstdint>
#include <string>

void ConsoleLine(const std::u16string& text);
void ConsoleError(const std::u16string& text);

class TProgressLine {
 public:
  explicit TProgressLine(std::u16string caption);
  ~TProgressLine();
  TProgressLine(const TProgressLine&) = delete;
  TProgressLine& operator=(const TProgressLine&) = delete;
  void Update(int64_t done, int64_t total);

 private:
  std::u16string caption_;
  bool enabled_;
  int lastPercent_ = -1;
};
