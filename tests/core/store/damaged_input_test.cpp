// Random and cut-off bytes where the store expects its own files: readers
// answer (or answer "none"), writers refuse damage with a message and leave
// the file as it was, opening a vehicle ends opened or with no vehicle, and
// `odavo-cli check` / `dump` report instead of crashing. The inputs come from
// fixed seeds, so a failure names the seed that shows it. These tests also run
// in the sanitizer build: keep the rounds small.
#include "foundation/ini_file.h"
#include "foundation/paths.h"
#include "foundation/settings.h"
#include "scripted_presenter.h"
#include "store/active_vehicle.h"
#include "store/data_folder_check.h"
#include "store/fuel_record.h"
#include "store/maintenance_record.h"
#include "store/odometer_lookup.h"
#include "store/open_vehicle.h"
#include "store/record_file.h"
#include "store/record_kind.h"
#include "store/vehicle_config.h"
#include "test_env.h"
#include "vehicle_test_support.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <random>
#include <set>
#include <sstream>

namespace odavo {
namespace {

namespace fs = std::filesystem;

const fs::path kFormats = fs::path(ODAVO_FIXTURES_DIR) / "formats";

using Rng = std::mt19937;

// Returns a value from low to high, both ends included. A fresh distribution is built on each
// call, so a seed's inputs depend only on the seed and on the order of the calls. Adding, removing
// or reordering a pick changes what every later pick gives for that seed.
int pick(Rng& rng, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(rng);
}

// N comes from the array type, so only real arrays can be passed. Every index from 0 to N - 1 is
// equally likely. The array must not be empty, since pick(rng, 0, -1) would be an invalid range.
template <typename T, std::size_t N> const T& pickOf(Rng& rng, const T (&values)[N])
{
    return values[static_cast<std::size_t>(pick(rng, 0, static_cast<int>(N) - 1))];
}

std::string randomBytes(Rng& rng, std::size_t size)
{
    // A size of zero gives an empty string. Each byte takes any of the 256 values, so NUL, CR and
    // LF all turn up, which is what the line-break checks later rely on.
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(pick(rng, 0, 255));
    return bytes;
}

// Values that sit on the edges of what the fields can hold.
std::int16_t oddWord(Rng& rng)
{
    // Covers zero, small and negative values, the first values past a day of the month (32, 100),
    // and both ends of the int16 range.
    static const std::int16_t words[] = {0, 1, -1, 2, 15, 31, 32, 100, -32768, 32767};
    return pickOf(rng, words);
}

float oddFloat(Rng& rng)
{
    // Covers both signed zeros, very large and maximal magnitudes, the smallest denormal, both
    // infinities and a quiet NaN. A NaN never compares equal or greater, which matters for the
    // ordering rule in fuelRule.
    static const float floats[] = {0.0f,
                                   -0.0f,
                                   -1.0f,
                                   1000.0f,
                                   12345.5f,
                                   2.5e9f,
                                   -2.5e9f,
                                   std::numeric_limits<float>::max(),
                                   -std::numeric_limits<float>::max(),
                                   std::numeric_limits<float>::denorm_min(),
                                   std::numeric_limits<float>::infinity(),
                                   -std::numeric_limits<float>::infinity(),
                                   std::numeric_limits<float>::quiet_NaN()};
    return pickOf(rng, floats);
}

// Records whose fields are odd but whose length is right, so the lookups get
// past the length and have to cope with the values.
std::string oddFuelRecord(Rng& rng)
{
    FuelRecord r;
    // One time in four the day is an edge value. Otherwise it is a plausible 1..31, so most
    // records still reach the day comparisons.
    r.day = pick(rng, 0, 3) == 0 ? oddWord(rng) : static_cast<std::int16_t>(pick(rng, 1, 31));
    r.litres = oddFloat(rng);
    r.amount = oddFloat(rng);
    // One time in three the odometer is an edge float; otherwise it is a whole reading from 0 to
    // 300000.
    r.odometer = pick(rng, 0, 2) == 0 ? oddFloat(rng) : static_cast<float>(pick(rng, 0, 300000));
    // The place text is 0..90 bytes of noise, so it can hold NUL, CR and LF.
    r.place = randomBytes(rng, static_cast<std::size_t>(pick(rng, 0, 90)));
    r.fullTank = oddWord(rng);
    r.fuelKind = pick(rng, 0, 2) == 0 ? oddWord(rng) : static_cast<std::int16_t>(pick(rng, 0, 1));
    return r.encode();
}

std::string oddMaintenanceRecord(Rng& rng)
{
    MaintenanceRecord r;
    r.day = pick(rng, 0, 3) == 0 ? oddWord(rng) : static_cast<std::int16_t>(pick(rng, 1, 31));
    r.odometer = pick(rng, 0, 2) == 0 ? oddFloat(rng) : static_cast<float>(pick(rng, 0, 300000));
    r.amount = oddFloat(rng);
    // The description is up to 250 bytes of noise, control bytes included.
    r.description = randomBytes(rng, static_cast<std::size_t>(pick(rng, 0, 250)));
    return r.encode();
}

// The content of a damaged file: nothing, pure noise, or records (odd or
// random) cut off or followed by stray bytes.
std::string damagedContent(Rng& rng, std::size_t recordLength, bool fuel)
{
    // There are five equally likely cases: 0 gives an empty file, 1 gives pure noise, and 2 to 4
    // give records. Records therefore appear three times in five.
    switch (pick(rng, 0, 4)) {
    case 0:
        return {};
    case 1:
        // The noise is 1 to three record lengths long. With a length of 238, that is 1..714 bytes.
        // It can still happen to be a whole multiple of the record length.
        return randomBytes(rng, static_cast<std::size_t>(pick(rng, 1, 3 * static_cast<int>(recordLength))));
    default: {
        std::string bytes;
        // One to four records are built. Each is pure noise of exactly one record length a quarter
        // of the time, and an odd but well-formed record otherwise.
        const int count = pick(rng, 1, 4);
        for (int i = 0; i < count; ++i)
            bytes += pick(rng, 0, 3) == 0 ? randomBytes(rng, recordLength)
                                          : (fuel ? oddFuelRecord(rng) : oddMaintenanceRecord(rng));
        // A third of the time the bytes are cut at a random point, which may be zero, a record
        // boundary or the full size. A third of the time 1..40 stray bytes are added. Otherwise
        // the records stay whole. Callers that need stray bytes must check the size themselves.
        switch (pick(rng, 0, 2)) {
        case 0:
            bytes.resize(static_cast<std::size_t>(pick(rng, 0, static_cast<int>(bytes.size()))));
            break;
        case 1:
            bytes += randomBytes(rng, static_cast<std::size_t>(pick(rng, 1, 40)));
            break;
        default:
            break; // whole records
        }
        return bytes;
    }
    }
}

// The hand-made file of each layout, to cut off at random points.
fs::path fixtureOf(RecordKind kind)
{
    // The switch names every kind with its own fixture. The empty path after it is reached only
    // for a value outside these enumerators.
    switch (kind) {
    case RecordKind::Fuel:
        return kFormats / "32004.OVF";
    case RecordKind::Maintenance:
        return kFormats / "32004.OVO";
    case RecordKind::OtherCost:
        return kFormats / "32004.OVE";
    case RecordKind::Trip:
        return kFormats / "32004.KMR";
    case RecordKind::PeriodicCost:
        return kFormats / "PERIODK.DTB";
    case RecordKind::Interest:
        return kFormats / "rente.dtb";
    case RecordKind::BookValue:
        return kFormats / "BKW.DTB";
    case RecordKind::Reminder:
        return kFormats / "WARNINGS.DTB";
    case RecordKind::RefuellingDetail:
        return kFormats / "detail.dat";
    case RecordKind::OldTrip:
        return kFormats / "old" / "52003.KMR";
    case RecordKind::OldReminder:
        return kFormats / "old" / "WARNINGS.DTB";
    case RecordKind::LegacyVehicleConfig:
        return kFormats / "old" / "Auto.ini";
    }
    return {};
}

bool holdsLineBreak(const std::string& text)
{
    // True if a CR or an LF appears anywhere in the text.
    return text.find_first_of("\r\n") != std::string::npos;
}

// Every file under a folder with its bytes.
std::map<fs::path, std::string> snapshot(const fs::path& folder)
{
    // Keys are full paths, so an added or removed entry shows up as a difference, not only changed
    // bytes. A directory gets a placeholder value, so a file replaced by a folder, or the reverse,
    // also counts as a change.
    std::map<fs::path, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files[entry.path()] = entry.is_regular_file() ? test::ReadAll(entry.path()) : std::string("<map>");
    return files;
}

std::vector<std::string> lines(const std::string& text)
{
    // Splits at LF only. A final LF adds no empty last line, and any CR stays at the end of its
    // line.
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// The refuelling rule of the fuel window, applied to whatever a damaged
// record decodes to.
GoesBeforeRule fuelRule(const std::string& record)
{
    // The damaged record is decoded once and captured by value, so each call of the rule decodes
    // only the existing record.
    FuelRecord added = FuelRecord::decode(record);
    return [added](std::string_view existing) {
        FuelRecord e = FuelRecord::decode(existing);
        // An existing record counts as later if its day is greater, or if the day is equal and its
        // odometer is greater. For example, a new record for day 5 at 1000 goes before one for day
        // 5 at 1200. A NaN odometer never counts as later when the days tie.
        return e.day > added.day || (e.day == added.day && e.odometer > added.odometer);
    };
}

class DamagedInputTest : public test::VehicleTest {
protected:
    // Each test works inside one vehicle folder called Golf under the environment's data folder.
    fs::path folder = env.dataFolder() / "Golf";
    void SetUp() override
    {
        // The base setup runs first, and the vehicle folder is created after it, so each test
        // starts with the folder present but empty.
        test::VehicleTest::SetUp();
        fs::create_directories(folder);
    }
};

// --- record readers ----------------------------------------------------------

TEST_F(DamagedInputTest, ReadersGiveWholeRecordsOfEveryLayoutWhateverTheLength)
{
    // Each registered layout is tried in turn, with its own record length and fixture.
    for (const RecordKindInfo& info : AllRecordKinds()) {
        const std::size_t len = info.length;
        const std::string golden = test::ReadAll(fixtureOf(info.kind));
        // The prefix lengths below assume a non-empty fixture. If a fixture were shorter than one
        // record, substr would clamp and the cases would collapse into each other.
        ASSERT_FALSE(golden.empty()) << info.typeName;
        // The record length is the seed, so each layout gets fixed inputs. Two layouts with the
        // same length share the same random choices.
        Rng rng(static_cast<unsigned>(len));
        // The fixed cuts are one byte, one byte short of a record, one byte past a record, and one
        // byte short of the whole fixture.
        std::vector<std::string> contents = {golden.substr(0, 1), golden.substr(0, len - 1),
                                             golden.substr(0, len + 1), golden.substr(0, golden.size() - 1)};
        // Four random prefixes of the fixture are added, which may be empty or whole, along with
        // four noise blobs of 1 to three record lengths.
        for (int i = 0; i < 4; ++i) {
            contents.push_back(
                golden.substr(0, static_cast<std::size_t>(pick(rng, 0, static_cast<int>(golden.size())))));
            contents.push_back(
                randomBytes(rng, static_cast<std::size_t>(pick(rng, 1, 3 * static_cast<int>(len)))));
        }
        const fs::path file = folder / "records.bin";
        for (const std::string& bytes : contents) {
            const std::string context =
                std::string(info.typeName) + " of " + std::to_string(bytes.size()) + " bytes";
            test::WriteAll(file, bytes);
            // Only whole records count. For example, 481 bytes with a length of 238 gives whole =
            // 2 and 5 stray bytes.
            const std::int32_t whole = static_cast<std::int32_t>(bytes.size() / len);

            std::uintmax_t stray = 0;
            EXPECT_EQ(RecordCount(file, static_cast<int>(len), &stray), whole) << context;
            EXPECT_EQ(stray, bytes.size() % len) << context;

            RecordList all = ReadAllRecords(file, static_cast<int>(len));
            EXPECT_TRUE(all.ok) << context;
            ASSERT_EQ(all.records.size(), static_cast<std::size_t>(whole)) << context;
            EXPECT_EQ(all.strayBytes, bytes.size() % len) << context;

            // Record numbers are 1-based. The list covers the number before the first, the first,
            // the last and the one past the end, plus both int32 extremes, which would overflow an
            // offset computed as n times the length. When the file has no whole record, 0 appears
            // twice, which is harmless.
            for (std::int32_t n : {-1, 0, 1, whole, whole + 1, std::numeric_limits<std::int32_t>::max(),
                                   std::numeric_limits<std::int32_t>::min()}) {
                // A read must always succeed and give exactly one record length. Outside the range
                // the bytes are all zero and endOfFile is set; inside, they match the full
                // listing.
                RecordRead read = ReadRecord(file, static_cast<int>(len), n);
                EXPECT_TRUE(read.ok) << context << ", record " << n;
                ASSERT_EQ(read.bytes.size(), len) << context << ", record " << n;
                const bool inside = n >= 1 && n <= whole;
                EXPECT_EQ(read.endOfFile, !inside) << context << ", record " << n;
                if (inside) {
                    EXPECT_EQ(read.bytes, all.records[static_cast<std::size_t>(n - 1)]) << context;
                } else {
                    EXPECT_EQ(read.bytes, std::string(len, '\0')) << context << ", record " << n;
                }
            }
            // Every whole record decodes; each value stays on one line.
            for (const std::string& record : all.records)
                for (const auto& [name, value] : info.listFields(record))
                    EXPECT_FALSE(holdsLineBreak(value)) << context << ", field " << name;
            // The file is compared after every round, so any write made by a reader is caught.
            EXPECT_EQ(test::ReadAll(file), bytes) << context << ": reading changed the file";
        }
    }
    // The presenter gathers messages across all layouts and all rounds.
    EXPECT_TRUE(presenter.messages().empty()) << "reading never asks the user anything";
}

// --- changing damaged files ----------------------------------------------------

TEST_F(DamagedInputTest, EveryChangeToAFileWithStrayBytesIsRefusedAndLeavesItAsItWas)
{
    const int len = static_cast<int>(FuelRecord::kLength);
    const fs::path damaged = folder / "32004.OVF";
    const fs::path other = folder / "42004.OVF";
    // There are twelve fixed seeds. A failure message starts with the seed that shows it.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        Rng rng(seed);
        std::string bytes;
        // The content is redrawn until its size is not a multiple of the record length. An empty
        // draw has size 0, which is a multiple, so it is redrawn too. Every file tried therefore
        // has stray bytes.
        do
            bytes = damagedContent(rng, FuelRecord::kLength, true);
        while (bytes.size() % FuelRecord::kLength == 0);
        test::WriteAll(damaged, bytes);
        // The previous seed's last step writes this file, so it is removed here. Otherwise the
        // "nothing left behind" listing would fail.
        fs::remove(other);
        // The record is drawn after the content, so it depends on how many redraws the loop
        // needed.
        const std::string record = oddFuelRecord(rng);

        // Each change is paired with a name for the failure context. The lambdas capture by
        // reference, so they use this seed's record and paths.
        struct Change {
            const char* name;
            std::function<RecordFileResult()> run;
        } changes[] = {
            {"WriteRecord", [&] { return WriteRecord(damaged, len, 1, record); }},
            {"AppendRecord", [&] { return AppendRecord(damaged, len, record); }},
            {"InsertRecordInOrder",
             [&] { return InsertRecordInOrder(damaged, len, record, fuelRule(record)); }},
            {"RemoveRecord", [&] { return RemoveRecord(damaged, len, 1); }},
            {"MoveRecord out", [&] { return MoveRecord(damaged, 1, other, len, record, fuelRule(record)); }},
        };
        // Each change must fail and show exactly one message. That message must equal the result's
        // message and name the damaged path. The damaged bytes must be unchanged and the
        // destination must not exist.
        for (const Change& change : changes) {
            const std::string context = "seed " + std::to_string(seed) + ", " + change.name + ", " +
                                        std::to_string(bytes.size()) + " bytes";
            presenter.clear();
            RecordFileResult result = change.run();
            EXPECT_FALSE(result.ok) << context;
            ASSERT_EQ(presenter.messages().size(), 1u) << context;
            EXPECT_EQ(presenter.last().text, result.message) << context;
            EXPECT_NE(result.message.find(damaged.string()), std::string::npos)
                << context << ": " << result.message;
            EXPECT_EQ(test::ReadAll(damaged), bytes) << context;
            EXPECT_FALSE(fs::exists(other)) << context;
            const std::vector<std::string> left = {"32004.OVF"};
            std::vector<std::string> names;
            // The listing must hold only the damaged file. Any temporary or destination file left
            // by a refused change would add a name.
            for (const auto& e : fs::directory_iterator(folder))
                names.push_back(e.path().filename().string());
            EXPECT_EQ(names, left) << context << ": no temporary file stays behind";
        }
        // Moving a sound record into the damaged file is refused before the
        // sound file changes.
        presenter.clear();
        // The sound file holds exactly one well-formed record, so the only reason to refuse is the
        // damaged destination.
        test::WriteAll(other, record);
        RecordFileResult moved = MoveRecord(other, 1, damaged, len, record, fuelRule(record));
        EXPECT_FALSE(moved.ok) << "seed " << seed;
        EXPECT_EQ(test::ReadAll(other), record) << "seed " << seed;
        EXPECT_EQ(test::ReadAll(damaged), bytes) << "seed " << seed;
    }
    // Checked once after all seeds: at least one refusal logged this line.
    EXPECT_NE(test::ReadAll(LogFile()).find("RFM_ Fout in InsertRecordInOrder."), std::string::npos);
}

// Here every file is a whole number of records, so noise that fits the length must be accepted and
// kept byte for byte.
TEST_F(DamagedInputTest, WholeRecordsOfNoiseAreInsertedIntoAndRemovedFromWithoutLoss)
{
    const int len = static_cast<int>(FuelRecord::kLength);
    const fs::path file = folder / "32004.OVF";
    for (unsigned seed = 1; seed <= 12; ++seed) {
        Rng rng(seed);
        // One to five records, each pure noise or an odd fuel record with equal chance.
        std::vector<std::string> records(static_cast<std::size_t>(pick(rng, 1, 5)));
        for (std::string& r : records)
            r = pick(rng, 0, 1) ? randomBytes(rng, FuelRecord::kLength) : oddFuelRecord(rng);
        std::string bytes;
        for (const std::string& r : records)
            bytes += r;
        const std::string context = "seed " + std::to_string(seed);

        // Inserting keeps every old record, in its order, around the new one.
        test::WriteAll(file, bytes);
        // The new record comes from the same generator after the existing ones, so the seed fixes
        // it too.
        const std::string added = oddFuelRecord(rng);
        RecordFileResult inserted = InsertRecordInOrder(file, len, added, fuelRule(added));
        ASSERT_TRUE(inserted.ok) << context << ": " << inserted.message;
        // Before the first record the rule puts it before, else at the end.
        const GoesBeforeRule rule = fuelRule(added);
        // The expected place is worked out independently: scan for the first record the rule says
        // is later. If none is later, at equals the count and the record is appended. For example,
        // with days 3, 9 and 12 and a new day 10, the rule gives false, false, true, so at = 2 and
        // the returned 1-based number is 3.
        std::size_t at = 0;
        while (at < records.size() && !rule(records[at]))
            ++at;
        ASSERT_EQ(inserted.number, static_cast<std::int32_t>(at + 1)) << context;
        std::vector<std::string> expected = records;
        expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(at), added);
        EXPECT_EQ(ReadAllRecords(file, len).records, expected) << context;

        // Removing checks the number against the file; a good one removes
        // exactly that record, a stale one nothing.
        for (std::int32_t number : {pick(rng, -1, static_cast<int>(expected.size()) + 1), 1}) {
            presenter.clear();
            const std::string before = test::ReadAll(file);
            RecordFileResult removed = RemoveRecord(file, len, number);
            // The range is judged against expected, which mirrors the file's records after every
            // step.
            const bool inRange = number >= 1 && static_cast<std::size_t>(number) <= expected.size();
            EXPECT_EQ(removed.ok, inRange) << context << ", number " << number;
            if (inRange) {
                // The number is 1-based, so the erase index is number - 1.
                expected.erase(expected.begin() + (number - 1));
                EXPECT_TRUE(presenter.messages().empty()) << context;
            } else {
                EXPECT_EQ(test::ReadAll(file), before) << context;
                ASSERT_EQ(presenter.messages().size(), 1u) << context;
                // rfind with position 0 tests whether the message starts with this text.
                EXPECT_EQ(presenter.last().text.rfind("De nummering van het maandoverzicht klopt niet", 0),
                          0u);
            }
            // After each attempt the whole file must still equal the mirrored list. This catches a
            // removal that took a neighbour or left things unchanged.
            EXPECT_EQ(ReadAllRecords(file, len).records, expected) << context << ", number " << number;
        }
    }
}

// --- odometer lookups ------------------------------------------------------------

TEST_F(DamagedInputTest, OdometerLookupsOverDamagedMonthsGiveAReadingOrNone)
{
    // The dates include plausible ones, days of 0, -5 and 40, months 0 and 13, and year values
    // short, four-digit, negative and at the int16 maximum.
    const DateRecord dates[] = {{15, 3, 4}, {1, 3, 4},    {31, 3, 2004}, {0, 3, 4},
                                {-5, 2, 4}, {40, 1, 4},   {15, 0, 4},    {15, 13, 4},
                                {1, 1, 80}, {31, 12, 79}, {15, 3, -1},   {15, 3, 32767}};
    for (unsigned seed = 1; seed <= 8; ++seed) {
        Rng rng(seed);
        // The folder is rebuilt for each seed, so files from an earlier seed never mix with this
        // one.
        fs::remove_all(folder);
        fs::create_directories(folder);
        // December 2003 up to May 2004, some months missing, one a folder.
        for (int m = 12; m <= 17; ++m) {
            // m runs from 12 to 17. month = (m - 1) % 12 + 1 maps this to 12, 1, 2, 3, 4, 5, and
            // the year is 2003 only for m = 12. For example, m = 15 gives March 2004.
            const int month = (m - 1) % 12 + 1;
            const int year = m <= 12 ? 2003 : 2004;
            for (bool fuel : {true, false}) {
                const fs::path file = folder / (MonthFileKeyOf(month, year) + (fuel ? ".OVF" : ".OVO"));
                // In six equal cases: one leaves the file absent, one puts a directory where the
                // file would be, and four write damaged content of the matching layout.
                switch (pick(rng, 0, 5)) {
                case 0:
                    break;
                case 1:
                    fs::create_directories(file);
                    break;
                default:
                    test::WriteAll(
                        file,
                        damagedContent(rng, fuel ? FuelRecord::kLength : MaintenanceRecord::kLength, fuel));
                }
            }
        }
        // This snapshot is taken so the end of the round can prove every lookup was read-only.
        const auto before = snapshot(folder);
        for (const DateRecord& date : dates) {
            // No KMR files are ever written, so KMR lookups meet only absent files.
            for (const char* kind : {"OVF", "OVO", "KMR"}) {
                const std::string context = "seed " + std::to_string(seed) + ", " + kind + " " +
                                            std::to_string(date.day) + "/" + std::to_string(date.month) +
                                            "/" + std::to_string(date.year);
                // Fuel kinds 0, 1 and 2 are tried, 2 being past the 0..1 range that oddFuelRecord
                // mostly writes.
                for (int fuelKind : {0, 1, 2}) {
                    // A KMSTAND lookup must always give some text, never empty, with no '#' in it.
                    const std::string reading = FindPreviousEntry(folder, date, kind, "KMSTAND", fuelKind, 3);
                    EXPECT_FALSE(reading.empty()) << context;
                    EXPECT_EQ(reading.find('#'), std::string::npos) << context << ": " << reading;
                    // A DATE lookup gives either "-1" or text containing '#'. Everything after the
                    // first '#' must be a non-empty run of decimal digits.
                    const std::string full = FindPreviousEntry(folder, date, kind, "DATE", fuelKind, 3);
                    if (full != "-1") {
                        const std::size_t hash = full.find('#');
                        ASSERT_NE(hash, std::string::npos) << context << ": " << full;
                        const std::string number = full.substr(hash + 1);
                        EXPECT_FALSE(number.empty()) << context << ": " << full;
                        EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos)
                            << context << ": " << full;
                    }
                }
                // Only the KMR answer is checked, and it must be -1. For the other kinds, reaching
                // the next line without a crash is the test.
                const std::int32_t next = FindNextOdometer(folder, date, kind, 3);
                if (std::string_view(kind) == "KMR") {
                    EXPECT_EQ(next, -1) << context;
                }
                // The results are ignored; the calls only have to return. The sanitizer build
                // reports any bad memory use. A NaN reading is included.
                OdometerFits(folder, date, 12345.0, kind, 3);
                OdometerFits(folder, date, std::numeric_limits<double>::quiet_NaN(), kind, 3);
            }
        }
        // The display-text forms take whatever text a damaged field gave.
        for (const char* text : {"15-03-04", "", "abc", "99-99-99", "-1--1--1", "15-03-99999999"}) {
            FindPreviousEntry(folder, text, "OVF", "DATE", 0);
            FindNextOdometer(folder, text, "OVO");
            OdometerFits(folder, text, 1000.0, "OVF");
        }
        // Because directories are part of the snapshot, a folder created or removed by a lookup
        // also fails this check.
        EXPECT_EQ(snapshot(folder), before) << "seed " << seed << ": a lookup changed a file";
    }
}

// --- opening a vehicle with a damaged configuration ------------------------------

// Lines of INI text built from the keys the program reads, with values that
// sit on the edges of what the readers accept.
std::string randomIniText(Rng& rng)
{
    // The section names include an uppercase variant, a name with a stray ']', and an empty name.
    static const char* sections[] = {"general", "settings", "advanced", "statistics", "GENERAL", "x]", ""};
    // The key list ends with "=", which produces a line with an empty key name.
    static const char* keys[] = {"Version",
                                 "Ident",
                                 "Description",
                                 "Licenceplate",
                                 "Owner",
                                 "CloseDate",
                                 "Platform",
                                 "Euro",
                                 "Tankvolume",
                                 "Fueltype",
                                 "Business",
                                 "Distance",
                                 "DateCreated",
                                 "TimeCreated",
                                 "DateModified",
                                 "TimeModified",
                                 "ModificationTime",
                                 "ShortkeyEnabled",
                                 "ShortkeyString",
                                 "="};
    // The values include empty text, impossible and edge dates, a number too large for any
    // integer, an impossible time, multi-byte and control bytes, padding, a decimal, an exponent
    // too large for a double, text that looks like a section, and extra '=' signs.
    static const char* values[] = {"",         "none",
                                   "0",        "-1",
                                   "1",        "3",
                                   "423",      "999",
                                   "31/02/04", "01/01/80",
                                   "15/03/04", "14/03/04",
                                   "00/00/00", "1/1/-32768",
                                   "99/99/99", "99999999999999999999",
                                   "abc",      "yes",
                                   "no",       "12:00:00",
                                   "25:61:99", "\xC3\xA9\xE2\x82\xAC",
                                   "Onbekend", "\x01\x02\x7F",
                                   "  45  ",   "45.5",
                                   "1e400",    "[general]",
                                   "a=b=c"};
    std::string text;
    // Zero to 25 lines, so the text can be empty.
    const int count = pick(rng, 0, 25);
    for (int i = 0; i < count; ++i) {
        // In seven equal cases: one writes a section header, one writes raw noise (which may hold
        // line breaks of its own), one writes a 300-character value, and four write an ordinary
        // key=value line.
        switch (pick(rng, 0, 6)) {
        case 0:
            text += std::string("[") + pickOf(rng, sections) + "]";
            break;
        case 1:
            text += randomBytes(rng, static_cast<std::size_t>(pick(rng, 0, 30)));
            break;
        case 2:
            text += std::string(pickOf(rng, keys)) + "=" + std::string(300, 'x');
            break;
        default:
            text += std::string(pickOf(rng, keys)) + "=" + pickOf(rng, values);
            break;
        }
        // Line endings are mixed: LF one time in five, CR LF otherwise.
        text += pick(rng, 0, 4) == 0 ? "\n" : "\r\n";
    }
    return text;
}

// A configuration file the opening can meet: noise, cut-off INI text, random
// INI text, or the older 177-byte form filled with noise.
constexpr int kConfigurationVariants = 4;

std::string randomConfiguration(Rng& rng, int variant, bool& legacyNoise)
{
    // The flag is reset on every call and set only for the 177-byte form.
    legacyNoise = false;
    // The sound Golf.ini is read once per process, because a function-local static is initialised
    // only on first use.
    static const std::string golden =
        test::ReadAll(fs::path(ODAVO_FIXTURES_DIR) / "vehicle" / "Golf" / "Golf.ini");
    switch (variant) {
    case 0:
        // Up to 400 bytes of noise. Zero bytes gives an empty configuration.
        return randomBytes(rng, static_cast<std::size_t>(pick(rng, 0, 400)));
    case 1:
        // A prefix of the sound file cut at a random point, which may be empty or the whole file.
        return golden.substr(0, static_cast<std::size_t>(pick(rng, 0, static_cast<int>(golden.size()))));
    case 2: {
        legacyNoise = true;
        // Exactly 177 bytes, the size of the older form.
        std::string bytes = randomBytes(rng, 177);
        bytes[0] = '\x01'; // never "[": no INI text by accident
        return bytes;
    }
    default:
        // The text always begins with a general header, so at least one known section is present
        // whatever follows.
        return "[general]\r\n" + randomIniText(rng);
    }
}

TEST_F(DamagedInputTest, OpeningWithARandomConfigurationEndsOpenedOrWithNoVehicle)
{
    const fs::path ini = folder / "Golf.ini";
    int opened = 0;
    int convertedNoise = 0;
    // Each opening flushes a dozen settings writes to disk: two rounds of
    // each kind of configuration.
    for (unsigned seed = 1; seed <= 2 * kConfigurationVariants; ++seed) {
        Rng rng(seed);
        bool legacyNoise = false;
        const std::string bytes =
            randomConfiguration(rng, static_cast<int>(seed) % kConfigurationVariants, legacyNoise);
        test::WriteAll(ini, bytes);
        // Golf.key is removed every round. Only next to the 177-byte form is a noise key file of
        // 0..30 bytes sometimes written, so it never carries over between rounds.
        fs::remove(folder / "Golf.key");
        if (legacyNoise && pick(rng, 0, 1))
            test::WriteAll(folder / "Golf.key", randomBytes(rng, static_cast<std::size_t>(pick(rng, 0, 30))));
        const std::string context =
            "seed " + std::to_string(seed) + ", " + std::to_string(bytes.size()) + " bytes";

        test::ScriptedPresenter answers;
        // One scripted answer, yes or no at random, so both branches of any question the opening
        // asks get exercised across the seeds.
        answers.answer(pick(rng, 0, 1) ? kAnswerYes : kAnswerNo);
        SetActiveVehicleName("Golf");
        const OpenVehicleOutcome outcome = OpenVehicle("Golf");

        // Whatever the outcome, every message shown has text and the caption is not empty.
        for (const Message& m : answers.messages())
            EXPECT_FALSE(m.text.empty()) << context;
        EXPECT_FALSE(VehicleCaption().empty()) << context;
        if (outcome == OpenVehicleOutcome::Opened) {
            EXPECT_TRUE(IsVehicleActive()) << context;
            EXPECT_EQ(ActiveVehicle().name, "Golf") << context;
            // An opened vehicle must have a licence plate or an owner. Both empty fails.
            EXPECT_FALSE(ActiveVehicle().licencePlate.empty() && ActiveVehicle().owner.empty()) << context;
            std::optional<IniFile> now = IniFile::Load(ini);
            ASSERT_TRUE(now) << context;
            EXPECT_TRUE(now->hasSection("general")) << context;
            // After a successful open, the INI file must load, have a general section, and give a
            // tank volume of at least 1.
            EXPECT_GE(TankVolume(ini), 1) << context;
        } else {
            EXPECT_FALSE(IsVehicleActive()) << context;
            // A failed open must leave no active vehicle, with this name in place.
            EXPECT_EQ(ActiveVehicle().name, "Onbekend") << context;
        }
        opened += outcome == OpenVehicleOutcome::Opened ? 1 : 0;
        if (legacyNoise && outcome == OpenVehicleOutcome::Opened) {
            ++convertedNoise;
            // The binary form was turned into fresh INI text: whatever its
            // text fields held, every line is a section or a key and ends in
            // CR LF, so no field can smuggle in a key of its own.
            const std::string text = test::ReadAll(ini);
            // The checks below walk the rewritten file. They need it non-empty, free of NUL bytes,
            // and ending in CR LF.
            ASSERT_FALSE(text.empty()) << context;
            EXPECT_EQ(text.find('\0'), std::string::npos) << context;
            ASSERT_EQ(text.substr(text.size() - 2), "\r\n") << context;
            static const std::set<std::string> written = {"Description",
                                                          "Licenceplate",
                                                          "Owner",
                                                          "Tankvolume",
                                                          "Fueltype",
                                                          "Business",
                                                          "Distance",
                                                          "UsePrecedingEntry",
                                                          "ShortkeyEnabled",
                                                          "ShortkeyString",
                                                          "CurrentMonthInGraph",
                                                          "CloseDate",
                                                          "Ident",
                                                          "Platform",
                                                          "DateCreated",
                                                          "TimeCreated",
                                                          "DateModified",
                                                          "TimeModified",
                                                          "LastUser"};
            // The file is walked one CR LF at a time. Each line must be empty, a bracketed
            // section, or a key from the written set. The name is the text before the first '='; a
            // line without '=' counts as a whole name. A lone CR or LF left inside a line fails
            // the line-break check.
            for (std::size_t start = 0; start < text.size();) {
                const std::size_t end = text.find("\r\n", start);
                ASSERT_NE(end, std::string::npos) << context;
                const std::string line = text.substr(start, end - start);
                EXPECT_FALSE(holdsLineBreak(line)) << context << ": " << line;
                const bool section = !line.empty() && line.front() == '[' && line.back() == ']';
                if (!section && !line.empty()) {
                    EXPECT_EQ(written.count(line.substr(0, line.find('='))), 1u) << context << ": " << line;
                }
                start = end + 2;
            }
        }
        // Each round ends with no vehicle, so the next opening starts from the same state.
        LeaveNoVehicle();
        EXPECT_FALSE(IsVehicleActive()) << context;
    }
    // The rounds reach the end of the opening, the binary form included.
    EXPECT_GT(opened, 0);
    EXPECT_GT(convertedNoise, 0);
}

// --- odavo-cli check and dump ------------------------------------------------------

// A data folder of three vehicles whose configuration and record files are
// noise, cut off or sound, beside a folder that is no vehicle.
void makeDamagedDataFolder(const fs::path& data, Rng& rng)
{
    // The names include several record layouts, an extension in lower case, a numbered variant of
    // WARNINGS, unusual month or year digits, and a name with no digits.
    static const char* recordFiles[] = {
        "32004.OVF", "122004.OVO",   "12004.OVE",    "52003.KMR",  "62003.kmr", "PERIODK.DTB", "rente.dtb",
        "BKW.DTB",   "WARNINGS.DTB", "WARNINGS.001", "132004.OVF", "31979.OVO", "x.OVF"};
    for (const char* name : {"Golf", "Polo", "ab-12-cd"}) {
        const fs::path vehicle = data / name;
        // Each vehicle gets a Data subfolder, which the check must walk past or into.
        fs::create_directories(vehicle / "Data");
        bool legacyNoise = false;
        test::WriteAll(vehicle / (std::string(name) + ".ini"),
                       randomConfiguration(rng, pick(rng, 0, kConfigurationVariants - 1), legacyNoise));
        for (const char* file : recordFiles) {
            // One file in three is left out.
            if (pick(rng, 0, 2) == 0)
                continue;
            // The kind is looked up by name with a size of 0. If a kind is found, half the time
            // the file is a cut-off copy of its fixture.
            std::optional<RecordKind> kind = RecordKindForFile(file, 0);
            std::string bytes;
            if (kind && pick(rng, 0, 1)) {
                bytes = test::ReadAll(fixtureOf(*kind));
                bytes.resize(static_cast<std::size_t>(pick(rng, 0, static_cast<int>(bytes.size()))));
            } else {
                // Otherwise the content is damaged noise built from odd fuel records, whatever the
                // layout: sized by the kind's length, or 238 when the name has no kind.
                bytes = damagedContent(rng, kind ? RecordKindInfoFor(*kind).length : 238, true);
            }
            test::WriteAll(vehicle / file, bytes);
        }
    }
    // This folder has noise but no configuration, beside the three vehicles.
    fs::create_directories(data / "Geen voertuig");
    test::WriteAll(data / "Geen voertuig" / "32004.OVF", randomBytes(rng, 100));
}

TEST(DamagedDataFolderTest, CheckReportsEveryDamagedFileOnALineOfItsOwnAndChangesNothing)
{
    // A plain test with its own environment and presenter, so each seed rebuilds the whole data
    // folder from nothing.
    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    const fs::path data = env.dataFolder();
    std::size_t reported = 0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        Rng rng(seed);
        fs::remove_all(data);
        makeDamagedDataFolder(data, rng);
        const auto before = snapshot(data);
        const std::string context = "seed " + std::to_string(seed);

        // Every problem must have text, stay on one line, and have a path under the data folder.
        // The rfind at 0 tests that prefix.
        const std::vector<FolderProblem> problems = CheckDataFolder(data);
        reported += problems.size();
        for (const FolderProblem& p : problems) {
            EXPECT_FALSE(p.problem.empty()) << context << ": " << p.path;
            EXPECT_FALSE(holdsLineBreak(p.problem)) << context << ": " << p.path;
            EXPECT_EQ(p.path.string().rfind(data.string(), 0), 0u) << context << ": " << p.path;
        }
        EXPECT_EQ(snapshot(data), before) << context << ": the check changed a file";

        // The program itself, on a few of the folders: the same lines, no
        // crash, nothing on stderr (a sanitizer report would land there).
        if (seed % 5 == 0) {
            test::CliResult r = test::RunCli("check '" + data.string() + "'");
            // The exit status must be 0 or 1, and 0 exactly when the library found no problems.
            // Each output line must match the library's problem at the same position, as the path,
            // ": ", then the problem text.
            EXPECT_TRUE(r.status == 0 || r.status == 1) << context << ": status " << r.status << "\n"
                                                        << r.err;
            EXPECT_EQ(r.err, "") << context;
            EXPECT_EQ(r.status == 0, problems.empty()) << context;
            const std::vector<std::string> printed = lines(r.out);
            ASSERT_EQ(printed.size(), problems.size()) << context << "\n" << r.out;
            for (std::size_t i = 0; i < printed.size(); ++i)
                EXPECT_EQ(printed[i], problems[i].path.string() + ": " + problems[i].problem) << context;
            EXPECT_EQ(snapshot(data), before) << context << ": odavo-cli check changed a file";
        }
    }
    // Across the twenty folders, at least one problem must have been reported, so the per-problem
    // checks actually ran.
    EXPECT_GT(reported, 0u);
    EXPECT_TRUE(presenter.messages().empty()) << "the check never asks the user anything";
}

TEST(DamagedDataFolderTest, DumpShowsWhatItCanOfANoisyFileAndNamesTheStrayBytes)
{
    test::TestEnvironment env;
    // A single fixed seed; the same bytes go to each file in each run.
    Rng rng(7);
    fs::create_directories(env.dataFolder());
    const struct {
        const char* name;
        std::size_t length;
    } files[] = {
        {"32004.OVF", 238 * 2 + 5}, {"52003.KMR", 536 * 2}, {"WARNINGS.DTB", 394 + 94}, {"Golf.ini", 177}};
    for (const auto& f : files) {
        const fs::path file = env.dataFolder() / f.name;
        const std::string bytes = randomBytes(rng, f.length);
        test::WriteAll(file, bytes);
        test::CliResult r = test::RunCli("dump '" + file.string() + "'");
        EXPECT_TRUE(r.status == 0 || r.status == 1) << f.name << ": status " << r.status << "\n" << r.err;
        // The output must begin with a line starting "# ".
        EXPECT_EQ(r.out.rfind("# ", 0), 0u) << f.name;
        // Unlike the check, this lookup passes the real size. The result is dereferenced
        // unchecked, so every listed name must map to a kind.
        const std::size_t len = RecordKindInfoFor(*RecordKindForFile(f.name, bytes.size())).length;
        // Status 0 exactly when the size is a whole number of records. For example, 2 records plus
        // 5 bytes must give 1.
        EXPECT_EQ(r.status, bytes.size() % len == 0 ? 0 : 1) << f.name << "\n" << r.err;
        if (r.status == 0) {
            EXPECT_EQ(r.err, "") << f.name;
        } else {
            // With stray bytes, stderr must contain this phrase. Without them, stderr must be
            // empty.
            EXPECT_NE(r.err.find("losse bytes"), std::string::npos) << f.name << "\n" << r.err;
        }
        // Dumping must leave the file's bytes exactly as written.
        EXPECT_EQ(test::ReadAll(file), bytes) << f.name;
    }
}

} // namespace
} // namespace odavo
