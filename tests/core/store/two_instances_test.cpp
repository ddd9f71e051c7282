// Two programs with one vehicle open: each one's changes survive the other's.
#include "foundation/atomic_file.h"
#include "foundation/folder_lock.h"
#include "foundation/ini_file.h"
#include "foundation/paths.h"
#include "foundation/settings.h"
#include "store/open_vehicle.h"
#include "store/record_file.h"
#include "store/vehicle_config.h"
#include "store/vehicle_lock.h"
#include "day_records.h"
#include "vehicle_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace odavo {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Records of these tests: day, then "<id>/<version>", padded with '.'. The
// id never changes; every change gives a version no other change gives.
constexpr int kTwoLen = 24;

std::string twoRec(int day, const std::string& id, const std::string& version)
{
    return test::DayRecord(day, id + "/" + version, kTwoLen);
}

std::string idOf(const std::string& record)
{
    const std::string tag = record.substr(2);
    return tag.substr(0, tag.find('/'));
}

int exitCodeOf(pid_t pid)
{
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

class TwoInstancesTest : public test::VehicleTest {
protected:
    void SetUp() override
    {
        VehicleTest::SetUp();
        makeVehicle("Auto", "[general]\r\nVersion=423\r\nDescription=Testauto\r\n");
        // Thousands of writes: their order and locking are under test, not
        // what a power cut leaves.
        flushed = SetFlushToDiskForTesting(false);
    }
    void TearDown() override
    {
        SetFlushToDiskForTesting(flushed);
        VehicleTest::TearDown();
    }
    bool flushed = true;
    fs::path folder = env.dataFolder() / "Auto";
    fs::path months[2] = {folder / "32004.OVO", folder / "42004.OVO"};
};

// One program's run: every round it inserts a record before the others, loads
// a record (as a window does, without the lock), waits until the other
// program changed the file, and then changes, moves or removes what it
// loaded. Its log lines: "I new", "C old new", "M old new", "R old", "X"
// for a refusal; "S" when the record was found at another number.
int runInstance(char who, unsigned seed, int rounds, const fs::path months[2], const fs::path& log)
{
    test::ScriptedPresenter presenter;
    std::mt19937 rng(seed);
    std::ofstream out(log);
    int refused = 0;
    for (int i = 0; i < rounds; ++i) {
        const std::string version = std::string(1, who) + std::to_string(i);
        const fs::path& home = months[rng() % 2];
        const std::string fresh = twoRec(1, std::string("n") + who + std::to_string(i), "0");
        if (!InsertRecordInOrder(home, kTwoLen, fresh, test::LaterDay(fresh)))
            return 2;
        out << "I " << fresh << "\n";

        const fs::path& from = months[rng() % 2];
        const std::vector<std::string> records = ReadAllRecords(from, kTwoLen).records;
        if (records.empty())
            continue;
        const std::size_t index = rng() % records.size();
        const RecordIdentity loaded{static_cast<std::int32_t>(index + 1), records[index]};
        const std::uintmax_t size = fs::file_size(from);
        for (int wait = 0; wait < 20 && fs::file_size(from) == size; ++wait)
            std::this_thread::sleep_for(1ms);

        const int day = test::DayOfRecord(loaded.bytes);
        const std::string changed = twoRec(day, idOf(loaded.bytes), version);
        const std::string moved = twoRec(2 + static_cast<int>(rng() % 27), idOf(loaded.bytes), version);
        const fs::path& other = &from == &months[0] ? months[1] : months[0];
        RecordFileResult r;
        const unsigned what = rng() % 3;
        if (what == 0)
            r = WriteRecord(from, kTwoLen, loaded, changed);
        else if (what == 1)
            r = MoveRecord(from, loaded, other, kTwoLen, moved, test::LaterDay(moved));
        else
            r = RemoveRecord(from, kTwoLen, loaded);
        if (!r) {
            if (!r.changedElsewhere)
                return 3;
            ++refused;
            out << "X\n";
            continue;
        }
        if (what != 1 && r.number != loaded.number)
            out << "S\n";
        if (what == 0)
            out << "C " << loaded.bytes << " " << changed << "\n";
        else if (what == 1)
            out << "M " << loaded.bytes << " " << moved << "\n";
        else
            out << "R " << loaded.bytes << "\n";
    }
    // Every refusal was told once, in the designed words, and nothing else was.
    if (static_cast<int>(presenter.messages().size()) != refused)
        return 4;
    for (const Message& m : presenter.messages())
        if (m.text != kRecordChangedElsewhereMessage)
            return 5;
    return out.good() ? 0 : 6;
}

TEST_F(TwoInstancesTest, RecordsChangedMovedAndRemovedWhileTheOtherInsertsEndUpExactlyOnce)
{
    constexpr int kRounds = 120;
    // Every record that exists, by id, with the bytes it has now.
    std::map<std::string, std::string> current;
    for (int m = 0; m < 2; ++m) {
        std::string bytes;
        for (int i = 0; i < 30; ++i) {
            const std::string r = twoRec(2 + i % 27, "s" + std::to_string(m) + "-" + std::to_string(i), "s");
            current[idOf(r)] = r;
        }
        for (const auto& [id, r] : current)
            if (id.rfind("s" + std::to_string(m), 0) == 0)
                bytes += r;
        std::vector<std::string> sorted;
        for (std::size_t at = 0; at < bytes.size(); at += kTwoLen)
            sorted.push_back(bytes.substr(at, kTwoLen));
        std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
            return test::DayOfRecord(a) < test::DayOfRecord(b);
        });
        std::string file;
        for (const std::string& r : sorted)
            file += r;
        test::WriteAll(months[m], file);
    }

    const fs::path logs[2] = {env.root() / "a.log", env.root() / "b.log"};
    pid_t pids[2];
    for (int w = 0; w < 2; ++w) {
        pids[w] = ::fork();
        ASSERT_GE(pids[w], 0);
        if (pids[w] == 0)
            ::_exit(runInstance(w == 0 ? 'a' : 'b', 7u + static_cast<unsigned>(w), kRounds, months, logs[w]));
    }
    for (pid_t pid : pids)
        EXPECT_EQ(exitCodeOf(pid), 0);

    // Replays what each program says it did. A change is made to the version
    // it loaded; two changes of one version, or one of a version that was
    // never current, would be a lost update.
    std::map<std::string, std::pair<char, std::string>> byOld;  // old bytes -> (kind, new bytes)
    int refused = 0, shifted = 0, done = 0;
    for (const fs::path& log : logs) {
        std::istringstream in(test::ReadAll(log));
        std::string kind, a, b;
        while (in >> kind) {
            if (kind == "X") {
                ++refused;
            } else if (kind == "S") {
                ++shifted;
            } else if (kind == "I") {
                in >> a;
                ASSERT_TRUE(current.emplace(idOf(a), a).second) << a;
            } else {
                in >> a;
                if (kind != "R")
                    in >> b;
                ASSERT_TRUE(byOld.emplace(a, std::make_pair(kind[0], kind == "R" ? std::string() : b)).second)
                    << "changed twice: " << a;
                ++done;
            }
        }
    }
    std::size_t replayed = 0;
    std::vector<std::string> expected;
    for (auto& [id, bytes] : current) {
        bool removed = false;
        for (auto op = byOld.find(bytes); op != byOld.end(); op = byOld.find(bytes)) {
            ++replayed;
            if (op->second.first == 'R') {
                removed = true;
                break;
            }
            bytes = op->second.second;
        }
        if (!removed)
            expected.push_back(bytes);
    }
    EXPECT_EQ(replayed, byOld.size()) << "a change was made to a record that was no longer current";

    std::vector<std::string> actual;
    for (const fs::path& month : months) {
        const RecordList list = ReadAllRecords(month, kTwoLen);
        ASSERT_TRUE(list.ok);
        ASSERT_EQ(list.strayBytes, 0u);
        EXPECT_TRUE(std::is_sorted(list.records.begin(), list.records.end(),
                                   [](const std::string& x, const std::string& y) {
                                       return test::DayOfRecord(x) < test::DayOfRecord(y);
                                   }));
        actual.insert(actual.end(), list.records.begin(), list.records.end());
    }
    std::sort(actual.begin(), actual.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(actual, expected);
    // The run did what it is for: records found at another number, and some refused.
    EXPECT_GT(shifted, 0);
    EXPECT_GT(done, kRounds);
    EXPECT_EQ(done + refused, 2 * kRounds);
    EXPECT_FALSE(fs::exists(folder / std::string(kChangeJournalName)));
}

// Opening a vehicle gathers its settings writes in a batch; another program
// storing keys of the same file meanwhile keeps every one of them.
TEST_F(TwoInstancesTest, KeysStoredWhileTheOtherOpensTheVehicleAreNeverLost)
{
    constexpr int kKeys = 1000;
    const fs::path ini = folder / "Auto.ini";
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    pid_t opener = ::fork();
    ASSERT_GE(opener, 0);
    if (opener == 0) {
        ::close(go[1]);
        test::ScriptedPresenter quiet;
        int opened = 0;
        // Opens until the writer is done (its end of the pipe closes), and at
        // least twice: under a sanitizer one opening can outlast every write.
        for (;;) {
            if (OpenVehicle("Auto") != OpenVehicleOutcome::Opened)
                ::_exit(2);
            ++opened;
            LeaveNoVehicle();
            struct timeval none {};
            fd_set set;
            FD_ZERO(&set);
            FD_SET(go[0], &set);
            if (opened >= 2 && ::select(go[0] + 1, &set, nullptr, nullptr, &none) > 0)
                break;
        }
        ::_exit(0);
    }
    ::close(go[0]);
    pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        for (int i = 0; i < kKeys; ++i) {
            const std::string section = i % 2 == 0 ? "general" : "Eigen";
            if (!WriteVehicleValue(ini, section, "Sleutel" + std::to_string(i), std::to_string(i * 7)))
                ::_exit(2);
        }
        ::_exit(0);
    }
    EXPECT_EQ(exitCodeOf(writer), 0);
    ::close(go[1]);
    EXPECT_EQ(exitCodeOf(opener), 0);

    const std::optional<IniFile> stored = IniFile::Load(ini);
    ASSERT_TRUE(stored);
    int lost = 0;
    for (int i = 0; i < kKeys; ++i) {
        const std::string section = i % 2 == 0 ? "general" : "Eigen";
        if (stored->value(section, "Sleutel" + std::to_string(i)) != std::to_string(i * 7))
            ++lost;
    }
    EXPECT_EQ(lost, 0);
    // The opener's own keys are there too.
    EXPECT_EQ(stored->value("general", "Version"), "423");
}

// What a batch writes is only what it changed: keys, sections and removals
// of another program stored after the batch read the file stay.
TEST_F(TwoInstancesTest, ABatchAppliesOnlyItsOwnChangesToTheFileAsItIsNow)
{
    const fs::path file = SettingsFile();
    test::WriteAll(file, "[Settings]\r\nA=1\r\nB=2\r\nWeg=x\r\n[Oud]\r\nC=3\r\n");
    {
        IniWriteBatch batch;
        ASSERT_TRUE(WriteIni("Settings", "A", "10", file));
        ASSERT_TRUE(WriteIni("Nieuw", "N", "1", file));
        ASSERT_TRUE(EditIniFile(file, "test", [](IniFile& ini) {
            ini.removeValue("Settings", "Weg");
            ini.removeSection("Oud");
            return IniEdit::Write;
        }));
        // Another program, meanwhile.
        test::WriteAll(file, "[Settings]\r\nA=1\r\nB=20\r\nWeg=x\r\nElders=e\r\n[Oud]\r\nC=3\r\n[Ander]\r\nD=4\r\n");
        ASSERT_TRUE(batch.commit());
    }
    const std::optional<IniFile> now = IniFile::Load(file);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->value("Settings", "A"), "10");
    EXPECT_EQ(now->value("Settings", "B"), "20");
    EXPECT_EQ(now->value("Settings", "Elders"), "e");
    EXPECT_EQ(now->value("Settings", "Weg"), std::nullopt);
    EXPECT_FALSE(now->hasSection("Oud"));
    EXPECT_EQ(now->value("Ander", "D"), "4");
    EXPECT_EQ(now->value("Nieuw", "N"), "1");
}

// Another program holds the vehicle's lock for the whole wait: the change is
// refused with one message and writes nothing.
TEST_F(TwoInstancesTest, AChangeWhileTheFolderIsBusyIsRefusedWithOneMessage)
{
    const fs::path march = months[0];
    const std::string before = twoRec(3, "a", "1");
    test::WriteAll(march, before);
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        FolderLock lock(folder);
        char c = lock.locked() ? '1' : '0';
        (void)!::write(ready[1], &c, 1);
        (void)!::read(done[0], &c, 1);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, '1');

    const auto previous = SetFolderLockWait(150ms);
    const auto start = std::chrono::steady_clock::now();
    const std::string r = twoRec(5, "b", "1");
    const RecordFileResult result = InsertRecordInOrder(march, kTwoLen, r, test::LaterDay(r));
    const auto took = std::chrono::steady_clock::now() - start;
    SetFolderLockWait(previous);
    (void)!::write(done[1], "x", 1);
    exitCodeOf(holder);
    for (int fd : {ready[0], ready[1], done[0], done[1]})
        ::close(fd);

    EXPECT_FALSE(result.ok);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_NE(presenter.last().text.find("worden op dit moment gewijzigd door een ander programma"),
              std::string::npos)
        << presenter.last().text;
    EXPECT_EQ(result.message, presenter.last().text);
    EXPECT_EQ(test::ReadAll(march), before);
    EXPECT_GE(took, 150ms);
    EXPECT_LT(took, 900ms);
}

}  // namespace
}  // namespace odavo
