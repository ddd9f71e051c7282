/*
 * Tests the periodic cost entry and the sorting of PERIODK.DTB. SavePeriodicCostEntry validates
 * typed input field by field and refuses with one message and a focused field, leaving the file
 * unchanged. On success it writes or overwrites a fixed-length record and then sorts the file.
 * SortPeriodicFile groups records by the first letter of the description and orders each group by
 * start date. It replaces the file only when writing succeeds and refuses a file whose length is
 * damaged. Further tests cover default dates, the recent-description list, loading a record to
 * change it, and the notice for a period outside the shown report.
 */
#include "cost_entry_test_support.h"
#include "entry/periodic_cost_entry.h"
#include "foundation/atomic_file.h"
#include "foundation/recent_list.h"
#include "store/record_codec.h"

#include <functional>

namespace odavo {
namespace {
namespace fs = std::filesystem;
using test::CostEntryTest;

// Builds a stored record directly. Dates are kept as "dd/MM/yy" text with slashes, unlike the
// typed form, which uses dashes.
PeriodicCostRecord Periodic(const std::string& from, const std::string& to, float amount, const std::string& description)
{
    PeriodicCostRecord r;
    r.fromDate = from;
    r.toDate = to;
    r.amount = amount;
    r.description = description;
    return r;
}

// Builds the typed form texts. Flags such as income, business and perCalendarMonth are left at
// their defaults, so each test sets them itself.
PeriodicCostInput PeriodicCostTyped(std::string from, std::string to, std::string amount, std::string description)
{
    PeriodicCostInput in;
    in.fromText = std::move(from);
    in.toText = std::move(to);
    in.amountText = std::move(amount);
    in.descriptionText = std::move(description);
    return in;
}

// Lists each record as "description fromDate" in file order, so one comparison checks both the
// contents and the sort order.
std::vector<std::string> Descriptions(const fs::path& file)
{
    std::vector<std::string> out;
    for (const std::string& r : ReadAllRecords(file, PeriodicCostRecord::kLength).records) {
        const PeriodicCostRecord p = PeriodicCostRecord::decode(r);
        out.push_back(p.description + " " + p.fromDate);
    }
    return out;
}

// Names the periodic cost file inside the folder that CostEntryTest provides.
class PeriodicCostTest : public CostEntryTest {
protected:
    fs::path file() const { return folder / "PERIODK.DTB"; }
};

// --- Refusals ------------------------------------------------------------------------------------

struct PeriodicCostRefusalCase {
    const char* name;
    std::function<void(PeriodicCostInput&, CostEntryContext&)> setUp;
    std::function<std::string()> message;
    CostField focus;
    bool clearField = false;
};

class PeriodicCostRefusal : public PeriodicCostTest, public ::testing::WithParamInterface<PeriodicCostRefusalCase> {};

// One stored record and one valid typed entry are the starting point, so each case's single change
// is what makes the save fail.
TEST_P(PeriodicCostRefusal, ShowsItsMessageFocusesItsFieldAndWritesNothing)
{
    test::WriteAll(file(), Periodic("01/01/04", "31/12/04", 600, "Verzekering").encode());
    PeriodicCostInput in = PeriodicCostTyped("01-01-04", "31-12-04", "120", "Wegenbelasting");
    const PeriodicCostRefusalCase& c = GetParam();
    c.setUp(in, context);
    const auto before = snapshot();

    CostEntryOutcome out = SavePeriodicCostEntry(in, {}, context);

    EXPECT_FALSE(out.saved);
    EXPECT_EQ(out.focus, c.focus);
    EXPECT_EQ(out.clearFocusField, c.clearField);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, c.message());
    EXPECT_EQ(snapshot(), before);
}

// "31-04-04" fails because April has 30 days, and "3_-12-04" is a half-typed mask. A start and end
// on the same day count as wrong order, so the period must span more than one day. When both dates
// lie after the closing date, the begin date is blamed. The closing date pads only the
// single-digit month, as in "30- 6-2004". A negative amount is refused here, although income is
// stored as a negative value. Eighty-one characters exceed the 80 of the description field.
const PeriodicCostRefusalCase kPeriodicCostRefusals[] = {
    {"FirstDayDoesNotExist", [](auto& in, auto&) { in.fromText = "31-04-04"; },
     [] { return InvalidEntryDateMessage("31-04-04", "dd/MM/yy"); }, CostField::Van},
    {"LastDayHalfTyped", [](auto& in, auto&) { in.toText = "3_-12-04"; },
     [] { return InvalidEntryDateMessage("3_-12-04", "dd/MM/yy"); }, CostField::Tot},
    {"SameDayTwice",
     [](auto& in, auto&) {
         in.fromText = "01-03-04";
         in.toText = "01-03-04";
     },
     [] { return PeriodOrderMessage(); }, CostField::Van},
    {"EndBeforeStart", [](auto& in, auto&) { in.toText = "31-12-03"; }, [] { return PeriodOrderMessage(); },
     CostField::Van},
    {"StartAfterClosingDate",
     [](auto& in, auto& cx) {
         cx.dates.closeDate = DateRecord{31, 12, 2003};
         in.toText = "31-12-05";
     },
     [] { return VehicleClosedMessage("31-12-2003", ClosingRemedy::BeginDate); }, CostField::Van, true},
    {"EndAfterClosingDate", [](auto&, auto& cx) { cx.dates.closeDate = DateRecord{30, 6, 2004}; },
     [] { return VehicleClosedMessage("30- 6-2004", ClosingRemedy::EndDate); }, CostField::Tot, true},
    {"AmountWithLetters", [](auto& in, auto&) { in.amountText = "honderd"; }, [] { return InvalidCostsMessage(); },
     CostField::Kosten},
    {"AmountNegative", [](auto& in, auto&) { in.amountText = "-120"; }, [] { return InvalidCostsMessage(); },
     CostField::Kosten},
    {"AmountBeyondTheField", [](auto& in, auto&) { in.amountText = std::string(40, '9'); },
     [] { return InvalidCostsMessage(); }, CostField::Kosten},
    {"AmountZero", [](auto& in, auto&) { in.amountText = "0,00"; }, [] { return ZeroPeriodicAmountMessage(); },
     CostField::Kosten},
    {"DescriptionLongerThanTheField", [](auto& in, auto&) { in.descriptionText = std::string(81, 'v'); },
     [] { return DescriptionTooLongMessage(80); }, CostField::Omschrijving},
};

// Each instance takes its case's name as the test name.
INSTANTIATE_TEST_SUITE_P(Checks, PeriodicCostRefusal, ::testing::ValuesIn(kPeriodicCostRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The sort ------------------------------------------------------------------------------------

TEST_F(PeriodicCostTest, SortGroupsDescriptionsByFirstLetterAndEachGroupByStart)
{
    // The records are written out of order on purpose: mixed case, a "<" description and start
    // dates across three years.
    test::WriteAll(file(), Periodic("01/01/04", "31/12/04", 600, "Verzekering").encode() +
                               Periodic("01/01/04", "31/12/04", 40, "ANWB").encode() +
                               Periodic("01/01/03", "31/12/03", 550, "verzekering").encode() +
                               Periodic("01/01/04", "31/12/04", 300, "Belasting").encode() +
                               Periodic("01/05/04", "30/04/05", 20, "Afkoop").encode() +
                               Periodic("01/01/02", "31/12/02", 10, "<onbekend>").encode());

    // The sort rewrites the file in place, and the returned result converts to true only on
    // success.
    ASSERT_TRUE(SortPeriodicFile(file()));

    // "<" comes before letters; ANWB and Afkoop share their first letter and
    // keep the order in which they first appeared; the two insurance records
    // are one group, the earlier start first.
    EXPECT_EQ(Descriptions(file()),
              (std::vector<std::string>{"<onbekend> 01/01/02", "ANWB 01/01/04", "Afkoop 01/05/04",
                                        "Belasting 01/01/04", "verzekering 01/01/03", "Verzekering 01/01/04"}));
    // Replaced through a file next to it: nothing is left behind.
    EXPECT_EQ(snapshot().size(), 1u);
}

// Each write fails while the fault hook returns false. The hook is reset right after the sort so
// that the later WriteAll in this test can write. The failure must leave the bytes as they were
// and report through the presenter.
TEST_F(PeriodicCostTest, FailedSortLeavesTheFileAsItWas)
{
    test::WriteAll(file(), Periodic("01/01/04", "31/12/04", 600, "Verzekering").encode() +
                               Periodic("01/01/04", "31/12/04", 40, "ANWB").encode());
    const auto before = snapshot();
    SetWriteFaultHookForTesting([](std::size_t) { return false; });  // a full disk
    const RecordFileResult sorted = SortPeriodicFile(file());
    SetWriteFaultHookForTesting({});
    EXPECT_FALSE(sorted);
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(presenter.messages().empty());

    // A damaged file is not sorted either.
    test::WriteAll(file(), test::ReadAll(file()) + "xyz");
    const auto damaged = snapshot();
    EXPECT_FALSE(SortPeriodicFile(file()));
    EXPECT_EQ(snapshot(), damaged);
}

// --- Storing ---------------------------------------------------------------------------------------

TEST_F(PeriodicCostTest, NewIncomeIsAppendedFieldByFieldAndSorted)
{
    // The stored amount becomes -120 because the entry is income, and the description is stored
    // trimmed and padded with spaces to 80 bytes. No shown period is passed, so no notice appears.
    test::WriteAll(file(), Periodic("01/01/04", "31/12/04", 600, "Verzekering").encode());
    PeriodicCostInput in = PeriodicCostTyped("01-03-04", "28-02-05", "120", " Bijdrage zaak ");
    in.income = true;
    in.business = true;
    in.perCalendarMonth = true;

    CostEntryOutcome out = SavePeriodicCostEntry(in, {}, context);

    ASSERT_TRUE(out.saved);
    EXPECT_TRUE(presenter.messages().empty());
    EXPECT_EQ(out.number, 2);
    const std::string bytes = test::ReadAll(file());
    // After sorting, the new "Bijdrage zaak" record comes first. Its layout is the two date texts
    // at 0 and 8, the amount at 16 and the description at 20. Zero bytes fill 100 to 219, followed
    // by int16 values at 220, 222, 224 and 226, with the two set flags giving 1. Zero bytes close
    // the record at 228 to 241.
    ASSERT_EQ(bytes.size(), 2 * PeriodicCostRecord::kLength);
    const std::string r = bytes.substr(0, PeriodicCostRecord::kLength);  // "B" sorts before "V"
    EXPECT_EQ(r.substr(0, 8), "01/03/04");
    EXPECT_EQ(r.substr(8, 8), "28/02/05");
    EXPECT_EQ(ReadFloat32(r, 16), -120.0f);
    EXPECT_EQ(r.substr(20, 80), "Bijdrage zaak" + std::string(67, ' '));
    EXPECT_EQ(r.substr(100, 120), std::string(120, '\0'));
    EXPECT_EQ(ReadInt16(r, 220), 0);
    EXPECT_EQ(ReadInt16(r, 222), 0);
    EXPECT_EQ(ReadInt16(r, 224), 1);
    EXPECT_EQ(ReadInt16(r, 226), 1);
    EXPECT_EQ(r.substr(228, 14), std::string(14, '\0'));
    // The trimmed description is also added to the recent list stored under this key.
    EXPECT_EQ(ReadRecentList("MRU\\1\\periodic"), std::vector<std::string>{"Bijdrage zaak"});
}

// Both the unfilled mask and the empty text count as no date. The start becomes today's date in
// the context, 15 March 2004, and the end becomes the last day of that year. Both are returned so
// the form can show them.
TEST_F(PeriodicCostTest, EmptyDatesAreTodayAndTheEndOfTheYear)
{
    CostEntryOutcome out = SavePeriodicCostEntry(PeriodicCostTyped("__-__-__", "", "50", "APK"), {}, context);
    ASSERT_TRUE(out.saved);
    EXPECT_EQ(out.dateText, "15-03-04");
    EXPECT_EQ(out.secondDateText, "31-12-04");
    EXPECT_EQ(Descriptions(file()), std::vector<std::string>{"APK 15/03/04"});
}

// Renaming "Verzekering" to "Autoverzekering" moves it into the A group, and there it follows
// ANWB.
TEST_F(PeriodicCostTest, ChangeOverwritesItsRecordAndSortsAgain)
{
    test::WriteAll(file(), Periodic("01/01/04", "31/12/04", 40, "ANWB").encode() +
                               Periodic("01/01/04", "31/12/04", 600, "Verzekering").encode());
    std::optional<PeriodicCostForm> form = LoadPeriodicCostForModify(context, file(), 2);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->input.fromText, "01-01-04");
    EXPECT_EQ(form->input.amountText, "600.00");
    form->input.descriptionText = "Autoverzekering";
    ASSERT_TRUE(SavePeriodicCostEntry(form->input, form->mode, context).saved);
    EXPECT_EQ(Descriptions(file()), (std::vector<std::string>{"ANWB 01/01/04", "Autoverzekering 01/01/04"}));

    EXPECT_FALSE(LoadPeriodicCostForModify(context, file(), 3));
    EXPECT_EQ(presenter.last().text, MissingRecordMessage());
}

// With March shown, a period from April to December gets the notice. A period from January to
// March, which covers March, gets no message.
TEST_F(PeriodicCostTest, NoticeWhenThePeriodLiesOutsideTheShownReport)
{
    const ShownReportPeriod march{"01/03/04", "31/03/04"};
    ASSERT_TRUE(SavePeriodicCostEntry(PeriodicCostTyped("01-04-04", "31-12-04", "50", "A"), {}, context, march).saved);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, OutsideShownPeriodNotice(true));
    presenter.clear();
    ASSERT_TRUE(SavePeriodicCostEntry(PeriodicCostTyped("01-01-04", "31-03-04", "50", "B"), {}, context, march).saved);
    EXPECT_TRUE(presenter.messages().empty());
}

}  // namespace
}  // namespace odavo
