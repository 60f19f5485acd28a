#pragma once
// Names of the backup archives and which old ones go. Archives are named
// "z Before install <version> [yyyy.MM.dd hh-mm-ss].zip"; their age is read
// from the date and time in the name, never from the version, so that a
// downgrade or a longer version text cannot make a new archive look old.
#include <cstddef>
#include <string>
#include <vector>

#include <windows.h>

constexpr size_t kBackupsKept = 3;

std::u16string BackupArchiveName(const std::u16string& version, const SYSTEMTIME& localTime);
// The date and time of an archive name ("yyyy.MM.dd hh-mm-ss"), empty when
// the name carries none.
std::u16string BackupTimeStamp(const std::u16string& fileName);
// The archives (full paths) beyond the newest `kBackupsKept`, counting
// `current` (this run's archive, never chosen; empty when none was written).
// Archives without a date and time count as older than any with one.
std::vector<std::u16string> BackupsToDelete(const std::vector<std::u16string>& archives,
                                            const std::u16string& current);
