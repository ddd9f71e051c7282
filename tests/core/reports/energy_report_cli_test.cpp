/*
 * Runs the command-line report and figures commands for an electric and a plug-in hybrid vehicle
 * and compares each output byte for byte with a golden file. Every case starts from wiped settings
 * and fixes margin, line width and cost interpretation. Some cases also switch the fuel list to
 * consumption per 100 km.
 */
#include "text_report_fixture.h"

#include "foundation/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace odavo {
namespace {

namespace fs = std::filesystem;

// The golden files of the electric and plug-in hybrid vehicles were written
// by the program, then every line checked by hand and every figure
// recomputed from the fixture's records.
struct Case {
    const char* golden;
    const char* command;  // "#" stands for the vehicle folder
    const char* vehicle;
    // When set, the per100 column setting is stored before the run.
    bool per100;
};

const Case kCases[] = {
    {"stroom_fuel_month", "report fuel # 01-03-2004 31-03-2004", "stroom", false},
    {"stroom_fuel_month_per100", "report fuel # 01-03-2004 31-03-2004", "stroom", true},
    {"stroom_totals_month", "report totals # 01-03-2004 31-03-2004", "stroom", false},
    {"stroom_figures_month", "figures # 01-03-2004 31-03-2004", "stroom", false},
    {"hybride_fuel_month", "report fuel # 01-03-2004 31-03-2004", "hybride", true},
    {"hybride_fuel_april", "report fuel # 01-04-2004 30-04-2004", "hybride", true},
    {"hybride_totals_month", "report totals # 01-03-2004 31-03-2004", "hybride", false},
    {"hybride_totals_april", "report totals # 01-04-2004 30-04-2004", "hybride", false},
    {"hybride_figures_month", "figures # 01-03-2004 31-03-2004", "hybride", false},
    {"hybride_figures_april", "figures # 01-04-2004 30-04-2004", "hybride", false},
};

TEST(EnergyReportCli, ReportsAndFiguresOfElectricAndPlugInHybridVehiclesAsTheGoldenFiles)
{
    // One locale for the whole run, so locale-dependent output can match the golden files.
    setenv("LC_ALL", "C.UTF-8", 1);
    test::TestEnvironment env;
    test::WriteEnergyReportVehicles(env.dataFolder());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.golden);
        // Wiped per case, otherwise a per100 choice would carry into following cases that do not
        // set it.
        DeleteOdavoArea();
        SaveRegistryOdavoSetting("LeftMarginFile", "2");
        SaveRegistryOdavoSetting("CharsPerLineFile", "100");
        SaveRegistryOdavoSetting("InterpretFuelCostsAs", "Business");
        if (c.per100)
            SaveRegistryColumnSetting("colReportFuelFuelUseType", "per100");
        std::string command = c.command;
        // The path is quoted so a folder name with spaces stays one argument.
        command.replace(command.find('#'), 1, "'" + (env.dataFolder() / c.vehicle).string() + "'");
        const test::CliResult r = test::RunCli(command);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        // Pointing ODAVO_DUMP_REPORTS at a folder writes each output there as <golden>.txt, for
        // renewing the golden files.
        if (const char* dump = std::getenv("ODAVO_DUMP_REPORTS"))
            test::WriteAll(fs::path(dump) / (std::string(c.golden) + ".txt"), r.out);
        const std::string expected = test::ReportGolden(c.golden);
        // Without this check, a missing or empty golden file would match an empty output.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(r.out, expected);
    }
}

}  // namespace
}  // namespace odavo
