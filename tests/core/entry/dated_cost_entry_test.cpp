/*
 * Tests saving, loading and changing maintenance and other-cost entries through the cost-entry
 * functions, checking messages, focus fields, written bytes and the recent lists. A parameterized
 * table runs each refusing check against one valid base entry and expects exactly one message and
 * an unchanged data folder. Later tests read records back by byte offset to pin the stored layout.
 * Others drive the modify path through LoadDatedCostForModify and then a save with the returned
 * mode, and probe which amounts a 32-bit float keeps to the cent. Each reminder hook set with
 * SetEntryReminderCheck is cleared after use.
 */
#include "cost_entry_test_support.h"
#include "entry/book_value_entry.h"
#include "entry/dated_cost_entry.h"
#include "entry/fuel_entry.h"
#include "entry/periodic_cost_entry.h"
#include "foundation/recent_list.h"
#include "store/record_codec.h"

#include <functional>

namespace odavo {
namespace {
namespace fs = std::filesystem;
using test::CostEntryTest;
using test::MakeMaintenance;

// Fills only the four text fields; flags such as income and business keep their defaults.
DatedCostInput DatedCostTyped(std::string date, std::string odometer, std::string amount, std::string description)
{
    DatedCostInput in;
    in.dateText = std::move(date);
    in.odometerText = std::move(odometer);
    in.amountText = std::move(amount);
    in.descriptionText = std::move(description);
    return in;
}

// Picks the save function by kind so one table can cover both windows; the default period is an
// empty ShownReportPeriod.
CostEntryOutcome Save(DatedCostKind kind, const DatedCostInput& in, const CostEntryMode& mode,
                      const CostEntryContext& context, const ShownReportPeriod& period = {})
{
    return kind == DatedCostKind::Maintenance ? SaveMaintenanceEntry(in, mode, context, period)
                                              : SaveOtherCostEntry(in, mode, context, period);
}

// --- Every check stops the save with its message and writes nothing -------------------------

struct DatedCostRefusalCase {
    const char* name;
    DatedCostKind kind;
    // Breaks exactly one thing in the valid base entry, or changes the context or the scripted
    // answer.
    std::function<void(DatedCostInput&, CostEntryContext&, test::ScriptedPresenter&)> setUp;
    // Evaluated only inside the test body, after the fixture's SetUp has set the separator and
    // format the message builders may depend on.
    std::function<std::string()> message;
    CostField focus;
    // Expected clearFocusField; in the table only the closing-date case sets it.
    bool clearField = false;
};

class DatedCostRefusal : public CostEntryTest, public ::testing::WithParamInterface<DatedCostRefusalCase> {};

TEST_P(DatedCostRefusal, ShowsItsMessageFocusesItsFieldAndWritesNothing)
{
    // February holds two maintenance records the odometer check compares with.
    test::WriteRecords(folder / "22004.OVO",
                       {MakeMaintenance(10, 12000, 50, "APK").encode(), MakeMaintenance(20, 13000, 80, "Olie").encode()});
    // Valid base entry: 15 February lies between the records of the 10th (12000 km) and the 20th
    // (13000 km), and 12500 fits between them, so every case fails only on what its setUp changes.
    DatedCostInput in = DatedCostTyped("15-02-04", "12500", "50", "Banden");
    const DatedCostRefusalCase& c = GetParam();
    c.setUp(in, context, presenter);
    // Taken after setUp and the February file write, so only what the save itself writes would
    // show as a difference.
    const auto before = snapshot();

    CostEntryOutcome out = Save(c.kind, in, CostEntryMode{}, context);

    EXPECT_FALSE(out.saved);
    EXPECT_FALSE(out.storeFailed);
    EXPECT_EQ(out.focus, c.focus);
    EXPECT_EQ(out.clearFocusField, c.clearField);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, c.message());
    EXPECT_EQ(presenter.last().title, "Odavo Lite");
    EXPECT_EQ(snapshot(), before);
}

// Short aliases that keep the table rows on few lines.
constexpr auto M = DatedCostKind::Maintenance;
constexpr auto O = DatedCostKind::OtherCost;

const DatedCostRefusalCase kDatedCostRefusals[] = {
    {"DateThatDoesNotExist", M, [](auto& in, auto&, auto&) { in.dateText = "30-02-04"; },
     [] { return InvalidEntryDateMessage("30-02-04", "dd/MM/yy"); }, CostField::Datum},
    {"MonthThirteen", O, [](auto& in, auto&, auto&) { in.dateText = "15-13-04"; },
     [] { return InvalidEntryDateMessage("15-13-04", "dd/MM/yy"); }, CostField::Datum},
    {"AfterClosingDate", O, [](auto&, auto& cx, auto&) { cx.dates.closeDate = DateRecord{1, 2, 2004}; },
     [] { return VehicleClosedMessage(" 1- 2-2004"); }, CostField::Datum, true},
    {"FutureDate", M, [](auto& in, auto&, auto&) { in.dateText = "16-03-04"; },
     [] { return FutureDateMessage(EntryWindowKind::MaintenanceOrOther); }, CostField::Datum},
    {"OldDateAnsweredNo",
     O,
     [](auto&, auto& cx, auto& p) {
         // With a nonzero limit the February date triggers the old-date question, and the scripted
         // No answer refuses the save.
         cx.dates.oldDataLimit = 1;
         p.answer(kAnswerNo);
     },
     [] { return OldDateQuestion(); }, CostField::Datum},
    {"OdometerWithLetters", M, [](auto& in, auto&, auto&) { in.odometerText = "12500km"; },
     [] { return InvalidOdometerMessage(); }, CostField::Kilometerstand},
    {"OdometerNegative", M, [](auto& in, auto&, auto&) { in.odometerText = "-1"; },
     [] { return InvalidOdometerMessage(); }, CostField::Kilometerstand},
    {"OdometerEmpty", M, [](auto& in, auto&, auto&) { in.odometerText = ""; },
     [] { return InvalidOdometerMessage(); }, CostField::Kilometerstand},
    {"OdometerBeyondStoredPrecision", M, [](auto& in, auto&, auto&) { in.odometerText = "99999999999999999999"; },
     [] { return InvalidOdometerMessage(); }, CostField::Kilometerstand},
    {"OdometerAboveNextRecord", M, [](auto& in, auto&, auto&) { in.odometerText = "13001"; },
     [] { return OdometerMismatchMessage(); }, CostField::Kilometerstand},
    {"OdometerBelowPreviousRecord", M, [](auto& in, auto&, auto&) { in.odometerText = "11999"; },
     [] { return OdometerMismatchMessage(); }, CostField::Kilometerstand},
    {"AmountWithLetters", M, [](auto& in, auto&, auto&) { in.amountText = "12 euro"; },
     [] { return InvalidAmountMessage(); }, CostField::Prijs},
    {"AmountWithTwoCommas", O, [](auto& in, auto&, auto&) { in.amountText = "1,2,3"; },
     [] { return InvalidAmountMessage(); }, CostField::Prijs},
    {"AmountNegative", O, [](auto& in, auto&, auto&) { in.amountText = "-25"; },
     [] { return InvalidAmountMessage(); }, CostField::Prijs},
    {"AmountOnlyAPoint", O, [](auto& in, auto&, auto&) { in.amountText = ","; },
     [] { return InvalidAmountMessage(); }, CostField::Prijs},
    {"AmountBeyondTheField", M, [](auto& in, auto&, auto&) { in.amountText = std::string(45, '9'); },
     [] { return InvalidAmountMessage(); }, CostField::Prijs},
    {"AmountBeyondTheCents", O, [](auto& in, auto&, auto&) { in.amountText = "12345678,91"; },
     [] {
         // Between 8388608 and 16777216 a 32-bit float steps by 1, so no cents survive and the
         // neighbours offered are the whole numbers on either side.
         return std::string("Het bedrag 12345678,91 kan niet tot op de cent worden bewaard; rond af op 12345678,00 of "
                            "12345679,00.\r\n\r\nOplossing:\r\n-Vul 12345678,00 of 12345679,00 in. Vanaf 131072 kan "
                            "een bedrag niet met elk aantal centen worden bewaard.");
     },
     CostField::Prijs},
    {"AmountWithCentsAFloatCannotKeep", M, [](auto& in, auto&, auto&) { in.amountText = "150000,10"; },
     [] {
         // Between 131072 and 262144 a float steps by 1/64. The nearest float to 150000.10 is
         // 150000.09375, which reads back as 150000,09. The float above it is 150000.109375, which
         // reads back as 150000,11, so those two are the choices offered.
         return std::string("Het bedrag 150000,10 kan niet tot op de cent worden bewaard; rond af op 150000,09 of "
                            "150000,11.\r\n\r\nOplossing:\r\n-Vul 150000,09 of 150000,11 in. Vanaf 131072 kan een "
                            "bedrag niet met elk aantal centen worden bewaard.");
     },
     CostField::Prijs},
    {"DescriptionLongerThanTheField", O, [](auto& in, auto&, auto&) { in.descriptionText = std::string(321, 'x'); },
     [] { return DescriptionTooLongMessage(320); }, CostField::Omschrijving},
    {"MaintenanceDescriptionLongerThanItsField", M,
     [](auto& in, auto&, auto&) { in.descriptionText = std::string(241, 'x'); },
     [] { return DescriptionTooLongMessage(240); }, CostField::Omschrijving},
    // The first whole number a 32-bit float cannot hold; after the last record,
    // so that only the reading's own check can refuse it.
    {"OdometerJustBeyondAFloatsWholeNumbers", M,
     [](auto& in, auto&, auto&) {
         // 25 February is after the last stored record (13000 km), so the ordering check passes;
         // 16777217 is 2^24 + 1, the first integer a 32-bit float cannot hold.
         in.dateText = "25-02-04";
         in.odometerText = "16777217";
     },
     [] { return InvalidOdometerMessage(); }, CostField::Kilometerstand},
};

// Names each instantiated test after its case's name field, so a failure names the broken check.
INSTANTIATE_TEST_SUITE_P(Checks, DatedCostRefusal, ::testing::ValuesIn(kDatedCostRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// What just fits is stored as typed: a description of exactly its field's
// size, and the largest reading a 32-bit float holds exactly.
TEST_F(CostEntryTest, ValuesThatExactlyFitTheirFieldsAreStored)
{
    struct Case {
        DatedCostKind kind;
        std::string description;
        const char* odometer;
        // Byte offset and width of the description in the kind's record: 10 and 240 for
        // maintenance, 6 and 320 for other costs.
        std::size_t descriptionAt, descriptionSize;
    } const cases[] = {
        {M, std::string(240, 'm'), "9600", 10, 240},
        {O, std::string(320, 'o'), "", 6, 320},
        {M, "Hoogste stand", "16777216", 10, 240},
    };
    // Dates become 01-03-04, 02-03-04 and 03-03-04; the "0" prefix only stays a valid two-digit
    // day for up to nine cases.
    int day = 0;
    for (const Case& c : cases) {
        const std::string date = "0" + std::to_string(++day) + "-03-04";
        const CostEntryOutcome out = Save(c.kind, DatedCostTyped(date, c.odometer, "10", c.description), {}, context);
        ASSERT_TRUE(out.saved) << c.description.size() << " " << c.odometer;
        EXPECT_TRUE(presenter.messages().empty()) << presenter.last().text;
        const std::size_t length = c.kind == M ? MaintenanceRecord::kLength : OtherCostRecord::kLength;
        // Reads back exactly the record the save reported, by file and number.
        const std::string r = ReadRecord(out.file, static_cast<int>(length), out.number).bytes;
        std::string padded = c.description;
        // A stored description is padded with spaces to its field width.
        padded.resize(c.descriptionSize, ' ');
        EXPECT_EQ(r.substr(c.descriptionAt, c.descriptionSize), padded);
        if (c.kind == M) {
            // The other-cost case has no reading, so only maintenance reads one back; 16777216 is
            // 2^24 and a float holds it exactly.
            EXPECT_EQ(ReadFloat32(r, 2), std::stof(c.odometer));
        }
    }
}

TEST_F(CostEntryTest, MaintenanceChecksRunInTheDesignedOrder)
{
    // Everything wrong at once: only the first check in the order speaks.
    DatedCostInput in = DatedCostTyped("16-03-04", "x", "y", std::string(300, 'z'));
    // Each call fixes the previous failure: a future date first, then the odometer "x", then the
    // amount "y". With the amount at 7 the 300-character description is left to fail against the
    // 240 limit. With no stored records, a reading of 500 meets no ordering check.
    SaveMaintenanceEntry(in, {}, context);
    in.dateText = "10-03-04";
    SaveMaintenanceEntry(in, {}, context);
    in.odometerText = "500";
    SaveMaintenanceEntry(in, {}, context);
    in.amountText = "7";
    SaveMaintenanceEntry(in, {}, context);
    ASSERT_EQ(presenter.messages().size(), 4u);
    EXPECT_EQ(presenter.messages()[0].text, FutureDateMessage(EntryWindowKind::MaintenanceOrOther));
    EXPECT_EQ(presenter.messages()[1].text, InvalidOdometerMessage());
    EXPECT_EQ(presenter.messages()[2].text, InvalidAmountMessage());
    EXPECT_EQ(presenter.messages()[3].text, DescriptionTooLongMessage(240));
    // The folder exists but no call wrote any file, so the snapshot is empty.
    EXPECT_TRUE(snapshot().empty());
}

// --- Stored bytes --------------------------------------------------------------------------------

TEST_F(CostEntryTest, NewMaintenanceIsStoredFieldByFieldAfterItsDay)
{
    // March holds days 1, 10 and 12 at 9000, 9500 and 9900 km; the new 10 March entry at 9600 fits
    // between the second and third.
    test::WriteRecords(folder / "32004.OVO", {MakeMaintenance(1, 9000, 10, "Ruitenwisser").encode(),
                                              MakeMaintenance(10, 9500, 20, "APK").encode(),
                                              MakeMaintenance(12, 9900, 30, "Lamp").encode()});
    std::vector<float> reminderReadings;
    // Records each reading passed to the reminder check and checks the other arguments it gets.
    SetEntryReminderCheck([&](float odometer, const std::string& date, const fs::path& f, const std::string& name) {
        reminderReadings.push_back(odometer);
        EXPECT_EQ(date, "10-03-04");
        EXPECT_EQ(f, folder);
        EXPECT_EQ(name, "Auto");
    });
    // The surrounding spaces are trimmed before storing and before the recent list; the decimal
    // comma is given back as a point in amountText.
    DatedCostInput in = DatedCostTyped("10-03-04", "9600", "125,50", "  Grote beurt  ");
    in.business = true;

    CostEntryOutcome out = SaveMaintenanceEntry(in, {}, context);
    // Cleared at once so no later test calls into this lambda's captured locals.
    SetEntryReminderCheck({});

    ASSERT_TRUE(out.saved);
    EXPECT_TRUE(presenter.messages().empty());
    EXPECT_EQ(out.amountText, "125.50");
    EXPECT_EQ(out.file, folder / "32004.OVO");
    // A new entry goes after the existing record of its own day, so it becomes record 3 and "Lamp"
    // moves to 4.
    EXPECT_EQ(out.number, 3);  // after the record of its own day
    EXPECT_EQ(reminderReadings, std::vector<float>{9600.0f});
    const std::string bytes = test::ReadAll(folder / "32004.OVO");
    ASSERT_EQ(bytes.size(), 4 * MaintenanceRecord::kLength);
    // The new record is the third of the file, at index 2.
    const std::string r = bytes.substr(2 * MaintenanceRecord::kLength, MaintenanceRecord::kLength);
    // Maintenance layout: int16 day at 0, float reading at 2, float amount at 6, 240-byte
    // description at 10, 120 zero bytes at 250, int16s at 370 and 372, business flag at 374, 16
    // zero bytes up to 392.
    EXPECT_EQ(ReadInt16(r, 0), 10);
    EXPECT_EQ(ReadFloat32(r, 2), 9600.0f);
    EXPECT_EQ(ReadFloat32(r, 6), 125.5f);
    EXPECT_EQ(r.substr(10, 240), "Grote beurt" + std::string(229, ' '));
    EXPECT_EQ(r.substr(250, 120), std::string(120, '\0'));
    EXPECT_EQ(ReadInt16(r, 370), 0);
    EXPECT_EQ(ReadInt16(r, 372), 0);
    EXPECT_EQ(ReadInt16(r, 374), 1);  // business
    EXPECT_EQ(r.substr(376, 16), std::string(16, '\0'));
    // The recent-list key holds the context's listSlot (1) and the window's list name.
    EXPECT_EQ(ReadRecentList("MRU\\1\\maint"), std::vector<std::string>{"Grote beurt"});
}

TEST_F(CostEntryTest, IncomeIsStoredNegativeWithoutAReadingForTheReminders)
{
    std::vector<float> reminderReadings;
    SetEntryReminderCheck([&](float odometer, const std::string&, const fs::path&, const std::string&) {
        reminderReadings.push_back(odometer);
    });
    // The all-mask date "__-__-__" counts as empty and is saved as today.
    DatedCostInput in = DatedCostTyped("__-__-__", "", "25", "Verkoop imperiaal €");
    in.income = true;
    CostEntryOutcome out = SaveOtherCostEntry(in, {}, context);
    SetEntryReminderCheck({});

    ASSERT_TRUE(out.saved);
    EXPECT_EQ(out.dateText, "15-03-04");  // an empty date is today
    // The reminder check still runs, with a reading of 0, because other costs have no odometer
    // field.
    EXPECT_EQ(reminderReadings, std::vector<float>{0.0f});
    const std::string r = test::ReadAll(folder / "32004.OVE");
    ASSERT_EQ(r.size(), OtherCostRecord::kLength);
    EXPECT_EQ(ReadInt16(r, 0), 15);
    // Income is kept as a negative amount in the same field as costs.
    EXPECT_EQ(ReadFloat32(r, 2), -25.0f);
    // The euro sign is Windows-1252 byte 0x80.
    EXPECT_EQ(r.substr(6, 320), "Verkoop imperiaal \x80" + std::string(301, ' '));
    // Other-cost layout: int16 day at 0, float amount at 2, 320-byte description at 6, 120 zero
    // bytes at 326, 4 zero bytes at 446, int16 business flag at 450, 16 zero bytes up to 468.
    EXPECT_EQ(r.substr(326, 120), std::string(120, '\0'));
    EXPECT_EQ(ReadInt16(r, 450), 0);  // private
    EXPECT_EQ(r.substr(446, 4) + r.substr(452, 16), std::string(20, '\0'));
    // The recent list keeps the typed UTF-8 text while the record holds the single Windows-1252
    // byte.
    EXPECT_EQ(ReadRecentList("MRU\\1\\misc"), std::vector<std::string>{"Verkoop imperiaal €"});
}

// Every cost window refuses a description its record cannot hold, names the
// field and the character, and writes nothing (the lists learn nothing either).
TEST_F(CostEntryTest, DescriptionWithACharacterTheRecordCannotHoldIsRefusedEverywhere)
{
    // U+1F600 as UTF-8; it has no Windows-1252 byte, so no record can hold it.
    const std::string emoji = "\xF0\x9F\x98\x80";
    const std::string expected = "Het veld \"Omschrijving\" bevat het teken \"" + emoji +
                                 "\" (U+1F600), dat niet kan worden opgeslagen.\r\n\r\nOplossing:\r\n-Verwijder dit "
                                 "teken of vervang het door een teken van het toetsenbord.";
    // One saver per cost window: maintenance, other cost, periodic cost and book value, each
    // otherwise valid.
    const std::function<CostEntryOutcome(const std::string&)> windows[] = {
        [&](const std::string& d) { return SaveMaintenanceEntry(DatedCostTyped("10-03-04", "9600", "50", d), {}, context); },
        [&](const std::string& d) { return SaveOtherCostEntry(DatedCostTyped("10-03-04", "", "50", d), {}, context); },
        [&](const std::string& d) {
            PeriodicCostInput in;
            in.fromText = "01-01-04";
            in.toText = "31-12-04";
            in.amountText = "120";
            in.descriptionText = d;
            return SavePeriodicCostEntry(in, {}, context);
        },
        [&](const std::string& d) {
            BookValueInput in;
            in.startDateText = "01-01-04";
            in.startValueText = "15000";
            in.endDateText = "31-12-04";
            in.endValueText = "12000";
            in.descriptionText = d;
            return SaveBookValueEntry(in, {}, context);
        },
    };
    const auto before = snapshot();
    for (std::size_t i = 0; i < std::size(windows); ++i) {
        // Cleared every time so the message count covers only this window's save.
        presenter.clear();
        const CostEntryOutcome out = windows[i]("Olie " + emoji + " bijvullen");
        EXPECT_FALSE(out.saved) << i;
        EXPECT_EQ(out.focus, CostField::Omschrijving) << i;
        ASSERT_EQ(presenter.messages().size(), 1u) << i;
        EXPECT_EQ(presenter.last().text, expected) << i;
        EXPECT_EQ(snapshot(), before) << i;
    }
    // The maintenance recent list is checked once the loop has finished.
    EXPECT_TRUE(ReadRecentList("MRU\\1\\maint").empty());
}

TEST_F(CostEntryTest, BlankDescriptionIsUnknownAndNotRemembered)
{
    ASSERT_TRUE(SaveOtherCostEntry(DatedCostTyped("01-03-04", "", "5", "   "), {}, context).saved);
    // A description of only spaces is stored as the placeholder "<onbekend>" and is not added to
    // the recent list.
    EXPECT_EQ(OtherCostRecord::decode(test::ReadAll(folder / "32004.OVE")).description, "<onbekend>");
    EXPECT_TRUE(ReadRecentList("MRU\\1\\misc").empty());
}

TEST_F(CostEntryTest, OutsideTheShownPeriodNoticeAfterANewEntryOnly)
{
    // The shown period uses "/" dates in its own strings; 10 March falls outside April, so the
    // saved entry triggers the notice.
    const ShownReportPeriod april{"01/04/04", "30/04/04"};
    CostEntryOutcome out = SaveOtherCostEntry(DatedCostTyped("10-03-04", "", "5", "Was"), {}, context, april);
    ASSERT_TRUE(out.saved);
    EXPECT_TRUE(out.outsidePeriodNoticeShown);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, OutsideShownPeriodNotice());

    presenter.clear();
    const ShownReportPeriod march{"01/03/04", "31/03/04"};
    // 11 March lies inside the shown March period, so no notice is shown and the presenter stays
    // silent.
    EXPECT_FALSE(SaveOtherCostEntry(DatedCostTyped("11-03-04", "", "5", "Was"), {}, context, march).outsidePeriodNoticeShown);
    EXPECT_TRUE(presenter.messages().empty());
}

// --- Changes --------------------------------------------------------------------------------------

TEST_F(CostEntryTest, ModifyShowsTheRecordAndRefusesMissingOnes)
{
    OtherCostRecord income;
    income.day = 7;
    income.amount = -25.0f;
    income.description = "Verhuur";
    income.business = 1;
    // A single income record, marked as a business entry, for the load to show.
    test::WriteAll(folder / "32004.OVE", income.encode());

    std::optional<DatedCostForm> form = LoadDatedCostForModify(O, context, folder / "32004.OVE", 1);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->input.dateText, "07-03-04");
    // The negative stored amount comes back as a positive amount text with the income flag set.
    EXPECT_EQ(form->input.amountText, "25.00");
    EXPECT_TRUE(form->input.income);
    EXPECT_TRUE(form->input.business);
    EXPECT_EQ(form->input.descriptionText, "Verhuur");
    // The mode keeps the loaded date; the next tests show a save acting on whether that date
    // changed.
    EXPECT_EQ(form->mode.originalDateText, "07-03-04");

    // Record 2 is beyond the one-record file, and the second file does not exist; each shows the
    // missing-record message, hence two messages.
    EXPECT_FALSE(LoadDatedCostForModify(O, context, folder / "32004.OVE", 2));
    EXPECT_FALSE(LoadDatedCostForModify(O, context, folder / "verkeerd.OVE", 1));
    ASSERT_EQ(presenter.messages().size(), 2u);
    EXPECT_EQ(presenter.last().text, MissingRecordMessage());
}

TEST_F(CostEntryTest, ModifyWithTheSameDateKeepsThePositionAndRunsNoReminders)
{
    test::WriteRecords(folder / "32004.OVO", {MakeMaintenance(1, 9000, 10, "A").encode(),
                                              MakeMaintenance(5, 9100, 20, "B").encode(),
                                              MakeMaintenance(9, 9200, 30, "C").encode()});
    int reminders = 0;
    SetEntryReminderCheck([&](float, const std::string&, const fs::path&, const std::string&) { ++reminders; });
    // Loads record 2, the day-5 entry "B", and changes only its amount.
    std::optional<DatedCostForm> form = LoadDatedCostForModify(M, context, folder / "32004.OVO", 2);
    ASSERT_TRUE(form);
    form->input.amountText = "99";
    CostEntryOutcome out = SaveMaintenanceEntry(form->input, form->mode, context);
    SetEntryReminderCheck({});

    ASSERT_TRUE(out.saved);
    // A change that keeps the date does not run the reminder check.
    EXPECT_EQ(reminders, 0);
    const std::string bytes = test::ReadAll(folder / "32004.OVO");
    // The second record slice, kept in place; 392 is the maintenance record length seen in the
    // layout test.
    const MaintenanceRecord changed = MaintenanceRecord::decode(bytes.substr(MaintenanceRecord::kLength, 392));
    EXPECT_EQ(changed.description, "B");
    EXPECT_EQ(changed.amount, 99.0f);
    EXPECT_EQ(changed.odometer, 9100.0f);
}

TEST_F(CostEntryTest, ModifyIsNotComparedWithItsOwnOldReading)
{
    // One record at 9000: correcting its reading to 8000 must not be measured against 9000.
    test::WriteRecords(folder / "32004.OVO", {MakeMaintenance(5, 9000, 20, "B").encode()});
    // Moving the entry to 6 March with 8000 km would fall below the 9000 km record of the 5th if
    // that old record were still counted.
    std::optional<DatedCostForm> form = LoadDatedCostForModify(M, context, folder / "32004.OVO", 1);
    ASSERT_TRUE(form);
    form->input.dateText = "06-03-04";
    form->input.odometerText = "8000";
    CostEntryOutcome out = SaveMaintenanceEntry(form->input, form->mode, context);
    ASSERT_TRUE(out.saved) << (presenter.messages().empty() ? "" : presenter.last().text);
    EXPECT_EQ(MaintenanceRecord::decode(test::ReadAll(folder / "32004.OVO")).odometer, 8000.0f);
}

TEST_F(CostEntryTest, ModifyToAnotherMonthMovesTheRecord)
{
    // The first record is a default one so the edited record is number 2 and the March file keeps
    // one record after the move.
    test::WriteRecords(folder / "32004.OVE", {OtherCostRecord{}.encode(), [] {
                                                  OtherCostRecord r;
                                                  r.day = 8;
                                                  r.amount = 12.0f;
                                                  r.description = "Wasstraat";
                                                  return r.encode();
                                              }()});
    std::optional<DatedCostForm> form = LoadDatedCostForModify(O, context, folder / "32004.OVE", 2);
    ASSERT_TRUE(form);
    form->input.dateText = "20-02-04";
    CostEntryOutcome out = SaveOtherCostEntry(form->input, form->mode, context);
    ASSERT_TRUE(out.saved);
    // The record now lives in February's file, built by the same month-and-year naming as the
    // literal file names.
    EXPECT_EQ(out.file, MonthFilePath(folder, "OVE", 2, 2004));
    EXPECT_EQ(test::ReadAll(folder / "32004.OVE").size(), OtherCostRecord::kLength);
    const OtherCostRecord moved = OtherCostRecord::decode(test::ReadAll(folder / "22004.OVE"));
    EXPECT_EQ(moved.day, 20);
    EXPECT_EQ(moved.description, "Wasstraat");
}

TEST_F(CostEntryTest, FailedMoveLeavesBothFilesAsTheyWereAndSaysSo)
{
    test::WriteRecords(folder / "32004.OVO", {MakeMaintenance(5, 9000, 20, "B").encode()});
    // Five bytes are not a whole record, so writing into this February file fails.
    test::WriteAll(folder / "22004.OVO", "kapot");  // the new month's file is damaged
    // Taken before the load, so neither the removal from March nor any write to February may
    // remain.
    const auto before = snapshot();
    std::optional<DatedCostForm> form = LoadDatedCostForModify(M, context, folder / "32004.OVO", 1);
    ASSERT_TRUE(form);
    form->input.dateText = "20-02-04";
    // Drops any messages from loading so only those of the save are checked.
    presenter.clear();

    CostEntryOutcome out = SaveMaintenanceEntry(form->input, form->mode, context);

    EXPECT_FALSE(out.saved);
    EXPECT_TRUE(out.storeFailed);
    EXPECT_EQ(snapshot(), before);
    ASSERT_FALSE(presenter.messages().empty());
    // rfind with position 0 returns 0 only when the text starts with the given error preface.
    EXPECT_EQ(presenter.last().text.rfind("De gegevens zijn niet opgeslagen omdat er een fout is opgetreden. \r\n", 0),
              0u);
}

TEST(DatedCostCanSave, NeedsDateAmountDescriptionAndForMaintenanceTheReading)
{
    DatedCostInput in = DatedCostTyped("01-03-04", "100", "5", "x");
    // The separator lets the check recognise an unfilled date mask.
    EXPECT_TRUE(DatedCostCanSave(M, in, "-"));
    in.odometerText.clear();
    EXPECT_FALSE(DatedCostCanSave(M, in, "-"));
    // Other costs need no reading, so the same input without one can be saved.
    EXPECT_TRUE(DatedCostCanSave(O, in, "-"));
    in.dateText = "__-__-__";
    // The mask alone, with only separators and underscores, counts as no date.
    EXPECT_FALSE(DatedCostCanSave(O, in, "-"));
    in.dateText = "01-03-04";
    in.descriptionText.clear();
    EXPECT_FALSE(DatedCostCanSave(O, in, "-"));
}

// Each row gives the typed text, whether it is accepted, the normalised text with the comma turned
// into a point, the value, and the neighbours offered when cents cannot be kept. A thousands
// point, a minus sign, an empty field and an exponent are all refused.
TEST(ReadAmountText, DecimalCommaAndTheFieldsRange)
{
    struct Case {
        const char* typed;
        bool ok;
        const char* text;
        float value;
        const char* roundedDown = "";
        const char* roundedUp = "";
    } cases[] = {
        {"12,50", true, "12.50", 12.5f},   {" 7 ", true, "7", 7.0f},           {"0", true, "0", 0.0f},
        {"1.234,5", false, "1.234.5", 0}, {"-3", false, "-3", 0},              {"", false, "", 0},
        {"1e3", false, "1e3", 0},         {"99999,99", true, "99999.99", 99999.99f},
        {"12345678,91", false, "12345678.91", 0, "12345678,00", "12345679,00"},
        // Below 131072 every cent is kept; above it some are not.
        {"131071,99", true, "131071.99", 131071.99f},
        {"150000,10", false, "150000.10", 0, "150000,09", "150000,11"},
        {"150000,11", true, "150000.11", 150000.11f},
        {"150000.104", false, "150000.104", 0, "150000,09", "150000,11"},
        {"300000,01", false, "300000.01", 0, "300000,00", "300000,03"},
        // At the top of what the lists can show there is nothing above.
        {"21474836,47", false, "21474836.47", 0, "21474836,00", ""},
        {"99999999999", false, "99999999999", 0},
        {"999999999999999999999999999999999999999999999", false, "999999999999999999999999999999999999999999999", 0},
    };
    for (const Case& c : cases) {
        const AmountText a = ReadAmountText(c.typed);
        EXPECT_EQ(a.ok, c.ok) << c.typed;
        EXPECT_EQ(a.text, c.text) << c.typed;
        if (c.ok) {
            // The value is compared only for accepted amounts.
            EXPECT_EQ(a.value, c.value) << c.typed;
        }
        EXPECT_EQ(a.roundedDown, c.roundedDown) << c.typed;
        EXPECT_EQ(a.roundedUp, c.roundedUp) << c.typed;
        // An amount counts as not kept to the cent exactly when a lower neighbour is given.
        EXPECT_EQ(a.notToTheCent(), *c.roundedDown != '\0') << c.typed;
    }
    // Either neighbour given is kept to the cent itself.
    for (const char* typed : {"150000,09", "150000,11", "300000,00", "300000,03", "12345679,00", "21474836,00"})
        EXPECT_TRUE(ReadAmountText(typed).ok) << typed;
    // With no neighbour above, the message names only the lower amount.
    EXPECT_EQ(AmountNotToTheCentMessage(ReadAmountText("21474836,47")),
              "Het bedrag 21474836,47 kan niet tot op de cent worden bewaard; rond af op 21474836,00.\r\n\r\n"
              "Oplossing:\r\n-Vul 21474836,00 in. Vanaf 131072 kan een bedrag niet met elk aantal centen worden "
              "bewaard.");
}

}  // namespace
}  // namespace odavo
