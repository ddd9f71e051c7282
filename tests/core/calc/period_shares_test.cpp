/*
 * Checks how amounts that run over a date span are shared out over a period. DayShare spreads an
 * amount evenly over the span's days and rounds to cents. MonthShare gives the full amount for
 * each whole calendar month and a day fraction for a month covered in part. PeriodicCostSum,
 * DepreciationSum and InterestSum apply these shares to the periodic cost, book value and interest
 * records, split into expense or income and by business scope. The last two tests drive these sums
 * from one VehicleRecords, rebuild each month from the per-record share helpers, and show that one
 * damaged record spoils every period.
 */
#include "calc/period_calculations.h"
#include "calc/vehicle_records.h"
#include "calc_fixture.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace odavo {
namespace {

using test::D;
using test::FixtureVehicle;

TEST(DayShare, SpreadsAnAmountOverItsDays)
{
    struct Case {
        const char* what;
        DateRecord from, to;
        float amount;
        DateRecord begin, end;
        float share;
    };
    // For leap-year February, 365 * 29 / 366 = 28.92. Across the year end, 366 is spread over the
    // 366 days from July 2003 to June 2004, 1 per day, so December and January give 62. One day of
    // 100 / 365 is 0.27397, rounded to 0.27. Both one-day-overlap spans last 60 days, so each
    // gives 1.
    const Case cases[] = {
        {"January of a 365-day year", D(1, 1, 2003), D(31, 12, 2003), 365.0f, D(1, 1, 2003), D(31, 1, 2003), 31.00f},
        {"February of a leap year", D(1, 1, 2004), D(31, 12, 2004), 365.0f, D(1, 2, 2004), D(29, 2, 2004), 28.92f},
        {"two-digit years", D(1, 1, 4), D(31, 12, 4), 365.0f, D(1, 2, 4), D(29, 2, 4), 28.92f},
        {"whole span covered is exact", D(15, 3, 2004), D(14, 6, 2004), 100.0f, D(1, 1, 2004), D(31, 12, 2004),
         100.0f},
        {"period before the span", D(1, 1, 2004), D(31, 12, 2004), 365.0f, D(1, 12, 2003), D(31, 12, 2003), 0.0f},
        {"period after the span", D(1, 1, 2004), D(31, 12, 2004), 365.0f, D(1, 1, 2005), D(31, 1, 2005), 0.0f},
        {"across a year end", D(1, 7, 2003), D(30, 6, 2004), 366.0f, D(1, 12, 2003), D(31, 1, 2004), 62.0f},
        {"one day", D(1, 1, 2003), D(31, 12, 2003), 365.0f, D(5, 5, 2003), D(5, 5, 2003), 1.0f},
        // Overlaps of exactly one day at either end of the period: that day's share.
        {"span ends on the first day", D(1, 1, 2003), D(1, 3, 2003), 60.0f, D(1, 3, 2003), D(31, 3, 2003), 1.0f},
        {"span starts on the last day", D(31, 3, 2003), D(29, 5, 2003), 60.0f, D(1, 3, 2003), D(31, 3, 2003),
         1.0f},
        {"negative amount", D(1, 1, 2003), D(31, 12, 2003), -365.0f, D(1, 1, 2003), D(31, 1, 2003), -31.0f},
        {"rounded to cents", D(1, 1, 2003), D(31, 12, 2003), 100.0f, D(1, 1, 2003), D(1, 1, 2003), 0.27f},
        {"span ending before it starts", D(31, 12, 2003), D(1, 1, 2003), 100.0f, D(1, 6, 2003), D(1, 6, 2003),
         0.0f},
        {"period ending before it begins", D(1, 1, 2003), D(31, 12, 2003), 365.0f, D(10, 6, 2003), D(1, 6, 2003),
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DayShare(c.from, c.to, c.amount, c.begin, c.end), c.share);
    }
}

TEST(MonthShare, AppliesAnAmountToEveryCalendarMonth)
{
    struct Case {
        const char* what;
        DateRecord begin, end;
        float share;
    };
    // 30.00 per calendar month from 15 March to 14 June 2004.
    const DateRecord from = D(15, 3, 2004), to = D(14, 6, 2004);
    const Case cases[] = {
        {"March", D(1, 3, 2004), D(31, 3, 2004), static_cast<float>(30.0 * 17 / 31)},
        {"April", D(1, 4, 2004), D(30, 4, 2004), 30.0f},
        {"20 to 25 March", D(20, 3, 2004), D(25, 3, 2004), static_cast<float>(30.0 * 6 / 31)},
        {"June", D(1, 6, 2004), D(30, 6, 2004), static_cast<float>(30.0 * 14 / 30)},
        {"whole year", D(1, 1, 2004), D(31, 12, 2004),
         static_cast<float>(30.0 * 17 / 31) + 30.0f + 30.0f + static_cast<float>(30.0 * 14 / 30)},
        {"before", D(1, 1, 2004), D(14, 3, 2004), 0.0f},
        {"after", D(15, 6, 2004), D(31, 12, 2004), 0.0f},
        {"period ending before it begins", D(30, 4, 2004), D(1, 4, 2004), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(MonthShare(from, to, 30.0f, c.begin, c.end), c.share);
    }
    // Across a year end whole months add exactly the amount.
    EXPECT_EQ(MonthShare(D(15, 11, 2003), D(15, 2, 2004), 10.0f, D(1, 12, 2003), D(31, 1, 2004)), 20.0f);
}

TEST(PeriodicCostSum, ExpensesIncomeAndScopes)
{
    FixtureVehicle v;
    // periodicCost takes from, to, amount, business flag and per-calendar-month flag. Scope 1
    // takes business flag 1 only, and scope 2 takes every other flag.
    v.periodicCost("01/01/03", "31/12/03", 365.0f, 1, 0);   // business insurance, by days
    v.periodicCost("15/03/04", "14/06/04", 30.0f, 0, 1);    // private, per calendar month
    v.periodicCost("01/01/04", "31/12/04", 365.0f, 1, 0);   // business, leap year
    v.periodicCost("01/01/03", "31/12/04", -73.1f, 0, 0);   // private income over two years
    v.periodicCost("01/03/04", "31/03/04", 12.0f, 2, 1);    // business flag other than 1: private

    const CalcVehicle& car = v.vehicle();
    // January 2003 holds only the business insurance: 31.00 in scope 0, and nothing in the private
    // scope.
    EXPECT_EQ(PeriodicCostSum(car, D(1, 1, 2003), D(31, 1, 2003), false, 0).value, 31.0f);
    EXPECT_EQ(PeriodicCostSum(car, D(1, 1, 2003), D(31, 1, 2003), false, 2).value, 0.0f);
    EXPECT_EQ(PeriodicCostSum(car, D(1, 2, 2004), D(29, 2, 2004), false, 1).value, 28.92f);

    const float march = static_cast<float>(30.0 * 17 / 31);
    const float marchBusiness = DayShare(D(1, 1, 2004), D(31, 12, 2004), 365.0f, D(1, 3, 2004), D(31, 3, 2004));
    EXPECT_EQ(marchBusiness, 30.92f);  // 365 spread over the 366 days of 2004
    // March 2004 expenses are the private 30 * 17 / 31, the business 30.92, and the whole 12 of
    // the flag-2 record.
    EXPECT_FLOAT_EQ(PeriodicCostSum(car, D(1, 3, 2004), D(31, 3, 2004), false, 0).value,
                    march + 30.92f + 12.0f);
    EXPECT_FLOAT_EQ(PeriodicCostSum(car, D(1, 3, 2004), D(31, 3, 2004), false, 2).value, march + 12.0f);
    EXPECT_EQ(PeriodicCostSum(car, D(1, 3, 2004), D(31, 3, 2004), false, 1).value, 30.92f);

    // Income comes back as a number below 0; 731 days, 31 of them in March.
    const float income = DayShare(D(1, 1, 2003), D(31, 12, 2004), -73.1f, D(1, 3, 2004), D(31, 3, 2004));
    // -73.1 over 731 days is -0.1 per day.
    EXPECT_EQ(income, -3.1f);
    EXPECT_EQ(PeriodicCostSum(car, D(1, 3, 2004), D(31, 3, 2004), true, 0).value, income);
    EXPECT_EQ(PeriodicCostSum(car, D(1, 3, 2004), D(31, 3, 2004), true, 1).value, 0.0f);
}

TEST(PeriodicCostSum, MissingFileIsEmptyAndDamagedDateIsReported)
{
    FixtureVehicle v;
    const CalcResult<float> none = PeriodicCostSum(v.vehicle(), D(1, 1, 2004), D(31, 12, 2004), false, 0);
    EXPECT_TRUE(none.ok);
    EXPECT_EQ(none.value, 0.0f);

    // A day that is not a number makes the whole sum fail, and the error names the file.
    v.periodicCost("01/01/04", "xx/12/04", 100.0f, 0, 0);
    const CalcResult<float> bad = PeriodicCostSum(v.vehicle(), D(1, 1, 2004), D(31, 12, 2004), false, 0);
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.error.find("PERIODK.DTB"), std::string::npos);
}

TEST(DepreciationSum, OnlyBookValuesWithAnEnd)
{
    FixtureVehicle v;
    EXPECT_EQ(DepreciationSum(v.vehicle(), D(1, 1, 2003), D(31, 12, 2003)), 0.0f);
    // bookValue takes start date and value, then end date and value, then optionally the
    // per-calendar-month flag. Depreciation is the start value less the end value.
    v.bookValue(1, 1, 2003, 15000.0f, 0, 0, 0, 0.0f);               // no end: takes no part
    v.bookValue(1, 1, 2003, 15000.0f, 31, 12, 2003, 12000.0f);      // 3000 over 2003
    v.bookValue(1, 1, 2003, 1000.0f, 31, 12, 2003, 2000.0f);        // negative depreciation: left out
    v.bookValue(1, 1, 2004, 0.0f, 31, 12, 2004, -100.0f, 1);        // 100 per calendar month in 2004
    EXPECT_EQ(DepreciationSum(v.vehicle(), D(1, 1, 2003), D(31, 12, 2003)), 3000.0f);
    // January 2003 gets 3000 * 31 / 365 = 254.79.
    EXPECT_EQ(DepreciationSum(v.vehicle(), D(1, 1, 2003), D(31, 1, 2003)), 254.79f);
    // 0 - (-100) = 100 per calendar month, for three months.
    EXPECT_EQ(DepreciationSum(v.vehicle(), D(1, 1, 2004), D(31, 3, 2004)), 300.0f);
    EXPECT_EQ(DepreciationSum(v.vehicle(), D(1, 12, 2003), D(31, 1, 2004)),
              DayShare(D(1, 1, 2003), D(31, 12, 2003), 3000.0f, D(1, 12, 2003), D(31, 12, 2003)) + 100.0f);
}

TEST(InterestSum, CapitalAtARateOrAnAmountPerMonth)
{
    FixtureVehicle v;
    EXPECT_EQ(InterestSum(v.vehicle(), D(1, 1, 2003), D(31, 12, 2003)), 0.0f);
    v.interest(1, 1, 2003, 31, 12, 2003, 6.0f, 20000.0f, 0);
    // 6 percent of 20000 for the whole of 2003.
    EXPECT_EQ(InterestSum(v.vehicle(), D(1, 1, 2003), D(31, 12, 2003)), 1200.0f);
    // The rate is ignored for an amount per calendar month.
    v.interest(1, 1, 2004, 31, 12, 2004, 99.0f, 50.0f, 1);
    // Three months of 50.
    EXPECT_EQ(InterestSum(v.vehicle(), D(1, 1, 2004), D(31, 3, 2004)), 150.0f);
    EXPECT_EQ(InterestSum(v.vehicle(), D(1, 12, 2003), D(31, 1, 2004)),
              DayShare(D(1, 1, 2003), D(31, 12, 2003), 1200.0f, D(1, 12, 2003), D(31, 12, 2003)) + 50.0f);
}

// One set of records asked about month after month, as a graph or a table of
// months does: every sum is the shares of its records added in file order,
// also for spans that end before they begin.
TEST(PeriodSums, EveryMonthIsTheSharesOfItsRecords)
{
    FixtureVehicle v;
    v.periodicCost("01/01/03", "31/12/03", 365.0f, 1, 0);
    v.periodicCost("15/03/04", "14/06/04", 30.0f, 0, 1);
    v.periodicCost("01/07/03", "30/06/05", -500.0f, 0, 0);
    // These records cover the edge cases of every share: spans that end before they begin, end on
    // a month's first day or start on its last, and book values lasting only a few months.
    v.periodicCost("31/12/04", "01/01/04", 99.0f, 1, 0);   // ends before it begins
    v.periodicCost("31/12/04", "01/01/04", 99.0f, 1, 1);
    v.periodicCost("01/01/03", "01/03/03", 60.0f, 1, 0);    // ends on the first day of a month
    v.periodicCost("31/03/04", "29/05/04", 60.0f, 0, 1);    // starts on the last day of one
    v.interest(1, 1, 2003, 31, 12, 2003, 6.0f, 20000.0f, 0);
    v.interest(1, 4, 2004, 31, 3, 2005, 0.0f, 50.0f, 1);
    v.interest(31, 12, 2004, 1, 1, 2004, 5.0f, 1000.0f, 0);
    v.interest(1, 1, 2005, 1, 2, 2005, 5.0f, 1000.0f, 0);
    v.bookValue(1, 1, 2003, 15000.0f, 31, 12, 2004, 12000.0f);
    v.bookValue(1, 6, 2004, 9000.0f, 31, 5, 2005, 8000.0f, 1);
    v.bookValue(30, 4, 2003, 9000.0f, 1, 6, 2003, 8000.0f);
    v.bookValue(1, 1, 2003, 15000.0f, 0, 0, 0, 0.0f);

    // One VehicleRecords serves all 48 months from 2002 to 2005, as a series of months would.
    VehicleRecords records(v.vehicle());
    // n counts months: n % 12 + 1 is the month and n / 12 the year, so 2002 * 12 is January 2002.
    for (int n = 2002 * 12; n < 2006 * 12; ++n) {
        const auto month = static_cast<std::int16_t>(n % 12 + 1), year = static_cast<std::int16_t>(n / 12);
        const DateRecord begin = D(1, month, year), end = D(static_cast<std::int16_t>(DaysInMonth(month, year)), month, year);
        SCOPED_TRACE(std::to_string(month) + "-" + std::to_string(year));
        float expenses = 0.0f, income = 0.0f, business = 0.0f, interest = 0.0f, depreciation = 0.0f;
        // Positive shares are expenses and negative ones income; business counts only positive
        // shares with flag 1. Interest and depreciation shares below 0 are dropped, and book
        // values with end day 0 take no part. Float sums compared with EXPECT_EQ must match bit
        // for bit.
        for (const PeriodicCostRecord& r : records.periodicCosts().records) {
            const float share = *PeriodicShareOf(r, begin, end);
            expenses += share > 0.0f ? share : 0.0f;
            income += share < 0.0f ? share : 0.0f;
            business += share > 0.0f && r.business == 1 ? share : 0.0f;
        }
        for (const InterestRecord& r : records.interest().records)
            interest += std::max(InterestShareOf(r, begin, end), 0.0f);
        for (const BookValueRecord& r : records.bookValues().records)
            if (r.endDate.day != 0)
                depreciation += std::max(
                    SpanShare(r.perCalendarMonth == 1, r.startDate, r.endDate, r.startValue - r.endValue, begin, end),
                    0.0f);
        EXPECT_EQ(PeriodicCostSum(records, begin, end, false, 0).value, expenses);
        EXPECT_EQ(PeriodicCostSum(records, begin, end, true, 0).value, income);
        EXPECT_EQ(PeriodicCostSum(records, begin, end, false, 1).value, business);
        EXPECT_EQ(InterestSum(records, begin, end), interest);
        EXPECT_EQ(DepreciationSum(records, begin, end), depreciation);
    }
}

// A record that cannot be read spoils the sum of every interval, also of
// those outside its span.
TEST(PeriodSums, ADamagedDateCountsForEveryInterval)
{
    FixtureVehicle v;
    v.periodicCost("01/01/03", "31/12/03", 365.0f, 0, 0);
    // A 31 February, an interest record ending 31 February and a book value in month 13 are each
    // unreadable dates.
    v.periodicCost("01/01/04", "31/02/04", 100.0f, 0, 0);
    v.interest(1, 1, 2003, 31, 12, 2003, 6.0f, 20000.0f, 0);
    v.interest(1, 1, 2004, 31, 2, 2004, 6.0f, 20000.0f, 0);
    v.bookValue(1, 1, 2003, 15000.0f, 31, 12, 2003, 12000.0f);
    v.bookValue(1, 13, 2004, 9000.0f, 31, 12, 2004, 8000.0f);
    VehicleRecords records(v.vehicle());
    // January 2003 lies inside the good records' span, where interest alone would give 1200 * 31 /
    // 365 = 101.92; January 2010 lies outside every span. Both give a failed periodic sum, and
    // interest and depreciation of 0.
    for (const DateRecord& begin : {D(1, 1, 2003), D(1, 6, 2010)}) {
        const DateRecord end = D(31, 1, begin.year);
        EXPECT_FALSE(PeriodicCostSum(records, begin, end, false, 0).ok);
        EXPECT_EQ(InterestSum(records, begin, end), 0.0f);
        EXPECT_EQ(DepreciationSum(records, begin, end), 0.0f);
    }
}

}  // namespace
}  // namespace odavo
