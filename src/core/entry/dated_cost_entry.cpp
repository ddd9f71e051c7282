/*
 * Checks and stores the two kinds of dated cost, maintenance and other costs. They share one path,
 * which differs only in the odometer step, record layout, file extension, description size and
 * recent list. checkDatedCost runs the field checks in order and yields a Checked value.
 * encodeDatedCost lays that value over the stored bytes of a changed record, or over a new record.
 * saveDatedCost then writes it into the monthly file of its date, ordered by day.
 * LoadDatedCostForModify turns a stored record back into field texts and the mode a later save
 * needs.
 */
#include "entry/dated_cost_entry.h"

#include "entry/fuel_entry.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "store/odometer_lookup.h"
#include "store/record_codec.h"
#include "store/record_file.h"

#include <cmath>
#include <utility>

namespace odavo {
namespace fs = std::filesystem;
namespace {

// Odometer readings are stored as 32-bit floats: above this whole numbers
// are no longer kept exactly.

// The checked values of either window, before they become a record.
struct Checked {
    DateRecord date;
    std::string dateText;
    float odometer = 0.0f;
    float amount = 0.0f;
    std::string description;
    std::string rememberedDescription;  // "" when the list is not to learn it
};

// Steps 1-7 of either window; nullopt after a refusal (`out` says where the focus goes).
std::optional<Checked> checkDatedCost(DatedCostKind kind, const DatedCostInput& input, const CostEntryMode& mode,
                                      const CostEntryContext& context, CostEntryOutcome& out)
{
    const EntryDateSettings& ds = context.dates;
    Checked c;
    c.dateText = input.dateText;
    // A date left empty is today, as when the field loses the focus.
    if (IsEmptyDateText(c.dateText, ds.separator)) {
        c.dateText = DisplayDateText(ds.today, ds);
        out.dateText = c.dateText;
    }

    // 1. The date checks.
    EntryDateCheckResult dateCheck =
        RunEntryDateChecks(c.dateText, ds, EntryWindowKind::MaintenanceOrOther, mode.modify);
    // No message text is built here; only the focus and whether to empty the field come from the
    // date result.
    if (!dateCheck.accepted()) {
        out.focus = CostField::Datum;
        out.clearFocusField = dateCheck.clearField();
        return std::nullopt;
    }
    c.date = dateCheck.date;

    if (kind == DatedCostKind::Maintenance) {
        // 2. Digits only, and a reading the stored float holds exactly.
        const std::string& typed = input.odometerText;
        // Unreadable text becomes a value just above the limit, so it fails the range test too. A
        // typed 16777217 is refused, while 16777216 is accepted.
        const double reading = ReadNumberAsDouble(typed).value_or(kLargestExactReading + 1);
        if (typed.empty() || !IsDigitsText(typed) || reading > kLargestExactReading) {
            out = RefuseCostEntry(out, InvalidOdometerMessage(), CostField::Kilometerstand);
            return std::nullopt;
        }
        // 3. Against the neighbouring maintenance records; a change is not
        // compared with its own old reading.
        if (context.verifyKm >= 1 && context.verifyKm <= 12) {
            const bool fits = mode.modify ? OdometerFits(context.vehicleFolder, c.date, reading, "OVO", context.verifyKm,
                                                         LeftOutRecord{mode.file, mode.recordIndex})
                                          : OdometerFits(context.vehicleFolder, c.date, reading, "OVO", context.verifyKm);
            if (!fits) {
                out = RefuseCostEntry(out, OdometerMismatchMessage(), CostField::Kilometerstand);
                return std::nullopt;
            }
        }
        // 4.
        c.odometer = static_cast<float>(reading);
    }

    // 5. The amount (other costs: step 2, negated for income).
    const AmountText amount = ReadAmountText(input.amountText);
    out.amountText = amount.text;
    if (!amount.ok) {
        out = RefuseCostEntry(out, AmountRefusalMessage(amount, InvalidAmountMessage()), CostField::Prijs);
        return std::nullopt;
    }
    // Income of other costs is stored as a negative amount: 25,00 typed as income becomes -25.0.
    // Maintenance ignores the income flag.
    c.amount = kind == DatedCostKind::OtherCost && input.income ? -amount.value : amount.value;

    // 6. The description: maintenance keeps trailing blanks off by padding,
    // other costs trims; both learn a real description.
    const std::string trimmed(TrimmedView(input.descriptionText));
    const std::size_t size = DatedCostDescriptionSize(kind);
    if (!CheckDescription(trimmed, size, out))
        return std::nullopt;
    // Empty text and the placeholder itself both store the placeholder and leave
    // rememberedDescription empty.
    if (trimmed.empty() || trimmed == kUnknownRecordText) {
        c.description = kUnknownRecordText;
    } else {
        c.description = trimmed;
        c.rememberedDescription = trimmed;
    }
    return c;
}

std::string encodeDatedCost(DatedCostKind kind, const Checked& c, const DatedCostInput& input,
                            const std::string& stored)
{
    // 7. A change of a business record keeps its choice even when the
    // vehicle no longer shows it.
    const std::int16_t business = input.business ? 1 : 0;
    // The two kinds share these fields; only maintenance has an odometer.
    const auto encodeShared = [&](auto r) {
        r.day = c.date.day;
        r.amount = c.amount;
        r.description = c.description;
        r.extensionWords0to1 = {};
        r.business = business;
        r.extensionWords3to10 = {};
        return r.encode();
    };
    if (kind == DatedCostKind::Maintenance) {
        // decodeOrNew starts from the stored bytes of a change, so the bytes not set here stay as
        // they were.
        MaintenanceRecord r = MaintenanceRecord::decodeOrNew(stored);
        r.odometer = c.odometer;
        return encodeShared(std::move(r));
    }
    return encodeShared(OtherCostRecord::decodeOrNew(stored));
}

CostEntryOutcome saveDatedCost(DatedCostKind kind, const DatedCostInput& input, const CostEntryMode& mode,
                               const CostEntryContext& context, const ShownReportPeriod& period)
{
    CostEntryOutcome out;
    std::optional<Checked> checked = checkDatedCost(kind, input, mode, context, out);
    if (!checked)
        return out;
    const Checked& c = *checked;
    const int length = DatedCostRecordLength(kind);
    const std::string bytes = encodeDatedCost(kind, c, input, StoredRecordBytes(mode, length));

    // 8. Store: in place, moved (inserted before the old one goes), or inserted.
    const fs::path target =
        MonthFilePath(context.vehicleFolder, DatedCostExtension(kind), c.date.month, ExpandYear(c.date.year));
    const std::int16_t day = c.date.day;
    // True for existing records with a later day. An equal day does not count as later.
    auto goesBefore = [day](std::string_view existing) { return DatedCostGoesBefore(day, existing); };
    RecordFileResult stored;
    fs::path written = target;
    // The record stays in place only when the date text is the one it was loaded with. Any other
    // date moves it, possibly into another monthly file.
    if (mode.modify && c.dateText == mode.originalDateText) {
        written = mode.file;
        stored = WriteRecord(mode.file, length, mode.loaded(), bytes);
    } else if (mode.modify) {
        stored = MoveRecord(mode.file, mode.loaded(), target, length, bytes, goesBefore);
    } else {
        stored = InsertRecordInOrder(target, length, bytes, goesBefore);
    }
    // A changedElsewhere failure ends without a message here. Other failures are reported with a
    // space after the problem text.
    if (!stored && stored.changedElsewhere) {
        out.storeFailed = true;
        return out;
    }
    if (!stored)
        return StoreFailed(out, stored, written, true);

    out.saved = true;
    out.file = written;
    out.number = stored.number;
    if (!c.rememberedDescription.empty())
        RememberRecentItem(context, DatedCostRecentList(kind), c.rememberedDescription);
    // A change stops here: reminders and the outside-period notice apply only to new records.
    if (mode.modify)
        return out;
    // Other costs carry no reading: only date reminders can fire.
    CheckRemindersAfterEntry(kind == DatedCostKind::Maintenance ? c.odometer : 0.0f, c.dateText,
                             context.vehicleFolder, context.vehicleName);
    out.outsidePeriodNoticeShown = TellWhenOutsideShownPeriod(c.date, c.date, period);
    return out;
}

}  // namespace

std::optional<std::string> CheckNewDatedCostEntry(DatedCostKind kind, const DatedCostInput& input,
                                                  const CostEntryContext& context, CostEntryOutcome& out,
                                                  DateRecord& date)
{
    // Runs the same checks as a new record and encodes over empty bytes, without storing anything.
    // The checked date is handed back through date.
    const std::optional<Checked> checked = checkDatedCost(kind, input, CostEntryMode{}, context, out);
    if (!checked)
        return std::nullopt;
    date = checked->date;
    return encodeDatedCost(kind, *checked, input, {});
}

std::string_view DatedCostExtension(DatedCostKind kind)
{
    return kind == DatedCostKind::Maintenance ? "OVO" : "OVE";
}

int DatedCostRecordLength(DatedCostKind kind)
{
    return static_cast<int>(kind == DatedCostKind::Maintenance ? MaintenanceRecord::kLength
                                                               : OtherCostRecord::kLength);
}

const char* DatedCostRecentList(DatedCostKind kind)
{
    return kind == DatedCostKind::Maintenance ? "maint" : "misc";
}

std::size_t DatedCostDescriptionSize(DatedCostKind kind)
{
    return kind == DatedCostKind::Maintenance ? 240 : 320;
}

bool DatedCostCanSave(DatedCostKind kind, const DatedCostInput& input, std::string_view separator)
{
    return !IsEmptyDateText(input.dateText, separator) && !input.amountText.empty() &&
           !input.descriptionText.empty() && (kind != DatedCostKind::Maintenance || !input.odometerText.empty());
}

bool DatedCostGoesBefore(std::int16_t newDay, std::string_view existing)
{
    // Reads the day as a 16-bit value at offset 0 of the existing record.
    return ReadInt16(existing, 0) > newDay;
}

CostEntryOutcome SaveMaintenanceEntry(const DatedCostInput& input, const CostEntryMode& mode,
                                      const CostEntryContext& context, const ShownReportPeriod& period)
{
    return saveDatedCost(DatedCostKind::Maintenance, input, mode, context, period);
}

CostEntryOutcome SaveOtherCostEntry(const DatedCostInput& input, const CostEntryMode& mode,
                                    const CostEntryContext& context, const ShownReportPeriod& period)
{
    return saveDatedCost(DatedCostKind::OtherCost, input, mode, context, period);
}

std::optional<DatedCostForm> LoadDatedCostForModify(DatedCostKind kind, const CostEntryContext& context,
                                                    const fs::path& file, std::int32_t recordIndex,
                                                    std::string_view expected)
{
    const int length = DatedCostRecordLength(kind);
    const std::optional<DateRecord> month = MonthOfMonthlyFile(file);
    // A file name that does not parse as a monthly file sends RecordToChange an empty path. That
    // only shows the missing-data message and returns nullopt.
    const std::optional<RecordIdentity> loaded =
        month ? RecordToChange(file, length, recordIndex, expected) : RecordToChange({}, length, 0);
    if (!loaded)
        return std::nullopt;
    DatedCostForm form;
    DatedCostInput& in = form.input;
    std::int16_t day = 0;
    float amount = 0.0f;
    std::int16_t business = 0;
    if (kind == DatedCostKind::Maintenance) {
        const MaintenanceRecord r = MaintenanceRecord::decode(loaded->bytes);
        day = r.day;
        amount = r.amount;
        business = r.business;
        in.descriptionText = r.description;
        in.odometerText = FormatFixed(r.odometer, 0);
    } else {
        const OtherCostRecord r = OtherCostRecord::decode(loaded->bytes);
        day = r.day;
        amount = r.amount;
        business = r.business;
        in.descriptionText = r.description;
        // Income is recognised by a negative stored amount, and the amount text is then shown as
        // positive.
        in.income = r.amount < 0.0f;
    }
    in.amountText = FormatFixed(in.income ? -amount : amount, 2);
    in.business = business != 0;
    // The day comes from the record, and the month and year from the file name. month is set here,
    // because an unparsed name already returned nullopt above.
    in.dateText = DisplayDateText(DateRecord{day, month->month, ShortYear(month->year)}, context.dates);
    form.mode.changeOf(file, *loaded);
    // Kept so that saveDatedCost can tell a change of date from a save in place.
    form.mode.originalDateText = in.dateText;
    return form;
}

}  // namespace odavo
