/*
 * Tests maintenance and other-cost sums over inclusive date ranges and business scopes, and how
 * each calculation reacts when a month's record file cannot be read. Scope 0 counts every record,
 * scope 1 only records marked business with 1, and scope 2 all the others. For the unreadable
 * case, some functions return a result that carries ok and an error text, while others return a
 * bare float that falls back to zero.
 */
#include "calc/period_calculations.h"
#include "calc_fixture.h"

#include <gtest/gtest.h>

namespace odavo {
namespace {

using test::D;
using test::FixtureVehicle;

TEST(MaintenanceCostSum, ScopesAndPeriodDays)
{
    FixtureVehicle v;
    v.maintenance(31, 12, 2003, 99.0f, 1);
    v.maintenance(5, 1, 2004, 100.0f, 1);
    v.maintenance(20, 1, 2004, 40.5f, 0);
    v.maintenance(3, 2, 2004, 12.25f, 2);  // any value but 1 is private
    v.maintenance(29, 2, 2004, 7.0f, 1);
    const CalcVehicle& car = v.vehicle();
    struct Case {
        DateRecord begin, end;
        std::int16_t scope;
        float sum;
    };
    // Jan 1 to Feb 29: scope 0 gives 100 + 40.5 + 12.25 + 7 = 159.75, scope 1 gives 100 + 7 = 107
    // and scope 2 gives 40.5 + 12.25 = 52.75. Jan 6 to Feb 28 leaves out both ends, which gives
    // 52.75. Dec 31 to Jan 5 at scope 1 spans two month files: 99 + 100 = 199.
    const Case cases[] = {
        {D(1, 1, 2004), D(29, 2, 2004), 0, 159.75f}, {D(1, 1, 2004), D(29, 2, 2004), 1, 107.0f},
        {D(1, 1, 2004), D(29, 2, 2004), 2, 52.75f},  {D(6, 1, 2004), D(28, 2, 2004), 0, 52.75f},
        {D(31, 12, 2003), D(5, 1, 2004), 1, 199.0f}, {D(1, 3, 2004), D(31, 3, 2004), 0, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaintenanceCostSum(car, c.begin, c.end, c.scope).value, c.sum);
}

TEST(OtherCostSum, ExpensesAndIncomeSeparately)
{
    FixtureVehicle v;
    v.otherCost(1, 6, 2004, 10.0f, 1);
    v.otherCost(2, 6, 2004, -250.0f, 1);
    v.otherCost(3, 6, 2004, 5.5f, 0);
    v.otherCost(4, 6, 2004, -20.0f, 0);
    const CalcVehicle& car = v.vehicle();
    const DateRecord b = D(1, 6, 2004), e = D(30, 6, 2004);
    // With false only positive amounts count (10 + 5.5). With true the negative amounts are summed
    // as positive income (250 + 20 = 270).
    EXPECT_EQ(OtherCostSum(car, b, e, false, 0).value, 15.5f);
    EXPECT_EQ(OtherCostSum(car, b, e, false, 1).value, 10.0f);
    EXPECT_EQ(OtherCostSum(car, b, e, false, 2).value, 5.5f);
    EXPECT_EQ(OtherCostSum(car, b, e, true, 0).value, 270.0f);
    EXPECT_EQ(OtherCostSum(car, b, e, true, 1).value, 250.0f);
    EXPECT_EQ(OtherCostSum(car, b, e, true, 2).value, 20.0f);
}

TEST(ReadFailures, ReportedOrZeroAsEachFunctionPromises)
{
    FixtureVehicle v;
    v.fuel(3, 3, 2004, 35.0f, 35.0f, 10000.0f, true);
    v.maintenance(3, 3, 2004, 10.0f, 1);
    v.trip(FixtureVehicle::Trip{3, 3, 2004, -1, -1, 20, 0, 1, 5.0f, 0.0f, 0});
    v.interest(1, 1, 2004, 31, 12, 2004, 0.0f, 10.0f, 1);
    // A folder with a record file's name cannot be read as one.
    for (const char* name : {"32004.OVF", "32004.OVO", "32004.KMR", "rente.dtb"}) {
        // The real file is kept under another name, and a directory takes its place, so opening it
        // as a file fails.
        std::filesystem::rename(v.folder() / name, v.folder() / (std::string(name) + ".keep"));
        std::filesystem::create_directory(v.folder() / name);
    }
    const CalcVehicle& car = v.vehicle();
    const DateRecord b = D(1, 3, 2004), e = D(31, 3, 2004);
    // The error text must name the file that failed.
    const CalcResult<float> fuel = FuelCostSum(car, b, e, 0);
    EXPECT_FALSE(fuel.ok);
    EXPECT_NE(fuel.error.find("32004.OVF"), std::string::npos);
    EXPECT_FALSE(MaintenanceCostSum(car, b, e, 0).ok);
    EXPECT_FALSE(LastOdometer(car, b, e).ok);
    EXPECT_FALSE(Consumption(car, b, e, 0).ok);
    // These three return plain floats, so a read failure shows only as 0.
    EXPECT_EQ(TripDistance(car, b, e, 0), 0.0f);
    EXPECT_EQ(TripCostSum(car, b, e, 0), 0.0f);
    EXPECT_EQ(InterestSum(car, b, e), 0.0f);
    // Other months are not affected.
    EXPECT_TRUE(FuelCostSum(car, D(1, 4, 2004), D(30, 4, 2004), 0).ok);
}

}  // namespace
}  // namespace odavo
