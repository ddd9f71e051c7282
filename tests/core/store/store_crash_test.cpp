// Kills a writer at random moments and checks what the next opening finds.
//
//   store_crash_test [--kills N] [--kind NAME] [--records R] [--seed S]
//
// For every kind of write (insert, append, remove, change, move within a
// month, move to another month) a child process performs the write on a
// month file of R records and is killed with SIGKILL after a random delay
// within the time such a write takes. The vehicle is then opened as the
// program opens it (finishing what a killed change left) and every file must
// be byte for byte in its state before or after the write; a moved record
// must be in exactly one month. Left-over temporary files are counted, and
// must be only names of the store's own, which opening removes once old.
// Exit status 0 when every trial held.
#include "day_records.h"
#include "foundation/atomic_file.h"
#include "foundation/change_journal.h"
#include "foundation/messages.h"
#include "store/active_vehicle.h"
#include "store/open_vehicle.h"
#include "store/record_file.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace odavo;

namespace {

constexpr int kLen = 238;  // as long as a refuelling

std::string rec(int day, const std::string& tag)
{
    return test::DayRecord(day, tag, kLen);
}

std::string join(const std::vector<std::string>& records)
{
    std::string out;
    for (const std::string& r : records)
        out += r;
    return out;
}

// Inserts `r` after every record of its day or earlier, as the store does;
// written here independently of the code under test.
void modelInsert(std::vector<std::string>& records, const std::string& r)
{
    auto at = std::find_if(records.begin(), records.end(),
                           [&](const std::string& e) { return test::DayOfRecord(e) > test::DayOfRecord(r); });
    records.insert(at, r);
}

std::string readOrMissing(const fs::path& file)
{
    std::optional<std::string> bytes = ReadFileBytes(file);
    return bytes ? *bytes : std::string("<missing>");
}

struct Files {
    std::string march;  // "<missing>" for no file
    std::string april;
};

struct Kind {
    std::string name;
    // The write the child performs.
    std::function<bool(const fs::path& march, const fs::path& april)> write;
    // The files after the write.
    std::function<Files(const std::vector<std::string>& march, const std::vector<std::string>& april)> after;
};

struct Tally {
    int kills = 0;
    int before = 0;
    int after = 0;
    int finishedChanges = 0;
    int leftoverTemps = 0;
    int failures = 0;
};

class Trial {
public:
    Trial(fs::path root, int records) : m_root(std::move(root)), m_records(records)
    {
        m_folder = m_root / "data" / "Auto";
        fs::create_directories(m_folder);
        m_march = m_folder / "32004.OVF";
        m_april = m_folder / "42004.OVF";
        for (int i = 0; i < m_records; ++i)
            m_marchRecords.push_back(rec(1 + i * 31 / m_records, "m" + std::to_string(i)));
        for (int i = 0; i < m_records / 2; ++i)
            m_aprilRecords.push_back(rec(1 + i * 30 / (m_records / 2), "a" + std::to_string(i)));
    }

    const fs::path& march() const { return m_march; }
    const fs::path& april() const { return m_april; }
    const std::vector<std::string>& marchRecords() const { return m_marchRecords; }
    const std::vector<std::string>& aprilRecords() const { return m_aprilRecords; }

    // Only the configuration and the two month files, as before the write.
    void reset()
    {
        for (const auto& e : fs::directory_iterator(m_folder))
            if (e.path().filename() != "Auto.ini")
                fs::remove_all(e.path());
        writeFile(m_folder / "Auto.ini", "[general]\r\nVersion=423\r\nDescription=Crash\r\n");
        writeFile(m_march, join(m_marchRecords));
        writeFile(m_april, join(m_aprilRecords));
    }

    // Runs `write` in a child killed after `delay` (or at its end); nullopt
    // when the child ended by itself before the kill.
    bool killDuring(const std::function<bool()>& write, std::chrono::microseconds delay)
    {
        int go[2];
        if (::pipe(go) != 0)
            return false;
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(go[0]);
            char c = 'g';
            (void)!::write(go[1], &c, 1);
            bool ok = write();
            // Wait to be killed, so every trial ends the same way.
            for (;;)
                ::pause();
            ::_exit(ok ? 0 : 3);
        }
        ::close(go[1]);
        char c = 0;
        (void)!::read(go[0], &c, 1);
        ::close(go[0]);
        std::this_thread::sleep_for(delay);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFSIGNALED(status);
    }

    // Opens the vehicle as the program does and closes it again.
    bool open()
    {
        SetActiveDataFolder(m_root / "data");
        bool opened = OpenVehicle("Auto") == OpenVehicleOutcome::Opened;
        LeaveNoVehicle();
        return opened;
    }

    // Temporary files left in the folder: counted, then aged and removed as a
    // later opening would. Anything else unexpected is a failure.
    int leftovers(std::string& unexpected)
    {
        int temps = 0;
        for (const auto& e : fs::directory_iterator(m_folder)) {
            std::string name = e.path().filename().string();
            if (name == "Auto.ini" || e.path() == m_march || e.path() == m_april)
                continue;
            if (IsTemporaryFileName(name) && e.is_regular_file()) {
                ++temps;
                fs::last_write_time(e.path(), fs::file_time_type::clock::now() - std::chrono::minutes(2));
                continue;
            }
            unexpected += " " + name;
        }
        RemoveStaleTemporaryFiles(m_folder);
        for (const auto& e : fs::directory_iterator(m_folder)) {
            std::string name = e.path().filename().string();
            if (IsTemporaryFileName(name))
                unexpected += " not removed: " + name;
        }
        return temps;
    }

private:
    static void writeFile(const fs::path& file, const std::string& bytes)
    {
        if (!WriteFileAtomically(file, bytes)) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            std::exit(2);
        }
    }

    fs::path m_root, m_folder, m_march, m_april;
    int m_records;
    std::vector<std::string> m_marchRecords, m_aprilRecords;
};

// Does not show messages: a message during recovery is counted as a failure.
class CountingPresenter : public MessagePresenter {
public:
    int present(const Message& m) override
    {
        ++count;
        last = m.text;
        return CautiousAnswer(m.buttons);
    }
    int count = 0;
    std::string last;
};

std::vector<Kind> kinds(const Trial& t)
{
    const int n = static_cast<int>(t.marchRecords().size());
    const std::string fresh = rec(15, "NEW");
    const int pick = n / 2 + 1;  // a record from the middle (1-based)
    std::vector<Kind> all;
    all.push_back({"insert",
                   [fresh](const fs::path& m, const fs::path&) {
                       return InsertRecordInOrder(m, kLen, fresh, test::LaterDay(fresh)).ok;
                   },
                   [fresh](std::vector<std::string> m, const std::vector<std::string>& a) {
                       modelInsert(m, fresh);
                       return Files{join(m), join(a)};
                   }});
    all.push_back({"append",
                   [fresh](const fs::path& m, const fs::path&) { return AppendRecord(m, kLen, fresh).ok; },
                   [fresh](std::vector<std::string> m, const std::vector<std::string>& a) {
                       m.push_back(fresh);
                       return Files{join(m), join(a)};
                   }});
    all.push_back({"remove", [pick](const fs::path& m, const fs::path&) { return RemoveRecord(m, kLen, pick).ok; },
                   [pick](std::vector<std::string> m, const std::vector<std::string>& a) {
                       m.erase(m.begin() + (pick - 1));
                       return Files{join(m), join(a)};
                   }});
    all.push_back({"change",
                   [pick](const fs::path& m, const fs::path&) {
                       return WriteRecord(m, kLen, pick, rec(16, "CHANGED")).ok;
                   },
                   [pick](std::vector<std::string> m, const std::vector<std::string>& a) {
                       m[static_cast<std::size_t>(pick - 1)] = rec(16, "CHANGED");
                       return Files{join(m), join(a)};
                   }});
    const std::string within = rec(28, "MOVED");
    all.push_back({"move-within-month",
                   [pick, within](const fs::path& m, const fs::path&) {
                       return MoveRecord(m, pick, m, kLen, within, test::LaterDay(within)).ok;
                   },
                   [pick, within](std::vector<std::string> m, const std::vector<std::string>& a) {
                       m.erase(m.begin() + (pick - 1));
                       modelInsert(m, within);
                       return Files{join(m), join(a)};
                   }});
    const std::string across = rec(12, "MOVED");
    all.push_back({"move-to-other-month",
                   [pick, across](const fs::path& m, const fs::path& a) {
                       return MoveRecord(m, pick, a, kLen, across, test::LaterDay(across)).ok;
                   },
                   [pick, across](std::vector<std::string> m, std::vector<std::string> a) {
                       m.erase(m.begin() + (pick - 1));
                       modelInsert(a, across);
                       return Files{join(m), join(a)};
                   }});
    return all;
}

}  // namespace

int main(int argc, char** argv)
{
    int kills = 20;
    int records = 1000;
    unsigned seed = std::random_device{}();
    std::string only;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--kills")
            kills = std::atoi(argv[i + 1]);
        else if (a == "--records")
            records = std::max(4, std::atoi(argv[i + 1]));
        else if (a == "--seed")
            seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (a == "--kind")
            only = argv[i + 1];
    }

    char pattern[] = "/tmp/odavo-crash-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (!made) {
        std::perror("mkdtemp");
        return 2;
    }
    const fs::path root = made;
    fs::create_directories(root / "config");
    fs::create_directories(root / "home");
    ::setenv("ODAVO_CONFIG_HOME", (root / "config").c_str(), 1);
    ::setenv("ODAVO_HOME", (root / "home").c_str(), 1);
    CountingPresenter presenter;
    SetMessagePresenter(&presenter);

    Trial trial(root, records);
    std::mt19937 rng(seed);
    std::printf("seed %u, %d records per month file, %d kills per kind\n", seed, records, kills);
    int failures = 0;
    for (const Kind& kind : kinds(trial)) {
        if (!only.empty() && kind.name != only)
            continue;
        const Files before{join(trial.marchRecords()), join(trial.aprilRecords())};
        const Files after = kind.after(trial.marchRecords(), trial.aprilRecords());
        // How long the write takes here and now, so kills land inside it.
        auto measured = std::chrono::microseconds::zero();
        for (int i = 0; i < 3; ++i) {
            trial.reset();
            auto start = std::chrono::steady_clock::now();
            if (!kind.write(trial.march(), trial.april())) {
                std::printf("%s: the write itself fails\n", kind.name.c_str());
                return 1;
            }
            measured += std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
            Files got{readOrMissing(trial.march()), readOrMissing(trial.april())};
            if (got.march != after.march || got.april != after.april) {
                std::printf("%s: the write does not give the expected files\n", kind.name.c_str());
                return 1;
            }
        }
        // The time a write takes changes with the load of the machine: the
        // span of the kill moments follows it, so that kills fall before
        // and after the end of the write about equally often.
        const long measuredSpan = std::max<long>(1, static_cast<long>(measured.count() / 3));
        double span = static_cast<double>(measuredSpan);

        Tally tally;
        while (tally.kills < kills) {
            trial.reset();
            presenter.count = 0;
            auto delay = std::chrono::microseconds(
                std::uniform_int_distribution<long>(0, static_cast<long>(span * 1.1))(rng));
            if (!trial.killDuring([&] { return kind.write(trial.march(), trial.april()); }, delay))
                continue;
            ++tally.kills;
            const bool journalLeft = fs::exists(trial.march().parent_path() / std::string(kChangeJournalName));
            std::string problem;
            if (!trial.open())
                problem += " the vehicle did not open;";
            if (presenter.count)
                problem += " message: " + presenter.last + ";";
            Files got{readOrMissing(trial.march()), readOrMissing(trial.april())};
            const bool isBefore = got.march == before.march && got.april == before.april;
            const bool isAfter = got.march == after.march && got.april == after.april;
            if (!isBefore && !isAfter)
                problem += " files in neither state (march " + std::to_string(got.march.size()) + " bytes, april " +
                           std::to_string(got.april.size()) + " bytes);";
            if (fs::exists(trial.march().parent_path() / std::string(kChangeJournalName)))
                problem += " journal left after opening;";
            std::string unexpected;
            tally.leftoverTemps += trial.leftovers(unexpected) > 0 ? 1 : 0;
            if (!unexpected.empty())
                problem += " unexpected files:" + unexpected + ";";
            tally.before += isBefore ? 1 : 0;
            tally.after += isAfter ? 1 : 0;
            span = std::clamp(span * (isAfter ? 0.93 : 1.07), 20.0, 20.0 * static_cast<double>(measuredSpan));
            tally.finishedChanges += journalLeft ? 1 : 0;
            if (!problem.empty()) {
                ++tally.failures;
                std::printf("%s: kill %d after %ld us:%s\n", kind.name.c_str(), tally.kills,
                            static_cast<long>(delay.count()), problem.c_str());
            }
        }
        std::printf("%-20s %4d kills, %d failures (before %d, after %d, journal finished at opening %d, "
                    "temporary files left %d; write took %ld us unkilled)\n",
                    kind.name.c_str(), tally.kills, tally.failures, tally.before, tally.after, tally.finishedChanges,
                    tally.leftoverTemps, measuredSpan);
        std::fflush(stdout);
        failures += tally.failures;
    }
    SetMessagePresenter(nullptr);
    std::error_code ec;
    fs::remove_all(root, ec);
    return failures == 0 ? 0 : 1;
}
