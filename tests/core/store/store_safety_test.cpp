// Several programs at once, killed writers, kept permissions and leftovers.
#include "foundation/atomic_file.h"
#include "foundation/folder_lock.h"
#include "foundation/machine_settings.h"
#include "foundation/paths.h"
#include "foundation/settings.h"
#include "store/vehicle_lock.h"
#include "store/record_file.h"
#include "store/vehicle_config.h"
#include "day_records.h"
#include "vehicle_test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace odavo {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Every record in these tests is kLen bytes long, and the record functions split a file by this
// length, so a month file holding two records is 24 bytes.
constexpr int kLen = 12;

// Builds one fixed-length record for a day and a tag. The sort check below compares only the first
// two characters of these records.
std::string rec(int day, const std::string& tag)
{
    return test::DayRecord(day, tag, kLen);
}

// Returns the permission bits, including setuid, setgid and sticky (mask 07777), or 0 when stat
// fails, so a missing file never equals an expected mode such as 0600.
mode_t modeOf(const fs::path& file)
{
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

// Blocks until the child ends and returns the raw waitpid status for the WIFEXITED and WEXITSTATUS
// checks; if waitpid fails, status stays 0.
int waitFor(pid_t pid)
{
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// Each test starts with a vehicle "Auto" whose configuration uses CRLF line ends. TearDown clears
// the write hook, so a hook left by a failed test cannot reach the next one.
class StoreSafetyTest : public test::VehicleTest {
protected:
    void SetUp() override
    {
        VehicleTest::SetUp();
        makeVehicle("Auto", "[general]\r\nVersion=423\r\nDescription=Testauto\r\n");
    }
    void TearDown() override
    {
        // The hook is cleared before the base TearDown, so the base fixture's cleanup runs without
        // the test's fault hook.
        SetWriteFaultHookForTesting({});
        VehicleTest::TearDown();
    }
    // The base class and its env member are built before these members, so dataFolder() can be
    // called here.
    fs::path folder = env.dataFolder() / "Auto";
    fs::path march = folder / "32004.OVO";
    fs::path april = folder / "42004.OVO";
};

TEST_F(StoreSafetyTest, TwoProcessesInsertingIntoOneFileLoseNothing)
{
    // Days cycle through 1 + i % 28, so i = 30 gives day 3 and both children insert into every day
    // many times.
    constexpr int kEach = 500;
    std::vector<pid_t> writers;
    for (char who : {'a', 'b'}) {
        // The forked children share the file but not memory, so only the locking inside
        // InsertRecordInOrder keeps their inserts from overwriting each other.
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int i = 0; i < kEach; ++i) {
                // The tag is the writer letter plus the index, e.g. "b17", so all 1000 records
                // differ and a lost insert shows up as a missing set entry.
                std::string r = rec(1 + i % 28, std::string(1, who) + std::to_string(i));
                // A failed insert exits with 3, which the parent's exit-status check reports;
                // _exit skips the child's copies of the test framework's exit handlers.
                if (!InsertRecordInOrder(march, kLen, r, test::LaterDay(r)))
                    ::_exit(3);
            }
            ::_exit(0);
        }
        writers.push_back(pid);
    }
    for (pid_t pid : writers) {
        int status = waitFor(pid);
        // A crash or exit code 3 in either child fails here, before the file is read.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    RecordList all = ReadAllRecords(march, kLen);
    // The count shows nothing was lost, and the set size below shows nothing was written twice.
    ASSERT_EQ(all.records.size(), 2u * kEach);
    std::set<std::string> distinct(all.records.begin(), all.records.end());
    EXPECT_EQ(distinct.size(), 2u * kEach);
    // Only the two-character day prefix is compared, because same-day records from the two writers
    // may interleave in any order.
    EXPECT_TRUE(std::is_sorted(all.records.begin(), all.records.end(), [](const std::string& a, const std::string& b) {
        return a.substr(0, 2) < b.substr(0, 2);
    }));
}

TEST_F(StoreSafetyTest, APrivateFileStaysPrivateAfterEveryKindOfWrite)
{
    const fs::path ini = folder / "Auto.ini";
    // Each case names the files its write touches and runs that write, returning whether it
    // succeeded.
    struct Case {
        const char* name;
        std::vector<fs::path> files;
        std::function<bool()> write;
    };
    const std::string r = rec(5, "x");
    const std::vector<Case> cases = {
        {"WriteRecord", {march}, [&] { return WriteRecord(march, kLen, 1, r).ok; }},
        {"AppendRecord", {march}, [&] { return AppendRecord(march, kLen, r).ok; }},
        {"InsertRecordInOrder", {march}, [&] { return InsertRecordInOrder(march, kLen, r, test::LaterDay(r)).ok; }},
        {"RemoveRecord", {march}, [&] { return RemoveRecord(march, kLen, 1).ok; }},
        {"MoveRecord within a file", {march}, [&] { return MoveRecord(march, 1, march, kLen, r, test::LaterDay(r)).ok; }},
        {"MoveRecord to another month", {march, april},
         [&] { return MoveRecord(march, 1, april, kLen, r, test::LaterDay(r)).ok; }},
        {"vehicle configuration", {ini}, [&] { return WriteVehicleValue(ini, "general", "Owner", "Jan"); }},
        {"settings.ini", {SettingsFile()}, [&] {
             // The save gives no result to check, so success is judged by reading the value back.
             SaveRegistryOdavoSetting("Currency", "EUR");
             return GetRegistryOdavoSetting("Currency") == "EUR";
         }},
        {"registry.ini", {RegistryFile()},
         [&] { return WriteMachineValue(MachineRoot::CurrentUser, kMachineSettingsKey, "Test", "1", kMachineText); }},
        {"WriteFileAtomically", {march}, [&] { return WriteFileAtomically(march, rec(1, "y")); }},
    };
    // All cases run on the same files in turn, and each first reseeds them, so a case does not
    // rely on what the previous one left.
    for (const Case& c : cases) {
        for (const fs::path& f : c.files) {
            fs::create_directories(f.parent_path());
            // Month files get two records, so record number 1 exists for the write, remove and
            // move cases. Other files are created only if absent, which keeps the earlier INI
            // contents.
            if (f.extension() == ".OVO")
                test::WriteAll(f, rec(1, "a") + rec(2, "b"));
            else if (!fs::exists(f))
                test::WriteAll(f, "[general]\r\nVersion=423\r\n");
            // Setting 0600 before every write is what gives the check meaning: a write that
            // recreated the file with the mask's default mode would show a different mode.
            fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write);
        }
        ASSERT_TRUE(c.write()) << c.name;
        for (const fs::path& f : c.files)
            EXPECT_EQ(modeOf(f), 0600u) << c.name << ": " << f;
    }
    // A new file outside a vehicle folder gets what the file-creation mask
    // allows; one in a vehicle folder the mode of the vehicle's configuration.
    mode_t mask = ::umask(027);
    // Under mask 027 the group loses write and others lose everything, so 0640 is expected for
    // this new file outside any vehicle folder.
    const fs::path elsewhere = env.root() / "elders" / "32004.OVO";
    fs::create_directories(elsewhere.parent_path());
    ASSERT_TRUE(AppendRecord(elsewhere, kLen, r).ok);
    // april is removed, so the append must create it. Its mode must match the configuration, which
    // the earlier case left at 0600, and not the 0640 the mask alone gives.
    fs::remove(april);
    ASSERT_TRUE(AppendRecord(april, kLen, r).ok);
    ::umask(mask);
    EXPECT_EQ(modeOf(elsewhere), 0640u);
    EXPECT_EQ(modeOf(april), modeOf(ini));
}

// Every way the store makes a file in a vehicle folder (a new month, a move
// into a new month with its journal, a file of "Data") gives it the mode of
// the vehicle's configuration: the user's choice for that vehicle.
TEST_F(StoreSafetyTest, NewFilesOfAVehicleTakeTheModeOfItsConfiguration)
{
    const fs::path ini = folder / "Auto.ini";
    // With a zero mask, a new file's mode comes only from what the store sets, not from the
    // process mask.
    const mode_t mask = ::umask(0);
    // Two configuration modes show that new files follow the configuration, not a fixed value.
    for (const mode_t mode : {mode_t(0600), mode_t(0640)}) {
        SCOPED_TRACE(mode);
        // Everything except the configuration is removed, so april and may are created afresh in
        // each round.
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path() != ini)
                fs::remove_all(e.path());
        ::chmod(ini.c_str(), mode);
        test::WriteAll(march, rec(1, "a") + rec(9, "m"));
        ::chmod(march.c_str(), mode);

        // Every temporary file seen while writing: the journal's among them.
        std::vector<mode_t> seen;
        // On each hook call, the mode of every file whose name contains "tmp" or "journal" is
        // recorded. This catches files that exist only while the move runs. Returning true lets
        // every write go on.
        SetWriteFaultHookForTesting([&](std::size_t) {
            for (const auto& e : fs::directory_iterator(folder))
                if (e.path().filename().string().find("tmp") != std::string::npos ||
                    e.path().filename().string().find("journal") != std::string::npos)
                    seen.push_back(modeOf(e.path()));
            return true;
        });
        // The record at number 2 with its expected bytes (day 9) moves into april, which does not
        // exist yet, so the move must create it along with its journal.
        ASSERT_TRUE(MoveRecord(march, {2, rec(9, "m")}, april, kLen, rec(9, "M"), test::LaterDay(rec(9, "M"))).ok);
        SetWriteFaultHookForTesting({});
        // Without this check, an empty list would let the loop below pass without checking
        // anything.
        EXPECT_FALSE(seen.empty());
        for (mode_t m : seen)
            EXPECT_EQ(m, mode);
        EXPECT_EQ(modeOf(april), mode);

        // may is created by a plain insert, not by a move.
        const fs::path may = folder / "52004.OVO";
        ASSERT_TRUE(InsertRecordInOrder(may, kLen, rec(3, "x"), test::LaterDay(rec(3, "x"))).ok);
        EXPECT_EQ(modeOf(may), mode);
        fs::create_directories(folder / "Data");
        ASSERT_TRUE(WriteFileAtomically(folder / "Data" / "bon.txt", "bon"));
        EXPECT_EQ(modeOf(folder / "Data" / "bon.txt"), mode);
        // A rewritten file keeps its own mode.
        ::chmod(may.c_str(), 0644);
        // The existing file was set to 0644, so this append rewrites a file that keeps its own
        // mode instead of taking the configuration's.
        ASSERT_TRUE(AppendRecord(may, kLen, rec(4, "y")).ok);
        EXPECT_EQ(modeOf(may), 0644u);
    }
    ::umask(mask);
}

// The writer is killed at its n-th write of a file (the journal, then the
// files themselves); afterwards the next lock holder must find either the
// state before or the whole move.
TEST_F(StoreSafetyTest, MoveKilledAtAnyStepEndsWithTheRecordInExactlyOneMonth)
{
    // The middle record (day 9) is number 2; it is moved as a day-14 record and must land between
    // april's day 1 and day 30.
    const std::string before = rec(3, "a") + rec(9, "m") + rec(20, "c");
    const std::string moved = rec(14, "M");
    for (int killAt = 1; killAt <= 4; ++killAt) {
        test::WriteAll(march, before);
        test::WriteAll(april, rec(1, "p") + rec(30, "q"));
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The counter lives only in the child, and each fork starts with its own copy.
            int writes = 0;
            SetWriteFaultHookForTesting([&](std::size_t done) {
                // Only calls with done == 0 are counted, so killAt selects the start of the n-th
                // write.
                if (done == 0 && ++writes == killAt)
                    ::_exit(9);
                return true;
            });
            ::_exit(MoveRecord(march, 2, april, kLen, moved, test::LaterDay(moved)).ok ? 0 : 3);
        }
        int status = waitFor(pid);
        // _exit is a normal exit, so this holds whether the child was cut short or finished.
        ASSERT_TRUE(WIFEXITED(status));
        // If the move needs fewer writes than killAt, the hook never fires and the child returns 0
        // by itself.
        bool finishedByItself = WEXITSTATUS(status) == 0;

        { VehicleLock lock(folder); }
        // Just taking and releasing the lock must deal with any leftover journal, so none may
        // remain afterwards.
        EXPECT_FALSE(fs::exists(folder / std::string(kChangeJournalName))) << killAt;
        std::string m = test::ReadAll(march), a = test::ReadAll(april);
        bool untouched = m == before && a == rec(1, "p") + rec(30, "q");
        bool done = m == rec(3, "a") + rec(20, "c") && a == rec(1, "p") + moved + rec(30, "q");
        EXPECT_TRUE(untouched || done) << "kill at write " << killAt;
        // Once the journal is on disk the move is finished, never undone.
        EXPECT_EQ(done, killAt >= 2 || finishedByItself) << killAt;
    }
    // Completing a journal must not show the user any message.
    EXPECT_TRUE(presenter.messages().empty());
}

TEST_F(StoreSafetyTest, AFailedSecondFileTakesTheFirstBack)
{
    test::WriteAll(march, rec(3, "a") + rec(9, "m"));
    test::WriteAll(april, rec(1, "p"));
    int writes = 0;
    // Journal, then April, then March fails.
    SetWriteFaultHookForTesting([&](std::size_t done) { return !(done == 0 && ++writes == 3); });
    RecordFileResult result = MoveRecord(march, 2, april, kLen, rec(4, "M"), test::LaterDay(rec(4, "M")));
    SetWriteFaultHookForTesting({});
    // The failed move must take April back, leave March as it was, remove the journal and report
    // to the user.
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(test::ReadAll(march), rec(3, "a") + rec(9, "m"));
    EXPECT_EQ(test::ReadAll(april), rec(1, "p"));
    EXPECT_FALSE(fs::exists(folder / std::string(kChangeJournalName)));
    EXPECT_FALSE(presenter.messages().empty());
}

TEST_F(StoreSafetyTest, AJournalThatCannotBeFinishedIsPutAsideAndReported)
{
    // A file changed by hand after the kill is not overwritten.
    test::WriteAll(march, rec(3, "a") + rec(9, "m"));
    test::WriteAll(april, rec(1, "p"));
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int writes = 0;
        SetWriteFaultHookForTesting([&](std::size_t done) {
            // The child dies at the start of its second write, after the journal is written and
            // before either month file changes.
            if (done == 0 && ++writes == 2)
                ::_exit(9);
            return true;
        });
        MoveRecord(march, 2, april, kLen, rec(4, "M"), test::LaterDay(rec(4, "M")));
        ::_exit(0);
    }
    waitFor(pid);
    // The journal being present confirms the child stopped in the middle of the move.
    ASSERT_TRUE(fs::exists(folder / std::string(kChangeJournalName)));
    // This edit makes march differ from the state the move started from, so finishing the move
    // would overwrite it.
    test::WriteAll(march, rec(3, "a") + rec(9, "m") + rec(11, "h"));

    JournalRecovery recovery = RecoverPendingChange(folder);
    EXPECT_TRUE(recovery.found);
    EXPECT_FALSE(recovery.finished);
    // Only march is listed, because april was not edited.
    ASSERT_EQ(recovery.conflicts.size(), 1u);
    EXPECT_EQ(recovery.conflicts[0], march);
    EXPECT_EQ(test::ReadAll(march), rec(3, "a") + rec(9, "m") + rec(11, "h"));
    EXPECT_FALSE(fs::exists(folder / std::string(kChangeJournalName)));
    // The journal is kept under another name rather than lost, and the pending name is cleared.
    EXPECT_TRUE(fs::exists(folder / std::string(kKeptJournalName)));
    ASSERT_EQ(presenter.messages().size(), 1u);
    // The message names the conflicting file.
    EXPECT_NE(presenter.last().text.find("32004.OVO"), std::string::npos);

    // A damaged journal is put aside the same way and changes nothing.
    presenter.clear();
    fs::remove(folder / std::string(kKeptJournalName));
    // The header is valid but the body is not, so reading fails after the header.
    test::WriteAll(folder / std::string(kChangeJournalName), "ODAVOJ1\nrubbish");
    recovery = RecoverPendingChange(folder);
    EXPECT_FALSE(recovery.finished);
    EXPECT_TRUE(fs::exists(folder / std::string(kKeptJournalName)));
    EXPECT_EQ(presenter.messages().size(), 1u);
}

// A journal as the store writes it: every entry creates a file with `bytes`.
std::string plantedJournal(const std::vector<std::pair<std::string, std::string>>& creates)
{
    // A 64-bit hash that xors in each byte and then multiplies. It goes after each entry's bytes
    // and over the whole journal, so a reader can detect damage.
    const auto fnv = [](std::string_view bytes) {
        std::uint64_t h = 1469598103934665603ULL;
        for (unsigned char c : bytes) {
            h ^= c;
            h *= 1099511628211ULL;
        }
        return h;
    };
    // Writes v as width little-endian bytes; for example, 0x0102 with width 4 becomes 02 01 00 00.
    const auto put = [](std::string& out, std::uint64_t v, int width) {
        for (int i = 0; i < width; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    // The journal is a header line, a 4-byte entry count, then per entry a name length and name, a
    // before part and an after part.
    std::string j = "ODAVOJ1\n";
    put(j, creates.size(), 4);
    for (const auto& [name, bytes] : creates) {
        put(j, name.size(), 4);
        j += name;
        // A zero flag with a zeroed size and hash marks the file as absent before the change.
        put(j, 0, 1);  // before: no file
        put(j, 0, 8);
        put(j, 0, 8);
        put(j, 1, 1);  // after: these bytes
        put(j, bytes.size(), 8);
        put(j, fnv(bytes), 8);
        j += bytes;
    }
    // The final hash covers everything before it, including the header.
    put(j, fnv(j), 8);
    return j;
}

// A journal that parses but names a file deeper than the vehicle folder or
// its "Data" folder is never applied, not even in part: it is set aside.
TEST_F(StoreSafetyTest, AJournalNamingAFileBelowDataIsSetAsideUnapplied)
{
    // sub exists, so the planted file could be created if the journal were applied.
    fs::create_directories(folder / "Data" / "sub");
    const fs::path journal = folder / std::string(kChangeJournalName);
    // The same journal with names the store may write is finished.
    test::WriteAll(journal, plantedJournal({{"Data/ok.txt", "goed"}, {"52004.OVO", rec(1, "m")}}));
    JournalRecovery recovery = RecoverPendingChange(folder);
    EXPECT_TRUE(recovery.finished);
    EXPECT_EQ(test::ReadAll(folder / "Data" / "ok.txt"), "goed");
    fs::remove(folder / "Data" / "ok.txt");
    fs::remove(folder / "52004.OVO");

    // The first entry is allowed and the second is not; ok.txt must not appear either, so the
    // paths are checked before any entry is written.
    test::WriteAll(journal, plantedJournal({{"Data/ok.txt", "goed"}, {"Data/sub/planted.txt", "geplant"}}));
    presenter.clear();
    recovery = RecoverPendingChange(folder);
    EXPECT_FALSE(recovery.finished);
    EXPECT_FALSE(fs::exists(folder / "Data" / "sub" / "planted.txt"));
    EXPECT_FALSE(fs::exists(folder / "Data" / "ok.txt"));
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_TRUE(fs::exists(folder / std::string(kKeptJournalName)));
    EXPECT_EQ(presenter.messages().size(), 1u);
}

TEST_F(StoreSafetyTest, AChangeNamingAFileOutsideTheVehicleFolderIsRefused)
{
    test::WriteAll(march, rec(1, "a"));
    // Each stage gives a file's expected prior contents, or nullopt for a file not there yet, and
    // its new contents.
    MultiFileChange change(folder);
    change.stage(march, rec(1, "a"), rec(1, "b"));
    change.stage(env.root() / "elsewhere.OVO", std::nullopt, rec(1, "c"));
    std::string error;
    // The commit is refused because the second file lies outside the folder given to the
    // constructor, and the valid change to march is not written either.
    EXPECT_FALSE(change.commit(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(test::ReadAll(march), rec(1, "a"));
    EXPECT_FALSE(fs::exists(env.root() / "elsewhere.OVO"));
}

TEST_F(StoreSafetyTest, OpeningRemovesOnlyTheStoresOwnOldTemporaryFiles)
{
    fs::create_directories(folder / "Data");
    // Aged files are set five minutes back; the young file keeps the current time and is kept, so
    // a recent temporary is left alone.
    const auto old = fs::file_time_type::clock::now() - 5min;
    auto make = [&](const fs::path& f, bool aged) {
        test::WriteAll(f, "x");
        if (aged)
            fs::last_write_time(f, old);
    };
    // These names must be removed; the kept names below differ in prefix, suffix or pattern, or
    // are young.
    const std::vector<fs::path> gone = {folder / "ovAb12Cd.tmp", folder / ".~32004.OVF.123456.tmp",
                                        folder / "ov_swap.tmp", folder / "Data" / ".~links.ini.77.tmp"};
    for (const fs::path& f : gone)
        make(f, true);
    const std::vector<fs::path> kept = {folder / "ovZz99zz.tmp" /* young */, folder / "ovnotours.txt",
                                        folder / "myov1234.tmp", folder / "ovAb12Cd.tmp.bak",
                                        folder / ".~notes.tmp"};
    make(kept[0], false);
    for (std::size_t i = 1; i < kept.size(); ++i)
        make(kept[i], true);
    // A directory and a symlink with matching names must survive, and the symlink's target outside
    // the folder must not be removed through it.
    fs::create_directories(folder / "ovDir123.tmp");
    make(env.root() / "target", true);
    fs::create_symlink(env.root() / "target", folder / "ovLink12.tmp");

    // Opening the vehicle is what runs the cleanup.
    ASSERT_EQ(OpenVehicle("Auto"), OpenVehicleOutcome::Opened);
    for (const fs::path& f : gone)
        EXPECT_FALSE(fs::exists(f)) << f;
    for (const fs::path& f : kept)
        EXPECT_TRUE(fs::exists(f)) << f;
    EXPECT_TRUE(fs::is_directory(folder / "ovDir123.tmp"));
    EXPECT_TRUE(fs::is_symlink(folder / "ovLink12.tmp"));
    EXPECT_TRUE(fs::exists(env.root() / "target"));
    LeaveNoVehicle();
}

TEST_F(StoreSafetyTest, OpeningAVehicleOpenInAnotherProcessSaysSo)
{
    // ready tells the parent the child holds the mark, and done tells the child to let go. Without
    // ready, the parent could open the vehicle before the mark exists.
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The mark stays held until the child exits.
        FolderUseMark mark(folder);
        char c = mark.held() ? '1' : '0';
        (void)!::write(ready[1], &c, 1);
        (void)!::read(done[0], &c, 1);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, '1');

    // Opening still succeeds; another user only causes one message.
    ASSERT_EQ(OpenVehicle("Auto"), OpenVehicleOutcome::Opened);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, VehicleOpenElsewhereMessage("Auto"));
    // Opening it again here is no second user.
    presenter.clear();
    // A second open in the same process finds only its own mark.
    ASSERT_EQ(OpenVehicle("Auto"), OpenVehicleOutcome::Opened);
    EXPECT_TRUE(presenter.messages().empty());

    (void)!::write(done[1], "x", 1);
    // The child must have exited, releasing its mark, before the vehicle is opened again.
    waitFor(pid);
    LeaveNoVehicle();
    // With the other one gone nobody else has it.
    ASSERT_EQ(OpenVehicle("Auto"), OpenVehicleOutcome::Opened);
    EXPECT_TRUE(presenter.messages().empty());
    LeaveNoVehicle();
    // Both ends of both pipes stay open until here, so neither process sees an early end of file.
    for (int fd : {ready[0], ready[1], done[0], done[1]})
        ::close(fd);
}

}  // namespace
}  // namespace odavo
