/*
 * Checks the year tables behind the private-use addition and the computation built on them. The
 * first test feeds the category from AdditionCategory straight into AdditionPercentage, so a wrong
 * category fails both checks. The later tests check per-year limits and counts, commuting factor
 * and cap, pro-rata distance limit, standard and zero-emission rates and allowance per km.
 * ComputeYearAddition combines a VehicleTaxData with the distance, limit and days available into
 * rated parts and a total.
 */
#include "calc/private_use.h"

#include <gtest/gtest.h>

namespace odavo {
namespace {

TEST(PrivateUse, AdditionCategoryAndPercentage)
{
    struct Case {
        float distance;
        std::int16_t year;
        std::int16_t category;
        std::int16_t percentage;
    };
    // Boundaries are inclusive: 500.0 in 2002 stays in category 1 at 0%, 500.1 moves to category 2
    // at 10%; years before 2001 give category 0.
    const Case cases[] = {
        {4000.0f, 2001, 2, 15}, {4000.0f, 2002, 3, 15}, {9000.0f, 2002, 5, 25}, {100.0f, 2003, 1, 0},
        {500.0f, 2002, 1, 0},   {500.1f, 2002, 2, 10},  {7000.5f, 2001, 4, 25}, {7000.0f, 2001, 3, 20},
        {8000.0f, 2003, 4, 20}, {0.0f, 2001, 1, 0},     {12345.0f, 2000, 0, 0}, {100.0f, 1999, 0, 0},
        // From 2004: up to 500 nothing, above it the year's standard rate.
        {500.0f, 2025, 1, 0},   {500.1f, 2025, 2, 22},  {8000.0f, 2004, 2, 22}, {4000.0f, 2010, 2, 25},
        {400.0f, 2010, 1, 0},   {9000.0f, 2017, 2, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " in " << c.year);
        const std::int16_t category = AdditionCategory(c.distance, c.year);
        EXPECT_EQ(category, c.category);
        EXPECT_EQ(AdditionPercentage(category, c.year), c.percentage);
    }
}

TEST(PrivateUse, CategoryCountsLimitsAndOutsideTheTable)
{
    EXPECT_EQ(AdditionCategoryCount(2000), 0);
    EXPECT_EQ(AdditionCategoryCount(2001), 4);
    EXPECT_EQ(AdditionCategoryCount(2003), 5);
    EXPECT_EQ(AdditionCategoryCount(2004), 2);
    EXPECT_EQ(AdditionCategoryCount(2026), 2);
    // The last category of a year and any category or year outside the table all report a limit of
    // 0.
    EXPECT_EQ(AdditionCategoryLimit(1, 2025), 500);
    EXPECT_EQ(AdditionCategoryLimit(2, 2025), 0);
    EXPECT_EQ(AdditionCategoryLimit(3, 2025), 0);
    EXPECT_EQ(AdditionCategoryLimit(4, 2001), 0);
    EXPECT_EQ(AdditionCategoryLimit(5, 2002), 0);
    EXPECT_EQ(AdditionCategoryLimit(2, 2001), 4000);
    EXPECT_EQ(AdditionCategoryLimit(3, 2002), 6000);
    EXPECT_EQ(AdditionCategoryLimit(1, 2000), 0);
    EXPECT_EQ(AdditionCategoryLimit(6, 2002), 0);
    EXPECT_EQ(AdditionCategoryLimit(0, 2002), 0);
    // Percentages outside the table are 0 too: category 5 in 2001, which has four, a negative
    // category, or a year before 2001.
    EXPECT_EQ(AdditionPercentage(5, 2001), 0);
    EXPECT_EQ(AdditionPercentage(-1, 2003), 0);
    EXPECT_EQ(AdditionPercentage(4, 2000), 0);
}

TEST(PrivateUse, CommutingFactor)
{
    // 0.33333334 is the float nearest one third, used for 2002 and 2003.
    EXPECT_EQ(CommutingFactor(2001), 1.0f);
    EXPECT_EQ(CommutingFactor(1990), 1.0f);
    EXPECT_EQ(CommutingFactor(2002), 0.33333334f);
    EXPECT_EQ(CommutingFactor(2003), 0.33333334f);
    EXPECT_EQ(CommutingFactor(2004), 0.0f);
    EXPECT_EQ(CommutingFactor(2025), 0.0f);
    // Outside 2002 and 2003 there is no cap at all, not a cap of 0.
    EXPECT_FALSE(CommutingPrivateCap(2001));
    EXPECT_EQ(CommutingPrivateCap(2002), 5500.0f);
    EXPECT_EQ(CommutingPrivateCap(2003), 5500.0f);
    EXPECT_FALSE(CommutingPrivateCap(2004));
}

TEST(PrivateUse, LimitOfTheYearProRataOverTheDaysAvailable)
{
    struct Case {
        int year;
        int days;
        float limit;
    };
    // The 500 limit is scaled by days over DaysInYear and rounded to one decimal: 500 × 184 / 365
    // = 252.05 gives 252.1, one day gives 1.37 and so 1.4. Days beyond the year stay at 500, and
    // in 2003 the days are ignored.
    const Case cases[] = {
        {2025, 365, 500.0f}, {2025, 184, 252.1f},  // from 1 July 2025
        {2024, 366, 500.0f}, {2024, 183, 250.0f},  // a leap year halves exactly
        {2025, 1, 1.4f},     {2025, 0, 0.0f},     {2025, 400, 500.0f},
        {2003, 100, 500.0f},  // the tiers of the old rules are whole-year
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.days << " days of " << c.year);
        EXPECT_EQ(PrivateDistanceLimit(c.year, c.days), c.limit);
    }
    // Gregorian leap rule: 2000 is a leap year, 2100 is not.
    EXPECT_EQ(DaysInYear(2025), 365);
    EXPECT_EQ(DaysInYear(2024), 366);
    EXPECT_EQ(DaysInYear(2000), 366);
    EXPECT_EQ(DaysInYear(2100), 365);
}

TEST(PrivateUse, StandardAndZeroEmissionRatesByYear)
{
    // 0 before 2004, 22 for 2004 to 2007, 25 for 2008 to 2016, 22 from 2017 on.
    EXPECT_EQ(StandardAdditionRate(2003), 0);
    EXPECT_EQ(StandardAdditionRate(2004), 22);
    EXPECT_EQ(StandardAdditionRate(2007), 22);
    EXPECT_EQ(StandardAdditionRate(2008), 25);
    EXPECT_EQ(StandardAdditionRate(2016), 25);
    EXPECT_EQ(StandardAdditionRate(2017), 22);
    EXPECT_EQ(StandardAdditionRate(2030), 22);

    struct Case {
        int year;
        int rate;  // -1: none
        double cap;
    };
    // A zero-emission rate exists only from 2014 to 2026, with a cap of 0 in 2014 and 30000 from
    // 2023.
    const Case cases[] = {
        {2013, -1, 0}, {2014, 4, 0}, {2019, 4, 50000}, {2020, 8, 45000}, {2021, 12, 40000},
        {2022, 16, 35000}, {2023, 16, 30000}, {2024, 16, 30000}, {2025, 17, 30000}, {2026, 18, 30000},
        {2027, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        const std::optional<ReducedAdditionRate> r = ZeroEmissionAdditionRate(c.year);
        ASSERT_EQ(r.has_value(), c.rate >= 0);
        if (r) {
            EXPECT_EQ(r->rate, c.rate);
            EXPECT_EQ(r->cap, c.cap);
        }
    }
}

TEST(PrivateUse, TaxFreeAllowancePerKmByYear)
{
    EXPECT_EQ(TaxFreeAllowancePerKm(2010), 0.19);
    EXPECT_EQ(TaxFreeAllowancePerKm(2022), 0.19);
    EXPECT_EQ(TaxFreeAllowancePerKm(2023), 0.21);
    EXPECT_EQ(TaxFreeAllowancePerKm(2024), 0.23);
    EXPECT_EQ(TaxFreeAllowancePerKm(2026), 0.23);
}

TEST(PrivateUse, YearAddition)
{
    VehicleTaxData electric;
    electric.catalogueValue = 45000.0;
    electric.additionRate = 22;
    electric.reducedRate = 18;
    electric.reducedRateCap = 30000.0;
    electric.ownContribution = 600.0;

    // Two rates, a whole year, minus the own contribution.
    YearAddition a = ComputeYearAddition(electric, 2026, 4000.0f, 500.0f, 365);
    ASSERT_TRUE(a.due);
    ASSERT_EQ(a.parts.size(), 2u);
    // The reduced rate takes the value up to its cap, 30000 × 18% = 5400, and the standard rate
    // the rest, 15000 × 22% = 3300; 8700 − 600 = 8100.
    EXPECT_EQ(a.parts[0].rate, 18);
    EXPECT_EQ(a.parts[0].base, 30000.0);
    EXPECT_EQ(a.parts[0].amount, 5400.0);
    EXPECT_EQ(a.parts[1].rate, 22);
    EXPECT_EQ(a.parts[1].base, 15000.0);
    EXPECT_EQ(a.parts[1].amount, 3300.0);
    EXPECT_EQ(a.ownContribution, 600.0);
    EXPECT_EQ(a.total, 8100.0);
    EXPECT_EQ(VehicleAdditionRates(electric, 2026), (std::vector<std::int16_t>{18, 22}));

    // Pro rata from 1 July 2025: 184 of 365 days.
    a = ComputeYearAddition(electric, 2025, 300.0f, 252.1f, 184);
    ASSERT_EQ(a.parts.size(), 2u);
    // Each part is scaled by 184/365 and rounded to cents (5400 → 2722.19, 3300 → 1663.56), but
    // the 600 contribution comes off whole: 4385.75 − 600 = 3785.75.
    EXPECT_DOUBLE_EQ(a.parts[0].amount, 2722.19);
    EXPECT_DOUBLE_EQ(a.parts[1].amount, 1663.56);
    EXPECT_DOUBLE_EQ(a.total, 3785.75);

    // Up to the limit nothing is added; exactly on it still nothing.
    EXPECT_FALSE(ComputeYearAddition(electric, 2025, 500.0f, 500.0f, 365).due);
    EXPECT_TRUE(ComputeYearAddition(electric, 2025, 500.1f, 500.0f, 365).due);

    // A contribution above the addition leaves 0, never less.
    VehicleTaxData plain;
    plain.catalogueValue = 10000.0;
    plain.ownContribution = 5000.0;
    a = ComputeYearAddition(plain, 2025, 900.0f, 500.0f, 365);
    ASSERT_EQ(a.parts.size(), 1u);
    EXPECT_EQ(a.parts[0].rate, 22);  // the year's standard rate when none is given
    EXPECT_EQ(a.parts[0].amount, 2200.0);
    // 2200 − 5000 would be negative, so only the total is clamped; the part keeps its 2200.
    EXPECT_EQ(a.total, 0.0);

    // A value under the cap is wholly at the reduced rate.
    VehicleTaxData small = electric;
    small.catalogueValue = 25000.0;
    EXPECT_EQ(VehicleAdditionRates(small, 2026), (std::vector<std::int16_t>{18}));
    // 25000 is under the 30000 cap, so a single part at 18%: 4500 − 600 = 3900.
    EXPECT_EQ(ComputeYearAddition(small, 2026, 900.0f, 500.0f, 365).total, 25000.0 * 0.18 - 600.0);

    // Without a catalogue value the addition is due but unknown.
    VehicleTaxData none;
    a = ComputeYearAddition(none, 2025, 900.0f, 500.0f, 365);
    EXPECT_TRUE(a.due);
    EXPECT_TRUE(a.catalogueValueMissing);
    EXPECT_TRUE(a.parts.empty());
}

}  // namespace
}  // namespace odavo
