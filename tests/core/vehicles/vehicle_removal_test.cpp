/*
 * Checks RemoveVehicle, which deletes a vehicle folder and then its slot settings, recent entry
 * and backup, and reports each case as Removed, Refused or Failed. Slot settings are removed only
 * when the slot still names the vehicle, and the backup only when its backup.ini names it.
 * Vehicles in another data folder are left alone. SetRemovalFaultHookForTesting installs a hook
 * that is shown each path before it is deleted; when the hook returns true, deleting that path
 * fails. The fixture clears the hook after every test. Messages and questions go to the fixture's
 * presenter.
 */
#include "vehicles/vehicle_removal.h"

#include "foundation/recent_list.h"
#include "foundation/settings.h"
#include "manager_test_support.h"
#include "store/active_vehicle.h"
#include "store/vehicle_config.h"
#include "vehicles/vehicle_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace odavo {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::VehicleIni;
using test::WriteAll;

class VehicleRemovalTest : public test::ManagerTest {
protected:
    // Each test gets an empty Backup folder under the test root, stored as the BackupFolder
    // setting.
    void SetUp() override
    {
        ManagerTest::SetUp();
        backupRoot = env.root() / "Backup";
        fs::create_directories(backupRoot);
        SaveRegistryOdavoSetting("BackupFolder", backupRoot.string());
    }
    void TearDown() override
    {
        // The fault hook is cleared here so a failing hook cannot affect later tests.
        SetRemovalFaultHookForTesting({});
        ManagerTest::TearDown();
    }

    // A vehicle with records, lists, an older backup subfolder, a slot with
    // its lists, a recent-vehicles entry and a backup.
    fs::path makeFullVehicle(const std::string& name, int slot)
    {
        // Besides the configuration, the vehicle gets a record file, a Data file and a kmr.422
        // subfolder.
        const fs::path folder = makeVehicle(name, VehicleIni(name, "ab-12-cd", "Jan", slot));
        WriteAll(folder / "32004.OVF", std::string(64, 'x'));
        WriteAll(folder / "Data" / "info.txt", "notities");
        fs::create_directories(folder / "kmr.422");
        WriteAll(folder / "kmr.422" / "convert.ini", "[x]\r\n");
        SaveSlotSetting(slot, "CarName", name);
        SaveSlotListSetting(slot, "fuel", "a", "Utrecht");
        SaveSlotListSetting(slot, "remarks", "a", "Klant");
        AddRecentItem(kRecentCarsSection, (env.dataFolder() / name).string());
        // The backup folder is named after the slot number. Its backup.ini names this data folder
        // and vehicle, which the removal checks before it deletes the backup.
        const fs::path backup = backupRoot / std::to_string(slot);
        fs::create_directories(backup / "Data");
        WriteAll(backup / (name + ".ini"), "[general]\r\n");
        WriteAll(backup / "Data" / "info.txt", "x");
        WriteAll(backup / "backup.ini", "[Backup Data]\r\nCarFolder=" + env.dataFolder().string() +
                                            "\r\nCarName=" + name + "\r\nIdent=" + std::to_string(slot) + "\r\n");
        return folder;
    }

    fs::path backupRoot;
};

// Golf in slot 3 is removed; Polo in slot 4 serves as the control.
TEST_F(VehicleRemovalTest, RemovesFolderSettingsSlotRecentEntryAndBackup)
{
    const fs::path folder = makeFullVehicle("Golf", 3);
    makeFullVehicle("Polo", 4);

    const RemovalResult result = RemoveVehicle(env.dataFolder(), "Golf");
    EXPECT_EQ(result.outcome, RemovalOutcome::Removed);
    // symlink_status is used so that a leftover link would count as not removed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder)));
    // Slot settings live in the "MRU\<slot>" section, so the whole section for slot 3 is gone.
    EXPECT_FALSE(OdavoSectionExists("MRU\\3"));
    EXPECT_FALSE(fs::exists(backupRoot / "3"));
    EXPECT_EQ(ReadRecentList(kRecentCarsSection),
              std::vector<std::string>{(env.dataFolder() / "Polo").string()});
    EXPECT_TRUE(presenter.messages().empty());

    // The other vehicle keeps everything.
    EXPECT_TRUE(fs::exists(env.dataFolder() / "Polo" / "Polo.ini"));
    EXPECT_EQ(GetSlotListSetting(4, "fuel", "a"), "Utrecht");
    EXPECT_TRUE(fs::exists(backupRoot / "4" / "backup.ini"));
    // Only the vehicle's own folder is deleted, never the data folder that holds it.
    EXPECT_TRUE(fs::is_directory(env.dataFolder()));
}

// Removing the open vehicle closes it and empties ActiveCar.
TEST_F(VehicleRemovalTest, RemovingTheOpenVehicleLeavesNoVehicleOpen)
{
    makeFullVehicle("Golf", 3);
    SetActiveVehicleName("Golf");
    ASSERT_EQ(OpenVehicle("Golf"), OpenVehicleOutcome::Opened);
    ASSERT_EQ(VehicleSlot(VehicleIniPath()), 3);

    EXPECT_EQ(RemoveVehicle(env.dataFolder(), "Golf").outcome, RemovalOutcome::Removed);
    EXPECT_FALSE(IsVehicleActive());
    EXPECT_EQ(GetRegistryOdavoSetting("ActiveCar"), "");
    // Ending the use did not bring the configuration back.
    EXPECT_FALSE(fs::exists(env.dataFolder() / "Golf"));
}

TEST_F(VehicleRemovalTest, RemovingAnotherVehicleKeepsTheOpenOne)
{
    makeFullVehicle("Golf", 3);
    makeFullVehicle("Polo", 4);
    SetActiveVehicleName("Polo");
    ASSERT_EQ(OpenVehicle("Polo"), OpenVehicleOutcome::Opened);
    EXPECT_EQ(RemoveVehicle(env.dataFolder(), "Golf").outcome, RemovalOutcome::Removed);
    EXPECT_EQ(ActiveVehicle().name, "Polo");
}

// A vehicle with the same name in another data folder is removed, but the open Golf here stays
// open with its configuration in place.
TEST_F(VehicleRemovalTest, RemovingANamesakeInAnotherDataFolderKeepsTheOpenOne)
{
    makeFullVehicle("Golf", 3);
    SetActiveVehicleName("Golf");
    ASSERT_EQ(OpenVehicle("Golf"), OpenVehicleOutcome::Opened);
    const fs::path otherData = env.root() / "ander";
    fs::create_directories(otherData / "Golf");
    // The namesake uses slot 5, so the open vehicle's slot 3 settings are not part of this
    // removal.
    WriteAll(otherData / "Golf" / "Golf.ini", VehicleIni("Golf", "xy-99-zz", "Piet", 5));

    EXPECT_EQ(RemoveVehicle(otherData, "Golf").outcome, RemovalOutcome::Removed);
    EXPECT_FALSE(fs::exists(otherData / "Golf"));
    EXPECT_TRUE(IsVehicleActive());
    EXPECT_EQ(ActiveVehicle().name, "Golf");
    EXPECT_TRUE(fs::exists(env.dataFolder() / "Golf" / "Golf.ini"));
}

// Slot 0 means the vehicle has no slot. Removing it leaves slot 1 and the user's own files in
// Backup/0 untouched.
TEST_F(VehicleRemovalTest, VehicleWithoutSlotTouchesNoSettingsAndNoBackupZero)
{
    makeVehicle("Golf", VehicleIni("Golf", "ab-12-cd", "Jan", 0));
    SaveSlotSetting(1, "CarName", "Polo");
    fs::create_directories(backupRoot / "0");
    WriteAll(backupRoot / "0" / "eigen.txt", "van de gebruiker");

    EXPECT_EQ(RemoveVehicle(env.dataFolder(), "Golf").outcome, RemovalOutcome::Removed);
    EXPECT_EQ(GetSlotSetting(1, "CarName"), "Polo");
    EXPECT_EQ(ReadAll(backupRoot / "0" / "eigen.txt"), "van de gebruiker");
}

// Slot 5's CarName is Polo, not Golf, so its lists are kept.
TEST_F(VehicleRemovalTest, SlotTakenOverByAnotherVehicleKeepsItsLists)
{
    makeVehicle("Golf", VehicleIni("Golf", "ab-12-cd", "Jan", 5));
    SaveSlotSetting(5, "CarName", "Polo");
    SaveSlotListSetting(5, "fuel", "a", "Breda");
    EXPECT_EQ(RemoveVehicle(env.dataFolder(), "Golf").outcome, RemovalOutcome::Removed);
    EXPECT_EQ(GetSlotListSetting(5, "fuel", "a"), "Breda");
}

// The backup.ini in Backup/6 names Polo, so the folder is kept and no message is shown.
TEST_F(VehicleRemovalTest, BackupFolderOfAnotherVehicleIsLeftAlone)
{
    makeVehicle("Golf", VehicleIni("Golf", "ab-12-cd", "Jan", 6));
    fs::create_directories(backupRoot / "6");
    WriteAll(backupRoot / "6" / "backup.ini", "[Backup Data]\r\nCarName=Polo\r\n");
    EXPECT_EQ(RemoveVehicle(env.dataFolder(), "Golf").outcome, RemovalOutcome::Removed);
    EXPECT_TRUE(fs::exists(backupRoot / "6" / "backup.ini"));
    EXPECT_TRUE(presenter.messages().empty());
}

TEST_F(VehicleRemovalTest, BackupThatCannotBeDeletedIsReported)
{
    makeFullVehicle("Golf", 3);
    // The hook fails only the backup.ini delete; the vehicle itself is still reported as Removed.
    SetRemovalFaultHookForTesting([&](const fs::path& p) { return p.filename() == "backup.ini"; });
    EXPECT_EQ(RemoveVehicle(env.dataFolder(), "Golf").outcome, RemovalOutcome::Removed);
    ASSERT_EQ(presenter.messages().size(), 1u);
    // The single information message names the backup folder the user must delete by hand.
    EXPECT_EQ(presenter.last().text, "U dient de map: " + (backupRoot / "3").string() + "\r\nzelf te verwijderen.");
    EXPECT_EQ(presenter.last().icon, kIconInformation);
}

// A folder link and a file link inside the vehicle folder are deleted as links. The files they
// point to, even nested ones, keep their content.
TEST_F(VehicleRemovalTest, LinkInsideTheVehicleFolderIsRemovedNotFollowed)
{
    const fs::path outside = env.root() / "outside";
    fs::create_directories(outside / "deep");
    WriteAll(outside / "keep.txt", "blijft");
    WriteAll(outside / "deep" / "keep2.txt", "blijft ook");
    const fs::path folder = makeVehicle("Golf", VehicleIni("Golf", "ab-12-cd", "Jan", 0));
    fs::create_directory_symlink(outside, folder / "Data" / "link-to-folder");
    fs::create_symlink(outside / "keep.txt", folder / "link-to-file.OVF");

    EXPECT_EQ(RemoveVehicle(env.dataFolder(), "Golf").outcome, RemovalOutcome::Removed);
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder)));
    EXPECT_EQ(ReadAll(outside / "keep.txt"), "blijft");
    EXPECT_EQ(ReadAll(outside / "deep" / "keep2.txt"), "blijft ook");
}

// When the vehicle folder is itself a link, only the link goes. The target folder stays and is
// named in a message as something to delete by hand.
TEST_F(VehicleRemovalTest, VehicleFolderThatIsALinkLosesOnlyTheLink)
{
    const fs::path elsewhere = env.root() / "elsewhere" / "Golf";
    fs::create_directories(elsewhere);
    WriteAll(elsewhere / "Golf.ini", VehicleIni("Golf", "ab-12-cd", "Jan", 0));
    fs::create_directory_symlink(elsewhere, env.dataFolder() / "Golf");
    // The linked folder still shows up as a vehicle row before the removal.
    ASSERT_EQ(ManagerRows(env.dataFolder()).size(), 1u);

    EXPECT_EQ(RemoveVehicle(env.dataFolder(), "Golf").outcome, RemovalOutcome::Removed);
    EXPECT_FALSE(fs::exists(fs::symlink_status(env.dataFolder() / "Golf")));
    EXPECT_TRUE(fs::exists(elsewhere / "Golf.ini"));
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, "U dient de map: " + elsewhere.string() + "\r\nzelf te verwijderen.");
}

TEST_F(VehicleRemovalTest, NamesThatLeaveTheDataFolderAreRefused)
{
    // A vehicle one level up that ".." or a path could reach.
    const fs::path above = env.root() / "Victim";
    fs::create_directories(above);
    WriteAll(above / "Victim.ini", "[general]\r\n");
    makeVehicle("Golf", VehicleIni("Golf", "ab-12-cd", "Jan"));

    // Each name is either empty, a dot form, an absolute path or a path with more than one part.
    // Each is refused with exactly one message, and nothing above, inside or beside the data
    // folder is touched.
    for (const char* name : {"..", ".", "", "../Victim", "Golf/..", "/tmp", "Golf/Data"}) {
        SCOPED_TRACE(name);
        // The presenter is cleared for each name so the count checks one message per refusal.
        presenter.clear();
        const RemovalResult result = RemoveVehicle(env.dataFolder(), name);
        EXPECT_EQ(result.outcome, RemovalOutcome::Refused);
        ASSERT_EQ(presenter.messages().size(), 1u);
    }
    EXPECT_TRUE(fs::exists(above / "Victim.ini"));
    EXPECT_TRUE(fs::exists(env.dataFolder() / "Golf" / "Golf.ini"));
    EXPECT_TRUE(fs::exists(env.dataFolder() / "Golf" / "Data"));
    // Refusals are also written to the log.
    EXPECT_NE(logText().find("Voertuig niet verwijderd"), std::string::npos);

    // Not a vehicle (no configuration) and no data folder at all.
    fs::create_directories(env.dataFolder() / "Loose");
    EXPECT_EQ(RemoveVehicle(env.dataFolder(), "Loose").outcome, RemovalOutcome::Refused);
    EXPECT_TRUE(fs::exists(env.dataFolder() / "Loose"));
    EXPECT_EQ(RemoveVehicle({}, "Golf").outcome, RemovalOutcome::Refused);
    EXPECT_TRUE(fs::exists(env.dataFolder() / "Golf" / "Golf.ini"));
}

// A file that cannot be deleted stops the removal: the configuration is kept
// so the vehicle stays listed, and so do its settings and its backup.
TEST_F(VehicleRemovalTest, FailureHalfWayKeepsTheVehicleListed)
{
    const fs::path folder = makeFullVehicle("Golf", 3);
    // The hook fails one file inside Data, partway through the deletion.
    SetRemovalFaultHookForTesting([&](const fs::path& p) { return p == folder / "Data" / "info.txt"; });

    const RemovalResult result = RemoveVehicle(env.dataFolder(), "Golf");
    EXPECT_EQ(result.outcome, RemovalOutcome::Failed);
    EXPECT_EQ(result.failedPath, folder / "Data" / "info.txt");
    // The failure text lists the vehicle folder and its backup folder, each indented four spaces,
    // as folders the user can delete.
    EXPECT_EQ(result.failureText,
              "Niet alle bestanden konden worden verwijderd.\r\n\r\nOplossing:\r\n"
              "-U kunt de overgebleven mappen zelf verwijderen:\r\n    " +
                  (env.dataFolder() / "Golf").string() + "\r\n    " + (backupRoot / "3").string() +
                  "\r\n\r\nAls u op de knop Map openen klikt kunt u de mappen direct verwijderen.\r\n");
    // The configuration is still present, so the vehicle is still listed.
    EXPECT_TRUE(fs::exists(folder / "Golf.ini"));
    ASSERT_EQ(ManagerRows(env.dataFolder()).size(), 1u);
    // The slot lists, the backup and the recent entry are all kept when the deletion fails.
    EXPECT_EQ(GetSlotListSetting(3, "fuel", "a"), "Utrecht");
    EXPECT_TRUE(fs::exists(backupRoot / "3" / "backup.ini"));
    EXPECT_EQ(ReadRecentList(kRecentCarsSection).size(), 1u);
    EXPECT_NE(logText().find("BHR_ Verwijderen van [Golf] gestopt bij"), std::string::npos);

    // Once the cause is gone a second attempt finishes the job.
    SetRemovalFaultHookForTesting({});
    // With the hook cleared, the same call deletes what is left, including the slot 3 section.
    EXPECT_EQ(RemoveVehicle(env.dataFolder(), "Golf").outcome, RemovalOutcome::Removed);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_FALSE(OdavoSectionExists("MRU\\3"));
}

// The same with a real read-only subfolder. The super-user may delete in a
// read-only folder, so there the folder is also made immutable when the file
// system allows it.
TEST_F(VehicleRemovalTest, ReadOnlySubfolderStopsTheRemoval)
{
    const fs::path folder = makeFullVehicle("Golf", 3);
    const fs::path locked = folder / "Data";
    // Owner read and execute only: files in Data can be listed but not deleted by a normal user.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    bool immutable = false;
    // For the super-user, chattr +i makes the folder immutable. If that fails, the permissions are
    // restored and the test is skipped.
    if (geteuid() == 0) {
        immutable = std::system(("chattr +i '" + locked.string() + "' 2>/dev/null").c_str()) == 0;
        if (!immutable) {
            fs::permissions(locked, fs::perms::owner_all);
            GTEST_SKIP() << "cannot make a folder read-only for the super-user here";
        }
    }
    // The result is kept, and the folder is unlocked and made writable again before any check, so
    // the test root can be cleaned up afterwards.
    const RemovalResult result = RemoveVehicle(env.dataFolder(), "Golf");
    if (immutable)
        std::system(("chattr -i '" + locked.string() + "'").c_str());
    fs::permissions(locked, fs::perms::owner_all);

    EXPECT_EQ(result.outcome, RemovalOutcome::Failed);
    EXPECT_FALSE(result.failureText.empty());
    EXPECT_TRUE(fs::exists(folder / "Golf.ini"));
    EXPECT_EQ(ManagerRows(env.dataFolder()).size(), 1u);
    // After the failure the slot still names Golf.
    EXPECT_EQ(GetSlotSetting(3, "CarName"), "Golf");
}

// DeleteFolderTree returns no value when it succeeds. The recording hook never fails, so it only
// logs the order of deletes: the named file is deleted just before the folder itself, after
// everything else.
TEST_F(VehicleRemovalTest, DeleteFolderTreeRemovesTheNamedFileLast)
{
    const fs::path folder = env.root() / "tree";
    fs::create_directories(folder / "a" / "b");
    WriteAll(folder / "a" / "b" / "f", "1");
    WriteAll(folder / "last.ini", "2");
    WriteAll(folder / "z.OVF", "3");
    std::vector<fs::path> order;
    SetRemovalFaultHookForTesting([&](const fs::path& p) {
        order.push_back(p);
        return false;
    });
    EXPECT_FALSE(DeleteFolderTree(folder, "last.ini").has_value());
    EXPECT_FALSE(fs::exists(folder));
    // At least the named file, the root and one other path must be recorded before indexing from
    // the end.
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[order.size() - 2], folder / "last.ini");
    EXPECT_EQ(order.back(), folder);
}

TEST_F(VehicleRemovalTest, QuestionAcceptsOnlyJa)
{
    presenter.answer(kAnswerNo);
    // The name is quoted in the question exactly as passed, in lower case here. The question also
    // warns that the backup files are removed.
    EXPECT_FALSE(ConfirmVehicleRemoval("golf"));
    EXPECT_EQ(presenter.last().text,
              "Bij het verwijderen van dit voertuig zullen ook de back-up bestanden worden verwijderd.\r\n\r\n"
              "Weet u zeker dat u 'golf' wilt verwijderen?");
    EXPECT_EQ(presenter.last().buttons, kButtonsYesNo);
    EXPECT_EQ(presenter.last().icon, kIconQuestion);
    presenter.answer(kAnswerYes);
    EXPECT_TRUE(ConfirmVehicleRemoval("golf"));
}

}  // namespace
}  // namespace odavo
