/*
 * Runs the new-vehicle command line and compares what it writes with what CreateNewVehicle and
 * WriteDemoVehicle write. configurationOf reduces a vehicle's ini to section/key pairs and leaves
 * out the keys that hold creation time and personal texts, so that two configurations can be
 * compared for equality. The tests also check the exit status, the output streams and which
 * program settings the command touches. Each test starts with the active-vehicle fields cleared
 * and an existing data folder.
 */
#include "demo/demo_vehicle.h"
#include "foundation/ini_file.h"
#include "foundation/program_settings.h"
#include "foundation/recent_list.h"
#include "foundation/settings.h"
#include "scripted_presenter.h"
#include "store/active_vehicle.h"
#include "test_env.h"
#include "vehicles/new_vehicle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>
#include <string>

namespace odavo {
namespace {
namespace fs = std::filesystem;

// Every key of a configuration, "section/key" → value, without the ones that
// name the moment or the person.
std::map<std::string, std::string> configurationOf(const fs::path& ini)
{
    // The skipped keys differ between two otherwise equal vehicles, so leaving them out lets whole
    // maps be compared.
    const std::optional<IniFile> file = IniFile::Load(ini);
    EXPECT_TRUE(file.has_value());
    std::map<std::string, std::string> values;
    for (const IniFile::Entry& e : file->entries())
        if (e.key != "DateCreated" && e.key != "TimeCreated" && e.key != "Description" && e.key != "Licenceplate" &&
            e.key != "Owner")
            values[e.section + "/" + e.key] = e.value;
    return values;
}

class NewVehicleCliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearActiveVehicleFields();
        fs::create_directories(env.dataFolder());
    }
    void TearDown() override { ClearActiveVehicleFields(); }

    // The configuration the wizard writes for "polo", a business vehicle
    // with a tank of 55 litres.
    std::map<std::string, std::string> madeByTheWizard(int fuel, bool miles)
    {
        // This path reports problems through the presenter; an empty message list shows that every
        // input passed.
        test::ScriptedPresenter presenter;
        NewVehicleInput in;
        in.shortName = "polo";
        in.fullName = "Polo";
        in.licencePlate = "aa-11-bb";
        in.owner = "Jan";
        in.tankVolume = "55";
        in.fuel = fuel;
        in.business = true;
        in.miles = miles;
        // fuel is an index: 2 is stored as Diesel, which the comparison with the command's --fuel
        // Diesel relies on.
        EXPECT_TRUE(CreateNewVehicle(env.dataFolder(), in).created);
        EXPECT_TRUE(presenter.messages().empty());
        return configurationOf(env.dataFolder() / "polo" / "polo.ini");
    }

    test::TestEnvironment env;
};

TEST_F(NewVehicleCliTest, MakesTheVehicleTheWizardMakesAndLeavesTheProgramAsItWas)
{
    WriteFirstRunDefaults();
    SaveRegistryOdavoSetting("ActiveCar", "ander");
    const std::string settingsBefore = test::ReadAll(env.settingsFolder() / "settings.ini");

    const test::CliResult r = test::RunCli("new-vehicle '" + env.dataFolder().string() +
                                           "' Golf-2 --fuel Diesel --tank 55 --business yes --miles");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, (env.dataFolder() / "golf-2").string() + "\n");
    EXPECT_TRUE(r.err.empty());
    const fs::path cliIni = env.dataFolder() / "golf-2" / "golf-2.ini";
    ASSERT_TRUE(fs::is_regular_file(cliIni));
    EXPECT_TRUE(fs::is_directory(env.dataFolder() / "golf-2" / "Data"));
    // Its slot is registered, and nothing else of the program's settings changed.
    EXPECT_EQ(ReadIni("general", "Ident", "", cliIni), "1");
    EXPECT_EQ(GetSlotSetting(1, "CarName"), "golf-2");
    // Drops the slot section the command registered, so the rest of the settings can be compared
    // line for line with the state before.
    const auto withoutSlot = [](const IniFile& tree) {
        std::vector<std::string> lines;
        for (const IniFile::Entry& e : tree.entries())
            if (e.section != "MRU\\1")
                lines.push_back(e.section + "/" + e.key + "=" + e.value);
        return lines;
    };
    const std::optional<IniFile> after = IniFile::Load(env.settingsFolder() / "settings.ini");
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(withoutSlot(*after), withoutSlot(IniFile::FromBytes(settingsBefore)));
    // The command neither makes the new vehicle active nor puts it on the recent-cars list.
    EXPECT_EQ(GetRegistryOdavoSetting("ActiveCar"), "ander");
    EXPECT_TRUE(ReadRecentList(kRecentCarsSection).empty());

    // The wizard with the same choices writes the same keys.
    std::map<std::string, std::string> wizard = madeByTheWizard(2, true);
    std::map<std::string, std::string> cli = configurationOf(cliIni);
    EXPECT_EQ(wizard.at("general/Ident"), "2");
    wizard.erase("general/Ident");
    cli.erase("general/Ident");
    EXPECT_EQ(cli, wizard);
}

TEST_F(NewVehicleCliTest, EveryEnergyNameIsAFuelType)
{
    for (const char* fuel : {"Benzine", "Diesel", "LPG", "Elektrisch", "Plug-in hybride"}) {
        SCOPED_TRACE(fuel);
        // The name is v plus the length of the fuel name, giving v7, v6, v3, v10 and v15, so each
        // pass makes a distinct vehicle.
        const std::string name = "v" + std::to_string(std::string(fuel).size());
        const test::CliResult r =
            test::RunCli("new-vehicle '" + env.dataFolder().string() + "' " + name + " --fuel '" + fuel + "'");
        ASSERT_EQ(r.status, 0) << r.err;
        const fs::path ini = env.dataFolder() / name / (name + ".ini");
        EXPECT_EQ(ReadIni("settings", "Fueltype", "", ini), fuel);
        // A profile that never started the program has no currency yet: its
        // first start makes it euros, so the vehicle is in euros from the start.
        EXPECT_EQ(ReadIni("general", "Euro", "", ini), "yes");
        // Without --tank, --business or --miles the defaults are 50 litres, private use and
        // kilometres.
        EXPECT_EQ(ReadIni("settings", "Tankvolume", "", ini), "50");
        EXPECT_EQ(ReadIni("settings", "Business", "", ini), "no");
        EXPECT_EQ(ReadIni("settings", "Distance", "", ini), "Kilometer");
    }
}

TEST_F(NewVehicleCliTest, RefusesWhatIsNotValidWithStatus2AndMakesNothing)
{
    // GOLF exists in upper case, so the lower-case golf case below clashes with it.
    fs::create_directories(env.dataFolder() / "GOLF");
    const std::string data = "'" + env.dataFolder().string() + "'";
    const std::string cases[] = {
        "new-vehicle",
        "new-vehicle " + data,
        "new-vehicle " + data + " 'golf 2'",
        "new-vehicle " + data + " negenletr",
        "new-vehicle " + data + " a_b",
        "new-vehicle " + data + " golf",  // exists, in another case
        "new-vehicle '" + (env.root() / "nergens").string() + "' polo",
        "new-vehicle " + data + " polo --fuel Kerosine",
        "new-vehicle " + data + " polo --tank 1000",
        "new-vehicle " + data + " polo --tank 5x",
        "new-vehicle " + data + " polo --tank ''",
        "new-vehicle " + data + " polo --tank",
        "new-vehicle " + data + " polo --business ja",
        "new-vehicle " + data + " polo --onbekend",
        "new-vehicle " + data + " polo extra",
    };
    for (const std::string& args : cases) {
        SCOPED_TRACE(args);
        const test::CliResult r = test::RunCli(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_FALSE(r.err.empty());
        EXPECT_TRUE(r.out.empty());
    }
    // Only the pre-made GOLF folder is in the data folder, still empty, and the settings file was
    // never created.
    EXPECT_EQ(std::distance(fs::directory_iterator(env.dataFolder()), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::is_empty(env.dataFolder() / "GOLF"));
    EXPECT_FALSE(fs::exists(env.settingsFolder() / "settings.ini"));
}

// When the settings tree cannot be written the vehicle gets Ident 0 (it is
// given a slot when opened) and no setting outside its folder is touched.
TEST_F(NewVehicleCliTest, WithoutAWritableSettingsTreeTheVehicleHasIdent0AndNothingElseIsWritten)
{
    const fs::path blocker = env.root() / "geen-map";
    test::WriteAll(blocker, "een bestand, geen map");
    ::setenv("ODAVO_CONFIG_HOME", (blocker / "config").c_str(), 1);
    const test::CliResult cli = test::RunCli("new-vehicle '" + env.dataFolder().string() + "' golf");
    DemoOptions options;
    options.years = 1;
    const DemoResult demo = WriteDemoVehicle(env.dataFolder(), options);
    ::setenv("ODAVO_CONFIG_HOME", env.settingsFolder().c_str(), 1);
    ASSERT_EQ(cli.status, 0) << cli.err;
    ASSERT_TRUE(demo.ok) << demo.error;
    // Both the command and the demo fall back to Ident 0 when no slot can be registered.
    EXPECT_EQ(ReadIni("general", "Ident", "", env.dataFolder() / "golf" / "golf.ini"), "0");
    EXPECT_EQ(ReadIni("general", "Ident", "", demo.vehicleFolder / "Demoauto.ini"), "0");
    EXPECT_EQ(test::ReadAll(blocker), "een bestand, geen map");
    EXPECT_FALSE(fs::exists(env.settingsFolder() / "settings.ini"));
}

TEST_F(NewVehicleCliTest, TheDemoIsMadeAsTheWizardMakesAVehicle)
{
    DemoOptions options;
    options.years = 1;
    const DemoResult demo = WriteDemoVehicle(env.dataFolder(), options);
    ASSERT_TRUE(demo.ok) << demo.error;
    const fs::path ini = demo.vehicleFolder / "Demoauto.ini";
    EXPECT_EQ(ReadIni("general", "Ident", "", ini), "1");
    EXPECT_EQ(GetSlotSetting(1, "CarName"), "Demoauto");
    EXPECT_TRUE(fs::is_directory(demo.vehicleFolder / "Data"));
    // The demo's creation date and time are fixed values, not the current moment.
    EXPECT_EQ(ReadIni("statistics", "DateCreated", "", ini), "01/01/05");
    EXPECT_EQ(ReadIni("statistics", "TimeCreated", "", ini), "09:00:00");

    // Fuel 0 without miles gives the same configuration as the demo, once the Ident keys are
    // removed.
    std::map<std::string, std::string> wizard = madeByTheWizard(0, false);
    std::map<std::string, std::string> made = configurationOf(ini);
    wizard.erase("general/Ident");
    made.erase("general/Ident");
    EXPECT_EQ(made, wizard);
}

}  // namespace
}  // namespace odavo
