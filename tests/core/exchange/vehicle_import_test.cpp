/*
 * Tests the import of text files into a vehicle's record files. The first group calls the text
 * helpers directly: choosing a column's decimal separator from all of its values, normalising
 * numbers, choosing a date order from every date, and splitting CSV text into records that keep
 * their source line numbers. The second group runs odavo-cli import on whole Fuelio, LubeLogger,
 * Odavo and generic CSV files against a fresh vehicle. It checks the summary on stdout, the
 * per-line messages on stderr, the exit status (0 written, 1 rows refused, 2 usage or format
 * error) and the decoded records. Record files are named by month and then year, so January 2004
 * lands in 12004.OVF.
 */
#include "exchange/import_text.h"
#include "exchange/vehicle_import.h"
#include "store/fuel_record.h"
#include "store/maintenance_record.h"
#include "store/other_cost_record.h"
#include "store/record_file.h"
#include "store/trip_record.h"
#include "vehicle_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace odavo {
namespace {

namespace fs = std::filesystem;

// --- Reading numbers, dates and CSV lines ----------------------------------------------------------

TEST(ImportText, DecimalSeparatorIsFoundFromTheWholeColumn)
{
    // fallback is the format's own separator, or 0 when there is none; unclear lists the indexes
    // of values whose reading the chosen separator does not settle, for example index 1 in the
    // 16,24 / 16.24 / 3,10 case.
    const struct {
        std::vector<std::string> values;
        char fallback;
        char separator;
        bool decided;
        std::vector<std::size_t> unclear;
    } cases[] = {
        {{"16,24", "3"}, 0, ',', true, {}},
        {{"16.24", "3"}, 0, '.', true, {}},
        {{"1.234,56", "1,234"}, 0, ',', true, {}},       // the first settles the second: 1,234
        {{"1,234.56", "1,234"}, 0, '.', true, {}},       // here 1234
        {{"1,234", "2,500"}, 0, 0, false, {0, 1}},       // 1234 and 2500, or 1.234 and 2.5?
        {{"1,234", "2,500"}, ',', ',', true, {}},        // the format's own separator settles it
        {{"0,125"}, 0, ',', true, {}},                   // no thousands group starts with a lone 0
        {{"1.234.567"}, 0, ',', true, {}},               // only thousands come more than once
        {{"16,24", "16.24", "3,10"}, 0, ',', false, {1}},  // the odd one out
        {{"16,24", "16.24"}, 0, 0, false, {0, 1}},
        {{"12", "13"}, 0, 0, true, {}},
        {{"\xE2\x82\xAC 12,50", "7,00 EUR"}, 0, ',', true, {}},
    };
    // SCOPED_TRACE tags each case with its first value, so a failing row can be found in the
    // output.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values.front());
        // Example: in {"1,234.56", "1,234"} the first value holds both marks and the expected
        // result is '.', so the second value is read as 1234 rather than 1.234.
        const DecimalColumn column = FindDecimalSeparator(c.values, c.fallback);
        EXPECT_EQ(column.separator, c.separator);
        EXPECT_EQ(column.decided, c.decided);
        EXPECT_EQ(column.unclear, c.unclear);
    }
}

TEST(ImportText, NumbersAreReadWithTheirColumnsSeparator)
{
    // number is the expected normalised text, with '.' as the decimal point and no grouping marks.
    const struct {
        const char* value;
        char separator;
        const char* number;  // nullptr: no number
    } cases[] = {
        {"1.234,56", ',', "1234.56"}, {"1,234.56", '.', "1234.56"}, {"9,99", ',', "9.99"},
        {"9,99", '.', nullptr},  // never 999: a thousands separator stands before three digits
        {"1,234,567.5", '.', "1234567.5"}, {"1,23,456", '.', nullptr},
        {"\xE2\x82\xAC -12,50", ',', "-12.50"}, {"+20,50", ',', "20.50"}, {"$1,234.5", '.', "1234.5"},
        {"12 345,6", ',', "12345.6"}, {"12\xC2\xA0" "345", 0, "12345"}, {"abc", ',', nullptr},
        {"12,5,6", ',', nullptr}, {"1.5", ',', nullptr}, {"", ',', nullptr}, {"12-3", ',', nullptr},
    };
    // The cases show that a grouping mark must be followed by exactly three digits (1,23,456 is
    // refused), a space may group thousands, a leading sign or a currency mark such as $ is
    // dropped, and 1.5 under ',' is refused because '.' would be a grouping mark with one digit
    // after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const std::optional<std::string> n = NormalizeNumber(c.value, c.separator);
        if (c.number) {
            ASSERT_TRUE(n.has_value());
            EXPECT_EQ(*n, c.number);
        } else {
            EXPECT_FALSE(n.has_value()) << *n;
        }
    }
}

TEST(ImportText, DateOrderIsFoundFromEveryDateOfTheFile)
{
    using O = DateOrder;
    // orders holds the orders the file's dates agree on, more than one when no date can tell them
    // apart; unfitting lists the indexes of values that are no real date in that order, such as
    // text or 31 February.
    const struct {
        std::vector<std::string> values;
        std::vector<O> orders;
        std::vector<std::size_t> unfitting;
    } cases[] = {
        {{"5/8/2020", "20/8/2020"}, {O::Dmy}, {}},
        {{"5/8/2020", "8/20/2020"}, {O::Mdy}, {}},
        {{"05-08-2020", "06-09-2020"}, {O::Dmy, O::Mdy}, {}},  // every day 12 or less: ask
        {{"2020-05-08", "2020-05-28 14:30"}, {O::Ymd}, {}},
        {{"13-01-2004", "01-13-2004", "20-02-2004"}, {O::Dmy}, {1}},
        {{"morgen", "05-08-2020", "20-08-2020"}, {O::Dmy}, {0}},
        {{"31-02-2004", "20-01-2004"}, {O::Dmy}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values.front());
        const DateOrderFinding f = FindDateOrder(c.values);
        EXPECT_EQ(f.orders, c.orders);
        EXPECT_EQ(f.unfitting, c.unfitting);
    }
    // A two-digit year 20 becomes 2020 while 85 becomes 1985, so the century depends on the two
    // digits.
    const std::optional<DateRecord> d = ReadDateInOrder("5/8/20", O::Mdy);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->day, 8);
    EXPECT_EQ(d->month, 5);
    EXPECT_EQ(d->year, 2020);
    EXPECT_EQ(ReadDateInOrder("5/8/85", O::Dmy)->year, 1985);
    // The order given is applied strictly: a year-first date does not read under Dmy.
    EXPECT_FALSE(ReadDateInOrder("2020-05-08", O::Dmy).has_value());
}

TEST(ImportText, CsvLinesKeepQuotedSeparatorsAndLineEndsAndTheirLineNumbers)
{
    const std::string text = ImportTextFromBytes("\xEF\xBB\xBF" "a;b\r\n\"x;y\";\"regel\r\nvolgende\"\r\n\r\n\"zei \"\"hoi\"\"\";" "caf\xE9\r\n");
    // The separator is chosen from the header line alone.
    const std::vector<CsvRecord> records = ParseCsv(text, CsvSeparatorOf("a;b"));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].fields, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(records[1].line, 2);
    EXPECT_EQ(records[1].fields, (std::vector<std::string>{"x;y", "regel\r\nvolgende"}));
    EXPECT_EQ(records[2].line, 5);
    // Not UTF-8: the bytes are Windows-1252.
    EXPECT_EQ(records[2].fields, (std::vector<std::string>{"zei \"hoi\"", "caf\xC3\xA9"}));
    // A comma between quoted headings is chosen even though the header contains no semicolon.
    EXPECT_EQ(CsvSeparatorOf("\"Date\",\"Odometer\",\"Cost\""), ',');
    EXPECT_EQ(CsvSeparatorOf("Datum;Bedrag"), ';');
}

// --- Whole files into a vehicle, through odavo-cli ------------------------------------------------------

class ImportTest : public test::VehicleTest {
protected:
    // Set in SetUp to a petrol vehicle; a test that needs another fuel calls useVehicle first.
    fs::path vehicle;

    void SetUp() override
    {
        VehicleTest::SetUp();
        useVehicle("Benzine");
    }

    // extra is appended after the Distance line, so it lands in the settings section.
    void useVehicle(const std::string& fuel, const std::string& extra = "")
    {
        vehicle = makeVehicle("golf", "[general]\r\nVersion=423\r\nEuro=yes\r\n[settings]\r\nTankvolume=50\r\n"
                                      "Fueltype=" + fuel + "\r\nBusiness=no\r\nDistance=Kilometer\r\n" + extra)
                      .parent_path();
    }

    // Input files are written to the environment root, outside the vehicle folder, so files()
    // never counts them.
    fs::path writeFile(const std::string& name, const std::string& text)
    {
        const fs::path file = env.root() / name;
        test::WriteAll(file, text);
        return file;
    }

    // The paths are single-quoted for the shell; more carries options such as --columns, --dates
    // or --skip-bad and is appended unquoted.
    test::CliResult import(const std::string& format, const fs::path& file, const std::string& more = "")
    {
        return test::RunCli("import " + format + " '" + file.string() + "' '" + vehicle.string() + "' " + more);
    }

    // Every record file of the vehicle with its bytes.
    std::map<std::string, std::string> files() const
    {
        std::map<std::string, std::string> out;
        for (const fs::directory_entry& e : fs::directory_iterator(vehicle))
            if (e.is_regular_file())
                out[e.path().filename().string()] = test::ReadAll(e.path());
        return out;
    }

    // Reads name as fixed-length records of Record::kLength bytes and decodes each one in file
    // order.
    template <typename Record>
    std::vector<Record> records(const std::string& name) const
    {
        std::vector<Record> out;
        const RecordList list = ReadAllRecords(vehicle / name, static_cast<int>(Record::kLength));
        for (const std::string& bytes : list.records)
            out.push_back(Record::decode(bytes));
        return out;
    }
};

// The log header of a Fuelio backup; fuelioBackup swaps its odometer heading to test another
// distance unit.
const char* const kFuelioHeader =
    "\"Data\",\"Odo (km)\",\"Fuel (litres)\",\"Full\",\"Price (optional)\",\"l/100km (optional)\","
    "\"latitude (optional)\",\"longitude (optional)\",\"City (optional)\",\"Notes (optional)\",\"Missed\","
    "\"TankNumber\",\"FuelType\",\"VolumePrice\"\n";

// Builds a backup with a vehicle section, three January refuellings (the second flagged Missed,
// the third in tank 2 with a different FuelType), three cost categories and three costs: a
// service, an untitled insurance cost and an income.
std::string fuelioBackup(const char* odoColumn = "Odo (km)")
{
    std::string header = kFuelioHeader;
    // 8 is the length of "Odo (km)", the text being replaced.
    header.replace(header.find("Odo (km)"), 8, odoColumn);
    return std::string("\"## Vehicle\"\n\"Name\",\"Description\",\"DistUnit\"\n\"Golf\",\"LPG\",\"0\"\n"
                       "\"## Log\"\n") +
           header +
           "\"2004-01-05 10:30\",\"12000\",\"40.5\",\"1\",\"24.30\",\"0\",\"0\",\"0\",\"Utrecht\",\"eerste\",\"0\","
           "\"1\",\"200\",\"0.6\"\n"
           "\"2004-01-20\",\"12500\",\"30.25\",\"1\",\"18.15\",\"0\",\"0\",\"0\",\"Zeist\",\"\",\"1\",\"1\",\"200\","
           "\"0.6\"\n"
           "\"2004-01-21\",\"12510\",\"10.00\",\"1\",\"12.50\",\"0\",\"0\",\"0\",\"\",\"benzine\",\"0\",\"2\","
           "\"100\",\"1.25\"\n"
           "\"## CostCategories\"\n\"CostTypeID\",\"Name\",\"priority\",\"color\"\n"
           "\"1\",\"Service\",\"0\",\"#ffffff\"\n\"2\",\"Insurance\",\"0\",\"#ffffff\"\n\"3\",\"Other\",\"0\","
           "\"#ffffff\"\n"
           "\"## Costs\"\n\"CostTitle\",\"Date\",\"Odo\",\"CostTypeID\",\"Notes\",\"Cost\",\"flag\",\"isIncome\"\n"
           "\"Grote beurt\",\"2004-01-10\",\"12200\",\"1\",\"met olie\",\"250.75\",\"0\",\"0\"\n"
           "\"\",\"2004-01-15\",\"0\",\"2\",\"\",\"300.00\",\"0\",\"0\"\n"
           "\"Verkoop imperiaal\",\"2004-01-25\",\"0\",\"3\",\"\",\"20.50\",\"0\",\"1\"\n";
}

TEST_F(ImportTest, FuelioBackupWithASecondTankAndAnIncome)
{
    useVehicle("LPG");
    const fs::path file = writeFile("fuelio.csv", fuelioBackup());
    const test::CliResult r = import("fuelio", file);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "tankbeurten: 3 toegevoegd, 0 al aanwezig, 0 geweigerd\n"
              "onderhoud: 1 toegevoegd, 0 al aanwezig, 0 geweigerd\n"
              "overige kosten: 2 toegevoegd, 0 al aanwezig, 0 geweigerd\n");
    // The missed refuelling is a warning, on the line of the refuelling after it.
    EXPECT_EQ(r.err, file.string() +
                         ":7: let op: er ontbreekt een tankbeurt vóór deze; het verbruik tot deze tankbeurt is "
                         "onbetrouwbaar\n");

    // All three refuellings fall in January 2004, so they share one month file.
    const std::vector<FuelRecord> fuel = records<FuelRecord>("12004.OVF");
    ASSERT_EQ(fuel.size(), 3u);
    EXPECT_EQ(fuel[0].day, 5);
    EXPECT_EQ(fuel[0].litres, 40.5f);
    EXPECT_EQ(fuel[0].amount, 24.3f);
    EXPECT_EQ(fuel[0].odometer, 12000.0f);
    EXPECT_EQ(fuel[0].fullTank, -1);
    EXPECT_EQ(fuel[0].place, "Utrecht");
    EXPECT_EQ(fuel[0].remark, "eerste");
    EXPECT_EQ(fuel[0].fuelKind, 0);
    EXPECT_EQ(fuel[1].place, "Zeist");
    EXPECT_EQ(fuel[2].place, "<onbekend>");  // no city: as the fuel window stores no place
    EXPECT_EQ(fuel[2].fuelKind, 1);  // the second tank of an LPG vehicle is petrol
    EXPECT_EQ(fuel[2].remark, "benzine");

    // Service costs go to maintenance, and the title and notes are joined with " - " into the
    // description.
    const std::vector<MaintenanceRecord> maint = records<MaintenanceRecord>("12004.OVO");
    ASSERT_EQ(maint.size(), 1u);
    EXPECT_EQ(maint[0].description, "Grote beurt - met olie");
    EXPECT_EQ(maint[0].odometer, 12200.0f);
    EXPECT_EQ(maint[0].amount, 250.75f);

    const std::vector<OtherCostRecord> other = records<OtherCostRecord>("12004.OVE");
    ASSERT_EQ(other.size(), 2u);
    EXPECT_EQ(other[0].description, "Insurance");  // no title: the category's name
    EXPECT_EQ(other[0].amount, 300.0f);
    EXPECT_EQ(other[1].description, "Verkoop imperiaal");
    EXPECT_EQ(other[1].amount, -20.5f);  // income
}

TEST_F(ImportTest, FuelioSecondTankOfASingleFuelVehicleAndMilesAreRefused)
{
    const fs::path file = writeFile("fuelio.csv", fuelioBackup());
    const auto before = files();
    // auto recognises the format from the file itself.
    test::CliResult r = import("auto", file);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(file.string() + ":8: tankbeurt van een tweede brandstof"), std::string::npos) << r.err;
    EXPECT_EQ(files(), before);

    // Miles in the odometer heading make the whole file unusable: status 2, no summary, and an
    // error that names the unit.
    const fs::path miles = writeFile("mijlen.csv", fuelioBackup("Odo (mi)"));
    r = import("fuelio", miles);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("mijlen"), std::string::npos) << r.err;
    EXPECT_EQ(files(), before);
}

TEST_F(ImportTest, LubeLoggerFuelWithMissedFuelUpAndADecimalCommaImportsOnceOnly)
{
    const fs::path file = writeFile("fuel.csv", "Date,Odometer,FuelConsumed,Cost,IsFillToFull,MissedFuelUp,Notes\n"
                                                "05-01-2004,12000,\"40,50\",\"\xE2\x82\xAC 50,01\",True,False,\n"
                                                "20-01-2004,12500,\"35,00\",\"\xE2\x82\xAC 1.045,90\",False,True,"
                                                "weer\n");
    // The cost column holds 50,01 as well as 1.045,90, which settles ',' as the decimal mark, so
    // the dot in the second value groups thousands.
    test::CliResult r = import("lubelogger", file);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "tankbeurten: 2 toegevoegd, 0 al aanwezig, 0 geweigerd\n");
    EXPECT_EQ(r.err, file.string() +
                         ":3: let op: er ontbreekt een tankbeurt vóór deze; het verbruik tot deze tankbeurt is "
                         "onbetrouwbaar\n");
    const std::vector<FuelRecord> fuel = records<FuelRecord>("12004.OVF");
    ASSERT_EQ(fuel.size(), 2u);
    EXPECT_EQ(fuel[0].litres, 40.5f);
    EXPECT_EQ(fuel[0].amount, 50.01f);
    EXPECT_EQ(fuel[1].amount, 1045.9f);  // never 999 or 104590
    // IsFillToFull False gives fullTank 0; the Fuelio test shows a full tank stored as -1.
    EXPECT_EQ(fuel[1].fullTank, 0);

    // The same file again adds nothing.
    const auto once = files();
    // A second run counts both rows as already present and leaves every byte unchanged.
    r = import("auto", file);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "tankbeurten: 0 toegevoegd, 2 al aanwezig, 0 geweigerd\n");
    EXPECT_EQ(files(), once);
}

TEST_F(ImportTest, LubeLoggerServiceAndTaxWithADecimalPointAndAmericanDates)
{
    // In this service file 1/20/2004 can only be month-first, which settles 1/5/2004 as 5 January.
    const fs::path service = writeFile("service.csv", "Date,Odometer,Description,Notes,Cost\n"
                                                      "1/5/2004,12000,Oil change,5W30,\"$1,234.50\"\n"
                                                      "1/20/2004,12400,Wipers,,$19.99\n");
    test::CliResult r = import("lubelogger", service);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "onderhoud: 2 toegevoegd, 0 al aanwezig, 0 geweigerd\n");
    const std::vector<MaintenanceRecord> maint = records<MaintenanceRecord>("12004.OVO");
    ASSERT_EQ(maint.size(), 2u);
    EXPECT_EQ(maint[0].day, 5);
    EXPECT_EQ(maint[0].amount, 1234.5f);
    EXPECT_EQ(maint[0].description, "Oil change - 5W30");
    EXPECT_EQ(maint[1].day, 20);

    // The tax file's columns make it other costs, and its February date selects 22004.OVE.
    const fs::path tax = writeFile("tax.csv", "Date,Description,Notes,Cost\n2004-02-01,Wegenbelasting,,\"120,00\"\n");
    r = import("auto", tax);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "overige kosten: 1 toegevoegd, 0 al aanwezig, 0 geweigerd\n");
    ASSERT_EQ(records<OtherCostRecord>("22004.OVE").size(), 1u);
    EXPECT_EQ(records<OtherCostRecord>("22004.OVE")[0].amount, 120.0f);
}

// Every day is 12 or less, so both orders fit and the import stops with status 2, writing nothing,
// until --dates names one.
TEST_F(ImportTest, AmbiguousDatesStopUntilTheOrderIsNamed)
{
    const fs::path file = writeFile("kosten.csv", "Datum;Km;Liter;Totaal;Vol\n"
                                                  "05-01-2004;12000;40,5;50,01;ja\n"
                                                  "03-02-2004;12500;35;45,9;nee\n");
    // --columns maps each field the import knows to a heading of this file.
    const std::string map = "--columns datum=Datum,km=Km,liters=Liter,bedrag=Totaal,vol=Vol";
    const auto before = files();
    test::CliResult r = import("csv", file, map);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("--dates dmy of --dates mdy"), std::string::npos) << r.err;
    EXPECT_EQ(files(), before);

    r = import("csv", file, map + " --dates dmy");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "tankbeurten: 2 toegevoegd, 0 al aanwezig, 0 geweigerd\n");
    ASSERT_EQ(records<FuelRecord>("12004.OVF").size(), 1u);  // 5 January, not 1 May
    EXPECT_EQ(records<FuelRecord>("12004.OVF")[0].day, 5);
    ASSERT_EQ(records<FuelRecord>("22004.OVF").size(), 1u);
    // "nee" in the Vol column reads as a tank that was not filled.
    EXPECT_EQ(records<FuelRecord>("22004.OVF")[0].fullTank, 0);
}

TEST_F(ImportTest, ARefusedRowWritesNothingUnlessTheGoodRowsAreAskedFor)
{
    const fs::path file = writeFile("tankbeurten.csv",
                                    "\xEF\xBB\xBF" "Datum;Liters;Bedrag;EUR/l;Km-stand;Km's;km/l;Vol;Plaats;Opmerking\r\n"
                                    "05-01-2004;40,50;50,01;1,235;12000;;;J;Shell;\r\n"
                                    "20-01-2004;60,00;70,00;1,167;12500;500;;J;Shell;te veel\r\n"
                                    "25-01-2004;30,00;35,00;1,167;11900;;;J;Shell;terug\r\n"
                                    "27-01-2004;20,00;25,00;1,25;12700;;;J;Esso;\r\n");
    const auto before = files();
    test::CliResult r = import("odavo", file);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "tankbeurten: 2 toegevoegd, 0 al aanwezig, 2 geweigerd\n");
    // The windows' own messages are the reasons.
    EXPECT_EQ(r.err, file.string() + ":3: Het aantal ingevoerde liters overschrijdt de tankinhoud van het voertuig.\n" +
                         file.string() +
                         ":4: De ingevoerde kilometerstand klopt niet met eerder ingevoerde gegevens.\n");
    EXPECT_EQ(files(), before);

    // --dry-run with --skip-bad succeeds but still writes nothing.
    r = import("odavo", file, "--dry-run --skip-bad");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(files(), before);

    // --skip-bad writes the two good rows and still reports the two refused ones.
    r = import("odavo", file, "--skip-bad");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "tankbeurten: 2 toegevoegd, 0 al aanwezig, 2 geweigerd\n");
    const std::vector<FuelRecord> fuel = records<FuelRecord>("12004.OVF");
    ASSERT_EQ(fuel.size(), 2u);
    EXPECT_EQ(fuel[0].odometer, 12000.0f);
    EXPECT_EQ(fuel[1].odometer, 12700.0f);
}

// A trip list from an export without the last columns: money and income are
// read from the amount shown; readings that do not follow on are a warning.
TEST_F(ImportTest, TripsOfAnOlderExportKeepTheirMoneyAndAskNothing)
{
    // Z marks tripKind 1 and W tripKind 2; Bedrag is the fixed amount shown, and a leading + marks
    // income.
    const fs::path file = writeFile("ritten.csv",
                                    "Datum;Beginstand;Eindstand;Km's;EUR/Km;Bedrag;Van;Naar;Route;Adres;Opmerkingen;Z/P\r\n"
                                    "04-01-2004;1000;1020,5;20,5;;+12,50;Thuis;Kantoor;;Stationsplein 1;overleg;Z\r\n"
                                    "05-01-2004;1050;1060;10;0,19;1,90;Kantoor;Thuis;Via A2;;;W\r\n");
    const test::CliResult r = import("odavo", file);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "ritten: 2 toegevoegd, 0 al aanwezig, 0 geweigerd\n");
    // The second trip begins at 1050 after an end of 1020,5, a warning rather than a refusal;
    // rfind at 0 checks that the warning starts the output.
    EXPECT_EQ(r.err.rfind(file.string() + ":3: let op: De beginstand 1050", 0), 0u) << r.err;
    const std::vector<TripRecord> trips = records<TripRecord>("12004.KMR");
    ASSERT_EQ(trips.size(), 2u);
    EXPECT_EQ(trips[0].decimals, 1);
    // One decimal in the readings makes them stored times ten: 1020,5 becomes 10205.
    EXPECT_EQ(trips[0].endReading, 10205);
    EXPECT_EQ(trips[0].fixedAmount, 12.5f);
    EXPECT_EQ(trips[0].income, -1);
    EXPECT_EQ(trips[0].tripKind, 1);
    EXPECT_EQ(trips[0].route, "<onbekend>");
    EXPECT_EQ(trips[1].ratePerDistance, 0.19f);
    EXPECT_EQ(trips[1].income, 0);
    EXPECT_EQ(trips[1].tripKind, 2);
    EXPECT_EQ(trips[1].businessTravel, -1);
    EXPECT_EQ(trips[1].route, "Via A2");
}

// Both 1,250 and 2,500 could be read either way and 12 has no separator, so the column stays open;
// its two rows are refused, the third counts as added, and because of the refusal 12004.OVE is
// never created.
TEST_F(ImportTest, AColumnWhoseDecimalSeparatorStaysOpenRefusesItsRows)
{
    const fs::path file = writeFile("kosten.csv", "datum,omschrijving,bedrag\n"
                                                  "2004-01-05,Parkeren,\"1,250\"\n"
                                                  "2004-01-06,Tol,\"2,500\"\n"
                                                  "2004-01-07,Wassen,12\n");
    const test::CliResult r = import("csv", file, "--columns datum=datum,omschrijving=omschrijving,bedrag=bedrag");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "overige kosten: 1 toegevoegd, 0 al aanwezig, 2 geweigerd\n");
    EXPECT_NE(r.err.find(file.string() + ":2: kolom bedrag: bij '1,250' is niet te zien"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(file.string() + ":3: kolom bedrag"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(vehicle / "12004.OVE"));
}

// Each case has one fault: missing arguments, an unknown format, a file auto or csv cannot place,
// column mappings that are missing, unknown or name absent headings, a bad --dates value, an
// absent input file and a target that is no vehicle folder.
TEST_F(ImportTest, UsageAndFormatErrorsExitWith2AndWriteNothing)
{
    const fs::path file = writeFile("leeg.csv", "iets;anders\n1;2\n");
    const auto before = files();
    const std::string v = "'" + vehicle.string() + "'";
    const std::string f = "'" + file.string() + "'";
    const std::string cases[] = {
        "import",
        "import odavo " + f,
        "import excel " + f + " " + v,
        "import auto " + f + " " + v,
        "import csv " + f + " " + v,
        "import csv " + f + " " + v + " --columns datum=Datum,bedrag=Bedrag",
        "import csv " + f + " " + v + " --columns onzin=iets,bedrag=anders",
        "import odavo " + f + " " + v + " --dates ddmm",
        "import odavo '" + (env.root() / "weg.csv").string() + "' " + v,
        "import odavo " + f + " '" + env.root().string() + "'",
        "import odavo " + f + " " + v + " --columns datum=iets",
    };
    for (const std::string& args : cases) {
        SCOPED_TRACE(args);
        const test::CliResult r = test::RunCli(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty());
        EXPECT_FALSE(r.err.empty());
    }
    // After all eleven runs the vehicle folder is byte for byte as before.
    EXPECT_EQ(files(), before);
}

}  // namespace
}  // namespace odavo
