// The vehicle configuration file: keys, read defaults, exact flag texts,
// range-checked numbers, and the vehicle name rule.
#include "foundation/ini_file.h"
#include "store/active_vehicle.h"
#include "store/vehicle_config.h"
#include "vehicle_test_support.h"

#include <gtest/gtest.h>

namespace odavo {
namespace {

namespace fs = std::filesystem;
namespace key = vehicle_key;

using VehicleConfigTest = test::VehicleTest;

// The path lies in a folder that does not exist, so each typed reader returns its fallback: 99 for
// the tank, "Benzine" for the fuel, false for every flag, 0 for slot and revision, and an empty
// standard place.
TEST_F(VehicleConfigTest, MissingFileGivesEveryReadDefault)
{
    const fs::path ini = env.dataFolder() / "Nope" / "Nope.ini";
    EXPECT_EQ(TankVolume(ini), 99);
    EXPECT_EQ(FuelType(ini), "Benzine");
    EXPECT_FALSE(IsBusinessVehicle(ini));
    EXPECT_FALSE(UsesMiles(ini));
    EXPECT_FALSE(UsesPrecedingEntry(ini));
    EXPECT_FALSE(ShowsCurrentMonthInGraph(ini));
    EXPECT_FALSE(IsRemoteAdministration(ini));
    EXPECT_FALSE(IsEuroVehicle(ini));
    EXPECT_EQ(VehicleSlot(ini), 0);
    EXPECT_EQ(VehicleDataRevision(ini), 0);
    EXPECT_EQ(StandardPlace(ini), "");
    // The raw reader returns the default the caller passes in, so kNone comes back unchanged when
    // the key is missing.
    EXPECT_EQ(ReadVehicleValue(ini, key::kGeneral, key::kCloseDate, kNone), "none");
    EXPECT_FALSE(fs::exists(ini)) << "reading must not create the file";
}

// One value is written for each key into its own section, and each value is read back raw. Then
// each typed reader must see the written text: "Mile" turns UsesMiles on, Ident 7 becomes the slot
// and Version 423 becomes the revision.
TEST_F(VehicleConfigTest, KeysRoundTripInTheirSections)
{
    const fs::path ini = makeVehicle("Golf", "");
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {key::kGeneral, key::kVersion, "423"},          {key::kGeneral, key::kIdent, "7"},
        {key::kGeneral, key::kDescription, "Golf GTI"}, {key::kGeneral, key::kLicencePlate, "ab-12-cd"},
        {key::kGeneral, key::kOwner, "Zoë"},            {key::kGeneral, key::kCloseDate, "31/12/04"},
        {key::kGeneral, key::kEuro, "yes"},             {key::kSettings, key::kTankVolume, "45"},
        {key::kSettings, key::kFuelType, "LPG"},        {key::kSettings, key::kBusiness, "yes"},
        {key::kSettings, key::kDistance, "Mile"},       {key::kAdvanced, key::kUsePrecedingEntry, "yes"},
        {key::kAdvanced, key::kCurrentMonthInGraph, "yes"}, {key::kAdvanced, key::kShortkeyEnabled, "yes"},
        {key::kAdvanced, key::kShortkeyString, "Shell Zuid"}, {key::kSettings, key::kRemoteAdministration, "true"},
        {key::kStatistics, key::kModificationTime, "605"},
    };
    // ASSERT leaves the test at the first failed write, so the reads that follow never run against
    // a half-written file.
    for (const Case& c : cases)
        ASSERT_TRUE(WriteVehicleValue(ini, c.section, c.key, c.value)) << c.key;
    for (const Case& c : cases)
        EXPECT_EQ(ReadVehicleValue(ini, c.section, c.key), c.value) << c.key;
    // The same key name in another section is another value.
    EXPECT_EQ(ReadVehicleValue(ini, key::kSettings, key::kVersion, "x"), "x");

    EXPECT_EQ(TankVolume(ini), 45);
    EXPECT_EQ(FuelType(ini), "LPG");
    EXPECT_TRUE(IsBusinessVehicle(ini));
    EXPECT_TRUE(UsesMiles(ini));
    EXPECT_TRUE(UsesPrecedingEntry(ini));
    EXPECT_TRUE(ShowsCurrentMonthInGraph(ini));
    // RemoteAdministration is stored as "true" while the other flags use "yes", and both texts
    // read as set.
    EXPECT_TRUE(IsRemoteAdministration(ini));
    EXPECT_TRUE(IsEuroVehicle(ini));
    EXPECT_EQ(VehicleSlot(ini), 7);
    EXPECT_EQ(VehicleDataRevision(ini), 423);
    // The standard place is taken from ShortkeyString because ShortkeyEnabled is "yes"; the next
    // test shows that "none" there gives an empty place.
    EXPECT_EQ(StandardPlace(ini), "Shell Zuid");

    // The file is CR LF text in Windows-1252.
    const std::string bytes = test::ReadAll(ini);
    EXPECT_NE(bytes.find("[general]\r\n"), std::string::npos);
    // "ë" must appear as the single byte 0xEB and not as a two-byte UTF-8 sequence.
    EXPECT_NE(bytes.find("Owner=Zo\xEB\r\n"), std::string::npos);
}

// Every text is written over the same key before it is read. Only whole numbers from 1 to 32767
// survive, and leading zeros are allowed, so "007" reads as 7. Fractions, zero, negatives,
// letters, empty text and anything above 32767, including a number too long for any integer, all
// give 99.
TEST_F(VehicleConfigTest, TankVolumeIsAWholePositiveNumberOrNinetyNine)
{
    const fs::path ini = makeVehicle("Golf", "");
    const std::pair<const char*, int> cases[] = {
        {"45", 45}, {"45.5", 99}, {"0", 99}, {"abc", 99}, {"", 99}, {"-5", 99},
        {"007", 7}, {"32767", 32767}, {"32768", 99}, {"99999999999999999999", 99},
    };
    for (const auto& [text, expected] : cases) {
        WriteVehicleValue(ini, key::kSettings, key::kTankVolume, text);
        EXPECT_EQ(TankVolume(ini), expected) << "'" << text << "'";
    }
}

// Fuel types are matched case-sensitively, so "lpg" and "diesel" fall back to "Benzine" in the
// same way as the unknown "Gas".
TEST_F(VehicleConfigTest, FlagsAndFuelTypeCompareExactly)
{
    const fs::path ini = makeVehicle("Golf", "");
    const std::pair<const char*, const char*> fuels[] = {
        {"LPG", "LPG"}, {"lpg", "Benzine"}, {"Diesel", "Diesel"}, {"diesel", "Benzine"}, {"Gas", "Benzine"}};
    for (const auto& [text, expected] : fuels) {
        WriteVehicleValue(ini, key::kSettings, key::kFuelType, text);
        EXPECT_EQ(FuelType(ini), expected) << text;
    }
    // Flags also need their exact text: "Yes" is not "yes" and "mile" is not "Mile", so both read
    // as false.
    WriteVehicleValue(ini, key::kSettings, key::kBusiness, "Yes");
    WriteVehicleValue(ini, key::kSettings, key::kDistance, "mile");
    WriteVehicleValue(ini, key::kAdvanced, key::kShortkeyEnabled, "yes");
    // A shortkey text of "none" counts as no standard place, even while shortkeys are enabled.
    WriteVehicleValue(ini, key::kAdvanced, key::kShortkeyString, "none");
    EXPECT_FALSE(IsBusinessVehicle(ini));
    EXPECT_FALSE(UsesMiles(ini));
    EXPECT_EQ(StandardPlace(ini), "");
}

// The slot accepts 0 through 31999 and ignores blanks around the number, so " 12 " gives 12.
// Out-of-range, empty, non-numeric and overflowing text all give 0. The revision refuses
// negatives, letters, empty text and overflow in the same way.
TEST_F(VehicleConfigTest, IdentAndVersionAreRangeChecked)
{
    const fs::path ini = makeVehicle("Golf", "");
    const std::pair<const char*, int> slots[] = {
        {"3", 3},  {"0", 0},         {"-4", 0}, {"31999", 31999}, {"32000", 0},
        {"", 0},   {"abc", 0},       {"99999999999999999999", 0}, {" 12 ", 12},
    };
    for (const auto& [text, expected] : slots) {
        WriteVehicleValue(ini, key::kGeneral, key::kIdent, text);
        EXPECT_EQ(VehicleSlot(ini), expected) << "'" << text << "'";
    }
    const std::pair<const char*, long> versions[] = {
        {"999", 999}, {"423", 423}, {"abc", 0}, {"", 0}, {"-1", 0}, {"99999999999999999999", 0}};
    for (const auto& [text, expected] : versions) {
        WriteVehicleValue(ini, key::kGeneral, key::kVersion, text);
        EXPECT_EQ(VehicleDataRevision(ini), expected) << "'" << text << "'";
    }
    // ParseConfigNumber takes a leading number and ignores what follows it, so "12abc" gives 12.
    // It returns no value when the number falls outside the given bounds or when no number starts
    // the text.
    EXPECT_EQ(ParseConfigNumber("12abc", 0, 100), 12);
    EXPECT_EQ(ParseConfigNumber("101", 0, 100), std::nullopt);
    EXPECT_EQ(ParseConfigNumber("x1", 0, 100), std::nullopt);
}

// The file name inside the vehicle folder is matched without regard to case, and the path comes
// back with the spelling found on disk, here "golf.INI".
TEST_F(VehicleConfigTest, ConfigurationIsFoundWithoutRegardToCase)
{
    fs::create_directories(env.dataFolder() / "Golf");
    test::WriteAll(env.dataFolder() / "Golf" / "golf.INI", "[settings]\r\nTankvolume=60\r\n");
    EXPECT_EQ(VehicleIniPath(env.dataFolder(), "Golf"), env.dataFolder() / "Golf" / "golf.INI");
    EXPECT_EQ(TankVolume(VehicleIniPath(env.dataFolder(), "Golf")), 60);
    // Without any file the exact name is where a new one goes.
    EXPECT_EQ(VehicleIniPath(env.dataFolder(), "Polo"), env.dataFolder() / "Polo" / "Polo.ini");
}

// After SetActiveVehicleName, the forms without arguments take their folder, path and settings
// from the active vehicle. Identity fields are edited on the record returned by
// MutableActiveVehicle, and WriteVehicleIdentity then writes them all into [general].
TEST_F(VehicleConfigTest, ActiveVehicleFormsUseTheActiveConfiguration)
{
    makeVehicle("Golf", "[settings]\r\nTankvolume=52\r\nFueltype=Diesel\r\nDistance=Mile\r\n");
    ASSERT_TRUE(SetActiveVehicleName("Golf"));
    EXPECT_EQ(VehicleFolder(), env.dataFolder() / "Golf");
    EXPECT_EQ(VehicleIniPath(), env.dataFolder() / "Golf" / "Golf.ini");
    EXPECT_EQ(TankVolume(), 52);
    EXPECT_EQ(FuelType(), "Diesel");
    EXPECT_TRUE(UsesMiles());

    MutableActiveVehicle().description = "Golf GTI";
    MutableActiveVehicle().licencePlate = "ab-12-cd";
    MutableActiveVehicle().owner = "Jan";
    ASSERT_TRUE(WriteVehicleIdentity());
    EXPECT_EQ(ReadVehicleValue(VehicleIniPath(), key::kGeneral, key::kDescription), "Golf GTI");
    EXPECT_EQ(ReadVehicleValue(VehicleIniPath(), key::kGeneral, key::kLicencePlate), "ab-12-cd");
    EXPECT_EQ(ReadVehicleValue(VehicleIniPath(), key::kGeneral, key::kOwner), "Jan");
    EXPECT_EQ(TankVolume(), 52) << "identity writing keeps the other keys";
}

// 24 repeated characters pass and 25 fail. Names with non-ASCII letters and inner blanks are
// accepted. Empty names, "." and "..", slashes, backslashes, an embedded NUL (kept by the
// three-byte std::string), a leading blank, and control characters including DEL are all rejected.
TEST_F(VehicleConfigTest, VehicleNamesAreSinglePlainComponentsOfAtMost24Characters)
{
    const std::pair<std::string, bool> cases[] = {
        {"Golf", true},
        {"ab-12-cd", true},
        {std::string(24, 'x'), true},
        {std::string(25, 'x'), false},
        {"Zoë's auto", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../x", false},
        {"/", false},
        {"a/b", false},
        {"a\\b", false},
        {std::string("a\0b", 3), false},
        {" Golf", false},
        {"Go\nlf", false},
        {"Go\rlf", false},
        {"Go\tlf", false},
        {"Golf\x7F", false},
    };
    for (const auto& [name, valid] : cases)
        EXPECT_EQ(IsValidVehicleName(name), valid) << "'" << name << "'";
    // IsNoVehicleName matches "Onbekend" in any letter case, and it also treats an empty name as
    // no vehicle.
    EXPECT_TRUE(IsNoVehicleName("Onbekend"));
    EXPECT_TRUE(IsNoVehicleName("ONBEKEND"));
    EXPECT_TRUE(IsNoVehicleName(""));
    EXPECT_FALSE(IsNoVehicleName("Golf"));
    // CapitalizeFirst changes only the first character, so "c:/data" becomes "C:/data". An already
    // capital "É" and empty text come back unchanged.
    EXPECT_EQ(CapitalizeFirst("c:/data"), "C:/data");
    EXPECT_EQ(CapitalizeFirst("jan"), "Jan");
    EXPECT_EQ(CapitalizeFirst("Émile"), "Émile");
    EXPECT_EQ(CapitalizeFirst(""), "");
}

// A refused name does more than fail: it also drops the vehicle that was active, sets the name to
// "Onbekend" and logs the refused text in square brackets. An empty name deactivates the vehicle
// in the same way.
TEST_F(VehicleConfigTest, SettingABadNameLeavesNoVehicleWithAWarning)
{
    makeVehicle("Golf", "[general]\r\n");
    ASSERT_TRUE(SetActiveVehicleName("Golf"));
    EXPECT_FALSE(SetActiveVehicleName("../Golf"));
    EXPECT_FALSE(IsVehicleActive());
    EXPECT_EQ(ActiveVehicle().name, "Onbekend");
    EXPECT_NE(logText().find("Ongeldige voertuignaam genegeerd: [../Golf]"), std::string::npos);
    ASSERT_TRUE(SetActiveVehicleName("Golf"));
    EXPECT_FALSE(SetActiveVehicleName(""));
    EXPECT_FALSE(IsVehicleActive());
}

}  // namespace
}  // namespace odavo
