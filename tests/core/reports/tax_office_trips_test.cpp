// The tax-office trip report made in one walk over the trip files must be,
// byte for byte, the report of the trip list the window shows.
#include "demo/demo_vehicle.h"
#include "foundation/settings.h"
#include "foundation/atomic_file.h"
#include "foundation/numbers.h"
#include "reports/report_lists.h"
#include "reports/tax_office_trips.h"
#include "reports/text_layout.h"
#include "reports/text_report.h"
#include "reports/trip_cells.h"
#include "scripted_presenter.h"
#include "store/record_codec.h"
#include "store/trip_record.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <random>

namespace odavo {
namespace {

namespace fs = std::filesystem;

// A trip file of the vehicle, changed record by record and written back.
class TripFileEdit {
public:
    // The constructor reads the whole month file, and the edits change only the bytes in memory.
    // The destructor writes them back in one atomic write, so the file on disk changes only when
    // the object goes away.
    TripFileEdit(const fs::path& folder, int month, int year)
        : m_file(folder / (std::to_string(month) + std::to_string(year) + ".KMR")),
          m_bytes(test::ReadAll(m_file))
    {
    }
    ~TripFileEdit() { EXPECT_TRUE(WriteFileAtomically(m_file, m_bytes)); }
    // Only whole records are counted; a trailing partial record is left out.
    std::size_t records() const { return m_bytes.size() / TripRecord::kLength; }
    void word(std::size_t record, std::size_t at, std::int16_t value)
    {
        if (there(record))
            WriteInt16(m_bytes, record * TripRecord::kLength + at, value);
    }
    void number(std::size_t record, std::size_t at, std::int32_t value)
    {
        if (there(record))
            WriteInt32(m_bytes, record * TripRecord::kLength + at, value);
    }
    // The text is padded with spaces or cut to 80 bytes, so the replaced field keeps its length
    // and the records after it stay in place.
    void text(std::size_t record, std::size_t at, std::string value)
    {
        value.resize(80, ' ');
        if (there(record))
            m_bytes.replace(record * TripRecord::kLength + at, 80, value);
    }
    // Swaps two whole records through a copy of the first; both indices must be below records().
    void swap(std::size_t a, std::size_t b)
    {
        const std::string first = m_bytes.substr(a * TripRecord::kLength, TripRecord::kLength);
        m_bytes.replace(a * TripRecord::kLength, TripRecord::kLength, m_bytes, b * TripRecord::kLength,
                        TripRecord::kLength);
        m_bytes.replace(b * TripRecord::kLength, TripRecord::kLength, first);
    }

private:
    // A record past the end is reported as a test failure and false is returned. word, number and
    // text then leave the bytes untouched.
    bool there(std::size_t record) const
    {
        EXPECT_LT(record, records()) << m_file;
        return record < records();
    }

    fs::path m_file;
    std::string m_bytes;
};

// Where a trip record keeps what the report shows.
constexpr std::size_t kDayAt = 0, kYearAt = 4, kDecimalsAt = 6, kBeginAt = 88, kEndAt = 92, kDistanceAt = 96,
                      kBusinessAt = 500, kKindAt = 516;

// SetUp writes a demo vehicle into the environment's data folder and then changes its trip files,
// so each test starts from the same varied data.
class TaxOfficeTripsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const DemoResult demo = WriteDemoVehicle(env.dataFolder(), DemoOptions{5, 3, false});
        ASSERT_TRUE(demo.ok) << demo.error;
        folder = demo.vehicleFolder;
        vary();
    }

    // Every kind of trip and reading, texts of every sort, breaks in the
    // readings, a file out of day order, damaged days at the year ends, a
    // two-digit year and a month without a file.
    void vary()
    {
        // A fixed seed makes the random changes the same on every run, so a failing comparison can
        // be repeated.
        std::mt19937 random(20261214);
        // pick(n) gives a number from 0 to n - 1.
        const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        // The texts cover the unknown marker, the route's standard marker, a padded marker, bytes
        // outside ASCII, an embedded NUL, an empty field and a run of one letter.
        const auto someText = [&](bool route) {
            switch (pick(7)) {
            case 0: return std::string("<onbekend>");
            case 1: return std::string(route ? "Standaard" : "  <onbekend>");
            case 2: return std::string("Caf\xE9 \x80 Zo\xEBtermeer aan de lange laan nummer 1234");
            case 3: return std::string("tekst\0met NUL", 13);
            case 4: return std::string();
            default: return std::string(static_cast<std::size_t>(1 + pick(30)), static_cast<char>('a' + pick(26)));
            }
        };
        // Only January, June and December of 2001 to 2005 are changed. Each TripFileEdit writes
        // its month back when it leaves scope at the end of the month's loop.
        for (int year = 2001; year <= 2005; ++year) {
            for (const int month : {1, 6, 12}) {
                TripFileEdit file(folder, month, year);
                for (std::size_t r = 0; r < file.records(); ++r) {
                    if (pick(3) == 0) {
                        const int kind = pick(3);  // private, business, commuting
                        // A private trip gets 0 in the business word and the others get -1, with
                        // the kind word set to 0, 1 or 2 beside it.
                        file.word(r, kBusinessAt, kind == 0 ? 0 : -1);
                        file.word(r, kKindAt, static_cast<std::int16_t>(kind));
                    }
                    if (pick(4) == 0)
                        for (const std::size_t at : {kTripFromAt, kTripToAt, kTripRouteAt, kTripAddressAt})
                            file.text(r, at, someText(at == kTripRouteAt));
                    // Half the records keep their readings. The others get a missing begin with a
                    // stored distance, a missing end, a negative begin, one decimal, a begin far
                    // from the rest, or an end of 0 with a small stored distance.
                    switch (pick(12)) {
                    case 0: file.number(r, kBeginAt, -1); file.number(r, kDistanceAt, 42); break;
                    case 1: file.number(r, kEndAt, -1); break;
                    case 2: file.number(r, kBeginAt, -pick(100000)); break;
                    case 3: file.word(r, kDecimalsAt, 1); break;
                    case 4: file.number(r, kBeginAt, 1234567 + pick(5000)); break;  // a break
                    case 5: file.number(r, kEndAt, 0); file.number(r, kDistanceAt, 7); break;
                    default: break;
                    }
                }
            }
        }
        // The year ends: a January day 0 and a December day 32 belong to no year's distance.
        TripFileEdit(folder, 1, 2004).word(0, kDayAt, 0);
        TripFileEdit(folder, 12, 2003).word(2, kDayAt, 32);
        // A file out of day order, and trips stored with a two-digit year.
        {
            TripFileEdit july(folder, 7, 2005);
            ASSERT_GE(july.records(), 4u);
            // Swapping the first and last records puts the file out of day order.
            july.swap(0, july.records() - 1);
            july.word(1, kYearAt, 5);
            july.word(2, kYearAt, 5);
        }
        // With this file gone, March 2003 is a month without a trip file.
        fs::remove(folder / "32003.KMR");
    }

    struct Report {
        std::string bytes;
        std::vector<std::string> lines;
        std::string error;
    };

    // These fields are shared by both ways of making the report, so the two reports differ only in
    // where their trips come from.
    TextReportSource sourceFor(const ListVehicle& vehicle, const ReportPeriod& period) const
    {
        TextReportSource source;
        source.kind = std::string(kReportKmSpec);
        source.title = ReportTitle(kReportKmSpec, true, period);
        source.period = period;
        source.taxOfficeLayout = true;
        source.vehicleName = kDemoVehicleName;
        source.licencePlate = "12-AB-34";
        source.vehicle = vehicle;
        return source;
    }

    // As the window and the command line made it from the trip list.
    Report fromList(const ListVehicle& vehicle, const ReportPeriod& period, const TextLayout& layout) const
    {
        ListOptions options;
        options.taxOfficeLayout = true;
        // The list is built as the window builds it. The totals are then fetched once and passed
        // to both the byte output and the line output, so both describe the same report.
        options.today = DateRecord{1, 6, 2006};
        const ReportList list = BuildTripList(vehicle, period, options);
        TextReportSource source = sourceFor(vehicle, period);
        source.list = &list;
        source.noData = !list.hasRows();
        const TextReportTotals totals = FetchTextReportTotals(source);
        return {TextReportBytes(source, layout, totals), TextReportLines(source, layout, totals), list.error};
    }

    // Straight from the trip files.
    Report fromFiles(const ListVehicle& vehicle, const ReportPeriod& period, const TextLayout& layout) const
    {
        Report report;
        TextReportSource source = sourceFor(vehicle, period);
        // With tripsFromFiles set, the report walks the trip files itself instead of a list. An
        // unreadable file is told through the callback, and the last message is kept to compare
        // with the list's error.
        source.tripsFromFiles = true;
        int told = 0;
        source.unreadableTripFile = [&](const std::string& message) {
            report.error = message;
            ++told;
        };
        const TextReportTotals totals = FetchTextReportTotals(source);
        report.bytes = TextReportBytes(source, layout, totals);
        report.lines = TextReportLines(source, layout, totals);
        EXPECT_LE(told, 2);  // once for the bytes, once for the lines
        return report;
    }

    void expectSameReports(const ListVehicle& vehicle)
    {
        // The periods cover whole years, a span across a year end, all five years, a span in
        // two-digit years, a month without a file, a year without trips and a period that ends
        // before it begins.
        const ReportPeriod periods[] = {
            YearPeriod(2001), YearPeriod(2002), YearPeriod(2003), YearPeriod(2004), YearPeriod(2005),
            FreePeriod(DateRecord{15, 12, 2003}, DateRecord{20, 1, 2004}),
            FreePeriod(DateRecord{1, 1, 2001}, DateRecord{31, 12, 2005}),
            FreePeriod(DateRecord{10, 7, 5}, DateRecord{9, 8, 5}),
            MonthPeriod(3, 2003),   // no file
            YearPeriod(1999),       // no trips
            FreePeriod(DateRecord{5, 5, 2005}, DateRecord{4, 5, 2005}),  // ends before it begins
        };
        for (const ReportPeriod& period : periods) {
            // Up to columns wider than the record's texts.
            for (const TextLayout layout :
                 {TextLayout{0, 100}, TextLayout{3, 137}, TextLayout{0, 240}, TextLayout{20, 1000}}) {
                SCOPED_TRACE(DateRecordToStorageText(period.begin) + " - " + DateRecordToStorageText(period.end) +
                             ", width " + std::to_string(layout.width) + (vehicle.miles ? ", miles" : ""));
                const Report list = fromList(vehicle, period, layout);
                const Report files = fromFiles(vehicle, period, layout);
                EXPECT_EQ(files.bytes, list.bytes);
                EXPECT_EQ(files.lines, list.lines);
                // The bytes must also equal the lines written out as a text file, so the two
                // outputs cannot drift apart.
                EXPECT_EQ(TextFileBytes(files.lines), files.bytes);
                EXPECT_EQ(files.error, list.error);
            }
        }
    }

    test::TestEnvironment env;
    fs::path folder;
};

TEST_F(TaxOfficeTripsTest, OneWalkOverTheFilesIsTheReportOfTheList)
{
    ListVehicle vehicle = LoadListVehicle(folder);
    // Both runs use a business vehicle; the second also counts in miles, which changes the
    // report's texts.
    vehicle.business = true;
    expectSameReports(vehicle);
    vehicle.miles = true;
    expectSameReports(vehicle);
    // The fixture has what it is meant to have.
    const Report year2005 = fromFiles(vehicle, YearPeriod(2005), TextLayout{0, 120});
    // These checks show that the random edits gave 2005 breaks in its readings and gave 2003 none.
    // They also show that a year without trips reads as no data.
    EXPECT_NE(year2005.bytes.find("Onderbrekingen in de kilometerstanden:"), std::string::npos);
    EXPECT_NE(year2005.bytes.find("Gespecificeerde mijlen:"), std::string::npos);
    EXPECT_EQ(fromFiles(vehicle, YearPeriod(2003), TextLayout{0, 120}).bytes.find("Onderbrekingen"),
              std::string::npos);
    EXPECT_NE(fromFiles(vehicle, YearPeriod(1999), TextLayout{0, 120}).bytes.find("Geen gegevens."),
              std::string::npos);
}

// Written to its file as it is made, a piece at a time, the report is the
// one made whole; a file that cannot be replaced keeps what it held.
TEST_F(TaxOfficeTripsTest, TheReportWrittenInPiecesIsTheReportMadeWhole)
{
    // The layout used for files is read from these two settings, so the written report is 137
    // characters wide.
    SaveRegistryOdavoSetting("CharsPerLineFile", "137");
    SaveRegistryOdavoSetting("LeftMarginFile", "3");
    const TextLayout layout = ResolveTextLayout(true, false);
    ASSERT_EQ(layout.width, 137);
    ListVehicle vehicle = LoadListVehicle(folder);
    vehicle.business = true;
    const fs::path out = env.dataFolder() / "ritten.txt";
    const ReportPeriod periods[] = {
        FreePeriod(DateRecord{1, 1, 2001}, DateRecord{31, 12, 2005}),  // many pieces
        FreePeriod(DateRecord{15, 12, 2003}, DateRecord{20, 1, 2004}),  // less than one
        YearPeriod(1999),                                               // no trips
    };
    for (const ReportPeriod& period : periods) {
        SCOPED_TRACE(DateRecordToStorageText(period.begin) + " - " + DateRecordToStorageText(period.end));
        const Report list = fromList(vehicle, period, layout);
        TextReportSource source = sourceFor(vehicle, period);
        source.tripsFromFiles = true;
        std::string told;
        source.unreadableTripFile = [&told](const std::string& message) { told += message; };
        // WriteTextReport writes the report to out piece by piece. The file and the messages told
        // must match the list's report, also for a period without trips.
        ASSERT_TRUE(WriteTextReport(out, true, false, source));
        EXPECT_EQ(test::ReadAll(out), list.bytes);
        EXPECT_EQ(told, list.error);
    }
    // The five-year report is more than two pieces long, so the fault set below strikes while the
    // writing is under way.
    EXPECT_GT(fromList(vehicle, periods[0], layout).bytes.size(), 2 * kTripLinesPiece) << "the fixture spills";

    // The disk fills up half-way: the old report stays, and the user is told.
    const std::string before = test::ReadAll(out);
    test::ScriptedPresenter presenter;
    // The hook is given the number of bytes written so far, measured against two pieces. It is
    // cleared right after, so later writes run without it.
    SetWriteFaultHookForTesting([](std::size_t written) { return written < 2 * kTripLinesPiece; });
    TextReportSource source = sourceFor(vehicle, periods[0]);
    source.tripsFromFiles = true;
    EXPECT_FALSE(WriteTextReport(out, true, false, source));
    SetWriteFaultHookForTesting({});
    // The failed write leaves the old file as it was and tells the user once, with the
    // out-of-space message for this path. It leaves no temporary file beside it.
    EXPECT_EQ(test::ReadAll(out), before);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.messages()[0].text, OverwriteMessage(out.string(), ENOSPC));
    for (const fs::directory_entry& entry : fs::directory_iterator(out.parent_path()))
        EXPECT_FALSE(IsTemporaryFileName(entry.path().filename().string())) << entry.path();
}

TEST_F(TaxOfficeTripsTest, AnUnreadableFileEndsTheRowsAsItEndsTheList)
{
    // August 2004's trip file is replaced by a folder. The folder falls inside a year and inside a
    // period running on into 2005, and both ways of building must stop at it with the same message
    // and rows.
    fs::remove(folder / "82004.KMR");
    fs::create_directory(folder / "82004.KMR");
    const ListVehicle vehicle = LoadListVehicle(folder);
    for (const ReportPeriod& period : {YearPeriod(2004), FreePeriod(DateRecord{1, 8, 2004}, DateRecord{31, 3, 2005})}) {
        const Report list = fromList(vehicle, period, TextLayout{0, 120});
        const Report files = fromFiles(vehicle, period, TextLayout{0, 120});
        EXPECT_EQ(files.error, "Het bestand 82004.KMR kon niet worden gelezen.");
        EXPECT_EQ(files.error, list.error);
        EXPECT_EQ(files.bytes, list.bytes);
        EXPECT_EQ(files.lines, list.lines);
    }
}

// The reading cells of the tax-office list: whole units, the last six
// digits, blank when not given.
TEST(TaxOfficeTripLineCells, ReadingsAndNumbersRightAlignedKeepTheirLastDigits)
{
    // One decimal drops the tenths before the digits are cut: 12345678 becomes 1234567, shown as
    // its last six digits 234567, and -25 becomes -2. A negative reading keeps only its last
    // digits, so -1234567 shows 234567, while -1 is a blank cell.
    struct Case {
        std::int32_t reading;
        std::int16_t decimals;
        const char* expected;
    };
    const Case cases[] = {
        {0, 0, "     0"},       {7, 0, "     7"},        {123456, 0, "123456"}, {1234567, 0, "234567"},
        {1000000, 0, "000000"}, {12345678, 1, "234567"}, {99, 1, "     9"},   {-1, 0, "      "},
        {-25, 1, "    -2"},     {-1234567, 0, "234567"}, {2147483647, 0, "483647"},
    };
    for (const Case& c : cases) {
        char text[8] = {};
        // The function returns the end of what it wrote, and that end marks the cell's length.
        EXPECT_EQ(std::string(text, PutWholeTripReadingRight(text, c.reading, c.decimals, 6)), c.expected)
            << c.reading << " " << c.decimals;
    }
    // Numbers wider than the cell keep their last digits, so 123456 in five places is 23456.
    const std::pair<std::uint32_t, const char*> numbers[] = {
        {1, "    1"}, {42, "   42"}, {12345, "12345"}, {123456, "23456"}, {100, "  100"}, {4294967295u, "67295"}};
    for (const auto& [value, expected] : numbers) {
        char text[8] = {};
        EXPECT_EQ(std::string(text, PutWholeNumberRight(text, value, 5)), expected) << value;
    }
    // A one-character cell holds just the last digit, with no room for a terminator.
    char one[1];
    EXPECT_EQ(std::string(one, PutWholeNumberRight(one, 987, 1)), "7");
}

// Every cell of a line is the cell the list shows of the same record
// (PutWholeTripReadingRight, PutTripTextCell), at every width, whatever the
// field holds, for a reading written anew and one taken from the line before.
TEST(TaxOfficeTripLineCells, EveryCellIsTheCellOfTheList)
{
    // These field contents test the edges of a text cell: full length, embedded NULs, the unknown
    // and standard markers alone, padded or followed by more text, a control byte, bytes outside
    // ASCII and an empty field.
    const std::string texts[] = {
        "Amersfoort",
        std::string(80, 'x'),
        std::string("tekst\0met NUL", 14),
        std::string("abcdefgh\0", 9),
        "<onbekend>",
        "  <onbekend>",
        "<onbekend> niet",
        std::string("<onbekend>\0\0\0 \0", 15),
        std::string(79, ' ') + "<",
        "Standaard",
        "Standaardroute",
        std::string("\x01stuurteken"),
        "\xC9glise \x80 Zo\xEBtermeer aan de lange laan nummer 1234",
        " voorloop",
        "",
        "Den Haag Centraal, perron 12",
    };
    // Line i begins at reading i and ends at reading i + 1, so each end reading comes back as the
    // next line's begin reading.
    const std::pair<std::int32_t, std::int16_t> readings[] = {
        {0, 0},       {7, 0},       {12345, 0},   {99999, 0},  {100000, 0}, {586384, 0},     {586384, 1},
        {999999, 0},  {1000000, 0}, {1234567, 0}, {123456, 1}, {99, 1},     {-1, 0},         {-25, 1},
        {100, 0},     {10, 0},      {5, 1},       {0, 1},      {-1234567, 0}, {2147483647, 0},
    };
    // Each pair is a narrow width for the from and to cells and a wide width for the route and
    // address cells.
    const std::pair<int, int> widths[] = {{1, 1}, {7, 8}, {8, 9}, {11, 18}, {15, 24}, {16, 17}, {31, 32}, {33, 40}, {80, 80}};
    const std::size_t textCount = std::size(texts), readingCount = std::size(readings);
    const auto field = [](std::string text) {
        text.resize(kTripTextLength, ' ');
        return text;
    };
    for (const auto& [narrow, wide] : widths) {
        TaxOfficeTripLine line("  ", narrow, wide);
        // Twice the longer array's length, so texts and readings pair up in shifting combinations.
        for (std::size_t i = 0; i < 2 * std::max(textCount, readingCount); ++i) {
            // The record starts from the default encoding, with only the day, month, year,
            // decimals, readings and texts set.
            std::string record = TripRecord{}.encode();
            WriteInt16(record, 0, 3);  // day
            WriteInt16(record, 2, 3);  // month
            WriteInt16(record, 4, 2004);
            const auto [begin, decimals] = readings[i % readingCount];
            const std::int32_t end = readings[(i + 1) % readingCount].first;
            WriteInt16(record, 6, decimals);
            WriteInt32(record, 88, begin);
            WriteInt32(record, 92, end);
            const std::size_t at[] = {kTripFromAt, kTripToAt, kTripRouteAt, kTripAddressAt};
            for (std::size_t k = 0; k < 4; ++k)
                record.replace(at[k], kTripTextLength, field(texts[(i + k) % textCount]));
            const TripFigures trip = TripFigures::read(record);
            std::string out;
            // The 3 passed here is checked below to stand right-aligned just before the cells.
            line.append(out, record, trip, 3);

            // The expected end of the line is built from the list's own cell functions, with each
            // cell followed by two spaces. After them come a space, the kind cell and CRLF.
            std::string cells;
            const auto reading = [&cells](std::int32_t value, std::int16_t tenths) {
                char text[8];
                cells.append(text, PutWholeTripReadingRight(text, value, tenths, 6)).append("  ");
            };
            const auto textCell = [&](std::size_t k, std::size_t width) {
                // The cell starts filled with '?' and is then cut to the end PutTripTextCell
                // returns, so only what it wrote is kept.
                std::string cell(width, '?');
                cell.resize(static_cast<std::size_t>(PutTripTextCell(cell.data(), TripTextField(record, at[k]), width,
                                                                     at[k] == kTripRouteAt) -
                                                     cell.data()));
                cells.append(cell).append("  ");
            };
            reading(begin, decimals);
            reading(end, decimals);
            textCell(0, static_cast<std::size_t>(narrow));
            textCell(1, static_cast<std::size_t>(narrow));
            textCell(2, static_cast<std::size_t>(wide));
            textCell(3, static_cast<std::size_t>(wide));
            cells.append(" ").append(TripKindCell(trip)).append("\r\n");
            SCOPED_TRACE("widths " + std::to_string(narrow) + "/" + std::to_string(wide) + ", line " + std::to_string(i));
            ASSERT_GT(out.size(), cells.size());
            // Only the end of the line is compared. What comes before it must end in the trip
            // number 3 and its gap.
            EXPECT_EQ(out.substr(out.size() - cells.size()), cells);
            EXPECT_TRUE(out.substr(0, out.size() - cells.size()).ends_with("    3  "));
        }
    }
}

}  // namespace
}  // namespace odavo
