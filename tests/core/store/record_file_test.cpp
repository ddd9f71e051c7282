/*
 * These tests exercise the fixed-length record file functions: counting and reading records,
 * inserting in day order, removing, writing in place, appending, moving a record between files,
 * naming month files and making temporary files. Each test gets a fresh test environment whose
 * data folder holds an "Auto" folder with one record file. A scripted presenter collects every
 * message the code under test shows, and tests compare its exact text, icon and buttons. Failures
 * are driven by a write fault hook, by taking write rights from the folder, and by killing a
 * writer process. The tests then check that the record file holds a known state and that temporary
 * files are not left beside it.
 */
#include "store/record_file.h"

#include "foundation/atomic_file.h"
#include "foundation/paths.h"
#include "scripted_presenter.h"
#include "day_records.h"
#include "store/fuel_record.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace odavo {
namespace {
namespace fs = std::filesystem;

// Messages break lines with CR LF, so expected texts are built with this constant to compare byte
// for byte.
const std::string kCrLf = "\r\n";

// A small record for the generic tests: two digits of day, then a tag,
// padded with '.' to kLen bytes.
constexpr int kLen = 12;

// Builds one record through test::DayRecord. The default kLen matches the record length the tests
// pass to the functions under test; a shorter length is used only to provoke the wrong-length
// refusal.
std::string rec(int day, const std::string& tag, int length = kLen)
{
    return test::DayRecord(day, tag, length);
}

// Records are stored back to back with no separator, so file contents are their plain
// concatenation in the given order.
std::string join(std::initializer_list<std::string> records)
{
    std::string out;
    for (const std::string& r : records)
        out += r;
    return out;
}

// Turns a file into "day plus tag" strings, so rec(12, "a") reads back as "12a". Stray bytes after
// the last whole record are not listed.
std::vector<std::string> tagsIn(const fs::path& file)
{
    std::vector<std::string> tags;
    for (const std::string& r : ReadAllRecords(file, kLen).records) {
        // The tag starts after the two day digits.
        std::string tag = r.substr(2);
        // Strips the '.' padding: "a" followed by dots keeps only "a". If the tag is all dots,
        // npos + 1 wraps to 0 and the tag becomes empty.
        tag.erase(tag.find_last_not_of('.') + 1);
        // The day comes from test::DayOfRecord rather than from the two characters, so a record of
        // day 5 gives "5n" and not "05n".
        tags.push_back(std::to_string(test::DayOfRecord(r)) + tag);
    }
    return tags;
}

// Everything in a folder except the file itself: temporary files left behind.
std::vector<std::string> othersIn(const fs::path& folder, const fs::path& file)
{
    // Full paths are compared, so every other entry in the folder is listed, whatever its name.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path() != file)
            names.push_back(e.path().filename().string());
    return names;
}

// The members are initialised in declaration order, and folder and file are derived from env, so
// env must stay declared first.
class RecordFileTest : public ::testing::Test {
protected:
    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    fs::path folder = env.dataFolder() / "Auto";
    fs::path file = folder / "32004.OVO";

    // Only the folder is created; each test decides whether the record file exists.
    void SetUp() override { fs::create_directories(folder); }

    // Reads the log written by the code under test, where failures appear as "RFM_ Fout in
    // <function>." entries.
    std::string log() const { return test::ReadAll(LogFile()); }
};

// --- counting and reading ----------------------------------------------------

TEST_F(RecordFileTest, CountsWholeRecordsOnlyAndReportsStrayBytes)
{
    // The count is bytes divided by kLen, rounded down, and stray is the remainder. For example, 2
    // * 12 + 7 = 31 bytes gives 2 records and 7 stray bytes.
    struct Case {
        std::size_t bytes;
        std::int32_t count;
        std::uintmax_t stray;
    } cases[] = {{0, 0, 0}, {kLen, 1, 0}, {3 * kLen, 3, 0}, {2 * kLen + 7, 2, 7}, {kLen - 1, 0, kLen - 1}};
    for (const Case& c : cases) {
        test::WriteAll(file, std::string(c.bytes, 'x'));
        // Preset to 99 so that a call which never sets the out-value fails the zero-stray cases
        // too.
        std::uintmax_t stray = 99;
        EXPECT_EQ(RecordCount(file, kLen, &stray), c.count) << c.bytes;
        EXPECT_EQ(stray, c.stray) << c.bytes;
    }
    // A missing file counts as zero records, and the stray out-parameter may be left out.
    EXPECT_EQ(RecordCount(folder / "missing.OVO", kLen), 0);
}

TEST_F(RecordFileTest, ReadingBeyondTheEndGivesZerosAndEndOfFile)
{
    // Two whole records followed by 3 stray bytes, which never form a third record.
    test::WriteAll(file, join({rec(1, "a"), rec(2, "b")}) + "xyz");
    // Records are numbered from 1, so number 2 is the second record.
    RecordRead second = ReadRecord(file, kLen, 2);
    EXPECT_FALSE(second.endOfFile);
    EXPECT_EQ(second.bytes, rec(2, "b"));
    // Zero, a negative number, and numbers past the last whole record all report end of file and
    // return kLen zero bytes instead of record data.
    for (std::int32_t n : {0, 3, 4, -1}) {
        RecordRead beyond = ReadRecord(file, kLen, n);
        EXPECT_TRUE(beyond.endOfFile) << n;
        EXPECT_EQ(beyond.bytes, std::string(kLen, '\0')) << n;
    }
    // A missing file is also reported as end of file rather than as an error.
    EXPECT_TRUE(ReadRecord(folder / "none.OVO", kLen, 1).endOfFile);
    RecordList all = ReadAllRecords(file, kLen);
    EXPECT_EQ(all.records.size(), 2u);
    EXPECT_EQ(all.strayBytes, 3u);
}

// --- inserting in order ------------------------------------------------------

TEST_F(RecordFileTest, InsertsInDayOrder)
{
    // number is the 1-based position the new record ends up at, and after is the whole file as
    // read back by tagsIn.
    struct Case {
        const char* name;
        bool fileExists;
        std::vector<std::string> before;
        std::string record;
        std::int32_t number;
        std::vector<std::string> after;
    } cases[] = {
        {"missing file", false, {}, rec(5, "n"), 1, {"5n"}},
        {"empty file", true, {}, rec(5, "n"), 1, {"5n"}},
        {"one record, before it", true, {rec(9, "a")}, rec(5, "n"), 1, {"5n", "9a"}},
        {"one record, after it", true, {rec(3, "a")}, rec(5, "n"), 2, {"3a", "5n"}},
        {"many, at the start",
         true,
         {rec(2, "a"), rec(4, "b"), rec(8, "c")},
         rec(1, "n"),
         1,
         {"1n", "2a", "4b", "8c"}},
        {"many, in the middle",
         true,
         {rec(2, "a"), rec(4, "b"), rec(8, "c")},
         rec(5, "n"),
         3,
         {"2a", "4b", "5n", "8c"}},
        {"many, at the end",
         true,
         {rec(2, "a"), rec(4, "b"), rec(8, "c")},
         rec(30, "n"),
         4,
         {"2a", "4b", "8c", "30n"}},
        {"after all of the same day",
         true,
         {rec(4, "a"), rec(4, "b"), rec(8, "c")},
         rec(4, "n"),
         3,
         {"4a", "4b", "4n", "8c"}},
    };
    for (const Case& c : cases) {
        // Each case starts from scratch, so the "missing file" case really has no file.
        fs::remove(file);
        if (c.fileExists) {
            std::string bytes;
            for (const std::string& r : c.before)
                bytes += r;
            test::WriteAll(file, bytes);
        }
        // The last argument decides the position: the cases place the record before the first
        // existing record of a later day.
        RecordFileResult result = InsertRecordInOrder(file, kLen, c.record, test::LaterDay(c.record));
        ASSERT_TRUE(result.ok) << c.name << ": " << result.message;
        EXPECT_EQ(result.number, c.number) << c.name;
        EXPECT_EQ(tagsIn(file), c.after) << c.name;
        // A successful insert leaves no temporary file behind.
        EXPECT_TRUE(othersIn(folder, file).empty()) << c.name;
    }
    // None of these successful inserts may show a message.
    EXPECT_TRUE(presenter.messages().empty());
}

TEST_F(RecordFileTest, RecordsOfOneDayKeepTheOrderInWhichTheyCame)
{
    // The first insert creates the file. Each further record of day 12 goes after the earlier
    // ones, so the arrival order a, b, c, d is kept.
    for (const char* tag : {"a", "b", "c", "d"}) {
        std::string r = rec(12, tag);
        // The result is tested here as a boolean.
        ASSERT_TRUE(InsertRecordInOrder(file, kLen, r, test::LaterDay(r)));
    }
    std::string early = rec(3, "x");
    ASSERT_TRUE(InsertRecordInOrder(file, kLen, early, test::LaterDay(early)));
    EXPECT_EQ(tagsIn(file), (std::vector<std::string>{"3x", "12a", "12b", "12c", "12d"}));
}

TEST_F(RecordFileTest, RefuellingOnADayThatHasOneGoesByOdometer)
{
    // Builds an encoded FuelRecord of FuelRecord::kLength bytes for a day and odometer reading.
    auto fuel = [](int day, float odometer) {
        FuelRecord r;
        r.day = static_cast<std::int16_t>(day);
        r.odometer = odometer;
        r.place = "Utrecht";
        return r.encode();
    };
    // Refuellings: before a later day, or the same day with a higher reading.
    auto rule = [](const std::string& record) {
        // The new record is decoded once and captured by value, so the returned predicate does not
        // depend on the argument's lifetime.
        FuelRecord n = FuelRecord::decode(record);
        return [n](std::string_view existing) {
            FuelRecord e = FuelRecord::decode(existing);
            return e.day > n.day || (e.day == n.day && e.odometer > n.odometer);
        };
    };
    fs::path fuelFile = folder / "32004.OVF";
    struct Case {
        float odometer;
        std::int32_t number;
    } cases[] = {{11000, 2}, {12000, 3}, {13000, 3}};
    for (const Case& c : cases) {
        // The file is rewritten before each case, so each insert starts from the same three
        // records and ends with four.
        ASSERT_TRUE(WriteFileAtomically(fuelFile, fuel(5, 10000) + fuel(10, 12000) + fuel(20, 14000)));
        std::string r = fuel(10, c.odometer);
        RecordFileResult result = InsertRecordInOrder(fuelFile, FuelRecord::kLength, r, rule(r));
        ASSERT_TRUE(result.ok);
        EXPECT_EQ(result.number, c.number) << c.odometer;
        // The returned number must point at the inserted bytes.
        EXPECT_EQ(ReadRecord(fuelFile, FuelRecord::kLength, c.number).bytes, r);
        EXPECT_EQ(RecordCount(fuelFile, FuelRecord::kLength), 4);
    }
}

// --- removing ----------------------------------------------------------------

TEST_F(RecordFileTest, RemovesFirstMiddleLastAndOnlyRecord)
{
    // number is the 1-based record to remove, and after is what remains.
    struct Case {
        std::vector<std::string> before;
        std::int32_t number;
        std::vector<std::string> after;
    } cases[] = {
        {{rec(1, "a"), rec(2, "b"), rec(3, "c")}, 1, {"2b", "3c"}},
        {{rec(1, "a"), rec(2, "b"), rec(3, "c")}, 2, {"1a", "3c"}},
        {{rec(1, "a"), rec(2, "b"), rec(3, "c")}, 3, {"1a", "2b"}},
        {{rec(7, "a")}, 1, {}},
    };
    for (const Case& c : cases) {
        std::string bytes;
        for (const std::string& r : c.before)
            bytes += r;
        test::WriteAll(file, bytes);
        // Removal is checked by its result and by the remaining tags only, with no message
        // expected.
        RecordFileResult result = RemoveRecord(file, kLen, c.number);
        ASSERT_TRUE(result.ok) << result.message;
        EXPECT_EQ(tagsIn(file), c.after);
        // A month without entries has no file.
        EXPECT_EQ(fs::exists(file), !c.after.empty());
        EXPECT_TRUE(othersIn(folder, file).empty());
    }
    EXPECT_TRUE(presenter.messages().empty());
}

TEST_F(RecordFileTest, StaleNumberRemovesNothing)
{
    // The exact message shown when the number to remove does not fit the file's records.
    const std::string expected =
        "De nummering van het maandoverzicht klopt niet met de nummering van het bestand "
        "waar u het record uit wilt verwijderen: " +
        file.string() + kCrLf + kCrLf + "Oplossing:" + kCrLf +
        "-Controleer de instellingen van de uitvoermap" + kCrLf +
        "-Herstart het maandoverzicht (of klik op de actieve tab)";
    // Every number outside 1..count is refused, including 0, a negative number, one past the end,
    // and any number in an empty file.
    struct Case {
        std::string bytes;
        std::int32_t number;
    } cases[] = {{rec(4, "only"), 2},
                 {rec(4, "only"), 0},
                 {join({rec(1, "a"), rec(2, "b")}), 3},
                 {join({rec(1, "a"), rec(2, "b")}), -1},
                 {"", 1}};
    for (const Case& c : cases) {
        test::WriteAll(file, c.bytes);
        // Cleared each round, so the single-message check covers only this call.
        presenter.clear();
        RecordFileResult result = RemoveRecord(file, kLen, c.number);
        EXPECT_FALSE(result.ok) << c.number;
        ASSERT_TRUE(fs::exists(file)) << c.number;
        // The file must be byte-identical afterwards; the empty file in particular is not deleted.
        EXPECT_EQ(test::ReadAll(file), c.bytes) << c.number;
        ASSERT_EQ(presenter.messages().size(), 1u);
        EXPECT_EQ(presenter.last().text, expected);
        // The refusal uses the information icon with only an OK button, and the same text is
        // returned in result.message.
        EXPECT_EQ(presenter.last().icon, kIconInformation);
        EXPECT_EQ(presenter.last().buttons, kButtonsOk);
        EXPECT_EQ(result.message, expected);
    }
}

TEST_F(RecordFileTest, RemovingFromAMissingFileIsReported)
{
    // A missing file gets its own message, distinct from the stale-number text, and the call must
    // not create the file.
    RecordFileResult result = RemoveRecord(file, kLen, 1);
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text,
              "Het bestand waar u het record uit wilt verwijderen is niet gevonden: " + file.string() +
                  kCrLf + kCrLf + "Oplossing:" + kCrLf + "-Controleer de instellingen van de uitvoermap" +
                  kCrLf + "-Herstart het maandoverzicht (of klik op de actieve tab)");
    EXPECT_FALSE(fs::exists(file));
}

// --- writing in place and appending ------------------------------------------

TEST_F(RecordFileTest, WritesInPlaceWithinTheFileOnly)
{
    // WriteRecord replaces the record at a valid number in place.
    test::WriteAll(file, join({rec(1, "a"), rec(2, "b")}));
    ASSERT_TRUE(WriteRecord(file, kLen, 2, rec(2, "B")));
    EXPECT_EQ(tagsIn(file), (std::vector<std::string>{"1a", "2B"}));
    // Number 0 and one past the end are refused with the stale-number message, and neither writes
    // anything.
    for (std::int32_t n : {0, 3}) {
        presenter.clear();
        EXPECT_FALSE(WriteRecord(file, kLen, n, rec(9, "z")).ok);
        ASSERT_EQ(presenter.messages().size(), 1u);
        EXPECT_NE(presenter.last().text.find("De nummering van het maandoverzicht klopt niet"),
                  std::string::npos);
    }
    EXPECT_EQ(tagsIn(file), (std::vector<std::string>{"1a", "2B"}));
    // A 5-byte record against kLen 12 is refused, and the file is unchanged.
    EXPECT_FALSE(WriteRecord(file, kLen, 1, "short").ok);
    EXPECT_EQ(tagsIn(file), (std::vector<std::string>{"1a", "2B"}));
}

TEST_F(RecordFileTest, AppendCreatesAndExtendsTheFile)
{
    // AppendRecord creates the missing file and ignores day order: day 30 stays before day 1. The
    // returned number is the new record count.
    fs::path reminders = folder / "WARNINGS.DTB";
    RecordFileResult first = AppendRecord(reminders, kLen, rec(30, "a"));
    ASSERT_TRUE(first.ok);
    EXPECT_EQ(first.number, 1);
    RecordFileResult second = AppendRecord(reminders, kLen, rec(1, "b"));
    ASSERT_TRUE(second.ok);
    EXPECT_EQ(second.number, 2);
    EXPECT_EQ(tagsIn(reminders), (std::vector<std::string>{"30a", "1b"}));
}

TEST_F(RecordFileTest, RecordOfTheWrongLengthIsRefusedBeforeTheFileIsTouched)
{
    const std::string before = join({rec(1, "a"), rec(2, "b")});
    // The record is 11 bytes against kLen 12, the two numbers the message quotes.
    const std::string shortRecord = rec(5, "n", kLen - 1);
    const std::string expected = "Het record heeft een onjuiste lengte (11 in plaats van 12 bytes) en is niet "
                                 "opgeslagen in het bestand: " +
                                 file.string() + kCrLf + kCrLf + "Oplossing:" + kCrLf +
                                 "-Neem contact op met de leverancier van het programma.";
    struct Case {
        const char* name;
        std::function<RecordFileResult()> run;
    } cases[] = {
        {"WriteRecord", [&] { return WriteRecord(file, kLen, 1, shortRecord); }},
        {"AppendRecord", [&] { return AppendRecord(file, kLen, shortRecord); }},
        {"InsertRecordInOrder",
         [&] { return InsertRecordInOrder(file, kLen, shortRecord, test::LaterDay(shortRecord)); }},
    };
    // Every writing function checks the length before touching the file, so the contents stay
    // identical and no temporary file appears.
    for (const Case& c : cases) {
        test::WriteAll(file, before);
        presenter.clear();
        RecordFileResult result = c.run();
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_EQ(test::ReadAll(file), before) << c.name;
        ASSERT_EQ(presenter.messages().size(), 1u) << c.name;
        EXPECT_EQ(presenter.last().text, expected) << c.name;
        // The log entry names the function that refused, so each case looks for its own name.
        EXPECT_NE(log().find(std::string("RFM_ Fout in ") + c.name + ". Het record heeft een onjuiste lengte"),
                  std::string::npos)
            << c.name;
        EXPECT_TRUE(othersIn(folder, file).empty()) << c.name;
    }
}

// --- damaged files -----------------------------------------------------------

TEST_F(RecordFileTest, FileOfTheWrongLengthIsReportedAndLeftAlone)
{
    // 2 * 12 + 4 = 28 bytes, which leaves 4 bytes after the last whole record; the message quotes
    // both figures.
    const std::string damagedBytes = join({rec(1, "a"), rec(2, "b")}) + "tail";
    const std::string expected =
        "Het bestand " + file.string() +
        " is beschadigd: de lengte van 28 bytes is geen veelvoud van de recordlengte "
        "(12 bytes); na het laatste hele record staan nog 4 bytes. Het bestand is niet "
        "gewijzigd." +
        kCrLf + kCrLf + "Oplossingen:" + kCrLf + "-Zet het bestand terug uit een reservekopie." + kCrLf +
        "-Controleer de instellingen van de uitvoermap.";
    const std::string r = rec(5, "n");
    struct Case {
        const char* name;
        std::function<RecordFileResult()> run;
    } cases[] = {
        {"InsertRecordInOrder", [&] { return InsertRecordInOrder(file, kLen, r, test::LaterDay(r)); }},
        {"RemoveRecord", [&] { return RemoveRecord(file, kLen, 1); }},
        {"WriteRecord", [&] { return WriteRecord(file, kLen, 1, r); }},
        {"AppendRecord", [&] { return AppendRecord(file, kLen, r); }},
        {"MoveRecord", [&] { return MoveRecord(file, 1, folder / "42004.OVO", kLen, r, test::LaterDay(r)); }},
    };
    // Each function refuses the damaged file with the same message and leaves its bytes as they
    // were.
    for (const Case& c : cases) {
        test::WriteAll(file, damagedBytes);
        presenter.clear();
        RecordFileResult result = c.run();
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_EQ(test::ReadAll(file), damagedBytes) << c.name;
        ASSERT_EQ(presenter.messages().size(), 1u) << c.name;
        EXPECT_EQ(presenter.last().text, expected) << c.name;
        EXPECT_NE(log().find(std::string("RFM_ Fout in ") + c.name + ". Het bestand " + file.string() +
                             " is beschadigd"),
                  std::string::npos)
            << c.name;
        EXPECT_TRUE(othersIn(folder, file).empty()) << c.name;
    }
    // rfind with position 0 is a prefix test: the log as a whole must begin with "Fout".
    EXPECT_EQ(log().rfind("Fout", 0), 0u);
}

// --- failed writes -----------------------------------------------------------

class WriteFault {
public:
    // The hook receives the bytes written so far and returns true only while fewer than failAt
    // have been written. A failAt of 0 makes it false from the first call.
    explicit WriteFault(std::size_t failAt)
    {
        SetWriteFaultHookForTesting([failAt](std::size_t written) { return written < failAt; });
    }
    // Clearing the hook in the destructor confines the fault to the scope block around one call.
    ~WriteFault() { SetWriteFaultHookForTesting({}); }
};

TEST_F(RecordFileTest, InsertThatFailsHalfWayLeavesTheOldFile)
{
    std::string bytes;
    // 20000 records with days rising from 1 to 30 (1 + 19999 * 30 / 20000 = 30), so the new day-15
    // record lands mid-file.
    for (int i = 0; i < 20000; ++i)
        bytes += rec(1 + i * 30 / 20000, "r" + std::to_string(i));
    test::WriteAll(file, bytes);
    std::string r = rec(15, "new");
    RecordFileResult result;
    {
        // The write fails after half the original size has been written, well before the rewritten
        // file would be complete.
        WriteFault fault(bytes.size() / 2);
        result = InsertRecordInOrder(file, kLen, r, test::LaterDay(r));
    }
    EXPECT_FALSE(result.ok);
    // The old file must be untouched and the half-written temporary file gone.
    EXPECT_EQ(test::ReadAll(file), bytes);
    EXPECT_TRUE(othersIn(folder, file).empty());
    ASSERT_EQ(presenter.messages().size(), 1u);
    // Only the prefix is checked, since the system error description that follows may vary.
    EXPECT_EQ(presenter.last().text.rfind("Het record kon niet worden opgeslagen in het bestand: " +
                                              file.string() + kCrLf + "Fout omschrijving: ",
                                          0),
              0u);
    EXPECT_NE(log().find("RFM_ Fout in InsertRecordInOrder."), std::string::npos);

    // The same for a removal.
    {
        // A removal hit by a fault at a third of the size must also leave the file and folder as
        // they were.
        WriteFault fault(bytes.size() / 3);
        EXPECT_FALSE(RemoveRecord(file, kLen, 7).ok);
    }
    EXPECT_EQ(test::ReadAll(file), bytes);
    EXPECT_TRUE(othersIn(folder, file).empty());
}

// Runs `body` where the folder cannot be written: as root, in a child that has
// given up its rights (root could write anyway). Returns body's exit code.
int runWithoutWriteRights(const fs::path& folder, const std::function<int()>& body)
{
    ::chmod(folder.c_str(), 0555);
    int code = -1;
    // Without root rights, body runs in this process, so its presenter messages stay visible to
    // the caller.
    if (::geteuid() != 0) {
        code = body();
    } else {
        // The parent folders of a test folder are private to root.
        for (fs::path p = folder.parent_path(); p != p.root_path() && p != fs::temp_directory_path();
             p = p.parent_path())
            ::chmod(p.c_str(), 0755);
        // As root, the rights are dropped in a forked child, so the test process keeps its own
        // rights.
        pid_t pid = ::fork();
        if (pid == 0) {
            // The group is changed before the user, because after setuid the process could no
            // longer change its group. Exit code 90 marks a failed switch.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(90);
            ::_exit(body());
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child that did not exit normally, for example one killed by a signal, gives 91,
        // distinct from body's own codes.
        code = WIFEXITED(status) ? WEXITSTATUS(status) : 91;
    }
    ::chmod(folder.c_str(), 0755);
    // Write rights on the folder are restored in both branches before returning.
    return code;
}

TEST_F(RecordFileTest, InsertIntoAReadOnlyFolderLeavesTheOldFile)
{
    const std::string bytes = join({rec(1, "a"), rec(20, "b")});
    test::WriteAll(file, bytes);
    ::chmod(file.c_str(), 0644);
    const std::string expected =
        "Het tijdelijke bestand kon niet worden gemaakt omdat er geen tijdelijk bestand "
        "is gevonden." +
        kCrLf + kCrLf + "Oplossing:" + kCrLf + "-Controleer of u in de map van het bestand mag schrijven.";
    // In the root branch, body runs in a child whose presenter is a copy, so every failed check
    // returns its own exit code instead of using EXPECT.
    int code = runWithoutWriteRights(folder, [&] {
        std::string r = rec(5, "n");
        RecordFileResult insert = InsertRecordInOrder(file, kLen, r, test::LaterDay(r));
        if (insert.ok)
            return 1;
        if (presenter.messages().size() != 1 || presenter.last().text != expected ||
            insert.message != expected)
            return 2;
        // Removing and appending must fail in the read-only folder as well.
        if (RemoveRecord(file, kLen, 1).ok || AppendRecord(file, kLen, r).ok)
            return 3;
        return 0;
    });
    EXPECT_EQ(code, 0);
    // After the failed attempts, the file must hold its original two records and no temporary file
    // may exist.
    EXPECT_EQ(test::ReadAll(file), bytes);
    EXPECT_TRUE(othersIn(folder, file).empty());
}

TEST_F(RecordFileTest, FailuresCarryTheSystemErrorNumberToTheMessageAndTheLog)
{
    const std::string bytes = join({rec(1, "a"), rec(20, "b")});
    test::WriteAll(file, bytes);
    const std::string r = rec(5, "n");

    // A full disk while writing.
    RecordFileResult full;
    {
        // A fault at 0 fails the very first write, which the code reports as ENOSPC.
        WriteFault fault(0);
        full = InsertRecordInOrder(file, kLen, r, test::LaterDay(r));
    }
    EXPECT_FALSE(full.ok);
    EXPECT_EQ(full.errorNumber, ENOSPC);
    // Log entries with a system error start with the error number followed by four spaces.
    EXPECT_NE(log().find(std::to_string(ENOSPC) + "    RFM_ Fout in InsertRecordInOrder."), std::string::npos);

    // A file name the file system refuses: the rename over it fails.
    const fs::path tooLong = folder / (std::string(300, 'x') + ".OVO");
    // A 300-character name is refused by the file system, and the failure carries ENAMETOOLONG.
    const RecordFileResult refused = AppendRecord(tooLong, kLen, r);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.errorNumber, ENAMETOOLONG);
    EXPECT_NE(log().find(std::to_string(ENAMETOOLONG) + "    RFM_ Fout in AppendRecord."), std::string::npos);

    // No rights in the folder: no temporary file can be made.
    ::chmod(file.c_str(), 0644);
    // With no rights in the folder, the failure must carry EACCES; the child reports this through
    // its exit code.
    const int code = runWithoutWriteRights(folder, [&] {
        const RecordFileResult denied = InsertRecordInOrder(file, kLen, r, test::LaterDay(r));
        return !denied.ok && denied.errorNumber == EACCES ? 0 : 1;
    });
    EXPECT_EQ(code, 0);

    // A failure that is no system error has no number.
    test::WriteAll(file, bytes + "x");
    // A damaged file, here one stray byte, is refused by the code's own check, so errorNumber
    // stays 0 and the file is unchanged.
    const RecordFileResult damaged = InsertRecordInOrder(file, kLen, r, test::LaterDay(r));
    EXPECT_FALSE(damaged.ok);
    EXPECT_EQ(damaged.errorNumber, 0);
    EXPECT_EQ(test::ReadAll(file), bytes + "x");
}

// --- killed in the middle ----------------------------------------------------

TEST_F(RecordFileTest, KilledWriterLeavesTheOldOrTheNewFile)
{
    // As large as a fuel file of 5,000 refuellings.
    constexpr int kRecords = 5000;
    constexpr int kRounds = 20;
    // Each record is kBig bytes, so the 5000 records make a file of 1,190,000 bytes.
    constexpr int kBig = 238;
    std::string initial;
    for (int i = 0; i < kRecords; ++i)
        initial += rec(1 + i * 30 / kRecords, std::to_string(i), kBig);
    // The k-th record the writer inserts; every one is different.
    auto nth = [](int k) { return rec(1 + (k * 7) % 30, "w" + std::to_string(k), kBig); };

    // A fixed seed makes the kill delays the same on every run.
    std::mt19937 rng(12345);
    int sawNew = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Every round starts from the same initial file.
        ASSERT_TRUE(WriteFileAtomically(file, initial));
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child inserts forever, and its only way out is a failed insert (exit 3); the
            // WIFSIGNALED check below catches that.
            for (int k = 0;; ++k) {
                std::string r = nth(k);
                if (!InsertRecordInOrder(file, kBig, r, test::LaterDay(r)))
                    ::_exit(3);
            }
        }
        // A random delay of 0 to 60 ms lets the kill land at different points of an insert.
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 60000)(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself in round " << round;

        std::string now = test::ReadAll(file);
        // A size that is not a multiple of kBig would mean a partly written file.
        ASSERT_EQ(now.size() % kBig, 0u) << "round " << round;
        // The number of completed inserts is read from the file size; the model below checks that
        // those are exactly the first inserted ones.
        int inserted = static_cast<int>(now.size() / kBig) - kRecords;
        ASSERT_GE(inserted, 0);
        // Build the state after `inserted` inserts independently of the code under test.
        std::vector<std::string> model;
        for (std::size_t i = 0; i < initial.size(); i += kBig)
            model.push_back(initial.substr(i, kBig));
        // Each model record goes before the first record with a later day, so same-day records
        // keep their arrival order, matching the rule the code under test is given.
        for (int k = 0; k < inserted; ++k) {
            std::string r = nth(k);
            auto at = std::find_if(model.begin(), model.end(),
                                   [&](const std::string& e) { return test::DayOfRecord(e) > test::DayOfRecord(r); });
            model.insert(at, r);
        }
        std::string expected;
        for (const std::string& r : model)
            expected += r;
        ASSERT_TRUE(now == expected) << "round " << round << ": not a known state";
        // Counts rounds where at least one insert completed before the kill.
        sawNew += inserted > 0 ? 1 : 0;
        // A killed writer may leave its temporary file; it is never the record file.
        for (const std::string& name : othersIn(folder, file)) {
            // Leftover temporary files carry the "ov" prefix that MakeTempFileName gives them.
            // They are deleted so the next round starts clean.
            EXPECT_EQ(name.rfind("ov", 0), 0u) << name;
            fs::remove(folder / name);
        }
    }
    // The kills came both before and after some inserts had finished.
    EXPECT_GT(sawNew, 0);
}

// --- moving a changed record -------------------------------------------------

TEST_F(RecordFileTest, MovesARecordToAnotherMonth)
{
    fs::path april = folder / "42004.OVO";
    test::WriteAll(file, join({rec(1, "a"), rec(9, "b"), rec(20, "c")}));
    test::WriteAll(april, join({rec(3, "x"), rec(15, "y")}));
    std::string changed = rec(10, "B");
    // Record 2 (9b) leaves March, and the changed record is inserted in April. result.number is
    // its position in the target file.
    RecordFileResult result = MoveRecord(file, 2, april, kLen, changed, test::LaterDay(changed));
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.number, 2);
    EXPECT_EQ(tagsIn(file), (std::vector<std::string>{"1a", "20c"}));
    EXPECT_EQ(tagsIn(april), (std::vector<std::string>{"3x", "10B", "15y"}));

    // The only record of a month moves to a month without a file.
    fs::path may = folder / "52004.OVO";
    // April is reset to a single record. Moving it away deletes April's file, and the target May
    // file is created.
    test::WriteAll(april, rec(3, "x"));
    ASSERT_TRUE(MoveRecord(april, 1, may, kLen, rec(3, "X"), test::LaterDay(rec(3, "X"))).ok);
    EXPECT_FALSE(fs::exists(april));
    EXPECT_EQ(tagsIn(may), (std::vector<std::string>{"3X"}));
    EXPECT_TRUE(presenter.messages().empty());
}

// The target path is spelled differently but names the same file, so the move is one removal and
// one insert in that file. With 9b gone, 22B lands third among 1a, 20c and 25d.
TEST_F(RecordFileTest, MovesARecordWithinOneFileInOneRewrite)
{
    test::WriteAll(file, join({rec(1, "a"), rec(9, "b"), rec(20, "c"), rec(25, "d")}));
    std::string changed = rec(22, "B");
    RecordFileResult result =
        MoveRecord(file, 2, folder / "." / "32004.OVO", kLen, changed, test::LaterDay(changed));
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.number, 3);
    EXPECT_EQ(tagsIn(file), (std::vector<std::string>{"1a", "20c", "22B", "25d"}));
    EXPECT_TRUE(othersIn(folder, file).empty());
}

TEST_F(RecordFileTest, FailedMoveLeavesTheRecordWhereItWas)
{
    fs::path april = folder / "42004.OVO";
    const std::string march = join({rec(1, "a"), rec(9, "b")});
    const std::string aprilBytes = join({rec(3, "x")});
    test::WriteAll(file, march);
    test::WriteAll(april, aprilBytes);
    std::string changed = rec(10, "B");
    {
        // A write fault on the first byte fails the move, and both files keep their bytes.
        WriteFault fault(0);
        EXPECT_FALSE(MoveRecord(file, 2, april, kLen, changed, test::LaterDay(changed)).ok);
    }
    EXPECT_EQ(test::ReadAll(file), march);
    EXPECT_EQ(test::ReadAll(april), aprilBytes);

    // A stale number is refused before anything is inserted.
    presenter.clear();
    // March has two records, so number 3 is stale. The message uses the removal wording, and April
    // is not touched.
    EXPECT_FALSE(MoveRecord(file, 3, april, kLen, changed, test::LaterDay(changed)).ok);
    EXPECT_EQ(test::ReadAll(file), march);
    EXPECT_EQ(test::ReadAll(april), aprilBytes);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_NE(presenter.last().text.find("waar u het record uit wilt verwijderen"), std::string::npos);

    // The old file cannot be changed (no rights): the insert is taken back.
    const std::string one = rec(9, "b");
    test::WriteAll(file, join({rec(1, "a"), one}));
    // The target lies in another folder that stays writable for every user, so inside
    // runWithoutWriteRights only the source folder is read-only.
    fs::path other = env.dataFolder() / "Ander";
    fs::create_directories(other);
    fs::path otherApril = other / "42004.OVO";
    test::WriteAll(otherApril, aprilBytes);
    ::chmod(file.c_str(), 0644);
    ::chmod(otherApril.c_str(), 0666);
    ::chmod(other.c_str(), 0777);
    // The insert into the other folder can succeed, but removing from the read-only source fails,
    // and the files checked afterwards show that insert undone.
    int code = runWithoutWriteRights(folder, [&] {
        RecordFileResult moved = MoveRecord(file, 2, otherApril, kLen, changed, test::LaterDay(changed));
        return moved.ok ? 1 : 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(test::ReadAll(file), join({rec(1, "a"), one}));
    EXPECT_EQ(test::ReadAll(otherApril), aprilBytes);
}

// --- names -------------------------------------------------------------------

TEST_F(RecordFileTest, MonthFilesAreNamedByMonthAndFourDigitYear)
{
    // The month is written without a leading zero, followed by a four-digit year.
    EXPECT_EQ(MonthFilePath(folder, "OVF", 3, 2004), folder / "32004.OVF");
    EXPECT_EQ(MonthFilePath(folder, "OVO", 12, 2004), folder / "122004.OVO");
    // Years below 100 are widened: 4 becomes 2004 and 99 becomes 1999.
    EXPECT_EQ(MonthFilePath(folder, "KMR", 1, 4), folder / "12004.KMR");
    EXPECT_EQ(MonthFilePath(folder, "OVE", 11, 99), folder / "111999.OVE");
    // Older data may carry other letter case.
    test::WriteAll(folder / "52004.ovf", rec(1, "a"));
    // An existing file whose extension differs only in letter case is returned under its own name.
    EXPECT_EQ(MonthFilePath(folder, "OVF", 5, 2004), folder / "52004.ovf");
}

TEST_F(RecordFileTest, VisitsTheExistingMonthFilesOfARange)
{
    // Of these, 42004.OVF lies outside the range and 22004.OVO has another extension. For February
    // 2004 no OVF file exists, so it is skipped.
    for (const char* name : {"112003.OVF", "12004.OVF", "32004.OVF", "42004.OVF", "22004.OVO"})
        test::WriteAll(folder / name, rec(1, "a"));
    std::vector<std::string> seen;
    // The range runs from 11/2003 through 3/2004, with both ends included. The short year 4 means
    // 2004, and the callback receives the full year.
    ForEachMonthFile(folder, "OVF", 11, 2003, 3, 4, [&](const fs::path& f, int month, int year) {
        seen.push_back(f.filename().string() + "=" + std::to_string(month) + "/" + std::to_string(year));
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"112003.OVF=11/2003", "12004.OVF=1/2004", "32004.OVF=3/2004"}));
    seen.clear();
    // A start after the end visits nothing.
    ForEachMonthFile(folder, "OVF", 4, 2004, 3, 2004,
                     [&](const fs::path& f, int, int) { seen.push_back(f.string()); });
    EXPECT_TRUE(seen.empty());
}

TEST_F(RecordFileTest, TemporaryFileIsMadeBesideTheRecordFile)
{
    // The temporary file is created on disk in the record file's folder with an "ov" prefix, and
    // each call yields a new name.
    fs::path temp = MakeTempFileName(file);
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(temp.parent_path(), folder);
    EXPECT_EQ(temp.filename().string().rfind("ov", 0), 0u);
    EXPECT_TRUE(fs::exists(temp));
    EXPECT_NE(MakeTempFileName(file), temp);

    // For a folder that does not exist, the result is an empty path plus a message about the
    // missing temporary folder, worded differently from the read-only case.
    EXPECT_TRUE(MakeTempFileName(env.dataFolder() / "Weg" / "32004.OVF").empty());
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text,
              "Het tijdelijke bestand kon niet worden gemaakt omdat er geen tijdelijke map "
              "is gevonden." +
                  kCrLf + kCrLf + "Oplossing:" + kCrLf +
                  "-Controleer of u in de map van het bestand mag schrijven.");
    EXPECT_EQ(presenter.last().icon, kIconInformation);
}

} // namespace
} // namespace odavo
