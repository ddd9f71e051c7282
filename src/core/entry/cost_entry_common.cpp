/*
 * Helpers that the cost entry windows share: reading typed amounts and descriptions, checking
 * period dates, locating and storing records, and building refusals. Each window's save function
 * calls these checks in its own order. Each check fills a CostEntryOutcome and returns false or
 * nullopt on a refusal, after which the window stores through StoreSingleFileRecord or its own
 * store and reports failures with StoreFailed. ReadAmountText relies on keptToTheCent: it accepts
 * an amount only when the float lies within half a cent of what was typed, and otherwise offers
 * the nearest cent amounts on each side that can be kept.
 */
#include "entry/cost_entry_common.h"

#include "entry/fuel_entry.h"
#include "foundation/cp1252.h"
#include "foundation/file_names.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/program_settings.h"
#include "foundation/recent_list.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "store/active_vehicle.h"
#include "store/record_file.h"
#include "store/vehicle_config.h"
#include "store/vehicle_settings.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace odavo {
namespace fs = std::filesystem;
namespace {


// The float a 32-bit amount field keeps of `exact`, when the lists show it
// as `exact` to the cent.
std::optional<float> keptToTheCent(double exact)
{
    // Accepted only when the float differs from the exact value by less than half a cent, so
    // showing it with two decimals gives back the typed amount, and when FormatFixed does not
    // return its ERR/O text.
    const float value = static_cast<float>(exact);
    if (!std::isfinite(value) || std::fabs(static_cast<double>(value) - exact) >= 0.005 ||
        FormatFixed(value, 2) == "ERR/O")
        return std::nullopt;
    return value;
}

// A number of cents as the user writes an amount: "150000,09".
std::string centsText(long long cents)
{
    // Works on the magnitude and pads to at least three digits, so there is always a whole part
    // before the comma. For example, 5 gives "0,05" and -123 gives "-1,23".
    const std::string digits = std::to_string(cents < 0 ? -cents : cents);
    const std::string padded = std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
    return (cents < 0 ? "-" : "") + padded.substr(0, padded.size() - 2) + "," + padded.substr(padded.size() - 2);
}

// Far more than the widest gap between amounts kept to the cent (two units
// just below the largest amount the lists can show).
constexpr long long kCentSearchLimit = 1000;

}  // namespace

std::string ProblemPart(const std::string& message)
{
    // Keeps the text before the first blank line. When there is none, npos makes substr keep the
    // whole message. Each remaining CRLF then becomes one space.
    std::string problem = message.substr(0, message.find("\r\n\r\n"));
    for (std::size_t at; (at = problem.find("\r\n")) != std::string::npos;)
        problem.replace(at, 2, " ");
    return problem;
}

CostEntryContext LoadCostEntryContext()
{
    CostEntryContext c{LoadEntryVehicleContext()};
    c.business = IsBusinessVehicle(VehicleIniPath());
    c.listSlot = ActiveVehicleSlot();
    return c;
}

AmountText ReadAmountText(std::string_view typed)
{
    AmountText a;
    // The normalised text is kept in the result even when the amount is refused, so the window can
    // show what the field now holds.
    a.text = std::string(TrimmedView(NormalizeDecimalComma(typed)));
    if (a.text.empty() || !IsDecimalText(a.text) || a.text == ".")
        return a;
    const std::optional<double> exact = ReadNumberAsDouble(a.text);
    if (!exact)
        return a;
    // What the field keeps must be the typed amount to the cent, and the
    // lists must be able to show it.
    if (const std::optional<float> kept = keptToTheCent(*exact)) {
        a.ok = true;
        a.value = *kept;
        return a;
    }
    // A size the field holds, only not to the cent: the nearest amounts it keeps.
    const float value = static_cast<float>(*exact);
    if (!std::isfinite(value) || FormatFixed(value, 2) == "ERR/O")
        return a;
    // The search goes down from the cent at or below the typed value and up from the next cent.
    // Each direction stops at the first amount keptToTheCent accepts, or after kCentSearchLimit
    // cents. The strict "<" keeps the typed value itself out of the downward suggestion.
    const auto below = static_cast<long long>(std::floor(*exact * 100.0));
    for (long long cents = below; cents > below - kCentSearchLimit && a.roundedDown.empty(); --cents)
        if (static_cast<double>(cents) / 100.0 < *exact && keptToTheCent(static_cast<double>(cents) / 100.0))
            a.roundedDown = centsText(cents);
    for (long long cents = below + 1; cents < below + kCentSearchLimit && a.roundedUp.empty(); ++cents)
        if (keptToTheCent(static_cast<double>(cents) / 100.0))
            a.roundedUp = centsText(cents);
    return a;
}

std::string AmountRefusalMessage(const AmountText& amount, const std::string& invalidMessage)
{
    // The not-to-the-cent text needs at least one rounding suggestion. Without one, the window's
    // own invalid message is used.
    return amount.notToTheCent() ? AmountNotToTheCentMessage(amount) : invalidMessage;
}

std::string AmountNotToTheCentMessage(const AmountText& amount)
{
    std::string typed = amount.text;
    std::replace(typed.begin(), typed.end(), '.', ',');
    // Both suggestions are joined with "of". When either is empty, only the other appears.
    const std::string choices = amount.roundedDown.empty() || amount.roundedUp.empty()
                                    ? amount.roundedDown + amount.roundedUp
                                    : amount.roundedDown + " of " + amount.roundedUp;
    return "Het bedrag " + typed + " kan niet tot op de cent worden bewaard; rond af op " + choices + "." + kCrLf +
           kCrLf + "Oplossing:" + kCrLf + "-Vul " + choices +
           " in. Vanaf 131072 kan een bedrag niet met elk aantal centen worden bewaard.";
}

bool FitsTextField(std::string_view text, std::size_t size)
{
    return Utf8Length(text) <= size;
}

bool CheckDescription(std::string_view description, std::size_t size, CostEntryOutcome& out)
{
    // Unstorable characters are checked before the length, so a text failing both checks gets the
    // character refusal.
    if (const std::optional<std::string> refusal = UnstorableTextRefusal("Omschrijving", description)) {
        out = RefuseCostEntry(out, *refusal, CostField::Omschrijving);
        return false;
    }
    if (!FitsTextField(description, size)) {
        out = RefuseCostEntry(out, DescriptionTooLongMessage(size), CostField::Omschrijving);
        return false;
    }
    return true;
}

std::string DescriptionTooLongMessage(std::size_t size)
{
    return std::string("De ingevoerde omschrijving is te lang.") + kCrLf + kCrLf + "Oplossing:" + kCrLf +
           "-Voer een omschrijving in van maximaal " + std::to_string(size) + " tekens.";
}

bool IsEmptyDateText(std::string_view text, std::string_view separator)
{
    const std::string sep(separator);
    // With separator "-" the bare mask is "__-__-__". A text of only blanks also counts as empty.
    return TrimmedView(text).empty() || text == "__" + sep + "__" + sep + "__";
}

// Display texts use two-digit years, so the year is shortened before formatting, whatever width
// the record holds.
std::string DisplayDateText(const DateRecord& date, const EntryDateSettings& settings)
{
    // Records written by conversions carry four-digit years.
    return DateRecordToDisplayText(DateRecord{date.day, date.month, ShortYear(date.year)}, settings.separator,
                                   settings.dateFormat);
}

std::optional<DateRecord> MonthOfMonthlyFile(const fs::path& file)
{
    const std::string name = file.filename().string();
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos)
        return std::nullopt;
    const std::string stem(TrimmedView(std::string_view(name).substr(0, dot)));
    // Five characters mean a one-digit month and six a two-digit month: "32004" gives March 2004
    // and "122023" December 2023.
    if (stem.size() != 5 && stem.size() != 6)
        return std::nullopt;
    const std::string monthText = stem.substr(0, stem.size() - 4);
    const std::string yearText = stem.substr(stem.size() - 4);
    if (!IsDigitsText(monthText) || !IsDigitsText(yearText))
        return std::nullopt;
    const int month = std::stoi(monthText);
    const int year = std::stoi(yearText);
    if (month < 1 || month > 12 || year < 1980 || year > 2079)
        return std::nullopt;
    return DateRecord{1, static_cast<std::int16_t>(month), static_cast<std::int16_t>(year)};
}

fs::path VehicleRecordFile(const fs::path& vehicleFolder, std::string_view name)
{
    // When no case-insensitive match exists, the exact name inside the folder is returned, so a
    // new file gets that spelling.
    return FindFileIgnoreCase(vehicleFolder, std::string(name)).value_or(vehicleFolder / std::string(name));
}

void RememberRecentItem(const CostEntryContext& context, const std::string& list, const std::string& item)
{
    int slot = context.listSlot;
    // A slot of 0 or less means the vehicle has none yet. One is registered only while a vehicle
    // is active; without a slot nothing is remembered.
    if (slot <= 0 && IsVehicleActive())
        slot = RegisterVehicleSlot();
    if (slot > 0)
        AddRecentItem(ListSectionName(slot, list), item);
}

std::optional<PeriodDates> CheckPeriodDates(std::string_view fromText, std::string_view toText,
                                            const EntryDateSettings& ds, CostEntryOutcome& out)
{
    std::string from(fromText);
    // Empty fields are filled in and the filled text is reported through out before any check, so
    // the field shows the default even after a refusal.
    if (IsEmptyDateText(from, ds.separator)) {
        from = DisplayDateText(ds.today, ds);
        out.dateText = from;
    }
    std::string to(toText);
    if (IsEmptyDateText(to, ds.separator)) {
        to = DisplayDateText(DateRecord{31, 12, ds.today.year}, ds);
        out.secondDateText = to;
    }
    // Validity and order first; the closing date after them.
    EntryDateAssessment first = AssessEntryDate(from, ds, EntryWindowKind::Other, false);
    if (first.verdict != EntryDateVerdict::Accepted) {
        out = RefuseCostEntry(out, first.message, CostField::Van);
        return std::nullopt;
    }
    EntryDateAssessment last = AssessEntryDate(to, ds, EntryWindowKind::Other, false);
    if (last.verdict != EntryDateVerdict::Accepted) {
        out = RefuseCostEntry(out, last.message, CostField::Tot);
        return std::nullopt;
    }
    // An end on the same day as the start is refused as well: the end must be strictly later.
    if (CompareDates(last.date, first.date) <= 0) {
        out = RefuseCostEntry(out, PeriodOrderMessage(), CostField::Van);
        return std::nullopt;
    }
    // The start is checked against the closing date before the end, so a start after that date is
    // reported first. The pointers refer to the local copies, which may hold filled-in defaults.
    const std::pair<std::string*, CostField> fields[] = {{&from, CostField::Van}, {&to, CostField::Tot}};
    for (const auto& [text, field] : fields) {
        EntryDateAssessment closing =
            AssessEntryDate(*text, ds, EntryWindowKind::Other, true, DateFieldWording::Plain,
                            field == CostField::Van ? ClosingRemedy::BeginDate : ClosingRemedy::EndDate);
        if (closing.verdict == EntryDateVerdict::AfterClosing) {
            out = RefuseCostEntry(out, closing.message, field);
            // Only this refusal asks the window to empty the date field that gets the focus.
            out.clearFocusField = true;
            return std::nullopt;
        }
    }
    return PeriodDates{first.date, last.date};
}

std::string RemoteAdministrationQuestion()
{
    return std::string("U hebt aangegeven dat de hoofdadministratie van deze auto op een andere computer ") +
           "draait." + kCrLf + kCrLf + "Het type gegevens dat u nu wilt invoeren kan echter niet worden uitgewisseld " +
           "tussen de verschillende systemen met de exportfunctie van Odavo Lite." + kCrLf + kCrLf +
           "U kunt de gegevens invoeren in de hoofdadministratie." + kCrLf + kCrLf + "Wilt u toch doorgaan?";
}

bool ConfirmRemoteAdministration(const fs::path& vehicleIni)
{
    if (!IsRemoteAdministration(vehicleIni))
        return true;
    // A local administration skips the question. Otherwise only a Yes answer returns true.
    return ShowMessage(RemoteAdministrationQuestion(), kButtonsYesNo, kIconQuestion) == kAnswerYes;
}

CostEntryOutcome RefuseCostEntry(CostEntryOutcome out, const std::string& message, CostField focus)
{
    return RefuseEntry(std::move(out), message, focus);
}

CostEntryOutcome StoreFailed(CostEntryOutcome out, const RecordFileResult& stored, const fs::path& file,
                             bool spaceAfterProblem)
{
    std::string text = StoreFailedMessage(ProblemPart(stored.message), file.string(), stored.errorNumber);
    if (spaceAfterProblem)
        text.insert(text.find("opgetreden.") + 11, " ");
    ShowMessage(text, kButtonsOk, kIconInformation);
    out.storeFailed = true;
    return out;
}

std::string StoredRecordBytes(const CostEntryMode& mode, int recordLength)
{
    // A new record starts from no bytes. A change reuses the bytes loaded with the window when
    // their length matches, and otherwise reads the record again, giving "" on failure or at end
    // of file.
    if (!mode.modify)
        return {};
    if (mode.loadedBytes.size() == static_cast<std::size_t>(recordLength))
        return mode.loadedBytes;
    const RecordRead old = ReadRecord(mode.file, recordLength, mode.recordIndex);
    return old.ok && !old.endOfFile ? old.bytes : std::string();
}

std::optional<RecordIdentity> RecordToChange(const fs::path& file, int recordLength, std::int32_t recordIndex,
                                             std::string_view expected)
{
    // An index below 1 or an empty path means there is nothing to look up, so the code goes
    // straight to the missing-data message.
    if (recordIndex >= 1 && !file.empty()) {
        LocatedRecord located = LocateRecord(file, recordLength, {recordIndex, std::string(expected)});
        if (located.found)
            return RecordIdentity{located.number, std::move(located.bytes)};
        // When the record changed elsewhere or the file is busy, no missing-data message is shown
        // here. Any other lookup failure falls through to it.
        if (located.changedElsewhere || located.busy)
            return std::nullopt;
    }
    ShowMessage(MissingRecordMessage(), kButtonsOk, kIconInformation);
    return std::nullopt;
}

bool StoreSingleFileRecord(const CostEntryMode& mode, const fs::path& newFile, int recordLength,
                           const std::string& record, CostEntryOutcome& out)
{
    const fs::path file = mode.modify ? mode.file : newFile;
    const RecordFileResult stored = mode.modify ? WriteRecord(file, recordLength, mode.loaded(), record)
                                                : AppendRecord(file, recordLength, record);
    if (!stored) {
        // A record changed elsewhere only marks the store as failed, without StoreFailed's
        // message. Any other failure shows the store's own description.
        if (stored.changedElsewhere)
            out.storeFailed = true;
        else
            out = StoreFailed(out, stored, file);
        return false;
    }
    out.saved = true;
    out.file = file;
    out.number = stored.number;
    return true;
}

}  // namespace odavo
