// Which folders are vehicles, closed vehicles, counting and listing across
// data folders.
#include "store/vehicle_config.h"
#include "store/vehicle_list.h"
#include "store/vehicle_settings.h"
#include "vehicle_test_support.h"

#include <gtest/gtest.h>

namespace odavo {
namespace {

namespace fs = std::filesystem;

using VehicleListTest = test::VehicleTest;

// A folder counts as a vehicle only when it holds an .ini named like the folder (the letter case
// of the file may differ) and its name is valid; "System Volume Information" is left out even so.
// The result is sorted by byte order, so the lowercase 24-character name comes after "Polo".
TEST_F(VehicleListTest, OnlyFoldersWithTheirConfigurationAndShortNamesAreVehicles)
{
    const std::string name24(24, 'k');
    const std::string name25(25, 'k');
    makeVehicle("Polo", "[general]\r\n");
    makeVehicle("Golf", "[general]\r\n");
    makeVehicle(name24, "[general]\r\n");
    makeVehicle(name25, "[general]\r\n");
    makeVehicle("System Volume Information", "[general]\r\n");
    fs::create_directories(env.dataFolder() / "Leeg");                 // no configuration
    fs::create_directories(env.dataFolder() / "Ander");
    test::WriteAll(env.dataFolder() / "Ander" / "Golf.ini", "");        // another vehicle's name
    fs::create_directories(env.dataFolder() / "Fiat");
    test::WriteAll(env.dataFolder() / "Fiat" / "FIAT.ini", "[general]\r\n");  // letter case differs
    test::WriteAll(env.dataFolder() / "Los.ini", "");                   // a file, not a folder

    EXPECT_EQ(VehiclesInFolder(env.dataFolder()), (std::vector<std::string>{"Fiat", "Golf", "Polo", name24}));
    EXPECT_FALSE(IsVehicleFolder(env.dataFolder(), name25));
    EXPECT_FALSE(IsVehicleFolder(env.dataFolder(), "Leeg"));
    // A name with path parts is refused, even when it ends in an existing vehicle's folder name.
    EXPECT_FALSE(IsVehicleFolder(env.dataFolder(), "../data/Golf"));
    EXPECT_TRUE(IsVehicleFolder(env.dataFolder(), "Golf"));
    // With true, CountVehicles counts closed vehicles too, as the next tests show, and here it
    // counts the four listed folders.
    EXPECT_EQ(CountVehicles(env.dataFolder(), true), 4);
    // A data folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(VehiclesInFolder(env.dataFolder() / "missing").empty());
}

// A close date on or after today keeps the vehicle open, and so do "none" and empty text. A past
// date, including "31/12/99", closes it. Text that is not a valid date, such as day "00" or
// "onzin", also counts as closed.
TEST_F(VehicleListTest, ClosingDateBeforeTodayClosesTheVehicle)
{
    // Today is 15 March 2004.
    const std::pair<const char*, bool> cases[] = {
        {"none", false},    {"", false},        {"15/03/04", false}, {"16/03/04", false},
        {"14/03/04", true}, {"31/12/99", true}, {"00/03/04", true},  {"onzin", true},
    };
    const fs::path ini = makeVehicle("Golf", "[general]\r\n");
    for (const auto& [text, closed] : cases) {
        WriteVehicleValue(ini, vehicle_key::kGeneral, vehicle_key::kCloseDate, text);
        EXPECT_EQ(IsVehicleClosed(env.dataFolder(), "Golf"), closed) << "'" << text << "'";
    }
    // No CloseDate at all: open.
    makeVehicle("Polo", "[general]\r\nDescription=Polo\r\n");
    EXPECT_FALSE(IsVehicleClosed(env.dataFolder(), "Polo"));
    EXPECT_TRUE(presenter.messages().empty()) << "checking a date never asks or tells";
}

// Fiat's close date is in the past, so only Golf and Polo are open. Two open vehicles are enough
// to forbid a new one. Closing Polo as of the day before today leaves one open vehicle and allows
// creation again.
TEST_F(VehicleListTest, TwoOpenVehiclesBlockANewOneUntilOneIsClosed)
{
    makeVehicle("Golf", "[general]\r\nCloseDate=none\r\n");
    const fs::path polo = makeVehicle("Polo", "[general]\r\n");
    makeVehicle("Fiat", "[general]\r\nCloseDate=01/01/04\r\n");
    EXPECT_EQ(CountVehicles(env.dataFolder(), true), 3);
    EXPECT_EQ(CountVehicles(env.dataFolder(), false), 2);
    EXPECT_FALSE(MayCreateVehicle(env.dataFolder()));

    WriteVehicleValue(polo, vehicle_key::kGeneral, vehicle_key::kCloseDate, "14/03/04");
    EXPECT_EQ(CountVehicles(env.dataFolder(), false), 1);
    EXPECT_TRUE(MayCreateVehicle(env.dataFolder()));
}

// The entries are walked in key order, which gives Polo and Fiat from the first folder and then
// Audi. The missing folder and the blank entry add nothing. With true, the closed Fiat is dropped.
TEST_F(VehicleListTest, ListingWalksTheDataFoldersOfTheList)
{
    const fs::path first = env.root() / "eerste";
    const fs::path second = env.root() / "tweede";
    makeVehicle("Golf", "[general]\r\nIdent=1\r\n");
    SaveSlotSetting(1, "CarName", "Golf");
    makeVehicle("Polo", "[general]\r\n", first);
    makeVehicle("Fiat", "[general]\r\nCloseDate=01/01/04\r\n", first);
    makeVehicle("Audi", "[general]\r\n", second);
    ASSERT_TRUE(SetActiveVehicleName("Golf"));

    ASSERT_TRUE(SaveListSetting(kCarFoldersList, "a", first.string()));
    ASSERT_TRUE(SaveListSetting(kCarFoldersList, "b", (env.root() / "bestaat-niet").string()));
    ASSERT_TRUE(SaveListSetting(kCarFoldersList, "c", "   "));
    ASSERT_TRUE(SaveListSetting(kCarFoldersList, "d", second.string()));
    // Golf has Ident=1, so its list is stored under "MRU\1\CarFolders".
    EXPECT_EQ(GetOdavoValue("MRU\\1\\CarFolders", "a"), first.string());

    VehicleListing all = ListVehicles(false);
    EXPECT_EQ(all.names, (std::vector<std::string>{"Fiat", "Polo", "Audi"}));
    EXPECT_EQ(all.folders, (std::vector<fs::path>{first, first, second}));
    VehicleListing open = ListVehicles(true);
    EXPECT_EQ(open.names, (std::vector<std::string>{"Polo", "Audi"}));
    EXPECT_EQ(open.folders, (std::vector<fs::path>{first, second}));
}

// Reading a report setting neither assigns a slot nor fails, so the slot stays 0 after the read.
// The first write needs a slot; because slot 1 holds Polo, Golf gets slot 2, stored as its Ident,
// with its name recorded under CarName.
TEST_F(VehicleListTest, PerVehicleValuesNeedASlotAndGetOneOnWriting)
{
    const fs::path ini = makeVehicle("Golf", "[general]\r\n");
    ASSERT_TRUE(SetActiveVehicleName("Golf"));
    SaveSlotSetting(1, "CarName", "Polo");  // slot 1 is taken

    EXPECT_EQ(GetRegistryReportSetting("CostsPerKm"), "");
    EXPECT_EQ(VehicleSlot(ini), 0);
    ASSERT_TRUE(SaveRegistryReportSetting("CostsPerKm", "0.19"));
    EXPECT_EQ(VehicleSlot(ini), 2);
    EXPECT_EQ(GetSlotSetting(2, "CarName"), "Golf");
    EXPECT_EQ(GetSlotSetting(2, "CostsPerKm"), "0.19");
    EXPECT_EQ(GetRegistryReportSetting("CostsPerKm"), "0.19");

    // A vehicle's list values are stored under "MRU\<slot>\<list>" and can be deleted again, after
    // which they read as empty.
    ASSERT_TRUE(SaveListSetting("fuel", "a", "Shell Zuid"));
    EXPECT_EQ(GetOdavoValue("MRU\\2\\fuel", "a"), "Shell Zuid");
    EXPECT_EQ(GetListSetting("fuel", "a"), "Shell Zuid");
    EXPECT_TRUE(DeleteListSetting("fuel", "a"));
    EXPECT_EQ(GetListSetting("fuel", "a"), "");

    // The two program-wide lists do not belong to the vehicle.
    ASSERT_TRUE(SaveListSetting("RecentCars", "a", "/data/Golf"));
    // "RecentCars" is stored under "Settings", not under the vehicle's slot.
    EXPECT_EQ(GetOdavoValue("Settings\\RecentCars", "a"), "/data/Golf");
    EXPECT_EQ(GetListSetting("RecentCars", "a"), "/data/Golf");
}

// Unlike reading a report setting, reading a list setting assigns a slot, so Ident=0 becomes slot
// 1 and the name is recorded under CarName there.
TEST_F(VehicleListTest, ReadingAVehicleListWithoutSlotGivesTheVehicleOne)
{
    const fs::path ini = makeVehicle("Golf", "[general]\r\nIdent=0\r\n");
    ASSERT_TRUE(SetActiveVehicleName("Golf"));
    EXPECT_EQ(GetListSetting("maint", "a"), "");
    EXPECT_EQ(VehicleSlot(ini), 1);
    EXPECT_EQ(GetSlotSetting(1, "CarName"), "Golf");
    // Without an active vehicle nothing is stored anywhere.
    ClearActiveVehicleFields();
    EXPECT_FALSE(SaveRegistryReportSetting("CostsPerKm", "1"));
    // With no active vehicle, RegisterVehicleSlot returns 0 and creates no further MRU section.
    EXPECT_EQ(RegisterVehicleSlot(), 0);
    EXPECT_FALSE(OdavoSectionExists("MRU\\2"));
}

}  // namespace
}  // namespace odavo
