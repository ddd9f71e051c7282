/*
 * Checks that graph values are the period calculations of each interval, and how the graph command
 * prints them. ComputeGraphValues takes a loaded GraphVehicle and a list of intervals and fills
 * one vector per series, or sets ok false with an error. The graph command loads a vehicle folder
 * and picks the domain from its arguments and a fixed --today date. It writes a caption line, then
 * one line per interval listing every series shown for that vehicle, and usage mistakes end with
 * status 2.
 */
#include "graphs/graph_values.h"

#include "demo/demo_vehicle.h"
#include "calc/period_calculations.h"
#include "calc_fixture.h"
#include "graphs/graph_domain.h"

#include <gtest/gtest.h>

namespace odavo {
namespace {

using test::D;
using test::FixtureVehicle;

// Four months of refuellings: a month with a single refuelling counts its
// distance from the refuelling before it.
void FillFourMonths(FixtureVehicle& v)
{
    // January has one refuelling and so no distance, while February's 600 km and March's 700 km
    // each run from the refuelling before. The maintenance falls in February and the trip in
    // March.
    v.fuel(5, 1, 2004, 40.0f, 40.0f, 10000.0f, true);
    v.fuel(3, 2, 2004, 35.0f, 36.75f, 10600.0f, true);
    v.fuel(20, 3, 2004, 30.0f, 33.0f, 11000.0f, true);
    v.fuel(25, 3, 2004, 20.0f, 22.0f, 11300.0f, true);
    v.maintenance(10, 2, 2004, 100.0f, 1);
    v.trip(FixtureVehicle::Trip{12, 3, 2004, 20000, 20100, 100, 0, 1, 0.0f, 0.0f, 0});
}

// Single quotes keep a folder with spaces as one argument.
std::string Quote(const std::filesystem::path& p)
{
    return "'" + p.string() + "'";
}

// The line ending for a month without records: series 0 to 8 and 15 to 18, all zero.
const char* const kZeroMonthTail =
    " 0=0.0000 1=0.0000 2=0.0000 3=0.0000 4=0.0000 5=0.0000 6=0.0000 7=0.0000 8=0.0000 15=0.0000 16=0.0000 "
    "17=0.0000 18=0.0000\n";

TEST(GraphCommand, PrintsCaptionAndEveryShownSeriesPerMonth)
{
    test::TestEnvironment env;
    FixtureVehicle v("Benzine", true);
    v.writeConfiguration();
    FillFourMonths(v);
    const test::CliResult r = test::RunCli("graph " + Quote(v.folder()) + " calendar-year=2004 --today 10-05-2004");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Worked February: 600 km on 35 litres gives 17.1429 km per litre, 100/17.1429 gives 5.8333
    // litres per 100 km, and 36.75/35 gives 1.05 per litre. March adds 30 and 20 litres for 50
    // litres costing 55, which gives 14.0 and 7.1429. The March trip's 100 km shows as series 18.
    std::string expected =
        "Grafiek van: januari 2004 t/m december 2004\n"
        "01-01-2004 31-01-2004 0=40.0000 1=40.0000 2=0.0000 3=0.0000 4=0.0000 5=1.0000 6=0.0000 7=0.0000 "
        "8=0.0000 15=0.0000 16=0.0000 17=0.0000 18=0.0000\n"
        "01-02-2004 29-02-2004 0=35.0000 1=36.7500 2=600.0000 3=17.1429 4=5.8333 5=1.0500 6=100.0000 7=0.0000 "
        "8=0.0000 15=0.0000 16=0.0000 17=0.0000 18=0.0000\n"
        "01-03-2004 31-03-2004 0=50.0000 1=55.0000 2=700.0000 3=14.0000 4=7.1429 5=1.1000 6=0.0000 7=0.0000 "
        "8=0.0000 15=0.0000 16=0.0000 17=0.0000 18=100.0000\n";
    const char* rest[] = {"01-04-2004 30-04-2004", "01-05-2004 31-05-2004", "01-06-2004 30-06-2004",
                          "01-07-2004 31-07-2004", "01-08-2004 31-08-2004", "01-09-2004 30-09-2004",
                          "01-10-2004 31-10-2004", "01-11-2004 30-11-2004", "01-12-2004 31-12-2004"};
    for (const char* dates : rest)
        expected += std::string(dates) + kZeroMonthTail;
    EXPECT_EQ(r.out, expected);
}

TEST(GraphCommand, WeeksAndVehicleKinds)
{
    test::TestEnvironment env;
    FixtureVehicle v("LPG", false);
    // A hand-written configuration with CR LF line ends describes an LPG vehicle that is not
    // business and includes the current month.
    test::WriteAll(v.folder() / "Testauto.ini",
                   "[settings]\r\nFueltype=LPG\r\nBusiness=no\r\n[advanced]\r\nCurrentMonthInGraph=yes\r\n");
    v.fuel(2, 2, 2004, 30.0f, 15.0f, 5000.0f, true);
    v.fuel(9, 2, 2004, 10.0f, 12.0f, 5100.0f, false, 1, 80);
    const test::CliResult r = test::RunCli("graph " + Quote(v.folder()) + " year --week --today 10-02-2004");
    EXPECT_EQ(r.status, 0) << r.err;
    // "Jaar" with the current month: March 2003 to February 2004, in weeks.
    ASSERT_EQ(r.out.substr(0, r.out.find('\n')), "Grafiek van: maart 2003 t/m februari 2004");
    // Weeks step from 1 March 2003, and 343 days on, after 49 weeks, the week of 7 to 13 February
    // 2004 holds the 9 February refuelling. Its amounts land in series 9 to 14, with 14 = 12/10 =
    // 1.2 per litre, while series 0 to 5 stay zero.
    EXPECT_NE(r.out.find("\n01-03-2003 07-03-2003 0=0.0000 1=0.0000 2=0.0000"), std::string::npos);
    // LPG series are listed, the trip series of a private vehicle are not.
    EXPECT_NE(r.out.find("\n07-02-2004 13-02-2004 0=0.0000 1=0.0000 2=0.0000 3=0.0000 4=0.0000 5=0.0000 "
                         "6=0.0000 7=0.0000 8=0.0000 9=10.0000 10=12.0000 11=80.0000 12=0.0000 13=0.0000 "
                         "14=1.2000 15=0.0000 16=0.0000\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("17="), std::string::npos);
    EXPECT_EQ(r.out.back(), '\n');
}

// A single refuelling in January gives one file month, so history falls back to the year. The
// notice goes to standard error, and the exit status is still 0.
TEST(GraphCommand, HistoryFallsBackWithItsMessageOnStandardError)
{
    test::TestEnvironment env;
    FixtureVehicle v;
    v.writeConfiguration();
    v.fuel(5, 1, 2004, 40.0f, 40.0f, 10000.0f, true);
    const test::CliResult r = test::RunCli("graph " + Quote(v.folder()) + " history --today 10-05-2004");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, HistoryFallbackNoticeText() + "\n");
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "Grafiek van: mei 2003 t/m april 2004");
}

TEST(GraphCommand, UsageErrorsExitTwo)
{
    test::TestEnvironment env;
    FixtureVehicle v;
    v.writeConfiguration();
    const std::string folder = Quote(v.folder());
    const std::string noConfig = Quote(v.folder().parent_path());
    // Each argument set has one mistake: a bare week, a non-numeric or too early calendar year, an
    // impossible or wrongly ordered date, a missing --today or a missing value for it, an unknown
    // flag, or a folder without configuration.
    for (const std::string& args :
         {folder + " week --today 10-05-2004", folder + " calendar-year=20x4 --today 10-05-2004",
          folder + " calendar-year=1979 --today 10-05-2004", folder + " year --today 31-02-2004",
          folder + " year --today 2004-05-10", folder + " year", folder + " year --today",
          folder + " year --today 10-05-2004 --weeks", noConfig + " year --today 10-05-2004"}) {
        const test::CliResult r = test::RunCli("graph " + args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out, "") << args;
        EXPECT_NE(r.err, "") << args;
    }
}

TEST(GraphValues, EverySeriesIsThePeriodCalculationOfItsInterval)
{
    test::TestEnvironment env;
    test::TempDir dir;
    const DemoResult demo = WriteDemoVehicle(dir.path(), DemoOptions{});
    ASSERT_TRUE(demo.ok) << demo.error;
    GraphVehicle vehicle = LoadGraphVehicle(demo.vehicleFolder);
    // The setting is changed on the same calc object that the reference sums below read, so both
    // sides see it.
    vehicle.calc.verifyKm = 2;
    for (IntervalKind kind : {IntervalKind::Month, IntervalKind::Week}) {
        const GraphDomain domain{D(1, 1, 2004), D(31, 12, 2004), DomainChoice::CalendarYear};
        const GraphValues values = ComputeGraphValues(vehicle, MakeIntervals(domain, kind));
        ASSERT_TRUE(values.ok);
        const CalcVehicle& c = vehicle.calc;
        int refuelledMonths = 0;
        for (std::size_t n = 0; n < values.intervals.size(); ++n) {
            const DateRecord b = values.intervals[n].first, e = values.intervals[n].last;
            auto at = [&](int series) { return values.series[static_cast<std::size_t>(series)].at(n); };
            // The comparison is exact, so each graph value must equal its calculation to the last
            // bit.
            EXPECT_EQ(at(0), FuelLitreSum(c, b, e, 0).value);
            EXPECT_EQ(at(1), FuelCostSum(c, b, e, 0).value);
            EXPECT_EQ(at(2), static_cast<float>(RefuelDistance(c, b, e).value));
            EXPECT_EQ(at(3), Consumption(c, b, e, 0).value);
            EXPECT_EQ(at(6), MaintenanceCostSum(c, b, e, kScopeAll).value);
            EXPECT_EQ(at(7), OtherCostSum(c, b, e, false, kScopeAll).value);
            EXPECT_EQ(at(8), PeriodicCostSum(c, b, e, false, kScopeAll).value);
            EXPECT_EQ(at(15), InterestSum(c, b, e));
            EXPECT_EQ(at(16), DepreciationSum(c, b, e));
            EXPECT_EQ(at(17), TripDistance(c, b, e, kScopePrivate));
            EXPECT_EQ(at(18), TripDistance(c, b, e, kScopeBusiness));
            // Price per litre and litres per 100 km are only checked where litres or consumption
            // are positive.
            if (at(0) > 0.0f) {
                ++refuelledMonths;
                EXPECT_FLOAT_EQ(at(5), at(1) / at(0));
            }
            if (at(3) > 0.0f) {
                EXPECT_FLOAT_EQ(at(4), 100.0f / at(3));
            }
        }
        // More than six refuelled intervals keeps the loop from passing on empty data.
        EXPECT_GT(refuelledMonths, 6);
        EXPECT_TRUE(values.series[9].empty());  // not an LPG vehicle
    }
}

TEST(GraphValues, RecordsWithDamagedDatesAreSkippedAsTheCalculationsSkipThem)
{
    test::TestEnvironment env;
    FixtureVehicle v;
    v.writeConfiguration();
    // Days 0, 45 and -3 are damaged dates, and the text added to the .OVO file leaves a partial
    // record at its end. The values must still load and equal the calculations, which skip the
    // same records.
    v.fuel(3, 3, 2004, 30.0f, 30.0f, 1000.0f, true);
    v.fuel(0, 3, 2004, 99.0f, 99.0f, 900.0f, true);
    v.fuel(45, 3, 2004, 77.0f, 77.0f, 5000.0f, true);
    v.maintenance(-3, 3, 2004, 12.0f, 0);
    test::WriteAll(v.folder() / "32004.OVO", test::ReadAll(v.folder() / "32004.OVO") + "short");
    const GraphVehicle vehicle = LoadGraphVehicle(v.folder());
    const GraphDomain domain{D(1, 1, 2004), D(31, 12, 2004), DomainChoice::CalendarYear};
    for (IntervalKind kind : {IntervalKind::Month, IntervalKind::Week}) {
        const GraphValues values = ComputeGraphValues(vehicle, MakeIntervals(domain, kind));
        ASSERT_TRUE(values.ok);
        for (std::size_t n = 0; n < values.intervals.size(); ++n) {
            const DateRecord b = values.intervals[n].first, e = values.intervals[n].last;
            EXPECT_EQ(values.series[0][n], FuelLitreSum(vehicle.calc, b, e, 0).value);
            EXPECT_EQ(values.series[2][n], static_cast<float>(RefuelDistance(vehicle.calc, b, e).value));
            EXPECT_EQ(values.series[6][n], MaintenanceCostSum(vehicle.calc, b, e, kScopeAll).value);
        }
    }
}

TEST(GraphValues, AnUnreadableFileStopsWithItsName)
{
    test::TestEnvironment env;
    FixtureVehicle v;
    v.writeConfiguration();
    // A directory named like a record file cannot be read, so the computation stops with ok false
    // and names the file in the error.
    std::filesystem::create_directories(v.folder() / "32004.OVF");
    GraphVehicle vehicle = LoadGraphVehicle(v.folder());
    const GraphDomain domain{D(1, 1, 2004), D(31, 12, 2004), DomainChoice::CalendarYear};
    const GraphValues values = ComputeGraphValues(vehicle, MakeIntervals(domain, IntervalKind::Month));
    EXPECT_FALSE(values.ok);
    EXPECT_NE(values.error.find("32004.OVF"), std::string::npos) << values.error;
}

}  // namespace
}  // namespace odavo
