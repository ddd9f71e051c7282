// `odavo-cli tax-year`: the figures of a calendar year, to the byte, for a
// business vehicle with two rates and a private vehicle available part of
// the year, both with breaks in the trip log.
#include "calc_fixture.h"
#include "reports/tax_year.h"

#include <gtest/gtest.h>

namespace odavo {
namespace {

using test::FixtureVehicle;
using Trip = FixtureVehicle::Trip;

std::string golden(const char* name)
{
    return test::ReadAll(std::filesystem::path(ODAVO_FIXTURES_DIR) / "tax" / name);
}

void writeIni(const FixtureVehicle& v, const std::string& body)
{
    test::WriteAll(v.folder() / "Testauto.ini", "[general]\r\nVersion=423\r\n" + body);
}

TEST(TaxYearCommand, BusinessVehicleWithTwoRatesAndBreaks)
{
    test::TestEnvironment env;
    FixtureVehicle v;
    writeIni(v, "[settings]\r\nFueltype=Benzine\r\nBusiness=yes\r\n[tax]\r\nCatalogueValue=45000.00\r\n"
                "AdditionRate=22\r\nReducedRate=18\r\nReducedRateCap=30000.00\r\nOwnContribution=600.00\r\n");
    // The trip before the year ends where the first trip of the year starts.
    v.trip(Trip{30, 12, 2024, 9990, 10000, 10, 0, 1});
    v.trip(Trip{6, 1, 2025, 10000, 10300, 300, 0, 1});
    v.trip(Trip{10, 1, 2025, 10300, 10345, 45, 0, 2});     // commuting: wholly business
    v.trip(Trip{15, 1, 2025, 10345, 10945, 600, 0, 0});    // private, above the limit
    v.trip(Trip{20, 2, 2025, 10950, 11050, 100, 0, 1});    // break of 5
    v.trip(Trip{3, 3, 2025, -1, -1, 8, 0, 2});              // only a distance: outside the chain
    v.trip(Trip{4, 3, 2025, 110505, 111005, 500, 1, 1});   // in tenths: break of 0.5
    v.fuel(5, 1, 2025, 40.0f, 70.0f, 10000.0f, true);
    v.fuel(20, 12, 2025, 40.0f, 70.0f, 12000.0f, true);

    const test::CliResult r = test::RunCli("tax-year '" + v.folder().string() + "' 2025");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, golden("business_2025.txt"));

    // Without a catalogue value the addition cannot be computed.
    writeIni(v, "[settings]\r\nBusiness=yes\r\n");
    const test::CliResult unknown = test::RunCli("tax-year '" + v.folder().string() + "' 2025");
    EXPECT_EQ(unknown.status, 0);
    EXPECT_NE(unknown.out.find("\nBijtelling: onbekend (geen cataloguswaarde)\n"), std::string::npos) << unknown.out;
}

TEST(TaxYearCommand, PrivateVehicleAvailableFromItsFirstRecordGetsTheAllowance)
{
    test::TestEnvironment env;
    FixtureVehicle v;
    writeIni(v, "[settings]\r\nFueltype=Benzine\r\nBusiness=no\r\n");
    v.trip(Trip{1, 7, 2025, 20000, 20100, 100, 0, 1});
    v.trip(Trip{5, 7, 2025, 20100, 20130, 30, 0, 2});
    v.trip(Trip{10, 7, 2025, 20130, 20200, 70, 0, 0});
    v.trip(Trip{11, 8, 2025, 20210, 20310, 100, 0, 1});  // break of 10

    const test::CliResult r = test::RunCli("tax-year '" + v.folder().string() + "' 2025");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, golden("private_2025.txt"));
}

// The vehicle is available from its first record when the tax data give
// no date: a record on a real day of the year before, or of any year before
// that, makes it the whole year; a day that does not exist is no record.
TEST(TaxYearCommand, AvailabilityStartsAtTheFirstRecordOnARealDay)
{
    struct Case {
        const char* name;
        void (*earlier)(FixtureVehicle&);
        DateRecord from;
    };
    const Case cases[] = {
        {"december before", [](FixtureVehicle& v) { v.otherCost(31, 12, 2024, 5.0f, 0); }, {1, 1, 2025}},
        {"january before", [](FixtureVehicle& v) { v.fuel(2, 1, 2024, 30.0f, 50.0f, 19000.0f, true); }, {1, 1, 2025}},
        {"two years before", [](FixtureVehicle& v) { v.maintenance(5, 11, 2023, 80.0f, 0); }, {1, 1, 2025}},
        {"no such day before", [](FixtureVehicle& v) { v.maintenance(31, 11, 2024, 80.0f, 0); }, {1, 7, 2025}},
        {"nothing before", [](FixtureVehicle&) {}, {1, 7, 2025}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestEnvironment env;
        FixtureVehicle v;
        writeIni(v, "[settings]\r\nFueltype=Benzine\r\nBusiness=no\r\n");
        c.earlier(v);
        v.trip(Trip{1, 7, 2025, 20000, 20100, 100, 0, 1});
        const TaxYearFigures f = ComputeTaxYear(v.folder(), 2025);
        EXPECT_EQ(f.availableFrom.day, c.from.day);
        EXPECT_EQ(f.availableFrom.month, c.from.month);
        EXPECT_EQ(f.availableFrom.year, c.from.year);
        EXPECT_EQ(f.daysAvailable, c.from.month == 1 ? 365 : 184);
    }
}

TEST(TaxYearCommand, BadYearOrFolderIsAUsageError)
{
    test::TestEnvironment env;
    FixtureVehicle v;
    v.writeConfiguration();
    const std::string folder = "'" + v.folder().string() + "'";
    for (const std::string& args : {"tax-year " + folder + " 25", "tax-year " + folder + " 1979",
                                    "tax-year " + folder + " 20x5", "tax-year " + folder,
                                    "tax-year '" + v.folder().parent_path().string() + "' 2025",
                                    "tax-year " + folder + " 2025 extra"}) {
        SCOPED_TRACE(args);
        const test::CliResult r = test::RunCli(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("odavo-cli tax-year: ", 0), 0u) << r.err;
    }
}

}  // namespace
}  // namespace odavo
