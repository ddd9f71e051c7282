/*
 * Works out backup dates from stored "dd/mm/yy" texts. NextBackupDate starts from the last backup,
 * or from today when that text is not a stored date. It steps that date by the chosen interval and
 * moves a result that lies before today up to today.
 */
#include "options/next_backup.h"

#include "foundation/settings.h"

#include <optional>

namespace odavo {

std::optional<DateRecord> StoredBackupDate(std::string_view text)
{
    if (text.size() != 8)
        return std::nullopt;
    return StoredSettingsDate(text);
}

DateRecord NextBackupDate(std::string_view interval, std::string_view lastBackup, const DateRecord& today)
{
    const DateRecord now{today.day, today.month, ExpandYear(today.year)};
    DateRecord date = now;
    if (const std::optional<DateRecord> last = StoredBackupDate(lastBackup))
        date = *last;
    if (interval == "dag") {
        NextDay(date);
    } else if (interval == "maand") {
        // The day is kept across the month step. For example, 31/1/2023 becomes 31/2/2023, which
        // is past February's 28 days, so the day becomes 3 and the month moves on: 3/3/2023.
        NextMonth(date);
        const int length = DaysInMonth(date.month, date.year);
        if (date.day > length) {
            date.day = static_cast<std::int16_t>(date.day - length);
            NextMonth(date);
        }
    } else {
        AddWeek(date);
    }
    return CompareDates(date, now) < 0 ? now : date;
}

DateRecord NextBackupDate(std::string_view interval)
{
    return NextBackupDate(interval, GetRegistryOdavoSetting("LastBackup"), TodayRecord());
}

}  // namespace odavo
