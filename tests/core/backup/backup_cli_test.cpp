/*
 * Runs the command-line backup and restore commands through RunCli against a test environment's
 * data folder, then checks the exit status, the printed lines and the LastBackup setting. The
 * fixture builds small vehicle folders, and q quotes paths for the command strings. Taken
 * together, the tests expect status 0 when every vehicle is handled, 1 when any vehicle is
 * skipped, fails or cannot be found, and 2 for a malformed command.
 */
#include "foundation/settings.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace odavo {
namespace {
namespace fs = std::filesystem;
using test::ReadAll;
using test::RunCli;
using test::WriteAll;

class BackupCliTest : public ::testing::Test {
protected:
    // Builds one vehicle folder with an ini whose Ident is what the commands report and select by.
    // The saab test shows that an Ident of "0" makes the vehicle skipped as having no
    // identification.
    void vehicle(const std::string& name, const std::string& ident)
    {
        fs::create_directories(data / name / "Data");
        WriteAll(data / name / (name + ".ini"), "[general]\r\nIdent=" + ident + "\r\n");
        WriteAll(data / name / "32004.OVF", "bytes of " + name);
        WriteAll(data / name / "Data" / "info.txt", "notes");
    }
    std::string q(const fs::path& p) { return "'" + p.string() + "'"; }

    test::TestEnvironment env;
    // env is declared before data and backup, so it is already built when these members are
    // initialised from it.
    fs::path data = env.dataFolder();
    fs::path backup = env.root() / "bk";
};

TEST_F(BackupCliTest, BackupAndRestoreReportEveryVehicle)
{
    vehicle("golf", "1");
    vehicle("polo", "2");
    // The backup folder is given as the setting rather than as an argument, so this run backs up
    // to the configured folder and is expected to move LastBackup.
    SaveRegistryOdavoSetting("BackupFolder", backup.string());
    test::CliResult r = RunCli("backup " + q(data));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "gekopieerd: golf (ID 1)\ngekopieerd: polo (ID 2)\n");
    EXPECT_FALSE(GetRegistryOdavoSetting("LastBackup").empty()); // the configured folder: dates move

    // Golf is deleted and polo is changed, so the next two restores show that --ident 1 brings
    // back only golf and --all also resets polo.
    fs::remove_all(data / "golf");
    WriteAll(data / "polo" / "32004.OVF", "changed");
    r = RunCli("restore " + q(backup) + " --ident 1");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "hersteld: golf (ID 1) naar " + (data / "golf").string() + "\n");
    EXPECT_EQ(ReadAll(data / "golf" / "32004.OVF"), "bytes of golf");
    EXPECT_EQ(ReadAll(data / "polo" / "32004.OVF"), "changed");
    r = RunCli("restore " + q(backup) + " --all");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadAll(data / "polo" / "32004.OVF"), "bytes of polo");
    // No backup carries Ident 7, so the restore finds nothing and exits with 1.
    r = RunCli("restore " + q(backup) + " --ident 7");
    EXPECT_EQ(r.status, 1);
}

TEST_F(BackupCliTest, AnythingNotDoneGivesStatusOne)
{
    vehicle("golf", "1");
    vehicle("saab", "0");
    // Golf is copied but saab (Ident 0) is skipped, and that one skip is enough for status 1.
    test::CliResult r = RunCli("backup " + q(data) + " " + q(backup));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "gekopieerd: golf (ID 1)\novergeslagen: saab: geen identificatie\n");
    EXPECT_NE(r.err.find("Er is geen exclusieve identificatie gevonden van: "), std::string::npos);
    EXPECT_EQ(GetRegistryOdavoSetting("LastBackup"), ""); // another folder than the configured one

    // A backup folder inside the data folder is refused before it is created, as the exists check
    // below shows.
    r = RunCli("backup " + q(data) + " " + q(data / "in"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "mislukt: geen back-up gemaakt in " + (data / "in").string() + "\n");
    EXPECT_FALSE(fs::exists(data / "in"));

    // Backup 1 gets an extra empty [Backup Data] section, and folder 3 below names ".." as its
    // vehicle, so restore --all restores golf but reports 3 as not restored and exits with 1.
    WriteAll(backup / "1" / "backup.ini",
             ReadAll(backup / "1" / "backup.ini") + "[Backup Data]\r\n"); // still readable
    fs::create_directories(backup / "3");
    WriteAll(backup / "3" / "backup.ini",
             "[Backup Data]\r\nCarFolder=" + data.string() + "\r\nCarName=..\r\n");
    r = RunCli("restore " + q(backup) + " --all");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("niet hersteld: .. (ID 3): "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("hersteld: golf (ID 1)"), std::string::npos) << r.out;

    // Each of these lacks the backup folder, lacks the ident value or uses an unknown flag, and
    // each must give the usage status 2.
    for (const char* usage : {"backup", "restore ", "restore x", "restore x --ident", "restore x --alles"})
        EXPECT_EQ(RunCli(usage).status, 2) << usage;
}

} // namespace
} // namespace odavo
