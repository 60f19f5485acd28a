/*
 * Walks both strings in step, taking one piece from each side at a time. The pieces are two digit
 * runs, two non-digit runs, or single characters when only one side is at a digit. The first
 * unequal pair of pieces decides the result. If all pieces match, the string with characters left
 * over is the larger one.
 */
#include "Ruk/Base/LogicalCompare.h"

#include "Ruk/Base/Strings.h"

namespace {
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int Sign(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

template <typename Pred>
std::u16string_view TakeRun(std::u16string_view text, size_t from, Pred belongs) {
  size_t end = from;
  while (end < text.size() && belongs(text[end])) ++end;
  return text.substr(from, end - from);
}

// Digit runs of any length compare by value: leading zeros dropped, then the
// longer number is the larger one.
int CompareNumbers(std::u16string_view a, std::u16string_view b) {
  while (a.size() > 1 && a.front() == u'0') a.remove_prefix(1);
  while (b.size() > 1 && b.front() == u'0') b.remove_prefix(1);
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // Equal-length digit strings order lexicographically exactly as their values do.
  return Sign(a.compare(b));
}

int CompareText(std::u16string_view a, std::u16string_view b, bool ignoreCase) {
  return Sign(ignoreCase ? rukCompareText(a, b) : rukCompareStr(a, b));
}
}  // namespace

int rukLogicalCompare(std::u16string_view a, std::u16string_view b, bool ignoreCase) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    bool digitA = IsDigit(a[i]), digitB = IsDigit(b[j]);
    std::u16string_view pieceA, pieceB;
    int result;
    if (digitA && digitB) {
      pieceA = TakeRun(a, i, IsDigit);
      pieceB = TakeRun(b, j, IsDigit);
      result = CompareNumbers(pieceA, pieceB);
    } else if (digitA != digitB) {
      pieceA = a.substr(i, 1);
      pieceB = b.substr(j, 1);
      result = CompareText(pieceA, pieceB, ignoreCase);
    } else {
      auto notDigit = [](char16_t c) { return !IsDigit(c); };
      pieceA = TakeRun(a, i, notDigit);
      pieceB = TakeRun(b, j, notDigit);
      result = CompareText(pieceA, pieceB, ignoreCase);
    }
    if (result != 0) return result;
    // Each side advances by its own piece length, because equal numbers may differ in length:
    // "a007" and "a7" compare equal.
    i += pieceA.size();
    j += pieceB.size();
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}
