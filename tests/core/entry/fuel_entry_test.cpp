/*
 * Tests SaveFuelEntry end to end for refuellings. This covers every refusal with its message,
 * focused field and untouched disk, the order in which checks speak, and where valid records land
 * in the month files. It also covers changing a stored record through LoadFuelRecordForModify,
 * including records moved by another program, moves between months and failed writes. A change
 * takes two calls: the load returns a form whose input is edited and whose mode is passed back to
 * SaveFuelEntry, which then replaces that record instead of adding one. Smaller helpers are tested
 * at the end.
 */
#include "entry/consumption_deviation.h"
#include "entry/cost_entry_common.h"
#include "entry/entry_date_check.h"
#include "entry/fuel_entry.h"
#include "entry_test_support.h"
#include "foundation/atomic_file.h"
#include "foundation/cp1252.h"
#include "foundation/recent_list.h"

#include <cerrno>
#include <functional>

namespace odavo {
namespace {
namespace fs = std::filesystem;
using test::Fuel;
using test::FuelEntryTest;

// --- Every check stops the save with its message and writes nothing ---------------------------

struct FuelRefusalCase {
    // One refusal: setUp spoils one part of an otherwise valid save, message gives the expected
    // text, and focus gives the field that should receive focus. clearDate is true only where the
    // date field should be emptied.
    const char* name;
    std::function<void(FuelEntryInput&, FuelEntryContext&, test::ScriptedPresenter&)> setUp;
    std::function<std::string()> message;
    FuelField focus;
    bool clearDate = false;
};

class FuelEntryRefusal : public FuelEntryTest, public ::testing::WithParamInterface<FuelRefusalCase> {};

TEST_P(FuelEntryRefusal, ShowsItsMessageFocusesItsFieldAndWritesNothing)
{
    // February holds two refuellings the odometer check compares with.
    test::WriteFuelMonth(folder, 2, 2004, {{10, 12000}, {20, 13000}});
    // Valid on its own: 15 February, 40 litres of the 50-litre tank, and a reading of 12500
    // between 12000 and 13000.
    FuelEntryInput in = Typed("15-02-04", "40", "50", "12500");
    const FuelRefusalCase& c = GetParam();
    c.setUp(in, context, presenter);
    // Taken after setUp and over the whole environment root, so a write anywhere, not only in the
    // vehicle folder, fails the test.
    const auto before = test::FolderSnapshot(env.root());

    FuelEntryOutcome out = SaveFuelEntry(in, FuelEntryMode{}, context);

    EXPECT_FALSE(out.saved);
    EXPECT_FALSE(out.storeFailed);
    EXPECT_EQ(out.focus, c.focus);
    EXPECT_EQ(out.clearDate, c.clearDate);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, c.message());
    EXPECT_EQ(presenter.last().title, "Odavo Lite");
    EXPECT_EQ(test::FolderSnapshot(env.root()), before);
}

// Each row spoils exactly one thing. The 1 February 2004 closing date appears padded as " 1-
// 2-2004", "4,5,5" fails on its second comma, and 45 nines overflow the amount field.
const FuelRefusalCase kFuelRefusals[] = {
    {"DateThatDoesNotExist", [](auto& in, auto&, auto&) { in.dateText = "30-02-04"; },
     [] { return InvalidEntryDateMessage("30-02-04", "dd/MM/yy"); }, FuelField::Datum},
    {"DateHalfTyped", [](auto& in, auto&, auto&) { in.dateText = "15-0_-04"; },
     [] { return InvalidEntryDateMessage("15-0_-04", "dd/MM/yy"); }, FuelField::Datum},
    {"AfterClosingDate", [](auto&, auto& cx, auto&) { cx.dates.closeDate = DateRecord{1, 2, 2004}; },
     [] { return VehicleClosedMessage(" 1- 2-2004"); }, FuelField::Datum, true},
    {"FutureDate", [](auto& in, auto&, auto&) { in.dateText = "16-03-04"; },
     [] { return FutureDateMessage(EntryWindowKind::Fuel); }, FuelField::Datum},
    {"OldDateAnsweredNo",
     [](auto&, auto& cx, auto& p) {
         // With a limit of one month, February is one month before today's March, so the old-date
         // question is asked and refused.
         cx.dates.oldDataLimit = 1;
         p.answer(kAnswerNo);
     },
     [] { return OldDateQuestion(); }, FuelField::Datum},
    {"LitresWithTwoCommas", [](auto& in, auto&, auto&) { in.litresText = "4,5,5"; },
     [] { return InvalidLitresMessage(); }, FuelField::Liters},
    {"LitresNotANumber", [](auto& in, auto&, auto&) { in.litresText = "veertig"; },
     [] { return InvalidLitresMessage(); }, FuelField::Liters},
    {"LitresNegative", [](auto& in, auto&, auto&) { in.litresText = "-4"; },
     [] { return InvalidLitresMessage(); }, FuelField::Liters},
    {"LitresAboveTankVolume", [](auto& in, auto&, auto&) { in.litresText = "50,5"; },
     [] { return TankVolumeExceededMessage(50); }, FuelField::Liters},
    {"AmountNotANumber", [](auto& in, auto&, auto&) { in.amountText = "12 euro"; },
     [] { return InvalidAmountMessage(); }, FuelField::Prijs},
    {"AmountBeyondTheField", [](auto& in, auto&, auto&) { in.amountText = std::string(45, '9'); },
     [] { return InvalidAmountMessage(); }, FuelField::Prijs},
    {"AmountWithCentsAFloatCannotKeep", [](auto& in, auto&, auto&) { in.amountText = "150000,10"; },
     [] { return AmountNotToTheCentMessage(ReadAmountText("150000,10")); }, FuelField::Prijs},
    {"OdometerWithLetters", [](auto& in, auto&, auto&) { in.odometerText = "12500km"; },
     [] { return InvalidOdometerMessage(); }, FuelField::Kilometerstand},
    {"OdometerNegative", [](auto& in, auto&, auto&) { in.odometerText = "-12500"; },
     [] { return InvalidOdometerMessage(); }, FuelField::Kilometerstand},
    {"OdometerZero",
     [](auto& in, auto& cx, auto&) {
         in.odometerText = "0";
         // With the odometer comparison off, only the value itself can refuse the zero reading.
         cx.verifyKm = 0;
     },
     [] { return InvalidOdometerMessage(); }, FuelField::Kilometerstand},
    {"OdometerBeyondStoredPrecision",
     [](auto& in, auto& cx, auto&) {
         in.odometerText = "99999999999999999999";
         // Twenty digits are more than the stored reading can hold; the comparison is off so that
         // it is not what speaks.
         cx.verifyKm = 0;
     },
     [] { return InvalidOdometerMessage(); }, FuelField::Kilometerstand},
    {"OdometerAboveNextRefuelling", [](auto& in, auto&, auto&) { in.odometerText = "13500"; },
     [] { return OdometerMismatchMessage(); }, FuelField::Kilometerstand},
    {"OdometerBelowPreviousRefuelling", [](auto& in, auto&, auto&) { in.odometerText = "11999"; },
     [] { return OdometerMismatchMessage(); }, FuelField::Kilometerstand},
    {"PetrolDistanceWithLetters",
     [](auto& in, auto& cx, auto&) {
         // An LPG vehicle has a petrol distance field, and letters in it are refused.
         cx.fuelType = "LPG";
         in.petrolDistanceText = "12a";
     },
     [] { return InvalidPetrolDistanceMessage(); }, FuelField::KmsBenzine},
    {"PetrolDistanceAbove16Bits",
     [](auto& in, auto& cx, auto&) {
         cx.fuelType = "LPG";
         // 32768 is one past the largest 16-bit signed value, the type petrolDistance is stored
         // in.
         in.petrolDistanceText = "32768";
     },
     [] { return InvalidPetrolDistanceMessage(); }, FuelField::KmsBenzine},
    {"PetrolWithoutPetrolDistanceAnsweredNo",
     [](auto& in, auto& cx, auto& p) {
         cx.fuelType = "LPG";
         in.petrolSelected = true;
         // A petrol refuelling with distance 0 asks whether to store it without one, and No stops
         // the save.
         in.petrolDistanceText = "0";
         p.answer(kAnswerNo);
     },
     [] { return NoPetrolDistanceQuestion(); }, FuelField::KmsBenzine},
    {"PlaceWithACharacterTheRecordCannotHold", [](auto& in, auto&, auto&) { in.placeText = "Tankstop \xF0\x9F\x98\x80"; },
     [] {
         // A character the record text cannot hold is named in the message together with its code
         // point.
         return std::string("Het veld \"Plaats\" bevat het teken \"\xF0\x9F\x98\x80\" (U+1F600), dat niet kan worden "
                            "opgeslagen.\r\n\r\nOplossing:\r\n-Verwijder dit teken of vervang het door een teken van het "
                            "toetsenbord.");
     },
     FuelField::Plaats},
    {"RemarkWithALineEnd", [](auto& in, auto&, auto&) { in.remarkText = "Vol\ngetankt"; },
     [] { return *UnstorableTextRefusal("Opmerking", "\n"); }, FuelField::Opmerking},
};

// Each instance is named after its row, so a failure reports the case name.
INSTANTIATE_TEST_SUITE_P(Checks, FuelEntryRefusal, ::testing::ValuesIn(kFuelRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FuelEntryTest, ChecksRunInTheDesignedOrder)
{
    // Everything wrong at once: only the first check in the order speaks.
    FuelEntryInput in = Typed("15-02-04", "x", "y", "z");
    // A tank volume of 10 makes "20" fail the tank check and "5" pass it. Each later call repairs
    // one more field, so the four messages trace the order: litres, tank volume, amount, odometer.
    context.tankVolume = 10;
    SaveFuelEntry(in, FuelEntryMode{}, context);
    in.litresText = "20";
    SaveFuelEntry(in, FuelEntryMode{}, context);
    in.litresText = "5";
    SaveFuelEntry(in, FuelEntryMode{}, context);
    in.amountText = "7";
    SaveFuelEntry(in, FuelEntryMode{}, context);
    ASSERT_EQ(presenter.messages().size(), 4u);
    EXPECT_EQ(presenter.messages()[0].text, InvalidLitresMessage());
    EXPECT_EQ(presenter.messages()[1].text, TankVolumeExceededMessage(10));
    EXPECT_EQ(presenter.messages()[2].text, InvalidAmountMessage());
    EXPECT_EQ(presenter.messages()[3].text, InvalidOdometerMessage());
}

// --- Valid refuellings ---------------------------------------------------------------------------

TEST_F(FuelEntryTest, StoresInTheMonthFileInDateOrder)
{
    // March holds readings of 11000, 13000 and 14000 on the 1st, 10th and 14th; the new 10 March
    // refuelling reads 12900.
    test::WriteFuelMonth(folder, 3, 2004, {{1, 11000}, {10, 13000}, {14, 14000}});
    FuelEntryInput in = Typed("10-03-04", "45,5", "60,10", "12900");
    // Leading spaces are trimmed before the place is stored and before it enters the recent list.
    in.placeText = "  Zeist";
    in.remarkText = "Snelweg";

    FuelEntryOutcome out = SaveFuelEntry(in, FuelEntryMode{}, context);

    ASSERT_TRUE(out.saved);
    EXPECT_TRUE(presenter.messages().empty());
    // The outcome hands back the numbers rewritten with a decimal point, and the amount keeps its
    // two decimals.
    EXPECT_EQ(out.litresText, "45.5");
    EXPECT_EQ(out.amountText, "60.10");
    // The month file is named month first, then the four-digit year.
    EXPECT_EQ(out.file, folder / "32004.OVF");
    EXPECT_EQ(out.number, 2);  // same day as the 13000 refuelling, lower reading: before it
    auto month = test::ReadFuelMonth(folder, 3, 2004);
    ASSERT_EQ(month.size(), 4u);
    const FuelRecord& r = month[1];
    EXPECT_EQ(r.day, 10);
    EXPECT_EQ(r.litres, 45.5f);
    EXPECT_EQ(r.amount, 60.1f);
    EXPECT_EQ(r.odometer, 12900.0f);
    EXPECT_EQ(r.place, "Zeist");
    EXPECT_EQ(r.remark, "Snelweg");
    EXPECT_EQ(r.fullTank, -1);
    EXPECT_EQ(r.fuelKind, 0);
    EXPECT_EQ(r.petrolDistance, 0);
    // ReadRecentList returns the places remembered under the context's recentListSection.
    EXPECT_EQ(ReadRecentList("MRU\\1\\fuel"), std::vector<std::string>{"Zeist"});
    // The setting reads "0" after a save typed as an odometer reading; the trip-counter test below
    // sees "1".
    EXPECT_EQ(GetRegistryOdavoSetting("FuelUseDagTeller"), "0");
}

TEST_F(FuelEntryTest, EqualDayAndReadingGoesAfterTheExistingRecord)
{
    test::WriteFuelMonth(folder, 3, 2004, {{10, 13000}});
    // With the same day and reading, the new record goes second, after the stored one.
    FuelEntryOutcome out = SaveFuelEntry(Typed("10-03-04", "20", "30", "13000"), FuelEntryMode{}, context);
    ASSERT_TRUE(out.saved);
    EXPECT_EQ(out.number, 2);
}

TEST_F(FuelEntryTest, NewMonthFileAndEmptyPlace)
{
    FuelEntryInput in = Typed("05-01-04", "50", "55", "9000");
    // A blank place is stored as "<onbekend>" and is not added to the recent list.
    in.placeText = "   ";
    FuelEntryOutcome out = SaveFuelEntry(in, FuelEntryMode{}, context);
    ASSERT_TRUE(out.saved);
    auto month = test::ReadFuelMonth(folder, 1, 2004);
    ASSERT_EQ(month.size(), 1u);
    EXPECT_EQ(month[0].place, "<onbekend>");
    EXPECT_EQ(month[0].litres, 50.0f);  // equal to the tank volume is accepted
    EXPECT_TRUE(ReadRecentList("MRU\\1\\fuel").empty());
}

TEST_F(FuelEntryTest, EmptyDateIsToday)
{
    // The empty mask means today, 15 March 2004, and the outcome's date text is filled in with it.
    FuelEntryInput in = Typed("__-__-__", "30", "40", "9000");
    FuelEntryOutcome out = SaveFuelEntry(in, FuelEntryMode{}, context);
    ASSERT_TRUE(out.saved);
    EXPECT_EQ(out.dateText, "15-03-04");
    EXPECT_EQ(out.file, folder / "32004.OVF");
    EXPECT_EQ(test::ReadFuelMonth(folder, 3, 2004).at(0).day, 15);
}

TEST_F(FuelEntryTest, NoLitresIsNeverAFullTank)
{
    // Zero litres clears the full-tank flag, although Typed sets it.
    FuelEntryOutcome out = SaveFuelEntry(Typed("01-03-04", "0", "10", "9000"), FuelEntryMode{}, context);
    ASSERT_TRUE(out.saved);
    EXPECT_EQ(out.record.fullTank, 0);
}

TEST_F(FuelEntryTest, TripCounterAddsThePreviousReading)
{
    test::WriteFuelMonth(folder, 2, 2004, {{20, 12000}});
    // With tripCounter, the typed 450 is a distance since the last refuelling: 12000 from 20
    // February plus 450 gives 12450.
    FuelEntryInput in = Typed("05-03-04", "40", "50", "450");
    in.tripCounter = true;
    FuelEntryOutcome out = SaveFuelEntry(in, FuelEntryMode{}, context);
    ASSERT_TRUE(out.saved);
    EXPECT_EQ(out.record.odometer, 12450.0f);
    EXPECT_EQ(GetRegistryOdavoSetting("FuelUseDagTeller"), "1");
}

TEST_F(FuelEntryTest, OdometerCheckSkipsTheSameDayAndLooksOnlyVerifyKmMonthsAway)
{
    test::WriteFuelMonth(folder, 2, 2004, {{10, 12000}, {20, 13000}});
    // 10 February at 11000 is below the 12000 stored that same day. Records of the same day are
    // skipped, so it saves, unlike 11999 on 15 February in the refusal cases.
    EXPECT_TRUE(SaveFuelEntry(Typed("10-02-04", "40", "50", "11000"), FuelEntryMode{}, context).saved);
    // Petrol of an LPG vehicle is neither compared with the tank volume nor the readings.
    context.fuelType = "LPG";
    // 60 litres exceed the 50-litre tank and 20000 passes the 13000 of 20 February, yet this
    // petrol refuelling is saved without a message.
    FuelEntryInput petrol = Typed("15-02-04", "60", "80", "20000");
    petrol.petrolSelected = true;
    petrol.petrolDistanceText = "120";
    FuelEntryOutcome out = SaveFuelEntry(petrol, FuelEntryMode{}, context);
    ASSERT_TRUE(out.saved);
    EXPECT_EQ(out.record.fuelKind, 1);
    EXPECT_EQ(out.record.petrolDistance, 120);
    EXPECT_TRUE(presenter.messages().empty());
}

TEST_F(FuelEntryTest, PetrolWithoutDistanceAnsweredYesIsStored)
{
    context.fuelType = "LPG";
    FuelEntryInput in = Typed("01-03-04", "30", "40", "9000");
    in.petrolSelected = true;
    // Yes is queued for the no-distance question, so the petrol refuelling is stored with distance
    // 0.
    presenter.answer(kAnswerYes);
    FuelEntryOutcome out = SaveFuelEntry(in, FuelEntryMode{}, context);
    ASSERT_TRUE(out.saved);
    EXPECT_EQ(presenter.last().text, NoPetrolDistanceQuestion());
    EXPECT_EQ(presenter.last().buttons, kButtonsYesNo);
    EXPECT_EQ(out.record.fuelKind, 1);
    EXPECT_EQ(out.record.petrolDistance, 0);
}

TEST_F(FuelEntryTest, OldDateAnsweredYesIsStoredAndModifyDoesNotAsk)
{
    // A limit of 2 with January against March asks the question, and the Yes answer lets the save
    // through.
    context.dates.oldDataLimit = 2;
    presenter.answer(kAnswerYes);
    FuelEntryOutcome out = SaveFuelEntry(Typed("10-01-04", "30", "40", "9000"), FuelEntryMode{}, context);
    ASSERT_TRUE(out.saved);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, OldDateQuestion());

    presenter.clear();
    // Records are numbered from 1. The loaded form carries a mode that makes the next save a
    // change, and a change does not ask about old dates again.
    std::optional<FuelEntryForm> form = LoadFuelRecordForModify(context, out.file, 1);
    ASSERT_TRUE(form);
    form->input.amountText = "41";
    EXPECT_TRUE(SaveFuelEntry(form->input, form->mode, context).saved);
    EXPECT_TRUE(presenter.messages().empty());
}

TEST_F(FuelEntryTest, OutsideTheShownPeriodNotice)
{
    ShownReportPeriod march{"01/03/04", "31/03/04"};
    // The optional last argument is the shown period; 5 March lies inside it, so no notice is
    // shown.
    EXPECT_FALSE(SaveFuelEntry(Typed("05-03-04", "30", "40", "9000"), FuelEntryMode{}, context, march)
                     .outsidePeriodNoticeShown);
    EXPECT_TRUE(presenter.messages().empty());
    // 5 February is outside March: the record is still saved, then the notice is shown and flagged
    // in the outcome.
    FuelEntryOutcome out = SaveFuelEntry(Typed("05-02-04", "30", "40", "8000"), FuelEntryMode{}, context, march);
    ASSERT_TRUE(out.saved);
    EXPECT_TRUE(out.outsidePeriodNoticeShown);
    EXPECT_EQ(presenter.last().text, OutsideShownPeriodNotice());
}

// --- Changing a stored refuelling ----------------------------------------------------------------

TEST_F(FuelEntryTest, ModifyShowsTheRecordAsStored)
{
    context.fuelType = "LPG";
    // The second record holds 25.5 litres, is not full, and has fuel kind 1 with 300 petrol
    // kilometres.
    test::WriteFuelMonth(folder, 2, 2004, {{10, 12000}, {20, 13000, 25.5f, false, 1, 300}});
    std::optional<FuelEntryForm> form = LoadFuelRecordForModify(context, folder / "22004.OVF", 2);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->input.dateText, "20-02-04");
    // Loaded numbers come back with two decimals: 25.5 becomes "25.50", and the amount 25.5 × 1.25
    // = 31.875 rounds to "31.88".
    EXPECT_EQ(form->input.litresText, "25.50");
    EXPECT_EQ(form->input.amountText, "31.88");
    EXPECT_EQ(form->input.odometerText, "13000");
    EXPECT_EQ(form->input.placeText, "Utrecht");
    EXPECT_FALSE(form->input.fullTank);
    EXPECT_TRUE(form->input.petrolSelected);
    EXPECT_EQ(form->input.petrolDistanceText, "300");
    // The stored date is kept in the mode, separate from the editable date text.
    EXPECT_EQ(form->mode.originalDateText, "20-02-04");
}

TEST_F(FuelEntryTest, ModifyRefusesMissingRecords)
{
    test::WriteFuelMonth(folder, 2, 2004, {{10, 12000}});
    // Number 2 past the only record, number 0, a file name with a two-digit year and month 13 all
    // give the same missing-record message.
    for (auto [file, number] : {std::pair{folder / "22004.OVF", 2}, std::pair{folder / "22004.OVF", 0},
                                std::pair{folder / "2204.OVF", 1}, std::pair{folder / "132004.OVF", 1}}) {
        presenter.clear();
        EXPECT_FALSE(LoadFuelRecordForModify(context, file, number)) << file << " " << number;
        ASSERT_EQ(presenter.messages().size(), 1u);
        EXPECT_EQ(presenter.last().text, MissingRecordMessage());
    }
}

TEST_F(FuelEntryTest, ModifyWithTheSameDateKeepsThePosition)
{
    test::WriteFuelMonth(folder, 2, 2004, {{10, 12000}, {20, 13000}});
    // These are the bytes after the first record; the second record must come through the change
    // untouched.
    const std::string untouched = test::ReadAll(folder / "22004.OVF").substr(FuelRecord::kLength);
    std::optional<FuelEntryForm> form = LoadFuelRecordForModify(context, folder / "22004.OVF", 1);
    ASSERT_TRUE(form);
    form->input.odometerText = "14000";  // higher than the 20th, yet it stays first
    FuelEntryOutcome out = SaveFuelEntry(form->input, form->mode, context);
    ASSERT_TRUE(out.saved);
    EXPECT_EQ(out.number, 1);
    auto month = test::ReadFuelMonth(folder, 2, 2004);
    ASSERT_EQ(month.size(), 2u);
    EXPECT_EQ(month[0].odometer, 14000.0f);
    EXPECT_EQ(test::ReadAll(folder / "22004.OVF").substr(FuelRecord::kLength), untouched);
}

// Another program adds or changes refuellings while the window is open: the
// change lands on the record the window loaded, or is refused.
TEST_F(FuelEntryTest, ModifyChangesTheLoadedRecordWhereverAnotherProgramMovedIt)
{
    const fs::path file = folder / "22004.OVF";
    test::WriteFuelMonth(folder, 2, 2004, {{10, 12000}, {20, 13000}});
    // The first record's bytes, as a report list would hold them.
    const std::string tenth = test::ReadAll(file).substr(0, FuelRecord::kLength);
    std::optional<FuelEntryForm> form = LoadFuelRecordForModify(context, file, 2);
    ASSERT_TRUE(form);
    // Another program inserts 5 February before the window saves, so the loaded 20 February record
    // is now third.
    test::WriteFuelMonth(folder, 2, 2004, {{5, 11000}, {10, 12000}, {20, 13000}});
    const std::string before = test::ReadAll(file);

    form->input.odometerText = "13100";
    FuelEntryOutcome out = SaveFuelEntry(form->input, form->mode, context);
    ASSERT_TRUE(out.saved);
    // The change lands on the record the window loaded, now number 3, and the two records before
    // it keep their bytes.
    EXPECT_EQ(out.number, 3);
    auto month = test::ReadFuelMonth(folder, 2, 2004);
    ASSERT_EQ(month.size(), 3u);
    EXPECT_EQ(month[2].odometer, 13100.0f);
    EXPECT_EQ(test::ReadAll(file).substr(0, 2 * FuelRecord::kLength), before.substr(0, 2 * FuelRecord::kLength));

    // The report window hands over the bytes its list showed: the window
    // opens the record that moved, not the one now at the old number.
    form = LoadFuelRecordForModify(context, file, 1, tenth);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->mode.recordIndex, 2);
    EXPECT_EQ(form->input.dateText, "10-02-04");

    // Changed elsewhere after the window loaded it: refused, nothing written.
    test::WriteFuelMonth(folder, 2, 2004, {{5, 11000}, {10, 12050}, {20, 13000}});
    const std::string changedElsewhere = test::ReadAll(file);
    presenter.clear();
    form->input.odometerText = "12100";
    out = SaveFuelEntry(form->input, form->mode, context);
    EXPECT_FALSE(out.saved);
    EXPECT_TRUE(out.storeFailed);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text,
              "Dit gegeven is intussen elders gewijzigd of verwijderd. Open het rapport opnieuw.");
    // The refused save leaves the file exactly as the other program wrote it.
    EXPECT_EQ(test::ReadAll(file), changedElsewhere);
    // And a window asked to open it by its old bytes says so too.
    presenter.clear();
    EXPECT_FALSE(LoadFuelRecordForModify(context, file, 2, tenth));
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, std::string(kRecordChangedElsewhereMessage));
}

TEST_F(FuelEntryTest, ModifyMovesAChangedMonthToItsNewFile)
{
    test::WriteFuelMonth(folder, 2, 2004, {{10, 12000}, {20, 13000}});
    test::WriteFuelMonth(folder, 3, 2004, {{1, 14000}, {12, 16000}});
    std::optional<FuelEntryForm> form = LoadFuelRecordForModify(context, folder / "22004.OVF", 2);
    ASSERT_TRUE(form);
    // The record moves from 20 February to 5 March, and its reading of 15000 fits between the
    // March readings 14000 and 16000.
    form->input.dateText = "05-03-04";
    form->input.odometerText = "15000";
    FuelEntryOutcome out = SaveFuelEntry(form->input, form->mode, context);
    ASSERT_TRUE(out.saved);
    EXPECT_EQ(out.file, folder / "32004.OVF");
    // The record leaves February and becomes the second of three records in March.
    EXPECT_EQ(out.number, 2);
    auto feb = test::ReadFuelMonth(folder, 2, 2004);
    auto mar = test::ReadFuelMonth(folder, 3, 2004);
    ASSERT_EQ(feb.size(), 1u);
    EXPECT_EQ(feb[0].odometer, 12000.0f);
    ASSERT_EQ(mar.size(), 3u);
    EXPECT_EQ(mar[1].day, 5);
    EXPECT_EQ(mar[1].odometer, 15000.0f);
}

TEST_F(FuelEntryTest, ModifyTheOnlyRecordOfAMonthRemovesThatFile)
{
    test::WriteFuelMonth(folder, 2, 2004, {{10, 12000}});
    std::optional<FuelEntryForm> form = LoadFuelRecordForModify(context, folder / "22004.OVF", 1);
    ASSERT_TRUE(form);
    // Moving the only February record to January deletes the February file instead of leaving it
    // empty.
    form->input.dateText = "01-01-04";
    ASSERT_TRUE(SaveFuelEntry(form->input, form->mode, context).saved);
    EXPECT_FALSE(fs::exists(folder / "22004.OVF"));
    EXPECT_EQ(test::ReadFuelMonth(folder, 1, 2004).size(), 1u);
}

TEST_F(FuelEntryTest, FailedMoveLeavesTheOriginalIntactAndSaysSo)
{
    test::WriteFuelMonth(folder, 2, 2004, {{10, 12000}, {20, 13000}});
    // The March file is damaged (a stray byte): it is never written to.
    test::WriteAll(folder / "32004.OVF", test::MakeFuel({1, 14000}).encode() + "x");
    const auto before = test::FolderSnapshot(folder);
    std::optional<FuelEntryForm> form = LoadFuelRecordForModify(context, folder / "22004.OVF", 2);
    ASSERT_TRUE(form);
    form->input.dateText = "05-03-04";
    presenter.clear();

    FuelEntryOutcome out = SaveFuelEntry(form->input, form->mode, context);

    EXPECT_FALSE(out.saved);
    EXPECT_TRUE(out.storeFailed);
    // The move fails as a whole: February still holds the record and no file changed.
    EXPECT_EQ(test::FolderSnapshot(folder), before);
    ASSERT_EQ(presenter.messages().size(), 2u);  // the store's own report, then ours
    EXPECT_EQ(presenter.last().text.rfind("De gegevens zijn niet opgeslagen omdat er een fout is opgetreden.\r\n"
                                          "Omschrijving: ",
                                          0),
              0u);
    // The report names the file that could not be written.
    EXPECT_NE(presenter.last().text.find("Bestand: [" + (folder / "32004.OVF").string() + "]"), std::string::npos);
    // A damaged file is no system error: no error number to show.
    EXPECT_EQ(presenter.last().text.find("(nr."), std::string::npos);
    // Neither the recent list nor the setting is updated when the save fails, so both stay empty.
    EXPECT_TRUE(ReadRecentList("MRU\\1\\fuel").empty());
    EXPECT_EQ(GetRegistryOdavoSetting("FuelUseDagTeller"), "");
}

TEST_F(FuelEntryTest, FailedWriteNamesTheSystemErrorNumber)
{
    const auto before = test::FolderSnapshot(folder);
    // The hook makes every write report failure. It is removed right after the call so later tests
    // write normally.
    SetWriteFaultHookForTesting([](std::size_t) { return false; });
    FuelEntryOutcome out = SaveFuelEntry(Typed("05-03-04", "30", "40", "9000"), FuelEntryMode{}, context);
    SetWriteFaultHookForTesting({});
    EXPECT_FALSE(out.saved);
    EXPECT_TRUE(out.storeFailed);
    EXPECT_EQ(test::FolderSnapshot(folder), before);
    // The failed write is reported with the number of ENOSPC in the message.
    EXPECT_NE(presenter.last().text.find(" (nr. " + std::to_string(ENOSPC) + ").\r\nBestand: ["), std::string::npos)
        << presenter.last().text;
}

TEST_F(FuelEntryTest, FailedInsertIsNotASave)
{
    // Five bytes are not a whole record, so adding to this March file fails and nothing changes.
    test::WriteAll(folder / "32004.OVF", "kapot");
    const auto before = test::FolderSnapshot(folder);
    FuelEntryOutcome out = SaveFuelEntry(Typed("05-03-04", "30", "40", "9000"), FuelEntryMode{}, context);
    EXPECT_FALSE(out.saved);
    EXPECT_TRUE(out.storeFailed);
    EXPECT_EQ(test::FolderSnapshot(folder), before);
}

// --- Helpers ----------------------------------------------------------------------------------------

TEST_F(FuelEntryTest, PreviousFuelOdometer)
{
    // February ends at a reading of 13000.4. March's only record, on the 10th, is an empty fill of
    // fuel kind 1.
    test::WriteFuelMonth(folder, 2, 2004, {{10, 12000}, {20, 13000.4f}});
    test::WriteFuelMonth(folder, 3, 2004, {{10, 14000, 0.0f, false, 1}});
    EXPECT_EQ(PreviousFuelOdometer(context, "10-03-04"), 14000);  // same day, any fuel kind
    EXPECT_EQ(PreviousFuelOdometer(context, "09-03-04"), 13000);  // last of February, rounded
    EXPECT_EQ(PreviousFuelOdometer(context, "15-02-04"), 12000);
    EXPECT_EQ(PreviousFuelOdometer(context, "09-02-04"), 0);      // January has no file
    // An impossible date gives 0 as well.
    EXPECT_EQ(PreviousFuelOdometer(context, "32-02-04"), 0);
}

TEST(FuelEntryCanSave, NeedsDateLitresAmountAndOdometer)
{
    FuelEntryInput in;
    in.dateText = "15-03-04";
    in.litresText = "1";
    in.amountText = "2";
    in.odometerText = "3";
    // The second argument is the empty date mask; a date equal to it counts as no date.
    EXPECT_TRUE(FuelEntryCanSave(in, "__-__-__"));
    FuelEntryInput noDate = in;
    noDate.dateText = "__-__-__";
    EXPECT_FALSE(FuelEntryCanSave(noDate, "__-__-__"));
    // Each required field in turn is emptied through a pointer to member.
    for (std::string FuelEntryInput::*field :
         {&FuelEntryInput::litresText, &FuelEntryInput::amountText, &FuelEntryInput::odometerText}) {
        FuelEntryInput missing = in;
        (missing.*field).clear();
        EXPECT_FALSE(FuelEntryCanSave(missing, "__-__-__"));
    }
}

TEST(MonthOfFuelFile, ReadsMonthAndYearFromTheName)
{
    // The name is month first, then the four-digit year, in any folder and with either case of
    // extension. 1979, month 0, letters or a missing extension give nothing, while 2079 is read.
    EXPECT_EQ(MonthOfFuelFile("/x/32004.OVF"), (DateRecord{1, 3, 2004}));
    EXPECT_EQ(MonthOfFuelFile("122079.ovf"), (DateRecord{1, 12, 2079}));
    EXPECT_FALSE(MonthOfFuelFile("121979.OVF"));
    EXPECT_FALSE(MonthOfFuelFile("02004.OVF"));
    EXPECT_FALSE(MonthOfFuelFile("3a004.OVF"));
    EXPECT_FALSE(MonthOfFuelFile("32004"));
}

TEST(EntryReminderCheck, RunsTheInstalledCheckOnly)
{
    // With no check installed, the call does nothing.
    CheckRemindersAfterEntry(1.0f, "01-01-04", "/x", "Auto");  // a folder without reminders: nothing happens
    float seen = 0;
    std::string name;
    // The installed check receives the reading, date, folder and vehicle name. Resetting it with
    // {} afterwards keeps it out of later tests.
    SetEntryReminderCheck([&](float odometer, const std::string&, const fs::path&, const std::string& n) {
        seen = odometer;
        name = n;
    });
    CheckRemindersAfterEntry(12450.0f, "05-03-04", "/x", "Auto");
    SetEntryReminderCheck({});
    EXPECT_EQ(seen, 12450.0f);
    EXPECT_EQ(name, "Auto");
}

}  // namespace
}  // namespace odavo
