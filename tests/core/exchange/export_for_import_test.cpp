/*
 * Checks ExportForImport, which copies a vehicle folder's trip (.KMR, either case) and fuel (.OVF)
 * files unchanged into a numbered export folder and, when asked, afterwards removes only those
 * copied originals. The fixture fills one vehicle folder with files that must arrive in the target
 * and look-alike files that must stay, so each test can compare both folders byte for byte. The
 * failure tests use an injected write fault, a read-only folder or a target that cannot be
 * created, and each checks that the vehicle folder keeps every file and that a message is shown.
 * Later tests cover picking the first free Odavo_NNN folder and remembering the export type and
 * base folder.
 */
#include "exchange/export_for_import.h"
#include "foundation/atomic_file.h"
#include "foundation/machine_settings.h"
#include "vehicle_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include <unistd.h>

namespace odavo {
namespace {

namespace fs = std::filesystem;

class ExportForImportTest : public test::VehicleTest {
protected:
    // The vehicle folder, taken as the parent of the ini path that makeVehicle returns.
    fs::path folder;
    // Only the parent of this path exists after SetUp, so ExportForImport must create the numbered
    // folder itself.
    fs::path target;
    std::map<std::string, std::string> exported;  // what must arrive in the target
    std::map<std::string, std::string> kept;      // what must stay in the vehicle folder

    void SetUp() override
    {
        VehicleTest::SetUp();
        folder = makeVehicle("Auto1", "[general]\r\nVersion=423\r\n").parent_path();
        target = env.root() / "export" / "Odavo_000";
        fs::create_directories(target.parent_path());
        // The 122003.OVF bytes are all zero, so the byte-for-byte comparison also shows that
        // embedded zero bytes survive the copy.
        exported = {{"32004.KMR", std::string(856, 'k')},
                    {"42004.kmr", std::string(2 * 856, 'l')},
                    {"32004.OVF", std::string(238, 'f')},
                    {"122003.OVF", std::string(238, '\0')}};
        // Near-miss names stand beside the exported ones: the OVO and OVE cost files, DTB lists, a
        // .bak copy of an OVF file and a file named just OVF; none may be copied or removed, and
        // the ini keeps its own bytes.
        kept = {{"32004.OVO", std::string(392, 'o')},   {"32004.OVE", std::string(468, 'e')},
                {"PERIODK.DTB", std::string(242, 'p')}, {"WARNINGS.DTB", std::string(394, 'w')},
                {"32004.OVF.bak", "oud"},               {"OVF", "geen extensie"},
                {"Auto1.ini", test::ReadAll(folder / "Auto1.ini")}};
        for (const auto& [name, bytes] : exported)
            test::WriteAll(folder / name, bytes);
        for (const auto& [name, bytes] : kept)
            test::WriteAll(folder / name, bytes);
    }

    // Maps each direct entry of dir to its bytes, without descending into subfolders; the tests
    // compare these maps whole.
    std::map<std::string, std::string> filesIn(const fs::path& dir)
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(dir))
            files[entry.path().filename().string()] = test::ReadAll(entry.path());
        return files;
    }
};

TEST_F(ExportForImportTest, CopiesTripAndFuelFilesUnchangedAndKeepsThemWithoutRemoval)
{
    // With removal off, the vehicle folder keeps every file and the registry setting records "no".
    const ExportOutcome outcome = ExportForImport(folder, target, false);
    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(filesIn(target), exported);
    // The expected list puts both trip files before the fuel files, each group in name order.
    EXPECT_EQ(outcome.copied, (std::vector<std::string>{"32004.KMR", "42004.kmr", "122003.OVF", "32004.OVF"}));
    EXPECT_TRUE(outcome.removed.empty());
    EXPECT_EQ(filesIn(folder).size(), exported.size() + kept.size());
    EXPECT_EQ(GetRegistryOdavoSetting("RemoveExportData"), "no");
    EXPECT_TRUE(presenter.messages().empty());
}

TEST_F(ExportForImportTest, RemovalTakesOnlyTheCopiedFiles)
{
    const ExportOutcome outcome = ExportForImport(folder, target, true);
    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(filesIn(target), exported);
    EXPECT_EQ(filesIn(folder), kept);
    // One removal for each of the four exported files.
    EXPECT_EQ(outcome.removed.size(), 4u);
    EXPECT_EQ(GetRegistryOdavoSetting("RemoveExportData"), "yes");
    EXPECT_TRUE(StoredRemoveExportData());
}

TEST_F(ExportForImportTest, ACopyThatFailsRemovesNothing)
{
    int started = 0;
    // The hook sees the bytes written so far. It returns false only on the call that starts the
    // third write (written 0), so two files are copied before the export breaks.
    SetWriteFaultHookForTesting([&](std::size_t written) { return !(written == 0 && ++started == 3); });
    const ExportOutcome outcome = ExportForImport(folder, target, true);
    // An empty hook restores normal writing before the checks run, so the fault does not outlive
    // this test.
    SetWriteFaultHookForTesting({});
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.removed.empty());
    // Even with removal asked for, the two files already copied stay in the vehicle folder.
    EXPECT_EQ(filesIn(folder).size(), exported.size() + kept.size());
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, ExportFailedMessage());
    EXPECT_EQ(presenter.last().icon, kIconInformation);
    EXPECT_NE(logText().find("EXP_ Fout in DS2."), std::string::npos);
}

TEST_F(ExportForImportTest, AReadOnlyVehicleFolderLosesNothing)
{
    // Root ignores the folder's permission bits, so the refused removal this test depends on would
    // not happen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may remove files from a read-only folder";
    // Owner read and execute only: the files can be listed and read but not deleted.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const ExportOutcome outcome = ExportForImport(folder, target, true);
    // Write permission comes back before any check, so the folder can still be cleaned up if an
    // expectation fails.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(filesIn(folder).size(), exported.size() + kept.size());
    EXPECT_EQ(presenter.last().text, ExportFailedMessage());
}

TEST_F(ExportForImportTest, ATargetThatCannotBeMadeIsToldAndNothingIsCopied)
{
    // A regular file where a folder is needed makes the target's parent impossible to create.
    test::WriteAll(env.root() / "bestand", "x");
    const fs::path impossible = env.root() / "bestand" / "Odavo_000";
    const ExportOutcome outcome = ExportForImport(folder, impossible, true);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.copied.empty());
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, "De map " + impossible.string() +
                                         "/ kon niet worden gemaakt.\r\nDe gegevens konden niet worden klaargezet.");
    EXPECT_EQ(filesIn(folder).size(), exported.size() + kept.size());
}

TEST_F(ExportForImportTest, AVehicleWithoutTripsOrRefuellingsGivesAnEmptyFolderSilently)
{
    // A vehicle holding only its ini has nothing to copy, yet the target folder is still created
    // and no message appears.
    const fs::path empty = makeVehicle("Leeg", "[general]\r\n").parent_path();
    const ExportOutcome outcome = ExportForImport(empty, target, true);
    EXPECT_TRUE(outcome.ok);
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_TRUE(filesIn(target).empty());
    EXPECT_TRUE(presenter.messages().empty());
}

TEST_F(ExportForImportTest, TheFirstFreeNumberedFolderIsTaken)
{
    const fs::path base = env.root() / "basis";
    // A folder and a plain file both occupy their number, so 000 and 001 are taken and 002 is the
    // first free one.
    fs::create_directories(base / "Odavo_000");
    test::WriteAll(base / "Odavo_001", "een bestand telt ook");
    EXPECT_EQ(FreeExportFolder(base), base / "Odavo_002");
    EXPECT_FALSE(fs::exists(base / "Odavo_002"));  // nothing made yet
    // Filling 002 through 999 leaves no free three-digit number, so the search returns nullopt,
    // shows a message and logs the failure.
    for (int n = 2; n <= 999; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "Odavo_%03d", n);
        fs::create_directory(base / name);
    }
    EXPECT_EQ(FreeExportFolder(base), std::nullopt);
    EXPECT_EQ(presenter.last().text, NoFreeExportFolderMessage());
    EXPECT_NE(logText().find("er is geen vrije map gevonden"), std::string::npos);
}

TEST_F(ExportForImportTest, ExportTypeAndBaseFolderAreRemembered)
{
    // With nothing stored, the type reads as 0.
    EXPECT_EQ(StoredExportType(), 0);
    StoreExportType(1);
    EXPECT_EQ(StoredExportType(), 1);
    EXPECT_EQ(ReadMachineNumber(MachineRoot::CurrentUser, kMachineImportExportKey, "ExportType"), 1);
    // A stored 7 and a stored text value both read back as 0.
    WriteMachineValue(MachineRoot::CurrentUser, kMachineImportExportKey, "ExportType", "7", kMachineNumber);
    EXPECT_EQ(StoredExportType(), 0);
    WriteMachineValue(MachineRoot::CurrentUser, kMachineImportExportKey, "ExportType", "twee", kMachineText);
    EXPECT_EQ(StoredExportType(), 0);

    const fs::path chosen = env.root() / "Mijn Stick";
    fs::create_directories(chosen);
    // A stored base folder is used only while it exists; after removal ExportBaseFolder falls back
    // to its default.
    StoreExportBaseFolder(chosen);
    EXPECT_EQ(ExportBaseFolder(), chosen);
    fs::remove(chosen);
    EXPECT_NE(ExportBaseFolder(), chosen);  // gone: the default again
    // With the documents folder pointed into the test root, that folder is the expected default,
    // checked only when /media/<user> does not hold exactly one mounted medium.
    setenv("XDG_DOCUMENTS_DIR", (env.root() / "Documenten").c_str(), 1);
    if (!SingleMountedMedium(fs::path("/media") / (std::getenv("USER") ? std::getenv("USER") : ""))) {
        EXPECT_EQ(ExportBaseFolder(), env.root() / "Documenten");
    }
    unsetenv("XDG_DOCUMENTS_DIR");
    EXPECT_EQ(SingleMountedMedium(env.root()), std::nullopt);  // plain folders are no media
}

}  // namespace
}  // namespace odavo
