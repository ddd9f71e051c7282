/*
 * Tests the text report code from its smallest helpers up to whole reports. It covers the column
 * helpers, the title line and the layout settings. It then checks the printed reports and the
 * figures of the totals view. Made gives a report source of hand-made rows, so the frame and
 * column rules can be tried at any width without vehicle files. The trip test compares the report
 * written from record bytes with the one written from list rows. TotalsViewTest writes the fixture
 * vehicles into a fresh environment before each test.
 */
#include "text_report_fixture.h"

#include "demo/demo_vehicle.h"
#include "foundation/atomic_file.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "foundation/settings.h"
#include "reports/text_layout.h"
#include "reports/text_report.h"
#include "reports/totals_view.h"
#include "scripted_presenter.h"
#include "store/trip_record.h"

#include <gtest/gtest.h>

#include <random>

namespace odavo {
namespace {

namespace fs = std::filesystem;

// Right keeps the last n characters (10250 → 0250), Left pads or cuts from the start, Cut only
// shortens, and Sp gives nothing for a negative count. "Privé" is counted as 5 characters, so
// Left(…, 6) adds one space and Right(…, 3) keeps the accented letter whole.
TEST(TextLayout, FormattingTermsCountCharactersAndCutAsDesigned)
{
    struct Case {
        std::string got, expected;
    };
    const Case cases[] = {
        {Right("12", 5), "   12"},       {Right("10250", 4), "0250"},  {Left("ab", 4), "ab  "},
        {Left("Plaats", 4), "Plaa"},     {Cut("Opmerking", 4), "Opme"}, {Cut("ab", 4), "ab"},
        {Sp(3), "   "},                  {Sp(-2), ""},                 {Left("Privé", 6), "Privé "},
        {Right("Privé", 3), "ivé"},      {Left("x", -1), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(TextLayout, TitleCarriesTheProductNameOnlyWhenThereIsRoom)
{
    const TextLayout layout{2, 80};
    // 65 characters of title, plus 5 spaces, plus the 10 of "Odavo Lite", fill exactly the 80 of
    // the width.
    const std::string shortTitle(65, 't');  // W - 15
    EXPECT_EQ(TitleLine(layout, shortTitle), "  " + shortTitle + "     Odavo Lite");
    const std::string longTitle(66, 't');  // W - 14
    EXPECT_EQ(TitleLine(layout, longTitle), "  " + longTitle);
}

// Margin 21 and width 73 fall back to 0 and 80, while 20 and 1000 are kept. Fractions round: "3.6"
// → 4 and "99.5" → 100. File settings stay as written, but printer settings store the margin they
// resolved to: 9 for an empty one, 4 for "1".
TEST(TextLayout, SettingsOutsideTheirRangeFallBack)
{
    test::TestEnvironment env;
    struct Case {
        const char *margin, *width;
        bool toFile, landscape;
        int expectedMargin, expectedWidth;
        const char* stored;  // the margin stored afterwards
    };
    const Case cases[] = {
        {"", "", true, false, 0, 80, ""},
        {"20", "1000", true, false, 20, 1000, "20"},
        {"21", "73", true, false, 0, 80, "21"},
        {"3.6", "99.5", true, false, 4, 100, "3.6"},
        {"", "", false, false, 9, 80, "9"},
        {"1", "201", false, true, 4, 80, "4"},
        {"2", "66", false, true, 2, 66, "2"},
    };
    for (const Case& c : cases) {
        // The setting names end in the output kind, so each case reads only its own pair of
        // settings.
        const std::string side = c.toFile ? "File" : c.landscape ? "Landscape" : "Portrait";
        SaveRegistryOdavoSetting("LeftMargin" + side, c.margin);
        SaveRegistryOdavoSetting("CharsPerLine" + side, c.width);
        const TextLayout layout = ResolveTextLayout(c.toFile, c.landscape);
        EXPECT_EQ(layout.margin, c.expectedMargin) << c.margin;
        EXPECT_EQ(layout.width, c.expectedWidth) << c.width;
        EXPECT_EQ(GetRegistryOdavoSetting("LeftMargin" + side), c.stored);
    }
}

// A report of hand-made rows, so the frame rules can be tried at any width.
struct Made {
    ReportList list;
    TextReportSource source;
    explicit Made(std::string kind, bool lpg = false, bool business = false)
    {
        // The kind is copied into the list before it is moved into the source; done the other way
        // round, the list would get a moved-from string.
        list.kind = kind;
        source.kind = std::move(kind);
        source.title = "Titel";
        source.list = &list;
        source.vehicleName = "auto";
        source.licencePlate = "Onbekend";
        source.owner = "Onbekend";
        source.consumptionHeader = "km/l";
        source.vehicle.calc.fuelType = lpg ? "LPG" : "Benzine";
        source.vehicle.business = business;
    }
    // Only rows added here raise recordRows. Rows pushed straight into list.rows count as appended
    // rows, which the report leaves out.
    void row(std::string text, std::vector<std::string> cells, int icon = 0)
    {
        ReportRow r;
        r.text = std::move(text);
        r.cells = std::move(cells);
        r.icon = icon;
        list.rows.push_back(std::move(r));
        ++list.recordRows;
    }
    std::vector<std::string> lines(int width, TextReportTotals totals = {}) const
    {
        // A margin of 0 lets the tests compare lines from their first character.
        return TextReportLines(source, TextLayout{0, width}, totals);
    }
};

TEST(TextReport, FuelPlaceColumnsFollowTheWidthAndNeverGoBelowZero)
{
    struct Case {
        bool lpg;
        int width;
        std::string headingEnd;
    };
    const Case cases[] = {
        {false, 80, "Vol Plaa  Opme"},
        {false, 81, "Vol Plaa  Opme"},
        {false, 83, "Vol Plaats  Opmerk"},
        {true, 80, "Km-B Vol Pl  Op"},
        // (74 - 76) / 2 would be a negative column.
        {true, 74, "Km-B Vol   "},
    };
    for (const Case& c : cases) {
        Made m("FUEL", c.lpg);
        const std::vector<std::string> lines = m.lines(c.width);
        ASSERT_GE(lines.size(), 8u);
        EXPECT_TRUE(lines[7].ends_with(c.headingEnd)) << c.width << ": [" << lines[7] << "]";
    }
}

TEST(TextReport, RowsTheListAppendedAreNeverPrinted)
{
    Made m("MAINT");
    m.row("01/03/04 ", {"10.00", "100", "Olie"});
    ReportRow blank;
    blank.cells = {" ", " ", " "};
    m.list.rows.push_back(blank);
    ReportRow totals;
    totals.text = "Totalen:";
    totals.cells = {"10.00", " ", " "};
    totals.icon = kRowIconTotals;
    m.list.rows.push_back(totals);
    // The blank row and the totals row lie past recordRows. Only the one dated row is printed, and
    // the report ends with its own total line.
    const std::vector<std::string> lines = m.lines(80);
    int dated = 0;
    for (const std::string& line : lines) {
        dated += line.starts_with("01/03/04");
        EXPECT_FALSE(line.starts_with("Totalen:")) << line;
    }
    EXPECT_EQ(dated, 1);
    EXPECT_EQ(lines.back(), "Totaal:       10.00");
}

TEST(TextReport, AGroupedRowIsPrintedOnceUnderTheGroupItJoined)
{
    Made m("PERIOD");
    m.source.groupedPeriodic = true;
    // A depreciation row named like an earlier cost joins that cost's group;
    // the depreciation group opened later must not print it again.
    m.row("Verzekering", {"01/01/04", "31/12/04", "120.00", "10.00"});
    m.row("verzekering", {"01/01/04", "31/12/04", "600.00", "50.00"}, kRowIconDepreciation);
    m.row("Auto", {"01/01/04", "31/12/04", "1200.00", "100.00"}, kRowIconDepreciation);
    m.row("Rente: EUR 1.00 ad 1.0%", {"01/01/04", "31/12/04", "[1.00]", "1.00"}, kRowIconInterest);
    m.row("Teruggave", {"01/01/04", "31/12/04", "+24.00", "+2.00"}, kRowIconIncome);
    const std::vector<std::string> lines = m.lines(80);
    int verzekering = 0;
    std::vector<std::string> sums;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        verzekering += lines[i].starts_with("verzekering");
        // A sum line follows a short rule that ends in underscores but does not start with one,
        // unlike the full-width frame rule. 60.00 is 10.00 + 50.00, since "verzekering" joined
        // "Verzekering". 100.00 is "Auto" alone, so the joined row was not counted again.
        if (i > 0 && lines[i - 1].ends_with("____________") && !lines[i - 1].starts_with("_"))
            sums.push_back(std::string(TrimmedView(lines[i], " ")));
    }
    EXPECT_EQ(verzekering, 1);
    EXPECT_EQ(sums, (std::vector<std::string>{"60.00", "100.00", "1.00", "+2.00"}));
}

TEST(TextReport, GroupedLayoutWithoutNamedGroupsFallsBackToTheList)
{
    Made m("PERIOD");
    m.source.groupedPeriodic = true;
    // A row without a name gives the grouped layout no group to print.
    m.row("", {"01/01/04", "31/12/04", "120.00", "10.00"});
    TextReportTotals totals;
    totals.periodicExpenses = 10.0f;
    const std::vector<std::string> lines = m.lines(80, totals);
    EXPECT_EQ(lines.back(), "Foutmelding: Het detailoverzicht kon niet worden afgedrukt.");
    // "Totaal:" (7 characters), 61 spaces and the 12-character amount make up the 80 of the width.
    EXPECT_EQ(lines[lines.size() - 2], "Totaal:" + Sp(61) + "       10.00");
}

TEST(TextReport, TripColumnsFollowTheWidth)
{
    struct Case {
        bool taxOffice;
        int width;
        std::string headingEnd;
    };
    const Case cases[] = {
        {false, 100, "Van   Naar  Route     Adres     Opm.  Z/P"},
        {false, 136, "Opm.        Z/P"},
        {false, 137, "Opmerkingen  Z/P"},
        {true, 100, "Van          Naar         Route               Adres               Z/P"},
    };
    for (const Case& c : cases) {
        Made m("KM_SPEC");
        m.source.taxOfficeLayout = c.taxOffice;
        const std::vector<std::string> lines = m.lines(c.width);
        // The tax office layout puts its heading one line higher than the detailed one.
        const std::size_t heading = c.taxOffice ? 6 : 7;
        ASSERT_GT(lines.size(), heading);
        EXPECT_TRUE(lines[heading].ends_with(c.headingEnd)) << c.width << ": [" << lines[heading] << "]";
    }
}

TEST(TextReport, OnlyATripReportNarrowerThanHundredIsRefusedWithAdviceForItsOutput)
{
    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    // Only the landscape setting, 116, reaches the 100 that a trip report needs, and the other
    // report kinds pass whatever the width. Each refusal shows exactly one message, and it depends
    // only on whether the output goes to a file.
    SaveRegistryOdavoSetting("CharsPerLineFile", "98");
    SaveRegistryOdavoSetting("CharsPerLinePortrait", "80");
    SaveRegistryOdavoSetting("CharsPerLineLandscape", "116");
    const struct {
        const char* kind;
        bool toFile, landscape;
        bool fits;
    } cases[] = {
        {"KM_SPEC", true, false, false}, {"KM_SPEC", true, true, false}, {"KM_SPEC", false, false, false},
        {"KM_SPEC", false, true, true},  {"FUEL", true, false, true},    {"TOTAL", false, false, true},
    };
    for (const auto& c : cases) {
        presenter.clear();
        EXPECT_EQ(TextReportWidthFits(c.kind, c.toFile, c.landscape), c.fits) << c.kind << c.toFile << c.landscape;
        if (c.fits) {
            EXPECT_TRUE(presenter.messages().empty());
            continue;
        }
        ASSERT_EQ(presenter.messages().size(), 1u);
        EXPECT_EQ(presenter.last().text, TripReportWidthMessage(c.toFile));
    }
    // File output cannot be turned: the advice is the width, not the orientation alone.
    EXPECT_NE(TripReportWidthMessage(true).find("-Zet \"Tekens per regel\" op minimaal 100"), std::string::npos);
    EXPECT_NE(TripReportWidthMessage(true).find("uit en kies de afdrukrichting Liggend"), std::string::npos);
    EXPECT_NE(TripReportWidthMessage(false).find("-Zorg dat de afdrukrichting op Liggend staat"), std::string::npos);
    // 100 itself is wide enough, so the lower bound is inclusive.
    SaveRegistryOdavoSetting("CharsPerLineFile", "100");
    EXPECT_TRUE(TextReportWidthFits("KM_SPEC", true, false));
}

// A year of trips is written straight from the records' bytes; that must be
// byte for byte what the list's own rows give, for every layout and width,
// texts with Windows-1252 letters, cut texts and the blank stand-ins included.
TEST(TextReport, TripReportsFromTheRecordBytesAreTheListRowsReport)
{
    test::TestEnvironment env;
    // The demo vehicle supplies a year of real trip files to edit.
    const DemoResult demo = WriteDemoVehicle(env.dataFolder(), DemoOptions{1, 1, false});
    ASSERT_TRUE(demo.ok) << demo.error;
    // Texts the demo does not make, in the first trips of March.
    const fs::path march = demo.vehicleFolder / ("3" + std::to_string(kDemoLastYear) + ".KMR");
    std::string bytes = test::ReadAll(march);
    // Records 0 to 4 get fixed texts and records from 6 on get random ones, so record 5 stays as
    // the demo wrote it.
    ASSERT_GE(bytes.size(), 6 * TripRecord::kLength);
    // Every field is 80 bytes. resize pads or cuts the text to that length, so the record length
    // never changes.
    const auto put = [&bytes](std::size_t record, std::size_t offset, std::string text) {
        text.resize(80, ' ');
        bytes.replace(record * TripRecord::kLength + offset, 80, text);
    };
    put(0, 100, "Caf\xE9 \x80 Zo\xEBtermeer");                 // from
    put(0, 8, std::string("opmerking\0\0", 11));             // remark ending in NULs
    put(1, 260, "<onbekend>");                               // to
    put(1, 420, "Standaard");                                // route
    put(2, 340, std::string(80, '\xE9'));                     // a whole field of letters
    put(3, 100, "  ingesprongen");
    put(4, 8, "");
    // Then fields and readings of every kind at random: the line is written
    // from the field without trimming what its column cuts off, and whole
    // readings without the float formatter.
    std::mt19937 random(20261214);
    // The modulo gives a value from 0 to n - 1.
    const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // "Standaard" stands for no route only in the route field.
    const auto someText = [&](bool route) {
        std::string text;
        switch (pick(8)) {
        case 0: text = "<onbekend>"; break;
        case 1: text = route ? "Standaard" : "<onbekend>"; break;
        case 2: text = pick(2) ? "<onbekende rit" : "Standaart"; break;
        // This gives a field of 0 to 80 characters, all spaces or all NULs.
        case 3: text = std::string(static_cast<std::size_t>(pick(81)), pick(2) ? ' ' : '\0'); break;
        default:
            for (int i = pick(81); i > 0; --i) {
                const int kind = pick(10);
                // Each character is a NUL or a space one time in ten each; otherwise it is a
                // lowercase letter or a byte from 0x80 to 0xFF.
                text += kind == 0 ? '\0' : kind == 1 ? ' ' : static_cast<char>(pick(2) ? 'a' + pick(26) : 0x80 + pick(128));
            }
        }
        // One field in four gets up to 5 leading spaces or NULs. The final resize then pads with
        // spaces or NULs and drops anything past 80 bytes.
        if (pick(4) == 0)
            text.insert(0, static_cast<std::size_t>(pick(6)), pick(2) ? ' ' : '\0');
        text.resize(80, pick(3) ? ' ' : '\0');
        return text;
    };
    const auto someReading = [&]() -> std::int32_t {
        // Readings include -1, other negatives, values up to the int32 maximum and ordinary values
        // below 20,000,000.
        switch (pick(6)) {
        case 0: return -1;
        case 1: return -pick(100000);
        case 2: return static_cast<std::int32_t>(random() >> 1);
        default: return pick(20000000);
        }
    };
    const std::size_t records = bytes.size() / TripRecord::kLength;
    for (std::size_t record = 6; record < records; ++record) {
        for (const std::size_t offset : {8, 100, 260, 340, 420})
            put(record, offset, someText(offset == 420));
        const std::size_t at = record * TripRecord::kLength;
        // The two-byte value at offset 6 is 1 in about a third of the records and 0 in the rest.
        WriteInt16(bytes, at + 6, static_cast<std::int16_t>(pick(3) == 0 ? 1 : 0));
        WriteInt32(bytes, at + 88, someReading());
        WriteInt32(bytes, at + 92, someReading());
    }
    // The edited bytes replace the March file before the vehicle is loaded, so the list is built
    // from them.
    ASSERT_TRUE(WriteFileAtomically(march, bytes));

    const ListVehicle vehicle = LoadListVehicle(demo.vehicleFolder);
    for (const bool taxOffice : {false, true}) {
        ListOptions options = StoredListOptions();
        options.taxOfficeLayout = taxOffice;
        const ReportList list = BuildTripList(vehicle, YearPeriod(kDemoLastYear), options);
        ASSERT_TRUE(list.ok);
        ASSERT_GT(list.recordRows, 100);
        // The same rows, each kept whole as the window shows it.
        ReportList whole = list;
        whole.rows = ReportRows();
        for (const ReportRow& row : list.rows)
            whole.rows.push_back(row);
        TextReportSource source;
        source.kind = "KM_SPEC";
        source.title = "Ritten";
        source.period = YearPeriod(kDemoLastYear);
        source.vehicleName = kDemoVehicleName;
        source.vehicle = vehicle;
        source.taxOfficeLayout = taxOffice;
        for (const int width : {100, 123, 160, 240}) {
            SCOPED_TRACE(std::to_string(width) + (taxOffice ? " tax office" : " detailed"));
            const TextLayout layout{taxOffice ? 0 : 4, width};
            source.list = &list;
            // The totals are fetched once with list and reused for whole, so the two outputs
            // differ only in where their lines come from.
            const TextReportTotals totals = FetchTextReportTotals(source);
            const std::string fromRecords = TextReportBytes(source, layout, totals);
            const std::vector<std::string> lines = TextReportLines(source, layout, totals);
            source.list = &whole;
            const std::string fromRows = TextFileBytes(TextReportLines(source, layout, totals));
            EXPECT_EQ(fromRecords, fromRows);
            // TextReportLines from list must equal TextReportBytes after TextFileBytes turns the
            // lines into bytes.
            EXPECT_EQ(TextFileBytes(lines), fromRows);
            if (width == 240) {  // the place column is wide enough for the whole name
                EXPECT_NE(fromRecords.find("Caf\xE9 \x80 Zo\xEBtermeer"), std::string::npos);
            }
            // These placeholder texts must never be printed. The near variants "<onbekende rit"
            // and "Standaart" are not matched by these searches.
            EXPECT_EQ(fromRecords.find("<onbekend>"), std::string::npos);
            EXPECT_EQ(fromRecords.find("Standaard"), std::string::npos);
        }
    }
}

TEST(TextReport, ZeroIncomeIsWrittenWithoutAMinusSign)
{
    Made m("PERIOD", false, true);
    m.row("Lease", {"01/01/04", "31/12/04", "120.00", "10.00", "Z"});
    TextReportTotals totals;
    totals.periodicExpenses = 10.0f;
    // A negative zero must be printed as "+0.00", not with a minus sign.
    totals.periodicIncome = -0.0f;
    const std::vector<std::string> lines = m.lines(80, totals);
    EXPECT_TRUE(lines.back().ends_with("       +0.00")) << lines.back();
}

TEST(TextReport, NoDataWritesTheFrameOnly)
{
    Made m("TOTAL");
    m.source.noData = true;
    const std::vector<std::string> lines = TextReportLines(m.source, TextLayout{3, 74}, {});
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[2], "   Voertuig: Auto");
    EXPECT_EQ(lines[5], "   ");
    EXPECT_EQ(lines[7], "   " + std::string(74, '_'));
    EXPECT_EQ(lines[8], "   Geen gegevens.");
}

TEST(TextReport, AFailedWriteLeavesTheOldFileAndIsReported)
{
    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    Made m("MAINT");
    m.row("01/03/04 ", {"10.00", "100", "Olie"});
    const fs::path out = env.root() / "rapport.txt";
    test::WriteAll(out, "oud");
    // Every write fails while the hook is set. The hook is cleared before the retry, so the second
    // write can succeed.
    SetWriteFaultHookForTesting([](std::size_t) { return false; });
    EXPECT_FALSE(WriteTextReport(out, true, false, m.source));
    SetWriteFaultHookForTesting({});
    EXPECT_EQ(test::ReadAll(out), "oud");
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_TRUE(presenter.messages()[0].text.starts_with("Het bestand kan niet worden overschreven: " + out.string() +
                                                         " (Fout nummer: "));
    // The successful write ends its lines with CRLF.
    EXPECT_TRUE(WriteTextReport(out, true, false, m.source));
    EXPECT_TRUE(test::ReadAll(out).ends_with("Totaal:       10.00\r\n"));
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(env.root()))
        files += entry.path().filename().string().starts_with("rapport");
    // Exactly one file whose name starts with "rapport" remains, so the failed write left no other
    // such file behind.
    EXPECT_EQ(files, 1);
}

// --- Totals view ---------------------------------------------------------------

class TotalsViewTest : public ::testing::Test {
protected:
    void SetUp() override { test::WriteTextReportVehicles(env.dataFolder()); }
    // "Business" is the default way of counting fuel costs. The Zaakauto test also tries "Prive"
    // and an empty string.
    TotalsView build(const char* name, const ReportPeriod& period, const char* fuelCosts = "Business")
    {
        return BuildTotalsView(LoadListVehicle(env.dataFolder() / name), period, fuelCosts);
    }
    test::TestEnvironment env;
};

using Labels = std::vector<std::pair<std::string, std::string>>;

void ExpectLabels(const TotalsView& view, const Labels& expected)
{
    // An ASSERT failing here returns only from this helper, so the test goes on after it.
    ASSERT_TRUE(view.ok) << view.error;
    for (const auto& [name, text] : expected)
        EXPECT_EQ(view.label(name), text) << name;
}

TEST_F(TotalsViewTest, PrivatePetrolCarForAMonthAQuarterAndAYear)
{
    // March: 10900 − 9500 = 1400 km, counted from the 28 February entry, and 1400 / 95 = 14.74
    // with 95 / 14 = 6.79 per 100. The year: 11350 − 9500 = 1850, and 1850 / (165 − 40) = 14.80,
    // so the litres of that first entry are left out of the consumption but not out of the litres
    // shown.
    const Labels month = {
        {"lblMainFuelValLiters", "95.00"},       {"lblMainFuelValKosten", "105.30"},
        {"lblMainFuelValKilometers", "1400"},    {"lblMainFuelValVerbruik", "14.74"},
        {"lblMainFuelValVerbruikL100km", "6.79"}, {"lblValBrandstofKostenNietZakelijk", "105.30"},
        {"lblValOnderhoudKostenNietZakelijk", "165.50"}, {"lblValDiversenKostenNietZakelijk", "30.00"},
        {"lblValPeriodiekKostenNietZakelijk", "454.66"}, {"lblValKmSpecKostenNietZakelijk", "8.55"},
        {"lblValTotaalKostenNietZakelijk", "764.01"}, {"lblKostenPerKilometerValMainFuel", "0.075"},
        {"lblKostenPerKilometerValSubFuel", "onbekend"}, {"lblKostenPerKilometerValAlleKosten", "0.546"},
    };
    ExpectLabels(build("jansen", test::Month(3, 2004)), month);
    const Labels quarter = {
        {"lblMainFuelValLiters", "135.00"},      {"lblMainFuelValKosten", "149.30"},
        {"lblMainFuelValKilometers", "1400"},    {"lblMainFuelValVerbruik", "14.74"},
        {"lblValPeriodiekKostenNietZakelijk", "1285.85"}, {"lblValTotaalKostenNietZakelijk", "1639.20"},
        {"lblKostenPerKilometerValMainFuel", "0.107"}, {"lblKostenPerKilometerValAlleKosten", "1.171"},
    };
    ExpectLabels(build("jansen", test::Quarter(0, 2004)), quarter);
    const Labels year = {
        {"lblMainFuelValLiters", "165.00"},      {"lblMainFuelValKosten", "182.60"},
        {"lblMainFuelValKilometers", "1850"},    {"lblMainFuelValVerbruik", "14.80"},
        {"lblMainFuelValVerbruikL100km", "6.76"}, {"lblValOnderhoudKostenNietZakelijk", "165.50"},
        {"lblValPeriodiekKostenNietZakelijk", "5047.97"}, {"lblValTotaalKostenNietZakelijk", "5434.62"},
        {"lblKostenPerKilometerValMainFuel", "0.099"}, {"lblKostenPerKilometerValAlleKosten", "2.938"},
    };
    ExpectLabels(build("jansen", test::Year(2004)), year);
}

TEST_F(TotalsViewTest, BusinessLpgCarSplitsBusinessAndPrivate)
{
    const TotalsView month = build("Zaakauto", test::Month(3, 2004));
    // The refuellings span 21100 − 20000 = 1100 km. The trailing values 80 + 50 = 130 count for
    // the sub fuel, and the remaining 970 for the main fuel.
    ExpectLabels(month, {
        {"lblMainFuelValKilometers", "970"},  {"lblSubFuelValKilometers", "130"},
        {"lblSubFuelValVerbruik", "onbekend"}, {"lblZakelijkValBrandstof", "93.00"},
        {"lblZakelijkValResBrandstof", "-93.00"}, {"lblKostenValBrandstof", "-"},
        {"lblZakelijkValPeriodiek", "694.00"}, {"lblZakelijkValInkPeriodiek", "100.00"},
        {"lblZakelijkValResPeriodiek", "-594.00"}, {"lblZakelijkValTotaal", "1079.50"},
        {"lblZakelijkValInkTotaal", "200.40"}, {"lblZakelijkValResTotaal", "-879.10"},
        {"lblKostenValTotaal", "52.95"},       {"lblNietZakelijkValResTotaal", "-52.95"},
        {"lblTotalenValKmWW", "25"},           {"lblTotalenValKilometers", "10"},
        {"lblKilometersValTankbeurt", "1100"}, {"lblKilometersValUnspecified", "835"},
        {"lblKostenPerKilometerValAlleKosten", "1.030"},
    });
    EXPECT_TRUE(month.privateLink);
    // Fuel counted as private moves it to the other grid; any other value leaves it out.
    ExpectLabels(build("Zaakauto", test::Month(3, 2004), "Prive"),
                 {{"lblZakelijkValBrandstof", "-"}, {"lblKostenValBrandstof", "93.00"},
                  {"lblNietZakelijkValResBrandstof", "-93.00"}, {"lblKostenValTotaal", "145.95"}});
    ExpectLabels(build("Zaakauto", test::Month(3, 2004), ""),
                 {{"lblZakelijkValBrandstof", "-"}, {"lblKostenValBrandstof", "-"},
                  {"lblKostenPerKilometerValAlleKosten", "0.945"}});
}

TEST_F(TotalsViewTest, APeriodWithoutRefuellingsShowsResetTexts)
{
    // June has no refuellings at all, so every fuel figure falls back to its reset text.
    const TotalsView view = build("jansen", test::Month(6, 2004));
    ExpectLabels(view, {{"lblMainFuelValKilometers", "0"}, {"lblMainFuelValVerbruik", "onbekend"},
                        {"lblKostenPerKilometerValMainFuel", "onbekend"}, {"lblMainFuelValLiters", "0.00"}});
}

TEST_F(TotalsViewTest, AnUnreadableFileShowsNoFiguresOfAnyPeriod)
{
    // Something in the place of a record file that cannot be read as one.
    fs::remove(env.dataFolder() / "jansen" / "32004.OVE");
    // A directory under the record file's name makes the file exist but unreadable.
    fs::create_directory(env.dataFolder() / "jansen" / "32004.OVE");
    const TotalsView view = build("jansen", test::Month(3, 2004));
    EXPECT_FALSE(view.ok);
    EXPECT_NE(view.error, "");
    // A failed view still answers label queries, and the figures come back as reset texts.
    EXPECT_EQ(view.label("lblMainFuelValLiters"), "0.00");
}

}  // namespace
}  // namespace odavo
