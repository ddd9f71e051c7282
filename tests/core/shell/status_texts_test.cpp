/*
 * Checks the status bar's vehicle texts and the recent-vehicles menu, from building the texts out
 * of plain values up to opening a vehicle picked from the menu. The menu tests first feed plain
 * path lists into RecentVehicleMenuEntries, then read the same list back from the settings after
 * AddRecentItem calls. RecentVehicleOpenTest clears the active vehicle fields and writes first-run
 * defaults before each test. Afterwards it clears the fields and the active data folder, so no
 * open vehicle or folder carries over into the next test.
 */
#include "shell/recent_vehicles_menu.h"
#include "shell/status_bar_texts.h"

#include "foundation/recent_list.h"
#include "foundation/program_settings.h"
#include "foundation/settings.h"
#include "scripted_presenter.h"
#include "store/active_vehicle.h"
#include "store/open_vehicle.h"
#include "test_env.h"
#include "vehicles/new_vehicle.h"

#include <gtest/gtest.h>


namespace odavo {
namespace {

TEST(StatusBarTexts, NoVehicle)
{
    const StatusBarTexts texts = NoVehicleStatusTexts();
    // The plate panel carries the whole no-vehicle hint, with no tooltip and not inset, while the
    // owner panel stays default-constructed.
    EXPECT_EQ(texts.plate.text, "Er is geen voertuig geladen. Klik op Bestand > Beheer om een voertuig te maken of "
                                "te selecteren.");
    EXPECT_EQ(texts.plate.tooltip, "");
    EXPECT_FALSE(texts.plate.inset);
    EXPECT_EQ(texts.owner, StatusPanelText{});
}

TEST(StatusBarTexts, VehicleWithAndWithoutOwner)
{
    const StatusBarTexts texts = VehicleStatusTexts("AB-12-CD", "J. Jansen");
    EXPECT_EQ(texts.plate, (StatusPanelText{"AB-12-CD", "Kenteken", true}));
    EXPECT_EQ(texts.owner, (StatusPanelText{"J. Jansen", "Eigenaar", true}));

    // Any capitalisation of the unknown-owner word blanks both the owner text and its tooltip.
    for (const char* unknown : {"Onbekend", "onbekend", "ONBEKEND"}) {
        SCOPED_TRACE(unknown);
        const StatusBarTexts none = VehicleStatusTexts("AB-12-CD", unknown);
        EXPECT_EQ(none.owner.text, "");
        EXPECT_EQ(none.owner.tooltip, "");
    }
}

TEST(RecentVehicleMenu, FourEntriesNumberedWithAmpersandsKept)
{
    // The empty path is skipped before numbering, so the fifth input becomes entry 4 and only four
    // entries come out. Captions are numbered from 1 behind an ampersand, a literal ampersand is
    // doubled in the caption, and the path keeps it single.
    const auto entries = RecentVehicleMenuEntries(
        {"/data/XX-99-YY", "", "/data/Tom & Jerry", "/data/AB-12-CD", "/data/E", "/data/F"});
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0], (RecentMenuEntry{"&1 /data/XX-99-YY", "/data/XX-99-YY"}));
    EXPECT_EQ(entries[1], (RecentMenuEntry{"&2 /data/Tom && Jerry", "/data/Tom & Jerry"}));
    EXPECT_EQ(entries[2], (RecentMenuEntry{"&3 /data/AB-12-CD", "/data/AB-12-CD"}));
    EXPECT_EQ(entries[3], (RecentMenuEntry{"&4 /data/E", "/data/E"}));
    EXPECT_TRUE(RecentVehicleMenuEntries({}).empty());
}

TEST(RecentVehicleMenu, ReadFromTheSettingsMostRecentFirst)
{
    // A fresh test environment gives fresh settings, so the recent list starts empty.
    test::TestEnvironment env;
    EXPECT_TRUE(ReadRecentVehicleMenuEntries().empty());
    // The item added last comes first, so XX-99-YY is entry 1 and AB-12-CD gets the caption "&2".
    ASSERT_TRUE(AddRecentItem(kRecentCarsSection, "/data/AB-12-CD"));
    ASSERT_TRUE(AddRecentItem(kRecentCarsSection, "/data/XX-99-YY"));
    const auto entries = ReadRecentVehicleMenuEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].path, "/data/XX-99-YY");
    EXPECT_EQ(entries[1].caption, "&2 /data/AB-12-CD");
}

class RecentVehicleOpenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearActiveVehicleFields();
        WriteFirstRunDefaults();
    }
    void TearDown() override
    {
        ClearActiveVehicleFields();
        SetActiveDataFolder({});
    }
    // The short name is given in lower case and the licence plate too; the test fails at once if
    // creation does not report success.
    void makeVehicle(const std::filesystem::path& dataFolder, const std::string& name)
    {
        std::filesystem::create_directories(dataFolder);
        NewVehicleInput in;
        in.shortName = name;
        in.fullName = "Auto " + name;
        in.licencePlate = "ab-12-cd";
        ASSERT_TRUE(CreateNewVehicle(dataFolder, in).created);
    }
    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
};

TEST_F(RecentVehicleOpenTest, AnUpperCaseEntryOpensItsVehicleInAnyDataFolder)
{
    // The second data folder name contains a blank, and the recent entries below name the vehicle
    // in upper case while its folder on disk is lower case.
    const std::filesystem::path other = env.root() / "andere map";
    makeVehicle(env.dataFolder(), "golf");
    makeVehicle(other, "polo");
    SetActiveDataFolder(env.dataFolder());
    ClearActiveVehicleFields();

    // The lookup matches the folder name without regard to case and returns the path as it exists
    // on disk. Opening then makes the entry's parent the active data folder, stores both folder
    // and vehicle name in the settings, and shows no message.
    EXPECT_EQ(FindRecentVehicleFolder((other / "POLO").string()), other / "polo");
    EXPECT_EQ(OpenRecentVehicle((other / "POLO").string()), OpenVehicleOutcome::Opened);
    EXPECT_EQ(ActiveVehicle().name, "polo");
    EXPECT_EQ(ActiveDataFolder(), other);
    EXPECT_EQ(GetRegistryOdavoSetting("CarFolder"), other.string());
    EXPECT_EQ(GetRegistryOdavoSetting("ActiveCar"), "polo");
    EXPECT_TRUE(presenter.messages().empty());
}

TEST_F(RecentVehicleOpenTest, AVehicleThatIsGoneIsReportedAndTheOpenOneStays)
{
    makeVehicle(env.dataFolder(), "golf");
    SetActiveDataFolder(env.dataFolder());
    ASSERT_EQ(OpenRecentVehicle((env.dataFolder() / "GOLF").string()), OpenVehicleOutcome::Opened);
    // Three entries that must not resolve: a vehicle folder that was never made, a relative path,
    // and a path one level too deep that names the configuration file.
    for (const std::string& gone : {(env.dataFolder() / "POLO").string(), std::string("relative/GOLF"),
                                   (env.dataFolder() / "golf" / "golf.ini").string()}) {
        SCOPED_TRACE(gone);
        EXPECT_EQ(FindRecentVehicleFolder(gone), std::nullopt);
        // The call still reports Opened because the vehicle that was open stays active; the
        // failure shows only as a message starting with the not-found text.
        EXPECT_EQ(OpenRecentVehicle(gone), OpenVehicleOutcome::Opened);
        EXPECT_EQ(ActiveVehicle().name, "golf");
        ASSERT_FALSE(presenter.messages().empty());
        EXPECT_EQ(presenter.last().text.rfind("Er zijn geen gegevens gevonden van: ", 0), 0u);
    }
}

}  // namespace
}  // namespace odavo
