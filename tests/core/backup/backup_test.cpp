/*
 * Exercises BackupVehicles, ListBackups, RestoreBackupRow and MakeBackup on a temporary data
 * folder. Backups are expected to land in folders named by the vehicle's Ident, each described by
 * a backup.ini that the listing reads. snapshot and differences compare whole folder trees, so a
 * test can assert that a failed or refused operation changed nothing. The fixture sets the date
 * format, the backup folder setting and the active data folder. A scripted presenter records the
 * messages shown and supplies answers to questions, and a copy fault hook makes chosen copies fail
 * so the tests can check what a run keeps on failure.
 */
#include "backup/backup.h"

#include "demo/demo_vehicle.h"
#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/regional.h"
#include "foundation/settings.h"
#include "scripted_presenter.h"
#include "store/active_vehicle.h"
#include "store/vehicle_config.h"
#include "store/vehicle_lock.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace odavo {
namespace {
namespace fs = std::filesystem;
using test::ReadAll;
using test::WriteAll;

// Every file and link below a folder: relative path -> bytes (or "link:" + target).
// A restore makes a missing "Data" folder, so folders are left out.
std::map<std::string, std::string> snapshot(const fs::path& root)
{
    // std::map keeps the names sorted, so differences lists them in path order.
    std::map<std::string, std::string> out;
    // A missing root gives an empty map, so comparing a deleted folder shows every file as gone.
    if (!fs::exists(root))
        return out;
    // recursive_directory_iterator does not follow directory links by default, so a linked folder
    // shows up as one "link:" entry, not as the files it points to.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        // Keys are relative, so two trees under different roots can be compared.
        const std::string rel = fs::relative(it->path(), root).string();
        if (it->is_symlink())
            out[rel] = "link:" + fs::read_symlink(it->path()).string();
        else if (it->is_regular_file())
            out[rel] = ReadAll(it->path());
    }
    return out;
}

// The names whose content differs or that only one side has ("" when equal).
std::string differences(const std::map<std::string, std::string>& a,
                        const std::map<std::string, std::string>& b)
{
    // For example, a = {x: 1} and b = {x: 2, y: 3} gives "x (anders) y (nieuw) ".
    std::string out;
    for (const auto& [name, bytes] : a)
        if (auto it = b.find(name); it == b.end() || it->second != bytes)
            out += name + (it == b.end() ? " (weg) " : " (anders) ");
    // This second pass catches names that exist only in b; the first pass has already reported
    // names changed or missing in b.
    for (const auto& [name, bytes] : b)
        if (!a.contains(name))
            out += name + " (nieuw) ";
    return out;
}

class BackupTest : public ::testing::Test {
protected:
    // The dash separator shows up in the listing's created column, while the dd/MM/yy format with
    // slashes is the form of the LastBackup and NextBackup settings.
    void SetUp() override
    {
        SetLocaleDateSeparatorForTesting("-");
        SaveRegistryOdavoSetting("DateFormat", "dd/MM/yy");
        data = env.dataFolder();
        backup = env.root() / "backup";
        SaveRegistryOdavoSetting("BackupFolder", backup.string());
        SetActiveDataFolder(data);
    }
    // Resets the process-wide hook, folder and separator so a later test does not inherit failing
    // copies or this test's data folder.
    void TearDown() override
    {
        SetBackupCopyFaultHookForTesting({});
        SetActiveDataFolder({});
        SetLocaleDateSeparatorForTesting("/");
    }

    // Each vehicle's record file holds records + name, so by default golf's record file reads
    // "abcgolf" and no two vehicles share bytes.
    fs::path vehicle(const std::string& name, int ident, const std::string& records = "abc")
    {
        const fs::path folder = data / name;
        fs::create_directories(folder / "Data");
        WriteAll(folder / (name + ".ini"), "[general]\r\nVersion=423\r\nIdent=" + std::to_string(ident) +
                                               "\r\nDescription=" + name + "\r\n");
        WriteAll(folder / "32004.OVF", records + name);
        WriteAll(folder / "Data" / "links.ini", "[x]\r\na=" + name + "\r\n");
        return folder;
    }

    // The "week" interval puts NextBackup one week after LastBackup, as the round-trip test
    // checks.
    BackupRun run(bool moveDates = true) { return BackupVehicles(data, backup, "week", moveDates); }

    // On a miss, this records a test failure but still returns an empty row, so the caller can go
    // on.
    BackupRow rowFor(const std::string& ident)
    {
        for (const BackupRow& row : ListBackups(backup))
            if (row.ident == ident)
                return row;
        ADD_FAILURE() << "no row " << ident;
        return {};
    }

    test::TestEnvironment env;
    // Holds every message the code shows and the answer given to its next question.
    test::ScriptedPresenter presenter;
    fs::path data, backup;
};

TEST_F(BackupTest, RoundTripOfTheHeavyDemoAndAFixtureIsByteIdentical)
{
    DemoOptions heavy;
    heavy.heavy = true;
    ASSERT_TRUE(WriteDemoVehicle(data, heavy).ok);
    // The demo vehicle gets Ident 7 so that it has an Ident of its own to be backed up under, next
    // to golf's 3.
    ASSERT_TRUE(WriteVehicleValue(VehicleIniPath(data, kDemoVehicleName), "general", "Ident", "7"));
    const fs::path golf = data / "Golf";
    fs::create_directories(golf / "Data");
    fs::copy_file(fs::path(ODAVO_FIXTURES_DIR) / "vehicle" / "Golf" / "Golf.ini", golf / "Golf.ini");
    ASSERT_TRUE(WriteVehicleValue(golf / "Golf.ini", "general", "Ident", "3"));
    // The explicit length of 5 keeps the NUL byte; the bytes also include CR LF and 0xff, so any
    // text conversion in the copy would show up.
    WriteAll(golf / "32004.OVF", std::string("\0\x01\xff\r\n", 5));
    WriteAll(golf / "Data" / "info.txt", "notities\r\n");
    // A relative link, which the backup must keep as a link with the same target rather than copy
    // the file it points to.
    fs::create_symlink("32004.OVF", golf / "link.OVF");
    const auto before = snapshot(data);

    const BackupRun r = run();
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.complete());
    EXPECT_TRUE(presenter.messages().empty());
    // The dates come from the test clock; NextBackup is one week later because of the "week"
    // interval.
    EXPECT_EQ(GetRegistryOdavoSetting("LastBackup"), "15/03/04");
    EXPECT_EQ(GetRegistryOdavoSetting("NextBackup"), "22/03/04");
    EXPECT_EQ(fs::read_symlink(backup / "3" / "link.OVF"), "32004.OVF");

    const std::vector<BackupRow> rows = ListBackups(backup);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "demoauto");
    EXPECT_EQ(rows[0].location, data.string());
    // The created column uses the dash separator from SetUp, with two spaces before the time.
    EXPECT_EQ(rows[0].created, "15-03-04  12:00:00");
    EXPECT_EQ(rows[1].name, "golf");
    EXPECT_EQ(rows[1].ident, "3");

    // The data folder is emptied, so the restores must rebuild everything, including the link, for
    // the snapshots to match.
    fs::remove_all(data);
    fs::create_directories(data);
    for (const BackupRow& row : rows)
        EXPECT_TRUE(RestoreBackupRow(row, false, data).restored);
    EXPECT_EQ(differences(snapshot(data), before), "");
}

TEST_F(BackupTest, AFailedCopyKeepsThePreviousBackupAndTheDates)
{
    vehicle("golf", 1);
    vehicle("polo", 2);
    ASSERT_TRUE(run().ok);
    const auto previous = snapshot(backup);
    vehicle("golf", 1, "changed");
    // The clock is moved forward so that a run that wrongly updated the dates would be visible in
    // LastBackup.
    env.clock().set({2004, 4, 1, 9, 0, 0, 4});
    int copies = 0;
    // The hook lets copies one to four through and fails the fifth and every later one; the
    // message below shows the failure falls on polo.
    SetBackupCopyFaultHookForTesting([&](const fs::path&) { return ++copies < 5; });
    const BackupRun r = run();
    EXPECT_FALSE(r.ok);
    // Golf was changed and copied before the failure, yet the backup folder is exactly as it was
    // before the run.
    EXPECT_EQ(differences(snapshot(backup), previous), "");
    EXPECT_EQ(GetRegistryOdavoSetting("LastBackup"), "15/03/04");
    ASSERT_FALSE(presenter.messages().empty());
    EXPECT_NE(presenter.last().text.find("Het maken van de back-up is afgebroken omdat er een fout optrad: "),
              std::string::npos);
    EXPECT_NE(presenter.last().text.find("polo"), std::string::npos); // the vehicle that failed
    ASSERT_FALSE(r.vehicles.empty());
    EXPECT_EQ(r.vehicles.back().status, VehicleOutcome::Status::Failed);

    // Without the fault the next run replaces it.
    SetBackupCopyFaultHookForTesting({});
    ASSERT_TRUE(run().ok);
    // With the fault gone, the same change to golf now reaches the backup and the dates move
    // forward.
    EXPECT_EQ(ReadAll(backup / "1" / "32004.OVF"), "changedgolf");
    EXPECT_EQ(GetRegistryOdavoSetting("LastBackup"), "01/04/04");
}

TEST_F(BackupTest, OnlyTheProgramsOwnBackupsAndFilesAreReplaced)
{
    vehicle("golf", 1);
    ASSERT_TRUE(run().ok);
    // Foreign things in and beside the backup folder.
    fs::create_directories(backup / "fotos");
    // Folder "fotos" is not named by an Ident, and folder "9" has a backup.ini but matches no
    // vehicle; both must survive.
    WriteAll(backup / "fotos" / "backup.ini", "[Backup Data]\r\nCarFolder=/x\r\nCarName=x\r\n");
    fs::create_directories(backup / "9");
    WriteAll(backup / "9" / "backup.ini", "[Backup Data]\r\nCarFolder=/x\r\nCarName=x\r\n");
    fs::create_directories(backup / "1" / "eigen");
    WriteAll(backup / "1" / "eigen" / "notitie.txt", "van mij");
    WriteAll(data / "golf" / "32004.OVF", "nieuw");
    ASSERT_TRUE(run().ok);
    EXPECT_EQ(ReadAll(backup / "fotos" / "backup.ini"), "[Backup Data]\r\nCarFolder=/x\r\nCarName=x\r\n");
    EXPECT_TRUE(fs::exists(backup / "9" / "backup.ini"));
    EXPECT_EQ(ReadAll(backup / "1" / "eigen" / "notitie.txt"), "van mij");
    EXPECT_EQ(ReadAll(backup / "1" / "32004.OVF"), "nieuw");
    // Both folders hold a backup.ini, so having that file alone does not make a folder the
    // program's own.
    EXPECT_TRUE(IsOwnBackupFolder(backup / "1"));
    EXPECT_FALSE(IsOwnBackupFolder(backup / "9"));
    // A vehicle that is gone loses its backup with the next complete run.
    vehicle("polo", 2);
    ASSERT_TRUE(run().ok);
    // Polo had a backup in folder 2; once polo is gone from the data folder, the next complete run
    // removes that backup.
    fs::remove_all(data / "polo");
    ASSERT_TRUE(run().ok);
    EXPECT_FALSE(fs::exists(backup / "2"));
    // Nothing is left behind in the staging area.
    for (const auto& entry : fs::directory_iterator(backup))
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
}

TEST_F(BackupTest, SkippedVehiclesAreToldAndMakeTheRunIncomplete)
{
    vehicle("golf", 4);
    // Golf and polo share Ident 4, and saab has 0; the two messages below name polo and saab as
    // the ones skipped.
    vehicle("polo", 4); // the same number
    vehicle("saab", 0);
    std::vector<std::string> names;
    // Together with golf, the 105 vehicles with Idents 10 to 114 give 106 backups and 106 Done
    // outcomes.
    for (int i = 0; i < 105; ++i) // more than the 101 folders of old
        vehicle("v" + std::to_string(i), 10 + i);
    const BackupRun r = run();
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.complete());
    ASSERT_EQ(presenter.messages().size(), 2u);
    EXPECT_EQ(presenter.messages()[0].text, VehicleWithoutIdentMessage("polo", data.string()));
    EXPECT_EQ(presenter.messages()[1].text, VehicleWithoutIdentMessage("saab", data.string()));
    // The duplicate Ident does not let polo's bytes replace golf's in folder 4.
    EXPECT_EQ(ReadAll(backup / "4" / "32004.OVF"), "abcgolf"); // not overwritten by polo
    EXPECT_EQ(ListBackups(backup).size(), 106u);
    int done = 0;
    for (const VehicleOutcome& v : r.vehicles)
        done += v.status == VehicleOutcome::Status::Done;
    EXPECT_EQ(done, 106);
}

TEST_F(BackupTest, BadFoldersAreRefusedWithoutTouchingAnything)
{
    vehicle("golf", 1);
    const auto dataBefore = snapshot(data);
    struct Case {
        fs::path folder;
        std::string message;
    } cases[] = {
        {data / "backup", BackupFoldersNestedMessage((data / "backup").string(), data.string())},
        {data, BackupFoldersNestedMessage(data.string(), data.string())},
        {env.root(), BackupFoldersNestedMessage(env.root().string(), data.string())},
    };
    // The three cases are a folder inside the data folder, the data folder itself, and a folder
    // that contains it; each gives only the nesting message.
    for (const Case& c : cases) {
        presenter.clear();
        EXPECT_FALSE(BackupVehicles(data, c.folder, "week", true).ok);
        ASSERT_EQ(presenter.messages().size(), 1u);
        EXPECT_EQ(presenter.last().text, c.message);
    }
    WriteAll(env.root() / "bestand", "x");
    presenter.clear();
    // The path is a regular file, so the backup folder cannot be opened, and the file must keep
    // its content.
    EXPECT_FALSE(BackupVehicles(data, env.root() / "bestand", "week", true).ok);
    EXPECT_EQ(presenter.messages()[0].text, BackupFolderNotOpenedMessage((env.root() / "bestand").string()));
    EXPECT_EQ(ReadAll(env.root() / "bestand"), "x");
    EXPECT_EQ(differences(snapshot(data), dataBefore), "");
    EXPECT_EQ(GetRegistryOdavoSetting("LastBackup"), "");
}

// A "Data" folder that is a link (to another disk, say) is backed up as that
// link, once, and comes back as that link.
TEST_F(BackupTest, AVehicleWhoseDataFolderIsALinkIsBackedUpAndRestored)
{
    const fs::path golf = vehicle("golf", 1);
    const fs::path elsewhere = env.root() / "elders" / "golf-data";
    fs::create_directories(elsewhere);
    WriteAll(elsewhere / "bon.txt", "bon");
    fs::remove_all(golf / "Data");
    // The Data folder is replaced by an absolute link to a folder outside the vehicle.
    fs::create_symlink(elsewhere, golf / "Data");
    vehicle("polo", 2);
    const auto before = snapshot(data);

    const BackupRun r = run();
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.complete());
    EXPECT_TRUE(presenter.messages().empty());
    ASSERT_TRUE(fs::is_symlink(backup / "1" / "Data"));
    // The link keeps its absolute target; the linked-to files are not copied into the backup.
    EXPECT_EQ(fs::read_symlink(backup / "1" / "Data"), elsewhere);
    // The next run replaces the link like any other file.
    ASSERT_TRUE(run().ok);
    EXPECT_EQ(fs::read_symlink(backup / "1" / "Data"), elsewhere);

    // Over the vehicle as it is, and into an empty data folder.
    WriteAll(golf / "32004.OVF", "later");
    // The first restore goes over the existing, changed vehicle; the restores after the wipe
    // rebuild from nothing.
    EXPECT_TRUE(RestoreBackupRow(rowFor("1"), false, data).restored);
    EXPECT_EQ(differences(snapshot(data), before), "");
    fs::remove_all(data);
    fs::create_directories(data);
    EXPECT_TRUE(RestoreBackupRow(rowFor("1"), false, data).restored);
    EXPECT_TRUE(RestoreBackupRow(rowFor("2"), false, data).restored);
    EXPECT_EQ(differences(snapshot(data), before), "");
    // Restoring the link leaves the folder it points to untouched.
    EXPECT_EQ(ReadAll(elsewhere / "bon.txt"), "bon");
}

// Only what the program wrote into its backup folder is its own: a note the
// user keeps there survives the next backup (and the window says so), and a
// restore leaves it out of the vehicle.
TEST_F(BackupTest, TheUsersOwnFilesInABackupFolderAreKeptAndNamed)
{
    const fs::path golf = vehicle("golf", 1);
    WriteAll(golf / "42004.OVF", "april");
    // MakeBackup uses the BackupFolder setting from SetUp, so it writes into backup.
    ASSERT_TRUE(MakeBackup(false));
    EXPECT_TRUE(presenter.messages().empty());
    WriteAll(backup / "1" / "mijn-notities.txt", "van mij");
    WriteAll(backup / "1" / "Data" / "eigen.txt", "ook van mij");
    // 42004.OVF was copied by the first backup and is now removed from the vehicle, so the next
    // backup must drop it while keeping the user's two files.
    fs::remove(golf / "42004.OVF");
    WriteAll(golf / "32004.OVF", "nieuw");

    ASSERT_TRUE(MakeBackup(false));
    EXPECT_EQ(ReadAll(backup / "1" / "mijn-notities.txt"), "van mij");
    EXPECT_EQ(ReadAll(backup / "1" / "Data" / "eigen.txt"), "ook van mij");
    EXPECT_EQ(ReadAll(backup / "1" / "32004.OVF"), "nieuw");
    EXPECT_FALSE(fs::exists(backup / "1" / "42004.OVF"));  // the program's own, no longer in the vehicle
    ASSERT_EQ(presenter.messages().size(), 1u);
    // The message lists each kept path after "\r\n-".
    EXPECT_EQ(presenter.last().text,
              "Deze bestanden in de back-up map zijn niet door Odavo gemaakt en zijn bewaard:\r\n-" +
                  (backup / "1" / "Data" / "eigen.txt").string() + "\r\n-" +
                  (backup / "1" / "mijn-notities.txt").string());

    // The vehicle's snapshot is taken after the second backup, so equality after the restore shows
    // the user's notes were not copied into the vehicle.
    const auto vehicleBefore = snapshot(golf);
    WriteAll(golf / "32004.OVF", "later");
    ASSERT_TRUE(RestoreBackupRow(rowFor("1"), false, data).restored);
    EXPECT_EQ(differences(snapshot(golf), vehicleBefore), "");
}

// A backup made before the program listed its files: what changed after its
// "backup.ini" was written is the user's.
TEST_F(BackupTest, AnOlderBackupWithoutAListKeepsWhatWasChangedAfterIt)
{
    vehicle("golf", 1);
    ASSERT_TRUE(run().ok);
    const fs::path ini = backup / "1" / "backup.ini";
    std::string text = ReadAll(ini);
    // Cutting from "[Bestanden]" to the end removes the file list; erase throws if the run did not
    // write that section.
    text.erase(text.find("[Bestanden]"));
    WriteAll(ini, text);
    WriteAll(backup / "1" / "oud.OVF", "oud");
    WriteAll(backup / "1" / "notitie.txt", "van mij");
    // The ini's write time is the boundary: oud.OVF is made older than it and counts as the
    // program's, while notitie.txt is newer and counts as the user's.
    const auto written = fs::last_write_time(ini);
    fs::last_write_time(backup / "1" / "oud.OVF", written - std::chrono::hours(1));
    fs::last_write_time(backup / "1" / "notitie.txt", written + std::chrono::hours(1));

    const BackupRun r = run();
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(fs::exists(backup / "1" / "oud.OVF"));
    EXPECT_EQ(ReadAll(backup / "1" / "notitie.txt"), "van mij");
    // keptFiles reports only the newer file; the older one was removed.
    EXPECT_EQ(r.keptFiles, std::vector<fs::path>{backup / "1" / "notitie.txt"});
}

// A restore into a vehicle that another program is changing waits for its
// lock like every other change; one kept busy for the whole wait is refused
// and the vehicle stays as it was.
TEST_F(BackupTest, ARestoreWaitsForTheVehicleLock)
{
    const fs::path golf = vehicle("golf", 1);
    ASSERT_TRUE(run().ok);
    WriteAll(golf / "32004.OVF", "later");
    const auto before = snapshot(data);
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    // The child takes the vehicle lock in another process, reports through ready whether it got
    // it, and holds the lock until the parent writes to done.
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        VehicleLock lock(golf);
        // The lock tests true when it was acquired; '0' would make the parent's check fail.
        char c = lock ? '1' : '0';
        (void)!::write(ready[1], &c, 1);
        (void)!::read(done[0], &c, 1);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, '1');
    // SetFolderLockWait returns the old wait, which is put back at once so later restores use the
    // usual wait.
    const auto previous = SetFolderLockWait(std::chrono::milliseconds(100));
    const RestoreOutcome busy = RestoreBackupRow(rowFor("1"), false, data);
    SetFolderLockWait(previous);
    (void)!::write(done[1], "x", 1);
    int status = 0;
    ::waitpid(holder, &status, 0);
    for (int fd : {ready[0], ready[1], done[0], done[1]})
        ::close(fd);

    EXPECT_FALSE(busy.restored);
    EXPECT_EQ(differences(snapshot(data), before), "");
    ASSERT_FALSE(presenter.messages().empty());
    EXPECT_NE(presenter.messages()[0].text.find("worden op dit moment gewijzigd door een ander programma"),
              std::string::npos);
    // Once it is free the restore goes through.
    EXPECT_TRUE(RestoreBackupRow(rowFor("1"), false, data).restored);
    EXPECT_EQ(ReadAll(golf / "32004.OVF"), "abcgolf");
}

TEST_F(BackupTest, AFailedRestoreLeavesTheTargetAsItWas)
{
    vehicle("golf", 1);
    ASSERT_TRUE(run().ok);
    WriteAll(data / "golf" / "32004.OVF", "later");
    fs::create_directories(data / "golf" / "kmr.422");
    WriteAll(data / "golf" / "kmr.422" / "convert.ini", "x");
    const auto before = snapshot(data);
    int copies = 0;
    // Copy one succeeds and copy two fails, so the restore fails partway through; the data folder
    // must still match before, including the extra kmr.422 folder.
    SetBackupCopyFaultHookForTesting([&](const fs::path&) { return ++copies < 2; });
    const RestoreOutcome out = RestoreBackupRow(rowFor("1"), false, data);
    EXPECT_FALSE(out.restored);
    EXPECT_EQ(differences(snapshot(data), before), "");
    EXPECT_EQ(presenter.last().text,
              RestoreFailedMessage("golf", (backup / "1").string(), (data / "golf").string()));
    EXPECT_NE(ReadAll(LogFile()).find("Fout bij terugzetten van: golf uit: "), std::string::npos);

    SetBackupCopyFaultHookForTesting({});
    // With the second argument true, the restore asks before overwriting; No leaves everything
    // unchanged.
    presenter.answer(kAnswerNo);
    EXPECT_FALSE(RestoreBackupRow(rowFor("1"), true, data).restored);
    EXPECT_EQ(presenter.last().text, RestoreOverwriteQuestion("golf"));
    EXPECT_EQ(differences(snapshot(data), before), "");
    presenter.answer(kAnswerYes);
    EXPECT_TRUE(RestoreBackupRow(rowFor("1"), true, data).restored);
    EXPECT_EQ(ReadAll(data / "golf" / "32004.OVF"), "abcgolf");
    // A file that is not in the backup survives a restore, and the backup's own ini is not copied
    // into the vehicle.
    EXPECT_EQ(ReadAll(data / "golf" / "kmr.422" / "convert.ini"), "x"); // not in a backup: kept
    EXPECT_FALSE(fs::exists(data / "golf" / "backup.ini"));
}

TEST_F(BackupTest, AHostileBackupIniDeletesNothingOutsideTheVehicleFolder)
{
    vehicle("golf", 1);
    ASSERT_TRUE(run().ok);
    const fs::path elsewhere = env.root() / "elders";
    fs::create_directories(elsewhere / "golf");
    WriteAll(elsewhere / "canary.txt", "levend");
    WriteAll(elsewhere / "golf" / "canary.txt", "levend");
    fs::create_symlink(elsewhere, env.root() / "link");
    fs::create_directories(env.root() / "via");
    fs::create_symlink(elsewhere / "golf", env.root() / "via" / "golf");
    struct Case {
        std::string carFolder;
        std::string carName;
    } cases[] = {
        {data.string(), ".."},
        {data.string(), "../elders"},
        {data.string() + "/golf/../..", "elders"},
        {"relatief", "golf"},
        {elsewhere.string(), "golf"},            // a folder that is no vehicle folder
        {(env.root() / "via").string(), "golf"}, // a link where the vehicle folder should be
        {env.root().string(), "elders"},
    };
    // The snapshot is taken once, before all the cases, so a file removed by any one case shows up
    // in a later comparison.
    const auto before = snapshot(env.root() / "elders");
    for (const Case& c : cases) {
        // The header and Ident=1 match what the program writes, leaving CarFolder and CarName as
        // the only fields that differ between cases.
        WriteAll(backup / "1" / "backup.ini", "[Header]\r\nWARNING=" + std::string(kBackupHeaderWarning) +
                                                  "\r\n[Backup Data]\r\nCarFolder=" + c.carFolder +
                                                  "\r\nCarName=" + c.carName + "\r\nIdent=1\r\n");
        presenter.clear();
        const RestoreOutcome out = RestoreBackupRow(rowFor("1"), false, data);
        EXPECT_FALSE(out.restored) << c.carFolder << " " << c.carName;
        EXPECT_TRUE(out.refused) << c.carFolder << " " << c.carName;
        ASSERT_EQ(presenter.messages().size(), 1u) << c.carName;
        EXPECT_EQ(presenter.last().text.rfind("De back-up van voertuig ", 0), 0u) << presenter.last().text;
        EXPECT_EQ(differences(snapshot(elsewhere), before), "") << c.carFolder << " " << c.carName;
    }
    // The link that stands in for the vehicle folder must still be a link, not replaced by a
    // folder.
    EXPECT_TRUE(fs::is_symlink(env.root() / "via" / "golf"));
}

TEST_F(BackupTest, RestoreTakesItsFilesFromTheListedFolderOnly)
{
    vehicle("golf", 1);
    vehicle("polo", 2);
    ASSERT_TRUE(run().ok);
    // The row of backup 2 claims Ident 1: its own folder still gives the files.
    WriteAll(backup / "2" / "backup.ini", ReadAll(backup / "2" / "backup.ini") + "[Backup Data]\r\n");
    BackupRow row = rowFor("2");
    row.ident = "1";
    fs::remove_all(data);
    fs::create_directories(data);
    ASSERT_TRUE(RestoreBackupRow(row, false, data).restored);
    EXPECT_EQ(ReadAll(data / "polo" / "32004.OVF"), "abcpolo");
    // A backup folder without the vehicle's configuration is refused.
    fs::remove(backup / "1" / "golf.ini");
    EXPECT_TRUE(RestoreBackupRow(rowFor("1"), false, data).refused);
    EXPECT_FALSE(fs::exists(data / "golf"));
}

TEST_F(BackupTest, AVehicleWhosePlaceIsGoneGoesToTheCurrentFolderWhenAsked)
{
    vehicle("golf", 1);
    ASSERT_TRUE(run().ok);
    // The vehicle's recorded folder no longer exists, so the restore asks whether to use the
    // current folder; No refuses and Yes restores into current / "golf".
    fs::remove_all(data);
    const fs::path current = env.root() / "nu";
    fs::create_directories(current);
    presenter.answer(kAnswerNo);
    EXPECT_FALSE(RestoreBackupRow(rowFor("1"), false, current).restored);
    EXPECT_EQ(presenter.last().text, RestoreDriveMissingQuestion(current.string(), "golf"));
    presenter.answer(kAnswerYes);
    const RestoreOutcome out = RestoreBackupRow(rowFor("1"), false, current);
    EXPECT_TRUE(out.restored);
    EXPECT_EQ(out.target, current / "golf");
    EXPECT_EQ(ReadAll(current / "golf" / "Data" / "links.ini"), "[x]\r\na=golf\r\n");
}

TEST_F(BackupTest, ListShowsWhatBackupIniSaysAndSkipsTheRest)
{
    vehicle("ab-12-cd", 1);
    ASSERT_TRUE(run().ok);
    fs::create_directories(backup / "5");
    // CarFolder is read without its surrounding spaces, and with no created time and no Ident the
    // row shows "Onbekend  " and "0".
    WriteAll(backup / "5" / "backup.ini", "[Backup Data]\r\nCarFolder= /x \r\nCarName=Saab\r\n");
    fs::create_directories(backup / "6");
    // Folder 6 has no CarFolder and folder 0 has an Ident of 0; neither appears among the two
    // rows.
    WriteAll(backup / "6" / "backup.ini", "[Backup Data]\r\nCarName=leeg\r\n");
    fs::create_directories(backup / "0");
    WriteAll(backup / "0" / "backup.ini", "[Backup Data]\r\nCarFolder=/x\r\nCarName=nul\r\n");
    const std::vector<BackupRow> rows = ListBackups(backup);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "AB-12-CD");
    EXPECT_EQ(rows[1].name, "saab");
    EXPECT_EQ(rows[1].location, "/x");
    EXPECT_EQ(rows[1].created, "Onbekend  ");
    EXPECT_EQ(rows[1].ident, "0");

    presenter.clear();
    // An empty path gives no rows, a message and a log line.
    EXPECT_TRUE(ListBackups(fs::path()).empty());
    EXPECT_EQ(presenter.last().text, BackupListFolderMessage(""));
    EXPECT_NE(ReadAll(LogFile()).find("BCK_ Fout in LC."), std::string::npos);
}

TEST_F(BackupTest, MakeBackupUsesTheSettingsAndAnEmptyDataFolderKeepsTheDates)
{
    // With no BackupFolder set, MakeBackup stores the program folder's "Backup" folder as the
    // setting; with no vehicles it still succeeds but leaves LastBackup empty.
    SaveRegistryOdavoSetting("BackupFolder", "");
    EXPECT_TRUE(MakeBackup(false));
    EXPECT_EQ(GetRegistryOdavoSetting("BackupFolder"), (env.programFolder() / "Backup").string());
    EXPECT_EQ(GetRegistryOdavoSetting("LastBackup"), "");
    vehicle("golf", 1);
    EXPECT_TRUE(MakeBackup(false)); // by hand: a month when no interval is set
    // With no interval set, a backup made by hand puts NextBackup one month after the test clock's
    // day.
    EXPECT_EQ(GetRegistryOdavoSetting("NextBackup"), "15/04/04");
    EXPECT_TRUE(fs::exists(env.programFolder() / "Backup" / "1" / "golf.ini"));
}

} // namespace
} // namespace odavo
