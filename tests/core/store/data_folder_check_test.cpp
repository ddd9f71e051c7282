// The read-only checker behind `odavo-cli check`: one line per problem, the
// exit status, and no change to anything it looks at.
#include "store/data_folder_check.h"
#include "store/fuel_record.h"
#include "store/other_cost_record.h"
#include "store/trip_record.h"
#include "store/vehicle_list.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <map>
#include <sstream>
#include <unistd.h>

namespace odavo {
namespace {

namespace fs = std::filesystem;

// A vehicle "Golf" whose files are all sound: the fixture configuration and
// the golden record files of March 2004.
fs::path makeCleanDataFolder(const fs::path& root)
{
    // The layout built here is data/Golf/ with Golf.ini and eight record files. The returned path
    // is the data folder, one level above the vehicle, so tests can check both the data folder and
    // the vehicle folder.
    const fs::path data = root / "data";
    const fs::path golf = data / "Golf";
    fs::create_directories(golf);
    fs::copy_file(fs::path(ODAVO_FIXTURES_DIR) / "vehicle" / "Golf" / "Golf.ini", golf / "Golf.ini");
    // Each file keeps its fixture name, so a month file keeps its month-year stem (32004 is March
    // 2004), and the clean-folder test expects zero problems from them.
    for (const char* name : {"32004.OVF", "32004.OVO", "32004.OVE", "32004.KMR", "PERIODK.DTB", "rente.dtb",
                             "BKW.DTB", "WARNINGS.DTB"})
        fs::copy_file(fs::path(ODAVO_FIXTURES_DIR) / "formats" / name, golf / name);
    // Things that are not record files of the vehicle are left alone.
    fs::create_directories(golf / "Data");
    test::WriteAll(golf / "Data" / "info.txt", "notities");
    // notes.OVF has a fuel extension but no month-year stem. The clean test reports nothing for
    // it, so any change to name matching must keep such files ignored.
    test::WriteAll(golf / "notes.OVF", "x");
    return data;
}

// Builds one encoded 238-byte fuel record. The odometer of 1000 + day keeps readings rising with
// the day, so only the day a test picks can cause a problem.
std::string fuelOfDay(std::int16_t day)
{
    FuelRecord r;
    r.day = day;
    r.litres = 40.0f;
    r.amount = 50.0f;
    r.odometer = 1000.0f + day;
    r.place = "Zuid";
    return r.encode();
}

// An encoded other-cost record for one day, used where only the day value or the day order is
// under test.
std::string otherOfDay(std::int16_t day)
{
    OtherCostRecord r;
    r.day = day;
    r.amount = 10.0f;
    r.description = "Parkeren";
    return r.encode();
}

// An encoded trip record with the given date. Every text is set, so two such records differ only
// in their dates.
std::string tripOn(DateRecord date)
{
    TripRecord r;
    r.date = date;
    r.remark = "<onbekend>";
    r.from = r.to = r.address = r.route = "<onbekend>";
    return r.encode();
}

// Every file under a folder with its bytes and modification time.
std::map<fs::path, std::pair<std::string, fs::file_time_type>> snapshot(const fs::path& folder)
{
    // Directories get the placeholder "<map>" instead of bytes, but their modification times are
    // still recorded. An added, removed or touched entry therefore makes two snapshots differ.
    std::map<fs::path, std::pair<std::string, fs::file_time_type>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files[entry.path()] = {entry.is_regular_file() ? test::ReadAll(entry.path()) : std::string("<map>"),
                               fs::last_write_time(entry.path())};
    return files;
}

// Splits on '\n' with getline. A final newline gives no empty last element, so N problem lines of
// CLI output yield N entries.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

TEST(DataFolderCheckTest, CleanDataFolderHasNoProblems)
{
    test::TempDir dir;
    const fs::path data = makeCleanDataFolder(dir.path());
    EXPECT_TRUE(CheckDataFolder(data).empty());
    // The vehicle folder itself is also accepted as an argument. LooksLikeVehicleFolder tells the
    // two kinds of argument apart: true for Golf, false for the data folder.
    EXPECT_TRUE(CheckDataFolder(data / "Golf").empty()) << "one vehicle folder";
    EXPECT_TRUE(LooksLikeVehicleFolder(data / "Golf"));
    EXPECT_FALSE(LooksLikeVehicleFolder(data));

    // RunCli goes through a shell, hence the single quotes around the path. A clean folder must
    // give status 0 and print nothing.
    test::CliResult r = test::RunCli("check '" + data.string() + "'");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "");
    // A trailing slash on the vehicle path must still be taken as a vehicle folder and give status
    // 0.
    r = test::RunCli("check '" + (data / "Golf").string() + "/'");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
}

TEST(DataFolderCheckTest, EachProblemGivesOneLine)
{
    test::TempDir dir;
    const fs::path data = makeCleanDataFolder(dir.path());
    const fs::path golf = data / "Golf";
    // A file cut off in the middle of its second record.
    std::string ovo = test::ReadAll(golf / "32004.OVO");
    // Worked number: 32004.OVO holds two 392-byte maintenance records (784 bytes). Dropping 10
    // bytes leaves 774 = 392 + 382, the figures in the first expected line.
    test::WriteAll(golf / "32004.OVO", ovo.substr(0, ovo.size() - 10));
    // 31 April does not exist.
    test::WriteAll(golf / "42004.OVF", fuelOfDay(2) + fuelOfDay(31));
    // Day 5 after day 10.
    test::WriteAll(golf / "52004.OVE", otherOfDay(10) + otherOfDay(5) + otherOfDay(12));
    // A trip of July in the file of June.
    test::WriteAll(golf / "62004.KMR", tripOn({3, 6, 4}) + tripOn({1, 7, 4}));
    // A configuration that is no INI text.
    fs::create_directories(data / "Kapot");
    // The two-argument string constructor keeps the embedded NUL bytes. With 88 more NULs the file
    // is 100 bytes of binary, with no [general] section to find.
    test::WriteAll(data / "Kapot" / "Kapot.ini", std::string("\0\1\2garbage\0\xff", 12) + std::string(88, '\0'));

    // Record numbers in the messages count from 1. April has 30 days, so day 31 in 42004 falls
    // outside its month, and the July trip sits in the June file 62004.
    const std::vector<std::string> expected = {
        (golf / "32004.OVO").string() + ": lengte 774 is geen veelvoud van de recordlengte 392 (382 bytes over)",
        (golf / "42004.OVF").string() + ": record 2: dag 31 ligt niet in maand 4-2004",
        (golf / "52004.OVE").string() + ": record 2: niet in datumvolgorde (dag 5 na dag 10)",
        (golf / "62004.KMR").string() + ": record 2: datum 1/7/4 ligt niet in maand 6-2004",
        (data / "Kapot" / "Kapot.ini").string() +
            ": configuratiebestand is onleesbaar (geen INI-tekst met sectie [general])",
    };
    std::vector<std::string> found;
    for (const FolderProblem& p : CheckDataFolder(data))
        found.push_back(p.path.string() + ": " + p.problem);
    // Sorted because only the set of problems is under test here, not the order CheckDataFolder
    // returns them in. The CLI output is sorted the same way below.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);

    const auto before = snapshot(data);
    test::CliResult r = test::RunCli("check '" + data.string() + "'");
    // Status 1 means problems were found, unlike 0 for a clean folder and 2 for the usage errors
    // tested further down.
    EXPECT_EQ(r.status, 1) << r.err;
    std::vector<std::string> out = lines(r.out);
    std::sort(out.begin(), out.end());
    EXPECT_EQ(out, expected);
    // Taken before the CLI run and compared after it, so any write shows up, even one that
    // restores the same bytes, through the modification times.
    EXPECT_EQ(snapshot(data), before) << "the check never writes";
}

// A trip record with begin and end odometer readings plus a decimals count. The next test shows
// how these readings are scaled and chained.
std::string tripWithReadings(DateRecord date, std::int32_t begin, std::int32_t end, std::int16_t decimals = 0)
{
    TripRecord r;
    r.date = date;
    r.remark = "<onbekend>";
    r.from = r.to = r.address = r.route = "<onbekend>";
    r.beginReading = begin;
    r.endReading = end;
    r.decimals = decimals;
    return r.encode();
}

TEST(DataFolderCheckTest, TripReadingsThatRunBackwardsAreProblems)
{
    test::TempDir dir;
    const fs::path data = makeCleanDataFolder(dir.path());
    const fs::path golf = data / "Golf";
    // Files are read in name order (102004 before 42004); the chain goes by date.
    test::WriteAll(golf / "42004.KMR", tripWithReadings({2, 4, 4}, 86300, 86353) +
                                           tripWithReadings({9, 4, 4}, 50000, 50020) +
                                           tripWithReadings({12, 4, 4}, 50020, 50010) +
                                           tripWithReadings({13, 4, 4}, 500300, 500500, 1) +
                                           tripWithReadings({14, 4, 4}, -1, -1));
    // Worked chain: record 4 of April has one decimal, so 500300 to 500500 reads as 50030,0 to
    // 50050,0, and record 5 with its -1 readings is not reported. October then starts at 50100,
    // above 50050,0, which is only a jump forward.
    test::WriteAll(golf / "102004.KMR", tripWithReadings({1, 10, 4}, 50100, 50200));  // a gap forward is no fault
    // November begins at 50150, below October's end of 50200, which yields the third expected
    // line.
    test::WriteAll(golf / "112004.KMR", tripWithReadings({3, 11, 4}, 50150, 50160));

    std::vector<std::string> found;
    for (const FolderProblem& p : CheckDataFolder(data))
        found.push_back(p.path.string() + ": " + p.problem);
    // Record 2 starts below the 86353 end of the 2 April trip, and record 3 runs backwards within
    // itself. Record 4, starting at 50030,0 after an end of 50010,0, is not reported.
    const std::vector<std::string> expected = {
        (golf / "42004.KMR").string() +
            ": record 2: beginstand 50000,0 ligt onder de eindstand van de vorige rit (86353,0 op 2/4/2004)",
        (golf / "42004.KMR").string() + ": record 3: eindstand 50010,0 ligt onder de beginstand 50020,0",
        (golf / "112004.KMR").string() +
            ": record 1: beginstand 50150,0 ligt onder de eindstand van de vorige rit (50200,0 op 1/10/2004)",
    };
    // Compared without sorting, so this also pins the order: the April problems come before
    // November's.
    EXPECT_EQ(found, expected);
    // The same problems make the CLI exit with 1 when only the vehicle folder is given.
    EXPECT_EQ(test::RunCli("check '" + golf.string() + "'").status, 1);
}

TEST(DataFolderCheckTest, ConfigurationValuesAndOtherFilesAreChecked)
{
    test::TempDir dir;
    const fs::path data = makeCleanDataFolder(dir.path());
    const fs::path golf = data / "Golf";
    // CRLF line ends are used. February has no day 31, and the Ident value is the other field that
    // must be rejected.
    test::WriteAll(golf / "Golf.ini", "[general]\r\nIdent=99999999999\r\nCloseDate=31/02/04\r\n");
    std::string rente = test::ReadAll(golf / "rente.dtb");
    // 32 is past the last day of every month.
    rente[6] = 32;  // day of the first record's end date
    test::WriteAll(golf / "rente.dtb", rente);

    std::vector<std::string> found;
    // CheckVehicleFolder is called on the vehicle folder directly. filename() drops the temporary
    // directory so exact strings can be compared.
    for (const FolderProblem& p : CheckVehicleFolder(golf))
        found.push_back(p.path.filename().string() + ": " + p.problem);
    // ASSERT rather than EXPECT, so the indexing below never reads past the end; the order of the
    // three problems is pinned as well.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], "Golf.ini: ongeldige afsluitdatum '31/02/04'");
    EXPECT_EQ(found[1], "Golf.ini: ongeldig Ident '99999999999'");
    // rfind at position 0 is a prefix test: only the start of the rente message is pinned, and the
    // rest of the date text is left free.
    EXPECT_EQ(found[2].rfind("rente.dtb: record 1: ongeldige einddatum 32/", 0), 0u) << found[2];
}

TEST(DataFolderCheckTest, ControlCharactersFromTheFilesAreEscapedSoEachProblemStaysOneLine)
{
    test::TempDir dir;
    const fs::path data = makeCleanDataFolder(dir.path());
    const fs::path golf = data / "Golf";
    // Damaged text fields: a line break in a date of a period-related cost,
    // a control character in the closing date.
    std::string periodk = test::ReadAll(golf / "PERIODK.DTB");
    // Eight bytes at offset 0 are replaced by eight others, so the record length and file size
    // stay the same. The CR LF then appears in the message as \x0D\x0A.
    periodk.replace(0, 8, "0\r\n02/04");
    test::WriteAll(golf / "PERIODK.DTB", periodk);
    // The literal is split after \x01 because the hex escape would otherwise swallow the following
    // 3 into one character.
    test::WriteAll(golf / "Golf.ini", "[general]\r\nCloseDate=01/\x01" "3/04\r\n");
    // A vehicle folder named with a line break, checked on its own.
    const fs::path odd = data / "Go\nlf";
    fs::create_directories(odd);
    // Ident=x is this folder's only problem, so the CLI must print exactly one line, with both
    // newlines in the path escaped as \x0A.
    test::WriteAll(odd / "Go\nlf.ini", "[general]\r\nIdent=x\r\n");

    std::vector<std::string> found;
    for (const FolderProblem& p : CheckVehicleFolder(golf))
        found.push_back(p.path.filename().string() + ": " + p.problem);
    // Escapes are \x followed by two uppercase hex digits, so each problem stays on one output
    // line whatever bytes the files hold.
    const std::vector<std::string> expected = {
        "Golf.ini: ongeldige afsluitdatum '01/\\x013/04'",
        "PERIODK.DTB: record 1: ongeldige begindatum '0\\x0D\\x0A02/04'",
    };
    EXPECT_EQ(found, expected);

    test::CliResult r = test::RunCli("check '" + golf.string() + "'");
    EXPECT_EQ(r.status, 1) << r.err;
    // Two problems in, two lines out: no raw line break from a record reaches stdout.
    EXPECT_EQ(lines(r.out).size(), 2u) << r.out;
    r = test::RunCli("check '" + odd.string() + "'");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, (data / "Go\\x0Alf" / "Go\\x0Alf.ini").string() + ": ongeldig Ident 'x'\n");
    // Such a folder is no vehicle of the data folder.
    EXPECT_EQ(VehiclesInFolder(data), std::vector<std::string>{"Golf"});
}

TEST(DataFolderCheckTest, OlderLayoutsAreAcceptedAsTheyStand)
{
    test::TempDir dir;
    const fs::path data = makeCleanDataFolder(dir.path());
    const fs::path golf = data / "Golf";
    // A trip file in the 536-byte layout and the 177-byte configuration.
    fs::copy_file(fs::path(ODAVO_FIXTURES_DIR) / "formats" / "old" / "52003.KMR", golf / "52003.KMR");
    // overwrite_existing is needed because the clean folder already has a Golf.ini; without it
    // copy_file throws.
    fs::copy_file(fs::path(ODAVO_FIXTURES_DIR) / "formats" / "old" / "Auto.ini", golf / "Golf.ini",
                  fs::copy_options::overwrite_existing);
    // This size check makes sure the fixture really is the 177-byte legacy configuration before
    // its acceptance is asserted.
    ASSERT_EQ(fs::file_size(golf / "Golf.ini"), 177u);
    EXPECT_TRUE(CheckVehicleFolder(golf).empty());
}

TEST(DataFolderCheckTest, MissingFolderAndUsageErrorsGiveStatusTwo)
{
    test::TempDir dir;
    // Status 2 is used for failures before any checking. The stderr text for a missing folder is
    // matched as a substring.
    test::CliResult r = test::RunCli("check '" + (dir.path() / "bestaat-niet").string() + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("map niet gevonden"), std::string::npos) << r.err;
    // No path and two paths are both usage errors with the same status 2.
    EXPECT_EQ(test::RunCli("check").status, 2);
    EXPECT_EQ(test::RunCli("check a b").status, 2);
}

}  // namespace
}  // namespace odavo

namespace odavo {
namespace {

// What interrupted writes, damaged numbers and unusable names leave: each is
// a problem, the lock and a clean folder are not.
TEST(DataFolderCheckTest, LeftoversNonNumbersHugeFilesAndUnopenableFoldersAreProblems)
{
    test::TempDir dir;
    const fs::path data = makeCleanDataFolder(dir.path());
    const fs::path golf = data / "Golf";
    // The lock a writer takes leaves nothing to report.
    test::WriteAll(golf / ".odavo.lock", "");
    ASSERT_TRUE(CheckDataFolder(data).empty());

    std::string fuel = fuelOfDay(3);
    // Decoding a sound record and changing one float keeps every other byte valid, so each such
    // record yields exactly one problem.
    FuelRecord nan = FuelRecord::decode(fuelOfDay(5));
    nan.amount = std::numeric_limits<float>::quiet_NaN();
    FuelRecord inf = FuelRecord::decode(fuelOfDay(7));
    inf.litres = std::numeric_limits<float>::infinity();
    // Record 1 (day 3) is sound; records 2 and 3 carry the NaN amount and the infinite litres.
    test::WriteAll(golf / "42004.OVF", fuel + nan.encode() + inf.encode());
    OtherCostRecord other = OtherCostRecord::decode(otherOfDay(2));
    // Negative infinity is reported in the same words as positive infinity, as the expected line
    // for 42004.OVE shows.
    other.amount = -std::numeric_limits<float>::infinity();
    test::WriteAll(golf / "42004.OVE", other.encode());
    // A sparse month file of 2 GB, never read.
    {
        std::FILE* f = std::fopen((golf / "52004.OVF").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // ftruncate extends the empty file without writing any data. The length is rounded down to
        // a multiple of 238: 2000000000 mod 238 = 82, which leaves 1999999918 bytes, or 8403361
        // whole fuel records, so the size alone must be the problem.
        ASSERT_EQ(::ftruncate(::fileno(f), 2000000000L - 2000000000L % 238), 0);
        std::fclose(f);
    }
    test::WriteAll(golf / ".odavo-journal", "ODAVOJ1\n...");
    test::WriteAll(golf / "ovAb12Cd.tmp", "x");
    fs::create_directories(golf / "Data");
    // Leftover temporary files are also found in the Data subfolder, not only in the vehicle
    // folder itself.
    test::WriteAll(golf / "Data" / ".~links.ini.4711.tmp", "x");
    // A vehicle folder no part of the program can open by name.
    const std::string odd = std::string("Po\tlo");
    fs::create_directories(data / odd);
    test::WriteAll(data / odd / (odd + ".ini"), "[general]\r\n");

    std::vector<FolderProblem> problems = CheckDataFolder(data);
    std::vector<std::string> seen;
    for (const FolderProblem& p : problems)
        seen.push_back(p.path.filename().string() + ": " + p.problem);
    // Compared unsorted, so this also fixes the order of CheckDataFolder's results. Paths are cut
    // to filename(), so entries from the Data subfolder and from the vehicle folder look alike.
    const std::vector<std::string> expected = {
        ".odavo-journal: onafgemaakte wijziging van meerdere bestanden (journaal); wordt afgemaakt bij het openen "
        "van het voertuig",
        "42004.OVE: record 1: bedrag is geen getal (oneindig)",
        "42004.OVF: record 2: bedrag is geen getal (NaN)",
        "42004.OVF: record 3: liters is geen getal (oneindig)",
        "52004.OVF: beschadigd: 1999999918 bytes is veel groter dan een recordbestand kan zijn (niet gelezen)",
        "ovAb12Cd.tmp: achtergebleven tijdelijk bestand; wordt opgeruimd bij het openen van het voertuig (als het "
        "ouder is dan een minuut)",
        ".~links.ini.4711.tmp: achtergebleven tijdelijk bestand; wordt opgeruimd bij het openen van het voertuig (als "
        "het ouder is dan een minuut)",
        odd + ": map overgeslagen: de naam bevat een stuurteken en kan geen voertuig zijn",
    };
    EXPECT_EQ(seen, expected);

    test::CliResult r = test::RunCli("check '" + data.string() + "'");
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    // In CLI output the tab in the folder name is escaped as \x09, and the line count equals the
    // number of problems.
    EXPECT_NE(r.out.find("Po\\x09lo: map overgeslagen"), std::string::npos) << r.out;
    EXPECT_EQ(lines(r.out).size(), expected.size());

    // Only the unopenable folder: still not a clean bill.
    fs::remove_all(golf);
    // With Golf gone, the only entry left is the skipped folder, yet the status stays 1: a skipped
    // folder counts as a problem.
    r = test::RunCli("check '" + data.string() + "'");
    EXPECT_EQ(r.status, 1) << r.out << r.err;
}

}  // namespace
}  // namespace odavo
