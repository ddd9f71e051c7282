/*
 * Runs the report command line against the text-report vehicles and compares its output with
 * golden files for each report kind, vehicle and layout. Each Case gives the arguments with a '#'
 * where the quoted vehicle folder goes, and margin and width settings written before the run.
 * Further tests check the --out option, a refused trip report, an output that cannot be written
 * and usage errors with their exit codes.
 */
#include "text_report_fixture.h"

#include "foundation/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

namespace odavo {
namespace {

namespace fs = std::filesystem;

// The golden files were written by hand from the layout rules and checked
// line by line; a difference is a fault of the writer, not of the file.
struct Case {
    const char* golden;
    const char* vehicle;
    const char* args;     // KIND, then the dates and options after the folder
    // Left margin and characters per line written to the settings before the run.
    int margin, width;    // -1: the settings are not there
};

const Case kCases[] = {
    {"jansen_fuel_month", "jansen", "fuel # 01-03-2004 31-03-2004", -1, -1},
    {"jansen_maint_month", "jansen", "maint # 01-03-2004 31-03-2004", -1, -1},
    {"jansen_misc_month", "jansen", "misc # 01-03-2004 31-03-2004", -1, -1},
    {"jansen_period_list_month", "jansen", "period # 01-03-2004 31-03-2004", -1, -1},
    {"jansen_period_grouped_month", "jansen", "period # 01-03-2004 31-03-2004 --details", -1, -1},
    {"jansen_totals_month", "jansen", "totals # 01-03-2004 31-03-2004", -1, -1},
    {"jansen_trips_quarter", "jansen", "trips # 01-01-2004 31-03-2004", 3, 120},
    {"jansen_trips_details_quarter", "jansen", "trips # 01-01-2004 31-03-2004 --details", 3, 120},
    {"jansen_totals_quarter", "jansen", "totals # 01-01-2004 31-03-2004", 3, 120},
    {"zaak_fuel_month", "Zaakauto", "fuel # 01-03-2004 31-03-2004", 2, 100},
    {"zaak_maint_month", "Zaakauto", "maint # 01-03-2004 31-03-2004", 2, 100},
    {"zaak_misc_month", "Zaakauto", "misc # 01-03-2004 31-03-2004", 2, 100},
    {"zaak_period_list_month", "Zaakauto", "period # 01-03-2004 31-03-2004", 2, 100},
    {"zaak_period_grouped_month", "Zaakauto", "period # 01-03-2004 31-03-2004 --details", 2, 100},
    {"zaak_trips_month", "Zaakauto", "trips # 01-03-2004 31-03-2004", 2, 100},
    {"zaak_trips_details_month", "Zaakauto", "trips # 01-03-2004 31-03-2004 --details", 2, 100},
    {"zaak_totals_month", "Zaakauto", "totals # 01-03-2004 31-03-2004", 2, 100},
    {"zaak_totals_closed", "Zaakauto", "totals # 01-07-2004 31-07-2004", 2, 100},
};

class ReportCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Sets a fixed locale for the command's process, so output does not depend on the machine
        // running the tests.
        setenv("LC_ALL", "C.UTF-8", 1);
        // Writes the vehicles named in kCases, such as jansen and Zaakauto, under the data folder.
        test::WriteTextReportVehicles(env.dataFolder());
    }

    void useLayout(int margin, int width)
    {
        // A negative margin leaves the settings out, so the command runs with its default layout.
        if (margin < 0)
            return;
        SaveRegistryOdavoSetting("Version", "2.5.423");
        SaveRegistryOdavoSetting("DateFormat", "dd/MM/yy");
        SaveRegistryOdavoSetting("VerifyKm", "2");
        SaveRegistryOdavoSetting("LeftMarginFile", std::to_string(margin));
        SaveRegistryOdavoSetting("CharsPerLineFile", std::to_string(width));
        SaveRegistryOdavoSetting("InterpretFuelCostsAs", "Business");
    }

    // Turns a Case into a command line, e.g. "fuel # 01-03-2004 31-03-2004" becomes "report fuel
    // '<data>/jansen' 01-03-2004 31-03-2004".
    std::string command(const Case& c) const
    {
        std::string args = c.args;
        const std::string folder = "'" + (env.dataFolder() / c.vehicle).string() + "'";
        args.replace(args.find('#'), 1, folder);
        return "report " + args;
    }

    test::TestEnvironment env;
};

TEST_F(ReportCli, WritesEveryKindAndLayoutAsTheGoldenFiles)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.golden);
        // Clears the settings of the previous case, so each case sees only its own layout.
        DeleteOdavoArea();
        useLayout(c.margin, c.width);
        const test::CliResult r = test::RunCli(command(c));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        // When this variable names a folder, the actual output of each case is written there as
        // <golden>.txt.
        if (const char* dump = std::getenv("ODAVO_DUMP_REPORTS"))
            test::WriteAll(fs::path(dump) / (std::string(c.golden) + ".txt"), r.out);
        const std::string expected = test::ReportGolden(c.golden);
        // An empty golden file would let an empty output pass.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(r.out, expected);
    }
}

TEST_F(ReportCli, OutReplacesTheFileAndKeepsStandardOutputEmpty)
{
    const fs::path out = env.root() / "rapport.txt";
    test::WriteAll(out, "oude inhoud\r\n");
    const test::CliResult r = test::RunCli(command(kCases[0]) + " --out '" + out.string() + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(test::ReadAll(out), test::ReportGolden(kCases[0].golden));
    // Only the output file is written: no settings, no log, no temporary file.
    EXPECT_FALSE(fs::exists(env.settingsFolder() / "settings.ini"));
    EXPECT_FALSE(fs::exists(env.programFolder() / "logfile.txt"));
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(env.root()))
        ++files;
    // Only the two entries expected in the root plus the settings and program folders when they
    // exist; any other file means the command wrote more than its output.
    EXPECT_EQ(files, 2 + static_cast<int>(fs::exists(env.settingsFolder())) +
                         static_cast<int>(fs::exists(env.programFolder())));
}

// Without layout settings the width is too small for trip specifications, so the report is refused
// both to standard output and to a file.
TEST_F(ReportCli, TripReportBelowHundredCharactersIsRefusedAndLeavesTheFile)
{
    const fs::path out = env.root() / "ritten.txt";
    test::WriteAll(out, "oud\r\n");
    const std::string trips = "report trips '" + (env.dataFolder() / "jansen").string() + "' 01-03-2004 31-03-2004";
    for (const std::string& extra : {std::string(), " --out '" + out.string() + "'"}) {
        const test::CliResult r = test::RunCli(trips + extra);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("De selectie van kilometerspecificaties kan niet worden afgedrukt omdat het toegestane "
                             "aantal tekens per regel onvoldoende is.\r\n\r\nOplossingen:\r\n"),
                  std::string::npos)
            << r.err;
    }
    // The refused run must not truncate the existing file.
    EXPECT_EQ(test::ReadAll(out), "oud\r\n");
}

TEST_F(ReportCli, AnOutputThatCannotBeReplacedIsReportedAndLeftAlone)
{
    const fs::path folder = env.root() / "map";
    fs::create_directories(folder);
    const std::string base = "report fuel '" + (env.dataFolder() / "jansen").string() + "' 01-03-2004 31-03-2004";
    // A directory as output cannot be replaced; it must be reported and left in place.
    test::CliResult r = test::RunCli(base + " --out '" + folder.string() + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Het bestand kan niet worden overschreven: " + folder.string()), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_directory(folder));

    // A missing parent folder gives an error that carries an error number.
    r = test::RunCli(base + " --out '" + (env.root() / "ontbreekt" / "x.txt").string() + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("(Fout nummer: "), std::string::npos) << r.err;
}

TEST_F(ReportCli, UsageErrorsExitWithTwoAndWriteNothing)
{
    const std::string folder = "'" + (env.dataFolder() / "jansen").string() + "'";
    const std::string out = (env.root() / "niet.txt").string();
    // Unknown kind, dates reversed, an unpadded date, 29 February in a non-leap year, a start in
    // 1979, an unknown option, --out without a file, a repeated --details, the data folder instead
    // of a vehicle folder and a missing end date.
    const std::string cases[] = {
        "report brandstof " + folder + " 01-03-2004 31-03-2004",
        "report fuel " + folder + " 31-03-2004 01-03-2004",
        "report fuel " + folder + " 1-3-2004 31-03-2004",
        "report fuel " + folder + " 29-02-2003 31-03-2003",
        "report fuel " + folder + " 01-01-1979 31-03-2004",
        "report fuel " + folder + " 01-03-2004 31-03-2004 --wide",
        "report fuel " + folder + " 01-03-2004 31-03-2004 --out",
        "report fuel " + folder + " 01-03-2004 31-03-2004 --details --details --out '" + out + "'",
        "report fuel '" + env.dataFolder().string() + "' 01-03-2004 31-03-2004 --out '" + out + "'",
        "report fuel " + folder + " 01-03-2004",
    };
    for (const std::string& c : cases) {
        SCOPED_TRACE(c);
        const test::CliResult r = test::RunCli(c);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err, "");
    }
    // None of the usage errors got as far as creating the output file.
    EXPECT_FALSE(fs::exists(out));
}

}  // namespace
}  // namespace odavo
