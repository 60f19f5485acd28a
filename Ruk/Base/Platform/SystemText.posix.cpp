/*
 * Provides the system text services without Windows. Case mapping uses the wide-character
 * functions of a UTF-8 locale, and code-page conversion uses iconv, with Windows code-page numbers
 * translated to iconv names. Error texts come from strerror. Every conversion goes through
 * UTF-16LE bytes, which are then copied into or out of the u16string.
 */
#include "Ruk/Base/Platform/SystemText.h"

#include <iconv.h>
#include <locale.h>
#include <wctype.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "Ruk/Base/Strings.h"

namespace {
locale_t Utf8Locale() {
  // Built once, on the first call; falls back to the "C" locale when "C.UTF-8" is missing.
  static locale_t loc = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return l ? l : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
  }();
  return loc;
}

// Case mapping per code unit keeps the length, as the Windows mapping does for
// the characters a setup program meets.
std::u16string MapCase(std::u16string_view text, bool upper) {
  std::u16string out(text);
  locale_t loc = Utf8Locale();
  for (auto& c : out) {
    // Surrogate halves are left alone, and any mapping beyond U+FFFF is refused, so each code unit
    // maps to exactly one code unit.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    wint_t m = upper ? towupper_l(c, loc) : towlower_l(c, loc);
    if (m <= 0xFFFF) c = static_cast<char16_t>(m);
  }
  return out;
}

std::string IconvName(uint32_t codePage) {
  switch (codePage) {
    case 0: return "CP1252";  // the system ANSI code page of a western Windows
    case 65001: return "UTF-8";
    case 1200: return "UTF-16LE";
    case 1201: return "UTF-16BE";
    case 20866: return "KOI8-R";
    case 28591: return "ISO-8859-1";
    case 932: return "CP932";
    case 936: return "GBK";
    case 949: return "CP949";
    case 950: return "BIG5";
    case 20127: return "ASCII";
    case 21866: return "KOI8-U";
    case 20932: return "EUC-JP";
    case 54936: return "GB18030";
    case 10000: return "MACINTOSH";
    default:
      // ISO-8859 parts follow the code page number, so 28595 gives ISO-8859-5. Every other number
      // becomes "CP" plus the number, so 1251 gives CP1251.
      if (codePage >= 28592 && codePage <= 28605) return "ISO-8859-" + std::to_string(codePage - 28590);
      return "CP" + std::to_string(codePage);
  }
}

bool Convert(const std::string& from, const std::string& to, std::string_view in, std::string& out) {
  iconv_t cd = iconv_open(to.c_str(), from.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  // A single iconv call writes into a fixed buffer. Any error, whether an invalid sequence, a
  // truncated one or a full buffer, fails the whole conversion, and the partial output is
  // discarded.
  out.assign(in.size() * 4 + 16, '\0');
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) return false;
  out.resize(out.size() - dstLeft);
  return true;
}
}  // namespace

int rukSystemCompareText(std::u16string_view a, std::u16string_view b) {
  // Comparison is by code units after uppercasing, not by locale collation.
  std::u16string x = MapCase(a, true), y = MapCase(b, true);
  int r = x.compare(y);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

std::u16string rukSystemUpperCase(std::u16string_view text) { return MapCase(text, true); }
std::u16string rukSystemLowerCase(std::u16string_view text) { return MapCase(text, false); }

bool rukSystemDecode(uint32_t codePage, std::string_view bytes, std::u16string& out) {
  out.clear();
  if (bytes.empty()) return true;
  // A direct route for UTF-8; IconvName(65001) would give the same source name.
  if (codePage == 65001) {
    std::string tmp;
    if (!Convert("UTF-8", "UTF-16LE", bytes, tmp)) return false;
    out.assign(reinterpret_cast<const char16_t*>(tmp.data()), tmp.size() / 2);
    return true;
  }
  std::string tmp;
  if (!Convert(IconvName(codePage), "UTF-16LE", bytes, tmp)) return false;
  out.assign(reinterpret_cast<const char16_t*>(tmp.data()), tmp.size() / 2);
  return true;
}

std::u16string rukSystemDecodeLenient(uint32_t codePage, std::string_view bytes) {
  std::u16string out;
  if (bytes.empty()) return out;
  iconv_t cd = iconv_open("UTF-16LE", IconvName(codePage).c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) {  // unknown code page: keep the bytes as Latin-1
    out.assign(bytes.begin(), bytes.end());
    // Going through uint8_t stops a negative char from sign-extending, so byte 0xE9 becomes
    // U+00E9.
    for (auto& c : out) c = static_cast<uint8_t>(c);
    return out;
  }
  // Every input byte yields at most two UTF-16 units.
  std::string buffer(bytes.size() * 4 + 16, '\0');
  char* src = const_cast<char*>(bytes.data());
  size_t srcLeft = bytes.size();
  char* dst = buffer.data();
  size_t dstLeft = buffer.size();
  while (srcLeft > 0) {
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
    // Other errors, such as a full buffer, end the conversion and keep what has been produced.
    if (errno != EILSEQ && errno != EINVAL) break;
    const char16_t replacement = 0xFFFD;
    std::memcpy(dst, &replacement, 2);
    dst += 2;
    dstLeft -= 2;
    ++src;  // skip the offending byte and resynchronise after it
    --srcLeft;
    // Resets the converter's shift state so that a stateful encoding restarts cleanly after the
    // skipped byte.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  out.assign(reinterpret_cast<const char16_t*>(buffer.data()), (buffer.size() - dstLeft) / 2);
  return out;
}

// iconv refuses a lone surrogate and would lose the whole text; Windows puts
// a replacement character there, and so does this.
static std::u16string WithoutLoneSurrogates(std::u16string_view text) {
  std::u16string out(text);
  // A valid high-low pair is stepped over as a whole, while a lone half is replaced: "A", U+D800,
  // "B" becomes "A", U+FFFD, "B".
  for (size_t i = 0; i < out.size(); ++i) {
    char16_t c = out[i];
    bool high = c >= 0xD800 && c <= 0xDBFF, low = c >= 0xDC00 && c <= 0xDFFF;
    if (high && i + 1 < out.size() && out[i + 1] >= 0xDC00 && out[i + 1] <= 0xDFFF) {
      ++i;
    } else if (high || low) {
      out[i] = 0xFFFD;
    }
  }
  return out;
}

std::string rukSystemEncode(uint32_t codePage, std::u16string_view original) {
  std::string out;
  std::u16string text = WithoutLoneSurrogates(original);
  std::string_view in(reinterpret_cast<const char*>(text.data()), text.size() * 2);
  // The //TRANSLIT suffix asks iconv to approximate characters the code page lacks. If the
  // conversion still fails, the result is empty.
  if (!Convert("UTF-16LE", IconvName(codePage) + "//TRANSLIT", in, out)) return {};
  return out;
}

std::u16string rukSystemErrorMessage(uint32_t code) {
  // code is read as an errno value here, not as a Windows error code.
  return rukFromUtf8(std::strerror(static_cast<int>(code)));
}
