/*
 * Handles the book-value entry window and list. Save validates the typed texts in a fixed order,
 * stops at the first refusal with the field to focus, and only then encodes a BookValueRecord and
 * stores it by appending it or by overwriting the record being changed. The list rows keep each
 * record's bytes. PrepareBookValueChange and RemoveBookValue pass a row number with those bytes to
 * LocateRecord or RemoveRecord, so they act on the record the row showed. Removal takes the
 * vehicle lock before it inspects the file, so finding and deleting the record happen under one
 * lock.
 */
#include "entry/book_value_entry.h"

#include "foundation/atomic_file.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "store/book_value_record.h"
#include "store/record_codec.h"
#include "store/record_file.h"
#include "store/vehicle_lock.h"

#include <charconv>

namespace odavo {
namespace fs = std::filesystem;
namespace {

// Filled into the end value, end date and depreciation columns when a record has no end, and
// returned by the preview when it cannot compute a difference.
constexpr const char* kUnknownValue = "onbekend";
constexpr int kBookValueLength = static_cast<int>(BookValueRecord::kLength);

bool isBlankInput(std::string_view text)
{
    return TrimmedView(text).empty();
}

// A date field with every place typed.
bool isComplete(std::string_view dateText)
{
    // An empty text counts as incomplete, and any remaining '_' marks a place not yet typed.
    return !dateText.empty() && dateText.find('_') == std::string_view::npos;
}

void inform(const std::string& text)
{
    ShowMessage(text, kButtonsOk, kIconInformation);
}

// A value as a plain number: its shortest exact form, never in exponent notation.
std::string plainNumber(float value)
{
    char buffer[64];
    // Without a precision, fixed to_chars gives the shortest text that reads back exactly, e.g.
    // 1234.5f gives "1234.5". If the buffer is too small, the value falls back to two decimals.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buffer, end) : FormatFixed(value, 2);
}

}  // namespace

bool BookValueCanSave(const BookValueInput& input)
{
    // The end date and end value are optional, so they do not block OK.
    return isComplete(input.startDateText) && !isBlankInput(input.startValueText) && !isBlankInput(input.descriptionText);
}

std::string DepreciationPreview(const BookValueInput& input)
{
    if (!isComplete(input.startDateText) || !isComplete(input.endDateText) || isBlankInput(input.startValueText) ||
        isBlankInput(input.endValueText))
        return kUnknownValue;
    const AmountText start = ReadAmountText(input.startValueText);
    const AmountText end = ReadAmountText(input.endValueText);
    // A negative depreciation is shown as unknown. For example, start 1000 and end 1200 give
    // "onbekend", while start 10000 and end 7500.5 give "2499.50".
    if (!start.ok || !end.ok || start.value - end.value < 0.0f)
        return kUnknownValue;
    return FormatFixed(start.value - end.value, 2);
}

std::string InvalidStartValueMessage()
{
    return std::string("De ingevoerde beginwaarde is ongeldig.") + kCrLf + kCrLf + "Oplossing:" + kCrLf +
           "-Controleer of er geen vreemde tekens in staan.";
}

std::string InvalidEndValueMessage()
{
    return std::string("De ingevoerde eindwaarde is ongeldig.") + kCrLf + kCrLf + "Oplossing:" + kCrLf +
           "-Controleer of er geen vreemde tekens in staan.";
}

std::string MissingDescriptionMessage()
{
    return std::string("Er is geen omschrijving ingevoerd.") + kCrLf + kCrLf + "Oplossing:" + kCrLf +
           "-Voer een omschrijving in.";
}

std::string EndValueWithoutEndDateQuestion()
{
    return std::string("Er is een eindwaarde ingevoerd maar geen einddatum. Als u de gegevens nu opslaat zal de "
                       "eindwaarde worden genegeerd.") +
           kCrLf + "Wilt u de gegevens zo opslaan?" + kCrLf + kCrLf + "Opties:" + kCrLf +
           "-Klik op Ja. De eindwaarde wordt genegeerd." + kCrLf +
           "-Klik op Nee. Voer vervolgens een einddatum in en sla opnieuw op.";
}

CostEntryOutcome SaveBookValueEntry(const BookValueInput& input, const CostEntryMode& mode,
                                    const CostEntryContext& context)
{
    CostEntryOutcome out;
    const EntryDateSettings& ds = context.dates;
    // An empty start date is 1 January of this year, as when the field loses the focus.
    std::string startText = input.startDateText;
    // The replaced text is echoed through out.dateText so the window can show the date that was
    // actually used.
    if (IsEmptyDateText(startText, ds.separator)) {
        startText = DisplayDateText(DateRecord{1, 1, ds.today.year}, ds);
        out.dateText = startText;
    }

    // 1. The start date (no closing-date, future or old-date check here).
    const EntryDateAssessment start =
        AssessEntryDate(startText, ds, EntryWindowKind::Other, false, DateFieldWording::BeginDate);
    if (start.verdict != EntryDateVerdict::Accepted)
        return RefuseCostEntry(out, start.message, CostField::StartDate);

    // 2. The start value; a decimal comma is read as everywhere else.
    const AmountText startValue = ReadAmountText(input.startValueText);
    // The amount text is copied into the outcome before the validity check, so it is there whether
    // or not the value is refused.
    out.amountText = startValue.text;
    if (!startValue.ok)
        return RefuseCostEntry(out, AmountRefusalMessage(startValue, InvalidStartValueMessage()),
                               CostField::StartValue);

    // 3. An end date needs a valid end value: a blank one would store 0 and
    // depreciate the whole start value.
    const std::string stored = StoredRecordBytes(mode, kBookValueLength);
    // The record starts from the stored bytes of the record being changed, or is a new one, so
    // fields not assigned below keep their stored values.
    BookValueRecord r = BookValueRecord::decodeOrNew(stored);
    const bool hasEnd = !IsEmptyDateText(input.endDateText, ds.separator);
    // The end value is read and checked only when an end date is given.
    if (hasEnd) {
        const EntryDateAssessment end =
            AssessEntryDate(input.endDateText, ds, EntryWindowKind::Other, false, DateFieldWording::EndDate);
        if (end.verdict != EntryDateVerdict::Accepted)
            return RefuseCostEntry(out, end.message, CostField::EndDate);
        const AmountText endValue = ReadAmountText(input.endValueText);
        out.secondAmountText = endValue.text;
        if (!endValue.ok)
            return RefuseCostEntry(out, AmountRefusalMessage(endValue, InvalidEndValueMessage()),
                                   CostField::EndValue);
        r.endDate = end.date;
        r.endValue = endValue.value;
    } else {
        // 4. An end value without an end date is dropped only when the user agrees.
        if (!isBlankInput(input.endValueText) &&
            AskKeepingInput(EndValueWithoutEndDateQuestion(), kButtonsYesNo, kIconQuestion) != kAnswerYes) {
            // When the user declines, the end date gets the focus and nothing is written, with no
            // refusal message.
            out.focus = CostField::EndDate;
            return out;
        }
        // A day of 0 means "no end". BookValueList and PrepareBookValueChange test for this when
        // they leave the end fields unknown or blank.
        r.endDate = DateRecord{0, 0, 0};
        r.endValue = 0.0f;
    }

    // 5. The description.
    const std::string description(TrimmedView(input.descriptionText));
    if (description.empty())
        return RefuseCostEntry(out, MissingDescriptionMessage(), CostField::Omschrijving);
    // CheckDescription enforces the 80-byte limit and fills `out` itself when it refuses.
    if (!CheckDescription(description, kBookValueDescriptionSize, out))
        return out;

    // 6. The end after the start.
    if (hasEnd && CompareDates(r.endDate, start.date) <= 0)
        return RefuseCostEntry(out, PeriodOrderMessage(), CostField::StartDate);

    // 7. The record.
    r.description = description;
    r.startDate = start.date;
    r.startValue = startValue.value;
    r.extensionWords0to2 = {};
    // A saved record therefore never gets the brackets that BookValueList draws for a
    // per-calendar-month amount.
    r.perCalendarMonth = 0;
    r.extensionWords4to10 = {};

    // 9. A change overwrites its own record; a new book value is appended.
    if (!StoreSingleFileRecord(mode, VehicleRecordFile(context.vehicleFolder, kBookValueFile), kBookValueLength, r.encode(),
                               out))
        return out;
    // 8. Remembered once it is in.
    RememberRecentItem(context, "boekwaarde", description);
    return out;
}

std::vector<BookValueRow> BookValueRows(const fs::path& file)
{
    std::vector<BookValueRow> rows;
    // The rows come from the same records as BookValueList, with their bytes dropped.
    for (BookValueListEntry& entry : BookValueList(file))
        rows.push_back(std::move(entry.row));
    return rows;
}

std::vector<BookValueListEntry> BookValueList(const fs::path& file)
{
    std::vector<BookValueListEntry> rows;
    // Records are read in file order, so row n of the list is record n.
    for (std::string& bytes : ReadAllRecords(file, kBookValueLength).records) {
        const BookValueRecord r = BookValueRecord::decode(bytes);
        BookValueRow row{r.description, FormatFixed(r.startValue, 2), FormatStorageDate(r.startDate), kUnknownValue,
                         kUnknownValue, kUnknownValue};
        // An end day of 0 leaves the last three columns at "onbekend".
        if (r.endDate.day != 0) {
            row[3] = FormatFixed(r.endValue, 2);
            row[4] = FormatStorageDate(r.endDate);
            row[5] = FormatFixed(r.startValue - r.endValue, 2);
            // With the flag at 1, a depreciation of 250 shows as "[250.00]".
            if (r.perCalendarMonth == 1)
                row[5] = "[" + row[5] + "]";
        }
        // The bytes are kept beside the row so that a later change or removal can prove it is
        // acting on the record that was shown.
        rows.push_back({std::move(row), std::move(bytes)});
    }
    return rows;
}

std::optional<BookValueForm> PrepareBookValueChange(const CostEntryContext& context, const fs::path& file, int row,
                                                    std::string_view expected)
{
    // Row 0 means no row is selected.
    if (row < 1) {
        inform(std::string("Er is geen boekwaarde geselecteerd om te wijzigen.") + kCrLf + kCrLf + "Oplossing:" +
               kCrLf + "-Klik eerst op de omschrijving van een boekwaarde en vervolgens weer op de knop Wijzigen");
        return std::nullopt;
    }
    const RecordFileInfo info = InspectRecordFile(file, kBookValueLength);
    if (!info.exists) {
        inform("De te wijzigen gegevens zijn niet gevonden.");
        return std::nullopt;
    }
    const LocatedRecord located = LocateRecord(file, kBookValueLength, {row, std::string(expected)});
    // These two cases return nothing without a message of their own.
    if (located.changedElsewhere || located.busy)
        return std::nullopt;
    if (!located.found) {
        inform("Het te wijzigen record is niet gevonden.");
        return std::nullopt;
    }
    const BookValueRecord r = BookValueRecord::decode(located.bytes);
    BookValueForm form;
    form.input.descriptionText = r.description;
    form.input.startDateText = DisplayDateText(r.startDate, context.dates);
    // The value is shown at full precision rather than rounded to two decimals, so re-saving does
    // not alter it.
    form.input.startValueText = plainNumber(r.startValue);
    if (r.endDate.day != 0) {
        form.input.endDateText = DisplayDateText(r.endDate, context.dates);
        form.input.endValueText = plainNumber(r.endValue);
    }
    // The change remembers the file, the record number and the original bytes, so the save
    // overwrites only that record.
    form.mode.changeOf(file, {located.number, located.bytes});
    return form;
}

bool RemoveBookValue(const fs::path& file, int row, const std::string& description, std::string_view expected)
{
    if (row < 1) {
        inform(std::string("Er is geen boekwaarde geselecteerd om te verwijderen.") + kCrLf + kCrLf + "Oplossing:" +
               kCrLf + "-Klik eerst op de omschrijving van een boekwaarde en vervolgens weer op de knop Verwijderen");
        return false;
    }
    // The user is asked before the lock is taken.
    if (ShowMessage("Weet u zeker dat u de boekwaarde '" + description + "' wilt verwijderen?", kButtonsYesNo,
                    kIconQuestion) != kAnswerYes)
        return false;
    // Finding the record and removing it are one step under the lock.
    VehicleLock lock(VehicleLock::FolderFor(file));
    if (!lock) {
        // failure() reports why the lock could not be taken.
        lock.failure();
        return false;
    }
    const RecordFileInfo info = InspectRecordFile(file, kBookValueLength);
    if (!info.exists) {
        inform("De te verwijderen gegevens zijn niet gevonden.");
        return false;
    }
    const RecordIdentity loaded{row, std::string(expected)};
    // Without expected bytes, only the row number can be checked. For example, row 4 of a
    // three-record file is refused here.
    if (expected.empty() && row > info.count) {
        inform("Het te verwijderen record is niet gevonden.");
        return false;
    }
    // A file holding a single record and no stray bytes is emptied by one atomic write rather than
    // through RemoveRecord. LocateRecord first confirms that this is the expected record.
    if (info.count == 1 && info.strayBytes == 0) {
        // The file stays, without records.
        if (!LocateRecord(file, kBookValueLength, loaded).found)
            return false;
        std::string error;
        if (WriteFileAtomically(file, std::string_view(), &error))
            return true;
        ShowMessage("Het record kon niet worden verwijderd uit het bestand: " + file.string() + kCrLf +
                        "Fout omschrijving: " + error + ".",
                    kButtonsOk, kIconExclamation);
        return false;
    }
    // In every other case, RemoveRecord matches the row and bytes and deletes that one record.
    return RemoveRecord(file, kBookValueLength, loaded).ok;
}

}  // namespace odavo
