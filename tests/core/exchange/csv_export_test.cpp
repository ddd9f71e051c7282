/*
 * Tests the CSV export. The first tests check the single-field helpers: quoting, energy names and
 * their reading back, decimal commas, and reordering dates to dd-MM-yyyy. CsvExportTest builds one
 * vehicle with a record of every kind and exports it with ExportCsv to seven semicolon-separated
 * UTF-8 files with a BOM. It reads them back through Python's csv module and compares them, row by
 * row, with what the report lists show for the whole period. Further tests show that tables built
 * from lists already read keep those values after the files change. They also run the export-csv
 * command with a period and with bad arguments.
 */
#include "exchange/csv_export.h"
#include "foundation/regional.h"
#include "reports/report_lists.h"
#include "store/book_value_record.h"
#include "store/fuel_record.h"
#include "store/interest_record.h"
#include "store/maintenance_record.h"
#include "store/other_cost_record.h"
#include "store/periodic_cost_record.h"
#include "store/trip_record.h"
#include "vehicle_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

namespace odavo {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

// A field is quoted only when it holds ";", a quote, CR or LF, and inner quotes are doubled.
// Spaces and commas stay bare because ";" is the delimiter. CsvLine ends with CRLF, and an empty
// last field leaves a trailing ";".
TEST(CsvWriter, QuotesOnlyWhatNeedsQuotingAsRfc4180Has)
{
    const struct {
        const char* value;
        const char* written;
    } cases[] = {
        {"Utrecht", "Utrecht"},
        {"", ""},
        {"a;b", "\"a;b\""},
        {"zei \"hoi\"", "\"zei \"\"hoi\"\"\""},
        {"regel\r\nvolgende", "\"regel\r\nvolgende\""},
        {"alleen\nLF", "\"alleen\nLF\""},
        {" spaties ", " spaties "},
        {"caf\xC3\xA9, 12,50", "caf\xC3\xA9, 12,50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvField(c.value), c.written) << c.value;
    EXPECT_EQ(CsvLine({"a", "b;c", ""}), "a;\"b;c\";\r\n");
}

// A refuelling's energy goes out by name and reads back as the same fuel
// kind; a `Fueltype` this program does not know goes out as stored.
TEST(CsvWriter, EnergyNamesReadBackAsTheirFuelKind)
{
    // A kind of 1 goes out as "Benzine" for each dual fuel type. Plug-in kinds 0 and 2 both go out
    // as "Elektrisch" and read back as 0, so kind 2 does not survive the round trip. A "Benzine"
    // name on a Diesel or Waterstof vehicle reads back as nothing.
    struct Case {
        const char* fuelType;
        std::int16_t fuelKind;
        const char* name;
        std::optional<int> readBack;
    };
    const Case cases[] = {
        {"Benzine", 0, "Benzine", 0},           {"Diesel", 0, "Diesel", 0},
        {"LPG", 0, "LPG", 0},                   {"LPG", 1, "Benzine", 1},
        {"Elektrisch", 0, "Elektrisch", 0},     {"Plug-in hybride", 0, "Elektrisch", 0},
        {"Plug-in hybride", 1, "Benzine", 1},   {"Plug-in hybride", 2, "Elektrisch", 0},
        {"Diesel", 1, "Benzine", std::nullopt}, {"Waterstof", 0, "Waterstof", 0},
        {"Waterstof", 1, "Benzine", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fuelType) + " " + std::to_string(c.fuelKind));
        EXPECT_EQ(CsvEnergyName(c.fuelType, c.fuelKind), c.name);
        EXPECT_EQ(CsvFuelKind(c.fuelType, c.name), c.readBack);
    }
    EXPECT_EQ(CsvFuelKind("Diesel", "Benzine"), std::nullopt);
    EXPECT_EQ(CsvFuelKind("Benzine", "Waterstof"), std::nullopt);
}

// Only a number with exactly one "." gets a comma, while its sign or brackets stay. A single space
// becomes empty, and text like "1.2.3" or "Rente: EUR 25000.00" is left as it is. Dates follow the
// given separator and pattern, with "05" becoming 2005 and "99" becoming 1999. With an empty
// pattern, "31.12.99" is read day first, and text that is no date passes through unchanged.
TEST(CsvWriter, CellsGetADecimalCommaAndDatesTheDutchOrder)
{
    const struct {
        const char* cell;
        const char* written;
    } numbers[] = {
        {"12.50", "12,50"}, {"+3.00", "+3,00"}, {"-1", "-1"}, {"13277", "13277"}, {" ", ""},
        {"[30.63]", "[30,63]"}, {"?", "?"}, {"1.2.3", "1.2.3"}, {"Rente: EUR 25000.00", "Rente: EUR 25000.00"},
        {"J", "J"},
    };
    for (const auto& c : numbers)
        EXPECT_EQ(CsvNumberCell(c.cell), c.written) << c.cell;
    EXPECT_EQ(CsvDateCell("03-04-05 ", "-", "dd/MM/yy"), "03-04-2005");
    EXPECT_EQ(CsvDateCell("05/04/03", "/", "yy/MM/dd"), "03-04-2005");
    EXPECT_EQ(CsvDateCell("31.12.99", ".", ""), "31-12-1999");
    EXPECT_EQ(CsvDateCell("geen datum", "-", "dd/MM/yy"), "geen datum");
}

// A vehicle with a record of every kind, texts that need quoting included.
class CsvExportTest : public test::VehicleTest {
protected:
    fs::path folder;

    // makeVehicle returns the ini path, so its parent is the vehicle folder. Fuel, maintenance,
    // other cost and trip files are named by month and year, so 32004 holds March 2004 and 12005
    // holds January 2005. The record fields are set through comma-joined assignments. f1 and f3
    // keep f1's place and the quoted "zei \"vol\"" remark, which need quoting. f2's "NONE" remark
    // must export empty. f3, in 2005, lets the period test leave one refuelling out. The trip's
    // fixed amount of -1 exports as an empty cell.
    void SetUp() override
    {
        VehicleTest::SetUp();
        folder = makeVehicle("Auto1", "[general]\r\nVersion=423\r\nEuro=yes\r\n[settings]\r\nBusiness=yes\r\n"
                                      "Distance=Kilometer\r\nFueltype=Benzine\r\n")
                     .parent_path();
        FuelRecord f1;
        f1.day = 3, f1.litres = 40, f1.amount = 50.01f, f1.odometer = 12000, f1.place = "Shell; A12",
        f1.fullTank = -1, f1.remark = "zei \"vol\"";
        FuelRecord f2 = f1;
        f2.day = 20, f2.litres = 35.5f, f2.amount = 45.9f, f2.odometer = 12500, f2.place = "Caf\xC3\xA9 Zeist",
        f2.remark = "NONE";
        test::WriteAll(folder / "32004.OVF", f1.encode() + f2.encode());
        FuelRecord f3 = f1;
        f3.day = 1, f3.odometer = 13000, f3.remark = "volgend jaar";
        test::WriteAll(folder / "12005.OVF", f3.encode());
        MaintenanceRecord m;
        m.day = 5, m.odometer = 12100, m.amount = 250.75f, m.description = "Grote beurt", m.business = 1;
        test::WriteAll(folder / "32004.OVO", m.encode());
        OtherCostRecord o;
        o.day = 7, o.amount = -20.5f, o.description = "Verkoop; imperiaal";
        test::WriteAll(folder / "32004.OVE", o.encode());
        PeriodicCostRecord p;
        p.fromDate = "01/03/04", p.toDate = "28/02/05", p.amount = 1200, p.description = "Verzekering", p.business = 1;
        test::WriteAll(folder / "PERIODK.DTB", p.encode());
        BookValueRecord b;
        b.description = "Auto", b.startDate = {1, 1, 4}, b.startValue = 20000, b.endDate = {31, 12, 4}, b.endValue = 15000;
        test::WriteAll(folder / "BKW.DTB", b.encode());
        InterestRecord r;
        r.fromDate = {1, 1, 4}, r.toDate = {31, 12, 4}, r.rate = 5, r.amount = 10000;
        test::WriteAll(folder / "rente.dtb", r.encode());
        TripRecord t;
        t.date = {4, 3, 4}, t.beginReading = 12000, t.endReading = 12050, t.distance = 50, t.from = "Thuis";
        t.to = "Kantoor", t.remark = "overleg", t.fixedAmount = -1, t.ratePerDistance = 0.19f, t.businessTravel = -1;
        t.tripKind = 1;
        test::WriteAll(folder / "32004.KMR", t.encode());
    }

    // The files of a folder as Python's csv module reads them (";" as delimiter).
    std::map<std::string, Rows> readWithPython(const fs::path& dir)
    {
        const fs::path script = env.root() / "lees.py";
        test::WriteAll(script,
                       "import csv, sys, os\n"
                       "d = sys.argv[1]\n"
                       "for name in sorted(os.listdir(d)):\n"
                       "    with open(os.path.join(d, name), newline='', encoding='utf-8-sig') as f:\n"
                       "        for row in csv.reader(f, delimiter=';'):\n"
                       "            sys.stdout.write(name + '\\x1f' + '\\x1f'.join(v.replace('\\n', '\\\\n') for v in row) + '\\n')\n");
        const fs::path out = env.root() / "gelezen.txt";
        const std::string command = "python3 '" + script.string() + "' '" + dir.string() + "' >'" + out.string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::map<std::string, Rows> files;
        std::istringstream lines(test::ReadAll(out));
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> fields;
            std::size_t start = 0;
            for (std::size_t sep; (sep = line.find('\x1f', start)) != std::string::npos; start = sep + 1)
                fields.push_back(line.substr(start, sep - start));
            fields.push_back(line.substr(start));
            const std::string name = fields.front();
            fields.erase(fields.begin());
            files[name].push_back(fields);
        }
        return files;
    }

    // The record rows of a list as the CSV must carry them.
    static Rows listRows(const ReportList& list, std::vector<std::size_t> dateColumns)
    {
        Rows rows;
        const std::string separator = LocaleDateSeparator();
        const std::string pattern = CurrentDateFormat();
        for (int r = 0; r < list.recordRows; ++r) {
            const ReportRow& row = list.rows[static_cast<std::size_t>(r)];
            std::vector<std::string> fields;
            for (std::size_t c = 0; c < list.columns.size(); ++c) {
                const std::string& cell = c == 0 ? row.text : row.cell(static_cast<int>(c));
                const bool date = std::find(dateColumns.begin(), dateColumns.end(), c) != dateColumns.end();
                fields.push_back(date ? CsvDateCell(cell, separator, pattern) : CsvNumberCell(cell));
            }
            rows.push_back(fields);
        }
        return rows;
    }
};

// Seven files are expected, one per record kind, and each must start with the UTF-8 BOM bytes EF
// BB BF.
TEST_F(CsvExportTest, EveryFileReadsBackWithPythonAsTheListsShowTheRecords)
{
    const fs::path out = env.root() / "uit";
    const CsvExportResult result = ExportCsv(folder, out, std::nullopt);
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.files.size(), 7u);
    const std::map<std::string, Rows> read = readWithPython(out);
    ASSERT_EQ(read.size(), 7u);

    const Rows& fuel = read.at("tankbeurten.csv");
    ASSERT_EQ(fuel.size(), 4u);  // header and three refuellings
    // The list's columns in their place, then what a record needs besides.
    EXPECT_EQ(fuel[0], (std::vector<std::string>{"Datum", "Liters", "Bedrag", "EUR/l", "Km-stand", "Km's", "km/l",
                                                 "Vol", "Plaats", "Opmerking", "Brandstof"}));
    EXPECT_EQ(fuel[1][10], "Benzine");
    EXPECT_EQ(fuel[1][0], "03-03-2004");
    EXPECT_EQ(fuel[1][2], "50,01");
    EXPECT_EQ(fuel[1][8], "Shell; A12");
    EXPECT_EQ(fuel[1][9], "zei \"vol\"");
    EXPECT_EQ(fuel[2][8], "Caf\xC3\xA9 Zeist");
    EXPECT_EQ(fuel[2][9], "");  // "NONE" is no remark
    EXPECT_EQ(fuel[3][0], "01-01-2005");
    EXPECT_EQ(read.at("overige_kosten.csv")[1][2], "Verkoop; imperiaal");
    EXPECT_EQ(read.at("overige_kosten.csv")[1][1], "+20,50");  // income, as the list shows it
    EXPECT_EQ(read.at("onderhoud.csv")[1], (std::vector<std::string>{"05-03-2004", "250,75", "12100", "Grote beurt", "Z"}));
    EXPECT_EQ(read.at("periodekosten.csv").size(), 2u);
    EXPECT_EQ(read.at("periodekosten.csv")[1][1], "01-03-2004");
    EXPECT_EQ(read.at("rente.csv").size(), 2u);
    EXPECT_EQ(read.at("boekwaarden.csv").size(), 2u);
    EXPECT_EQ(read.at("ritten.csv")[1][0], "04-03-2004");
    // A trip's fixed amount and income choice come last.
    EXPECT_EQ(read.at("ritten.csv")[0].back(), "Inkomsten");
    EXPECT_EQ(read.at("ritten.csv")[1].back(), "N");
    EXPECT_EQ(read.at("ritten.csv")[1][read.at("ritten.csv")[1].size() - 2], "");
    for (const char* name : {"tankbeurten.csv", "onderhoud.csv", "overige_kosten.csv", "periodekosten.csv", "rente.csv",
                             "boekwaarden.csv", "ritten.csv"})
        EXPECT_EQ(test::ReadAll(out / name).substr(0, 3), "\xEF\xBB\xBF") << name;

    // Row by row, field by field: what the report lists show for all data.
    const ListVehicle vehicle = LoadListVehicle(folder);
    ListOptions options;
    options.totalsRows = false;
    // The period runs from 1980 to 2079, so every stored record appears in the lists.
    const ReportPeriod all{DateRecord{1, 1, 1980}, DateRecord{31, 12, 2079}, kReportModeFixed, {}};
    const std::pair<const char*, ReportList> lists[] = {
        {"tankbeurten.csv", BuildFuelList(vehicle, all, options)},
        {"onderhoud.csv", BuildMaintList(vehicle, all, options)},
        {"overige_kosten.csv", BuildMiscList(vehicle, all, options)},
        {"ritten.csv", BuildTripList(vehicle, all, options)},
    };
    // The CSV puts the list's columns first and adds extra columns after them, such as Brandstof.
    // So each read row is cut to the list's column count before comparing.
    for (const auto& [name, list] : lists) {
        SCOPED_TRACE(name);
        Rows rows = read.at(name);
        rows.erase(rows.begin());
        for (std::vector<std::string>& row : rows)
            row.resize(list.columns.size());
        EXPECT_EQ(rows, listRows(list, {0}));
    }
    // The periodic list mixes periodic costs, interest and book values, with dates in columns 1
    // and 2. Each file holds one record, so both sides are sorted and compared as sets.
    Rows periodic = listRows(BuildPeriodicList(vehicle, all, options), {1, 2});
    Rows fromFiles;
    for (const char* name : {"periodekosten.csv", "rente.csv", "boekwaarden.csv"})
        fromFiles.push_back(read.at(name).at(1));
    std::sort(periodic.begin(), periodic.end());
    std::sort(fromFiles.begin(), fromFiles.end());
    EXPECT_EQ(fromFiles, periodic);
}

// ReadCsvLists takes the lists once. CsvTablesOf must build the trip line from them even after the
// trip file changes, while BuildCsvTables reads the file again and shows 12,50 and J.
TEST_F(CsvExportTest, ALineHoldsTheRecordAsItsListReadItEvenWhenTheFileChangedSince)
{
    const CsvLists lists = ReadCsvLists(folder, std::nullopt);
    // Another program gives the trip a fixed amount and makes it income.
    TripRecord changed = TripRecord::decode(test::ReadAll(folder / "32004.KMR"));
    changed.fixedAmount = 12.5f;
    changed.income = -1;
    test::WriteAll(folder / "32004.KMR", changed.encode());

    // Trips are the last table. An empty vector is returned when no row exists, so the ASSERT_GE
    // below stops the test instead of indexing past the end.
    const auto tripLine = [](const CsvTables& tables) {
        const CsvTable& trips = tables.tables.back();
        EXPECT_EQ(trips.fileName, "ritten.csv");
        EXPECT_EQ(trips.rows.size(), 1u);
        const std::vector<std::string> none;
        return trips.rows.empty() ? none : trips.rows.front();
    };
    const std::vector<std::string> asListed = tripLine(CsvTablesOf(lists));
    ASSERT_GE(asListed.size(), 2u);
    EXPECT_EQ(asListed[asListed.size() - 2], "");
    EXPECT_EQ(asListed.back(), "N");
    const std::vector<std::string> readAgain = tripLine(BuildCsvTables(folder, std::nullopt));
    ASSERT_GE(readAgain.size(), 2u);
    EXPECT_EQ(readAgain[readAgain.size() - 2], "12,50");
    EXPECT_EQ(readAgain.back(), "J");
}

// The command takes the folder, the output folder and optional dates in dd-MM-yyyy. Its first
// output line is the path of the fuel file. Only March 2004 is kept, so the fuel file has a header
// and two rows. The 39 bytes checked are the 3 BOM bytes and the 36 header characters.
TEST_F(CsvExportTest, OdavoCliWritesTheSameFilesForAPeriod)
{
    const fs::path out = env.root() / "cli uit";
    const test::CliResult r = test::RunCli("export-csv '" + folder.string() + "' '" + out.string() +
                                           "' 01-03-2004 31-03-2004");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), (out / "tankbeurten.csv").string());
    const std::map<std::string, Rows> read = readWithPython(out);
    EXPECT_EQ(read.at("tankbeurten.csv").size(), 3u);  // the refuelling of 2005 lies outside
    EXPECT_EQ(read.at("ritten.csv").size(), 2u);
    EXPECT_EQ(test::ReadAll(out / "onderhoud.csv").substr(0, 39), "\xEF\xBB\xBF" "Datum;Bedrag;Km-stand;Omschrijving;Z");
    EXPECT_NE(test::ReadAll(out / "onderhoud.csv").find("\r\n05-03-2004;250,75;12100;Grote beurt;Z\r\n"),
              std::string::npos);

    // Status 2 covers missing arguments, a missing folder, the nonexistent 31-02-2004, an end
    // before the start and a lone date. Status 1 comes from writing under Auto1.ini, which is a
    // file and cannot be a folder. Each error must print something to stderr.
    const struct {
        std::string args;
        int status;
    } bad[] = {
        {"export-csv", 2},
        {"export-csv '" + folder.string() + "'", 2},
        {"export-csv '" + (env.root() / "nergens").string() + "' '" + out.string() + "'", 2},
        {"export-csv '" + folder.string() + "' '" + out.string() + "' 31-02-2004 01-03-2004", 2},
        {"export-csv '" + folder.string() + "' '" + out.string() + "' 01-04-2004 01-03-2004", 2},
        {"export-csv '" + folder.string() + "' '" + out.string() + "' 01-03-2004", 2},
        {"export-csv '" + folder.string() + "' '" + (folder / "Auto1.ini" / "x").string() + "'", 1},
    };
    for (const auto& b : bad) {
        const test::CliResult e = test::RunCli(b.args);
        EXPECT_EQ(e.status, b.status) << b.args;
        EXPECT_FALSE(e.err.empty()) << b.args;
    }
}

}  // namespace
}  // namespace odavo
