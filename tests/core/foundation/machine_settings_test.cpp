/*
 * Tests machine settings kept in registry.ini in the settings folder, with one section for each
 * root and key path. Each value carries a type mark: a number is written as dword: followed by
 * eight hex digits, and text goes in double quotes. Names match without regard to case, and
 * unmarked or damaged entries read as text, though ReadMachineNumber still takes a plain number
 * from them. Bad numbers, unknown types and names holding '=' are refused before the file is
 * touched, and keys and values can be listed and deleted.
 */
#include "foundation/machine_settings.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

namespace odavo {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Each test has its own environment, so file() starts out missing.
class MachineSettingsTest : public ::testing::Test {
protected:
    test::TestEnvironment env;
    fs::path file() const { return env.settingsFolder() / "registry.ini"; }
};

TEST_F(MachineSettingsTest, TypedValuesRoundTripInTheirKeySections)
{
    ASSERT_TRUE(WriteMachineValue(MachineRoot::LocalMachine, kMachineSettingsKey, "AutoCheckUpdate", "1",
                                  kMachineNumber));
    ASSERT_TRUE(WriteMachineValue(MachineRoot::LocalMachine, kMachineSettingsKey, "LastUpdateCheck", "05/03/04",
                                  kMachineText));
    ASSERT_TRUE(WriteMachineValue(MachineRoot::CurrentUser, kMachineImportExportKey, "ExportType", "-1",
                                  kMachineNumber));
    ASSERT_TRUE(WriteMachineValue(MachineRoot::CurrentUser, kMachineSettingsKey, "RemindersSoundFile",
                                  " 123 ", kMachineText));
    // Sections appear in the order they were first written, each after a blank line. -1 is stored
    // as ffffffff, its 32-bit two's complement, and the spaces round " 123 " stay inside the
    // quotes.
    EXPECT_EQ(test::ReadAll(file()),
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VEM software en computerbeheer\\Odavo\\Settings]\r\n"
              "AutoCheckUpdate=dword:00000001\r\n"
              "LastUpdateCheck=\"05/03/04\"\r\n"
              "\r\n"
              "[HKEY_CURRENT_USER\\SOFTWARE\\VEM software en computerbeheer\\Odavo\\ImportExport]\r\n"
              "ExportType=dword:ffffffff\r\n"
              "\r\n"
              "[HKEY_CURRENT_USER\\SOFTWARE\\VEM software en computerbeheer\\Odavo\\Settings]\r\n"
              "RemindersSoundFile=\" 123 \"\r\n");

    // A lower-case name finds AutoCheckUpdate.
    std::optional<MachineValue> number =
        ReadMachineValue(MachineRoot::LocalMachine, kMachineSettingsKey, "autocheckupdate");
    ASSERT_TRUE(number);
    EXPECT_EQ(number->type, kMachineNumber);
    EXPECT_EQ(number->number, 1);
    std::optional<MachineValue> text = ReadMachineValue(MachineRoot::CurrentUser, kMachineSettingsKey,
                                                        "RemindersSoundFile");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->type, kMachineText);  // digits written as text stay text
    EXPECT_EQ(text->text, " 123 ");
    EXPECT_EQ(ReadMachineNumber(MachineRoot::CurrentUser, kMachineImportExportKey, "ExportType"), -1);
    // A number read as text gives its decimal form.
    EXPECT_EQ(ReadMachineText(MachineRoot::CurrentUser, kMachineImportExportKey, "ExportType"), "-1");
    EXPECT_EQ(ReadMachineText(MachineRoot::LocalMachine, kMachineSettingsKey, "LastUpdateCheck"), "05/03/04");

    // The roots are separate keys.
    EXPECT_FALSE(ReadMachineValue(MachineRoot::CurrentUser, kMachineSettingsKey, "AutoCheckUpdate"));
    EXPECT_EQ(ReadMachineText(MachineRoot::LocalMachine, kMachineSettingsKey, "Missing"), "");
    // A trailing backslash on the key does not reach the section name.
    EXPECT_EQ(MachineKeySection(MachineRoot::LocalMachine, std::string(kOdavoMachineKey) + "Settings\\"),
              "HKEY_LOCAL_MACHINE\\SOFTWARE\\VEM software en computerbeheer\\Odavo\\Settings");

    // Rewriting a value keeps its place and may change its type.
    ASSERT_TRUE(WriteMachineValue(MachineRoot::LocalMachine, kMachineSettingsKey, "AutoCheckUpdate", "ja",
                                  kMachineText));
    EXPECT_EQ(ReadMachineValue(MachineRoot::LocalMachine, kMachineSettingsKey, "AutoCheckUpdate")->type,
              kMachineText);
}

TEST_F(MachineSettingsTest, BadNumbersAndTypesWriteNothing)
{
    // The refused inputs are: empty text, non-digits, trailing letters, one past either end of the
    // signed 32-bit range, 4294967295 (which fits only as unsigned), and a number past 64 bits.
    for (const char* bad : {"", "abc", "12x", "2147483648", "-2147483649", "4294967295", "99999999999999999999"})
        EXPECT_FALSE(WriteMachineValue(MachineRoot::LocalMachine, kMachineSettingsKey, "ReminderVersion", bad,
                                       kMachineNumber))
            << bad;
    // Type 3 is neither the number type nor the text type, since "2" would be accepted as either.
    EXPECT_FALSE(WriteMachineValue(MachineRoot::LocalMachine, kMachineSettingsKey, "ReminderVersion", "2", 3));
    EXPECT_FALSE(WriteMachineValue(MachineRoot::LocalMachine, kMachineSettingsKey, "a=b", "2", kMachineText));
    // None of the refused writes created the file.
    EXPECT_FALSE(fs::exists(file()));
    // The lowest signed 32-bit value is the lower edge that is still accepted.
    ASSERT_TRUE(WriteMachineValue(MachineRoot::LocalMachine, kMachineSettingsKey, "ReminderVersion",
                                  "-2147483648", kMachineNumber));
    EXPECT_EQ(ReadMachineNumber(MachineRoot::LocalMachine, kMachineSettingsKey, "ReminderVersion"),
              std::numeric_limits<std::int32_t>::min());
}

TEST_F(MachineSettingsTest, HandEditedAndDamagedValuesReadAsText)
{
    test::WriteAll(file(),
                   "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VEM software en computerbeheer\\Odavo\\Settings]\n"
                   "BackupInterval=7\n"
                   "ReminderVersion=dword:zz\n"
                   "AutoCheckUpdate=DWORD:0000000A\n"
                   "CurrentVehicle=\"\"\n"
                   "Odd=\"half\n");
    const auto key = kMachineSettingsKey;
    // Without a mark the value is text, yet a plain 7 still reads as a number.
    EXPECT_EQ(ReadMachineValue(MachineRoot::LocalMachine, key, "BackupInterval")->type, kMachineText);
    EXPECT_EQ(ReadMachineNumber(MachineRoot::LocalMachine, key, "BackupInterval"), 7);
    // A dword: mark with no valid hex after it leaves the whole entry as text, with no number.
    EXPECT_EQ(ReadMachineText(MachineRoot::LocalMachine, key, "ReminderVersion"), "dword:zz");
    EXPECT_FALSE(ReadMachineNumber(MachineRoot::LocalMachine, key, "ReminderVersion"));
    // The mark matches without regard to case, and the hex may be upper case, so 0A is 10.
    EXPECT_EQ(ReadMachineNumber(MachineRoot::LocalMachine, key, "AutoCheckUpdate"), 10);
    std::optional<MachineValue> empty = ReadMachineValue(MachineRoot::LocalMachine, key, "CurrentVehicle");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->text, "");
    // A quote with no closing quote is kept as part of the text.
    EXPECT_EQ(ReadMachineText(MachineRoot::LocalMachine, key, "Odd"), "\"half");
}

TEST_F(MachineSettingsTest, EnumerateAndDeleteKeysAndValues)
{
    const std::string odavo = kOdavoMachineKey;
    ASSERT_TRUE(WriteMachineValue(MachineRoot::CurrentUser, odavo + "Settings", "Toolbar", "1", kMachineNumber));
    ASSERT_TRUE(WriteMachineValue(MachineRoot::CurrentUser, odavo + "Settings", "ConvCurrency", "0", kMachineNumber));
    ASSERT_TRUE(WriteMachineValue(MachineRoot::CurrentUser, odavo + "ImportExport", "ExportType", "2", kMachineNumber));
    ASSERT_TRUE(WriteMachineValue(MachineRoot::LocalMachine, odavo + "Settings", "ReminderVersion", "2", kMachineNumber));

    // Subkeys are the direct children, in the order they were first written, so asking at SOFTWARE
    // gives only the next level.
    EXPECT_EQ(MachineSubkeys(MachineRoot::CurrentUser, odavo), (Names{"Settings", "ImportExport"}));
    EXPECT_EQ(MachineSubkeys(MachineRoot::CurrentUser, "SOFTWARE"), Names{"VEM software en computerbeheer"});
    EXPECT_EQ(MachineValueNames(MachineRoot::CurrentUser, odavo + "Settings"), (Names{"Toolbar", "ConvCurrency"}));

    // Deleting by a lower-case name removes Toolbar.
    ASSERT_TRUE(DeleteMachineValue(MachineRoot::CurrentUser, odavo + "Settings", "toolbar"));
    EXPECT_EQ(MachineValueNames(MachineRoot::CurrentUser, odavo + "Settings"), Names{"ConvCurrency"});
    EXPECT_FALSE(DeleteMachineKey(MachineRoot::CurrentUser, ""));  // never a whole root
    // Deleting the key also removes its subkeys, but only under CurrentUser, so the LocalMachine
    // value stays.
    ASSERT_TRUE(DeleteMachineKey(MachineRoot::CurrentUser, odavo));
    EXPECT_EQ(MachineSubkeys(MachineRoot::CurrentUser, odavo), Names{});
    EXPECT_EQ(ReadMachineNumber(MachineRoot::LocalMachine, odavo + "Settings", "ReminderVersion"), 2);
}

}  // namespace
}  // namespace odavo
