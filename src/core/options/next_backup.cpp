#include "options/next_backup.h"

#include "foundation/settings.h"

#include <optional>

namespace odavo {

DateRecord NextBackupDate(std::string_view interval, std::string_view lastBackup, const DateRecord& today)
{
    const DateRecord now{today.day, today.month, ExpandYear(today.year)};
    DateRecord date = now;
    if (lastBackup.size() == 8) {
        // Hand-damaged text must not send the schedule to a date that does
        // not exist; it counts as no last backup, without a message.
        if (std::optional<DateRecord> last = ParseDateText(lastBackup, "/", true, "")) {
            last->year = ExpandYear(last->year);
            if (last->month >= 1 && last->month <= 12 && last->day >= 1 &&
                last->day <= DaysInMonth(last->month, last->year))
                date = *last;
        }
    }
    if (interval == "dag") {
        NextDay(date);
    } else if (interval == "maand") {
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
