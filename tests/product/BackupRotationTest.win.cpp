// Backup archive names and which old archives a run deletes: the age is the
// date and time in the name, and this run's archive always stays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setup/product/BackupRotation.h"

namespace {
using Names = std::vector<std::u16string>;

TEST(BackupRotation, NameCarriesVersionDateAndTime) {
  SYSTEMTIME t{};
  t.wYear = 2026, t.wMonth = 3, t.wDay = 7, t.wHour = 21, t.wMinute = 5, t.wSecond = 9;
  const std::u16string name = BackupArchiveName(u"5.40", t);
  EXPECT_EQ(name, u"z Before install 5.40 [2026.03.07 21-05-09].zip");
  EXPECT_EQ(BackupTimeStamp(u"C:\\D\\!Backup\\" + name), u"2026.03.07 21-05-09");
  for (const char16_t* unstamped : {u"z Before install 5.40.zip", u"notes.zip", u"x [2026.03.07 21-05].zip",
                                    u"x [2026.03.07 21:05:09].zip", u"x [2026.03.07 21-05-09].ZIP.bak"})
    EXPECT_EQ(BackupTimeStamp(unstamped), u"");
}

TEST(BackupRotation, KeepsTheThreeNewestCountingThisRun) {
  struct Case {
    const char* what;
    Names archives;
    std::u16string current;
    Names deleted;
  };
  const Case cases[] = {
      {"three are kept", {u"a [2020.01.01 00-00-00].zip", u"b [2021.01.01 00-00-00].zip", u"c [2022.01.01 00-00-00].zip"},
       u"c [2022.01.01 00-00-00].zip", {}},
      {"four old and a new one",
       {u"z 4.50 [2023.01.01 10-00-00].zip", u"z 5.00 [2021.01.01 10-00-00].zip", u"z 5.10 [2022.01.01 10-00-00].zip",
        u"z 4.00 [2020.01.01 10-00-00].zip", u"z 5.40 [2026.01.01 10-00-00].zip"},
       u"z 5.40 [2026.01.01 10-00-00].zip",
       {u"z 4.00 [2020.01.01 10-00-00].zip", u"z 5.00 [2021.01.01 10-00-00].zip"}},
      // A downgrade names the new archive with a smaller version, and a
      // longer version text sorts before a shorter one: neither decides.
      {"downgrade and longer version",
       {u"z Before install 9.00 [2024.01.01 10-00-00].zip", u"z Before install 10.00 [2025.01.01 10-00-00].zip",
        u"z Before install 8.00 [2023.01.01 10-00-00].zip", u"z Before install 1.00 [2026.01.01 10-00-00].zip"},
       u"z Before install 1.00 [2026.01.01 10-00-00].zip",
       {u"z Before install 8.00 [2023.01.01 10-00-00].zip"}},
      // A clock set back makes this run's archive look oldest: it still stays.
      {"clock set back",
       {u"z [2024.01.01 10-00-00].zip", u"z [2025.01.01 10-00-00].zip", u"z [2026.01.01 10-00-00].zip",
        u"Z [2000.01.01 10-00-00].zip"},
       u"z [2000.01.01 10-00-00].zip",
       {u"z [2024.01.01 10-00-00].zip"}},
      {"no archive this run",
       {u"notes.zip", u"z [2024.01.01 10-00-00].zip", u"z [2025.01.01 10-00-00].zip", u"z [2026.01.01 10-00-00].zip"},
       u"",
       {u"notes.zip"}},
  };
  for (const Case& c : cases) EXPECT_EQ(BackupsToDelete(c.archives, c.current), c.deleted) << c.what;
}
}  // namespace
