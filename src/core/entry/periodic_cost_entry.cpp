/*
 * Validates and stores one period-related cost or income record, keeps the vehicle's periodic file
 * sorted, and loads a stored record back into the window. SavePeriodicCostEntry runs the date,
 * amount and description checks in that order. Each check writes its refusal into the shared
 * CostEntryOutcome and stops the save. The record is then built (a change starts from its stored
 * bytes), written, and the whole file is reordered by SortPeriodicFile, which decodes every record
 * and rewrites them in PeriodicSortOrder. LoadPeriodicCostForModify works the other way: it turns
 * a stored record into window text and sets the mode so the next save writes over that record.
 */
#include "entry/periodic_cost_entry.h"

#include "entry/cost_entry_common.h"
#include "entry/fuel_entry.h"
#include "foundation/cp1252.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "store/record_codec.h"

#include <algorithm>

namespace odavo {
namespace fs = std::filesystem;
namespace {

// The record length as an int, the type the record-file functions take.
constexpr int kPeriodicCostLength = static_cast<int>(PeriodicCostRecord::kLength);

// Windows-1252 lower case: A-Z, the accented capitals 0xC0-0xDE (not the
// multiplication sign 0xD7), and the four capitals of 0x8A-0x9F.
unsigned char cp1252Lower(unsigned char c)
{
    // Both ranges lower-case by adding 0x20, e.g. 'A' 0x41 becomes 0x61 and 0xC0 becomes 0xE0;
    // bytes from 0xDF up are returned as they are.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<unsigned char>(c + 0x20);
    // The capitals outside those ranges are mapped one by one; 0x9F is the only one whose lower
    // case is not 0x10 above it.
    switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
    }
}

// The grouping key: the description trimmed of spaces, converted to Windows-1252 and lowered byte
// by byte, so "  Verzekering" and "verzekering" share a key. The conversion must come first,
// because lowering works on single bytes and would leave multi-byte UTF-8 letters untouched.
std::string sortKey(const std::string& description)
{
    std::string key = Utf8ToCp1252(TrimmedView(description, " "));
    for (char& c : key)
        c = static_cast<char>(cp1252Lower(static_cast<unsigned char>(c)));
    return key;
}

// A record whose start date does not parse counts as day 0 when ordering.
std::int32_t startDay(const PeriodicCostRecord& r)
{
    const std::optional<DateRecord> date = ParseStorageDate(r.fromDate);
    return date ? DayNumber(*date) : 0;
}

}  // namespace

// Only emptiness is tested, so text of spaces alone enables OK; the real checks run on save.
bool PeriodicCostCanSave(const PeriodicCostInput& input)
{
    return !input.amountText.empty() && !input.descriptionText.empty();
}

std::string InvalidCostsMessage()
{
    return std::string("De ingevoerde kosten zijn ongeldig.") + kCrLf + kCrLf + "Oplossing:" + kCrLf +
           "-Controleer of er geen vreemde tekens in staan.";
}

std::string ZeroPeriodicAmountMessage()
{
    return std::string("U moet een bedrag invullen voor periodieke kosten.") + kCrLf + kCrLf + "Oplossing:" + kCrLf +
           "-Vul een bedrag in bij 'kosten' (meer dan 0)";
}

// The amount text as ReadAmountText returns it goes into `out` before any check, so a refused
// outcome carries it too. The zero test is exact equality on the parsed float.
std::optional<float> CheckPeriodAmount(std::string_view typed, CostField field, CostEntryOutcome& out)
{
    const AmountText amount = ReadAmountText(typed);
    out.amountText = amount.text;
    if (!amount.ok) {
        out = RefuseCostEntry(out, AmountRefusalMessage(amount, InvalidCostsMessage()), field);
        return std::nullopt;
    }
    if (amount.value == 0.0f) {
        out = RefuseCostEntry(out, ZeroPeriodicAmountMessage(), field);
        return std::nullopt;
    }
    return amount.value;
}

std::optional<CheckedPeriodAmount> CheckPeriodAndAmount(std::string_view fromText, std::string_view toText,
                                                        std::string_view amountText, CostField amountField,
                                                        const EntryDateSettings& settings, CostEntryOutcome& out)
{
    // When the dates are refused, the amount is not read and `out.amountText` stays as it was.
    const std::optional<PeriodDates> dates = CheckPeriodDates(fromText, toText, settings, out);
    if (!dates)
        return std::nullopt;
    const std::optional<float> amount = CheckPeriodAmount(amountText, amountField, out);
    if (!amount)
        return std::nullopt;
    return CheckedPeriodAmount{*dates, *amount};
}

// Example: descriptions "Wegenbelasting", "Aanschaf", "wasstraat", "wegenbelasting" give the
// groups wegenbelasting {0,3}, aanschaf {1} and wasstraat {2}. Ordered by first code, 'a' comes
// first and the two 'w' groups keep their first-appearance order, so the result is 1, 0, 3, 2,
// with 0 and 3 ordered by start day.
std::vector<std::size_t> PeriodicSortOrder(const std::vector<PeriodicCostRecord>& records)
{
    struct Group {
        std::string key;
        std::vector<std::size_t> members;
    };
    std::vector<Group> groups;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string key = sortKey(records[i].description);
        // A linear search over the groups found so far keeps them in first-appearance order, which
        // the stable sort below relies on.
        auto found = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.key == key; });
        if (found == groups.end())
            groups.push_back({key, {i}});
        else
            found->members.push_back(i);
    }
    // An empty key counts as code 0, so a group without description text comes before all others.
    const auto firstCode = [](const Group& g) { return g.key.empty() ? 0 : static_cast<unsigned char>(g.key[0]); };
    std::stable_sort(groups.begin(), groups.end(),
                     [&](const Group& a, const Group& b) { return firstCode(a) < firstCode(b); });
    std::vector<std::size_t> order;
    order.reserve(records.size());
    for (Group& g : groups) {
        // The start day is parsed again for every comparison.
        std::stable_sort(g.members.begin(), g.members.end(), [&](std::size_t a, std::size_t b) {
            return startDay(records[a]) < startDay(records[b]);
        });
        order.insert(order.end(), g.members.begin(), g.members.end());
    }
    return order;
}

RecordFileResult SortPeriodicFile(const fs::path& file)
{
    // ReorderRecords hands over the file's fixed-length records as byte strings and rewrites the
    // file in the index order the lambda returns.
    return ReorderRecords(file, kPeriodicCostLength, [](const std::vector<std::string>& bytes) {
        std::vector<PeriodicCostRecord> records;
        records.reserve(bytes.size());
        for (const std::string& b : bytes)
            records.push_back(PeriodicCostRecord::decode(b));
        return PeriodicSortOrder(records);
    });
}

CostEntryOutcome SavePeriodicCostEntry(const PeriodicCostInput& input, const CostEntryMode& mode,
                                       const CostEntryContext& context, const ShownReportPeriod& period)
{
    CostEntryOutcome out;
    // 1.-3. The dates: valid, in order, not after the closing date; 5.-7. the
    // amount: a number, not 0 (income is made negative below).
    const std::optional<CheckedPeriodAmount> checked =
        CheckPeriodAndAmount(input.fromText, input.toText, input.amountText, CostField::Kosten, context.dates, out);
    // `out` already holds the refusal from the failed check.
    if (!checked)
        return out;
    const PeriodDates& dates = checked->dates;
    const float amount = checked->amount;

    // 8. The description.
    const std::string description(TrimmedView(input.descriptionText));
    // The description is limited to kPeriodicDescriptionSize; a refusal ends the save here.
    if (!CheckDescription(description, kPeriodicDescriptionSize, out))
        return out;
    // An empty description, or one equal to kUnknownRecordText, is stored as kUnknownRecordText
    // and is not added to the recent items.
    const bool remember = !description.empty() && description != kUnknownRecordText;

    // 4., 9. The record; a change starts from its stored bytes.
    const std::string stored = StoredRecordBytes(mode, kPeriodicCostLength);
    // For a change, every field not assigned below keeps its stored value. The two extension word
    // ranges are cleared on every save.
    PeriodicCostRecord r = PeriodicCostRecord::decodeOrNew(stored);
    r.fromDate = FormatStorageDate(dates.from);
    r.toDate = FormatStorageDate(dates.to);
    // Income is stored as a negative amount; LoadPeriodicCostForModify reads the sign back as the
    // income choice.
    r.amount = input.income ? -amount : amount;
    r.description = remember ? description : kUnknownRecordText;
    r.extensionWords0to1 = {};
    r.business = input.business ? 1 : 0;
    r.perCalendarMonth = input.perCalendarMonth ? 1 : 0;
    r.extensionWords4to10 = {};

    // 10.-11. Store, then sort.
    if (!StoreSingleFileRecord(mode, VehicleRecordFile(context.vehicleFolder, kPeriodicCostFile), kPeriodicCostLength, r.encode(),
                               out))
        return out;
    if (remember)
        RememberRecentItem(context, "periodic", description);
    // The record is in; a sort that fails has said why and left it where it was written.
    SortPeriodicFile(out.file);

    // Only a new record can trigger the outside-period notice; a change never does.
    if (!mode.modify)
        out.outsidePeriodNoticeShown = TellWhenOutsideShownPeriod(dates.from, dates.to, period, true);
    return out;
}

std::optional<PeriodicCostForm> LoadPeriodicCostForModify(const CostEntryContext& context, const fs::path& file,
                                                          std::int32_t recordIndex, std::string_view expected)
{
    // RecordToChange decides whether the record exists and matches `expected`; when it does not,
    // nothing is returned.
    const std::optional<RecordIdentity> loaded = RecordToChange(file, kPeriodicCostLength, recordIndex, expected);
    if (!loaded)
        return std::nullopt;
    const PeriodicCostRecord record = PeriodicCostRecord::decode(loaded->bytes);
    PeriodicCostForm form;
    PeriodicCostInput& in = form.input;
    // A stored date that does not parse is shown as an empty field.
    const auto displayed = [&](const std::string& storage) {
        const std::optional<DateRecord> date = ParseStorageDate(storage);
        return date ? DisplayDateText(*date, context.dates) : std::string();
    };
    in.fromText = displayed(record.fromDate);
    in.toText = displayed(record.toDate);
    in.income = record.amount < 0.0f;
    // The amount is shown without its sign and with two decimals, e.g. -12.5 becomes income with
    // "12.50".
    in.amountText = FormatFixed(in.income ? -record.amount : record.amount, 2);
    in.descriptionText = record.description;
    in.business = record.business != 0;
    in.perCalendarMonth = record.perCalendarMonth != 0;
    // Marks the form as a change of this record, so the next save writes over it instead of
    // appending.
    form.mode.changeOf(file, *loaded);
    return form;
}

}  // namespace odavo
