/*
 * Exercises trip entry end to end against the month files in the fixture's folder. SaveTripEntry
 * is fed typed window text through the TripEntryTest fixture, whose scripted presenter records
 * every message and hands out the answers queued on it in order. Refusals must write nothing,
 * which is checked by comparing folder snapshots taken before and after; stored values are read
 * back from the month files. A change to a trip starts with LoadTripRecordForModify, whose form
 * carries the mode that SaveTripEntry needs. A process-wide follow-up presenter and write-fault
 * hook steer the shift of later trips and simulate failed writes. The distance completion helpers
 * are tested on their own, without the fixture.
 */
#include "entry/entry_date_check.h"
#include "foundation/atomic_file.h"
#include "foundation/cp1252.h"
#include "trip_test_support.h"
#include "trips/trip_lists.h"

#include <cerrno>
#include <functional>

namespace odavo {
namespace {
namespace fs = std::filesystem;
using test::ReadAll;
using test::Readings;
using test::WriteAll;
using test::TripEntryTest;
using Rows = std::vector<std::vector<std::int32_t>>;

// --- Every check stops the save with its message and writes nothing ---------------------------

struct RefusalCase {
    // Becomes the test name suffix through the name generator of the instantiation below.
    const char* name;
    // Changes one thing on top of a valid entry: the typed input, the context, or the answers
    // queued on the presenter. That one change is then the only fault.
    std::function<void(TripEntryInput&, TripEntryContext&, test::ScriptedPresenter&)> setUp;
    // A function, so the expected text is built when the test runs, mostly by the same message
    // helpers the code under test uses.
    std::function<std::string()> message;
    TripField focus;
    // Only the closing-date case expects the date field to be cleared.
    bool clearDate = false;
};

// One test instance runs for each entry of kRefusals.
class TripEntryRefusal : public TripEntryTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(TripEntryRefusal, ShowsItsMessageFocusesItsFieldAndWritesNothing)
{
    // February holds the 10th at 1000 to 1050, so the base entry on the 15th from 1050 to 1080
    // follows on exactly and would save without any question.
    test::WriteTripMonth(folder, 2, 2004, {{10, 1000, 1050}});
    TripEntryInput in = Typed("15-02-04", "1050", "1080", "");
    const RefusalCase& c = GetParam();
    c.setUp(in, context, presenter);
    // Snapshots the whole test root, not only the trip folder, so a write anywhere counts against
    // a refusal.
    const auto before = test::FolderSnapshot(env.root());

    TripEntryOutcome out = SaveTripEntry(in, TripEntryMode{}, context);

    EXPECT_FALSE(out.saved);
    EXPECT_FALSE(out.storeFailed);
    EXPECT_EQ(out.focus, c.focus);
    EXPECT_EQ(out.clearDate, c.clearDate);
    // Exactly one message, so no question may come before the refusal.
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, c.message());
    EXPECT_EQ(test::FolderSnapshot(env.root()), before);
}

// For example, "2147483648" is one past the 32-bit maximum, and "214748364.8" overflows as
// 2147483648 tenths. Both are refused as begin readings, while the stored-values test shows that
// 2147483647 whole units and 214748364.7 still fit.
const RefusalCase kRefusals[] = {
    {"DateThatDoesNotExist", [](auto& in, auto&, auto&) { in.dateText = "30-02-04"; },
     [] { return InvalidEntryDateMessage("30-02-04", "dd/MM/yy"); }, TripField::Datum},
    {"AfterClosingDate", [](auto&, auto& cx, auto&) { cx.dates.closeDate = DateRecord{1, 2, 2004}; },
     [] { return VehicleClosedMessage(" 1- 2-2004"); }, TripField::Datum, true},
    {"FutureDate", [](auto& in, auto&, auto&) { in.dateText = "16-03-04"; },
     [] { return FutureDateMessage(EntryWindowKind::Trip); }, TripField::Datum},
    {"OldDateAnsweredNo",
     [](auto&, auto& cx, auto& p) {
         // A limit of 1 makes the base date count as old data, so the old-date question is asked.
         cx.dates.oldDataLimit = 1;
         // The queued No turns that question into the refusal, and the question is then the only
         // message.
         p.answer(kAnswerNo);
     },
     [] { return OldDateQuestion(); }, TripField::Datum},
    {"BeginWithLetters", [](auto& in, auto&, auto&) { in.beginText = "1050km"; },
     [] { return InvalidBeginReadingMessage(); }, TripField::Beginstand},
    {"BeginWithTwoPoints", [](auto& in, auto&, auto&) { in.beginText = "1.050.5"; },
     [] { return InvalidBeginReadingMessage(); }, TripField::Beginstand},
    {"BeginNegative", [](auto& in, auto&, auto&) { in.beginText = "-5"; },
     [] { return InvalidBeginReadingMessage(); }, TripField::Beginstand},
    {"BeginBeyondItsField", [](auto& in, auto&, auto&) { in.beginText = "2147483648"; },
     [] { return InvalidBeginReadingMessage(); }, TripField::Beginstand},
    {"BeginInTenthsBeyondItsField", [](auto& in, auto&, auto&) { in.beginText = "214748364.8"; },
     [] { return InvalidBeginReadingMessage(); }, TripField::Beginstand},
    {"EndWithLetters", [](auto& in, auto&, auto&) { in.endText = "abc"; },
     [] { return InvalidEndReadingMessage(); }, TripField::Eindstand},
    {"EndBeyondItsField", [](auto& in, auto&, auto&) { in.endText = "99999999999999999999"; },
     [] { return InvalidEndReadingMessage(); }, TripField::Eindstand},
    {"EndBelowBegin", [](auto& in, auto&, auto&) { in.endText = "1049.9"; },
     [] { return std::string("De ingevoerde eindstand ligt onder de beginstand.\r\n\r\nOplossing:\r\n"
                             "-Controleer de beginstand en de eindstand."); },
     TripField::Eindstand},
    {"DistanceWithLetters", [](auto& in, auto&, auto&) { in.distanceText = "3O"; },
     [] { return InvalidDistanceMessage(); }, TripField::Totaal},
    {"DistanceWithTwoDecimals", [](auto& in, auto&, auto&) { in.distanceText = "30,25"; },
     [] { return TooManyDecimalsMessage(TripField::Totaal); }, TripField::Totaal},
    {"RemarkWithAnEmojiNamesTheRemarkField", [](auto& in, auto&, auto&) { in.remarkText = "Klant \xF0\x9F\x98\x80"; },
     [] {
         // The refusal names the window field, the character itself and its code point.
         return std::string("Het veld \"Macro/opm.\" bevat het teken \"\xF0\x9F\x98\x80\" (U+1F600), dat niet kan "
                            "worden opgeslagen.\r\n\r\nOplossing:\r\n-Verwijder dit teken of vervang het door een teken "
                            "van het toetsenbord.");
     },
     TripField::Remarks},
    {"RemarkWithLineBreak", [](auto& in, auto&, auto&) { in.remarkText = "Klant\nbezoek"; },
     [] { return *UnstorableTextRefusal("Macro/opm.", "\n"); }, TripField::Remarks},
    {"DestinationOutsideCodePage", [](auto& in, auto&, auto&) { in.toText = "Αθήνα"; },
     [] { return *UnstorableTextRefusal("Naar", "Α"); }, TripField::Naar},
    {"AddressWithTab", [](auto& in, auto&, auto&) { in.addressText = "Dorpsstraat\t1"; },
     [] { return *UnstorableTextRefusal("Adres", "\t"); }, TripField::Adres},
    {"DepartureThatBreaksTheListFile", [](auto& in, auto&, auto&) { in.fromText = "Kantoor]"; },
     [] { return UnstorablePlaceMessage("Kantoor]"); }, TripField::Van},
};

// Uses each case's name as its test name.
INSTANTIATE_TEST_SUITE_P(Checks, TripEntryRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// The starting input has a fault in each of the four fields: a 32nd day and letters in the three
// figures.
TEST_F(TripEntryTest, ChecksRunInTheirOrderSoTheFirstFaultIsTheOneReported)
{
    // Date, start, end, distance: each fault is reported only once the ones before are mended.
    TripEntryInput in = Typed("32-01-04", "x", "y", "z");
    // Each pair holds the field that must be focused before its repair runs.
    const std::pair<std::function<void()>, TripField> steps[] = {
        {[&] { in.dateText = "01-02-04"; }, TripField::Datum},
        {[&] { in.beginText = "10"; }, TripField::Beginstand},
        {[&] { in.endText = "20"; }, TripField::Eindstand},
        {[&] { in.distanceText = "10"; }, TripField::Totaal},
    };
    // The first save fails on the date; once the date is set to 01-02-04, it fails on the begin
    // "x", and so on down the list.
    for (const auto& [mend, focus] : steps) {
        EXPECT_EQ(SaveTripEntry(in, {}, context).focus, focus);
        mend();
    }
    // With all four repaired, 10 to 20 with a distance of 10 agrees and is stored.
    EXPECT_TRUE(SaveTripEntry(in, {}, context).saved);
}

// --- What is stored --------------------------------------------------------------------------

struct StoredCase {
    // The text as typed; an empty string means the field was left blank.
    const char *begin, *end, *distance;
    // -1 means absent; decimals 1 means all three figures are kept in tenths.
    std::vector<std::int32_t> stored;  // begin, end, distance, decimals
};

TEST_F(TripEntryTest, ReadingsAreStoredInWholeUnitsOrTenths)
{
    // One typed decimal puts the whole record in tenths: "12345.5" becomes 123455 and the whole
    // distance "10" becomes 100. "12345.0" is still stored as tenths. A distance of "15.0" with
    // whole readings stays 15 with decimals 0, and "214748364.7" lands exactly on 2147483647.
    const StoredCase cases[] = {
        {"12345", "12360", "15.0", {12345, 12360, 15, 0}},
        {"12345.5", "12355.5", "10", {123455, 123555, 100, 1}},
        {"12345,5", "12360,5", "15", {123455, 123605, 150, 1}},
        {"12345.0", "", "", {123450, -1, -1, 1}},
        {"12345", "", "", {12345, -1, -1, 0}},
        {"", "", "35", {-1, -1, 35, 0}},
        {"", "", "", {-1, -1, -1, 0}},
        {"2147483647", "", "", {2147483647, -1, -1, 0}},
        {"214748364.0", "214748364.7", "", {2147483640, 2147483647, -1, 1}},
    };
    // Each case gets its own day of January, so a case never reuses a date.
    int day = 1;
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(std::string(c.begin) + " " + c.end + " " + c.distance);
        // Pads the day to two digits for the dd-MM-yy text.
        const std::string date = (day < 10 ? "0" : "") + std::to_string(day) + "-01-04";
        TripEntryOutcome out = SaveTripEntry(Typed(date, c.begin, c.end, c.distance), {}, context);
        ASSERT_TRUE(out.saved);
        // The trip just saved is the last record, because the file is removed after each case.
        const TripRecord r = test::ReadTripMonth(folder, 1, 2004).back();
        EXPECT_EQ((std::vector<std::int32_t>{r.beginReading, r.endReading, r.distance, r.decimals}), c.stored);
        // Each case stands alone, so no trip before it asks whether its readings follow on.
        fs::remove(test::TripFile(folder, 1, 2004));
        ++day;
    }
}

// The destination is not typed here, so it stays as Typed left it; the record shows it as Arnhem.
TEST_F(TripEntryTest, NewTripRecordHoldsWhatTheWindowHolds)
{
    TripEntryInput in = Typed("05-03-04", "100", "130", "30");
    // Spaces around the remark and the departure are trimmed on storing; the case is stored as
    // typed.
    in.remarkText = "  klant  ";
    in.fromText = " utrecht ";
    // An empty route is stored as "<onbekend>".
    in.routeText = "";
    in.addressText = "Dorpsstraat 1";
    in.kind = TripKind::Commuting;
    // Fixed amount, rate per distance and income, in that order, with -1 for none.
    in.money = {0.0f, 0.19f, -1};
    ASSERT_TRUE(SaveTripEntry(in, {}, context).saved);

    const std::string bytes = ReadAll(test::TripFile(folder, 3, 2004));
    // A new month file holds exactly one record of kLength bytes.
    ASSERT_EQ(bytes.size(), TripRecord::kLength);
    const TripRecord r = TripRecord::decode(bytes);
    // The year is stored as the two typed digits, 4 here.
    EXPECT_EQ(r.date, (DateRecord{5, 3, 4}));
    EXPECT_EQ(r.remark, "klant");
    EXPECT_EQ(r.from, "utrecht");
    EXPECT_EQ(r.to, "Arnhem");
    EXPECT_EQ(r.route, "<onbekend>");
    EXPECT_EQ(r.address, "Dorpsstraat 1");
    // Commuting is stored as businessTravel -1 with tripKind 2; the kinds test below gives the
    // other two codes.
    EXPECT_EQ(r.businessTravel, -1);
    EXPECT_EQ(r.tripKind, 2);
    EXPECT_EQ(r.fixedAmount, 0.0f);
    EXPECT_EQ(r.ratePerDistance, 0.19f);
    EXPECT_EQ(r.income, -1);
    // Fields the program does not use: NUL in a new record.
    EXPECT_EQ(bytes.substr(180, 80), std::string(80, '\0'));
    EXPECT_EQ(bytes.substr(512, 4), std::string(4, '\0'));
    EXPECT_EQ(bytes.substr(536, 320), std::string(320, '\0'));
}

TEST_F(TripEntryTest, KindAndMoneyFollowTheirRules)
{
    // The expected fields are read from the stored record, not the input, so each row shows how
    // the kind and the money are mapped. A fixed amount of 0 is stored as -1, while a rate of 0 is
    // kept.
    struct Case {
        TripKind kind;
        TripMoney money;
        std::int16_t businessTravel, tripKind;
        float fixed, rate;
        std::int16_t income;
    } cases[] = {
        {TripKind::Business, {0, 0, -1}, -1, 1, -1.0f, 0.0f, 0},   // nothing attached
        {TripKind::Private, {-1, 0, -1}, 0, 0, -1.0f, 0.0f, 0},    // a rate of 0 confirmed
        {TripKind::Commuting, {25, -1, -1}, -1, 2, 25.0f, -1.0f, -1},
        {TripKind::Business, {-1, -0.5f, 0}, -1, 1, -1.0f, -0.5f, 0},  // negative counts as none
    };
    // Every case has a distance but no readings, so no chain or same-start question can come up.
    for (const Case& c : cases) {
        TripEntryInput in = Typed("01-03-04", "", "", "10");
        in.kind = c.kind;
        in.money = c.money;
        TripEntryOutcome out = SaveTripEntry(in, {}, context);
        ASSERT_TRUE(out.saved);
        EXPECT_EQ(out.record.businessTravel, c.businessTravel);
        EXPECT_EQ(out.record.tripKind, c.tripKind);
        EXPECT_EQ(out.record.fixedAmount, c.fixed);
        EXPECT_EQ(out.record.ratePerDistance, c.rate);
        EXPECT_EQ(out.record.income, c.income);
    }
}

// --- Order within the month --------------------------------------------------------------------

TEST_F(TripEntryTest, TripGoesByDayThenStartReadingAndAsksOnAnEqualStart)
{
    // March holds the 2nd, then two trips on the 5th starting at 100 and 300, then the 9th.
    test::WriteTripMonth(folder, 3, 2004, {{2, 500, 520}, {5, 100, 130}, {5, 300, 330}, {9, 900, 950}});
    // A trip without start reading goes after all trips of its day.
    ASSERT_TRUE(SaveTripEntry(Typed("05-03-04", "", "", "10"), {}, context).saved);
    // Row index 3 is the fourth trip: after both trips of the 5th and before the 9th.
    EXPECT_EQ(Readings(folder, 3, 2004)[3], (std::vector<std::int32_t>{-1, -1, 10, 0}));
    // 20.0 (tenths) goes between the starts 100 and 300 of the 5th (Ja: its readings need not follow on).
    presenter.answer(kAnswerYes);
    // The number is one-based: the 2nd, the 5th at 100, then the new trip.
    EXPECT_EQ(SaveTripEntry(Typed("05-03-04", "200.0", "", ""), {}, context).number, 3);

    // The same day and start: Ja puts it first, Nee after.
    presenter.answer(kAnswerYes);
    presenter.answer(kAnswerYes);
    // Numbered 4: ahead of the older trip starting at 300.
    EXPECT_EQ(SaveTripEntry(Typed("05-03-04", "300", "301", ""), {}, context).number, 4);
    // The same-start question is asked after the chain question, so it is the last message.
    EXPECT_EQ(presenter.last().text, SameStartReadingQuestion());
    // Yes for the chain question, then one No for each earlier trip of the 5th that starts at 300:
    // first 300–301, then 300–330.
    presenter.answer(kAnswerYes);
    presenter.answer(kAnswerNo);
    presenter.answer(kAnswerNo);
    // ... and past the trip of that day without a start reading.
    EXPECT_EQ(SaveTripEntry(Typed("05-03-04", "300", "302", ""), {}, context).number, 7);
    EXPECT_EQ(Readings(folder, 3, 2004)[6], (std::vector<std::int32_t>{300, 302, -1, 0}));
}

// The tuple is day, begin, end, distance, decimals; the 11th is kept in tenths, and the 13th has
// no end but a distance of 5.
TEST_F(TripEntryTest, PreviousEndReadingComesFromTheTripBefore)
{
    test::WriteTripMonth(folder, 2, 2004, {{20, 14000, 14500}});
    test::WriteTripMonth(folder, 3, 2004, {{10, 14900, 15000}, {11, 150000, 150005, -1, 1}, {13, 15001, -1, 5}});
    // On the 12th, the last trip is the 11th, whose 150005 tenths are shown as "15000.5".
    EXPECT_EQ(PreviousTripEndReading(folder, DateRecord{12, 3, 4}), "15000.5");
    EXPECT_EQ(PreviousTripEndReading(folder, DateRecord{10, 3, 4}), "15000");
    // The last trip on or before the day decides, also when it has no end reading.
    EXPECT_EQ(PreviousTripEndReading(folder, DateRecord{20, 3, 4}), std::nullopt);
    // Nothing in the month before the 9th: the last trip of February.
    EXPECT_EQ(PreviousTripEndReading(folder, DateRecord{9, 3, 4}), "14500");
    // February has no trip on or before the 9th, and no January file exists.
    EXPECT_EQ(PreviousTripEndReading(folder, DateRecord{9, 2, 4}), std::nullopt);
}

// --- Changing a trip ---------------------------------------------------------------------------

class TripChangeTest : public TripEntryTest {
protected:
    // April of the year before is also written; the expected April 2004 readings show that the
    // follow-up shifts the 2004 file.
    void SetUp() override
    {
        TripEntryTest::SetUp();
        // The chain 14900-15000 (changed), 15000-15040, then into April
        // 15040-15060, and a trip starting at 15100 that ends it.
        test::WriteTripMonth(folder, 3, 2004, {{1, 14900, 15000}, {3, 15000, 15040, 40}});
        test::WriteTripMonth(folder, 4, 2003, {{1, 10, 20}});
        test::WriteTripMonth(folder, 4, 2004, {{1, 15040, 15060}, {2, 15100, 15200}});
    }

    // Loads the one-based record number of the given 2004 month. A failed load is recorded as a
    // test failure.
    TripEntryForm open(int month, int number)
    {
        std::optional<TripEntryForm> form = LoadTripRecordForModify(context, test::TripFile(folder, month, 2004), number);
        EXPECT_TRUE(form.has_value());
        return *form;
    }

    // Installs the process-wide follow-up presenter. It logs each question in asked and always
    // gives the same answer.
    void answerFollowUp(bool apply, bool neverAgain = false)
    {
        SetTripFollowUpPresenter([this, apply, neverAgain](const std::string& question) {
            asked.push_back(question);
            return FollowUpAnswer{apply, neverAgain};
        });
    }

    // The follow-up questions in the order they were asked.
    std::vector<std::string> asked;
};

// Raising the end by 10 shifts the March 3rd trip and April's first trip by 10. April's trip at
// 15100 never started at 15060, so the chain stops before it and the count is 2.
TEST_F(TripChangeTest, ChangedEndReadingShiftsExactlyTheTripsThatContinueTheChain)
{
    answerFollowUp(true);
    TripEntryForm form = open(3, 1);
    form.input.endText = "15010";
    // A typed "110.0" with whole readings is still stored as 110 with decimals 0.
    form.input.distanceText = "110.0";
    TripEntryOutcome out = SaveTripEntry(form.input, form.mode, context);

    ASSERT_TRUE(out.saved);
    EXPECT_EQ(asked, std::vector<std::string>{FollowUpQuestion()});
    EXPECT_EQ(out.followingTripsShifted, 2);
    EXPECT_EQ(Readings(folder, 3, 2004), (Rows{{14900, 15010, 110, 0}, {15010, 15050, 40, 0}}));
    // A shifted trip keeps whole units, also without a distance.
    EXPECT_EQ(Readings(folder, 4, 2004), (Rows{{15050, 15070, -1, 0}, {15100, 15200, -1, 0}}));
    // Applying without "never again" leaves the setting at "no".
    EXPECT_EQ(GetRegistryOdavoSetting("NoAutoModifyMsg"), "no");
}

// Another program added a trip before the one the window loaded: the change
// and its follow-up go to that trip; one changed elsewhere is refused.
TEST_F(TripChangeTest, TheFollowUpStartsFromTheLoadedTripWhereverItMoved)
{
    answerFollowUp(true);
    // The form is loaded while the file still has the changed trip first.
    TripEntryForm form = open(3, 1);
    // Rewritten with a new trip placed first, so the loaded trip is now number 2.
    test::WriteTripMonth(folder, 3, 2004, {{1, 14800, 14900}, {1, 14900, 15000}, {3, 15000, 15040, 40}});
    const std::string added = ReadAll(test::TripFile(folder, 3, 2004)).substr(0, TripRecord::kLength);
    form.input.endText = "15010";
    form.input.distanceText = "110.0";
    // The new trip on the 1st ends at 14900 where the changed one starts, yet a question still
    // comes up; its Yes is queued here.
    presenter.answer(kAnswerYes);  // the reading check sees a trip of the same day before it
    TripEntryOutcome out = SaveTripEntry(form.input, form.mode, context);
    ASSERT_TRUE(out.saved) << (presenter.messages().empty() ? std::string() : presenter.last().text);
    EXPECT_EQ(out.number, 2);
    EXPECT_EQ(out.followingTripsShifted, 2);
    const Rows march = Readings(folder, 3, 2004);
    ASSERT_EQ(march.size(), 3u);
    // The added trip's bytes are left exactly as they were.
    EXPECT_EQ(ReadAll(test::TripFile(folder, 3, 2004)).substr(0, TripRecord::kLength), added);
    EXPECT_EQ(Rows(march.begin() + 1, march.end()), (Rows{{14900, 15010, 110, 0}, {15010, 15050, 40, 0}}));
    EXPECT_EQ(Readings(folder, 4, 2004), (Rows{{15050, 15070, -1, 0}, {15100, 15200, -1, 0}}));

    // Changed elsewhere after loading: refused, no month written.
    form = open(3, 2);
    test::WriteTripMonth(folder, 3, 2004, {{1, 14800, 14900}, {1, 14900, 15020}, {3, 15020, 15060, 40}});
    const auto before = test::FolderSnapshot(folder);
    // Cleared so that only the refusal is counted.
    presenter.clear();
    form.input.endText = "15030";
    out = SaveTripEntry(form.input, form.mode, context);
    EXPECT_FALSE(out.saved);
    EXPECT_TRUE(out.storeFailed);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, std::string(kRecordChangedElsewhereMessage));
    EXPECT_EQ(test::FolderSnapshot(folder), before);
}

// The follow-up reaches the twelve months after the trip's own and no further.
TEST_F(TripEntryTest, TheFollowUpReachesTwelveMonthsAheadAndNoFurther)
{
    // March 2005 is twelve months after the changed trip, and April 2005 is thirteen. Both
    // continue the chain from 200 and 300.
    test::WriteTripMonth(folder, 3, 2004, {{1, 100, 200}});
    test::WriteTripMonth(folder, 3, 2005, {{1, 200, 300}});
    test::WriteTripMonth(folder, 4, 2005, {{1, 300, 400}});
    // Applies every follow-up without asking anything.
    SetTripFollowUpPresenter([](const std::string&) { return FollowUpAnswer{true, false}; });
    std::optional<TripEntryForm> form = LoadTripRecordForModify(context, test::TripFile(folder, 3, 2004), 1);
    ASSERT_TRUE(form);
    form->input.endText = "210";
    // Cleared, so the new end of 210 has no distance to agree with.
    form->input.distanceText = "";
    const TripEntryOutcome out = SaveTripEntry(form->input, form->mode, context);
    // Removed before the asserts, so a failing ASSERT cannot leave it installed for later tests.
    SetTripFollowUpPresenter({});
    ASSERT_TRUE(out.saved);
    EXPECT_EQ(out.followingTripsShifted, 1);
    // Only March 2005 moves by 10, and the count is 1.
    EXPECT_EQ(Readings(folder, 3, 2005), (Rows{{210, 310, -1, 0}}));
    EXPECT_EQ(Readings(folder, 4, 2005), (Rows{{300, 400, -1, 0}}));
}

// One tenth in the new end converts the whole shifted chain to tenths: 15040 becomes 150405. The
// trip at 15100 is outside the chain and stays in whole units.
TEST_F(TripChangeTest, ShiftByTenthsStoresTheChainInTenths)
{
    answerFollowUp(true);
    TripEntryForm form = open(3, 1);
    form.input.endText = "15000.5";
    form.input.distanceText = "100.5";
    ASSERT_TRUE(SaveTripEntry(form.input, form.mode, context).saved);
    EXPECT_EQ(Readings(folder, 3, 2004), (Rows{{149000, 150005, 1005, 1}, {150005, 150405, 400, 1}}));
    EXPECT_EQ(Readings(folder, 4, 2004), (Rows{{150405, 150605, -1, 1}, {15100, 15200, -1, 0}}));
}

TEST_F(TripChangeTest, NeeOrNeverAgainWritesOnlyTheChangedTrip)
{
    const auto april = ReadAll(test::TripFile(folder, 4, 2004));
    // Declines the follow-up and ticks never again.
    answerFollowUp(false, true);
    TripEntryForm form = open(3, 1);
    form.input.endText = "15010";
    form.input.distanceText = "110.0";
    ASSERT_TRUE(SaveTripEntry(form.input, form.mode, context).saved);
    EXPECT_EQ(Readings(folder, 3, 2004), (Rows{{14900, 15010, 110, 0}, {15000, 15040, 40, 0}}));
    EXPECT_EQ(ReadAll(test::TripFile(folder, 4, 2004)), april);
    // Never again is stored as "yes".
    EXPECT_EQ(GetRegistryOdavoSetting("NoAutoModifyMsg"), "yes");

    // Never asked again.
    form = open(3, 1);
    form.input.endText = "15020";
    // The second change to the end would be a follow-up case again, yet no second question is
    // logged.
    ASSERT_TRUE(SaveTripEntry(form.input, form.mode, context).saved);
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(TripChangeTest, FailedFollowUpLeavesEveryFileAsItWas)
{
    answerFollowUp(true);
    const auto before = test::FolderSnapshot(folder);
    // Counts the calls in which the hook is told that zero bytes have been written.
    int files = 0;
    // The second file of the follow-up cannot be written.
    SetWriteFaultHookForTesting([&files](std::size_t written) { return written > 0 || ++files < 2; });
    TripEntryForm form = open(3, 1);
    form.input.endText = "15010";
    TripEntryOutcome out = SaveTripEntry(form.input, form.mode, context);
    // Removed right away, so the asserts below cannot leave the fault in place.
    SetWriteFaultHookForTesting({});

    EXPECT_FALSE(out.saved);
    EXPECT_TRUE(out.storeFailed);
    // The first file's write was allowed, yet the folder matches its earlier snapshot.
    EXPECT_EQ(test::FolderSnapshot(folder), before);
    ASSERT_FALSE(presenter.messages().empty());
    EXPECT_NE(presenter.last().text.find("De gegevens zijn niet opgeslagen"), std::string::npos);
    // The refusal cites ENOSPC as its error number.
    EXPECT_NE(presenter.last().text.find(" (nr. " + std::to_string(ENOSPC) + ")."), std::string::npos)
        << presenter.last().text;
}

TEST_F(TripChangeTest, ShiftThatNoLongerFitsIsRefusedBeforeAnythingIsWritten)
{
    // April's first trip now ends 47 below the 32-bit maximum. Shifting it by 100 would pass the
    // maximum.
    test::WriteTripMonth(folder, 4, 2004, {{1, 15040, 2147483600}});
    answerFollowUp(true);
    const auto before = test::FolderSnapshot(folder);
    TripEntryForm form = open(3, 1);
    form.input.endText = "15100";
    TripEntryOutcome out = SaveTripEntry(form.input, form.mode, context);
    EXPECT_FALSE(out.saved);
    EXPECT_EQ(out.focus, TripField::Eindstand);
    // The message names the date of the trip that would overflow.
    EXPECT_EQ(presenter.last().text, FollowUpOverflowMessage(DateRecord{1, 4, 4}, "-", "dd/MM/yy"));
    EXPECT_EQ(test::FolderSnapshot(folder), before);
}

TEST_F(TripChangeTest, TripMovedToAnotherMonthLeavesItsOldFile)
{
    // February holds the 1st, ending at 200, and the 9th, starting at 300.
    test::WriteTripMonth(folder, 2, 2004, {{1, 100, 200}, {9, 300, 400}});
    TripEntryForm form = open(3, 2);
    form.input.dateText = "05-02-04";
    // The moved trip starts far above 300 and also does not follow 200, yet only the "above"
    // question is asked.
    presenter.answer(kAnswerYes);
    ASSERT_TRUE(SaveTripEntry(form.input, form.mode, context).saved);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text,
              "De beginstand 15000,0 ligt boven de beginstand van de volgende rit (300,0). Toch opslaan?");
    // Only the first March trip is left in its old file.
    EXPECT_EQ(Readings(folder, 3, 2004), (Rows{{14900, 15000, -1, 0}}));
    EXPECT_EQ(Readings(folder, 2, 2004), (Rows{{100, 200, -1, 0}, {15000, 15040, 40, 0}, {300, 400, -1, 0}}));
    // The end reading is unchanged, so no follow-up is asked.
    EXPECT_TRUE(asked.empty());
}

TEST_F(TripChangeTest, FailedMoveLeavesBothFilesAndSaysSo)
{
    const auto before = test::FolderSnapshot(folder);
    // Every write fails.
    SetWriteFaultHookForTesting([](std::size_t) { return false; });
    TripEntryForm form = open(3, 2);
    form.input.dateText = "05-02-04";
    presenter.answer(kAnswerYes);  // it starts above the trip after it
    TripEntryOutcome out = SaveTripEntry(form.input, form.mode, context);
    SetWriteFaultHookForTesting({});
    EXPECT_FALSE(out.saved);
    EXPECT_TRUE(out.storeFailed);
    // Neither the old March file nor the February file is changed.
    EXPECT_EQ(test::FolderSnapshot(folder), before);
    EXPECT_NE(presenter.last().text.find("De gegevens zijn niet opgeslagen"), std::string::npos);
    EXPECT_NE(presenter.last().text.find(" (nr. " + std::to_string(ENOSPC) + ")."), std::string::npos)
        << presenter.last().text;
}

TEST_F(TripEntryTest, FailedInsertOfANewTripIsNotASave)
{
    // March holds one trip on the 1st from 1 to 5.
    test::WriteTripMonth(folder, 3, 2004, {{1, 1, 5}});
    const auto before = test::FolderSnapshot(folder);
    // Every write fails.
    SetWriteFaultHookForTesting([](std::size_t) { return false; });
    presenter.answer(kAnswerYes);  // it starts where the trip before did not end
    TripEntryOutcome out = SaveTripEntry(Typed("01-03-04", "10", "20", ""), {}, context);
    SetWriteFaultHookForTesting({});
    EXPECT_FALSE(out.saved);
    EXPECT_TRUE(out.storeFailed);
    EXPECT_EQ(test::FolderSnapshot(folder), before);
}

TEST_F(TripEntryTest, ChangedTripOpensWithWhatItHolds)
{
    // The tuple is day, begin, end, distance, decimals, with decimals 1, so 1234 is 123.4.
    TripRecord r = test::MakeTrip({11, 1234, 1567, -1, 1}, 3, 2004);
    r.remark = "werk";
    r.route = "<onbekend>";
    r.businessTravel = -1;
    r.tripKind = 2;
    r.fixedAmount = 25.0f;
    r.ratePerDistance = -1.0f;
    r.income = -1;
    // Stored in whole units, with a distance but no end.
    TripRecord lone = test::MakeTrip({12, 2000, -1, 35}, 3, 2004);
    lone.businessTravel = 0;
    lone.tripKind = 0;
    WriteAll(test::TripFile(folder, 3, 2004), r.encode() + lone.encode());

    std::optional<TripEntryForm> form = LoadTripRecordForModify(context, test::TripFile(folder, 3, 2004), 1);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->input.dateText, "11-03-04");
    // The remark is shown with a capital first letter.
    EXPECT_EQ(form->input.remarkText, "Werk");
    // businessTravel -1 with tripKind 2 reads back as Commuting.
    EXPECT_EQ(form->input.kind, TripKind::Commuting);
    EXPECT_EQ(form->input.beginText, "123.4");
    EXPECT_EQ(form->input.endText, "156.7");
    // The record holds no distance; "33.3" is 156.7 minus 123.4.
    EXPECT_EQ(form->input.distanceText, "33.3");
    // A stored "<onbekend>" opens as the standard route.
    EXPECT_EQ(form->input.routeText, kStandardRoute);
    EXPECT_EQ(form->input.addressText, "");
    EXPECT_EQ(form->input.money.fixedAmount, 25.0f);
    // The loaded end is kept in the mode, so the save can tell whether it changed.
    EXPECT_EQ(form->mode.oldEndTenths, 1567);

    form = LoadTripRecordForModify(context, test::TripFile(folder, 3, 2004), 2);
    ASSERT_TRUE(form);
    // businessTravel 0 with tripKind 0 reads back as Private.
    EXPECT_EQ(form->input.kind, TripKind::Private);
    EXPECT_EQ(form->input.beginText, "2000");
    EXPECT_EQ(form->input.distanceText, "35");
    EXPECT_EQ(form->mode.oldEndTenths, -1);

    // Only two records exist, so loading a third refuses and says so.
    EXPECT_FALSE(LoadTripRecordForModify(context, test::TripFile(folder, 3, 2004), 3));
    EXPECT_EQ(presenter.last().text, MissingRecordMessage());
}

// --- After the store -----------------------------------------------------------------------

TEST_F(TripEntryTest, ListsAreUpdatedOnceTheTripIsInAndTheOutsideNoticeFollows)
{
    TripEntryInput in = Typed("01-02-04", "", "", "10");
    in.remarkText = "klant";
    in.routeText = "a12";
    in.addressText = "dorpsstraat 1";
    const ShownReportPeriod march{"01/03/04", "31/03/04"};
    // The window shows March, and the trip is dated in February.
    TripEntryOutcome out = SaveTripEntry(in, {}, context, march);
    ASSERT_TRUE(out.saved);
    EXPECT_TRUE(out.outsidePeriodNoticeShown);
    EXPECT_EQ(presenter.last().text, OutsideShownPeriodNotice());
    // Lists store place names with a capital first letter and look them up by lower-case names.
    EXPECT_EQ(LoadOrigins(context.listFolder()), std::vector<std::string>{"Utrecht"});
    EXPECT_EQ(LoadRemarks(context.listFolder()), std::vector<std::string>{"Klant"});
    // The routes of a from–to pair start with the standard route, followed by the typed one.
    EXPECT_EQ(LoadRoutes(context.listFolder(), "utrecht", "arnhem"), (std::vector<std::string>{"Standaard", "A12"}));
    EXPECT_EQ(LoadAddresses(context.listFolder(), "arnhem"), std::vector<std::string>{"Dorpsstraat 1"});

    // Unticked "MRU-lijsten vernieuwen" leaves the lists alone.
    in.fromText = "Zeist";
    in.updateLists = false;
    presenter.clear();
    // The shown period now covers the trip's date, so no notice is shown.
    ASSERT_TRUE(SaveTripEntry(in, {}, context, {"01/02/04", "29/02/04"}).saved);
    EXPECT_TRUE(presenter.messages().empty());
    EXPECT_EQ(LoadOrigins(context.listFolder()), std::vector<std::string>{"Utrecht"});
}

// --- Completing the distance figures while typing ---------------------------------------------

TEST(TripCompletion, FiguresCompleteEachOther)
{
    // The distance is the end minus the begin; it is shown with one decimal even for whole
    // readings.
    DistanceCompletion c = CompleteFromReadings("12345", "12360", false);
    EXPECT_EQ(c.field, TripField::Totaal);
    EXPECT_EQ(c.text, "15.0");
    // An end below the begin completes nothing.
    EXPECT_EQ(CompleteFromReadings("12360", "12345", false).text, "");

    // With no end, the end is the begin plus the distance: 12345.5 plus 10.
    c = CompleteFromDistance("12345.5", "", "10", false);
    EXPECT_EQ(c.field, TripField::Eindstand);
    EXPECT_EQ(c.text, "12355.5");
    // With no begin, the begin is the end minus the distance, and the flag says the begin came
    // from the distance.
    c = CompleteFromDistance("", "1035", "35", false);
    EXPECT_EQ(c.field, TripField::Beginstand);
    EXPECT_EQ(c.text, "1000.0");
    EXPECT_TRUE(c.beginFromDistance);
    EXPECT_EQ(CompleteFromDistance("", "", "35", false).field, TripField::None);

    // Leaving the begin fills a blank end with the begin plus the distance; a whole result carries
    // no decimal here.
    EXPECT_EQ(CompleteOnBeginLeft("1000", "", "35").text, "1035");
    // A comma is taken as the decimal separator: 1000 plus 3.5.
    EXPECT_EQ(CompleteOnBeginLeft("1000", "", "3,5").text, "1003.5");
    // An end that is already filled is left alone.
    EXPECT_EQ(CompleteOnBeginLeft("1000", "1040", "35").field, TripField::None);
}

// --- The closing trip log: one question for a start that does not fit ---------------------------

std::string ChainQuestion(const std::string& start, const char* relation, const std::string& other)
{
    // Builds the expected Yes/No question. Readings are shown with a decimal comma.
    return "De beginstand " + start + " " + relation + " (" + other + "). Toch opslaan?";
}

TEST_F(TripEntryTest, StartThatDoesNotFitTheTripsAroundItAsksBeforeStoring)
{
    struct Case {
        const char* date;
        const char* begin;
        const char* end;
        const char* distance;
        std::string question;  // "" none
    };
    const std::string below = "ligt onder de eindstand van de vorige rit";
    const std::string above = "ligt boven de beginstand van de volgende rit";
    const std::string breaks = "sluit niet aan op de eindstand van de vorige rit";
    // The decimal reading "1050,5" breaks the chain from 1050,0 by half a unit. "1200" both breaks
    // from 1050 and lies above 1100, yet only the "above" question is asked.
    const Case cases[] = {
        {"15-02-04", "1050", "1080", "", ""},
        {"15-02-04", "1060", "1080", "", ChainQuestion("1060,0", breaks.c_str(), "1050,0")},
        {"15-02-04", "1050,5", "1080", "", ChainQuestion("1050,5", breaks.c_str(), "1050,0")},
        {"15-02-04", "900", "950", "", ChainQuestion("900,0", below.c_str(), "1050,0")},
        {"15-02-04", "1200", "1250", "", ChainQuestion("1200,0", above.c_str(), "1100,0")},
        // The trip before lies in the month before.
        {"05-02-04", "500", "600", "", ""},
        {"05-02-04", "450", "600", "", ChainQuestion("450,0", below.c_str(), "500,0")},
        // Without a start reading there is nothing to compare.
        {"15-02-04", "", "", "30", ""},
        // A day's later trip with a lower start goes before it, so it is the next one.
        {"10-02-04", "990", "1000", "", ChainQuestion("990,0", breaks.c_str(), "500,0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.begin);
        // Rewritten before every case, so each case starts from the same three trips: January 28th
        // ending at 500, February 10th at 1000–1050 and February 20th at 1100–1150.
        test::WriteTripMonth(folder, 1, 2004, {{28, 400, 500}});
        test::WriteTripMonth(folder, 2, 2004, {{10, 1000, 1050}, {20, 1100, 1150}});
        presenter.clear();
        // A Yes is queued only for a case that expects a question.
        if (!c.question.empty())
            presenter.answer(kAnswerYes);
        const TripEntryOutcome out = SaveTripEntry(Typed(c.date, c.begin, c.end, c.distance), {}, context);
        EXPECT_TRUE(out.saved);
        if (c.question.empty()) {
            EXPECT_TRUE(presenter.messages().empty()) << presenter.last().text;
        } else {
            ASSERT_EQ(presenter.messages().size(), 1u);
            EXPECT_EQ(presenter.last().text, c.question);
            // The question shows Yes and No buttons with the question icon.
            EXPECT_EQ(presenter.last().buttons, kButtonsYesNo);
            EXPECT_EQ(presenter.last().icon, kIconQuestion);
        }
    }
}

TEST_F(TripEntryTest, NoToTheChainQuestionKeepsTheWindowOpenAndStoresNothing)
{
    // The trip before the typed one ends at 86353.
    test::WriteTripMonth(folder, 2, 2004, {{10, 86300, 86353}});
    const auto before = test::FolderSnapshot(env.root());
    presenter.answer(kAnswerNo);
    const TripEntryOutcome out = SaveTripEntry(Typed("15-02-04", "50000", "50010", ""), {}, context);
    EXPECT_FALSE(out.saved);
    EXPECT_FALSE(out.storeFailed);
    // No puts the focus back on the begin reading.
    EXPECT_EQ(out.focus, TripField::Beginstand);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text,
              "De beginstand 50000,0 ligt onder de eindstand van de vorige rit (86353,0). Toch opslaan?");
    EXPECT_EQ(test::FolderSnapshot(env.root()), before);
}

TEST_F(TripEntryTest, ChangedTripIsComparedWithoutItselfAndNotAskedAgainWhenItKeepsItsPlace)
{
    // The second trip already starts elsewhere; changing its route asks nothing.
    test::WriteTripMonth(folder, 2, 2004, {{10, 1000, 1050}, {20, 1100, 1150}});
    const std::filesystem::path file = test::TripFile(folder, 2, 2004);
    std::optional<TripEntryForm> form = LoadTripRecordForModify(context, file, 2);
    ASSERT_TRUE(form);
    form->input.routeText = "A12";
    // Only the route changes and the trip keeps its place, so the old gap is not asked about
    // again.
    EXPECT_TRUE(SaveTripEntry(form->input, form->mode, context).saved);
    EXPECT_TRUE(presenter.messages().empty());

    // Moving its start to close the gap compares with the first trip, not with itself.
    form = LoadTripRecordForModify(context, file, 2);
    ASSERT_TRUE(form);
    // It now starts at 1050, where the first trip ends, so there is nothing to ask. Its own old
    // start of 1100 is not counted as the next trip.
    form->input.beginText = "1050";
    EXPECT_TRUE(SaveTripEntry(form->input, form->mode, context).saved);
    EXPECT_TRUE(presenter.messages().empty());

    // The first trip has nothing before it, but a start above the next trip's start is asked about.
    form = LoadTripRecordForModify(context, file, 1);
    ASSERT_TRUE(form);
    // The first trip has no trip before it, but the second trip now starts at 1050.
    form->input.beginText = "1100";
    form->input.endText = "1120";
    presenter.answer(kAnswerNo);
    EXPECT_FALSE(SaveTripEntry(form->input, form->mode, context).saved);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text,
              "De beginstand 1100,0 ligt boven de beginstand van de volgende rit (1050,0). Toch opslaan?");
}

}  // namespace
}  // namespace odavo
