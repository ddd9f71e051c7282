/*
 * Tests the interest entry. SaveInterestEntry refuses bad input, appends new records to rente.dtb
 * and overwrites records loaded through LoadInterestForModify. The tests also cover the rate
 * helpers StepRate, RateText and InterestCanSave. Each file-based test first writes existing
 * records with InterestRecord::encode, then saves typed input through the shared context. It then
 * checks the outcome, the presenter's messages and the stored bytes. Refusals compare snapshot()
 * taken before and after the save, to show that nothing was written.
 */
#include "calc/calc_vehicle.h"
#include "calc/period_calculations.h"
#include "cost_entry_test_support.h"
#include "entry/interest_entry.h"
#include "entry/periodic_cost_entry.h"
#include "store/interest_record.h"
#include "store/record_codec.h"

#include <functional>

namespace odavo {
namespace {
namespace fs = std::filesystem;
using test::CostEntryTest;

// Builds the four typed texts of the interest form, leaving every other InterestInput field at its
// default, so each test sets only the flags it needs.
InterestInput InterestTyped(std::string from, std::string to, std::string amount, std::string rate)
{
    InterestInput in;
    in.fromText = std::move(from);
    in.toText = std::move(to);
    in.amountText = std::move(amount);
    in.rateText = std::move(rate);
    return in;
}

// Names the interest file inside the folder that CostEntryTest provides, so every test reads and
// writes the same path.
class InterestTest : public CostEntryTest {
protected:
    fs::path file() const { return folder / "rente.dtb"; }
};

// One refusal: setUp changes an otherwise valid input or the context, message yields the expected
// text when the test runs, focus is the field the outcome must point at, and clearField says
// whether that field is to be emptied.
struct InterestRefusalCase {
    const char* name;
    std::function<void(InterestInput&, CostEntryContext&)> setUp;
    std::function<std::string()> message;
    CostField focus;
    bool clearField = false;
};

class InterestRefusal : public InterestTest, public ::testing::WithParamInterface<InterestRefusalCase> {};

// Every case starts from the same valid 2004 entry beside a stored 2003 record, so the case's own
// change is the only reason for the refusal. Exactly one message must be shown.
TEST_P(InterestRefusal, ShowsItsMessageFocusesItsFieldAndWritesNothing)
{
    // Years are stored in the short form here: a saved "01-01-05" reads back as DateRecord{1, 1,
    // 5}.
    InterestRecord existing;
    existing.fromDate = {1, 1, 3};
    existing.toDate = {31, 12, 3};
    existing.rate = 5.0f;
    existing.amount = 15000.0f;
    test::WriteAll(file(), existing.encode());
    InterestInput in = InterestTyped("01-01-04", "31-12-04", "20000", "6.0");
    const InterestRefusalCase& c = GetParam();
    c.setUp(in, context);
    const auto before = snapshot();

    CostEntryOutcome out = SaveInterestEntry(in, {}, context);

    EXPECT_FALSE(out.saved);
    EXPECT_EQ(out.focus, c.focus);
    EXPECT_EQ(out.clearFocusField, c.clearField);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, c.message());
    EXPECT_EQ(snapshot(), before);
}

// "29-02-03" fails because 2003 has no leap day and "00-12-04" because day zero does not exist. An
// end equal to the start counts as wrong order. A closing date of 1-6-2003 lies before the start,
// so the begin date must change. A closing date of 1-6-2004 falls inside the period, so the end
// date must change, and both cases ask to clear the field. The closing date in the message pads
// day and month with a space, as in " 1- 6-2003". Thirty-nine nines overflow the amount field.
const InterestRefusalCase kInterestRefusals[] = {
    {"FirstDayDoesNotExist", [](auto& in, auto&) { in.fromText = "29-02-03"; },
     [] { return InvalidEntryDateMessage("29-02-03", "dd/MM/yy"); }, CostField::Van},
    {"LastDayDoesNotExist", [](auto& in, auto&) { in.toText = "00-12-04"; },
     [] { return InvalidEntryDateMessage("00-12-04", "dd/MM/yy"); }, CostField::Tot},
    {"EndBeforeStart", [](auto& in, auto&) { in.toText = "01-01-04"; }, [] { return PeriodOrderMessage(); },
     CostField::Van},
    {"StartAfterClosingDate", [](auto&, auto& cx) { cx.dates.closeDate = DateRecord{1, 6, 2003}; },
     [] { return VehicleClosedMessage(" 1- 6-2003", ClosingRemedy::BeginDate); }, CostField::Van, true},
    {"EndAfterClosingDate", [](auto&, auto& cx) { cx.dates.closeDate = DateRecord{1, 6, 2004}; },
     [] { return VehicleClosedMessage(" 1- 6-2004", ClosingRemedy::EndDate); }, CostField::Tot, true},
    {"AmountWithLetters", [](auto& in, auto&) { in.amountText = "20.000,-"; }, [] { return InvalidCostsMessage(); },
     CostField::Bedrag},
    {"AmountZero", [](auto& in, auto&) { in.amountText = "0"; }, [] { return ZeroPeriodicAmountMessage(); },
     CostField::Bedrag},
    {"AmountBeyondTheField", [](auto& in, auto&) { in.amountText = std::string(39, '9'); },
     [] { return InvalidCostsMessage(); }, CostField::Bedrag},
    {"RateWithPercentSign", [](auto& in, auto&) { in.rateText = "6%"; }, [] { return InvalidRateMessage(); },
     CostField::Rente},
    {"RateNegative", [](auto& in, auto&) { in.rateText = "-1"; }, [] { return InvalidRateMessage(); },
     CostField::Rente},
    {"RateEmpty", [](auto& in, auto&) { in.rateText = ""; }, [] { return InvalidRateMessage(); }, CostField::Rente},
};

// Each instance takes its case's name, so a failure reports as
// Checks/InterestRefusal.FirstDayDoesNotExist and so on.
INSTANTIATE_TEST_SUITE_P(Checks, InterestRefusal, ::testing::ValuesIn(kInterestRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// "6,0" with a decimal comma is accepted and shown back as "6.0". The new record goes after the
// existing one, so it gets number 2.
TEST_F(InterestTest, NewRecordIsAppendedFieldByFieldAndGivesTheYearsInterest)
{
    InterestRecord first;
    first.fromDate = {1, 1, 3};
    first.toDate = {31, 12, 3};
    first.rate = 5.0f;
    first.amount = 15000.0f;
    test::WriteAll(file(), first.encode());

    CostEntryOutcome out = SaveInterestEntry(InterestTyped("01-01-05", "31-12-05", "20000", "6,0"), {}, context);

    ASSERT_TRUE(out.saved);
    EXPECT_EQ(out.number, 2);  // in the order of entry
    EXPECT_EQ(out.secondAmountText, "6.0");
    const std::string bytes = test::ReadAll(file());
    // A record holds two 6-byte dates at 0 and 6, the rate as a float at 12 and the amount at 16.
    // Zero bytes fill 20 to 25, a zero int16 sits at 26 and zero bytes fill 28 to 41.
    ASSERT_EQ(bytes.size(), 2 * InterestRecord::kLength);
    const std::string r = bytes.substr(InterestRecord::kLength);
    EXPECT_EQ(ReadDateRecord(r, 0), (DateRecord{1, 1, 5}));
    EXPECT_EQ(ReadDateRecord(r, 6), (DateRecord{31, 12, 5}));
    EXPECT_EQ(ReadFloat32(r, 12), 6.0f);
    EXPECT_EQ(ReadFloat32(r, 16), 20000.0f);
    EXPECT_EQ(r.substr(20, 6), std::string(6, '\0'));
    EXPECT_EQ(ReadInt16(r, 26), 0);
    EXPECT_EQ(r.substr(28, 14), std::string(14, '\0'));

    // 20000 at 6 % over the 365 days of 2005 is 1200 in the period figures.
    CalcVehicle vehicle;
    vehicle.folder = folder;
    EXPECT_NEAR(InterestSum(vehicle, DateRecord{1, 1, 2005}, DateRecord{31, 12, 2005}), 1200.0f, 0.01f);
}

// With perCalendarMonth set, the amount is counted per month. January to June 2004 sums to 6 × 50
// = 300, and the entered rate of 4.5 is still stored. The shown July report lies after the saved
// period, so the outside-period notice appears.
TEST_F(InterestTest, PerCalendarMonthKeepsTheRateItShowedAndNoticesOutsideThePeriod)
{
    InterestInput in = InterestTyped("01-01-04", "30-06-04", "50", "4.5");
    in.perCalendarMonth = true;
    const ShownReportPeriod july{"01/07/04", "31/07/04"};
    CostEntryOutcome out = SaveInterestEntry(in, {}, context, july);
    ASSERT_TRUE(out.saved);
    EXPECT_TRUE(out.outsidePeriodNoticeShown);
    EXPECT_EQ(presenter.last().text, OutsideShownPeriodNotice());
    const InterestRecord r = InterestRecord::decode(test::ReadAll(file()));
    EXPECT_EQ(r.perCalendarMonth, 1);
    EXPECT_EQ(r.rate, 4.5f);
    CalcVehicle vehicle;
    vehicle.folder = folder;
    EXPECT_NEAR(InterestSum(vehicle, DateRecord{1, 1, 2004}, DateRecord{30, 6, 2004}), 300.0f, 0.01f);
}

// Both stored records are identical, so only an unchanged first record's bytes prove that the
// change touched record 2 alone. The four-digit year 2004 is still shown as "04".
TEST_F(InterestTest, ChangeKeepsAStoredRateOfTwoDecimals)
{
    InterestRecord r;
    r.fromDate = {1, 1, 2004};  // a four-digit year, as conversions write
    r.toDate = {31, 12, 4};
    r.rate = 4.75f;
    r.amount = 10000.0f;
    test::WriteAll(file(), r.encode() + r.encode());

    std::optional<InterestForm> form = LoadInterestForModify(context, file(), 2);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->input.fromText, "01-01-04");
    EXPECT_EQ(form->input.rateText, "4.75");
    EXPECT_EQ(form->input.amountText, "10000.00");
    form->input.amountText = "12000";
    ASSERT_TRUE(SaveInterestEntry(form->input, form->mode, context).saved);
    const std::string bytes = test::ReadAll(file());
    EXPECT_EQ(bytes.substr(0, InterestRecord::kLength), r.encode());  // the other record untouched
    const InterestRecord changed = InterestRecord::decode(bytes.substr(InterestRecord::kLength));
    EXPECT_EQ(changed.rate, 4.75f);
    EXPECT_EQ(changed.amount, 12000.0f);

    // Only two records exist, so asking for number 3 fails and shows the missing-record message.
    EXPECT_FALSE(LoadInterestForModify(context, file(), 3));
    EXPECT_EQ(presenter.last().text, MissingRecordMessage());
}

// Steps are 0.1. Going up stops at 25.0, and going down stops at 0.0. A negative rate stepping up
// yields 0.1, as if it were 0, and a decimal comma is read like a point. RateText shows at least
// one decimal and more only when the value has them, so 0.125 keeps three.
TEST(InterestRate, StepsAndShownForm)
{
    EXPECT_EQ(StepRate("24.9", true), "25.0");
    EXPECT_EQ(StepRate("25.0", true), "25.0");
    EXPECT_EQ(StepRate("0.0", false), "0.0");
    EXPECT_EQ(StepRate("6.0", false), "5.9");
    EXPECT_EQ(StepRate("-3", true), "0.1");
    EXPECT_EQ(StepRate("4,7", true), "4.8");
    EXPECT_EQ(RateText(6.0f), "6.0");
    EXPECT_EQ(RateText(4.75f), "4.75");
    EXPECT_EQ(RateText(0.125f), "0.125");
}

// With "-" as the separator, the mask "__-__-__" counts as no date, so an unfilled date blocks
// saving just as an empty rate does.
TEST(InterestCanSave, NeedsBothDatesAmountAndRate)
{
    InterestInput in = InterestTyped("01-01-04", "31-12-04", "1", "6.0");
    EXPECT_TRUE(InterestCanSave(in, "-"));
    in.toText = "__-__-__";
    EXPECT_FALSE(InterestCanSave(in, "-"));
    in.toText = "31-12-04";
    in.rateText.clear();
    EXPECT_FALSE(InterestCanSave(in, "-"));
}

}  // namespace
}  // namespace odavo
