/*
 * Turns a vehicle's reminder file from the 94-byte layout into the 394-byte ReminderRecord layout
 * when the vehicle is opened. ConvertReminders decides from the stored Version and a pending mark
 * whether work is due. It then moves the file aside under the backup name, converts each record
 * with ConvertReminderRecord, and writes the result atomically under the original name. Only after
 * that does it write the revision and settle the pending mark. From the rename on, every failure
 * renames the backup back, so the next attempt finds the folder as this one did.
 */
#include "store/reminder_conversion.h"

#include "foundation/atomic_file.h"
#include "foundation/cp1252.h"
#include "foundation/file_names.h"
#include "foundation/log.h"
#include "foundation/machine_settings.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "store/active_vehicle.h"
#include "store/conversions.h"
#include "store/record_file.h"

#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <system_error>

namespace odavo {
namespace fs = std::filesystem;

namespace {

// Width in bytes of ReminderRecord::soundFile; a name longer than this in Windows-1252 is dropped,
// not cut.
constexpr std::size_t kSoundFileLimit = 120;
constexpr std::int16_t kStoredTrue = -1;

// The odometer reading of an old distance reminder. Text that is no number
// reads as 0 rather than stopping the conversion of every other reminder.
std::int32_t readingFromText(std::string_view text)
{
    // Only the leading number counts; nearbyint rounds in the current mode, by default to nearest
    // with halves to even, so 86210.6 gives 86211 and 2.5 gives 2.
    std::optional<double> value = LeadingNumber(text);
    if (!value)
        return 0;
    double rounded = std::nearbyint(*value);
    // Out-of-range values clamp to the int32 limits instead of overflowing the cast.
    if (rounded > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (rounded < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(rounded);
}

bool writeRevisionAndSettle(const fs::path& dataFolder, const std::string& name)
{
    // The done mark is set only after Version was written, so a failed write leaves any pending
    // mark for the next open.
    bool written = WriteProgramRevision(dataFolder, name);
    if (written)
        MarkRemindersConversionDone(dataFolder / name);
    return written;
}

// Puts the moved-aside original back under its own name; the rename replaces
// whatever the failed attempt left at that name in one step.
void restoreOriginal(const fs::path& backup, const fs::path& original)
{
    std::error_code ec;
    // With an error_code a failed rename is only logged; the caller still returns its own result.
    fs::rename(backup, original, ec);
    if (ec)
        WriteLogEntry(kLogError, 0,
                      "Conversie van herinneringen: " + backup.string() + " kon niet worden teruggezet: " +
                          ec.message());
}

void logConversionFailure(const fs::path& dataFolder, const std::string& name, const std::string& why)
{
    WriteLogEntry(kLogError, 0,
                  "Conversie van herinneringen: Fout bij " + dataFolder.string() + " " + name + ": " + why);
}

}  // namespace

ReminderSoundChoice CurrentReminderSoundChoice()
{
    ReminderSoundChoice choice;
    choice.soundFile = std::string(
        TrimmedView(ReadMachineText(MachineRoot::CurrentUser, kMachineSettingsKey, "RemindersSoundFile"), " "));
    // Any stored number other than 1 leaves playSound false.
    choice.playSound = ReadMachineNumber(MachineRoot::CurrentUser, kMachineSettingsKey, "RemindersSound") == 1;
    return choice;
}

ReminderTextSplit SplitReminderLeadCount(std::string_view trimmedText)
{
    // Characters of the stored text, which is Windows-1252: one byte each.
    std::string bytes = Utf8ToCp1252(trimmedText);
    // Without a valid suffix the trimmed text is returned as given, with leadCount 0.
    ReminderTextSplit split{std::string(trimmedText), 0};
    // The '#' must be the third character from the end: "APK#14" has six characters, index 3 is
    // '#', and "14" is then read as 14.
    if (bytes.size() < 3 || bytes[bytes.size() - 3] != '#')
        return split;
    std::optional<double> number = LeadingNumber(std::string_view(bytes).substr(bytes.size() - 2));
    // A suffix that is no number, or is below 1 such as "00", leaves the text whole.
    if (!number || *number < 1.0)
        return split;
    split.leadCount = static_cast<std::int16_t>(std::nearbyint(*number));
    // The cut is made in Windows-1252 and converted back, so a multi-byte UTF-8 character counts
    // as one and is never split.
    split.text = Cp1252ToUtf8(std::string_view(bytes).substr(0, bytes.size() - 3));
    return split;
}

std::string WeekdayNameOfDate(const DateRecord& date)
{
    // Day 1 (1 January 1980) was a Tuesday; Monday is weekday 1.
    std::int32_t day = DayNumber(date);
    // The double modulo keeps days before day 0 in 0..6: day 1 gives 2 (Tuesday), day 0 gives 1
    // (Monday), and day -1 gives 6 + 1 = 7 (Sunday).
    int weekday = ((day % 7) + 7) % 7 + 1;
    return WeekdayName(weekday);
}

ReminderRecord ConvertReminderRecord(const OldReminderRecord& oldRecord, const ReminderSoundChoice& sound)
{
    ReminderRecord r;
    // Trailing spaces are trimmed first so padding does not hide the "#NN" suffix.
    ReminderTextSplit split = SplitReminderLeadCount(TrimmedView(oldRecord.text, " "));
    r.text = split.text;
    r.leadCount = split.leadCount;
    r.active = oldRecord.active;
    // Every nonzero old kind becomes date kind 1; the value text is read as a "/"-separated date
    // whose year goes through ExpandYear before the weekday is derived from it.
    if (oldRecord.kind != 0) {
        r.triggerKind = 1;
        DateRecord date = DateStringToDateRecord(oldRecord.value, "/", true);
        date.year = ExpandYear(date.year);
        r.triggerDate = date;
        r.weekday = WeekdayNameOfDate(date);
        r.triggerReading = 0;
    } else {
        r.triggerKind = 0;
        r.triggerReading = readingFromText(oldRecord.value);
        r.triggerDate = DateRecord{};
        r.weekday.clear();
    }
    // The sound file is taken only when it is non-empty and fits the field in Windows-1252;
    // otherwise both sound fields are cleared, so playSound is never -1 without a file.
    bool soundTaken = !sound.soundFile.empty() && Utf8ToCp1252(sound.soundFile).size() <= kSoundFileLimit;
    r.soundFile = soundTaken ? sound.soundFile : std::string();
    r.playSound = soundTaken && sound.playSound ? kStoredTrue : 0;
    r.unusedLong252 = 0;
    r.unusedWord270 = 0;
    return r;
}

bool ConvertReminders(const fs::path& dataFolder, const std::string& name)
{
    // An invalid name stops the open before any path is built or file touched.
    if (!IsValidVehicleName(name)) {
        logConversionFailure(dataFolder, name, "ongeldige voertuignaam");
        return false;
    }
    const fs::path vehicleFolder = dataFolder / name;
    const fs::path backup = vehicleFolder / kRemindersBackupName;
    std::optional<fs::path> movedFrom;  // set while the original sits under the backup name
    // putBack renames only while movedFrom is set and then clears it, so a second call, or one
    // after the reset at success, does nothing.
    auto putBack = [&] {
        if (movedFrom)
            restoreOriginal(backup, *movedFrom);
        movedFrom.reset();
    };
    try {
        // Step 1.
        std::string version = StoredVehicleVersion(dataFolder, name);
        // An empty Version counts as revision 0; a pending mark left by the trip-log conversion
        // forces a run even when the revision is already high enough.
        if (RevisionNumberFromText(version.empty() ? "0" : version) >= kReminderLayoutRevision &&
            !RemindersConversionPending(vehicleFolder))
            return true;

        // Step 2.
        std::optional<fs::path> original = FindFileIgnoreCase(vehicleFolder, kRemindersFileName);
        std::error_code ec;
        // Without a reminders file only the revision is written; if that write fails, the vehicle
        // still opens.
        if (!original || !fs::is_regular_file(*original, ec)) {
            writeRevisionAndSettle(dataFolder, name);
            return true;
        }

        // Step 3.
        if (std::optional<fs::path> existing = FindFileIgnoreCase(vehicleFolder, kRemindersBackupName)) {
            // A backup from an earlier attempt may hold the only old copy, so nothing is converted
            // and the vehicle opens unconverted until the user removes it.
            ShowMessage(RemindersBackupExistsMessage(*existing), kButtonsOk, kIconInformation);
            return true;
        }

        // Step 4: the original is kept whole under the backup name; from here
        // on every failure moves it back.
        fs::rename(*original, backup, ec);
        // A failed rename has moved nothing, so there is nothing to put back.
        if (ec) {
            logConversionFailure(dataFolder, name, ec.message());
            return false;
        }
        movedFrom = original;
        WriteLogEntry(kLogInformation, 0,
                      "Conversie van herinneringen: Back-up bestand gemaakt voor " + dataFolder.string() + " " +
                          name + ".");

        // Step 5.
        std::optional<std::string> bytes = ReadFileBytes(backup, kMaxRecordFileSize);
        if (!bytes) {
            putBack();
            logConversionFailure(dataFolder, name, backup.string() + " kan niet worden gelezen");
            return false;
        }
        const std::size_t length = bytes->size();
        // An empty original stays under the backup name and no revision is written; the next open
        // finds no reminders file at step 2 and only writes the revision.
        if (length == 0) {
            movedFrom.reset();
            return true;
        }

        // Step 6.
        if (length % OldReminderRecord::kLength != 0) {
            putBack();
            WriteLogEntry(kLogInformation, 0,
                          "Conversie van herinneringen: Checksum fout: " + std::to_string(length) + "/" + "94" + " " +
                              (vehicleFolder / kRemindersFileName).string() + ".");
            if (ShowMessage(RemindersInconsistencyQuestion(), kButtonsYesNo, kIconQuestion) == kAnswerYes) {
                WriteLogEntry(kLogWarning, 0, "Conversie van herinneringen: Forced conversion flag.");
                writeRevisionAndSettle(dataFolder, name);
            }
            return true;
        }

        // Step 7.
        const ReminderSoundChoice sound = CurrentReminderSoundChoice();
        // Records are read from the moved copy and written to the original path, so the old bytes
        // stay whole under the backup name.
        const std::size_t count = length / OldReminderRecord::kLength;
        std::string converted;
        converted.reserve(count * ReminderRecord::kLength);
        for (std::size_t i = 0; i < count; ++i) {
            OldReminderRecord old = OldReminderRecord::decode(
                std::string_view(*bytes).substr(i * OldReminderRecord::kLength, OldReminderRecord::kLength));
            converted += ConvertReminderRecord(old, sound).encode();
        }
        std::string error;
        if (!WriteFileAtomically(*original, converted, &error)) {
            putBack();
            logConversionFailure(dataFolder, name, error);
            return false;
        }

        // Step 8.
        if (!writeRevisionAndSettle(dataFolder, name)) {
            // Without the revision the converted file would be taken for an
            // old one next time; start again from the original instead.
            putBack();
            logConversionFailure(dataFolder, name, "Version kon niet worden geschreven");
            return false;
        }
        // On success both files stay; clearing movedFrom keeps any later putBack from renaming the
        // backup over the converted file.
        movedFrom.reset();
        WriteLogEntry(kLogInformation, 0,
                      "Conversie van herinneringen: " + std::to_string(count) + " herinneringen geconverteerd van: " +
                          dataFolder.string() + " " + name);
        return true;
    } catch (const std::exception& e) {
        // Exceptions after the rename restore the original under the same rule as the explicit
        // failures.
        putBack();
        logConversionFailure(dataFolder, name, e.what());
        return false;
    }
}

std::string RemindersBackupExistsMessage(const fs::path& backupFile)
{
    return std::string("Er is al een automatische back-up van de herinneringen gemaakt:") + kCrLf +
           backupFile.string() + kCrLf + kCrLf + "U kunt dit bestand zelf verwijderen en vervolgens het voertuig " +
           "opnieuw openen om de conversie alsnog uit te voeren.";
}

std::string RemindersInconsistencyQuestion()
{
    return std::string("Er is een inconsistentie gevonden in de database met herinneringen. ") +
           "Het is mogelijk dat de herinneringen reeds zijn geconverteerd, maar " +
           "dat deze informatie nog niet correct is opgeslagen." + kCrLf + kCrLf +
           "Wilt u deze gegevens als geconverteerd aanmerken?";
}

}  // namespace odavo
