/*
 * Checks what RemoveSelectedSettings removes for each pair of options: with the first option it
 * removes the program's setting sections, files and cache, and with the second it removes the
 * vehicle lists. Both options together also remove the settings file and the program's machine
 * values. The fixture fills every store before each test, so each test sees what survives a
 * removal. The last tests cover the yes/no questions and the closing report, which the presenter
 * answers from a queued reply.
 */
#include "vehicles/uninstall_settings.h"

#include "foundation/machine_settings.h"
#include "foundation/paths.h"
#include "foundation/settings.h"
#include "manager_test_support.h"

#include <gtest/gtest.h>

namespace odavo {
namespace {

namespace fs = std::filesystem;

class UninstallSettingsTest : public test::ManagerTest {
protected:
    // Fills five program sections, two vehicle slots with their lists, and machine values under
    // both roots. An unrelated key is added so tests can show it survives.
    void SetUp() override
    {
        // The base fixture sets up the test environment and presenter first; the values below are
        // written into that environment.
        ManagerTest::SetUp();
        SaveRegistryOdavoSetting("Toolbar", "yes");
        SaveRegistryColumnSetting("colBeheerName", "1000");
        SaveRegistryGraphSetting("Colour", "yes");
        SaveRegistryGraphColorSetting("Serie1", "255");
        SaveRegistryWindowSetting("OdavoLeft", "10");
        SaveSlotSetting(1, "CarName", "Golf");
        SaveSlotListSetting(1, "fuel", "a", "Utrecht");
        SaveSlotSetting(2, "CarName", "Polo");
        SaveSlotListSetting(2, "remarks", "a", "Klant");
        WriteMachineValue(MachineRoot::LocalMachine, kMachineSettingsKey, "AutoCheckUpdate", "1", kMachineNumber);
        WriteMachineValue(MachineRoot::CurrentUser, kMachineSettingsKey, "Toolbar", "0", kMachineNumber);
        // This key lies outside kMachineSettingsKey and must never be removed.
        WriteMachineValue(MachineRoot::CurrentUser, "SOFTWARE\\Other", "Keep", "x", kMachineText);
    }
};

TEST_F(UninstallSettingsTest, BothOptionsLeaveNoOdavoArea)
{
    // With both options set nothing of the program should be left: no settings file, no
    // subsections and no machine value under either root.
    EXPECT_TRUE(RemoveSelectedSettings({true, true}));
    EXPECT_FALSE(fs::exists(SettingsFile()));
    EXPECT_TRUE(OdavoSubsections("").empty());
    EXPECT_FALSE(ReadMachineValue(MachineRoot::LocalMachine, kMachineSettingsKey, "AutoCheckUpdate"));
    EXPECT_FALSE(ReadMachineValue(MachineRoot::CurrentUser, kMachineSettingsKey, "Toolbar"));
    // Only the program's own key goes.
    EXPECT_EQ(ReadMachineText(MachineRoot::CurrentUser, "SOFTWARE\\Other", "Keep"), "x");
}

// Removing only the vehicle lists must keep every program file. Removing the program settings must
// then delete the ini, the log and the help cache, while the Backup tree under the program folder
// keeps its record.
TEST_F(UninstallSettingsTest, ProgramSettingsTakeTheProgramsOwnFilesButNoBackup)
{
    fs::create_directories(CacheFolder() / "help");
    fs::create_directories(ProgramFolder() / "Backup" / "Golf" / "Data");
    test::WriteAll(ProgramIniFile(), "[Odavo]\r\n");
    test::WriteAll(LogFile(), "regel\r\n");
    test::WriteAll(CacheFolder() / "help" / "stamp", "x");
    test::WriteAll(ProgramFolder() / "Backup" / "Golf" / "Data" / "OVF2003", "record");

    // The first pass, with only the second option, shows that the vehicle-list option does not
    // touch files.
    EXPECT_TRUE(RemoveSelectedSettings({false, true}));
    EXPECT_TRUE(fs::exists(ProgramIniFile()));
    EXPECT_TRUE(fs::exists(CacheFolder() / "help" / "stamp"));

    // The second pass, with only the first option, removes the files that the first pass left.
    EXPECT_TRUE(RemoveSelectedSettings({true, false}));
    EXPECT_FALSE(fs::exists(ProgramIniFile()));
    EXPECT_FALSE(fs::exists(LogFile()));
    EXPECT_FALSE(fs::exists(env.cacheFolder() / "help"));
    EXPECT_EQ(test::ReadAll(ProgramFolder() / "Backup" / "Golf" / "Data" / "OVF2003"), "record");
}

TEST_F(UninstallSettingsTest, ProgramSettingsOnlyKeepTheVehicleLists)
{
    EXPECT_TRUE(RemoveSelectedSettings({true, false}));
    // Each program section is checked by name, so a failure reports which one remained.
    for (const char* section : {"Settings", "Settings\\Columns", "Graph", "Graph\\Colors", "Windows"}) {
        SCOPED_TRACE(section);
        EXPECT_FALSE(OdavoSectionExists(section));
    }
    EXPECT_EQ(GetSlotListSetting(1, "fuel", "a"), "Utrecht");
    EXPECT_EQ(GetSlotSetting(2, "CarName"), "Polo");
    // The settings file stays because the slot lists still live in it.
    EXPECT_TRUE(fs::exists(SettingsFile()));
}

TEST_F(UninstallSettingsTest, VehicleListsOnlyKeepTheProgramSettings)
{
    EXPECT_TRUE(RemoveSelectedSettings({false, true}));
    // The slot lists live under "MRU"; the program sections and the machine value must still read
    // back as seeded.
    EXPECT_FALSE(OdavoSectionExists("MRU"));
    EXPECT_EQ(GetRegistryOdavoSetting("Toolbar"), "yes");
    EXPECT_EQ(GetRegistryGraphSetting("Colour"), "yes");
    EXPECT_EQ(ReadMachineText(MachineRoot::LocalMachine, kMachineSettingsKey, "AutoCheckUpdate"), "1");
}

TEST_F(UninstallSettingsTest, StoreThatCannotBeChangedIsNotReportedAsSuccess)
{
    // A settings "file" that is a folder can be neither read nor replaced.
    fs::remove(SettingsFile());
    // A directory where the settings file should be makes the removal fail, so the result must be
    // false rather than true.
    fs::create_directories(SettingsFile() / "inside");
    EXPECT_FALSE(RemoveSelectedSettings({true, true}));
    // The failure report must use the "not all selected settings" wording.
    ReportSettingsRemoval(false);
    EXPECT_NE(presenter.last().text.find("Niet alle geselecteerde instellingen"), std::string::npos);
    // The directory is removed again after the checks.
    fs::remove_all(SettingsFile());
}

TEST_F(UninstallSettingsTest, QuestionsAndMessages)
{
    // The presenter replies to the next question with the queued answer, so the answer is set
    // before each call.
    presenter.answer(kAnswerYes);
    EXPECT_TRUE(ConfirmKeepEverything());
    EXPECT_EQ(presenter.last().text,
              "Geen instellingen en gegevens zullen worden verwijderd. Indien u Odavo verwijdert van het systeem, "
              "zullen gegevens achter blijven. Deze kunt u dan alleen handmatig verwijderen.\r\n\r\n"
              "Wilt u doorgaan zonder gegevens te verwijderen?");
    // This question offers Yes and No, and only Yes makes ConfirmKeepEverything return true.
    EXPECT_EQ(presenter.last().buttons, kButtonsYesNo);
    presenter.answer(kAnswerNo);
    EXPECT_FALSE(ConfirmKeepEverything());

    presenter.answer(kAnswerNo);
    EXPECT_FALSE(ConfirmRemoveSelected());
    // The removal question carries the title "QRX"; a No reply makes it return false.
    EXPECT_EQ(presenter.last().title, "QRX");
    EXPECT_EQ(presenter.last().text,
              "Weet u zeker dat u de geselecteerde instellingen wilt verwijderen uit de instellingen van Odavo?");
    presenter.answer(kAnswerYes);
    EXPECT_TRUE(ConfirmRemoveSelected());

    ReportSettingsRemoval(true);
    EXPECT_EQ(presenter.last().text,
              "De geselecteerde instellingen zijn succesvol verwijderd uit de instellingen van Odavo.");
    // The success report is expected to use the question icon.
    EXPECT_EQ(presenter.last().icon, kIconQuestion);
    // Nothing was removed by asking.
    EXPECT_EQ(GetRegistryOdavoSetting("Toolbar"), "yes");
}

}  // namespace
}  // namespace odavo
