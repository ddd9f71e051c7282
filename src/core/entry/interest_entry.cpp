/*
 * Backs the interest window: when OK is enabled, how the rate buttons step and how a stored rate
 * is shown, then checking and storing an interest record and loading one back to change it.
 * SaveInterestEntry runs the shared period and amount checks, then the rate check, builds the
 * record (from its stored bytes when changing) and stores it in the vehicle's file. Any refusal
 * returns early, with `out` telling the window where the focus goes. LoadInterestForModify fills
 * the input the other way round.
 */
#include "entry/interest_entry.h"

#include "entry/fuel_entry.h"
#include "entry/periodic_cost_entry.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "store/interest_record.h"
#include "store/record_codec.h"
#include "store/record_file.h"

#include <algorithm>
#include <cmath>

namespace odavo {
namespace fs = std::filesystem;
namespace {

// The record length as the int the shared store helpers take.
constexpr int kInterestLength = static_cast<int>(InterestRecord::kLength);
constexpr double kHighestStep = 25.0;

}  // namespace

bool InterestCanSave(const InterestInput& input, std::string_view separator)
{
    return !IsEmptyDateText(input.fromText, separator) && !IsEmptyDateText(input.toText, separator) &&
           !input.amountText.empty() && !input.rateText.empty();
}

std::string InvalidRateMessage()
{
    return std::string("Het ingevoerde rente percentage is ongeldig.") + kCrLf + kCrLf + "Oplossing:" + kCrLf +
           "-Controleer of er geen vreemde tekens in staan.";
}

std::string StepRate(std::string_view rateText, bool up)
{
    // Text that is no number counts as 0, so up gives "0.1" and down gives "0.0".
    double value = ReadNumberAsDouble(NormalizeDecimalComma(rateText)).value_or(0.0);
    if (up) {
        // Worked: -3 up becomes 0, then 0.1; 24.95 up is capped at 25.0, and 25 stays 25.
        value = std::max(value, 0.0);
        if (value < kHighestStep)
            value = std::min(value + 0.1, kHighestStep);
    } else if (value > 0.0) {
        // Worked: 0.05 down gives 0.0, not a negative rate.
        value = std::max(value - 0.1, 0.0);
    }
    return FormatFixed(static_cast<float>(value), 1);
}

std::string RateText(float rate)
{
    const std::string oneDecimal = FormatFixed(rate, 1);
    // Worked: 6.0 reads back equal from "6.0" and is kept; 5.25 gives "5.3", which differs, so the
    // exact form is used.
    if (oneDecimal != "ERR/O" && ReadNumber(oneDecimal) == rate)
        return oneDecimal;
    return FloatDumpText(rate);
}

CostEntryOutcome SaveInterestEntry(const InterestInput& input, const CostEntryMode& mode,
                                   const CostEntryContext& context, const ShownReportPeriod& period)
{
    CostEntryOutcome out;
    // 1.-4. The dates: valid, in order, not after the closing date; 5. the
    // amount: a number, not 0.
    const std::optional<CheckedPeriodAmount> checked =
        CheckPeriodAndAmount(input.fromText, input.toText, input.amountText, CostField::Bedrag, context.dates, out);
    if (!checked)
        return out;
    const PeriodDates& dates = checked->dates;

    // 6. The rate, read the same way.
    const AmountText rate = ReadAmountText(input.rateText);
    // Handed back even on refusal, so the field shows the text with "." as checked.
    out.secondAmountText = rate.text;
    if (!rate.ok)
        return RefuseCostEntry(out, InvalidRateMessage(), CostField::Rente);

    // 7. The record; a change starts from its stored bytes.
    const std::string stored = StoredRecordBytes(mode, kInterestLength);
    InterestRecord r = InterestRecord::decodeOrNew(stored);
    r.fromDate = dates.from;
    r.toDate = dates.to;
    // A negative rate that passed the check is stored as 0.
    r.rate = std::max(rate.value, 0.0f);
    r.amount = checked->amount;
    // The extension words are cleared on every save, also when a stored record is changed.
    r.extensionWords0to2 = {};
    r.perCalendarMonth = input.perCalendarMonth ? 1 : 0;
    r.extensionWords4to10 = {};

    // 8.-9. Store.
    if (!StoreSingleFileRecord(mode, VehicleRecordFile(context.vehicleFolder, kInterestFile), kInterestLength, r.encode(),
                               out))
        return out;
    // Only a new record can bring the notice; a change never does.
    if (!mode.modify)
        out.outsidePeriodNoticeShown = TellWhenOutsideShownPeriod(dates.from, dates.to, period);
    return out;
}

std::optional<InterestForm> LoadInterestForModify(const CostEntryContext& context, const fs::path& file,
                                                  std::int32_t recordIndex, std::string_view expected)
{
    const std::optional<RecordIdentity> loaded = RecordToChange(file, kInterestLength, recordIndex, expected);
    if (!loaded)
        return std::nullopt;
    const InterestRecord record = InterestRecord::decode(loaded->bytes);
    InterestForm form;
    form.input.fromText = DisplayDateText(record.fromDate, context.dates);
    form.input.toText = DisplayDateText(record.toDate, context.dates);
    form.input.amountText = FormatFixed(record.amount, 2);
    form.input.rateText = RateText(record.rate);
    // Only the stored value 1 ticks the box; any other value leaves it clear.
    form.input.perCalendarMonth = record.perCalendarMonth == 1;
    form.mode.changeOf(file, *loaded);
    return form;
}

}  // namespace odavo
