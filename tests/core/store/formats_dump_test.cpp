/*
 * Checks how a file is matched to a record kind and how the `dump` command of odavo-cli prints it.
 * RecordKindForFile takes a file name and its length: the extension, in any case, picks the kind.
 * For trip and reminder files the length chooses between the current and the older layout. Each
 * kind's listFields gives name and value pairs in layout order, and dump prints them per record
 * after a header line. Stray trailing bytes give status 1, usage and file errors give status 2
 * with one stderr line, and the fuzz-style tests check that the dumped file never changes.
 */
#include "store/record_kind.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace odavo {
namespace {

namespace fs = std::filesystem;

// Returns the fixture path as a plain string; tests pass it through shellQuoted because RunCli
// goes through a shell.
std::string fixturePath(const std::string& name)
{
    return std::string(ODAVO_FIXTURES_DIR) + "/formats/" + name;
}

std::string shellQuoted(const fs::path& p)
{
    // Wraps the path in single quotes for the shell command line that RunCli runs.
    return "'" + p.string() + "'";
}

TEST(RecordKindForFile, NamesAndLengths)
{
    struct Case {
        const char* name;
        std::uintmax_t length;
        std::optional<RecordKind> kind;
    };
    // Worked lengths: 476 is two fuel records. 57352 is both 67 × 856 and 107 × 536, and 18518 is
    // both 47 × 394 and 197 × 94. In such ties, and when neither length divides, the current
    // layout wins, while 188 = 2 × 94 picks the old reminder. Zero-length files still get a kind
    // from the extension, and Auto.ini matches only at exactly 177 bytes.
    const Case cases[] = {
        {"32004.OVF", 476, RecordKind::Fuel},
        {"122004.ovf", 0, RecordKind::Fuel},
        {"32004.OVO", 392, RecordKind::Maintenance},
        {"32004.Ove", 1, RecordKind::OtherCost},
        {"32004.KMR", 856, RecordKind::Trip},
        {"32004.kmr", 0, RecordKind::Trip},
        {"32004.KMR", 536, RecordKind::OldTrip},
        {"32004.KMR", 1000, RecordKind::Trip},     // neither: the current layout shows the tail
        {"32004.KMR", 57352, RecordKind::Trip},    // both divide it: the current layout
        {"periodk.dtb", 242, RecordKind::PeriodicCost},
        {"RENTE.DTB", 42, RecordKind::Interest},
        {"bkw.dtb", 122, RecordKind::BookValue},
        {"warnings.dtb", 788, RecordKind::Reminder},
        {"WARNINGS.DTB", 188, RecordKind::OldReminder},
        {"WARNINGS.DTB", 190, RecordKind::Reminder},
        {"WARNINGS.DTB", 18518, RecordKind::Reminder},
        {"WARNINGS.001", 188, RecordKind::OldReminder},
        {"Auto.ini", 177, RecordKind::LegacyVehicleConfig},
        {"Auto.INI", 178, std::nullopt},
        {"origins.ini", 40, std::nullopt},
        {".OVF", 238, std::nullopt},
        {"32004.OVF.bak", 238, std::nullopt},
        {"notes.txt", 42, std::nullopt},
        {"PERIODK.DTB.tmp", 242, std::nullopt},
    };
    // Name and length are both printed on failure because the same name appears with several
    // lengths.
    for (const Case& c : cases)
        EXPECT_EQ(RecordKindForFile(c.name, c.length), c.kind) << c.name << " " << c.length;
}

TEST(RecordKindByTypeName, IgnoresCase)
{
    EXPECT_EQ(RecordKindByTypeName("FuelRecord"), RecordKind::Fuel);
    EXPECT_EQ(RecordKindByTypeName("refuellingdetailrecord"), RecordKind::RefuellingDetail);
    // Only full type names match; "Fuel" alone finds nothing.
    EXPECT_FALSE(RecordKindByTypeName("Fuel").has_value());
}

TEST(RecordFieldList, FollowsTheLayoutOrderForEveryKind)
{
    for (const RecordKindInfo& info : AllRecordKinds()) {
        // An all-NUL record of each kind's length is the simplest input. Every field must have a
        // name, and no value may hold a line break, since dump prints one field per line.
        const RecordFields fields = info.listFields(std::string(info.length, '\0'));
        ASSERT_FALSE(fields.empty()) << info.typeName;
        for (const auto& [name, value] : fields) {
            EXPECT_FALSE(name.empty());
            EXPECT_EQ(value.find('\n'), std::string::npos);
        }
    }
    const RecordFields trip = RecordKindInfoFor(RecordKind::Trip).listFields(std::string(856, '\0'));
    std::vector<std::string> names;
    for (const auto& f : trip)
        names.push_back(f.first);
    // The list includes the unused and carried byte ranges as well as the meaningful fields, so a
    // dump accounts for the whole 856-byte record.
    const std::vector<std::string> expected = {
        "date", "decimals", "remark", "beginReading", "endReading", "distance", "from", "unusedBytes180",
        "to", "address", "route", "businessTravel", "fixedAmount", "ratePerDistance", "income",
        "extensionWords0to1", "tripKind", "extensionWords3to9", "layoutMark", "unusedWord534",
        "unusedBytes536", "carriedBytes696"};
    EXPECT_EQ(names, expected);
}

TEST(DumpCommand, PrintsEveryFieldOfAFuelFile)
{
    const auto r = test::RunCli("dump " + shellQuoted(fixturePath("32004.OVF")));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // 3 + 76 + 1 = 80 characters, one code-page byte each, filling the 80-byte place field with no
    // padding.
    const std::string full80 = "Zoë" + std::string(76, 'x') + "€";
    // The header gives the type, the record length and the record count. Each record then follows
    // as name: value lines in layout order.
    EXPECT_EQ(r.out,
              "# FuelRecord, 238 bytes per record, 2 records\n"
              "# record 1\n"
              "day: 15\n"
              "litres: 45.5\n"
              "amount: 52.37\n"
              "odometer: 12345\n"
              "place: Esso Zoëterwoude\n"
              "fullTank: -1\n"
              "remark: Prijs in € per liter\n"
              "fuelKind: 0\n"
              "petrolDistance: 0\n"
              "companionFileMark: 0\n"
              "extensionWords3to10: 0 0 0 0 0 0 0 0\n"
              "# record 2\n"
              "day: 20\n"
              "litres: 0\n"
              "amount: 10\n"
              "odometer: 12800\n"
              "place: " + full80 + "\n"
              "fullTank: 0\n"
              "remark: NONE\n"
              "fuelKind: 1\n"
              "petrolDistance: 35\n"
              "companionFileMark: -1\n"
              "extensionWords3to10: 1 2 3 4 5 6 7 8\n");
}

TEST(DumpCommand, ShowsDatesAsStoredAndTheLayoutByLength)
{
    auto trips = test::RunCli("dump " + shellQuoted(fixturePath("32004.KMR")));
    EXPECT_EQ(trips.status, 0);
    EXPECT_NE(trips.out.find("# TripRecord, 856 bytes per record, 2 records\n"), std::string::npos);
    EXPECT_NE(trips.out.find("date: 15/3/4\n"), std::string::npos);
    // The two dates show the year as stored: two-digit in one record, four-digit in the other.
    EXPECT_NE(trips.out.find("date: 16/3/2004\n"), std::string::npos);
    EXPECT_NE(trips.out.find("ratePerDistance: 0.19\n"), std::string::npos);
    EXPECT_NE(trips.out.find("carriedBytes696: oude tekst ë\n"), std::string::npos);

    // The old WARNINGS.DTB is read with the 94-byte layout, as its header line shows, chosen by
    // its length.
    auto old = test::RunCli("dump " + shellQuoted(fixturePath("old/WARNINGS.DTB")));
    EXPECT_EQ(old.status, 0);
    EXPECT_NE(old.out.find("# OldReminderRecord, 94 bytes per record, 2 records\n"), std::string::npos);
    EXPECT_NE(old.out.find("text: Banden wisselen ë#14\n"), std::string::npos);

    // detail.dat has no kind by its name, so --kind with a type name chooses the layout.
    auto detail = test::RunCli("dump --kind RefuellingDetailRecord " + shellQuoted(fixturePath("detail.dat")));
    EXPECT_EQ(detail.status, 0);
    EXPECT_NE(detail.out.find("text: Bon € 12,50 Zoë\n"), std::string::npos);
}

TEST(DumpCommand, StrayBytesAreReportedAfterTheWholeRecords)
{
    test::TestEnvironment env;
    const fs::path file = env.dataFolder() / "32004.OVF";
    std::string bytes = test::ReadAll(fixturePath("32004.OVF"));
    // 476 + 3 = 479 bytes: two whole records and a 3-byte tail.
    bytes += "abc";
    test::WriteAll(file, bytes);
    const auto r = test::RunCli("dump " + shellQuoted(file));
    // Status 1: the whole records are printed, and the tail is reported on stderr, not shown as a
    // record 3.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("# record 2\n"), std::string::npos);
    EXPECT_EQ(r.out.find("# record 3"), std::string::npos);
    EXPECT_EQ(r.err, "odavo-cli dump: " + file.string() +
                         ": 3 losse bytes na record 2 (lengte 479 is geen veelvoud van 238)\n");
    EXPECT_EQ(test::ReadAll(file), bytes);  // dump never writes
}

TEST(DumpCommand, ErrorsGiveOneLineAndStatusTwo)
{
    test::TestEnvironment env;
    test::WriteAll(env.dataFolder() / "notes.txt", "hallo");
    // Each case fails before any output: no path, a missing file, a name with no kind, a
    // directory, an unknown --kind, --kind without a value, and two files.
    const std::string cases[] = {
        "dump",
        "dump " + shellQuoted(env.dataFolder() / "missing.OVF"),
        "dump " + shellQuoted(env.dataFolder() / "notes.txt"),
        "dump " + shellQuoted(env.dataFolder()),
        "dump --kind Nothing " + shellQuoted(env.dataFolder() / "notes.txt"),
        "dump --kind",
        "dump a.OVF b.OVF",
    };
    for (const std::string& args : cases) {
        const auto r = test::RunCli(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out, "") << args;
        ASSERT_FALSE(r.err.empty()) << args;
        EXPECT_EQ(r.err.rfind("odavo-cli dump: ", 0), 0u) << args;
        // The only newline must be the last character, so every error is exactly one line.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << args;
    }
}

// Random and truncated files of every kind: dump answers with 0 or with
// the one stray-bytes line and 1, never with a crash or a sanitizer report.
TEST(DumpCommand, RandomAndTruncatedFilesNeverCrash)
{
    test::TestEnvironment env;
    const char* names[] = {"32004.OVF", "32004.OVO", "32004.OVE", "32004.KMR", "PERIODK.DTB", "rente.dtb",
                           "BKW.DTB",   "WARNINGS.DTB", "WARNINGS.001", "Auto.ini"};
    std::mt19937 rng(4242);
    std::uniform_int_distribution<int> byte(0, 255);
    int runs = 0;
    for (const char* name : names) {
        for (int round = 0; round < 4; ++round) {
            // Round 0 gives an empty file, round 1 the 177 bytes of the legacy configuration, and
            // rounds 2 and 3 a random length from 1 to 2000.
            const std::size_t length =
                round == 0 ? 0 : round == 1 ? 177 : std::uniform_int_distribution<std::size_t>(1, 2000)(rng);
            std::string bytes(length, '\0');
            for (char& c : bytes)
                c = static_cast<char>(byte(rng));
            const fs::path file = env.dataFolder() / name;
            test::WriteAll(file, bytes);
            const auto r = test::RunCli("dump " + shellQuoted(file));
            ++runs;
            if (r.status == 0) {
                EXPECT_EQ(r.err, "") << name << " " << length;
            } else {
                // Auto.ini is a record file only at exactly 177 bytes. At any other length it is
                // of no known kind, so the run ends with usage status 2 rather than the
                // stray-bytes status 1.
                EXPECT_EQ(r.status, name == std::string("Auto.ini") && length != 177 ? 2 : 1)
                    << name << " " << length << "\n" << r.err;
                EXPECT_EQ(r.err.rfind("odavo-cli dump: ", 0), 0u) << r.err;
                EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
            }
            // The file is read back after each run to prove that dump did not write to it.
            EXPECT_EQ(test::ReadAll(file), bytes);
        }
    }
    // Every golden file cut short at a few places.
    for (const char* golden : {"32004.OVF", "32004.KMR", "old/52003.KMR", "WARNINGS.DTB", "rente.dtb"}) {
        const std::string bytes = test::ReadAll(fixturePath(golden));
        // Cuts after 1 byte, at half, and one byte short of the whole, so both a lone partial
        // record and a tail after whole records are tried.
        for (std::size_t cut : {std::size_t(1), bytes.size() / 2, bytes.size() - 1}) {
            // The cut copy keeps the golden file's name, because the kind is chosen by name and
            // length.
            const fs::path file = env.dataFolder() / fs::path(golden).filename();
            test::WriteAll(file, bytes.substr(0, cut));
            const auto r = test::RunCli("dump " + shellQuoted(file));
            ++runs;
            // Truncation may leave stray bytes but never makes a known file unknown, so status 2
            // is not allowed here.
            EXPECT_TRUE(r.status == 0 || r.status == 1) << golden << " cut at " << cut << "\n" << r.err;
            if (r.status == 1) {
                EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
            }
        }
    }
    // 10 names × 4 rounds + 5 golden files × 3 cuts = 55 runs; this bound fails if a loop stops
    // running.
    EXPECT_GT(runs, 50);
}

TEST(RecordFieldList, RandomRecordsOfEveryKindList)
{
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> byte(0, 255);
    // For random bytes of every kind, each listed value must be free of control bytes below 0x20,
    // so listFields must escape them and dump's one-line-per-field output holds.
    for (const RecordKindInfo& info : AllRecordKinds()) {
        for (int i = 0; i < 300; ++i) {
            std::string bytes(info.length, '\0');
            for (char& c : bytes)
                c = static_cast<char>(byte(rng));
            for (const auto& [name, value] : info.listFields(bytes))
                for (char c : value)
                    ASSERT_GE(static_cast<unsigned char>(c), 0x20u) << info.typeName << "." << name;
        }
    }
}

}  // namespace
}  // namespace odavo
