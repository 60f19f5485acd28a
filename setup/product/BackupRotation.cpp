/*
 * Builds and parses backup archive names and picks the ones to delete. BackupArchiveName embeds a
 * fixed-width stamp whose text order is its time order; BackupTimeStamp extracts it again.
 * BackupsToDelete sorts the other archives oldest first by that stamp and returns all but the
 * newest that fit beside the current one.
 */
#include "setup/product/BackupRotation.h"

#include <algorithm>

#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Strings.h"

namespace {
constexpr char16_t kStampPattern[] = u"0000.00.00 00-00-00";
// Excludes the terminating null: 19 characters.
constexpr size_t kStampLength = sizeof(kStampPattern) / sizeof(kStampPattern[0]) - 1;

std::u16string TwoDigits(unsigned value) {
  // Only the last two digits are kept: 7 gives "07".
  return std::u16string{static_cast<char16_t>(u'0' + value / 10 % 10), static_cast<char16_t>(u'0' + value % 10)};
}

bool MatchesPattern(std::u16string_view stamp) {
  if (stamp.size() != kStampLength) return false;
  for (size_t i = 0; i < kStampLength; ++i) {
    bool digit = stamp[i] >= u'0' && stamp[i] <= u'9';
    // A '0' in the pattern stands for any digit; every other character must match exactly.
    if (kStampPattern[i] == u'0' ? !digit : stamp[i] != kStampPattern[i]) return false;
  }
  return true;
}
}  // namespace

std::u16string BackupArchiveName(const std::u16string& version, const SYSTEMTIME& t) {
  std::u16string stamp = rukIntToStr(t.wYear) + u"." + TwoDigits(t.wMonth) + u"." + TwoDigits(t.wDay) + u" " +
                         TwoDigits(t.wHour) + u"-" + TwoDigits(t.wMinute) + u"-" + TwoDigits(t.wSecond);
  return u"z Before install " + version + u" [" + stamp + u"].zip";
}

std::u16string BackupTimeStamp(const std::u16string& fileName) {
  std::u16string name = rukExtractFileName(fileName);
  constexpr std::u16string_view kEnd = u"].zip";
  // The shortest accepted name is "[" plus 19 stamp characters plus "].zip", 25 characters.
  if (name.size() < kStampLength + kEnd.size() + 1 || !rukEndsText(kEnd, name)) return {};
  // For a 40-character name the "[" lies at 40 - 5 - 19 - 1 = 15.
  size_t open = name.size() - kEnd.size() - kStampLength - 1;
  if (name[open] != u'[') return {};
  std::u16string stamp = name.substr(open + 1, kStampLength);
  return MatchesPattern(stamp) ? stamp : std::u16string();
}

std::vector<std::u16string> BackupsToDelete(const std::vector<std::u16string>& archives,
                                            const std::u16string& current) {
  std::vector<std::u16string> others;
  for (const std::u16string& archive : archives)
    if (current.empty() || !rukSameText(archive, current)) others.push_back(archive);
  // The current archive counts toward the kept ones, so only two others stay when it exists.
  const size_t keepOthers = current.empty() ? kBackupsKept : kBackupsKept - 1;
  if (others.size() <= keepOthers) return {};
  // Oldest first: by date and time, then by name for equal or missing ones.
  std::stable_sort(others.begin(), others.end(), [](const std::u16string& a, const std::u16string& b) {
    std::u16string stampA = BackupTimeStamp(a), stampB = BackupTimeStamp(b);
    // An empty stamp sorts before any real one, so undated archives are deleted first.
    if (stampA != stampB) return stampA < stampB;
    return rukCompareStr(a, b) < 0;
  });
  // The newest ones sit at the end; with 5 others and a current archive, 2 are kept and the 3
  // oldest returned.
  others.resize(others.size() - keepOthers);
  return others;
}
