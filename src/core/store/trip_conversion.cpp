/*
 * Converts the trip files of one vehicle, or of all vehicles, from the older trip layout to the
 * TripRecord layout. ConvertTripLog asks which, and calls ConvertVehicleTripLog for each vehicle.
 * That call skips any vehicle whose Version already reaches kTripLayoutRevision and otherwise runs
 * convertVehicle. convertVehicle copies every trip file into a backup folder, records progress in
 * an INI file there, replaces each file by its converted records and then writes the revision.
 * ConvertTripRecordBytes moves the fields byte range by byte range, and the mark it writes lets
 * IsConvertedTripFile skip files already done.
 */
#include "store/trip_conversion.h"

#include "foundation/atomic_file.h"
#include "foundation/file_names.h"
#include "foundation/ini_file.h"
#include "foundation/log.h"
#include "foundation/machine_settings.h"
#include "foundation/messages.h"
#include "foundation/program_end.h"
#include "foundation/program_settings.h"
#include "foundation/text.h"
#include "foundation/version.h"
#include "store/active_vehicle.h"
#include "store/conversions.h"
#include "store/record_codec.h"
#include "store/record_file.h"
#include "store/vehicle_list.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <vector>

namespace odavo {
namespace fs = std::filesystem;

namespace {

// Written at offset 532 of each converted record and tested there by IsConvertedTripFile.
constexpr std::int16_t kConvertedLayoutMark = 422;

void copyField(std::string& to, std::size_t toOffset, std::string_view from, std::size_t fromOffset,
               std::size_t size)
{
    // Replaces exactly size bytes, so `to` keeps its length only when `from` holds size bytes at
    // fromOffset; ConvertTripRecordBytes pads its input for this.
    to.replace(toOffset, size, from.substr(fromOffset, size));
}

void blankField(std::string& record, std::size_t offset, std::size_t size)
{
    record.replace(offset, size, size, ' ');
}

// The trip files of a vehicle folder, by name.
std::vector<fs::path> tripFiles(const fs::path& vehicleFolder)
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(vehicleFolder)) {
        std::error_code ec;
        if (entry.is_regular_file(ec) && IsTripFileName(entry.path().filename().string()))
            files.push_back(entry.path());
    }
    // Sorting by full path gives the copy and conversion passes the same order on every run.
    std::sort(files.begin(), files.end());
    return files;
}

bool hasTripFiles(const fs::path& vehicleFolder)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(vehicleFolder)) {
        std::error_code ec;
        // Any regular file whose name ends in ".kmr", in any letter case, counts.
        if (entry.is_regular_file(ec) && EndsWithIgnoreCase(entry.path().filename().string(), ".kmr"))
            return true;
    }
    return false;
}

bool remindersStillOld(const fs::path& dataFolder, const std::string& name)
{
    // True only while the revision is below the reminder layout and a reminders file exists, that
    // is, while ConvertReminders still has work.
    return RevisionNumberFromText(StoredVehicleVersion(dataFolder, name)) < kReminderLayoutRevision &&
           FindFileIgnoreCase(dataFolder / name, kRemindersFileName).has_value();
}

// Steps 7.4 for one file. False: go to the failure step.
bool convertTripFile(const fs::path& file, const fs::path& progressFile)
{
    std::optional<std::string> bytes = ReadFileBytes(file, kMaxRecordFileSize);
    if (!bytes)
        return false;
    // The rounded count is only written to the progress file.
    const std::uintmax_t n = OldTripRecordCount(bytes->size());
    // Informative only: a path that cannot be an INI key must not block the conversion.
    WriteIni(kProgressFiles, file.string(), std::to_string(n), progressFile);
    // Empty files, files that are not whole old records, and files whose first record carries the
    // converted mark are left unchanged and count as done.
    if (n == 0 || n * OldTripRecord::kLength != bytes->size() || IsConvertedTripFile(*bytes))
        return true;

    fs::path temporary = MakeTempFileName(file);
    if (temporary.empty()) {
        WriteLogEntry(kLogWarning, 0, "KMR-422 Conversie van auto: Kon geen TEMP file krijgen van OS.");
        return false;
    }
    std::string converted;
    converted.reserve(n * TripRecord::kLength);
    // Each old record becomes one new record, so n old records give exactly n *
    // TripRecord::kLength bytes.
    for (std::uintmax_t i = 0; i < n; ++i)
        converted += ConvertTripRecordBytes(std::string_view(*bytes).substr(i * OldTripRecord::kLength,
                                                                            OldTripRecord::kLength));
    std::string error;
    if (!ReplaceFileThroughTemporary(temporary, file, converted, &error)) {
        WriteLogEntry(kLogError, 0, "KMR-422 " + file.string() + ": " + error);
        return false;
    }
    std::error_code ec;
    // The size read back must equal n new records, so a short write fails even when the replace
    // reported success.
    return fs::file_size(file, ec) == n * TripRecord::kLength && !ec;
}

void reportConversionFailure(const std::string& name)
{
    WriteLogEntry(kLogError, 0, "KMR-422 Fout in CKC.");
    ShowMessage(VehicleTripLogFailedMessage(name), kButtonsOk, kIconInformation);
}

enum class VehicleOutcome { Converted, BackupFolderExists, Failed };

// Steps 4 to 7 of one vehicle whose trip log must be converted.
VehicleOutcome convertVehicle(const fs::path& dataFolder, const std::string& name, bool quiet)
{
    const fs::path vehicleFolder = dataFolder / name;
    const fs::path backupFolder = vehicleFolder / kTripBackupFolder;
    std::error_code ec;
    // A backup folder from an earlier attempt may hold the only unconverted
    // copies; it is never written into again.
    if (fs::exists(backupFolder, ec)) {
        ShowMessage(TripBackupFolderExistsMessage(backupFolder), kButtonsOk, kIconInformation);
        return VehicleOutcome::BackupFolderExists;
    }
    // A failed create is caught by the is_directory test below, which reuses ec.
    fs::create_directory(backupFolder, ec);
    if (!fs::is_directory(vehicleFolder, ec) || !fs::is_directory(backupFolder, ec))
        return VehicleOutcome::Failed;

    const fs::path progress = backupFolder / kTripProgressFile;
    // Both progress keys start as failed; each turns to success only after its phase completes, so
    // an interrupted run shows how far it got.
    if (!WriteIni(kProgressConversion, kProgressBackup, kProgressFail, progress) ||
        !WriteIni(kProgressConversion, kProgressResult, kProgressFail, progress))
        return VehicleOutcome::Failed;
    // The copies must be on disk before any original is replaced.
    for (const fs::path& file : tripFiles(vehicleFolder)) {
        // A file that cannot be read or copied stops the vehicle before any original is replaced.
        std::optional<std::string> bytes = ReadFileBytes(file, kMaxRecordFileSize);
        if (!bytes || !WriteFileAtomically(backupFolder / file.filename(), *bytes))
            return VehicleOutcome::Failed;
    }
    if (!WriteIni(kProgressConversion, kProgressBackup, kProgressSuccess, progress))
        return VehicleOutcome::Failed;

    // Read before Version is written below, after which remindersStillOld would no longer report
    // the old reminders; the pending mark carries that fact to ConvertReminders.
    const bool remindersPending = remindersStillOld(dataFolder, name);
    for (const fs::path& file : tripFiles(vehicleFolder))
        if (!convertTripFile(file, progress))
            return VehicleOutcome::Failed;

    if (!WriteIni(kProgressConversion, kProgressResult, kProgressSuccess, progress))
        return VehicleOutcome::Failed;
    if (remindersPending && !MarkRemindersConversionPending(vehicleFolder))
        return VehicleOutcome::Failed;
    // Version is written last, so it is raised only after every file and mark has succeeded.
    if (!WriteProgramRevision(dataFolder, name))
        return VehicleOutcome::Failed;
    WriteLogEntry(kLogInformation, 0, "KMR-422 Conversie van auto OK: " + dataFolder.string() + "|" + name);
    // Quiet runs, used in the all-vehicles pass, leave the single summary to the end.
    if (!quiet)
        ShowMessage(VehicleTripLogConvertedMessage(), kButtonsOk, kIconInformation);
    return VehicleOutcome::Converted;
}

}  // namespace

std::string ConvertTripRecordBytes(std::string_view oldRecord)
{
    // Short input is padded with zero bytes to the old length, so every copy reads a full range
    // and the output keeps TripRecord::kLength bytes.
    std::string old(oldRecord.substr(0, OldTripRecord::kLength));
    old.resize(OldTripRecord::kLength, '\0');
    std::string out(TripRecord::kLength, '\0');
    copyField(out, 0, old, 0, 6);       // date
    copyField(out, 6, old, 6, 2);       // decimals
    copyField(out, 8, old, 8, 80);      // remark
    copyField(out, 88, old, 88, 12);    // begin, end, distance
    copyField(out, 100, old, 100, 80);  // from
    // No old field maps to bytes 180..259, so they become spaces; "to" moves from 180 to 260 and
    // route from 260 to 420.
    blankField(out, 180, 80);
    copyField(out, 260, old, 180, 80);  // to
    copyField(out, 340, old, 340, 80);  // address
    copyField(out, 420, old, 260, 80);  // route
    copyField(out, 500, old, 420, 2);   // businessTravel
    copyField(out, 502, old, 422, 8);   // fixedAmount, ratePerDistance
    copyField(out, 510, old, 430, 2);   // income
    copyField(out, 512, old, 432, 20);  // extension words 0..9 (word 2 is tripKind)
    // Bytes 532..535 hold the mark and a zero, and 536..695 become spaces.
    WriteInt16(out, 532, kConvertedLayoutMark);
    WriteInt16(out, 534, 0);
    blankField(out, 536, 160);
    // Bytes 696..855 are blanked first, then the first 80 take old bytes 456..535, leaving 80
    // trailing spaces.
    blankField(out, 696, 160);
    copyField(out, 696, old, 456, 80);
    return out;
}

TripRecord ConvertTripRecord(const OldTripRecord& oldRecord)
{
    // Goes through the byte form so the field mapping lives in ConvertTripRecordBytes alone.
    return TripRecord::decode(ConvertTripRecordBytes(oldRecord.encode()));
}

bool IsConvertedTripFile(std::string_view fileBytes)
{
    // Only the first record's mark is checked; an empty view, or a length that is not whole new
    // records, is never taken as converted.
    return !fileBytes.empty() && fileBytes.size() % TripRecord::kLength == 0 &&
           ReadInt16(fileBytes, 532) == kConvertedLayoutMark;
}

std::uintmax_t OldTripRecordCount(std::uintmax_t fileLength)
{
    const std::uintmax_t length = OldTripRecord::kLength;
    // Rounds to the nearest count with halves to even by comparing twice the remainder with the
    // length L: 2.4 L gives 2, 2.6 L gives 3, 2.5 L gives 2 and 3.5 L gives 4.
    std::uintmax_t q = fileLength / length;
    std::uintmax_t twice = 2 * (fileLength % length);
    if (twice > length || (twice == length && q % 2 == 1))
        ++q;
    return q;
}

bool IsTripFileName(std::string_view name)
{
    // Needs more than the three letters, so a bare "KMR" is not taken; the character before them
    // is not checked.
    return name.size() > 4 && EndsWithIgnoreCase(name, "KMR");
}

bool ConvertVehicleTripLog(const fs::path& dataFolder, const std::string& name, bool quiet)
{
    WriteLogEntry(kLogInformation, 0, "KMR-422 Conversie van auto: " + dataFolder.string() + "|" + name);
    if (!IsValidVehicleName(name)) {
        reportConversionFailure(name);
        return false;
    }
    try {
        std::string version = StoredVehicleVersion(dataFolder, name);
        if (!version.empty()) {
            // Only the last three characters of Version are compared, and a shorter Version is
            // padded on the left with spaces ("5" becomes "  5"); an empty Version goes on to
            // conversion.
            std::string lastThree = version.size() >= 3 ? version.substr(version.size() - 3)
                                                         : std::string(3 - version.size(), ' ') + version;
            if (RevisionNumberFromText(lastThree) >= kTripLayoutRevision)
                return true;
        }
        const fs::path vehicleFolder = dataFolder / name;
        std::error_code ec;
        // A folder without trip files needs only the revision; a missing folder goes on to
        // convertVehicle, whose is_directory test fails.
        if (fs::is_directory(vehicleFolder, ec) && !hasTripFiles(vehicleFolder)) {
            // Reminders still in the old layout get `Version` from their own
            // conversion; writing it here would make that one skip them.
            if (!remindersStillOld(dataFolder, name))
                WriteProgramRevision(dataFolder, name);
            WriteLogEntry(kLogInformation, 0, "KMR-422 Conversie van auto: geen gegevens.");
            return true;
        }
        // BackupFolderExists returns false without the failure report, since its own message was
        // shown; Failed and exceptions both end in reportConversionFailure.
        switch (convertVehicle(dataFolder, name, quiet)) {
        case VehicleOutcome::Converted:
            return true;
        case VehicleOutcome::BackupFolderExists:
            return false;
        case VehicleOutcome::Failed:
            break;
        }
    } catch (const std::exception& e) {
        WriteLogEntry(kLogError, 0, std::string("KMR-422 ") + e.what());
    }
    reportConversionFailure(name);
    return false;
}

bool ConvertTripLog()
{
    try {
        const fs::path dataFolder = ActiveDataFolder();
        const std::string name = ActiveVehicle().name;
        std::string version = StoredVehicleVersion(dataFolder, name);
        if (RevisionNumberFromText(version) >= kTripLayoutRevision)
            return true;

        int answer = ShowMessage(TripLogConversionQuestion(), kButtonsYesNoCancel, kIconInformation);
        // Ending the program is no answer: nothing is converted or forgotten,
        // and the next start asks again.
        if (ProgramEndRequested())
            return false;
        // Yes converts every vehicle and No only the active one.
        if (answer == kAnswerNo) {
            WriteLogEntry(kLogInformation, 0, "KMR-422 Conversie voor huidig voertuig.");
            return ConvertVehicleTripLog(dataFolder, name, false);
        }
        // Any other answer clears CurrentVehicle in the machine settings and in the ini backup,
        // and the vehicle is not opened.
        if (answer != kAnswerYes) {
            WriteMachineValue(MachineRoot::LocalMachine, kMachineSettingsKey, "CurrentVehicle", "", kMachineText);
            WriteOdavoIniBackup("CurrentVehicle", "");
            WriteLogEntry(kLogInformation, 0, "KMR-422 Conversie geannuleerd.");
            return false;
        }
        WriteLogEntry(kLogInformation, 0, "KMR-422 Conversie voor alle voertuigen.");
        // The active vehicle's own folder need not be one of the listed data
        // folders; it is the one about to be opened, so it goes first.
        if (!ConvertVehicleTripLog(dataFolder, name, true))
            return false;
        // Listed vehicles already converted, the active one included, return at the revision check
        // of ConvertVehicleTripLog.
        VehicleListing listing = ListVehicles(false);
        for (std::size_t i = 0; i < listing.names.size(); ++i) {
            // Between two vehicles, never inside one: each vehicle that is
            // done is done whole and says so itself; the others are asked
            // about when they are opened next.
            if (ProgramEndRequested()) {
                WriteLogEntry(kLogInformation, 0,
                              "KMR-422 Conversie gestopt omdat Odavo wordt afgesloten; de overige voertuigen "
                              "volgen later.");
                return false;
            }
            // The first vehicle that fails ends the pass with false, and the vehicles after it are
            // not tried now.
            if (!ConvertVehicleTripLog(listing.folders[i], listing.names[i], true))
                return false;
        }
        ShowMessage(AllVehiclesConvertedMessage(), kButtonsOk, kIconInformation);
        WriteLogEntry(kLogInformation, 0, "KMR-422 Conversie geslaagd.");
        return true;
    } catch (const std::exception&) {
        WriteLogEntry(kLogError, 0, "Fout in KMR-422 Conversie.");
        return false;
    }
}

std::string TripLogConversionQuestion()
{
    return std::string("De kilometeradministratie van dit voertuig moet worden geconverteerd.") + kCrLf + kCrLf +
           "Odavo zal eerst een back-up maken van de kilometeradministratie " +
           "en vervolgens de conversie uitvoeren." + kCrLf + kCrLf +
           "Wilt u tevens alle andere voertuigen converteren?" + kCrLf + kCrLf +
           "Indien u op Ja klikt worden alle voertuigen gecontroleerd en indien " +
           "nodig geconverteerd. Indien u op Nee klikt wordt alleen dit voertuig " + "geconverteerd.";
}

std::string AllVehiclesConvertedMessage()
{
    return std::string("De conversie van de voertuigen is succesvol uitgevoerd.") + kCrLf;
}

std::string TripBackupFolderExistsMessage(const fs::path& backupFolder)
{
    // Tells the user to close the program and rename or remove the folder before the vehicle can
    // load.
    return std::string("De back-upmap bestaat al: ") + kCrLf + backupFolder.string() + kCrLf + kCrLf +
           "Deze map is nodig om een back-up te maken van de kilometeradministratie " +
           "van dit voertuig voordat conversie van de gegevens plaatsvindt." + kCrLf + kCrLf +
           "De gegevens van het voertuig worden niet geladen." + kCrLf + kCrLf + " Oplossing:" + kCrLf + "-Sluit " +
           kProductTitle + " en hernoem of verwijder deze map.";
}

std::string VehicleTripLogConvertedMessage()
{
    return std::string("De conversie van dit voertuig is succesvol uitgevoerd.") + kCrLf;
}

std::string VehicleTripLogFailedMessage(const std::string& name)
{
    return "De conversie van voertuig " + name + " is niet gelukt." + kCrLf + kCrLf +
           "Neem contact op met VEM software en computerbeheer. Klik op:" + kCrLf +
           "Help > Ondersteuning > Bericht opstellen...";
}

}  // namespace odavo
