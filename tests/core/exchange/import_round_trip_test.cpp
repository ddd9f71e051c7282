#include "demo/demo_vehicle.h"
#include "exchange/csv_export.h"
#include "foundation/change_journal.h"
#include "store/fuel_record.h"
#include "store/maintenance_record.h"
#include "store/other_cost_record.h"
#include "store/vehicle_lock.h"
#include "vehicle_test_support.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

namespace odavo {
namespace {

namespace fs = std::filesystem;

class ImportRoundTrip : public test::VehicleTest {
protected:
    // `odavo-cli dump` of every refuelling, maintenance, other-cost and trip
    // file of a vehicle, by file name.
    static std::map<std::string, std::string> dumps(const fs::path& vehicle)
    {
        std::map<std::string, std::string> out;
        for (const fs::directory_entry& e : fs::directory_iterator(vehicle)) {
            const std::string ext = e.path().extension().string();
            if (ext != ".OVF" && ext != ".OVO" && ext != ".OVE" && ext != ".KMR")
                continue;
            const test::CliResult r = test::RunCli("dump '" + e.path().string() + "'");
            EXPECT_EQ(r.status, 0) << r.err;
            out[e.path().filename().string()] = r.out;
        }
        return out;
    }

    // The record files and their bytes (the store's bookkeeping left out).
    static std::map<std::string, std::string> recordFiles(const fs::path& vehicle)
    {
        std::map<std::string, std::string> out;
        for (const fs::directory_entry& e : fs::directory_iterator(vehicle))
            if (e.is_regular_file() && !IsStoreBookkeepingName(e.path().filename().string()) &&
                e.path().extension() != ".ini")
                out[e.path().filename().string()] = test::ReadAll(e.path());
        return out;
    }
};

// Every energy goes through the same columns: electricity as kWh, the petrol
// of a plug-in hybrid as its second fuel.
class ImportRoundTripOfEnergy : public ImportRoundTrip,
                                public ::testing::WithParamInterface<std::pair<Energy, const char*>> {};

INSTANTIATE_TEST_SUITE_P(Energies, ImportRoundTripOfEnergy,
                         ::testing::Values(std::pair{Energy::Petrol, "--tank 55"},
                                           std::pair{Energy::Electric, "--fuel Elektrisch --tank 60"},
                                           std::pair{Energy::PlugInHybrid, "--fuel 'Plug-in hybride' --tank 18"}));

TEST_P(ImportRoundTripOfEnergy, DemoVehicleThroughExportCsvNewVehicleAndImportIsTheSameRecordForRecord)
{
    DemoOptions options;
    options.years = 1;
    options.lastYear = 2003;
    options.energy = GetParam().first;
    const DemoResult demo = WriteDemoVehicle(env.dataFolder(), options);
    ASSERT_TRUE(demo.ok) << demo.error;

    const fs::path csv = env.root() / "csv";
    test::CliResult r = test::RunCli("export-csv '" + demo.vehicleFolder.string() + "' '" + csv.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    // Spreadsheets see the encoding from the byte order mark.
    EXPECT_EQ(test::ReadAll(csv / "tankbeurten.csv").substr(0, 3), kCsvByteOrderMark);

    const fs::path otherData = env.root() / "elders";
    fs::create_directories(otherData);
    r = test::RunCli("new-vehicle '" + otherData.string() + "' Demoauto " + GetParam().second + " --business yes");
    ASSERT_EQ(r.status, 0) << r.err;
    const fs::path copy = otherData / "demoauto";

    const std::map<std::string, std::string> original = dumps(demo.vehicleFolder);
    ASSERT_GE(original.size(), 24u);  // a year of fuel and trip files, and some of maintenance and other costs
    for (const char* name : {"tankbeurten.csv", "onderhoud.csv", "overige_kosten.csv", "ritten.csv"}) {
        SCOPED_TRACE(name);
        r = test::RunCli("import odavo '" + (csv / name).string() + "' '" + copy.string() + "'");
        EXPECT_EQ(r.status, 0) << r.err;
        // Nothing refused; at most a warning about trip readings that do
        // not follow on (the demo drives some trips without readings).
        std::istringstream lines(r.err);
        for (std::string line; std::getline(lines, line);)
            EXPECT_NE(line.find(": let op: De beginstand "), std::string::npos) << line;
        // A file with only its header line holds no kind.
        const std::string text = test::ReadAll(csv / name);
        if (std::count(text.begin(), text.end(), '\n') > 1) {
            EXPECT_NE(r.out.find(" toegevoegd, 0 al aanwezig, 0 geweigerd\n"), std::string::npos) << r.out;
            EXPECT_EQ(r.out.find(": 0 toegevoegd"), std::string::npos) << r.out;
        } else {
            EXPECT_EQ(r.out, "");
        }
    }
    const std::map<std::string, std::string> imported = dumps(copy);
    ASSERT_EQ(imported.size(), original.size());
    for (const auto& [file, dump] : original) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(imported.count(file));
        EXPECT_EQ(imported.at(file), dump);
    }

    // Again: everything is there already.
    r = test::RunCli("import auto '" + (csv / "ritten.csv").string() + "' '" + copy.string() + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("ritten: 0 toegevoegd, "), 0u) << r.out;
    EXPECT_EQ(dumps(copy), imported);
}

// What the lists leave out of an LPG vehicle kept privately: the fuel of
// each refuelling and a cost's business choice come back all the same.
TEST_F(ImportRoundTrip, AnLpgVehicleKeepsItsPetrolRefuellingsAndTheBusinessChoiceOfItsCosts)
{
    const std::string ini = "[general]\r\nVersion=423\r\nEuro=yes\r\n[settings]\r\nTankvolume=50\r\n"
                            "Fueltype=LPG\r\nBusiness=no\r\nDistance=Kilometer\r\n";
    const fs::path lpg = makeVehicle("lpg", ini).parent_path();
    FuelRecord gas;
    gas.day = 3, gas.litres = 40.5f, gas.amount = 24.3f, gas.odometer = 12000, gas.place = "Shell", gas.fullTank = -1;
    FuelRecord petrol = gas;
    petrol.day = 4, petrol.litres = 10, petrol.amount = 12.5f, petrol.odometer = 12050, petrol.fuelKind = 1;
    FuelRecord gas2 = gas;
    gas2.day = 20, gas2.odometer = 12600, gas2.petrolDistance = 120;
    test::WriteAll(lpg / "32004.OVF", gas.encode() + petrol.encode() + gas2.encode());
    MaintenanceRecord m;
    m.day = 5, m.odometer = 12100, m.amount = 250.75f, m.description = "Grote beurt", m.business = 1;
    test::WriteAll(lpg / "32004.OVO", m.encode());
    OtherCostRecord o;
    o.day = 7, o.amount = -20.5f, o.description = "Verkoop", o.business = 1;
    OtherCostRecord o2 = o;
    o2.day = 8, o2.amount = 12, o2.description = "Parkeren", o2.business = 0;
    test::WriteAll(lpg / "32004.OVE", o.encode() + o2.encode());

    const fs::path csv = env.root() / "csv";
    test::CliResult r = test::RunCli("export-csv '" + lpg.string() + "' '" + csv.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const fs::path copy = makeVehicle("lpg", ini, env.root() / "elders").parent_path();
    for (const char* name : {"tankbeurten.csv", "onderhoud.csv", "overige_kosten.csv"}) {
        r = test::RunCli("import odavo '" + (csv / name).string() + "' '" + copy.string() + "'");
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
    }
    EXPECT_EQ(dumps(copy), dumps(lpg));
    EXPECT_EQ(FuelRecord::decode(test::ReadAll(copy / "32004.OVF").substr(FuelRecord::kLength)).fuelKind, 1);
}

// A real process stopped at each point of writing the journal and the files:
// the next holder of the vehicle's lock finds the vehicle as it was or
// finishes the import, never half of it.
TEST_F(ImportRoundTrip, AKillDuringTheImportLeavesTheVehicleAsItWasOrComplete)
{
    const std::string ini = "[general]\r\nVersion=423\r\nEuro=yes\r\n[settings]\r\nTankvolume=50\r\n"
                            "Fueltype=Benzine\r\nBusiness=no\r\nDistance=Kilometer\r\n";
    const std::string rows = "Datum;Liters;Bedrag;EUR/l;Km-stand;Km's;km/l;Vol;Plaats;Opmerking\r\n"
                             "05-01-2004;40,50;50,01;;12000;;;J;Shell;\r\n"
                             "05-02-2004;30,00;36,00;;12600;;;J;Shell;\r\n"
                             "05-03-2004;35,00;42,00;;13200;;;J;Esso;\r\n";
    const fs::path file = env.root() / "tankbeurten.csv";
    test::WriteAll(file, rows);
    // A January refuelling is there already: one file changes, two are new.
    const auto makeGolf = [&](const fs::path& data) {
        const fs::path folder = makeVehicle("golf", ini, data).parent_path();
        FuelRecord stored;
        stored.day = 2, stored.litres = 20, stored.amount = 25, stored.odometer = 11800, stored.place = "Thuis";
        stored.fullTank = -1;
        test::WriteAll(folder / "12004.OVF", stored.encode());
        return folder;
    };

    const fs::path reference = makeGolf(env.root() / "referentie");
    const std::map<std::string, std::string> before = recordFiles(reference);
    test::CliResult r = test::RunCli("import odavo '" + file.string() + "' '" + reference.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::map<std::string, std::string> complete = recordFiles(reference);
    ASSERT_EQ(complete.size(), 3u);

    for (int stop = 0; stop <= 3; ++stop) {
        SCOPED_TRACE(stop);
        const fs::path data = env.root() / ("stop" + std::to_string(stop));
        const fs::path golf = makeGolf(data);
        ::setenv("ODAVO_TEST_STOP_IN_CHANGE", std::to_string(stop).c_str(), 1);
        r = test::RunCli("import odavo '" + file.string() + "' '" + golf.string() + "'");
        ::unsetenv("ODAVO_TEST_STOP_IN_CHANGE");
        EXPECT_EQ(r.status, 137);
        EXPECT_EQ(fs::exists(golf / std::string(kChangeJournalName)), stop >= 1);
        {
            VehicleLock next(golf);  // the next opening
            ASSERT_TRUE(static_cast<bool>(next));
        }
        EXPECT_FALSE(fs::exists(golf / std::string(kChangeJournalName)));
        // Before the journal is on disk nothing changed; once it is, the
        // import is finished.
        EXPECT_EQ(recordFiles(golf), stop == 0 ? before : complete);
    }
}

}  // namespace
}  // namespace odavo
