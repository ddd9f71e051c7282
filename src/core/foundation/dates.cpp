/*
 * Converts between date text and DateRecord. Display text follows the DateFormat setting and the
 * locale separator, while storage text is always day/month/two-digit year with "/". It also
 * numbers days from 1980, steps dates by day, week and month, and checks entry dates against the
 * clock and the VerifyDate and VerifyOldData settings. ParseDateText has no side effects, whereas
 * DateStringToDateRecord shows a message and returns kFallbackDate when text cannot be read. The
 * short overloads read the setting and the separator on each call and then pass them to the
 * explicit forms.
 */
#include "foundation/dates.h"

#include "foundation/clock.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/regional.h"
#include "foundation/settings.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace odavo {
namespace {

constexpr std::string_view kNotFound = "Not Found";

std::string_view TrimSpaces(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// The pad character is added only for values below 10: Field(7, ' ') is " 7", a year of 4 with '0'
// is "04", and 2004 stays "2004".
std::string Field(int value, char pad)
{
    std::string digits = std::to_string(std::abs(value));
    return value < 10 ? pad + digits : digits;
}

// The three fields in the pattern's order (day, month, year for an unknown
// pattern) with the separator between them.
std::string FormatInOrder(int day, int month, int year, std::string_view separator, char pad,
                          std::string_view pattern)
{
    std::string d = Field(day, pad);
    std::string m = Field(month, pad);
    std::string y = Field(year, '0');
    // Any pattern other than the six known ones formats day, month, year.
    std::array<char, 3> order = DateFieldOrder(pattern).value_or(std::array<char, 3>{'d', 'M', 'y'});
    std::string result;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0)
            result.append(separator);
        result += order[i] == 'd' ? d : order[i] == 'M' ? m : y;
    }
    return result;
}

void ReportUnreadableDate(std::string_view separator, std::string_view pattern)
{
    // The fall-back date is shown the way the user reads dates, for example "01-01-80" with "-"
    // and "dd/MM/yy".
    std::string shown = FormatInOrder(kFallbackDate.day, kFallbackDate.month, kFallbackDate.year,
                                      separator, '0', pattern);
    ShowMessage("Conversie mislukt: DateStringToDateRecord kreeg ongeldig formaat aangeboden. "
                "Om het programma te laten werken wordt een standaard datum gebruikt voor de "
                "gebruikte gegevens: " +
                    shown + "." + "\r\n" +
                    "Sommige gegevens kunnen nu op deze datum zijn opgelagen.",
                kButtonsOk, kIconInformation);
}

constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    // This rounds toward negative infinity, so FloorDiv(-1, 4) is -1 rather than 0, which keeps
    // leap-year counts right for years below 1.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Leap years from year 1 up to and including year y (proleptic Gregorian).
constexpr std::int64_t LeapYearsThrough(std::int64_t y)
{
    // For example, LeapYearsThrough(1979) is 494 - 19 + 4 = 479.
    return FloorDiv(y, 4) - FloorDiv(y, 100) + FloorDiv(y, 400);
}

constexpr bool IsLeapYear(std::int64_t year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Moves a date's year by delta, keeping its form: a two-digit year stays
// two-digit while the result lies in the window 1980..2079.
void StepYear(DateRecord& date, int delta)
{
    // For year 99 with delta 1, the expanded year is 2000, which lies in the window, so the result
    // is 0. Year 79 with delta 1 gives 2080, which lies outside, so the year becomes four-digit.
    int expanded = ExpandYear(date.year) + delta;
    int year = (date.year < 100 && expanded >= 1980 && expanded <= 2079) ? ShortYear(expanded)
                                                                          : expanded;
    date.year = static_cast<std::int16_t>(std::clamp(year, -32768, 32767));
}

void StepMonthForward(DateRecord& date)
{
    // Any month of 12 or above wraps to January of the next year.
    if (date.month >= 12) {
        date.month = 1;
        StepYear(date, 1);
    } else {
        date.month = static_cast<std::int16_t>(date.month + 1);
    }
}

}  // namespace

bool IsKnownDateFormat(std::string_view pattern)
{
    for (const char* known : kDateFormats)
        if (pattern == known)
            return true;
    return false;
}

std::optional<std::array<char, 3>> DateFieldOrder(std::string_view pattern)
{
    if (!IsKnownDateFormat(pattern))
        return std::nullopt;
    // A known pattern always has its letters at 0, 3 and 6, so "MM/dd/yy" gives M, d, y.
    return std::array<char, 3>{pattern[0], pattern[3], pattern[6]};
}

std::string CurrentDateFormat()
{
    // A hand-damaged settings file without a usable value would otherwise
    // refuse every typed date; the first-run value reads as it always has.
    std::string format = GetRegistryOdavoSetting("DateFormat");
    // A missing or unknown value gives the first pattern, "dd/MM/yy".
    return IsKnownDateFormat(format) ? format : kDateFormats[0];
}

std::optional<DateRecord> ParseDateText(std::string_view text, std::string_view separator,
                                        bool fixed, std::string_view pattern)
{
    text = TrimSpaces(text);
    std::string_view sep = fixed ? std::string_view("/") : separator;
    if (sep.empty())
        return std::nullopt;
    std::size_t first = text.find(sep);
    if (first == std::string_view::npos)
        return std::nullopt;
    std::size_t second = text.find(sep, first + sep.size());
    // Two adjacent separators leave an empty middle field, which counts as unreadable.
    if (second == std::string_view::npos || second == first + sep.size())
        return std::nullopt;

    std::string_view head = text.substr(0, first);
    std::string_view part = text.substr(first + sep.size(), second - first - sep.size());
    std::string_view tail = text.substr(second + sep.size());
    // Only the last two characters of the last field are read: "01/02/2004" yields "04".
    if (tail.size() > 2)
        tail = tail.substr(tail.size() - 2);

    std::optional<std::array<char, 3>> order =
        fixed ? DateFieldOrder(kDateFormats[0]) : DateFieldOrder(pattern);
    // An unknown pattern gives an all-zero record rather than an empty one; the fixed path always
    // has a known order.
    if (!order)
        return DateRecord{};
    std::string_view pieces[3] = {head, part, tail};
    DateRecord date;
    for (std::size_t i = 0; i < 3; ++i) {
        // A piece beyond 16 bits is unreadable text, not a wrapped number.
        std::optional<std::int16_t> value = ReadInt16(pieces[i]);
        if (!value)
            return std::nullopt;
        char field = (*order)[i];
        (field == 'd' ? date.day : field == 'M' ? date.month : date.year) = *value;
    }
    return date;
}

DateRecord DateStringToDateRecord(std::string_view text, std::string_view separator, bool fixed,
                                  std::string_view pattern)
{
    if (std::optional<DateRecord> date = ParseDateText(text, separator, fixed, pattern))
        return *date;
    // Even in fixed mode, the message shows the fall-back date with the locale separator.
    ReportUnreadableDate(fixed ? std::string_view(LocaleDateSeparator()) : separator, pattern);
    return kFallbackDate;
}

DateRecord DateStringToDateRecord(std::string_view text, std::string_view separator, bool fixed)
{
    if (!fixed)
        return DateStringToDateRecord(text, separator, false, CurrentDateFormat());
    // Fixed text does not depend on the setting; only the message shows it.
    if (std::optional<DateRecord> date = ParseDateText(text, separator, true, {}))
        return *date;
    ReportUnreadableDate(LocaleDateSeparator(), CurrentDateFormat());
    return kFallbackDate;
}

std::string DateRecordToString(std::int16_t day, std::int16_t month, std::int16_t year,
                               std::string_view separator, bool spacePad, bool fixed,
                               std::string_view pattern)
{
    // In fixed mode the day and month are always padded with "0".
    char pad = spacePad && !fixed ? ' ' : '0';
    if (fixed)
        return FormatInOrder(day, month, year, "/", pad, kDateFormats[0]);
    // An 8-character pattern is used as given, even one of unknown order; an empty pattern (the
    // default) reads the setting.
    if (pattern.size() == 8)
        return FormatInOrder(day, month, year, separator, pad, pattern);
    return FormatInOrder(day, month, year, separator, pad, CurrentDateFormat());
}

std::string DateRecordToDisplayText(const DateRecord& date)
{
    return DateRecordToDisplayText(date, LocaleDateSeparator(), CurrentDateFormat());
}

std::string DateRecordToDisplayText(const DateRecord& date, std::string_view separator,
                                    std::string_view pattern)
{
    return FormatInOrder(date.day, date.month, date.year, separator, '0', pattern);
}

DateRecord StorageTextToDateRecord(std::string_view text)
{
    // Unreadable storage text gives the fall-back date, with its message, and so 1980 after
    // expansion.
    DateRecord date = DateStringToDateRecord(text, "/", true);
    date.year = ExpandYear(date.year);
    return date;
}

std::string DateRecordToStorageText(const DateRecord& date)
{
    // For example {5, 3, 2004} gives "05/03/04".
    return DateRecordToString(date.day, date.month, ShortYear(date.year), "/", false, true);
}

DateRecord TodayRecord()
{
    LocalTime now = Now();
    return DateRecord{static_cast<std::int16_t>(now.day), static_cast<std::int16_t>(now.month),
                      ShortYear(static_cast<std::int16_t>(now.year))};
}

std::string TodayDisplayText()
{
    return TodayDisplayText(LocaleDateSeparator(), CurrentDateFormat());
}

std::string TodayDisplayText(std::string_view separator, std::string_view pattern)
{
    return DateRecordToDisplayText(TodayRecord(), separator, pattern);
}

std::string TodayStorageText()
{
    return DateRecordToStorageText(TodayRecord());
}

std::string DisplayTextWithSlash(std::string_view displayText)
{
    return DisplayTextWithSlash(displayText, LocaleDateSeparator(), CurrentDateFormat());
}

std::string DisplayTextWithSlash(std::string_view displayText, std::string_view separator,
                                 std::string_view pattern)
{
    DateRecord date = DateStringToDateRecord(displayText, separator, false, pattern);
    // For example, with "-" and "dd/MM/yy", " 5-03-04" becomes "05/03/04". Unreadable text gives
    // the fall-back date after its message.
    return DateRecordToDisplayText(date, "/", pattern);
}

std::int16_t ExpandYear(std::int16_t year)
{
    // 79 gives 2079 and 80 gives 1980.
    if (year < 80)
        return static_cast<std::int16_t>(2000 + year);
    if (year < 100)
        return static_cast<std::int16_t>(1900 + year);
    return year;
}

DateRecord Expanded(DateRecord date)
{
    date.year = ExpandYear(date.year);
    return date;
}

std::optional<DateRecord> CalendarDate(DateRecord date)
{
    date.year = ExpandYear(date.year);
    // The year is expanded first, so February of year 0 is checked as February 2000, a leap year.
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > DaysInMonth(date.month, date.year))
        return std::nullopt;
    return date;
}

std::optional<DateRecord> StoredSettingsDate(std::string_view text)
{
    const std::optional<DateRecord> date = ParseDateText(text, "/", true, {});
    return date ? CalendarDate(*date) : std::nullopt;
}

std::int16_t ShortYear(std::int16_t year)
{
    return year < 100 ? year : static_cast<std::int16_t>(year % 100);
}

int DaysInMonth(int month, int year)
{
    switch (month) {
    case 2:
        return IsLeapYear(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    // Any month outside 1..12 also gives 31, so callers check the month range first.
    default:
        return 31;
    }
}

namespace {

// Days before each month in a common year; index 12 is the whole year.
constexpr int kDaysBeforeMonth[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

// Days before 1 January of a year, counted so that 1 January 1980 is day 1.
constexpr std::int64_t DaysBeforeYear(std::int64_t year)
{
    // DaysBeforeYear(1980) is 0, and DaysBeforeYear(1981) is 365 + 480 - 479 = 366.
    return 365 * (year - 1980) + LeapYearsThrough(year - 1) - LeapYearsThrough(1979);
}

// Every date comparison of the period figures and the graphs comes to
// DayNumber, hundreds of thousands of times for a graph of twenty years: the
// years that dates really have are looked up rather than counted.
constexpr int kFirstTabledYear = 1900;
constexpr int kLastTabledYear = 2199;

struct TabledYear {
    std::int32_t daysBefore;
    bool leap;
};

// Built at compile time for the 300 years 1900..2199.
constexpr std::array<TabledYear, kLastTabledYear - kFirstTabledYear + 1> kTabledYears = [] {
    std::array<TabledYear, kLastTabledYear - kFirstTabledYear + 1> years{};
    for (int year = kFirstTabledYear; year <= kLastTabledYear; ++year)
        years[static_cast<std::size_t>(year - kFirstTabledYear)] = {
            static_cast<std::int32_t>(DaysBeforeYear(year)), IsLeapYear(year)};
    return years;
}();

}  // namespace

std::int32_t DayNumber(const DateRecord& date)
{
    const std::int64_t year = ExpandYear(date.year);
    // A month of 0 or below counts as January, and 13 or above counts as twelve earlier months, so
    // the index stays within the table.
    const int earlierMonths = std::clamp<int>(date.month - 1, 0, 12);
    std::int64_t days = 0;
    bool leap = false;
    if (year >= kFirstTabledYear && year <= kLastTabledYear) {
        const TabledYear& tabled = kTabledYears[static_cast<std::size_t>(year - kFirstTabledYear)];
        days = tabled.daysBefore;
        leap = tabled.leap;
    } else {
        days = DaysBeforeYear(year);
        leap = IsLeapYear(year);
    }
    days += kDaysBeforeMonth[earlierMonths];
    // The leap day counts only from March on.
    if (earlierMonths >= 2 && leap)
        ++days;
    // For 1 March 1980: 0 + 59 + 1 + 1 = 61.
    return static_cast<std::int32_t>(days + date.day);
}

int CompareDates(const DateRecord& a, const DateRecord& b)
{
    std::int32_t da = DayNumber(a);
    std::int32_t db = DayNumber(b);
    return da < db ? -1 : (da > db ? 1 : 0);
}

bool IsValidDateText(std::string_view text, std::string_view separator)
{
    return IsValidDateText(text, separator, CurrentDateFormat());
}

bool IsValidDateText(std::string_view text, std::string_view separator, std::string_view pattern)
{
    // A blank or "_" marks a masked field the user has not filled.
    if (text.find(' ') != std::string_view::npos || text.find('_') != std::string_view::npos)
        return false;
    // Text without its two separators is simply not a date: no fall-back
    // date, no message.
    std::optional<DateRecord> date = ParseDateText(text, separator, false, pattern);
    if (!date)
        return false;
    // This range check comes before DaysInMonth, which would give 31 for any bad month.
    if (date->month < 1 || date->month > 12 || date->day < 1)
        return false;
    // Only 1980..2079 can be stored: the storage text keeps two year digits.
    int year = ExpandYear(date->year);
    if (year < 1980 || year > 2079)
        return false;
    return date->day <= DaysInMonth(date->month, year);
}

void NextDay(DateRecord& date)
{
    int day = date.day + 1;
    // For example 28/2/80 becomes 29/2/80, and 29/2/80 becomes 1/3/80, because 1980 is a leap
    // year.
    if (day > DaysInMonth(date.month, ExpandYear(date.year))) {
        date.day = 1;
        StepMonthForward(date);
    } else {
        date.day = static_cast<std::int16_t>(day);
    }
}

void AddWeek(DateRecord& date)
{
    int day = date.day + 7;
    int length = DaysInMonth(date.month, ExpandYear(date.year));
    // For example 28 January plus 7 is 35, which is more than 31, so the result is 4 February.
    if (day > length) {
        date.day = static_cast<std::int16_t>(std::clamp(day - length, -32768, 32767));
        StepMonthForward(date);
    } else {
        date.day = static_cast<std::int16_t>(day);
    }
}

void NextMonth(DateRecord& date)
{
    StepMonthForward(date);
}

void PreviousMonth(DateRecord& date)
{
    if (date.month <= 1) {
        date.month = 12;
        StepYear(date, -1);
    } else {
        date.month = static_cast<std::int16_t>(date.month - 1);
    }
}

int MonthCount(const DateRecord& first, const DateRecord& last)
{
    int years = ExpandYear(last.year) - ExpandYear(first.year);
    // For November 2003 through February 2004: 12 + 2 - 11 + 1 = 4.
    return years * 12 + last.month - first.month + 1;
}

int WholeMonths(const DateRecord& start, const DateRecord& end)
{
    int startYear = ExpandYear(start.year);
    int endYear = ExpandYear(end.year);
    // The start month counts only when the range begins on day 1, and the end month only when it
    // ends on the last day. 1/1/2004..31/3/2004 gives 3; 15/1/2004..31/3/2004 gives 2.
    int s = start.day == 1 ? 1 : 0;
    int e = end.day >= DaysInMonth(end.month, endYear) ? 1 : 0;
    int months;
    if (startYear == endYear && start.month == end.month)
        months = (s == 1 && e == 1) ? 1 : 0;
    else if (startYear == endYear)
        months = (end.month - start.month - 1) + s + e;
    else
        months = (endYear * 12 + end.month - startYear * 12 - start.month - 1) + s + e;
    // An end before the start would give a negative count; this floors it at 0.
    return std::max(months, 0);
}

std::string MonthName(int month)
{
    static const char* const kNames[12] = {"januari",   "februari", "maart",    "april",
                                           "mei",       "juni",     "juli",     "augustus",
                                           "september", "oktober",  "november", "december"};
    return month >= 1 && month <= 12 ? kNames[month - 1] : "";
}

std::string WeekdayName(int weekday)
{
    static const char* const kNames[7] = {"maandag", "dinsdag",  "woensdag", "donderdag",
                                          "vrijdag", "zaterdag", "zondag"};
    return weekday >= 1 && weekday <= 7 ? kNames[weekday - 1] : "";
}

std::string MonthFileKey(const DateRecord& date)
{
    // The month is written without padding: March 2004 gives "3" + "2004" = "32004".
    return std::to_string(date.month) + std::to_string(ExpandYear(date.year));
}

std::string MonthFileKey(std::string_view displayText)
{
    return MonthFileKey(displayText, LocaleDateSeparator(), CurrentDateFormat());
}

std::string MonthFileKey(std::string_view displayText, std::string_view separator,
                         std::string_view pattern)
{
    // Unreadable text gives the key of the fall-back date, "11980", after its message.
    return MonthFileKey(DateStringToDateRecord(displayText, separator, false, pattern));
}

std::string MonthFileFirstDay(std::string_view fileName)
{
    return MonthFileFirstDay(fileName, LocaleDateSeparator(), CurrentDateFormat());
}

std::string MonthFileFirstDay(std::string_view fileName, std::string_view separator,
                              std::string_view pattern)
{
    // The stem is the text before the first '.', or the whole name when there is none.
    std::string_view stem = TrimSpaces(fileName.substr(0, fileName.find('.')));
    // Only the names the program writes: the month and year in digits.
    if ((stem.size() != 5 && stem.size() != 6) || !IsDigitsText(stem))
        return std::string(kNotFound);
    int year = ReadInt32(stem.substr(stem.size() - 4)).value_or(0);
    int month = ReadInt32(stem.substr(0, stem.size() - 4)).value_or(0);
    if (year < 1980 || year > 2079 || month < 1 || month > 12)
        return std::string(kNotFound);
    // The day is padded with a space and the year keeps four digits: "122004.OVF" with "-" and
    // "dd/MM/yy" gives " 1-12-2004".
    return FormatInOrder(1, month, year, separator, ' ', pattern);
}

bool VerifyDateOn(std::string_view storedValue)
{
    // Any other text, including an empty one, keeps the check on.
    return storedValue != "no";
}

int VerifyOldDataLimit(std::string_view storedValue)
{
    // An empty value switches the age check off; an unreadable or out-of-range value gives 2.
    if (storedValue.empty())
        return 0;
    std::optional<std::int32_t> months = ReadInt32(storedValue);
    if (!months || *months < 0 || *months > 12)
        return 2;
    return *months;
}

int CheckEntryDate(const DateRecord& date, const DateRecord& today, bool verifyDate,
                   int oldDataLimit)
{
    // The future check comes first, so a future date is never reported as too old.
    if (verifyDate && CompareDates(date, today) > 0)
        return kDateInFuture;
    if (oldDataLimit <= 0)
        return kDateAccepted;
    int dateYear = ExpandYear(date.year);
    int todayYear = ExpandYear(today.year);
    int monthsBack = 0;
    if (dateYear == todayYear) {
        // A later month in the same year counts as 0 months back.
        monthsBack = std::max(today.month - date.month, 0);
    } else {
        int yearDiff = todayYear - dateYear;
        if (yearDiff >= 2)
            monthsBack = (today.month - date.month + 12) + (yearDiff - 1) * 12;
        else if (yearDiff == 1)
            monthsBack = today.month - date.month + 12;
        // A later year than today's is not old, whatever VerifyDate says.
    }
    // With a limit of 2 and today in March, January of the same year (2 back) is too old, while
    // February (1 back) is accepted.
    return monthsBack > 0 && monthsBack >= oldDataLimit ? kDateTooOld : kDateAccepted;
}

int CheckEntryDate(const DateRecord& date)
{
    // Both settings and today's date are read on every call.
    return CheckEntryDate(date, TodayRecord(), VerifyDateOn(GetRegistryOdavoSetting("VerifyDate")),
                          VerifyOldDataLimit(GetRegistryOdavoSetting("VerifyOldData")));
}

std::string EmptyDateText(std::string_view separator)
{
    const std::string sep(separator);
    // For example "-" gives "__-__-__".
    return "__" + sep + "__" + sep + "__";
}

}  // namespace odavo
