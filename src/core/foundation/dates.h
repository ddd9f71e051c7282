#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace odavo {

// A calendar date as the program keeps it: day 0 means "no date"; the year is
// two-digit (below 80 is 20xx, 80..99 is 19xx) or four-digit.
struct DateRecord {
    std::int16_t day = 0;
    std::int16_t month = 0;
    std::int16_t year = 0;

    friend bool operator==(const DateRecord&, const DateRecord&) = default;
};

// The years that two-digit dates stand for.
inline constexpr int kFirstDateYear = 1980;
inline constexpr int kLastDateYear = 2079;

// A day, month or year as a date keeps it.
constexpr std::int16_t DateField(int value)
{
    return static_cast<std::int16_t>(value);
}

// Text forms. Display text: the fields in the order of the `DateFormat`
// setting, separated by the locale date separator. Storage text: always
// "dd/MM/yy" with "/", eight characters.
//
// Functions that read the `DateFormat` setting (or the locale separator) have
// a form that takes the pattern (and separator) explicitly; the short form
// reads the setting each call, so a changed setting counts at once.

// The six field orders; "/" only marks the positions.
inline constexpr const char* kDateFormats[6] = {"dd/MM/yy", "dd/yy/MM", "MM/dd/yy",
                                               "MM/yy/dd", "yy/dd/MM", "yy/MM/dd"};
bool IsKnownDateFormat(std::string_view pattern);
// The field letters of a pattern in order ('d', 'M', 'y'); empty for a
// pattern that is none of the six.
std::optional<std::array<char, 3>> DateFieldOrder(std::string_view pattern);
// The setting `DateFormat` as stored ("" when absent).
std::string CurrentDateFormat();

// An empty masked date field: "__-__-__" with the separator given.
std::string EmptyDateText(std::string_view separator);

// The fall-back date of unreadable date text: 1 January 1980.
inline constexpr DateRecord kFallbackDate{1, 1, 80};

// Parses text without side effects: empty when the text does not have two
// separators with something between them, or a field does not fit 16 bits.
// In fixed mode the separator is "/" and the order day, month, year; else the
// given separator and the pattern's order (a pattern that is none of the six
// gives all fields 0). A year in the last field keeps its last two characters.
std::optional<DateRecord> ParseDateText(std::string_view text, std::string_view separator,
                                        bool fixed, std::string_view pattern);

// ParseDateText, but unreadable text gives kFallbackDate after telling the
// user which date is used instead.
DateRecord DateStringToDateRecord(std::string_view text, std::string_view separator, bool fixed,
                                  std::string_view pattern);
DateRecord DateStringToDateRecord(std::string_view text, std::string_view separator, bool fixed);

// Formats a date: day and month below 10 padded with a space (spacePad, not
// in fixed mode) or "0", a year below 10 always with "0". Fixed mode gives
// day "/" month "/" year; otherwise the fields in the order of pattern when
// it is exactly 8 characters, else of the `DateFormat` setting, with the
// separator between them (an unknown pattern gives day, month, year).
std::string DateRecordToString(std::int16_t day, std::int16_t month, std::int16_t year,
                               std::string_view separator, bool spacePad, bool fixed,
                               std::string_view pattern = {});

// Display text of a date: zero padded, locale separator, `DateFormat` order.
std::string DateRecordToDisplayText(const DateRecord& date);
std::string DateRecordToDisplayText(const DateRecord& date, std::string_view separator,
                                    std::string_view pattern);

// Storage text "dd/MM/yy" to a date with a four-digit year, and back.
DateRecord StorageTextToDateRecord(std::string_view text);
std::string DateRecordToStorageText(const DateRecord& date);

// Today from the clock.
DateRecord TodayRecord();  // two-digit year
std::string TodayDisplayText();
std::string TodayDisplayText(std::string_view separator, std::string_view pattern);
std::string TodayStorageText();

// The date of display text, in the `DateFormat` order but with "/" between
// the fields, zero padded.
std::string DisplayTextWithSlash(std::string_view displayText);
std::string DisplayTextWithSlash(std::string_view displayText, std::string_view separator,
                                 std::string_view pattern);

// Below 80 is 2000 + year, 80..99 is 1900 + year, 100 and more is as given.
std::int16_t ExpandYear(std::int16_t year);
// The same date with its year expanded.
DateRecord Expanded(DateRecord date);
// The same date with its year expanded when it names a real day (a month
// 1..12 and a day in it); nothing otherwise.
std::optional<DateRecord> CalendarDate(DateRecord date);
// A date as the settings files keep it: "d/m/y" read in that fixed order
// (ParseDateText), then as CalendarDate.
std::optional<DateRecord> StoredSettingsDate(std::string_view text);
// Below 100 as given, otherwise the last two decimal digits.
std::int16_t ShortYear(std::int16_t year);

// Gregorian month length; the year is used as given (pass four digits).
int DaysInMonth(int month, int year);

// Days since 31 December 1979 (1 January 1980 is 1); before 1980 the count
// goes on below 1.
std::int32_t DayNumber(const DateRecord& date);
// -1, 0 or 1 as a lies before, on or after b.
int CompareDates(const DateRecord& a, const DateRecord& b);

// Whether display text is a real date: no blank or "_" (an unfinished masked
// field), two separators, 1 <= month <= 12, the day within the month and the
// year within 1980..2079. Never shows a message.
bool IsValidDateText(std::string_view text, std::string_view separator);
bool IsValidDateText(std::string_view text, std::string_view separator, std::string_view pattern);

// Date stepping. A two-digit year stays two-digit across a century
// (31-12-99 + 1 day is 01-01-00); four-digit stays four-digit.
void NextDay(DateRecord& date);
void AddWeek(DateRecord& date);
// Month + 1 / - 1 across the year end; the day is left as it is.
void NextMonth(DateRecord& date);
void PreviousMonth(DateRecord& date);

// Calendar months from the month of first to that of last, both included.
int MonthCount(const DateRecord& first, const DateRecord& last);
// Complete calendar months inside start..end (never below 0).
int WholeMonths(const DateRecord& start, const DateRecord& end);

// Dutch names: 1 "januari" .. 12 "december"; 1 "maandag" .. 7 "zondag";
// any other number gives "".
std::string MonthName(int month);
std::string WeekdayName(int weekday);

// The key of the monthly record files: month without leading zero followed
// by the four-digit year ("32004", "122004").
std::string MonthFileKey(const DateRecord& date);
std::string MonthFileKey(std::string_view displayText);
std::string MonthFileKey(std::string_view displayText, std::string_view separator,
                         std::string_view pattern);

// Day 1 of the month of a monthly file name ("32004.OVF") as display text
// with space padding and a four-digit year; "Not Found" for any other name.
std::string MonthFileFirstDay(std::string_view fileName);
std::string MonthFileFirstDay(std::string_view fileName, std::string_view separator,
                              std::string_view pattern);

// Entry-date check results.
inline constexpr int kDateAccepted = 0;
inline constexpr int kDateInFuture = 1;
inline constexpr int kDateTooOld = 2;

// `VerifyDate`: on unless the stored text is "no".
bool VerifyDateOn(std::string_view storedValue);
// `VerifyOldData` in months: absent (or no number) 0, meaning off; a value
// below 0 or above 12 gives 2.
int VerifyOldDataLimit(std::string_view storedValue);

// Checks a date about to be stored: kDateInFuture when it lies after today
// and verifyDate is on, kDateTooOld when it lies oldDataLimit or more
// calendar months before today's month (0 switches that off), else
// kDateAccepted. A date in a later year than today is never too old.
int CheckEntryDate(const DateRecord& date, const DateRecord& today, bool verifyDate,
                   int oldDataLimit);
// The same with the settings `VerifyDate`, `VerifyOldData` and today's date.
int CheckEntryDate(const DateRecord& date);

}  // namespace odavo
