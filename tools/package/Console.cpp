/*
 * Writes the tool's messages as UTF-8. Ordinary lines go to stdout and are flushed at once, and
 * errors go to stderr behind the tool's prefix. TProgressLine redraws a single line with a
 * carriage return only when stdout is a terminal, and ends that line with a newline when it is
 * destroyed after drawing.
 */
#include "Console.h"

#include <cstdio>

#include "Ruk/Base/Strings.h"

#ifdef _WIN32
#include <io.h>
#define VEXAL_ISATTY _isatty
#define VEXAL_FILENO _fileno
#else
#include <unistd.h>
#define VEXAL_ISATTY isatty
#define VEXAL_FILENO fileno
#endif

void ConsoleLine(const std::u16string& text) {
  std::fputs((rukToUtf8(text) + "\n").c_str(), stdout);
  std::fflush(stdout);
}

void ConsoleError(const std::u16string& text) {
  std::fputs(("vexalpkg: " + rukToUtf8(text) + "\n").c_str(), stderr);
}

TProgressLine::TProgressLine(std::u16string caption)
    : caption_(std::move(caption)), enabled_(VEXAL_ISATTY(VEXAL_FILENO(stdout)) != 0) {}

TProgressLine::~TProgressLine() {
  if (enabled_ && lastPercent_ >= 0) std::fputs("\n", stdout);
}

void TProgressLine::Update(int64_t done, int64_t total) {
  if (!enabled_ || total <= 0) return;
  int percent = static_cast<int>(done * 100 / total);
  // Redrawing only when the whole percentage changes keeps output to at most 101 writes.
  if (percent == lastPercent_) return;
  lastPercent_ = percent;
  std::fprintf(stdout, "\r%s %3d%%", rukToUtf8(caption_).c_str(), percent);
  std::fflush(stdout);
}
