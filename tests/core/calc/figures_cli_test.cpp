/*
 * Runs the command-line program through test::RunCli against fixture vehicles and demo folders,
 * then checks its exit status, standard output and error text. The figures command gets one month
 * of every record kind, and its printed list is checked line by line. Bad arguments must give
 * status 2 with a single error line, and an unreadable month file must give status 1 and name that
 * file. The demo command is checked for byte-for-byte repeatability per seed and for the span of
 * month files it writes. It must also refuse bad options or an existing vehicle without creating
 * or changing any file.
 */
#include "calc_fixture.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <map>

namespace odavo {
namespace {

using test::FixtureVehicle;
using Trip = FixtureVehicle::Trip;

// Each record below lies in March 2004 or overlaps it, so every printed sum can be worked out by
// hand from these calls.
TEST(FiguresCommand, PrintsEveryFigureOfThePeriod)
{
    test::TestEnvironment env;
    FixtureVehicle v;
    v.writeConfiguration();
    // Fuel: kind 0 costs 35 + 42.4 = 77.40 for 35 + 40 = 75 litres. The full tanks at 10000 and
    // 10600 give 600 km on the 40 litres of the later one, printed as consumption 15.0000.
    v.fuel(3, 3, 2004, 35.0f, 35.0f, 10000.0f, true);
    v.fuel(20, 3, 2004, 40.0f, 42.4f, 10600.0f, true);
    // Maintenance scope 0 adds both records (150.50), scope 1 takes the one flagged 1 (100.00) and
    // scope 2 the one flagged 0 (50.50).
    v.maintenance(5, 3, 2004, 100.0f, 1);
    v.maintenance(6, 3, 2004, 50.5f, 0);
    // The -20 other cost is income and prints as a positive 20.00, under the private scope 2 only.
    v.otherCost(7, 3, 2004, 10.0f, 1);
    v.otherCost(8, 3, 2004, -20.0f, 0);
    // Periodic: 366 over the 366 days of 2004 gives 31.00 for March. 30 per calendar month from 15
    // March gives 30 * 17 / 31 = 16.45. -64 over the 32 days from 1 March to 1 April gives 31 * -2
    // = -62.00, which is printed still below zero.
    v.periodicCost("01/01/04", "31/12/04", 366.0f, 1, 0);
    v.periodicCost("15/03/04", "14/06/04", 30.0f, 0, 1);
    v.periodicCost("01/03/04", "01/04/04", -64.0f, 0, 0);
    // Depreciation is 15000 - 11340 = 3660 over 366 days, 10 per day, so 310.00 for March. Of the
    // two interest records only the 2004 one, 25 per calendar month, touches March.
    v.bookValue(1, 1, 2004, 15000.0f, 31, 12, 2004, 11340.0f);
    v.interest(1, 1, 2003, 31, 12, 2003, 6.0f, 20000.0f, 0);
    v.interest(1, 1, 2004, 31, 12, 2004, 0.0f, 25.0f, 1);
    // The 100 km trip carries the 19.00 of income (100 * 0.19), printed below zero. The 5.00 cost
    // is on the 20 km private trip, and the -1.0 in that slot of the second trip adds nothing to
    // any cost sum.
    v.trip(Trip{10, 3, 2004, 10100, 10145, 45, 0, 2, 0.0f, 0.0f, 0});
    v.trip(Trip{11, 3, 2004, 10145, 10245, 100, 0, 1, -1.0f, 0.19f, -1});
    v.trip(Trip{12, 3, 2004, 10245, 10265, 20, 0, 0, 5.0f, -1.0f, 0});

    // Dates on the command line are day-month-year with two-digit day and month, as the
    // usage-error cases below require.
    const test::CliResult r = test::RunCli("figures '" + v.folder().string() + "' 01-03-2004 31-03-2004");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Sums print with two decimals and consumption with four, in one fixed order of figures and
    // scopes.
    EXPECT_EQ(r.out,
              "FuelCostSum(0): 77.40\n"
              "FuelCostSum(1): 0.00\n"
              "FuelLitreSum(0): 75.00\n"
              "FuelLitreSum(1): 0.00\n"
              "MaintenanceCostSum(0): 150.50\n"
              "MaintenanceCostSum(1): 100.00\n"
              "MaintenanceCostSum(2): 50.50\n"
              "OtherCostSum(expenses,0): 10.00\n"
              "OtherCostSum(expenses,1): 10.00\n"
              "OtherCostSum(expenses,2): 0.00\n"
              "OtherCostSum(income,0): 20.00\n"
              "OtherCostSum(income,1): 0.00\n"
              "OtherCostSum(income,2): 20.00\n"
              "PeriodicCostSum(expenses,0): 47.45\n"
              "PeriodicCostSum(expenses,1): 31.00\n"
              "PeriodicCostSum(expenses,2): 16.45\n"
              "PeriodicCostSum(income,0): -62.00\n"
              "PeriodicCostSum(income,1): 0.00\n"
              "PeriodicCostSum(income,2): -62.00\n"
              "DepreciationSum: 310.00\n"
              "InterestSum: 25.00\n"
              "FirstOdometer: 10000.00\n"
              "LastOdometer: 10600.00\n"
              "RefuelDistance: 600.00\n"
              "Consumption(0): 15.0000\n"
              "Consumption(1): 0.0000\n"
              "TripDistance(0): 165.00\n"
              // The 45 km commute of 2004 is wholly business.
              "TripDistance(1): 145.00\n"
              "TripDistance(2): 20.00\n"
              "TripDistance(3): 45.00\n"
              "TripCostSum(0): 5.00\n"
              "TripCostSum(1): 0.00\n"
              "TripCostSum(2): 5.00\n"
              "TripIncomeSum(0): -19.00\n"
              "TripIncomeSum(1): -19.00\n"
              "TripIncomeSum(2): 0.00\n");
}

TEST(FiguresCommand, BadFolderOrDateIsAUsageError)
{
    test::TestEnvironment env;
    FixtureVehicle v;
    v.writeConfiguration();
    const std::string folder = "'" + v.folder().string() + "'";
    const std::string notAVehicle = "'" + v.folder().parent_path().string() + "'";
    // Cases in order: the parent folder, which is not a vehicle folder; a folder that does not
    // exist; day 32; a date without leading zeros; 29 February of the non-leap 2003; begin after
    // end; and a missing end date.
    const std::string cases[] = {
        "figures " + notAVehicle + " 01-03-2004 31-03-2004",
        "figures '" + (v.folder() / "nope").string() + "' 01-03-2004 31-03-2004",
        "figures " + folder + " 32-03-2004 31-03-2004",
        "figures " + folder + " 01-03-2004 1-4-2004",
        "figures " + folder + " 29-02-2003 31-03-2003",
        "figures " + folder + " 01-04-2004 31-03-2004",
        "figures " + folder + " 01-03-2004",
    };
    for (const std::string& args : cases) {
        SCOPED_TRACE(args);
        const test::CliResult r = test::RunCli(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        // Exactly one newline on stderr: a usage error is a single line, with nothing on stdout.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST(FiguresCommand, UnreadableRecordFileFailsWithItsName)
{
    test::TestEnvironment env;
    FixtureVehicle v;
    v.writeConfiguration();
    // Something with a fuel file's name that cannot be read as one.
    std::filesystem::create_directory(v.folder() / "32004.OVF");
    // 32004.OVF is the fuel file of March 2004 (month, then year), so the March run must fail with
    // status 1 and name it.
    const test::CliResult r = test::RunCli("figures '" + v.folder().string() + "' 01-03-2004 31-03-2004");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("32004.OVF"), std::string::npos) << r.err;
    // Months without that file are not affected.
    EXPECT_EQ(test::RunCli("figures '" + v.folder().string() + "' 01-04-2004 30-04-2004").status, 0);
}

// Maps each regular file under folder, keyed by its path relative to folder, to its whole
// contents. Two trees then compare equal only with the same names and the same bytes.
std::map<std::string, std::string> filesOf(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(folder).string()] = test::ReadAll(entry.path());
    return files;
}

TEST(DemoCommand, SameSeedGivesTheSameBytes)
{
    test::TestEnvironment env;
    // Three demos: a and b share seed 5 with their options in a different order, and c uses seed
    // 6.
    const std::filesystem::path a = env.root() / "a", b = env.root() / "b", c = env.root() / "c";
    // Each in a profile of its own: the demo claims the first free slot of
    // its profile, and its Ident says which.
    const auto demo = [&](const std::filesystem::path& folder, const std::string& options) {
        ::setenv("ODAVO_CONFIG_HOME", (folder.string() + "-settings").c_str(), 1);
        // The run sees a settings folder of its own beside its target, and the test's setting is
        // put back right after, so no demo sees another's profile.
        const int status = test::RunCli("demo '" + folder.string() + "' " + options).status;
        ::setenv("ODAVO_CONFIG_HOME", env.settingsFolder().c_str(), 1);
        return status;
    };
    ASSERT_EQ(demo(a, "--years 2 --seed 5"), 0);
    ASSERT_EQ(demo(b, "--seed 5 --years 2"), 0);
    ASSERT_EQ(demo(c, "--years 2 --seed 6"), 0);
    const auto filesA = filesOf(a), filesB = filesOf(b), filesC = filesOf(c);
    EXPECT_GT(filesA.size(), 70u);  // 24 months of trips and fuel, and the single files
    // Option order must not change the output, and a different seed must.
    EXPECT_EQ(filesA, filesB);
    EXPECT_NE(filesA, filesC);
    // With --years 2 the files reach January 2005 but not January 2003.
    EXPECT_TRUE(filesA.count("Demoauto/Demoauto.ini"));
    EXPECT_TRUE(filesA.count("Demoauto/12005.KMR"));
    EXPECT_TRUE(filesA.count("Demoauto/PERIODK.DTB"));
    EXPECT_FALSE(filesA.count("Demoauto/12003.KMR"));

    // The vehicle is never overwritten; bad options are usage errors.
    const test::CliResult again = test::RunCli("demo '" + a.string() + "'");
    // A second demo into a filled folder is a usage error and leaves every file as it was.
    EXPECT_EQ(again.status, 2);
    EXPECT_EQ(filesOf(a), filesA);
    // Years 0, a seed that is not a number, a missing folder, an impossible, wrongly written or
    // 1979 --until date, and --until together with --last-year are all usage errors; none of them
    // may create folder d.
    EXPECT_EQ(test::RunCli("demo '" + (env.root() / "d").string() + "' --years 0").status, 2);
    EXPECT_EQ(test::RunCli("demo '" + (env.root() / "d").string() + "' --seed x").status, 2);
    EXPECT_EQ(test::RunCli("demo").status, 2);
    for (const char* until : {"31-02-2005", "2005-03-15", "15-03-1979"})
        EXPECT_EQ(test::RunCli("demo '" + (env.root() / "d").string() + "' --until " + until).status, 2) << until;
    EXPECT_EQ(test::RunCli("demo '" + (env.root() / "d").string() + "' --until 15-03-2005 --last-year 2004").status, 2);
    EXPECT_FALSE(std::filesystem::exists(env.root() / "d"));

    // --until ends the demo on that day: its month is the last one written.
    ASSERT_EQ(test::RunCli("demo '" + (env.root() / "e").string() + "' --until 15-03-2005 --years 1").status, 0);
    const auto filesE = filesOf(env.root() / "e");
    // One year ending 15 March 2005 writes the March 2005 file, nothing after it, and no December
    // 2004 file either.
    EXPECT_TRUE(filesE.count("Demoauto/32005.KMR"));
    EXPECT_FALSE(filesE.count("Demoauto/42005.KMR"));
    EXPECT_FALSE(filesE.count("Demoauto/122004.KMR"));
}

TEST(DemoCommand, LastYearMovesTheWholeSpan)
{
    test::TestEnvironment env;
    const std::filesystem::path a = env.root() / "a";
    // --last-year 2026 with two years writes files from January 2025 to December 2026, and none of
    // 2005 or 2027.
    ASSERT_EQ(test::RunCli("demo '" + a.string() + "' --years 2 --last-year 2026").status, 0);
    const auto files = filesOf(a);
    EXPECT_TRUE(files.count("Demoauto/12025.KMR"));
    EXPECT_TRUE(files.count("Demoauto/122026.OVF"));
    EXPECT_FALSE(files.count("Demoauto/12005.KMR"));
    EXPECT_FALSE(files.count("Demoauto/12027.KMR"));
    // A last year of 2080 is refused as a usage error. Five years ending in 1982 pass the option
    // checks but fail with status 1, writing no configuration.
    EXPECT_EQ(test::RunCli("demo '" + (env.root() / "d").string() + "' --last-year 2080").status, 2);
    EXPECT_EQ(test::RunCli("demo '" + (env.root() / "e").string() + "' --years 5 --last-year 1982").status, 1);
    EXPECT_FALSE(std::filesystem::exists(env.root() / "e" / "Demoauto" / "Demoauto.ini"));
}

}  // namespace
}  // namespace odavo
