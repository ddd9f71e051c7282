/*
 * Tests the date module against fixed expectations: reading display text into a DateRecord by
 * field order and separator, writing it back, the "/" storage form whose two-digit years expand
 * into 1980..2079, day numbers, validation, stepping, month counts, month-file names, the
 * entry-date check and the locale separator. Several functions read process-wide state: the locale
 * separator, the DateFormat setting and the clock. Tests set that state through SeparatorGuard,
 * TestEnvironment or SaveRegistryOdavoSetting before the calls that read it. A ScriptedPresenter
 * created first collects any fallback message, so a test can require exactly one message or none.
 */
#include "foundation/dates.h"
#include "foundation/messages.h"
#include "foundation/regional.h"
#include "foundation/settings.h"
#include "scripted_presenter.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace odavo {

// gtest calls this when a DateRecord comparison fails, so the failure shows day-month-year.
void PrintTo(const DateRecord& date, std::ostream* out)
{
    *out << date.day << "-" << date.month << "-" << date.year;
}

namespace {

// Expected fallback messages are built as kFallbackMessageStart, then the fallback date written in
// the user's order with the locale separator, then kFallbackMessageEnd.
const std::string kFallbackMessageStart =
    "Conversie mislukt: DateStringToDateRecord kreeg ongeldig formaat aangeboden. "
    "Om het programma te laten werken wordt een standaard datum gebruikt voor de "
    "gebruikte gegevens: ";
const std::string kFallbackMessageEnd =
    ".\r\nSommige gegevens kunnen nu op deze datum zijn opgelagen.";

// DateRecord fields are std::int16_t, so the casts narrow. Every call in this file passes small
// values.
DateRecord D(int day, int month, int year)
{
    return DateRecord{static_cast<std::int16_t>(day), static_cast<std::int16_t>(month),
                      static_cast<std::int16_t>(year)};
}

// Keeps the process-wide separator of one test from leaking into the next.
class SeparatorGuard {
public:
    // The current separator is saved before it is replaced, so the destructor can put it back.
    explicit SeparatorGuard(const std::string& separator) : m_old(LocaleDateSeparator())
    {
        SetLocaleDateSeparatorForTesting(separator);
    }
    // Runs on scope exit, including when a failed ASSERT leaves the test early, so the next test
    // sees the old separator.
    ~SeparatorGuard() { SetLocaleDateSeparatorForTesting(m_old); }

private:
    std::string m_old;
};

// --- Parsing ----------------------------------------------------------------

struct ParseCase {
    // The separator handed to the parser. This is not the locale separator that SeparatorGuard
    // sets.
    const char* text;
    const char* separator;
    // Fixed mode expects "/" between day, month and year, and ignores separator and pattern.
    bool fixed;
    // One of the six orders of dd, MM and yy joined by "/". Any other text counts as unknown.
    const char* pattern;
    DateRecord expected;
};

// Each order maps its pieces to fields by position. For example, "15-04-03" with "dd/yy/MM" gives
// day 15, year 4 and month 3.
TEST(DateParsing, FieldOrdersSeparatorsAndPieces)
{
    // In "2.5-3.5-04", half-to-even rounding turns 2.5 into 2 and 3.5 into 4, giving D(2, 4, 4).
    // In "15-03-2004" the year is the last field and is cut to its last two digits, 04. When the
    // year comes first or second, it stays 2004.
    const ParseCase cases[] = {
        {"15-03-04", "-", false, "dd/MM/yy", D(15, 3, 4)},
        {"15-04-03", "-", false, "dd/yy/MM", D(15, 3, 4)},
        {"03-15-04", "-", false, "MM/dd/yy", D(15, 3, 4)},
        {"03-04-15", "-", false, "MM/yy/dd", D(15, 3, 4)},
        {"04-15-03", "-", false, "yy/dd/MM", D(15, 3, 4)},
        {"04-03-15", "-", false, "yy/MM/dd", D(15, 3, 4)},
        // The last field keeps its last two characters; a year elsewhere stays whole.
        {"15-03-2004", "-", false, "dd/MM/yy", D(15, 3, 4)},
        {"2004-03-15", "-", false, "yy/MM/dd", D(15, 3, 2004)},
        {"15-2004-03", "-", false, "dd/yy/MM", D(15, 3, 2004)},
        // Fixed mode: "/" and day, month, year whatever separator or pattern.
        {"15/03/04", "-", true, "yy/MM/dd", D(15, 3, 4)},
        {"  5/3/99 ", ".", true, "", D(5, 3, 99)},
        // Locale separators of other shapes.
        {"15.03.04", ".", false, "dd/MM/yy", D(15, 3, 4)},
        {"15/03/04", "/", false, "dd/MM/yy", D(15, 3, 4)},
        {"2004. 03. 15", ". ", false, "yy/MM/dd", D(15, 3, 2004)},
        // Pieces are read as numbers, rounded half to even; empty pieces are 0.
        {"2.5-3.5-04", "-", false, "dd/MM/yy", D(2, 4, 4)},
        {"15-03-", "-", false, "dd/MM/yy", D(15, 3, 0)},
        {"-03-04", "-", false, "dd/MM/yy", D(0, 3, 4)},
        {"x-03-04", "-", false, "dd/MM/yy", D(0, 3, 4)},
        // A pattern that is none of the six leaves every field 0.
        {"15-03-04", "-", false, "", D(0, 0, 0)},
        {"15-03-04", "-", false, "d/M/yyyy", D(0, 0, 0)},
    };
    // Created before any parsing so a fallback would be recorded. The final check proves that none
    // of these texts took the fallback path.
    test::ScriptedPresenter presenter;
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + c.pattern);
        EXPECT_EQ(DateStringToDateRecord(c.text, c.separator, c.fixed, c.pattern), c.expected);
    }
    EXPECT_TRUE(presenter.messages().empty());
}

// The unreadable texts cover a missing separator, an empty piece in the middle, too few pieces,
// blank text, and numbers too large for the fields. Each yields 1-1-80 and exactly one message.
TEST(DateParsing, UnreadableTextGivesTheFallbackDateWithAMessage)
{
    // The message writes the fallback date with the locale separator, so the separator is pinned
    // to make the expected text exact.
    SeparatorGuard separator("-");
    const char* unreadable[] = {
        "1503 04",       "15--04",      "",          "   ",         "15-03",    "1504",
        "99999-1-04",    "1-99999-04",  "-40000-1-1", "1-1e9-04",   "1-1e999-04",
    };
    for (const char* text : unreadable) {
        SCOPED_TRACE(text);
        // A new presenter on each pass lets the count be exactly one per text.
        test::ScriptedPresenter presenter;
        EXPECT_EQ(DateStringToDateRecord(text, "-", false, "dd/MM/yy"), D(1, 1, 80));
        ASSERT_EQ(presenter.messages().size(), 1u);
        const Message& m = presenter.last();
        // The fallback date D(1, 1, 80) written in dd/MM/yy order with "-" gives "01-01-80".
        EXPECT_EQ(m.text, kFallbackMessageStart + "01-01-80" + kFallbackMessageEnd);
        EXPECT_EQ(m.buttons, kButtonsOk);
        EXPECT_EQ(m.icon, kIconInformation);
        EXPECT_EQ(m.title, "Odavo Lite");
    }
}

TEST(DateParsing, FallbackMessageShowsTheDateInTheUsersOrder)
{
    SeparatorGuard separator(".");
    test::ScriptedPresenter presenter;
    EXPECT_EQ(DateStringToDateRecord("15.03", ".", false, "yy/MM/dd"), D(1, 1, 80));
    // With pattern yy/MM/dd and locale ".", the fallback shows as "80.01.01", year first.
    EXPECT_EQ(presenter.last().text, kFallbackMessageStart + "80.01.01" + kFallbackMessageEnd);
    // Fixed text is shown with the locale separator.
    EXPECT_EQ(DateStringToDateRecord("15-03-04", "/", true, "MM/yy/dd"), D(1, 1, 80));
    // The message still uses the pattern MM/yy/dd and the locale "." rather than the separator
    // argument, giving "01.80.01".
    EXPECT_EQ(presenter.last().text, kFallbackMessageStart + "01.80.01" + kFallbackMessageEnd);
}

// The overloads without a pattern read DateFormat on every call. Changing the setting between
// calls changes the result with nothing cached.
TEST(DateParsing, ReadsTheDateFormatSettingEachTime)
{
    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    SaveRegistryOdavoSetting("DateFormat", "MM/dd/yy");
    EXPECT_EQ(DateStringToDateRecord("03-15-04", "-", false), D(15, 3, 4));
    SaveRegistryOdavoSetting("DateFormat", "yy/MM/dd");
    EXPECT_EQ(DateStringToDateRecord("04-03-15", "-", false), D(15, 3, 4));
    // Formatting without a pattern follows the setting too, so yy/MM/dd writes year, month, day.
    EXPECT_EQ(DateRecordToString(15, 3, 4, "-", false, false), "04-03-15");
    // Fixed text ignores the setting.
    EXPECT_EQ(DateStringToDateRecord("15/03/04", "-", true), D(15, 3, 4));
    EXPECT_TRUE(presenter.messages().empty());
}

// --- Formatting ---------------------------------------------------------------

struct FormatCase {
    DateRecord date;
    const char* separator;
    // When true, day and month are padded with a space instead of a zero. The year keeps its zero,
    // as " 5. 3.04" shows.
    bool spacePad;
    // Fixed mode writes zero-padded day/month/year with "/", whatever the separator, padding flag
    // or pattern.
    bool fixed;
    const char* pattern;
    const char* expected;
};

TEST(DateFormatting, OrdersPaddingAndFixedMode)
{
    // A four-digit year is written whole, giving " 1-12-2004". An unknown pattern such as
    // "bogus!!!" formats in dd/MM/yy order, unlike parsing, where an unknown pattern yields all
    // zeros.
    const FormatCase cases[] = {
        {D(15, 3, 4), "-", false, false, "dd/MM/yy", "15-03-04"},
        {D(15, 3, 4), "-", false, false, "dd/yy/MM", "15-04-03"},
        {D(15, 3, 4), "-", false, false, "MM/dd/yy", "03-15-04"},
        {D(15, 3, 4), "-", false, false, "MM/yy/dd", "03-04-15"},
        {D(15, 3, 4), "-", false, false, "yy/dd/MM", "04-15-03"},
        {D(15, 3, 4), "-", false, false, "yy/MM/dd", "04-03-15"},
        {D(5, 3, 4), ".", true, false, "dd/MM/yy", " 5. 3.04"},
        {D(1, 12, 2004), "-", true, false, "dd/MM/yy", " 1-12-2004"},
        {D(5, 3, 4), "-", true, true, "dd/MM/yy", "05/03/04"},
        {D(5, 3, 4), "-", false, true, "yy/MM/dd", "05/03/04"},
        {D(31, 12, 99), "/", false, false, "dd/MM/yy", "31/12/99"},
        {D(15, 3, 4), "-", false, false, "bogus!!!", "15-03-04"},
        {D(0, 0, 0), "/", false, true, "", "00/00/00"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(DateRecordToString(c.date.day, c.date.month, c.date.year, c.separator,
                                     c.spacePad, c.fixed, c.pattern),
                  c.expected);
    }
}

TEST(DateFormatting, DisplayTextWithSlashKeepsTheOrder)
{
    test::ScriptedPresenter presenter;
    // The text is read in the given order and rewritten zero-padded with "/" in that same order.
    // For example, "3-15-4" with MM/dd/yy becomes "03/15/04".
    EXPECT_EQ(DisplayTextWithSlash("15-3-04", "-", "dd/MM/yy"), "15/03/04");
    EXPECT_EQ(DisplayTextWithSlash("04.03.15", ".", "yy/MM/dd"), "04/03/15");
    EXPECT_EQ(DisplayTextWithSlash("3-15-4", "-", "MM/dd/yy"), "03/15/04");
    EXPECT_TRUE(presenter.messages().empty());
}

TEST(DateFormatting, TodayFromTheClock)
{
    // The environment fixes the clock, and the expectations below rely on the date its comment
    // names.
    test::TestEnvironment env;  // 15 March 2004
    SeparatorGuard separator("-");
    SaveRegistryOdavoSetting("DateFormat", "MM/dd/yy");
    EXPECT_EQ(TodayRecord(), D(15, 3, 4));
    // Display text uses the locale separator and the DateFormat setting. Storage text is always
    // dd/MM/yy with "/".
    EXPECT_EQ(TodayDisplayText(), "03-15-04");
    EXPECT_EQ(TodayDisplayText(".", "yy/MM/dd"), "04.03.15");
    EXPECT_EQ(TodayStorageText(), "15/03/04");
    // A four-digit year stays four digits in display text.
    EXPECT_EQ(DateRecordToDisplayText(D(1, 2, 2003)), "02-01-2003");
    // Moving the clock changes today's record with no other reset. The new year 2010 is stored as
    // 10.
    env.clock().set({2010, 1, 5, 9, 0, 0, 2});
    EXPECT_EQ(TodayRecord(), D(5, 1, 10));
    EXPECT_EQ(TodayStorageText(), "05/01/10");
}

// --- Storage text -------------------------------------------------------------

TEST(StorageText, ConvertsWithFourDigitYears)
{
    test::ScriptedPresenter presenter;
    // Storage years 80..99 expand into 19xx and 00..79 into 20xx, so "01/01/79" is 2079. Writing
    // always cuts back to two digits.
    EXPECT_EQ(StorageTextToDateRecord("15/03/04"), D(15, 3, 2004));
    EXPECT_EQ(StorageTextToDateRecord("31/12/80"), D(31, 12, 1980));
    EXPECT_EQ(StorageTextToDateRecord("01/01/79"), D(1, 1, 2079));
    EXPECT_EQ(DateRecordToStorageText(D(15, 3, 2004)), "15/03/04");
    EXPECT_EQ(DateRecordToStorageText(D(5, 1, 1999)), "05/01/99");
    EXPECT_EQ(DateRecordToStorageText(D(5, 1, 4)), "05/01/04");
    EXPECT_TRUE(presenter.messages().empty());
}

TEST(StorageText, DamagedTextGivesTheFallbackDate)
{
    test::TestEnvironment env;
    SeparatorGuard separator("-");
    test::ScriptedPresenter presenter;
    // The three damaged texts (wrong separator, non-digit bytes and an oversized day with an empty
    // year) each give the expanded fallback 1-1-1980 and add one message, three in all.
    EXPECT_EQ(StorageTextToDateRecord("15-03-04"), D(1, 1, 1980));
    EXPECT_EQ(StorageTextToDateRecord("\xff\xff\xff\xff\xff\xff\xff\xff"), D(1, 1, 1980));
    EXPECT_EQ(StorageTextToDateRecord("99999/1/"), D(1, 1, 1980));
    EXPECT_EQ(presenter.messages().size(), 3u);
}

// Walks every day of the two-digit window. Each day's text must be 8 characters, read back to the
// same record, pass validation, and have a day number exactly one above the previous day's.
TEST(StorageText, RoundTripOfEveryDayOfTheWindow)
{
    test::ScriptedPresenter presenter;
    DateRecord day = D(1, 1, 1980);
    std::int32_t previous = 0;
    int count = 0;
    while (day.year <= 2079) {
        std::string text = DateRecordToStorageText(day);
        ASSERT_EQ(text.size(), 8u) << text;
        ASSERT_EQ(StorageTextToDateRecord(text), day) << text;
        ASSERT_TRUE(IsValidDateText(text, "/", "dd/MM/yy")) << text;
        std::int32_t number = DayNumber(day);
        ASSERT_EQ(number, previous + 1) << text;
        // The two-digit form counts the same day.
        ASSERT_EQ(DayNumber(D(day.day, day.month, ShortYear(day.year))), number) << text;
        previous = number;
        ++count;
        // NextDay keeps the four-digit year here, so the loop ends once the year reaches 2080.
        NextDay(day);
    }
    // 1980..2079 holds 25 leap years, counting every fourth year from 1980 to 2076 with 2000
    // included. 100 * 365 + 25 = 36525.
    EXPECT_EQ(count, 36525);  // 100 years with 25 leap days
    EXPECT_EQ(day, D(1, 1, 2080));
    EXPECT_TRUE(presenter.messages().empty());
}

// --- Years, month lengths, day numbers --------------------------------------------

TEST(DateArithmetic, YearsMonthLengthsAndDayNumbers)
{
    // Two-digit values below 80 get 2000 added, and 80..99 get 1900 added. Four-digit years pass
    // through. ShortYear keeps the last two digits.
    EXPECT_EQ(ExpandYear(79), 2079);
    EXPECT_EQ(ExpandYear(80), 1980);
    EXPECT_EQ(ExpandYear(0), 2000);
    EXPECT_EQ(ExpandYear(99), 1999);
    EXPECT_EQ(ExpandYear(2004), 2004);
    EXPECT_EQ(ShortYear(2004), 4);
    EXPECT_EQ(ShortYear(1999), 99);
    EXPECT_EQ(ShortYear(4), 4);
    EXPECT_EQ(ShortYear(2000), 0);

    const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(DaysInMonth(month, 2003), lengths[month - 1]) << month;
    EXPECT_EQ(DaysInMonth(2, 2004), 29);
    EXPECT_EQ(DaysInMonth(2, 2000), 29);
    EXPECT_EQ(DaysInMonth(2, 1900), 28);
    EXPECT_EQ(DaysInMonth(2, 2100), 28);
    // The test pins this value for a month past December.
    EXPECT_EQ(DaysInMonth(13, 2004), 31);

    // Day 1 is 1-1-1980, and two-digit years expand first. For 1-3-2000: 1980..1999 holds 20 years
    // with 5 leap years, which is 7305 days. Adding 31 for January and 29 for February gives 7365,
    // so 1-3-2000 is day 7366.
    EXPECT_EQ(DayNumber(D(1, 1, 1980)), 1);
    EXPECT_EQ(DayNumber(D(1, 1, 80)), 1);
    EXPECT_EQ(DayNumber(D(31, 12, 1980)), 366);
    EXPECT_EQ(DayNumber(D(1, 3, 2000)), 7366);
    EXPECT_EQ(DayNumber(D(1, 3, 0)), 7366);
    EXPECT_EQ(DayNumber(D(31, 12, 1979)), 0);  // before the window the count goes on
    // Damaged months and days count on as well: a month past December counts
    // the whole year, one before January none of it, and a day past the
    // month's end runs into the next.
    EXPECT_EQ(DayNumber(D(1, 13, 2003)), DayNumber(D(1, 1, 2004)));
    EXPECT_EQ(DayNumber(D(1, 40, 2004)), DayNumber(D(1, 1, 2005)));
    EXPECT_EQ(DayNumber(D(5, 0, 2004)), DayNumber(D(5, 1, 2004)));
    EXPECT_EQ(DayNumber(D(5, -3, 2004)), DayNumber(D(5, 1, 2004)));
    EXPECT_EQ(DayNumber(D(30, 2, 2004)), DayNumber(D(1, 3, 2004)));
    EXPECT_EQ(DayNumber(D(29, 2, 2003)), DayNumber(D(1, 3, 2003)));
    // Day 0 counts back into the previous month. 1900 is no leap year, so that lands on 28
    // February.
    EXPECT_EQ(DayNumber(D(0, 3, 1900)), DayNumber(D(28, 2, 1900)));

    // Years far from the window count on day by day like those in it.
    for (int start : {1890, 1899, 2190, 2199, 2290}) {
        DateRecord day = D(1, 1, static_cast<std::int16_t>(start));
        std::int32_t previous = DayNumber(day) - 1;
        while (day.year < start + 2) {
            ASSERT_EQ(DayNumber(day), previous + 1) << day.day << "-" << day.month << "-" << day.year;
            previous = DayNumber(day);
            NextDay(day);
        }
    }
    // 1-1-1900 is 80 years before day 1, with 19 leap days from 1904 to 1976. 1-1-2200 is 220
    // years on, with 55 fourth years from 1980 to 2196 minus 2100, which gives 54 leap days.
    EXPECT_EQ(DayNumber(D(1, 1, 1900)), 1 - 80 * 365 - 19);
    EXPECT_EQ(DayNumber(D(1, 1, 2200)), 1 + 220 * 365 + 54);
    EXPECT_EQ(DayNumber(D(29, 2, 2100)), DayNumber(D(1, 3, 2100)));
    EXPECT_EQ(DayNumber(D(1, 14, 2199)), DayNumber(D(1, 1, 2200)));
    // Years are expanded before comparing, so 4 and 2004 are equal and 99 comes before 0. The
    // result is -1, 0 or 1.
    EXPECT_EQ(CompareDates(D(15, 3, 4), D(15, 3, 2004)), 0);
    EXPECT_EQ(CompareDates(D(31, 12, 99), D(1, 1, 0)), -1);
    EXPECT_EQ(CompareDates(D(1, 1, 0), D(31, 12, 99)), 1);
}

// --- Validation ---------------------------------------------------------------

struct ValidCase {
    const char* text;
    const char* separator;
    const char* pattern;
    bool valid;
};

// Valid text splits by the separator into three numeric pieces in the pattern's order. These must
// form a real day with the year inside 1980..2079 after expansion. A four-digit year is accepted,
// but "150" is not in the window.
TEST(DateValidation, CalendarRulesAndUnfinishedFields)
{
    // Mask placeholders such as "_" and a leading space inside a field make the text invalid, as
    // do the wrong separator, an empty field, an oversized number and an empty pattern.
    const ValidCase cases[] = {
        {"29-02-04", "-", "dd/MM/yy", true},
        {"29-02-03", "-", "dd/MM/yy", false},
        {"31-04-04", "-", "dd/MM/yy", false},
        {"30-02-04", "-", "dd/MM/yy", false},
        {"29-02-00", "-", "dd/MM/yy", true},
        {"31-12-79", "-", "dd/MM/yy", true},
        {"01-01-80", "-", "dd/MM/yy", true},
        {"31-01-04", "-", "dd/MM/yy", true},
        {"30-06-04", "-", "dd/MM/yy", true},
        {"31-06-04", "-", "dd/MM/yy", false},
        {"31-09-04", "-", "dd/MM/yy", false},
        {"31-11-04", "-", "dd/MM/yy", false},
        {"00-03-04", "-", "dd/MM/yy", false},
        {"32-03-04", "-", "dd/MM/yy", false},
        {"15-00-04", "-", "dd/MM/yy", false},
        {"15-13-04", "-", "dd/MM/yy", false},
        {"15-03-2004", "-", "dd/MM/yy", true},
        // Every order.
        {"02-29-04", "-", "MM/dd/yy", true},
        {"02-29-03", "-", "MM/dd/yy", false},
        {"29-04-02", "-", "dd/yy/MM", true},
        {"02-04-29", "-", "MM/yy/dd", true},
        {"04-29-02", "-", "yy/dd/MM", true},
        {"04-02-29", "-", "yy/MM/dd", true},
        {"03-02-29", "-", "yy/MM/dd", false},
        {"2004-02-29", "-", "yy/MM/dd", true},
        // Only 1980..2079 can be kept in two year digits.
        {"1979-12-31", "-", "yy/MM/dd", false},
        {"2080-01-01", "-", "yy/MM/dd", false},
        {"150-01-01", "-", "yy/MM/dd", false},
        // Unfinished masked fields, other separators, not a date at all.
        {"15-03-__", "-", "dd/MM/yy", false},
        {"15-_3-04", "-", "dd/MM/yy", false},
        {"15- 3-04", "-", "dd/MM/yy", false},
        {"15.03.04", ".", "dd/MM/yy", true},
        {"15.03.04", "-", "dd/MM/yy", false},
        {"15--04", "-", "dd/MM/yy", false},
        {"", "-", "dd/MM/yy", false},
        {"99999-1-04", "-", "dd/MM/yy", false},
        {"15-03-04", "-", "", false},
    };
    // Validation must never reach the fallback path, so no messages may be recorded for any case.
    test::ScriptedPresenter presenter;
    for (const ValidCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + c.pattern);
        EXPECT_EQ(IsValidDateText(c.text, c.separator, c.pattern), c.valid);
    }
    // Checking is silent: no fall-back message for text that is no date.
    EXPECT_TRUE(presenter.messages().empty());
}

// A stored date is a real day with its year expanded, or nothing.
TEST(DateValidation, StoredSettingsDatesAreRealDaysWithFourDigitYears)
{
    // StoredSettingsDate takes "/" text in dd/MM/yy order and returns the date with its year
    // expanded. It gives nullopt for an impossible day, another separator or empty text.
    const struct {
        const char* text;
        std::optional<DateRecord> date;
    } cases[] = {
        {"29/02/04", DateRecord{29, 2, 2004}},
        {"29/02/03", std::nullopt},
        {"31/12/79", DateRecord{31, 12, 2079}},
        {"01/01/80", DateRecord{1, 1, 1980}},
        {"15/03/2004", DateRecord{15, 3, 2004}},
        {"31/04/04", std::nullopt},
        {"00/03/04", std::nullopt},
        {"15/13/04", std::nullopt},
        {"15/00/04", std::nullopt},
        {"15-03-04", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StoredSettingsDate(c.text), c.date);
    }
    // A record's date with a two-digit year is read the same way.
    ASSERT_TRUE(CalendarDate(DateRecord{29, 2, 0}).has_value());
    EXPECT_EQ(CalendarDate(DateRecord{29, 2, 0})->year, 2000);
    EXPECT_FALSE(CalendarDate(DateRecord{29, 2, 1900}).has_value());
}

TEST(DateValidation, UsesTheDateFormatSetting)
{
    test::TestEnvironment env;
    SaveRegistryOdavoSetting("DateFormat", "MM/dd/yy");
    // With MM/dd/yy stored, "12-31-04" is month 12, day 31. The same text read as "31-12-04" would
    // put 31 in the month place and fail.
    EXPECT_TRUE(IsValidDateText("12-31-04", "-"));
    EXPECT_FALSE(IsValidDateText("31-12-04", "-"));
}

// Empty, unknown or other-shaped stored patterns all read as "dd/MM/yy" for reading, validating
// and parsing. An unknown pattern passed directly still gives zeros.
TEST(DateValidation, AMissingOrDamagedFormatSettingReadsAsTheFirstRunValue)
{
    test::TestEnvironment env;
    for (const char* stored : {"", "xyz", "dd-MM-yyyy"}) {
        SCOPED_TRACE(stored);
        SaveRegistryOdavoSetting("DateFormat", stored);
        EXPECT_EQ(CurrentDateFormat(), "dd/MM/yy");
        EXPECT_TRUE(IsValidDateText("31-12-04", "-"));
        EXPECT_EQ(DateStringToDateRecord("31-12-04", "-", false), D(31, 12, 4));
    }
}

// --- Stepping and month counts ------------------------------------------------

TEST(DateStepping, DaysWeeksAndMonths)
{
    struct StepCase {
        // The shared signature lets one table drive NextDay, AddWeek, NextMonth and PreviousMonth.
        // Each changes the record in place.
        void (*step)(DateRecord&);
        DateRecord from;
        DateRecord to;
    };
    // A two-digit year stays two digits across the century, so 99 steps to 0. A four-digit year is
    // not held to the window, so 2079 steps to 2080. NextMonth and PreviousMonth keep the day, so
    // the result need not be a real day.
    const StepCase cases[] = {
        {NextDay, D(15, 3, 4), D(16, 3, 4)},
        {NextDay, D(28, 2, 2003), D(1, 3, 2003)},
        {NextDay, D(28, 2, 4), D(29, 2, 4)},
        {NextDay, D(29, 2, 2004), D(1, 3, 2004)},
        {NextDay, D(30, 4, 4), D(1, 5, 4)},
        {NextDay, D(31, 12, 2003), D(1, 1, 2004)},
        {NextDay, D(31, 12, 99), D(1, 1, 0)},  // two-digit across the century
        {NextDay, D(31, 12, 2079), D(1, 1, 2080)},
        {AddWeek, D(15, 3, 4), D(22, 3, 4)},
        {AddWeek, D(25, 2, 2004), D(3, 3, 2004)},
        {AddWeek, D(25, 2, 2003), D(4, 3, 2003)},
        {AddWeek, D(28, 12, 99), D(4, 1, 0)},
        {NextMonth, D(31, 1, 4), D(31, 2, 4)},  // the day stays as it is
        {NextMonth, D(15, 12, 2003), D(15, 1, 2004)},
        {NextMonth, D(15, 12, 99), D(15, 1, 0)},
        {PreviousMonth, D(15, 3, 4), D(15, 2, 4)},
        {PreviousMonth, D(15, 1, 2004), D(15, 12, 2003)},
        {PreviousMonth, D(15, 1, 0), D(15, 12, 99)},
    };
    for (const StepCase& c : cases) {
        DateRecord date = c.from;
        c.step(date);
        EXPECT_EQ(date, c.to) << c.from.day << "-" << c.from.month << "-" << c.from.year;
    }
}

TEST(DateStepping, WeeksFollowTheDayNumbers)
{
    // From 3-1-1980 until 2079, each AddWeek must move the day number by exactly 7, including
    // across month and leap-year ends.
    DateRecord date = D(3, 1, 1980);
    while (date.year < 2079) {
        std::int32_t before = DayNumber(date);
        AddWeek(date);
        ASSERT_EQ(DayNumber(date), before + 7);
    }
}

TEST(DateStepping, MonthCountAndWholeMonths)
{
    // MonthCount counts calendar months from the first date's month to the second's, both
    // included, with days ignored. November 2003 to February 2004 is 4. March to March is 1. May
    // back to March is -1.
    EXPECT_EQ(MonthCount(D(1, 11, 2003), D(1, 2, 2004)), 4);
    EXPECT_EQ(MonthCount(D(1, 11, 3), D(28, 2, 4)), 4);
    EXPECT_EQ(MonthCount(D(31, 3, 4), D(1, 3, 4)), 1);
    EXPECT_EQ(MonthCount(D(1, 1, 99), D(1, 1, 0)), 13);
    EXPECT_EQ(MonthCount(D(1, 5, 4), D(1, 3, 4)), -1);

    struct WholeCase {
        DateRecord start;
        DateRecord end;
        int months;
    };
    // A month counts only when the period covers it from its first to its last day. For example,
    // 15-1 to 31-3 covers February and March, giving 2, and 2-2 to 29-2 gives 0. A reversed period
    // gives 0, not a negative count.
    const WholeCase cases[] = {
        {D(1, 1, 2004), D(31, 3, 2004), 3},
        {D(15, 1, 2004), D(31, 3, 2004), 2},
        {D(1, 2, 2004), D(27, 2, 2004), 0},
        {D(1, 2, 2004), D(29, 2, 2004), 1},
        {D(1, 2, 2003), D(28, 2, 2003), 1},
        {D(2, 2, 2004), D(29, 2, 2004), 0},
        {D(15, 1, 2004), D(14, 2, 2004), 0},
        {D(1, 11, 2003), D(29, 2, 2004), 4},
        {D(15, 11, 3), D(15, 2, 4), 2},
        {D(1, 1, 99), D(31, 12, 0), 24},
        {D(31, 3, 2004), D(1, 1, 2004), 0},  // reversed period: never below 0
        {D(1, 1, 2005), D(1, 1, 2004), 0},
    };
    for (const WholeCase& c : cases)
        EXPECT_EQ(WholeMonths(c.start, c.end), c.months)
            << c.start.day << "-" << c.start.month << "-" << c.start.year << " .. " << c.end.day
            << "-" << c.end.month << "-" << c.end.year;
}

// --- Names and monthly files --------------------------------------------------

TEST(DateNames, MonthsAndWeekdays)
{
    // Dutch month names for 1..12 and weekday names for 1..7, starting with maandag. Any other
    // number gives an empty string.
    EXPECT_EQ(MonthName(1), "januari");
    EXPECT_EQ(MonthName(3), "maart");
    EXPECT_EQ(MonthName(12), "december");
    EXPECT_EQ(MonthName(0), "");
    EXPECT_EQ(MonthName(13), "");
    EXPECT_EQ(WeekdayName(1), "maandag");
    EXPECT_EQ(WeekdayName(4), "donderdag");
    EXPECT_EQ(WeekdayName(7), "zondag");
    EXPECT_EQ(WeekdayName(0), "");
    EXPECT_EQ(WeekdayName(8), "");
}

TEST(MonthFiles, KeysAndFirstDays)
{
    test::ScriptedPresenter presenter;
    // The key is the month without padding followed by the four-digit expanded year: 3 and 2004
    // give "32004". The text overload first reads the date in the given order.
    EXPECT_EQ(MonthFileKey(D(15, 3, 4)), "32004");
    EXPECT_EQ(MonthFileKey(D(1, 12, 2004)), "122004");
    EXPECT_EQ(MonthFileKey(D(1, 1, 99)), "11999");
    EXPECT_EQ(MonthFileKey("15-03-04", "-", "dd/MM/yy"), "32004");
    EXPECT_EQ(MonthFileKey("04.12.31", ".", "yy/MM/dd"), "122004");

    // The name before the dot is read as month digits followed by a four-digit year. The result is
    // the first of that month as space-padded display text in the given order. A leading space and
    // any extension are accepted.
    EXPECT_EQ(MonthFileFirstDay("122004.OVF", "-", "dd/MM/yy"), " 1-12-2004");
    EXPECT_EQ(MonthFileFirstDay("32004.OVF", "-", "dd/MM/yy"), " 1- 3-2004");
    EXPECT_EQ(MonthFileFirstDay("32004.OVF", ".", "yy/MM/dd"), "2004. 3. 1");
    EXPECT_EQ(MonthFileFirstDay(" 12079.kmr", "-", "dd/MM/yy"), " 1- 1-2079");
    EXPECT_EQ(MonthFileFirstDay("11980.OVF", "-", "dd/MM/yy"), " 1- 1-1980");
    // "Not Found" is returned for month 13 or 0, years outside 1980..2079, a missing or
    // three-digit month, a sign, an inner space, letters, and empty names.
    for (const char* name : {"132004.OVF", "31979.OVF", "02080.OVF", "02004.OVF", "2004.OVF",
                             "1232004.OVF", "+32004.OVF", "3 2004.OVF", "abcde.OVF", ".OVF", ""})
        EXPECT_EQ(MonthFileFirstDay(name, "-", "dd/MM/yy"), "Not Found") << name;
    EXPECT_TRUE(presenter.messages().empty());
}

// --- Entry-date check ---------------------------------------------------------

TEST(EntryDate, SettingsAreReadAsStored)
{
    // Only the exact lowercase "no" turns the check off. Empty text and "No" leave it on.
    EXPECT_TRUE(VerifyDateOn(""));
    EXPECT_TRUE(VerifyDateOn("yes"));
    EXPECT_TRUE(VerifyDateOn("No"));
    EXPECT_FALSE(VerifyDateOn("no"));

    struct LimitCase {
        const char* stored;
        int limit;
    };
    // 0..12 are taken as given, with a leading space allowed. Empty or non-numeric text gives 0.
    // Values out of range or too large for an int give 2. "2.5" gives 2.
    const LimitCase cases[] = {{"", 0},   {"0", 0},   {"1", 1},   {"12", 12},
                               {"13", 2}, {"-1", 2},  {"abc", 0}, {"99999999999", 2},
                               {" 3", 3}, {"2.5", 2}, {"1e9", 2}};
    for (const LimitCase& c : cases)
        EXPECT_EQ(VerifyOldDataLimit(c.stored), c.limit) << c.stored;
}

// Future dates are rejected only when verifyDate is on. The age cases agree with a date being too
// old when MonthCount(date, today) is above a non-zero limit. For example, 15-12-3 to 15-3-4
// counts 4 months, which is too old with limit 3 and accepted with limit 4.
TEST(EntryDate, FutureAndOldDates)
{
    struct CheckCase {
        DateRecord date;
        bool verifyDate;
        int limit;
        int result;
    };
    const DateRecord today = D(15, 3, 4);
    const CheckCase cases[] = {
        {D(15, 3, 4), true, 2, kDateAccepted},
        {D(16, 3, 4), true, 0, kDateInFuture},
        {D(16, 3, 4), false, 0, kDateAccepted},
        {D(1, 4, 2004), true, 2, kDateInFuture},
        {D(15, 1, 4), true, 0, kDateAccepted},  // limit 0: no age check
        {D(15, 1, 4), true, 2, kDateTooOld},
        {D(31, 1, 4), true, 3, kDateAccepted},
        {D(1, 2, 4), true, 2, kDateAccepted},
        {D(1, 2, 4), true, 1, kDateTooOld},
        {D(28, 2, 4), true, 1, kDateTooOld},
        {D(1, 3, 4), true, 1, kDateAccepted},  // same month is never old
        {D(15, 12, 3), true, 3, kDateTooOld},
        {D(15, 12, 3), true, 4, kDateAccepted},
        {D(15, 4, 3), true, 12, kDateAccepted},  // 11 months back
        {D(15, 3, 3), true, 12, kDateTooOld},
        {D(15, 3, 2002), true, 12, kDateTooOld},
        {D(15, 12, 99), true, 12, kDateTooOld},
        // A date in a later year than today's is not old, also when the
        // future check is off.
        {D(15, 3, 5), false, 1, kDateAccepted},
        {D(1, 1, 5), false, 12, kDateAccepted},
        {D(15, 6, 2006), false, 2, kDateAccepted},
        {D(15, 3, 5), true, 1, kDateInFuture},
        {D(16, 4, 4), false, 1, kDateAccepted},
    };
    for (const CheckCase& c : cases)
        EXPECT_EQ(CheckEntryDate(c.date, today, c.verifyDate, c.limit), c.result)
            << c.date.day << "-" << c.date.month << "-" << c.date.year << " verify "
            << c.verifyDate << " limit " << c.limit;
}

TEST(EntryDate, ReadsTheSettingsAndToday)
{
    // With no settings stored, the future check is on and the age limit is 0, which disables the
    // age check.
    test::TestEnvironment env;  // 15 March 2004
    EXPECT_EQ(CheckEntryDate(D(16, 3, 4)), kDateInFuture);  // VerifyDate absent: on
    EXPECT_EQ(CheckEntryDate(D(15, 1, 3)), kDateAccepted);  // VerifyOldData absent: off
    SaveRegistryOdavoSetting("VerifyDate", "no");
    SaveRegistryOdavoSetting("VerifyOldData", "2");
    EXPECT_EQ(CheckEntryDate(D(16, 3, 4)), kDateAccepted);
    EXPECT_EQ(CheckEntryDate(D(15, 1, 4)), kDateTooOld);
    EXPECT_EQ(CheckEntryDate(D(15, 3, 5)), kDateAccepted);  // next year is not "too old"
    // "-1" is out of range and reads as limit 2, so January is too old and February is not.
    SaveRegistryOdavoSetting("VerifyOldData", "-1");
    EXPECT_EQ(CheckEntryDate(D(15, 1, 4)), kDateTooOld);
    EXPECT_EQ(CheckEntryDate(D(15, 2, 4)), kDateAccepted);
    SaveRegistryOdavoSetting("VerifyDate", "yes");
    EXPECT_EQ(CheckEntryDate(D(15, 3, 5)), kDateInFuture);
}

// --- Regional values ----------------------------------------------------------

TEST(Regional, SeparatorFromTheShortDateFormat)
{
    // Flags and modifiers such as "-", "O" and "E" are skipped, and "%D" and "%F" give "/" and
    // "-". When no separator follows the first field, or it is a space, a digit or "_", the result
    // is "/". A multi-byte character is returned whole.
    struct FormatCase {
        const char* format;
        const char* separator;
    };
    const FormatCase cases[] = {
        {"%d-%m-%y", "-"},  {"%d/%m/%y", "/"},  {"%d.%m.%Y", "."},   {"%m/%d/%y", "/"},
        {"%Y-%m-%d", "-"},  {"%D", "/"},        {"%F", "-"},         {"%Y. %m. %d.", "."},
        {"%-d.%-m.%Y", "."}, {"%Od/%Om/%Ey", "/"}, {"%d%m%y", "/"},  {"", "/"},
        {"%d", "/"},        {"%d 1 %m", "/"},   {"%d_%m_%y", "/"},   {"%Y年%m月%d日", "年"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(DateSeparatorFromFormat(c.format), c.separator) << c.format;
}

TEST(Regional, MaskAndEmptyFieldFollowTheSeparator)
{
    {
        SeparatorGuard separator("-");
        EXPECT_EQ(LocaleDateSeparator(), "-");
        // The mask uses "#" and the empty field uses "_", two per field, joined by the locale
        // separator.
        EXPECT_EQ(DateInputMask(), "##-##-##");
        EXPECT_EQ(EmptyDateText(), "__-__-__");
        SetLocaleDateSeparatorForTesting(".");
        EXPECT_EQ(DateInputMask(), "##.##.##");
        EXPECT_EQ(EmptyDateText(), "__.__.__");
        // An empty separator reads back as "/", and the mask follows it.
        SetLocaleDateSeparatorForTesting("");
        EXPECT_EQ(LocaleDateSeparator(), "/");
        EXPECT_EQ(DateInputMask(), "##/##/##");
        // An empty masked field is no valid date.
        EXPECT_FALSE(IsValidDateText(EmptyDateText(), LocaleDateSeparator(), "dd/MM/yy"));
    }
}

TEST(Regional, InitReadsTheCurrentMonthAndYear)
{
    // The clock is set before InitRegionalSettings, which takes the current month and year from it
    // and sets a non-empty separator.
    test::TestEnvironment env({2004, 11, 2, 8, 0, 0, 2});
    std::string separator = LocaleDateSeparator();
    InitRegionalSettings();
    EXPECT_EQ(CurrentMonth(), 11);
    EXPECT_EQ(CurrentYear(), 2004);
    EXPECT_FALSE(LocaleDateSeparator().empty());
    EXPECT_EQ(DateInputMask(), "##" + LocaleDateSeparator() + "##" + LocaleDateSeparator() + "##");
    // InitRegionalSettings replaces the separator without a guard, so the saved value is put back
    // by hand.
    SetLocaleDateSeparatorForTesting(separator);
}

}  // namespace
}  // namespace odavo
