#include "Ruk/UI/TextLayout/EmailDetector.h"

#include <pcre2.h>

#include <memory>

namespace {

struct TCodeDeleter {
  void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct TMatchDataDeleter {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
using TPattern = std::unique_ptr<pcre2_code, TCodeDeleter>;
using TMatchData = std::unique_ptr<pcre2_match_data, TMatchDataDeleter>;

// Local part of the usual address characters; a domain of dot-separated
// labels of 1 to 63 letters, digits and hyphens that begin and end with a
// letter or digit.
constexpr char16_t kAddressPattern[] =
    u"[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@"
    u"[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?"
    u"(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*";

const pcre2_code* AddressPattern() {
  // Compiled once per process; the static's initialisation is thread-safe.
  static const TPattern pattern = [] {
    int error = 0;
    PCRE2_SIZE offset = 0;
    return TPattern(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kAddressPattern), PCRE2_ZERO_TERMINATED,
                                  PCRE2_ANCHORED | PCRE2_ENDANCHORED, &error, &offset, nullptr));
  }();
  return pattern.get();
}

}  // namespace

bool rukIsEmailAddress(std::u16string_view word) {
  if (word.find(u'@') == std::u16string_view::npos) return false;
  const pcre2_code* pattern = AddressPattern();
  if (!pattern) return false;
  TMatchData match(pcre2_match_data_create_from_pattern(pattern, nullptr));
  if (!match) return false;
  return pcre2_match(pattern, reinterpret_cast<PCRE2_SPTR>(word.data()), word.size(), 0, 0, match.get(),
                     nullptr) >= 0;
}
