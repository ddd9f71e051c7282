/*
 * Tests the settings tree kept in settings.ini: sections named by backslash-separated paths, key
 * lookup regardless of letter case, reads taken fresh from the file on every call, and failed
 * reads or writes recorded in logfile.txt in the program folder. It also covers the vehicle slot
 * sections MRU\n. This includes how slot numbers are checked against their range, how list
 * sections are named per slot, and how FindFreeVehicleSlot picks the lowest slot without a vehicle
 * name. The fixture gives each test its environment plus the paths of the settings file and the
 * log.
 */
#include "foundation/atomic_file.h"
#include "foundation/settings.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace odavo {
namespace {

namespace fs = std::filesystem;

class SettingsTreeTest : public ::testing::Test {
protected:
    test::TestEnvironment env;
    fs::path file() const { return env.settingsFolder() / "settings.ini"; }
    // Failures are found by searching this log for fragments of its Dutch messages.
    std::string log() const { return test::ReadAll(env.programFolder() / "logfile.txt"); }
};

// Each get/save pair must write under its own exactly spelled section header. This is checked in
// the raw file text, not only through the readers.
TEST_F(SettingsTreeTest, EachPairUsesItsOwnSectionNamedExactly)
{
    using Save = bool (*)(const std::string&, const std::string&);
    using Get = std::string (*)(const std::string&);
    struct Pair {
        Get get;
        Save save;
        const char* section;
    };
    const Pair pairs[] = {
        {GetRegistryColumnSetting, SaveRegistryColumnSetting, "Settings\\Columns"},
        {GetRegistryGraphSetting, SaveRegistryGraphSetting, "Graph"},
        {GetRegistryGraphNodeSetting, SaveRegistryGraphNodeSetting, "Graph\\Nodes"},
        {GetRegistryGraphColorSetting, SaveRegistryGraphColorSetting, "Graph\\Colors"},
        {GetRegistryWindowSetting, SaveRegistryWindowSetting, "Windows"},
    };
    SaveRegistryOdavoSetting("Toolbar", "yes");
    EXPECT_EQ(GetRegistryOdavoSetting("toolbar"), "yes");
    EXPECT_EQ(GetOdavoValue("Settings", "Toolbar"), "yes");
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.section);
        EXPECT_EQ(p.get("Key"), "");
        // The section name is saved as the value, so a pair that writes into another pair's
        // section shows up as a wrong value.
        ASSERT_TRUE(p.save("Key", p.section));
        EXPECT_EQ(p.get("Key"), p.section);
        EXPECT_EQ(GetOdavoValue(p.section, "Key"), p.section);
        EXPECT_NE(test::ReadAll(file()).find("[" + std::string(p.section) + "]\r\nKey=" + p.section + "\r\n"),
                  std::string::npos);
    }
    EXPECT_EQ(GetRegistryOdavoSetting("Key"), "");  // nothing leaked into Settings
}

// The file is changed outside the program and the next read sees the change. When the file is
// replaced by a folder, reads return empty, the save leaves the folder in place, and the failure
// is logged.
TEST_F(SettingsTreeTest, ReadsAreNotCachedAndAStoreErrorReadsEmpty)
{
    SaveRegistryOdavoSetting("ActiveCar", "Golf");
    test::WriteAll(file(), "[Settings]\r\nActiveCar=Polo\r\n");  // changed behind the program's back
    EXPECT_EQ(GetRegistryOdavoSetting("ActiveCar"), "Polo");
    fs::remove(file());
    fs::create_directory(file());  // unreadable: a folder
    EXPECT_EQ(GetRegistryOdavoSetting("ActiveCar"), "");
    SaveRegistryOdavoSetting("ActiveCar", "Golf");
    EXPECT_TRUE(fs::is_directory(file()));
    EXPECT_NE(log().find("kan niet worden gelezen"), std::string::npos);
}

TEST_F(SettingsTreeTest, FailedWriteLeavesTheTreeAndIsLogged)
{
    SaveRegistryOdavoSetting("ActiveCar", "Golf");
    const std::string before = test::ReadAll(file());
    // This hook refuses every write. Both the single save and the batch save then report false,
    // and the file keeps its earlier text.
    SetWriteFaultHookForTesting([](std::size_t) { return false; });
    EXPECT_FALSE(SaveOdavoValue("Settings", "ActiveCar", "Polo"));
    EXPECT_FALSE(SaveOdavoValues({{"Settings", "Version", "2.5.423"}, {"Graph", "Colour", "yes"}}));
    // The hook is cleared before the file is checked, so the check and later tests run with normal
    // writes.
    SetWriteFaultHookForTesting({});
    EXPECT_EQ(test::ReadAll(file()), before);
    EXPECT_NE(log().find("kan niet worden opgeslagen"), std::string::npos);
}

// Deleting MRU\3 also removes MRU\3\fuel and the differently cased mru\3\CarFolders, but not
// MRU\30. Paths are therefore matched part by part, regardless of letter case.
TEST_F(SettingsTreeTest, DeletingASectionTakesItsSubsectionsAndNothingElse)
{
    test::WriteAll(file(),
                   "[Settings]\r\nActiveCar=Golf\r\n"
                   "[MRU\\3]\r\nCarName=Golf\r\n"
                   "[MRU\\3\\fuel]\r\na=Shell\r\nMRUList=a\r\n"
                   "[MRU\\30]\r\nCarName=Polo\r\n"
                   "[mru\\3\\CarFolders]\r\na=/data\r\n");
    EXPECT_TRUE(OdavoSectionExists("MRU"));  // only through its subsections
    // Direct children are listed in file order with their first spelling, and case variants merge:
    // "mru" adds no second top-level entry.
    EXPECT_EQ(OdavoSubsections("MRU"), (std::vector<std::string>{"3", "30"}));
    EXPECT_EQ(OdavoSubsections("mru\\3"), (std::vector<std::string>{"fuel", "CarFolders"}));
    EXPECT_EQ(OdavoSubsections(""), (std::vector<std::string>{"Settings", "MRU"}));

    ASSERT_TRUE(DeleteOdavoSetting("MRU\\3"));
    EXPECT_EQ(test::ReadAll(file()), "[Settings]\r\nActiveCar=Golf\r\n[MRU\\30]\r\nCarName=Polo\r\n");
    EXPECT_FALSE(OdavoSectionExists("MRU\\3"));
    EXPECT_TRUE(OdavoSectionExists("MRU\\30"));

    // Deleting what is not there writes nothing.
    fs::file_time_type stamp = fs::last_write_time(file());
    // Moving the stamp back an hour makes any rewrite visible even with coarse file times. The
    // stamp is read again because setting it may round.
    fs::last_write_time(file(), stamp - std::chrono::hours(1));
    stamp = fs::last_write_time(file());
    EXPECT_TRUE(DeleteOdavoSetting("Graph"));
    EXPECT_TRUE(DeleteOdavoValue("Settings", "Missing"));
    EXPECT_EQ(fs::last_write_time(file()), stamp);

    ASSERT_TRUE(DeleteOdavoValue("settings", "activecar"));
    EXPECT_EQ(OdavoSectionValues("Settings").size(), 0u);
    // Deleting the whole area removes the file, after which no sections remain.
    EXPECT_TRUE(DeleteOdavoArea());
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(OdavoSubsections(""), std::vector<std::string>{});
}

// RecentCars and CarFolderMRU live under Settings whatever the slot, even 0. Other lists need a
// slot from 1 to below kSlotLimit, otherwise the name is empty.
TEST(SettingsSlots, SectionNames)
{
    EXPECT_EQ(SlotSectionName(3), "MRU\\3");
    EXPECT_EQ(SlotSectionName(3, "fuel"), "MRU\\3\\fuel");
    EXPECT_EQ(ListSectionName(3, "fuel"), "MRU\\3\\fuel");
    EXPECT_EQ(ListSectionName(3, "RecentCars"), "Settings\\RecentCars");
    EXPECT_EQ(ListSectionName(0, "CarFolderMRU"), "Settings\\CarFolderMRU");
    EXPECT_EQ(ListSectionName(0, "fuel"), "");
    EXPECT_EQ(ListSectionName(kSlotLimit, "fuel"), "");
}

// Only plain digits with optional surrounding blanks in 1..31999 count; anything else gives 0.
// "4294967299" is 2^32 + 3, so a reader that cut it to 32 bits would wrongly accept it as 3.
TEST(SettingsSlots, SlotNumbersAreRangeChecked)
{
    struct Case {
        const char* text;
        int slot;
    };
    const Case cases[] = {
        {"3", 3},       {" 12 ", 12},   {"31999", 31999}, {"32000", 0}, {"0", 0},
        {"-1", 0},      {"", 0},        {"3a", 0},        {"+3", 0},    {"99999999999999999999999", 0},
        {"4294967299", 0}, {"2.5", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SlotNumberFromText(c.text), c.slot) << c.text;
    // SettingWholeNumber is looser: it allows a sign, stops at the first non-digit, gives no value
    // without digits, and keeps huge magnitudes large with their sign.
    EXPECT_GE(SettingWholeNumber("99999999999999999999999999").value(), 1'000'000'000'000LL);
    EXPECT_LE(SettingWholeNumber("-99999999999999999999999999").value(), -1'000'000'000'000LL);
    EXPECT_FALSE(SettingWholeNumber("abc"));
    EXPECT_EQ(SettingWholeNumber("  -4x"), -4);
}

// Saves to an invalid slot fail without creating the file.
TEST_F(SettingsTreeTest, SlotValuesNeedAValidSlot)
{
    EXPECT_FALSE(SaveSlotSetting(0, "CostsType", "1"));
    EXPECT_FALSE(SaveSlotListSetting(-2, "fuel", "a", "Shell"));
    EXPECT_FALSE(fs::exists(file()));
    ASSERT_TRUE(SaveSlotSetting(4, "CarName", "Golf"));
    ASSERT_TRUE(SaveSlotListSetting(4, "fuel", "a", "Shell"));
    ASSERT_TRUE(SaveSlotListSetting(4, "RecentCars", "a", "/data/Golf"));
    EXPECT_EQ(GetSlotSetting(4, "carname"), "Golf");
    EXPECT_EQ(GetOdavoValue("MRU\\4\\fuel", "a"), "Shell");
    EXPECT_EQ(GetOdavoValue("Settings\\RecentCars", "a"), "/data/Golf");
    EXPECT_EQ(GetSlotListSetting(4, "fuel", "a"), "Shell");
    ASSERT_TRUE(DeleteSlotListSetting(4, "fuel", "a"));
    EXPECT_EQ(GetSlotListSetting(4, "fuel", "a"), "");
    EXPECT_EQ(GetSlotSetting(0, "CarName"), "");
}

// Slot 3 is free because "MRU\03" is not spelled as slot 3, and slot 4 stays free because a
// CarName inside its fuel list does not mark the slot as taken.
TEST_F(SettingsTreeTest, FindFreeVehicleSlot)
{
    EXPECT_EQ(FindFreeVehicleSlot(), 1);
    test::WriteAll(file(),
                   "[MRU\\1]\r\nCarName=Golf\r\n"
                   "[MRU\\2]\r\nCarName=Polo\r\n"
                   "[MRU\\03]\r\nCarName=Not a slot spelling\r\n"
                   "[MRU\\4\\fuel]\r\nCarName=a list, not a slot\r\n"
                   "[MRU\\5]\r\nCarName=Astra\r\n");
    EXPECT_EQ(FindFreeVehicleSlot(), 3);
    ASSERT_TRUE(SaveSlotSetting(3, "CarName", "Fiesta"));
    EXPECT_EQ(FindFreeVehicleSlot(), 4);
    ASSERT_TRUE(SaveSlotSetting(4, "CarName", ""));  // an empty name leaves the slot free
    EXPECT_EQ(FindFreeVehicleSlot(), 4);
}

// All 31999 slots are filled, so the result is 0. Repeating the last section with an empty name
// does not free it, while deleting MRU\17 does.
TEST_F(SettingsTreeTest, NoFreeSlotGivesZero)
{
    std::string all;
    for (int n = 1; n < kSlotLimit; ++n)
        all += "[MRU\\" + std::to_string(n) + "]\r\nCarName=v" + std::to_string(n) + "\r\n";
    test::WriteAll(file(), all);
    EXPECT_EQ(FindFreeVehicleSlot(), 0);
    test::WriteAll(file(), all + "[MRU\\31999]\r\nCarName=\r\n");  // a repeat does not free it
    EXPECT_EQ(FindFreeVehicleSlot(), 0);
    ASSERT_TRUE(DeleteOdavoSetting("MRU\\17"));
    EXPECT_EQ(FindFreeVehicleSlot(), 17);
}

}  // namespace
}  // namespace odavo
