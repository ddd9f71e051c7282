/*
 * Tests for removing and changing the record behind a selected report row. Each test writes
 * records for a test vehicle through ReportVehicle, builds a list, turns a list row into a
 * RowSelection and passes it to PrepareChange or RemoveSelectedRecord. The ScriptedPresenter
 * supplies the answer to any question and records each message shown, so the tests check both the
 * text shown and what is left on disk. Several tests change the files after the list was built, to
 * check that a row still finds its own record or is refused.
 */
#include "report_fixture.h"

#include "foundation/messages.h"
#include "foundation/regional.h"
#include "reports/record_changes.h"
#include "scripted_presenter.h"
#include "store/fuel_record.h"
#include "store/record_file.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace odavo {
namespace {

using test::Month;
using test::Quarter;
using test::ReportVehicle;

class RecordChangesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Dates in expected messages and row texts are written with this separator, as in
        // 20-03-04.
        SetLocaleDateSeparatorForTesting("-");
        // Day, month and two-digit year.
        options.today = DateRecord{15, 3, 4};
    }

    // The selection of list row `position` (1-based).
    RowSelection select(const ReportList& list, int position, bool grouped = false)
    {
        // Builds the selection the way a list click would: the kind and all plain rows of the
        // list, plus one row. For a grouped row the position is the row's place in the plain list,
        // not in the grouped one.
        RowSelection s;
        s.kind = list.kind;
        s.hasRow = true;
        const ReportRows& rows = grouped ? list.groupedRows : list.rows;
        s.row = rows.at(static_cast<std::size_t>(position - 1));
        s.position = grouped ? s.row.listPosition : position;
        s.listRows = list.rows;
        return s;
    }

    // Number of records of `length` bytes in `file`; the length passed has to match the kind of
    // record the file holds.
    std::int32_t count(const std::filesystem::path& file, int length) { return RecordCount(file, length); }

    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    ListOptions options;
};

// Saying no must leave both the record and the list alone; saying yes removes only the selected
// row's record.
TEST_F(RecordChangesTest, RemoveAsksAndKeepsTheRecordAfterNee)
{
    ReportVehicle car(env.dataFolder());
    car.fuel(5, 3, 2004, 40.0f, 50.0f, 10000.0f, true, "Shell Utrecht");
    car.fuel(20, 3, 2004, 30.0f, 37.5f, 10450.0f, true, "BP Zeist");
    const ListVehicle vehicle = car.listVehicle();
    const ReportPeriod march = Month(3, 2004);
    const std::filesystem::path file = car.folder() / "32004.OVF";

    const ReportList list = BuildFuelList(vehicle, march, options);
    presenter.answer(kAnswerNo);
    // Row 2 is the refuelling of the 20th, so the question names that date and BP Zeist.
    RemoveOutcome outcome = RemoveSelectedRecord(vehicle, march, select(list, 2));
    EXPECT_FALSE(outcome.removed);
    EXPECT_FALSE(outcome.rebuild);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, "Weet u zeker dat u dit gegeven wilt verwijderen:      \r\n\r\nDatum: 20-03-04"
                                     "\r\nOmschrijving: BP Zeist");
    EXPECT_EQ(presenter.last().buttons, kButtonsYesNo);
    EXPECT_EQ(presenter.last().icon, kIconInformation);
    // Both records are still in the March file after the refusal.
    EXPECT_EQ(count(file, 238), 2);

    presenter.answer(kAnswerYes);
    outcome = RemoveSelectedRecord(vehicle, march, select(list, 2));
    EXPECT_TRUE(outcome.removed);
    // A removal asks the caller to rebuild the list.
    EXPECT_TRUE(outcome.rebuild);
    EXPECT_EQ(count(file, 238), 1);
    // Only the record of the 5th is left, and it is now the first row.
    EXPECT_EQ(BuildFuelList(vehicle, march, options).rows[0].text, "05-03-04 ");

    // The only record of the month: the file goes and the month is empty.
    presenter.answer(kAnswerYes);
    EXPECT_TRUE(RemoveSelectedRecord(vehicle, march, select(BuildFuelList(vehicle, march, options), 1)).removed);
    // Removing the last record removes the month file itself instead of leaving it empty.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(BuildFuelList(vehicle, march, options).hasRows());
}

// The list was built, then another program added a refuelling before the
// selected one: the row still names its own record.
TEST_F(RecordChangesTest, ARowReachesItsRecordAfterAnotherProgramChangedTheMonth)
{
    ReportVehicle car(env.dataFolder());
    car.fuel(4, 4, 2004, 40.0f, 50.0f, 10000.0f, true, "Shell Utrecht");
    car.fuel(8, 4, 2004, 30.0f, 37.5f, 10450.0f, true, "BP Zeist");
    const ListVehicle vehicle = car.listVehicle();
    const ReportPeriod april = Month(4, 2004);
    const std::filesystem::path file = car.folder() / "42004.OVF";
    const ReportList list = BuildFuelList(vehicle, april, options);
    // Another program puts a refuelling of the 2nd before them.
    car.fuel(2, 4, 2004, 20.0f, 25.0f, 9800.0f, true, "Texaco");
    // The Texaco record was appended last; rotating it to the front gives the order Texaco, Shell,
    // BP, so every record the list knew has moved up one place.
    std::vector<std::string> records = ReadAllRecords(file, 238).records;
    std::rotate(records.begin(), records.end() - 1, records.end());
    test::WriteAll(file, records[0] + records[1] + records[2]);

    // Row 1 still means the Shell record with odometer 10000, which now is record 2 of the file
    // rather than record 1.
    const ChangeTarget target = PrepareChange(vehicle, april, select(list, 1));
    EXPECT_EQ(target.window, EntryWindow::Fuel);
    EXPECT_EQ(target.file, file);
    ASSERT_EQ(target.bytes.size(), FuelRecord::kLength);
    EXPECT_EQ(FuelRecord::decode(target.bytes).odometer, 10000.0f);
    EXPECT_EQ(LocateRecord(file, 238, {target.number, target.bytes}).number, 2);

    presenter.answer(kAnswerYes);
    // Row 2 is BP Zeist (10450); it is removed although it now sits in place 3.
    const RemoveOutcome removed = RemoveSelectedRecord(vehicle, april, select(list, 2));
    EXPECT_TRUE(removed.removed);
    std::vector<float> left;
    for (const std::string& r : ReadAllRecords(file, 238).records)
        left.push_back(FuelRecord::decode(r).odometer);
    EXPECT_EQ(left, (std::vector<float>{9800.0f, 10000.0f}));

    // Removed elsewhere in the meantime: refused, nothing else goes.
    presenter.clear();
    presenter.answer(kAnswerYes);
    // The row's record no longer exists, so even a yes must not remove the record now standing in
    // its old place.
    const RemoveOutcome gone = RemoveSelectedRecord(vehicle, april, select(list, 2));
    EXPECT_FALSE(gone.removed);
    // The confirmation and the refusal are both shown; the last message is the refusal.
    ASSERT_EQ(presenter.messages().size(), 2u);
    EXPECT_EQ(presenter.last().text, std::string(kRecordChangedElsewhereMessage));
    EXPECT_EQ(ReadAllRecords(file, 238).records.size(), 2u);
}

// A free period spanning two month files counts rows across both files, leaving out records before
// its start.
TEST_F(RecordChangesTest, FixedPeriodCountsRecordsAcrossMonthFiles)
{
    ReportVehicle car(env.dataFolder());
    car.maintenance(10, 1, 2004, 10.0f, 100.0f, "Voor de periode");  // outside 15-01 .. 29-02
    car.maintenance(20, 1, 2004, 20.0f, 200.0f, "Een");
    car.maintenance(25, 1, 2004, 30.0f, 300.0f, "Twee");
    car.maintenance(3, 2, 2004, 40.0f, 400.0f, "Drie");
    car.maintenance(9, 2, 2004, 50.0f, 500.0f, "Vier");
    const ListVehicle vehicle = car.listVehicle();
    const ReportPeriod period = FreePeriod(DateRecord{15, 1, 4}, DateRecord{29, 2, 4});

    // Within the period, record 3 is Drie: Een and Twee come from January, Drie is the first
    // record of the February file, hence number 1 there.
    const RecordLookup third = FindMonthlyRecord(car.folder(), "OVO", 392, period, 3);
    ASSERT_TRUE(third.found);
    EXPECT_EQ(third.file.filename(), "22004.OVO");
    EXPECT_EQ(third.number, 1);

    const ReportList list = BuildMaintList(vehicle, period, options);
    ASSERT_EQ(list.rows[2].cell(3), "Drie");
    presenter.answer(kAnswerYes);
    // Removing row 3 deletes Drie from the February file only.
    EXPECT_TRUE(RemoveSelectedRecord(vehicle, period, select(list, 3)).removed);
    EXPECT_EQ(presenter.messages()[0].text, "Weet u zeker dat u deze gegevens wilt verwijderen: \r\n\r\nDatum: "
                                            "03-02-04\r\nOmschrijving: Drie");
    const ReportList after = BuildMaintList(vehicle, period, options);
    // Een, Twee and Vier remain, so Vier moves up to row 3.
    ASSERT_EQ(after.recordRows, 3);
    EXPECT_EQ(after.rows[2].cell(3), "Vier");
    // The January file still holds Voor de periode, Een and Twee.
    EXPECT_EQ(count(car.folder() / "12004.OVO", 392), 3);

    // A row beyond the records of the period.
    const RecordLookup missing = FindMonthlyRecord(car.folder(), "OVO", 392, period, 9);
    // Only four records fall within the period, so position 9 finds nothing.
    EXPECT_FALSE(missing.found);
    // Without record bytes the row can only be located by its position, which leads to the
    // not-found message naming the file of the lookup.
    const ChangeTarget none = PrepareChange(vehicle, period, [&] {
        RowSelection s = select(after, 1);
        s.position = 9;
        s.row.forgetRecordBytes();  // a row that does not know its record is found by position
        return s;
    }());
    EXPECT_EQ(none.window, EntryWindow::None);
    EXPECT_EQ(presenter.last().text,
              "Het record dat u wilt wijzigen is niet gevonden. Bestand: " + missing.file.string() +
                  "\r\n\r\nOplossing:\r\n-Controleer de instellingen van de uitvoermap\r\n-Herstart het "
                  "maandoverzicht (of klik op de actieve tab)");
}

TEST_F(RecordChangesTest, ChangeFindsTheRecordAndRefusesInvalidRows)
{
    ReportVehicle car(env.dataFolder());
    car.otherCost(2, 3, 2004, 10.0f, "Eerste");
    car.otherCost(8, 3, 2004, 20.0f, "Tweede");
    const ListVehicle vehicle = car.listVehicle();
    const ReportPeriod march = Month(3, 2004);
    const ReportList list = BuildMiscList(vehicle, march, options);

    // Row 2 of the misc list is the cost of the 8th, record 2 of the March file.
    const ChangeTarget target = PrepareChange(vehicle, march, select(list, 2));
    EXPECT_EQ(target.window, EntryWindow::OtherCosts);
    EXPECT_EQ(target.file.filename(), "32004.OVE");
    EXPECT_EQ(target.number, 2);
    EXPECT_TRUE(presenter.messages().empty());

    struct Case {
        RowSelection selection;
        bool fromModify;
        std::string message;
    };
    // A default selection has no row, which gives the "no row selected" message.
    RowSelection noRow;
    noRow.kind = "MISC";
    // Row 4 of this list is a totals row and row 3 a row without a record; both count as no valid
    // row.
    RowSelection totals = select(list, 4);
    // A real record row is refused as well once the selection says it comes from the totals view.
    RowSelection totalView = select(list, 1);
    totalView.kind = "TOTAL";
    // The row checks come first, also in the totals view.
    RowSelection totalViewNoRow;
    totalViewNoRow.kind = "TOTAL";
    RowSelection totalViewBlankRow = select(list, 3);
    totalViewBlankRow.kind = "TOTAL";
    const Case cases[] = {
        {noRow, false, "Er is geen regel geselecteerd om te wijzigen."},
        {noRow, true, "Er is geen regel geselecteerd om te wijzigen.\r\n"},
        {totals, false, "Er is geen (geldige) regel geselecteerd om te wijzigen."},
        {select(list, 3), false, "Er is geen (geldige) regel geselecteerd om te wijzigen."},
        {totalView, false, "U kunt gegevens van dit type niet wijzigen."},
        {totalViewNoRow, false, "Er is geen regel geselecteerd om te wijzigen."},
        {totalViewBlankRow, false, "Er is geen (geldige) regel geselecteerd om te wijzigen."},
    };
    // Each case must open no window, and the message it shows is checked.
    for (const Case& c : cases) {
        EXPECT_EQ(PrepareChange(vehicle, march, c.selection, c.fromModify).window, EntryWindow::None);
        EXPECT_EQ(presenter.last().text, c.message);
    }
    // The same checks for removing use their own wording; none of them asks a question, so four
    // selections give exactly four messages.
    presenter.clear();
    RemoveSelectedRecord(vehicle, march, totals);
    EXPECT_EQ(presenter.last().text, "Er is geen (geldige) regel geselecteerd om te verwijderen.");
    RemoveSelectedRecord(vehicle, march, noRow);
    EXPECT_EQ(presenter.last().text, "Er is geen regel geselecteerd om te verwijderen.");
    RemoveSelectedRecord(vehicle, march, totalView);
    EXPECT_EQ(presenter.last().text, "U kunt geen gegeven van dit type verwijderen.");
    RemoveSelectedRecord(vehicle, march, totalViewNoRow);
    EXPECT_EQ(presenter.last().text, "Er is geen regel geselecteerd om te verwijderen.");
    EXPECT_EQ(presenter.messages().size(), 4u);
    // None of the refused removals touched the file.
    EXPECT_EQ(count(car.folder() / "32004.OVE", 468), 2);
}

TEST_F(RecordChangesTest, PeriodRowsReachTheirRecordsAlsoWhenGrouped)
{
    ReportVehicle car(env.dataFolder());
    // Records 1 to 4 of PERIODK.DTB in this order; record 3 is Wegenbelasting.
    car.periodicCost("01/01/04", "31/12/04", 120.0f, "Verzekering", 0);
    car.periodicCost("01/01/05", "31/12/05", 50.0f, "Volgend jaar", 0);  // no share in 2004
    car.periodicCost("01/01/04", "31/12/04", 366.0f, "Wegenbelasting", 0);
    car.periodicCost("01/01/04", "31/12/04", 10.0f, "verzekering", 0);
    car.bookValue(DateRecord{1, 1, 4}, 10000.0f, DateRecord{31, 12, 4}, 8170.0f, "Afschrijving");
    // The 2003 interest record is record 1, so the 2004 one is record 2.
    car.interest(DateRecord{1, 1, 3}, DateRecord{31, 12, 3}, 5.0f, 1000.0f, 0);  // not in 2004
    car.interest(DateRecord{1, 1, 4}, DateRecord{31, 12, 4}, 0.0f, 30.0f, 1);
    const ListVehicle vehicle = car.listVehicle();
    const ReportPeriod quarter = Quarter(0, 2004);
    // With grouping the list fills groupedRows next to the plain rows, and select maps a grouped
    // row back to its plain position.
    options.groupedPeriodic = true;
    const ReportList list = BuildPeriodicList(vehicle, quarter, options);
    // Groups: Verzekering (rows 1 and 3), Wegenbelasting (row 2), AFSCHRIJVING, INTEREST.
    ASSERT_EQ(list.groupedRows[0].text, "Verzekering");
    ASSERT_EQ(list.groupedRows[1].text, "verzekering");
    ASSERT_EQ(list.groupedRows[5].text, "Wegenbelasting");

    // The interest row opens the interest window on its own record.
    const ChangeTarget interest = PrepareChange(vehicle, quarter, select(list, 14, true));
    ASSERT_EQ(list.groupedRows[13].icon, kRowIconInterest);
    EXPECT_EQ(interest.window, EntryWindow::Interest);
    EXPECT_EQ(interest.number, 2);
    // A depreciation row opens the book values, for removing too, without a question.
    ASSERT_EQ(list.groupedRows[9].icon, kRowIconDepreciation);
    EXPECT_EQ(PrepareChange(vehicle, quarter, select(list, 10, true)).window, EntryWindow::BookValues);
    // Removing a depreciation row removes nothing itself; it only asks for the book values window.
    EXPECT_TRUE(RemoveSelectedRecord(vehicle, quarter, select(list, 10, true)).openBookValues);
    EXPECT_TRUE(presenter.messages().empty());

    // Removing the row of the second group removes record 3, although a
    // record of the first group stands after it.
    presenter.answer(kAnswerYes);
    // Grouped row 6 is Wegenbelasting, so record 3 must go, not record 4, the other Verzekering
    // record that follows it in the file.
    const RemoveOutcome outcome = RemoveSelectedRecord(vehicle, quarter, select(list, 6, true));
    EXPECT_TRUE(outcome.removed);
    // The amount is the quarter's share: 366 spread over the 366 days of 2004 is 1.00 a day, so 91
    // days give 91.00.
    EXPECT_EQ(presenter.last().text, "Weet u zeker dat u dit gegeven wilt verwijderen:\r\n\r\nOmschrijving: "
                                     "Wegenbelasting\r\nVan: 01-01-04\r\nTot: 31-12-04\r\nBedrag: 91.00");
    const ReportList after = BuildPeriodicList(vehicle, quarter, options);
    std::vector<std::string> texts;
    for (int i = 0; i < after.recordRows; ++i)
        texts.push_back(after.rows[static_cast<std::size_t>(i)].text);
    // Volgend jaar has no share in the quarter and the 2003 interest is not listed, so four record
    // rows remain.
    EXPECT_EQ(texts, (std::vector<std::string>{"Verzekering", "verzekering", "Afschrijving", "Rente: EUR 30.00 ad 0.0%"}));
    // Of the four periodic records only Wegenbelasting was removed.
    EXPECT_EQ(count(car.folder() / "PERIODK.DTB", 242), 3);
}

// A record's remark names a companion file that removal also deletes, but only a regular file
// directly inside the vehicle's Data folder.
TEST_F(RecordChangesTest, CompanionFileGoesOnlyWhenItIsAPlainFileInData)
{
    ReportVehicle car(env.dataFolder());
    std::filesystem::create_directories(car.folder() / "Data");
    test::WriteAll(car.folder() / "Data" / "bon1.dat", "x");
    test::WriteAll(env.dataFolder() / "buiten.dat", "x");
    // The link points outside the vehicle folder; removal must not follow it.
    std::filesystem::create_symlink(env.dataFolder() / "buiten.dat", car.folder() / "Data" / "link.dat");
    const std::filesystem::path file = car.folder() / "32004.OVF";
    // One record per remark: a plain file, a path leaving the folder, a symlink and the Data
    // folder's own name.
    for (const char* remark : {"bon1.dat", "../../buiten.dat", "link.dat", "Data"}) {
        FuelRecord r;
        r.day = 5;
        r.litres = 10.0f;
        r.place = "<onbekend>";
        r.remark = remark;
        r.companionFileMark = -1;
        ASSERT_TRUE(AppendRecord(file, FuelRecord::kLength, r.encode()).ok);
    }
    EXPECT_EQ(CompanionFile(car.folder(), "bon1.dat"), car.folder() / "Data" / "bon1.dat");
    EXPECT_EQ(CompanionFile(car.folder(), "../../buiten.dat"), std::nullopt);
    EXPECT_EQ(CompanionFile(car.folder(), "link.dat"), std::nullopt);
    EXPECT_EQ(CompanionFile(car.folder(), ""), std::nullopt);

    // Each call removes the current first record, so four calls empty the file in append order.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(RemoveMonthlyRecord(car.folder(), "OVF", file, 1).ok);
    EXPECT_FALSE(std::filesystem::exists(car.folder() / "Data" / "bon1.dat"));
    EXPECT_TRUE(std::filesystem::exists(env.dataFolder() / "buiten.dat"));
    EXPECT_TRUE(std::filesystem::is_symlink(car.folder() / "Data" / "link.dat"));
    // The remark "Data" did not take the folder with it.
    EXPECT_TRUE(std::filesystem::exists(car.folder() / "Data"));
}

TEST_F(RecordChangesTest, FailedRemovalLeavesTheFileAndSaysSo)
{
    ReportVehicle car(env.dataFolder());
    car.fuel(5, 3, 2004, 40.0f, 50.0f, 10000.0f, true);
    car.fuel(20, 3, 2004, 30.0f, 37.5f, 10450.0f, true);
    const ListVehicle vehicle = car.listVehicle();
    const ReportList list = BuildFuelList(vehicle, Month(3, 2004), options);
    // The file is damaged after the list was built: a stray byte at the end.
    const std::filesystem::path file = car.folder() / "32004.OVF";
    // One byte more makes the file length no longer a whole number of records.
    const std::string damaged = test::ReadAll(file) + "!";
    test::WriteAll(file, damaged);

    presenter.answer(kAnswerYes);
    const RemoveOutcome outcome = RemoveSelectedRecord(vehicle, Month(3, 2004), select(list, 1));
    EXPECT_FALSE(outcome.removed);
    // The failed removal leaves the damaged file byte for byte as it was.
    EXPECT_EQ(test::ReadAll(file), damaged);
    // The question and an error message.
    ASSERT_EQ(presenter.messages().size(), 2u);
    EXPECT_FALSE(presenter.last().text.empty());
}

TEST(EntryWindowOfKind, EachListKindHasItsEntryWindow)
{
    // Kinds with no entry window, including unknown ones, map to None.
    const std::pair<std::string_view, EntryWindow> cases[] = {
        {kReportFuel, EntryWindow::Fuel},
        {kReportMaint, EntryWindow::Maintenance},
        {kReportMisc, EntryWindow::OtherCosts},
        {kReportPeriod, EntryWindow::PeriodicCosts},
        {kReportKmSpec, EntryWindow::Trips},
        {kReportTotal, EntryWindow::None},
        {"bogus", EntryWindow::None},
    };
    for (const auto& [kind, window] : cases)
        EXPECT_EQ(EntryWindowOfKind(kind), window) << kind;
}

}  // namespace
}  // namespace odavo
