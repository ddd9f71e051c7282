/*
 * Carries out the report window's change and remove commands for the selected row. It finds the
 * record file and record number behind the row, asks for confirmation when removing, and then
 * removes the record or hands it to an entry window. A row that kept its file, number and bytes is
 * used as it stands. Otherwise FindMonthlyRecord or FindPeriodicRecord counts records the way the
 * list was built, to map the row's position back to a record. PrepareChange and
 * RemoveSelectedRecord show their own messages through Inform when the selection or the lookup
 * fails.
 */
#include "reports/record_changes.h"

#include "calc/period_calculations.h"
#include "calc/record_figures.h"
#include "calc/vehicle_records.h"
#include "foundation/atomic_file.h"
#include "foundation/dates.h"
#include "foundation/file_names.h"
#include "foundation/log.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "store/fuel_record.h"
#include "store/interest_record.h"
#include "store/maintenance_record.h"
#include "store/other_cost_record.h"
#include "store/periodic_cost_record.h"
#include "store/record_file.h"
#include "store/trip_record.h"
#include "store/vehicle_lock.h"

#include <system_error>

namespace odavo {
namespace {

namespace fs = std::filesystem;


// The first n characters of UTF-8 text.
std::string FirstCharacters(std::string_view text, std::size_t n)
{
    // Each step passes one lead byte and then skips the continuation bytes (10xxxxxx), so a
    // multi-byte character is never cut. For "é12" with n = 2, the é's two bytes count as one
    // character, and the result is its first three bytes, "é1".
    std::size_t i = 0;
    for (std::size_t count = 0; i < text.size() && count < n; ++count) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            ++i;
    }
    return std::string(text.substr(0, i));
}

std::string RowDate(const ReportRow& row)
{
    // A row's text begins with its date. With two-digit fields and one-character separators, that
    // date takes eight characters (see ListDateTexts).
    return FirstCharacters(row.text, 8);
}

// Only the four monthly kinds have files. The period-related and totals kinds give an empty view,
// which callers take as "no monthly file".
std::string_view ExtensionOfKind(std::string_view kind)
{
    if (kind == kReportFuel)
        return "OVF";
    if (kind == kReportMaint)
        return "OVO";
    if (kind == kReportMisc)
        return "OVE";
    if (kind == kReportKmSpec)
        return "KMR";
    return {};
}

// Trip records are read through TripFigures. The other monthly records hold their day as a
// little-endian signed 16-bit number in their first two bytes.
int DayOfRecord(std::string_view extension, std::string_view record)
{
    if (EqualsIgnoreCase(extension, "KMR"))
        return TripFigures::read(record).date.day;
    return static_cast<std::int16_t>(static_cast<unsigned char>(record[0]) |
                                     (static_cast<unsigned char>(record[1]) << 8));
}

void Inform(const std::string& text)
{
    ShowMessage(text, kButtonsOk, kIconInformation);
}

// The two messages differ only in their first sentence, and both name the file that was searched.
std::string NotFoundMessage(bool removing, const fs::path& file)
{
    return std::string(removing ? "Het record dat u wilt verwijderen is niet gevonden. Bestand: "
                                : "Het record dat u wilt wijzigen is niet gevonden. Bestand: ") +
           file.string() + kCrLf + kCrLf + "Oplossing:" + kCrLf + "-Controleer de instellingen van de uitvoermap" +
           kCrLf + "-Herstart het maandoverzicht (of klik op de actieve tab)";
}

std::string MissingPeriodicFileMessage(const fs::path& file)
{
    return "Het bestand waar u het record van wilt wijzigen is niet gevonden: " + file.string() + kCrLf + kCrLf +
           "Oplossing:" + kCrLf + "-Controleer de instellingen van de uitvoermap" + kCrLf +
           "-Herstart het maandoverzicht (of klik op de actieve tab)";
}

// The row the checks look at, or a message when there is none (or it is not valid).
bool CheckSelection(const RowSelection& selection, bool removing, bool fromModify)
{
    // With fromModify, the change message gets a trailing CR LF by operator precedence. The remove
    // message never does.
    if (!selection.hasRow) {
        Inform(removing ? std::string("Er is geen regel geselecteerd om te verwijderen.")
                        : std::string("Er is geen regel geselecteerd om te wijzigen.") + (fromModify ? kCrLf : ""));
        return false;
    }
    if (!selection.row.isValid()) {
        Inform(removing ? "Er is geen (geldige) regel geselecteerd om te verwijderen."
                        : "Er is geen (geldige) regel geselecteerd om te wijzigen.");
        return false;
    }
    return true;
}

// A row that kept its record's bytes names that record itself: no lookup by
// position, which another program's insert before it would shift.
bool RowKeepsItsRecord(const ReportRow& row)
{
    // An empty file path, a record number of 0 or empty bytes sends the row to a lookup by
    // position instead.
    return !row.file().empty() && row.record > 0 && !row.recordBytes().empty();
}

RecordIdentity IdentityOfRow(const ReportRow& row)
{
    // RemoveMonthlyRecord's number overload builds the same pair with empty bytes, which then
    // carries only the number.
    return {row.record, std::string(row.recordBytes())};
}

int PeriodicRecordLength(const ReportRow& row)
{
    // Interest rows come from the interest file and other period rows from the periodic cost file,
    // and the two have different fixed record lengths.
    return row.icon == kRowIconInterest ? static_cast<int>(InterestRecord::kLength)
                                        : static_cast<int>(PeriodicCostRecord::kLength);
}

}  // namespace

// Extensions are compared without regard to case, so "ovf" and "OVF" give the same length. A
// length of 0 makes FindMonthlyRecord report not found.
int MonthlyRecordLength(std::string_view extension)
{
    if (EqualsIgnoreCase(extension, "OVF"))
        return static_cast<int>(FuelRecord::kLength);
    if (EqualsIgnoreCase(extension, "OVO"))
        return static_cast<int>(MaintenanceRecord::kLength);
    if (EqualsIgnoreCase(extension, "OVE"))
        return static_cast<int>(OtherCostRecord::kLength);
    if (EqualsIgnoreCase(extension, "KMR"))
        return static_cast<int>(TripRecord::kLength);
    return 0;
}

RecordLookup FindMonthlyRecord(const fs::path& vehicleFolder, std::string_view extension, int recordLength,
                               const ReportPeriod& period, int position)
{
    RecordLookup lookup;
    const DateRecord begin = Expanded(period.begin);
    const DateRecord end = Expanded(period.end);
    // A position or record length below 1 returns not found before any file is touched.
    if (position < 1 || recordLength < 1)
        return lookup;
    // In month mode the result is marked found without opening the file. Whether that record
    // exists is left to the code that reads it.
    if (period.mode == kReportModeMonth) {
        // A whole month lists every record of its file in file order.
        lookup.file = MonthFilePath(vehicleFolder, extension, begin.month, begin.year);
        lookup.number = position;
        lookup.found = true;
        return lookup;
    }
    // Other periods were listed month by month, skipping first-month records before the begin day
    // and last-month records after the end day. Counting the same way finds the position-th listed
    // record. For example, with begin day 15, position 3 and first-month days 10, 16, 20, 25: day
    // 10 is skipped, 16 counts 1, 20 counts 2 and 25 counts 3, giving record number 4.
    int counted = 0;
    const int total = MonthCount(begin, end);
    int month = begin.month;
    int year = begin.year;
    for (int done = 1; done <= total; ++done) {
        const fs::path file = MonthFilePath(vehicleFolder, extension, month, year);
        std::error_code ec;
        // A month without a regular file is passed over, but the month still advances below.
        if (fs::is_regular_file(file, ec)) {
            lookup.file = file;
            const std::optional<std::string> bytes = ReadFileBytes(file, kMaxRecordFileSize);
            // An unreadable file ends the search as not found, with lookup.file naming that file
            // for the message.
            if (!bytes)
                return lookup;
            const std::size_t length = static_cast<std::size_t>(recordLength);
            // A partial record at the end of the file is left out by the integer division.
            const std::size_t count = bytes->size() / length;
            for (std::size_t i = 0; i < count; ++i) {
                const int day = DayOfRecord(extension, std::string_view(*bytes).substr(i * length, length));
                if ((done == 1 && day < begin.day) || (done == total && day > end.day))
                    continue;
                if (++counted == position) {
                    lookup.found = true;
                    lookup.number = static_cast<std::int32_t>(i + 1);
                    return lookup;
                }
            }
        }
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    // When no month had a file, the last month's path is reported so the message still names a
    // file.
    if (lookup.file.empty())
        lookup.file = MonthFilePath(vehicleFolder, extension, end.month, end.year);
    return lookup;
}

RecordLookup FindPeriodicRecord(const ListVehicle& vehicle, const ReportPeriod& period, const RowSelection& selection,
                                bool forChange)
{
    RecordLookup lookup;
    const DateRecord begin = Expanded(period.begin);
    const DateRecord end = Expanded(period.end);
    VehicleRecords records(vehicle.calc);
    if (selection.row.icon == kRowIconInterest) {
        // The row's rank among interest rows is the number of interest rows in the first
        // `position` list rows. That range includes the selected row itself, so the n-th interest
        // row gives wanted = n.
        int wanted = 0;
        for (int i = 0; i < selection.position && i < static_cast<int>(selection.listRows.size()); ++i)
            if (selection.listRows[static_cast<std::size_t>(i)].icon == kRowIconInterest)
                ++wanted;
        const auto& file = records.interest();
        lookup.file = file.file;
        // A missing or unreadable file gives not found, with lookup.file set for the message.
        if (!file.exists || file.failed)
            return lookup;
        int counted = 0;
        for (std::size_t i = 0; i < file.records.size(); ++i) {
            // Only interest records with a positive share gave a row, in file order, so only those
            // are counted.
            if (InterestShareOf(file.records[i], begin, end) > 0.0f && ++counted == wanted) {
                lookup.found = true;
                lookup.number = static_cast<std::int32_t>(i + 1);
                return lookup;
            }
        }
        return lookup;
    }
    const auto& file = records.periodicCosts();
    lookup.file = file.file;
    if (!file.exists || file.failed)
        return lookup;
    // For a change, a file with a single record gives that record even when its share in the
    // period is 0.
    if (forChange && file.records.size() == 1) {
        lookup.found = true;
        lookup.number = 1;
        return lookup;
    }
    int counted = 0;
    for (std::size_t i = 0; i < file.records.size(); ++i) {
        const std::optional<float> share = PeriodicShareOf(file.records[i], begin, end);
        // Records without a share, or with a share of 0, gave no row and are not counted. Income
        // rows (negative shares) are counted. The count is compared with the position directly
        // because BuildPeriodicList puts periodic cost rows before the depreciation and interest
        // rows.
        if (share && *share != 0.0f && ++counted == selection.position) {
            lookup.found = true;
            lookup.number = static_cast<std::int32_t>(i + 1);
            return lookup;
        }
    }
    return lookup;
}

ChangeTarget PrepareChange(const ListVehicle& vehicle, const ReportPeriod& period, const RowSelection& selection,
                           bool fromModify)
{
    ChangeTarget target;
    // CheckSelection shows any message itself. The empty target (window None) tells the caller to
    // open nothing.
    if (!CheckSelection(selection, false, fromModify))
        return target;
    if (selection.kind == kReportTotal) {
        Inform("U kunt gegevens van dit type niet wijzigen.");
        return target;
    }
    if (selection.kind == kReportPeriod) {
        // A depreciation row opens the book values window with no file or record number.
        if (selection.row.icon == kRowIconDepreciation) {
            target.window = EntryWindow::BookValues;
            return target;
        }
        const EntryWindow window =
            selection.row.icon == kRowIconInterest ? EntryWindow::Interest : EntryWindow::PeriodicCosts;
        // The window gets the record's bytes as well, so it can find the record again even if
        // records before it moved.
        if (RowKeepsItsRecord(selection.row))
            return {window, selection.row.file(), selection.row.record, std::string(selection.row.recordBytes())};
        // With forChange set, a single-record file is taken without counting shares.
        const RecordLookup lookup = FindPeriodicRecord(vehicle, period, selection, true);
        if (!lookup.found) {
            Inform(MissingPeriodicFileMessage(lookup.file));
            return target;
        }
        target.window = window;
        target.file = lookup.file;
        target.number = lookup.number;
        return target;
    }
    const std::string_view extension = ExtensionOfKind(selection.kind);
    // An unknown kind gives no target and shows no message.
    if (extension.empty())
        return target;
    if (RowKeepsItsRecord(selection.row))
        return {EntryWindowOfKind(selection.kind), selection.row.file(), selection.row.record,
                std::string(selection.row.recordBytes())};
    const RecordLookup lookup =
        FindMonthlyRecord(vehicle.calc.folder, extension, MonthlyRecordLength(extension), period, selection.position);
    if (!lookup.found) {
        Inform(NotFoundMessage(false, lookup.file));
        return target;
    }
    target.window = EntryWindowOfKind(selection.kind);
    target.file = lookup.file;
    target.number = lookup.number;
    return target;
}

EntryWindow EntryWindowOfKind(std::string_view kind)
{
    if (kind == kReportFuel)
        return EntryWindow::Fuel;
    if (kind == kReportMaint)
        return EntryWindow::Maintenance;
    if (kind == kReportMisc)
        return EntryWindow::OtherCosts;
    if (kind == kReportPeriod)
        return EntryWindow::PeriodicCosts;
    if (kind == kReportKmSpec)
        return EntryWindow::Trips;
    return EntryWindow::None;
}

std::string RemoveQuestion(const RowSelection& selection)
{
    const ReportRow& row = selection.row;
    if (selection.kind == kReportFuel) {
        // The place: the cell before the remark, whatever the fuel columns.
        const int placeCell = static_cast<int>(row.cells.size()) - 1;
        return std::string("Weet u zeker dat u dit gegeven wilt verwijderen:      ") + kCrLf + kCrLf +
               "Datum: " + RowDate(row) + kCrLf + "Omschrijving: " + row.cell(placeCell);
    }
    if (selection.kind == kReportMaint || selection.kind == kReportMisc) {
        // Maintenance rows have an amount and an odometer before the description, and other cost
        // rows only an amount, hence cells 3 and 2. The description is cut to 30 characters.
        const int descriptionCell = selection.kind == kReportMaint ? 3 : 2;
        return std::string("Weet u zeker dat u deze gegevens wilt verwijderen: ") + kCrLf + kCrLf + "Datum: " +
               RowDate(row) + kCrLf + "Omschrijving: " + FirstCharacters(row.cell(descriptionCell), 30);
    }
    if (selection.kind == kReportPeriod) {
        // Cells 1 and 2 are the from and to dates, and cell 4 is the period's share, shown as the
        // amount.
        return std::string("Weet u zeker dat u dit gegeven wilt verwijderen:") + kCrLf + kCrLf + "Omschrijving: " +
               Trimmed(row.text, kSpaces) + kCrLf + "Van: " + Trimmed(row.cell(1), kSpaces) + kCrLf + "Tot: " + Trimmed(row.cell(2), kSpaces) + kCrLf +
               "Bedrag: " + Trimmed(row.cell(4), kSpaces);
    }
    if (selection.kind == kReportKmSpec) {
        // The tax-office layout has the trip number and two readings before the from place. The
        // detailed layout has two readings, distance, rate and amount before it.
        const int fromCell = selection.taxOfficeLayout ? 4 : 6;
        return std::string("Weet u zeker dat u deze rit wilt verwijderen: ") + kCrLf + kCrLf + "Datum: " +
               RowDate(row) + kCrLf + "Van: " + row.cell(fromCell) + kCrLf + "Naar: " + row.cell(fromCell + 1);
    }
    // The empty question makes RemoveSelectedRecord stop without asking.
    return {};
}

std::optional<fs::path> CompanionFile(const fs::path& vehicleFolder, std::string_view remark)
{
    const std::string name = Trimmed(remark, kSpaces);
    // The remark comes from the record file: it may only name a file right
    // inside the vehicle's "Data" folder.
    if (!IsPlainFileName(name) || name.find('\\') != std::string::npos || name.find("..") != std::string::npos)
        return std::nullopt;
    // The "Data" folder is looked up without regard to case.
    std::optional<fs::path> data = FindFileIgnoreCase(vehicleFolder, "Data");
    if (!data)
        return std::nullopt;
    std::error_code ec;
    // symlink_status does not follow links, so a "Data" folder or a file that is itself a symbolic
    // link is refused instead of followed.
    if (fs::symlink_status(*data, ec).type() != fs::file_type::directory)
        return std::nullopt;
    const fs::path file = *data / name;
    if (fs::symlink_status(file, ec).type() != fs::file_type::regular)
        return std::nullopt;
    return file;
}

RecordFileResult RemoveMonthlyRecord(const fs::path& vehicleFolder, std::string_view extension, const fs::path& file,
                                     std::int32_t number)
{
    // Wraps the number in a RecordIdentity with no bytes.
    return RemoveMonthlyRecord(vehicleFolder, extension, file, RecordIdentity{number, {}});
}

RecordFileResult RemoveMonthlyRecord(const fs::path& vehicleFolder, std::string_view extension, const fs::path& file,
                                     const RecordIdentity& loaded)
{
    const int length = MonthlyRecordLength(extension);
    // Reading the companion's name and removing the record are one step.
    VehicleLock lock(VehicleLock::FolderFor(file));
    // If the vehicle cannot be locked, nothing is read or removed, and the lock's failure is
    // returned.
    if (!lock)
        return {false, lock.failure(), 0};
    std::optional<fs::path> companion;
    // Only fuel files, recognised by their record length, can name a companion file. The record is
    // found with the same identity that RemoveRecord is given.
    if (length == static_cast<int>(FuelRecord::kLength)) {
        const std::optional<std::string> bytes = ReadFileBytes(file, kMaxRecordFileSize);
        const std::int32_t number = bytes ? FindLoadedRecord(*bytes, length, loaded) : 0;
        if (number > 0) {
            const FuelRecord record = FuelRecord::decode(
                std::string_view(*bytes).substr(static_cast<std::size_t>(number - 1) * FuelRecord::kLength,
                                                FuelRecord::kLength));
            // A mark of -1 means the remark names a companion file. Any other mark leaves
            // companion empty.
            if (record.companionFileMark == -1)
                companion = CompanionFile(vehicleFolder, record.remark);
        }
    }
    RecordFileResult result = RemoveRecord(file, length, loaded);
    // The companion is deleted only after the record was removed. The returned result is the
    // record removal's, whatever happens to the companion.
    if (result.ok && companion) {
        std::error_code ec;
        // fs::remove also returns false when the file is already gone. Only a real error is
        // logged.
        if (!fs::remove(*companion, ec) && ec)
            WriteLogEntry(kLogWarning, 0, "Bestand " + companion->string() + " kon niet worden verwijderd.");
    }
    return result;
}

RemoveOutcome RemoveSelectedRecord(const ListVehicle& vehicle, const ReportPeriod& period,
                                   const RowSelection& selection)
{
    RemoveOutcome outcome;
    if (!CheckSelection(selection, true, false))
        return outcome;
    // This check comes before the totals check and before the question. The caller opens the book
    // values window instead of removing anything.
    if (selection.kind == kReportPeriod && selection.row.icon == kRowIconDepreciation) {
        outcome.openBookValues = true;
        return outcome;
    }
    if (selection.kind == kReportTotal) {
        Inform("U kunt geen gegeven van dit type verwijderen.");
        return outcome;
    }
    const std::string question = RemoveQuestion(selection);
    if (question.empty())
        return outcome;
    // Any answer but Yes leaves every outcome flag false.
    if (ShowMessage(question, kButtonsYesNo, kIconInformation) != kAnswerYes)
        return outcome;

    const bool periodic = selection.kind == kReportPeriod;
    const std::string_view extension = ExtensionOfKind(selection.kind);
    RecordLookup lookup;
    RecordIdentity loaded;
    // A kept record is removed by its bytes. A looked-up one carries only its number.
    if (RowKeepsItsRecord(selection.row)) {
        lookup = {true, selection.row.file(), selection.row.record};
        loaded = IdentityOfRow(selection.row);
    } else {
        lookup = periodic ? FindPeriodicRecord(vehicle, period, selection, false)
                          : FindMonthlyRecord(vehicle.calc.folder, extension, MonthlyRecordLength(extension), period,
                                              selection.position);
        loaded.number = lookup.number;
    }
    if (!lookup.found) {
        Inform(NotFoundMessage(true, lookup.file));
        return outcome;
    }
    // Period-related records go straight to RemoveRecord with the length of their file. Monthly
    // records take the locked path that can also delete a fuel record's companion file.
    outcome.removed = periodic ? RemoveRecord(lookup.file, PeriodicRecordLength(selection.row), loaded).ok
                               : RemoveMonthlyRecord(vehicle.calc.folder, extension, lookup.file, loaded).ok;
    // rebuild is set once a record was found, even when the removal failed.
    outcome.rebuild = true;
    return outcome;
}

}  // namespace odavo
