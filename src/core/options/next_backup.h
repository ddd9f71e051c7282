#pragma once

#include "foundation/dates.h"

#include <optional>
#include <string>
#include <string_view>

namespace odavo {

// A stored "dd/mm/yy" date (`LastBackup`, `NextBackup`) with a four-digit
// year; nullopt for text that is not 8 characters or no real date, without a
// message (hand-damaged settings count as missing).
std::optional<DateRecord> StoredBackupDate(std::string_view text);

// The date of the next automatic backup for an interval ("dag", "week",
// "maand"; any other text counts as a week): from the last backup when
// `lastBackup` is an 8-character storage text ("dd/mm/yy"), else from today;
// a day, a month (the day kept, rolling over into the next month when it does
// not exist) or seven days later, and never before today. The result has a
// four-digit year.
DateRecord NextBackupDate(std::string_view interval, std::string_view lastBackup, const DateRecord& today);
// The same with the stored `LastBackup` and today's date.
DateRecord NextBackupDate(std::string_view interval);

}  // namespace odavo
