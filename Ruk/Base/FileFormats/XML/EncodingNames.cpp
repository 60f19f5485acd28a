/*
 * Maps an encoding name, as written in an XML declaration, to a code page number by a linear scan
 * of a fixed table. Several spellings share one code page, and a name outside the table gives no
 * result.
 */
#include "Ruk/Base/FileFormats/XML/EncodingNames.h"

#include <string>

#include "Ruk/Base/Strings.h"

namespace {
struct NamedCodePage {
  const char* name;
  uint32_t codePage;
};

// Every entry is stored in lower case, so only the input name needs folding before it is compared.
constexpr NamedCodePage kNames[] = {
    {"utf-8", 65001},         {"utf8", 65001},          {"utf-16", 1200},         {"utf-16le", 1200},
    {"utf-16be", 1201},       {"ucs-2", 1200},          {"unicode", 1200},        {"iso-10646-ucs-2", 1200},
    {"us-ascii", 20127},      {"ascii", 20127},         {"iso-8859-1", 28591},    {"iso_8859-1", 28591},
    {"latin1", 28591},        {"l1", 28591},            {"iso-8859-2", 28592},    {"latin2", 28592},
    {"iso-8859-3", 28593},    {"iso-8859-4", 28594},    {"iso-8859-5", 28595},    {"iso-8859-6", 28596},
    {"iso-8859-7", 28597},    {"iso-8859-8", 28598},    {"iso-8859-9", 28599},    {"latin5", 28599},
    {"iso-8859-13", 28603},   {"iso-8859-15", 28605},   {"latin-9", 28605},       {"windows-1250", 1250},
    {"windows-1251", 1251},   {"windows-1252", 1252},   {"windows-1253", 1253},   {"windows-1254", 1254},
    {"windows-1255", 1255},   {"windows-1256", 1256},   {"windows-1257", 1257},   {"windows-1258", 1258},
    {"cp1250", 1250},         {"cp1251", 1251},         {"cp1252", 1252},         {"cp1253", 1253},
    {"cp1254", 1254},         {"cp1255", 1255},         {"cp1256", 1256},         {"cp1257", 1257},
    {"cp1258", 1258},         {"windows-874", 874},     {"tis-620", 874},         {"koi8-r", 20866},
    {"koi8-u", 21866},        {"ibm437", 437},          {"cp437", 437},           {"ibm850", 850},
    {"cp850", 850},           {"ibm852", 852},          {"cp852", 852},           {"ibm866", 866},
    {"cp866", 866},           {"shift_jis", 932},       {"windows-31j", 932},     {"euc-jp", 20932},
    {"gb2312", 936},          {"gbk", 936},             {"gb18030", 54936},       {"big5", 950},
    {"euc-kr", 949},          {"ks_c_5601-1987", 949},  {"macintosh", 10000},
};
}  // namespace

std::optional<uint32_t> rukXMLCodePageOfName(std::u16string_view name) {
  for (const NamedCodePage& entry : kNames) {
    std::string_view known(entry.name);
    // Lengths are compared first, so a name that is only a prefix of an entry, such as "utf"
    // against "utf8", never matches.
    if (known.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < known.size() && same; ++i) {
      char16_t c = name[i];
      // Only A-Z is folded, by adding 32 (u'U' becomes u'u'); any other character must equal the
      // table's character, so "UTF-8" matches "utf-8" but a non-ASCII letter never matches.
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
      same = c == static_cast<char16_t>(known[i]);
    }
    if (same) return entry.codePage;
  }
  return std::nullopt;
}
