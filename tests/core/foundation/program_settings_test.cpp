/*
 * Tests the program-settings layer: numeric readers that hold stored text to fixed ranges, yes/no
 * checks, first-run defaults written from the key table, saving the version with the active
 * vehicle, and the Odavo.ini backup file. Each test that touches storage first builds a
 * test::TestEnvironment, which supplies the settings and program folders and the clock that the
 * code under test reads.
 */
#include "foundation/dates.h"
#include "foundation/ini_file.h"
#include "foundation/program_settings.h"
#include "foundation/settings.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace odavo {
namespace {

namespace fs = std::filesystem;

// One stored text, with the value each of the three readers must return for it.
struct ReaderCase {
    const char* stored;  // nullptr: the value is absent
    int verifyKm;
    int verifyFuelUse;
    int verifyOldData;
};

TEST(ProgramSettings, NumericReadersKeepTheirRanges)
{
    const ReaderCase cases[] = {
        {nullptr, 0, 0, 0},
        {"", 0, 0, 0},
        {"abc", 0, 0, 0},
        {"-1", 0, 0, 2},
        {"0", 0, 0, 0},
        {"1", 1, 1, 1},
        {"2", 2, 2, 2},
        {" 2", 2, 2, 2},  // as the options window stores it
        {"12", 12, 12, 12},
        {"13", 0, 13, 2},
        {"15", 0, 15, 2},
        {"50", 0, 50, 2},
        {"51", 0, 0, 2},
        {"99999999999999999999999", 0, 0, 2},
        {"-99999999999999999999999", 0, 0, 2},
    };
    test::TestEnvironment env;
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        for (const char* key : {"VerifyKm", "VerifyFuelUse", "VerifyOldData"}) {
            // The absent case deletes the key instead of storing empty text, so nullptr and ""
            // test different stored states with the same expected results.
            if (c.stored)
                SaveRegistryOdavoSetting(key, c.stored);
            else
                ASSERT_TRUE(DeleteOdavoValue("Settings", key));
        }
        EXPECT_EQ(VerifyKmSetting(), c.verifyKm);
        EXPECT_EQ(VerifyFuelUseSetting(), c.verifyFuelUse);
        EXPECT_EQ(VerifyOldDataSetting(), c.verifyOldData);
        const std::string text = c.stored ? c.stored : "";
        EXPECT_EQ(VerifyKmFromText(text), c.verifyKm);
        EXPECT_EQ(VerifyFuelUseFromText(text), c.verifyFuelUse);
        EXPECT_EQ(VerifyOldDataFromText(text), c.verifyOldData);
    }
}

// The inputs include decimals and exponent forms that the table above does not cover, so only
// agreement between the two readers is checked, not particular values.
TEST(ProgramSettings, VerifyOldDataReadsAsTheEntryDateCheckReadsIt)
{
    // What the options window shows is the limit the date check applies.
    for (const char* stored : {"", "0", "2", " 3", "12", "13", "-1", "abc", "2.5", "12.6", "1e1", "1e9"})
        EXPECT_EQ(VerifyOldDataFromText(stored), VerifyOldDataLimit(stored)) << stored;
}

// Only the exact lower-case words match, and a missing key counts as neither yes nor no.
TEST(ProgramSettings, YesNoSettingsCompareExactly)
{
    test::TestEnvironment env;
    SaveRegistryOdavoSetting("Toolbar", "Yes");
    SaveRegistryOdavoSetting("VerifyDate", "NO");
    EXPECT_FALSE(SettingIsYes("Toolbar"));
    EXPECT_FALSE(SettingIsNo("VerifyDate"));
    SaveRegistryOdavoSetting("Toolbar", "yes");
    SaveRegistryOdavoSetting("VerifyDate", "no");
    EXPECT_TRUE(SettingIsYes("Toolbar"));
    EXPECT_TRUE(SettingIsNo("VerifyDate"));
    EXPECT_FALSE(SettingIsYes("Missing"));
    EXPECT_FALSE(SettingIsNo("Missing"));
}

// Every key in the table must exist in settings.ini exactly when its firstRun kind is neither None
// nor ByStartUp, and a Fixed key must hold its fixedValue.
TEST(ProgramSettings, FirstRunWritesEveryFirstRunKeyOfTheTable)
{
    test::TestEnvironment env;  // 15 March 2004
    EXPECT_TRUE(IsFirstRun());
    ASSERT_TRUE(WriteFirstRunDefaults());
    EXPECT_FALSE(IsFirstRun());

    int written = 0;
    for (const ProgramSettingKey& k : ProgramSettingKeys()) {
        const std::string section(k.section), key(k.key);
        SCOPED_TRACE(section + "/" + key);
        // Reading the file directly tells an absent key apart from one stored empty, which
        // GetOdavoValue would return alike.
        const bool exists = IniFile::Load(env.settingsFolder() / "settings.ini")->value(section, key).has_value();
        const bool expected = k.firstRun != FirstRunValue::None && k.firstRun != FirstRunValue::ByStartUp;
        EXPECT_EQ(exists, expected);
        if (k.firstRun == FirstRunValue::Fixed) {
            EXPECT_EQ(GetOdavoValue(section, key), k.fixedValue);
        }
        written += expected ? 1 : 0;
    }
    // This count is tied to the table, so adding or removing a first-run key changes it.
    EXPECT_EQ(written, 16);  // 12 in Settings, 4 in Graph
    EXPECT_EQ(GetRegistryOdavoSetting("Version"), "2.5.423");
    EXPECT_EQ(GetRegistryOdavoSetting("Currency"), "EUR");
    EXPECT_EQ(GetRegistryOdavoSetting("BackupFolder"), (env.programFolder() / "Backup").string());
    EXPECT_EQ(GetRegistryOdavoSetting("DateFormat"), "dd/MM/yy");
    EXPECT_EQ(GetRegistryGraphSetting("Range"), "auto");
    EXPECT_EQ(VerifyKmSetting(), 2);
    EXPECT_EQ(VerifyFuelUseSetting(), 20);
}

// Moving the clock across the year boundary and writing the defaults again switches the currency.
// This shows that WriteFirstRunDefaults takes the year from the environment clock and overwrites
// an existing Currency.
TEST(ProgramSettings, FirstRunCurrencyFollowsTheYear)
{
    EXPECT_EQ(FirstRunCurrency(2001), "NLG");
    EXPECT_EQ(FirstRunCurrency(2002), "EUR");
    test::TestEnvironment env({2001, 12, 31, 23, 59, 0, 1});
    ASSERT_TRUE(WriteFirstRunDefaults());
    EXPECT_EQ(GetRegistryOdavoSetting("Currency"), "NLG");
    env.clock().set({2002, 1, 1, 0, 0, 0, 2});
    ASSERT_TRUE(WriteFirstRunDefaults());
    EXPECT_EQ(GetRegistryOdavoSetting("Currency"), "EUR");
}

// The active name is trimmed, "Onbekend" in any letter case is stored as empty, and Version is
// rewritten on every call.
TEST(ProgramSettings, SaveVersionAndActiveVehicle)
{
    test::TestEnvironment env;
    struct Case {
        const char* active;
        const char* stored;
    };
    const Case cases[] = {{"  Golf ", "Golf"}, {"Onbekend", ""}, {"ONBEKEND", ""}, {"", ""}, {"Polo GTI", "Polo GTI"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(SaveVersionAndActiveVehicle(c.active));
        EXPECT_EQ(GetRegistryOdavoSetting("ActiveCar"), c.stored) << c.active;
        EXPECT_EQ(GetRegistryOdavoSetting("Version"), "2.5.423");
    }
    EXPECT_EQ(VersionReminderKey(423), "Msg_423_update");
}

// Odavo.ini goes to the program folder, not the settings folder, with CRLF lines under [Backup].
// Keys are looked up regardless of letter case, and a missing key reads as empty.
TEST(ProgramSettings, OdavoIniLivesInTheProgramFolder)
{
    test::TestEnvironment env;
    EXPECT_EQ(ReadOdavoIniBackup("CarFolder"), "");
    ASSERT_TRUE(WriteOdavoIniBackup("CarFolder", "/home/jan/Odavo"));
    ASSERT_TRUE(WriteOdavoIniBackup("CurrentVehicle", "Golf"));
    EXPECT_EQ(test::ReadAll(env.programFolder() / "Odavo.ini"),
              "[Backup]\r\nCarFolder=/home/jan/Odavo\r\nCurrentVehicle=Golf\r\n");
    EXPECT_EQ(ReadOdavoIniBackup("carfolder"), "/home/jan/Odavo");
    EXPECT_FALSE(fs::exists(env.settingsFolder() / "Odavo.ini"));
}

}  // namespace
}  // namespace odavo
