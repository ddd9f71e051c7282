/*
 * Turns the report period window's choices into ReportPeriods and keeps them in the RepRange*
 * report settings. OpenPeriodSelection fills the year lists from record file names and then
 * restores the last choice. SelectedPeriod, or CheckFreeRange for a free range, turns the choice
 * into a period. StorePeriodSelection writes back the settings of the chosen kind only, plus the
 * kind code. The month navigation functions give the next month period and the enabled buttons.
 * Years coming in are passed through ExpandYear before use.
 */
#include "reports/period_selection.h"

#include "foundation/dates.h"
#include "foundation/file_names.h"
#include "foundation/ini_file.h"
#include "foundation/messages.h"
#include "foundation/regional.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "store/vehicle_settings.h"

#include <algorithm>
#include <set>
#include <system_error>

namespace odavo {
namespace {

DateRecord Date(int day, int month, int year)
{
    return DateRecord{DateField(day), DateField(month), DateField(year)};
}

// The user's date field order; the first order when none is set.
std::string DatePattern()
{
    // An unknown or unset format falls back to the first known one, so parsing and display always
    // have a valid order.
    std::string pattern = CurrentDateFormat();
    return IsKnownDateFormat(pattern) ? pattern : std::string(kDateFormats[0]);
}

// A stored number within min..max, else nullopt.
std::optional<int> StoredNumber(const std::string& key, int min, int max)
{
    // A setting that is missing, not a whole number, or out of range gives nullopt, and the caller
    // keeps its default.
    const std::optional<long long> value = SettingWholeNumber(GetRegistryReportSetting(key));
    if (!value || *value < min || *value > max)
        return std::nullopt;
    return static_cast<int>(*value);
}

// Display text with a two-digit year, as the masked date fields show dates.
std::string FieldText(DateRecord date)
{
    // The year is shortened before formatting so the text fits the masked field.
    date.year = ShortYear(date.year);
    return DateRecordToDisplayText(date, LocaleDateSeparator(), DatePattern());
}

// A stored "dd/mm/yy" text as the field text; "" when it is no real date.
std::string StoredDateFieldText(const std::string& key)
{
    // Stored texts use "/". Day and month are checked first; the year is checked after expansion.
    // Example: "31/02/05" expands to 2005, and February 2005 has 28 days, so the result is "".
    const std::optional<DateRecord> date = ParseDateText(GetRegistryReportSetting(key), "/", true, "");
    if (!date || date->day < 1 || date->month < 1 || date->month > 12)
        return {};
    DateRecord full = *date;
    full.year = ExpandYear(full.year);
    if (full.year < kFirstDateYear || full.year > kLastDateYear || date->day > DaysInMonth(full.month, full.year))
        return {};
    return FieldText(full);
}

std::string YearText(const YearList& list)
{
    const std::optional<int> year = list.selectedYear();
    // No selection gives "", which is what gets stored.
    return year ? std::to_string(*year) : std::string();
}

}  // namespace

std::string_view PeriodKindCode(PeriodKind kind)
{
    switch (kind) {
    case PeriodKind::Month:
        return "M";
    case PeriodKind::Year:
        return "Y";
    case PeriodKind::Quarter:
        return "Q";
    case PeriodKind::HalfYear:
        return "H";
    case PeriodKind::Free:
        return "U";
    }
    // Reached only for a value outside the enumerators.
    return "M";
}

std::optional<PeriodKind> PeriodKindFromCode(std::string_view code)
{
    // Going through PeriodKindCode keeps both directions in step. The match is case-sensitive.
    for (PeriodKind kind : {PeriodKind::Month, PeriodKind::Year, PeriodKind::Quarter, PeriodKind::HalfYear,
                            PeriodKind::Free})
        if (PeriodKindCode(kind) == code)
            return kind;
    return std::nullopt;
}

ReportPeriod MonthPeriod(int month, int year)
{
    // Example: MonthPeriod(2, 2004) covers 1/2/2004 to 29/2/2004 in month mode.
    return ReportPeriod{Date(1, month, year), Date(DaysInMonth(month, year), month, year), kReportModeMonth, {}};
}

ReportPeriod YearPeriod(int year)
{
    return ReportPeriod{Date(1, 1, year), Date(31, 12, year), kReportModeFixed, {}};
}

ReportPeriod QuarterPeriod(int quarterIndex, int year)
{
    // Example: index 2 gives months 7 to 9, ending on 30 September. Out-of-range indexes are
    // clamped.
    const int first = std::clamp(quarterIndex, 0, 3) * 3 + 1;
    const int last = first + 2;
    return ReportPeriod{Date(1, first, year), Date(DaysInMonth(last, year), last, year), kReportModeFixed, {}};
}

ReportPeriod HalfYearPeriod(int halfIndex, int year)
{
    // Index 1 covers July to December; index 0 covers January to June.
    const int first = std::clamp(halfIndex, 0, 1) * 6 + 1;
    const int last = first + 5;
    return ReportPeriod{Date(1, first, year), Date(DaysInMonth(last, year), last, year), kReportModeFixed, {}};
}

ReportPeriod FreePeriod(DateRecord from, DateRecord to)
{
    // The field dates may carry two-digit years.
    from.year = ExpandYear(from.year);
    to.year = ExpandYear(to.year);
    return ReportPeriod{from, to, kReportModeFixed, {}};
}

ReportPeriod CurrentYearPeriod(const DateRecord& today)
{
    const int year = ExpandYear(today.year);
    ReportPeriod period = YearPeriod(year);
    // With the caption set, PeriodDescription shows just the year.
    period.caption = std::to_string(year);
    return period;
}

ReportPeriod CurrentMonthPeriod(const DateRecord& today)
{
    return MonthPeriod(today.month, ExpandYear(today.year));
}

ReportPeriod PreviousMonthPeriod(const DateRecord& today)
{
    const int year = ExpandYear(today.year);
    // January goes back to December of the year before.
    if (today.month <= 1)
        return MonthPeriod(12, year - 1);
    return MonthPeriod(today.month - 1, year);
}

std::optional<int> YearList::selectedYear() const
{
    // Covers -1 and any stale index after the years changed.
    if (selected < 0 || selected >= static_cast<int>(years.size()))
        return std::nullopt;
    return years[static_cast<std::size_t>(selected)];
}

bool YearList::selectYearText(std::string_view text)
{
    const std::string wanted = Trimmed(text, kWhiteSpace);
    for (std::size_t i = 0; i < years.size(); ++i) {
        // The trimmed text is compared with each year's decimal text, and the first match is
        // selected.
        if (std::to_string(years[i]) == wanted) {
            selected = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

std::vector<int> RecordFileYears(const std::filesystem::path& vehicleFolder)
{
    std::set<int> found;
    std::error_code ec;
    // The error_code overloads make a missing or unreadable folder give an empty list instead of
    // throwing; iteration stops at the first error.
    std::filesystem::directory_iterator it(vehicleFolder, ec);
    const std::filesystem::directory_iterator end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::size_t dot = name.find('.');
        if (dot == std::string::npos)
            continue;
        // The extension is what follows the last ".", as the pattern "*.OV?" matches.
        const std::string extension = name.substr(name.rfind('.') + 1);
        // "OV" plus any third character counts, compared without case; "KMR" must match whole.
        const bool monthly = extension.size() == 3 && EqualsIgnoreCase(extension.substr(0, 2), "OV");
        const bool trips = EqualsIgnoreCase(extension, "KMR");
        if (!monthly && !trips)
            continue;
        const std::string stem = Trimmed(std::string_view(name).substr(0, dot), kWhiteSpace);
        if (stem.size() != 5 && stem.size() != 6)
            continue;
        const std::string digits = stem.substr(stem.size() - 4);
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        // Safe because exactly four digits were checked.
        const int year = std::stoi(digits);
        if (year >= kFirstDateYear && year <= kLastDateYear)
            found.insert(year);
    }
    // The set makes the years unique and ascending.
    return {found.begin(), found.end()};
}

YearList MakeYearList(const std::filesystem::path& vehicleFolder, int currentYear)
{
    YearList list;
    list.years = RecordFileYears(vehicleFolder);
    if (list.years.empty())
        list.years.push_back(currentYear);
    // When the current year is not among the found years, the last entry, the latest year, is
    // selected.
    if (!list.selectYearText(std::to_string(currentYear)))
        list.selected = static_cast<int>(list.years.size()) - 1;
    return list;
}

PeriodSelection OpenPeriodSelection(const std::filesystem::path& vehicleFolder, const DateRecord& today)
{
    const int currentYear = ExpandYear(today.year);
    PeriodSelection s;
    s.monthYears = MakeYearList(vehicleFolder, currentYear);
    // Each kind gets its own copy of the list, so each keeps its own selection.
    s.years = s.monthYears;
    s.quarterYears = s.monthYears;
    s.halfYears = s.monthYears;
    // Guards against a month outside 1..12 in `today`.
    s.month = std::clamp<int>(today.month, 1, 12);

    // The defaults are set first. Each stored value replaces a default only when it is valid, and
    // a stored year missing from the list leaves the current-year selection in place.
    s.kind = PeriodKindFromCode(GetRegistryReportSetting("RepRangeGeneral")).value_or(PeriodKind::Month);
    s.month = StoredNumber("RepRangeM_Month", 1, 12).value_or(s.month);
    s.monthYears.selectYearText(GetRegistryReportSetting("RepRangeM_Year"));
    s.years.selectYearText(GetRegistryReportSetting("RepRangeY_Year"));
    s.quarter = StoredNumber("RepRangeQ_Number", 0, 3).value_or(0);
    s.quarterYears.selectYearText(GetRegistryReportSetting("RepRangeQ_Year"));
    s.half = StoredNumber("RepRangeH_Number", 0, 1).value_or(0);
    s.halfYears.selectYearText(GetRegistryReportSetting("RepRangeH_Year"));
    s.from = StoredDateFieldText("RepRangeU_From");
    s.to = StoredDateFieldText("RepRangeU_To");
    // Anything but "no", including a missing setting, means "today". `to` then becomes today's
    // date and replaces the stored end.
    s.today = GetRegistryReportSetting("RepRangeU_Today") != "no";
    if (s.today)
        s.to = FieldText(Date(today.day, today.month, currentYear));
    return s;
}

std::optional<ReportPeriod> SelectedPeriod(const PeriodSelection& s)
{
    switch (s.kind) {
    case PeriodKind::Month:
        if (const auto year = s.monthYears.selectedYear())
            return MonthPeriod(s.month, *year);
        break;
    case PeriodKind::Year:
        if (const auto year = s.years.selectedYear())
            return YearPeriod(*year);
        break;
    case PeriodKind::Quarter:
        if (const auto year = s.quarterYears.selectedYear())
            return QuarterPeriod(s.quarter, *year);
        break;
    case PeriodKind::HalfYear:
        if (const auto year = s.halfYears.selectedYear())
            return HalfYearPeriod(s.half, *year);
        break;
    // A free range never gives a period here; it goes through CheckFreeRange.
    case PeriodKind::Free:
        break;
    }
    return std::nullopt;
}

std::string InvalidPeriodDateMessage(const std::string& fieldText)
{
    // The hint quotes the DateFormat setting text as stored.
    return "De ingevoerde datum kan niet worden gebruikt: " + fieldText + "\r\n\r\nOplossing:\r\n" +
           "-Voer datum opnieuw in volgens " + GetRegistryOdavoSetting("DateFormat") + ".";
}

std::string PeriodSelectionOrderMessage()
{
    return "De ingevoerde datums kunnen niet worden gebruikt omdat ze gelijk zijn, of de eind-datum voor de "
           "begin-datum ligt.\r\n\r\nOplossing: \r\n-Wijzig de begin-datum\r\n-Wijzig de eind-datum";
}

FreeRangeCheck CheckFreeRange(const std::string& fromText, const std::string& toText)
{
    FreeRangeCheck check;
    const std::string& separator = LocaleDateSeparator();
    const std::string pattern = DatePattern();
    // The start is checked before the end. Only a bad end moves the focus to `To`.
    if (!IsValidDateText(fromText, separator, pattern)) {
        ShowMessage(InvalidPeriodDateMessage(fromText), kButtonsOk, kIconInformation);
        return check;
    }
    if (!IsValidDateText(toText, separator, pattern)) {
        ShowMessage(InvalidPeriodDateMessage(toText), kButtonsOk, kIconInformation);
        check.focusOnTo = true;
        return check;
    }
    const std::optional<DateRecord> from = ParseDateText(fromText, separator, false, pattern);
    const std::optional<DateRecord> to = ParseDateText(toText, separator, false, pattern);
    // If parsing fails after validation succeeded, the function returns with `ok` false and shows
    // no message.
    if (!from || !to)
        return check;
    const ReportPeriod period = FreePeriod(*from, *to);
    // Equal dates are refused as well as reversed ones, since CompareDates must be negative.
    if (CompareDates(period.begin, period.end) >= 0) {
        ShowMessage(PeriodSelectionOrderMessage(), kButtonsOk, kIconInformation);
        return check;
    }
    check.ok = true;
    check.period = period;
    return check;
}

void StorePeriodSelection(const PeriodSelection& s)
{
    // Only the chosen kind's settings are written; those of the other kinds keep their earlier
    // values.
    switch (s.kind) {
    case PeriodKind::Month:
        SaveRegistryReportSetting("RepRangeM_Month", std::to_string(s.month));
        SaveRegistryReportSetting("RepRangeM_Year", YearText(s.monthYears));
        break;
    case PeriodKind::Year:
        SaveRegistryReportSetting("RepRangeY_Year", YearText(s.years));
        break;
    case PeriodKind::Quarter:
        SaveRegistryReportSetting("RepRangeQ_Number", std::to_string(s.quarter));
        SaveRegistryReportSetting("RepRangeQ_Year", YearText(s.quarterYears));
        break;
    case PeriodKind::HalfYear:
        SaveRegistryReportSetting("RepRangeH_Number", std::to_string(s.half));
        SaveRegistryReportSetting("RepRangeH_Year", YearText(s.halfYears));
        break;
    case PeriodKind::Free: {
        const std::string& separator = LocaleDateSeparator();
        const std::string pattern = DatePattern();
        const auto from = ParseDateText(s.from, separator, false, pattern);
        const auto to = ParseDateText(s.to, separator, false, pattern);
        // A field that does not parse leaves its stored date untouched. The Today flag is always
        // written.
        if (from)
            SaveRegistryReportSetting("RepRangeU_From", DateRecordToStorageText(*from));
        if (to)
            SaveRegistryReportSetting("RepRangeU_To", DateRecordToStorageText(*to));
        SaveRegistryReportSetting("RepRangeU_Today", s.today ? "yes" : "no");
        break;
    }
    }
    // The kind code is written for every kind.
    SaveRegistryReportSetting("RepRangeGeneral", std::string(PeriodKindCode(s.kind)));
}

ReportPeriod NavigatedPeriod(const DateRecord& begin, NavigationButton button, const DateRecord& today)
{
    // The month is clamped to 1..12 and the year expanded before stepping.
    int month = std::clamp<int>(begin.month, 1, 12);
    int year = ExpandYear(begin.year);
    switch (button) {
    case NavigationButton::YearBack:
        // The year steps are clamped to the date range. The month steps are not; they rely on
        // NavigationButtonsFor. Example: MonthBack from January 2004 gives December 2003.
        year = std::max(kFirstDateYear, year - 1);
        break;
    case NavigationButton::YearForward:
        year = std::min(kLastDateYear, year + 1);
        break;
    case NavigationButton::MonthBack:
        if (--month < 1) {
            month = 12;
            --year;
        }
        break;
    case NavigationButton::MonthForward:
        if (++month > 12) {
            month = 1;
            ++year;
        }
        break;
    case NavigationButton::ToJanuary:
        month = 1;
        break;
    case NavigationButton::ToDecember:
        month = 12;
        break;
    case NavigationButton::CurrentYear:
        year = ExpandYear(today.year);
        break;
    case NavigationButton::CurrentMonth:
        month = today.month;
        break;
    case NavigationButton::CurrentYearMonth:
        month = today.month;
        year = ExpandYear(today.year);
        break;
    }
    return MonthPeriod(month, year);
}

NavigationEnabled NavigationButtonsFor(const DateRecord& begin, const DateRecord& today)
{
    const int year = ExpandYear(begin.year);
    const int month = begin.month;
    NavigationEnabled e;
    // In the first year, YearBack is off and MonthBack is allowed only after January, so a month
    // step cannot leave the range. The last year mirrors this.
    if (year <= kFirstDateYear) {
        e.yearBack = false;
        e.monthBack = month != 1;
    }
    if (year >= kLastDateYear) {
        e.yearForward = false;
        e.monthForward = month != 12;
    }
    e.toDecember = month != 12;
    e.toJanuary = month != 1;
    const bool otherMonth = month != today.month;
    // In today's year, CurrentYear is off, and CurrentMonth and CurrentYearMonth are on only for
    // another month. In any other year, CurrentYear and CurrentYearMonth are always on.
    if (year == ExpandYear(today.year)) {
        e.currentYear = false;
        e.currentMonth = otherMonth;
        e.currentYearMonth = otherMonth;
    } else {
        e.currentYear = true;
        e.currentYearMonth = true;
        e.currentMonth = otherMonth;
    }
    return e;
}

std::string PeriodDescription(const ReportPeriod& period)
{
    // A caption, such as the year from CurrentYearPeriod, replaces the composed text.
    if (!period.caption.empty())
        return period.caption;
    const std::string& separator = LocaleDateSeparator();
    if (period.mode == kReportModeMonth)
        return "Overzicht van: " + MonthName(period.begin.month) + " " + std::to_string(ExpandYear(period.begin.year));
    // Both dates are written in the one date format the settings hold.
    const IniReadCache settingsReadOnce;
    const auto text = [&](const DateRecord& d) {
        return DateRecordToString(d.day, d.month, ExpandYear(d.year), separator, true, false);
    };
    return "Overzicht van: " + text(period.begin) + " t/m " + text(period.end);
}

std::string QueryPeriodText(const DateRecord& date)
{
    // The year is shortened before formatting, so 2004 becomes "04" in the "dd/mm/yy" text.
    return DateRecordToString(date.day, date.month, ShortYear(date.year), "/", false, true);
}

}  // namespace odavo
