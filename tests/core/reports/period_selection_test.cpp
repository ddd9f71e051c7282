/*
 * Tests report period selection in several parts. First come the period constructors, then the
 * year lists drawn from record file names. Next, the per-vehicle storing and restoring of the
 * chosen period, with fallbacks for bad stored values. Last come the free-range input check with
 * its messages, month and year navigation with its limits, and period captions.
 */
#include "report_fixture.h"

#include "foundation/regional.h"
#include "foundation/settings.h"
#include "reports/period_selection.h"
#include "scripted_presenter.h"
#include "store/vehicle_settings.h"

#include <gtest/gtest.h>

namespace odavo {
namespace {

// Builds a date in day, month, year order, narrowing each part to the 16-bit fields of DateRecord.
DateRecord D(int d, int m, int y)
{
    return DateRecord{static_cast<std::int16_t>(d), static_cast<std::int16_t>(m), static_cast<std::int16_t>(y)};
}

TEST(PeriodKinds, DatesOfEveryKind)
{
    struct Case {
        ReportPeriod period;
        DateRecord begin, end;
        std::int16_t mode;
    };
    // Expected values include a leap year (February 2004 has 29 days, 2003 has 28) and zero-based
    // quarter and half indices. A two-digit year such as 4 comes back as 2004, and the month
    // before January 2004 is December 2003. Only month-shaped periods use the month mode.
    const Case cases[] = {
        {MonthPeriod(2, 2004), D(1, 2, 2004), D(29, 2, 2004), kReportModeMonth},
        {MonthPeriod(2, 2003), D(1, 2, 2003), D(28, 2, 2003), kReportModeMonth},
        {YearPeriod(2004), D(1, 1, 2004), D(31, 12, 2004), kReportModeFixed},
        {QuarterPeriod(0, 2004), D(1, 1, 2004), D(31, 3, 2004), kReportModeFixed},
        {QuarterPeriod(1, 2004), D(1, 4, 2004), D(30, 6, 2004), kReportModeFixed},
        {QuarterPeriod(2, 2004), D(1, 7, 2004), D(30, 9, 2004), kReportModeFixed},
        {QuarterPeriod(3, 2004), D(1, 10, 2004), D(31, 12, 2004), kReportModeFixed},
        {HalfYearPeriod(0, 2004), D(1, 1, 2004), D(30, 6, 2004), kReportModeFixed},
        {HalfYearPeriod(1, 2004), D(1, 7, 2004), D(31, 12, 2004), kReportModeFixed},
        {FreePeriod(D(3, 2, 4), D(9, 5, 4)), D(3, 2, 2004), D(9, 5, 2004), kReportModeFixed},
        {CurrentMonthPeriod(D(15, 3, 4)), D(1, 3, 2004), D(31, 3, 2004), kReportModeMonth},
        {PreviousMonthPeriod(D(15, 3, 4)), D(1, 2, 2004), D(29, 2, 2004), kReportModeMonth},
        {PreviousMonthPeriod(D(7, 1, 4)), D(1, 12, 2003), D(31, 12, 2003), kReportModeMonth},
        {CurrentYearPeriod(D(7, 1, 4)), D(1, 1, 2004), D(31, 12, 2004), kReportModeFixed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.period.begin, c.begin);
        EXPECT_EQ(c.period.end, c.end);
        EXPECT_EQ(c.period.mode, c.mode);
    }
    // A current-year period carries its year as caption, while a current-month period has none.
    EXPECT_EQ(CurrentYearPeriod(D(7, 1, 4)).caption, "2004");
    EXPECT_EQ(CurrentMonthPeriod(D(7, 1, 4)).caption, "");
    // Each kind has a one-letter code; an unknown letter gives no kind. The same letters appear in
    // the stored keys, such as RepRangeH_Year and RepRangeU_From.
    EXPECT_EQ(PeriodKindCode(PeriodKind::HalfYear), "H");
    EXPECT_EQ(PeriodKindFromCode("U"), PeriodKind::Free);
    EXPECT_EQ(PeriodKindFromCode("X"), std::nullopt);
}

TEST(YearLists, YearsOfTheRecordFiles)
{
    test::TestEnvironment env;
    test::ReportVehicle car(env.dataFolder());
    // With no record files the list holds just the given year, selected at index 0.
    EXPECT_EQ(MakeYearList(car.folder(), 2005).years, std::vector<int>{2005});
    EXPECT_EQ(MakeYearList(car.folder(), 2005).selected, 0);

    // Of these names only 2001 and 2003 end up in the list. The names for 2004, 1979, 2080 and
    // 2002 are left out, and so is the given year 2005 once files exist.
    for (const char* name : {"12001.OVF", "122003.kmr", "32003.ove", "2004.OVF", "1220040.OVO", "31979.OVF",
                             "32080.OVO", "52002.TXT", "x2002.obx"})
        test::WriteAll(car.folder() / name, "");
    const YearList list = MakeYearList(car.folder(), 2005);
    EXPECT_EQ(list.years, (std::vector<int>{2001, 2003}));
    // 2005 is not listed, so the last listed year is selected; a listed year such as 2001 is
    // selected itself.
    EXPECT_EQ(list.selectedYear(), 2003);
    const YearList current = MakeYearList(car.folder(), 2001);
    EXPECT_EQ(current.selectedYear(), 2001);
}

class StoredSelectionTest : public ::testing::Test {
protected:
    // Dates show with '-' in these tests, as in "15-03-04".
    void SetUp() override { SetLocaleDateSeparatorForTesting("-"); }
    test::TestEnvironment env;  // today 15 March 2004
};

TEST_F(StoredSelectionTest, EveryKindIsStoredPerVehicleAndRestored)
{
    test::ReportVehicle first(env.dataFolder(), "Eerste");
    test::ReportVehicle second(env.dataFolder(), "Tweede");
    for (const char* name : {"12002.OVF", "12003.OVF", "12004.OVF"}) {
        test::WriteAll(first.folder() / name, "");
        test::WriteAll(second.folder() / name, "");
    }
    // Two-digit year, as the date fields of the selection use.
    const DateRecord today{15, 3, 4};

    // The stored choices belong to the active vehicle, so each vehicle is activated before its
    // selection is opened.
    first.activate();
    // With nothing stored, the selection opens on today's month and year, with the "Vandaag" flag
    // on and the end date as today.
    PeriodSelection opened = OpenPeriodSelection(first.folder(), today);
    EXPECT_EQ(opened.kind, PeriodKind::Month);
    EXPECT_EQ(opened.month, 3);
    EXPECT_EQ(opened.monthYears.selectedYear(), 2004);
    EXPECT_TRUE(opened.today);
    EXPECT_EQ(opened.to, "15-03-04");

    struct Case {
        PeriodKind kind;
        std::function<void(PeriodSelection&)> choose;
        ReportPeriod expected;
    };
    // The " 2003 " case shows that the year text is trimmed before it is matched.
    const Case cases[] = {
        {PeriodKind::Month, [](PeriodSelection& s) { s.month = 11; s.monthYears.selectYearText("2002"); },
         MonthPeriod(11, 2002)},
        {PeriodKind::Year, [](PeriodSelection& s) { s.years.selectYearText("2003"); }, YearPeriod(2003)},
        {PeriodKind::Quarter, [](PeriodSelection& s) { s.quarter = 2; s.quarterYears.selectYearText("2002"); },
         QuarterPeriod(2, 2002)},
        {PeriodKind::HalfYear, [](PeriodSelection& s) { s.half = 1; s.halfYears.selectYearText(" 2003 "); },
         HalfYearPeriod(1, 2003)},
    };
    // Each round opens, chooses, stores and reopens, so the last round, a half-year in 2003, is
    // what the stored general kind and half-year keys hold afterwards.
    for (const Case& c : cases) {
        PeriodSelection s = OpenPeriodSelection(first.folder(), today);
        s.kind = c.kind;
        c.choose(s);
        ASSERT_EQ(SelectedPeriod(s), c.expected);
        StorePeriodSelection(s);
        const PeriodSelection back = OpenPeriodSelection(first.folder(), today);
        EXPECT_EQ(back.kind, c.kind);
        EXPECT_EQ(SelectedPeriod(back), c.expected);
    }
    EXPECT_EQ(GetRegistryReportSetting("RepRangeGeneral"), "H");
    EXPECT_EQ(GetRegistryReportSetting("RepRangeH_Year"), "2003");

    // A free range, without "Vandaag".
    PeriodSelection free = OpenPeriodSelection(first.folder(), today);
    free.kind = PeriodKind::Free;
    free.from = "03-02-04";
    free.to = "09-05-04";
    free.today = false;
    StorePeriodSelection(free);
    // Stored with '/' whatever the display separator, and shown again with '-' once reopened.
    EXPECT_EQ(GetRegistryReportSetting("RepRangeU_From"), "03/02/04");
    EXPECT_EQ(GetRegistryReportSetting("RepRangeU_Today"), "no");
    const PeriodSelection freeBack = OpenPeriodSelection(first.folder(), today);
    EXPECT_EQ(freeBack.kind, PeriodKind::Free);
    EXPECT_EQ(freeBack.from, "03-02-04");
    EXPECT_EQ(freeBack.to, "09-05-04");
    EXPECT_FALSE(freeBack.today);
    // The earlier choices of the other kinds stay.
    EXPECT_EQ(freeBack.quarter, 2);
    EXPECT_EQ(freeBack.month, 11);

    // The other vehicle has its own settings.
    second.activate();
    // The second vehicle has stored nothing, so it opens on the defaults.
    const PeriodSelection other = OpenPeriodSelection(second.folder(), today);
    EXPECT_EQ(other.kind, PeriodKind::Month);
    EXPECT_EQ(other.month, 3);
    EXPECT_EQ(other.quarter, 0);
}

TEST_F(StoredSelectionTest, OutOfRangeValuesFallBack)
{
    test::ReportVehicle car(env.dataFolder());
    car.activate();
    // Every stored value here is unknown, out of range or an impossible date. Each falls back: the
    // kind to month, the month to today's, quarter and half to 0, the year to the only listed year
    // 2004. The from date becomes empty and an empty today flag counts as on.
    SaveRegistryReportSetting("RepRangeGeneral", "Z");
    SaveRegistryReportSetting("RepRangeM_Month", "13");
    SaveRegistryReportSetting("RepRangeQ_Number", "7");
    SaveRegistryReportSetting("RepRangeH_Number", "-1");
    SaveRegistryReportSetting("RepRangeY_Year", "1999");
    SaveRegistryReportSetting("RepRangeU_From", "31/02/04");
    SaveRegistryReportSetting("RepRangeU_Today", "");
    const PeriodSelection s = OpenPeriodSelection(car.folder(), DateRecord{15, 3, 4});
    EXPECT_EQ(s.kind, PeriodKind::Month);
    EXPECT_EQ(s.month, 3);
    EXPECT_EQ(s.quarter, 0);
    EXPECT_EQ(s.half, 0);
    EXPECT_EQ(s.years.selectedYear(), 2004);
    EXPECT_EQ(s.from, "");
    EXPECT_TRUE(s.today);
}

TEST_F(StoredSelectionTest, FreeRangeChecks)
{
    // Collects the messages the checks raise, so their text, icon and count can be inspected.
    test::ScriptedPresenter presenter;
    // The date format is quoted in the bad-date message.
    SaveRegistryOdavoSetting("DateFormat", "dd/MM/yy");

    // A bad begin date fails with focus left on the begin field.
    FreeRangeCheck bad = CheckFreeRange("31-02-04", "01-03-04");
    EXPECT_FALSE(bad.ok);
    EXPECT_FALSE(bad.focusOnTo);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, "De ingevoerde datum kan niet worden gebruikt: 31-02-04\r\n\r\nOplossing:\r\n"
                                     "-Voer datum opnieuw in volgens dd/MM/yy.");
    EXPECT_EQ(presenter.last().icon, 64);

    // An unfilled end field fails with focus on the end field.
    bad = CheckFreeRange("01-02-04", "__-__-__");
    EXPECT_FALSE(bad.ok);
    EXPECT_TRUE(bad.focusOnTo);

    // Equal dates are rejected, like an end before the begin.
    bad = CheckFreeRange("01-02-04", "01-02-04");
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(presenter.last().text,
              "De ingevoerde datums kunnen niet worden gebruikt omdat ze gelijk zijn, of de eind-datum voor de "
              "begin-datum ligt.\r\n\r\nOplossing: \r\n-Wijzig de begin-datum\r\n-Wijzig de eind-datum");

    const FreeRangeCheck good = CheckFreeRange("01-02-04", "02-02-04");
    EXPECT_TRUE(good.ok);
    EXPECT_EQ(good.period.begin, D(1, 2, 2004));
    EXPECT_EQ(good.period.end, D(2, 2, 2004));
    // Each failed check raised one message and the good range none, so three in all.
    EXPECT_EQ(presenter.messages().size(), 3u);
}

TEST(Navigation, MonthsAndYearsWithTheirLimits)
{
    // Today is March 2005, so the current-year and current-month buttons take those parts.
    const DateRecord today{15, 3, 2005};
    struct Case {
        DateRecord begin;
        NavigationButton button;
        int month, year;
    };
    // CurrentYear keeps the month and takes today's year, CurrentMonth keeps the year and takes
    // today's month. Year steps at 1980 and 2079 leave the period where it is.
    const Case cases[] = {
        {D(1, 12, 2003), NavigationButton::MonthForward, 1, 2004},
        {D(1, 1, 2004), NavigationButton::MonthBack, 12, 2003},
        {D(1, 6, 2003), NavigationButton::CurrentYear, 6, 2005},
        {D(1, 6, 2003), NavigationButton::CurrentMonth, 3, 2003},
        {D(1, 6, 2003), NavigationButton::CurrentYearMonth, 3, 2005},
        {D(1, 6, 1980), NavigationButton::YearBack, 6, 1980},
        {D(1, 6, 2079), NavigationButton::YearForward, 6, 2079},
        {D(1, 6, 2003), NavigationButton::ToJanuary, 1, 2003},
        {D(1, 6, 2003), NavigationButton::ToDecember, 12, 2003},
    };
    for (const Case& c : cases) {
        const ReportPeriod p = NavigatedPeriod(c.begin, c.button, today);
        EXPECT_EQ(p.begin, D(1, c.month, c.year));
        // Each navigated period ends on the last day of its month.
        EXPECT_EQ(p.end, D(DaysInMonth(c.month, c.year), c.month, c.year));
        EXPECT_EQ(p.mode, kReportModeMonth);
    }

    // At January 1980 every backward button is off, but ToDecember stays on.
    NavigationEnabled e = NavigationButtonsFor(D(1, 1, 1980), today);
    EXPECT_FALSE(e.yearBack);
    EXPECT_FALSE(e.monthBack);
    EXPECT_FALSE(e.toJanuary);
    EXPECT_TRUE(e.toDecember);
    e = NavigationButtonsFor(D(1, 12, 2079), today);
    EXPECT_FALSE(e.yearForward);
    EXPECT_FALSE(e.monthForward);
    EXPECT_FALSE(e.toDecember);
    EXPECT_TRUE(e.monthBack);
    // In today's own month the current buttons are off. In March 2003 only CurrentMonth is off,
    // because the month already matches.
    e = NavigationButtonsFor(D(1, 3, 2005), today);
    EXPECT_FALSE(e.currentYear);
    EXPECT_FALSE(e.currentMonth);
    EXPECT_FALSE(e.currentYearMonth);
    e = NavigationButtonsFor(D(1, 3, 2003), today);
    EXPECT_TRUE(e.currentYear);
    EXPECT_FALSE(e.currentMonth);
    EXPECT_TRUE(e.currentYearMonth);
}

TEST(Descriptions, CaptionsOfThePeriod)
{
    test::TestEnvironment env;
    SetLocaleDateSeparatorForTesting("-");
    EXPECT_EQ(PeriodDescription(MonthPeriod(3, 2004)), "Overzicht van: maart 2004");
    // Quarter captions pad day and month to two places with spaces.
    EXPECT_EQ(PeriodDescription(QuarterPeriod(0, 2004)), "Overzicht van:  1- 1-2004 t/m 31- 3-2004");
    EXPECT_EQ(PeriodDescription(CurrentYearPeriod(D(2, 2, 4))), "2004");
    // The query text uses '/' and a two-digit year even with '-' set for display.
    EXPECT_EQ(QueryPeriodText(D(1, 3, 2004)), "01/03/04");
}

}  // namespace
}  // namespace odavo
