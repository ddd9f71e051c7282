/*
 * Checks a vehicle's stored reminders against an odometer reading or a date, and shows each that
 * fires through a presenter set by SetReminderWindowPresenter. It also backs the reminders window:
 * listing, removing, switching on and off, and adding reminders. Reminders are fixed-length
 * records in a file per vehicle folder, and a 16-bit flag at a fixed offset is -1 for on and 0 for
 * off. Record changes pass a RecordIdentity of number and loaded bytes, so a record changed since
 * loading is not overwritten, and flag writes hold the VehicleLock. InstallEntryReminderCheck
 * hooks CheckReminders into entry saving, and CheckAllVehicles walks every vehicle of every known
 * data folder.
 */
#include "reminders/reminders.h"

#include "entry/entry_date_check.h"
#include "entry/fuel_entry.h"
#include "foundation/atomic_file.h"
#include "foundation/cp1252.h"
#include "foundation/file_names.h"
#include "foundation/log.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/program_end.h"
#include "foundation/regional.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "store/conversions.h"
#include "store/record_codec.h"
#include "store/record_file.h"
#include "store/reminder_conversion.h"
#include "store/vehicle_config.h"
#include "store/vehicle_list.h"
#include "store/vehicle_lock.h"

#include <system_error>

namespace odavo {

namespace fs = std::filesystem;

namespace {

constexpr int kRecordLength = static_cast<int>(ReminderRecord::kLength);
// Byte offset of the active flag inside each record, read and written as an int16.
constexpr std::size_t kActiveOffset = 256;
// List text longer than 70 characters is cut to its first 60 plus "...".
constexpr std::size_t kListTextLimit = 70;
constexpr std::size_t kListTextCut = 60;

ReminderWindowPresenter& reminderPresenterSlot()
{
    // Empty until SetReminderWindowPresenter runs. Until then, CheckReminders counts fired
    // reminders but shows and changes none.
    static ReminderWindowPresenter presenter;
    return presenter;
}

std::string knownDateFormat()
{
    const std::string format = CurrentDateFormat();
    // An unrecognised current format falls back to the first entry of kDateFormats.
    return IsKnownDateFormat(format) ? format : std::string(kDateFormats[0]);
}

std::optional<DateRecord> dateOfDisplayText(std::string_view text, std::string_view separator,
                                            std::string_view format)
{
    // Blank or invalid text gives nullopt. The parsed date is kept only when CalendarDate accepts
    // it.
    if (Trimmed(text).empty() || !IsValidDateText(text, separator, format))
        return std::nullopt;
    std::optional<DateRecord> date = ParseDateText(text, separator, false, format);
    return date ? CalendarDate(*date) : std::nullopt;
}

std::string orUnknownWord(std::string value)
{
    return value.empty() ? std::string("onbekend") : value;
}

std::string readingText(std::int32_t reading, bool usesMiles)
{
    // For example, 12000 with miles gives "12000 M", and without miles "12000 km".
    return std::to_string(reading) + (usesMiles ? " M" : " km");
}

std::string vehicleIni(const fs::path& vehicleFolder, const std::string& vehicleName)
{
    // The vehicle's ini is looked up by name in the parent of the vehicle folder.
    return VehicleIniPath(vehicleFolder.parent_path(), vehicleName).string();
}

} // namespace

fs::path RemindersFile(const fs::path& vehicleFolder)
{
    // A case-insensitive match is used first, so an existing file with other casing is found.
    // Otherwise the standard name is returned, whether or not it exists.
    if (std::optional<fs::path> found = FindFileIgnoreCase(vehicleFolder, kRemindersFileName))
        return *found;
    return vehicleFolder / kRemindersFileName;
}

// --- Firing --------------------------------------------------------------------------------------

void SetReminderWindowPresenter(ReminderWindowPresenter presenter)
{
    reminderPresenterSlot() = std::move(presenter);
}

bool ReminderFires(const ReminderRecord& record, std::int32_t reading, const std::optional<DateRecord>& date)
{
    // Only -1 means active; 0 or any other value keeps the reminder silent.
    if (record.active != -1)
        return false;
    // A non-zero kind is date-based and fires on or after the trigger date. It needs a date, and
    // both dates must pass CalendarDate.
    if (record.triggerKind != 0) {
        if (!date)
            return false;
        std::optional<DateRecord> trigger = CalendarDate(record.triggerDate);
        std::optional<DateRecord> given = CalendarDate(*date);
        return trigger && given && CompareDates(*given, *trigger) >= 0;
    }
    // Example: with a trigger of 150000, a reading of 150000 fires and 149999 does not. A reading
    // of 0 never fires a reading reminder.
    return reading > 0 && reading >= record.triggerReading;
}

int CheckReminders(std::int32_t reading, const std::optional<DateRecord>& date, const fs::path& vehicleFolder,
                   const std::string& vehicleName)
{
    // With neither a reading nor a date, there is nothing to compare, so the file is not even
    // read.
    if (reading <= 0 && !date)
        return 0;
    std::error_code ec;
    const fs::path file = RemindersFile(vehicleFolder);
    if (!fs::is_regular_file(file, ec))
        return 0;
    RecordList list = ReadAllRecords(file, kRecordLength);
    if (!list.ok) {
        WriteLogEntry(kLogError, 0, "Herinneringen konden niet worden gelezen: " + file.string());
        return 0;
    }
    // Stray trailing bytes are logged, but the whole records read are still checked.
    if (list.strayBytes > 0)
        WriteLogEntry(kLogWarning, 0,
                      "Herinneringen: " + file.string() + " is beschadigd (lengte geen veelvoud van " +
                          std::to_string(kRecordLength) + " bytes); alleen gelezen.");

    const std::string ini = vehicleIni(vehicleFolder, vehicleName);
    int fired = 0;
    for (std::size_t i = 0; i < list.records.size(); ++i) {
        const ReminderRecord record = ReminderRecord::decode(list.records[i]);
        if (!ReminderFires(record, reading, date))
            continue;
        // Counted even when it is not shown because there is no presenter or the program is
        // ending.
        ++fired;
        const ReminderWindowPresenter& present = reminderPresenterSlot();
        if (!present)
            continue;
        // It fires again at the next entry; nothing about it is changed now.
        if (ProgramEndRequested()) {
            WriteLogEntry(kLogInformation, 0,
                          "Herinnering niet getoond omdat Odavo wordt afgesloten: " + record.text);
            continue;
        }
        TriggeredReminder shown;
        shown.description =
            orUnknownWord(ReadVehicleValue(ini, vehicle_key::kGeneral, vehicle_key::kDescription));
        shown.licencePlate =
            orUnknownWord(ReadVehicleValue(ini, vehicle_key::kGeneral, vehicle_key::kLicencePlate));
        shown.location = vehicleFolder.string();
        shown.trigger = record.triggerKind != 0 ? DateRecordToDisplayText(record.triggerDate)
                                                : readingText(record.triggerReading, UsesMiles(ini));
        shown.text = record.text;
        shown.file = file;
        // Record numbers are 1-based.
        shown.recordNumber = static_cast<std::int32_t>(i + 1);
        // The file is reread for the switch-off: a damaged file is refused there.
        if (present(shown))
            SetReminderActive(file, RecordIdentity{shown.recordNumber, list.records[i]}, false);
    }
    return fired;
}

int CheckReminders(std::int32_t reading, std::string_view dateText, const fs::path& vehicleFolder,
                   const std::string& vehicleName)
{
    // An unparseable date becomes nullopt, so only reading reminders can fire.
    return CheckReminders(reading, dateOfDisplayText(dateText, LocaleDateSeparator(), knownDateFormat()),
                          vehicleFolder, vehicleName);
}

void InstallEntryReminderCheck()
{
    SetEntryReminderCheck(
        [](float odometer, const std::string& dateText, const fs::path& vehicleFolder, const std::string& vehicleName) {
            // A non-positive odometer becomes 0. Rounding is half-even, so 1234.5 gives 1234 and
            // 1235.5 gives 1236, and a failed rounding also gives 0. The fired count is discarded.
            const std::int32_t reading = odometer > 0.0f ? RoundHalfEven<std::int32_t>(odometer).value_or(0) : 0;
            CheckReminders(reading, dateText, vehicleFolder, vehicleName);
        });
}

int CheckAllVehicles(const std::optional<DateRecord>& date)
{
    int fired = 0;
    for (const fs::path& folder : KnownDataFolders())
        for (const std::string& name : VehiclesInFolder(folder))
            fired += CheckReminders(0, date, folder / name, name);
    return fired;
}

int CheckAllVehicles(std::string_view dateText)
{
    return CheckAllVehicles(dateOfDisplayText(dateText, LocaleDateSeparator(), knownDateFormat()));
}

bool SetReminderActive(const fs::path& file, std::int32_t number, bool active)
{
    // The identity carries no loaded bytes, only the number.
    return SetReminderActive(file, RecordIdentity{number, {}}, active);
}

bool SetReminderActive(const fs::path& file, const RecordIdentity& loaded, bool active)
{
    // Read and write under one hold of the lock, so the flag is all that changes.
    VehicleLock lock(VehicleLock::FolderFor(file));
    if (!lock) {
        lock.failure();
        return false;
    }
    LocatedRecord located = LocateRecord(file, kRecordLength, loaded);
    if (!located.found) {
        WriteLogEntry(kLogError, 0,
                      "Herinnering " + std::to_string(loaded.number) + " niet gevonden in " + file.string());
        return false;
    }
    // Only the flag changes: every other byte of the record stays as stored.
    std::string bytes = located.bytes;
    // Only the two flag bytes change: -1 when active, 0 when not.
    WriteInt16(bytes, kActiveOffset, active ? -1 : 0);
    // The located bytes serve as the identity, so the write is checked against what was just read.
    return WriteRecord(file, kRecordLength, RecordIdentity{located.number, std::move(located.bytes)}, bytes).ok;
}

// --- The reminders window ------------------------------------------------------------------------

std::string ReminderListText(const ReminderRecord& record, bool usesMiles)
{
    std::string text = Trimmed(record.text);
    // Only the first line is shown, with "..." to mark that text was cut.
    if (std::size_t cr = text.find_first_of("\r\n"); cr != std::string::npos)
        text = text.substr(0, cr) + "...";
    // Counted in characters: a byte count would cut accented text too early
    // and could split a character in two.
    if (Utf8Length(text) > kListTextLimit)
        text = Trimmed(Utf8Left(text, kListTextCut)) + "...";
    std::string trigger;
    if (record.triggerKind == 0) {
        trigger = readingText(record.triggerReading, usesMiles);
    } else {
        // The weekday is cut to two characters. The lead count appears only for kind 1 with a
        // positive count, e.g. "(-3)".
        trigger = Utf8Left(Trimmed(record.weekday), 2) + " " + DateRecordToDisplayText(record.triggerDate);
        if (record.triggerKind == 1 && record.leadCount > 0)
            trigger += " (-" + std::to_string(record.leadCount) + ")";
    }
    // The result looks like "Olie verversen  (op/na: 150000 km)".
    return text + "  (op/na: " + trigger + ")";
}

std::vector<ReminderListLine> LoadReminderList(const fs::path& vehicleFolder, bool usesMiles)
{
    std::vector<ReminderListLine> lines;
    RecordList list = ReadAllRecords(RemindersFile(vehicleFolder), kRecordLength);
    for (const std::string& bytes : list.records) {
        const ReminderRecord record = ReminderRecord::decode(bytes);
        // The raw bytes are kept with each line so that a later removal can name exactly the
        // record shown.
        lines.push_back({ReminderListText(record, usesMiles), record.active == -1, bytes});
    }
    return lines;
}

bool RemoveReminderAsked(const fs::path& vehicleFolder, std::optional<int> selected, std::string_view expected)
{
    // The selection is a 0-based list index, and it becomes a 1-based record number at
    // RemoveRecord.
    if (!selected || *selected < 0) {
        ShowMessage(NoReminderSelectedMessage());
        return false;
    }
    std::error_code ec;
    const fs::path file = RemindersFile(vehicleFolder);
    // A missing file gives false with no message.
    if (!fs::exists(file, ec))
        return false;
    if (ShowMessage(RemoveReminderQuestion(), kButtonsYesNo, kIconInformation) != kAnswerYes)
        return false;
    const RecordFileResult removed = RemoveRecord(file, kRecordLength, {*selected + 1, std::string(expected)});
    if (!removed.ok) {
        // The resave message is skipped when the record was changed elsewhere.
        if (!removed.changedElsewhere)
            ShowMessage(ReminderResaveFailedMessage());
        return false;
    }
    return true;
}

bool SaveReminderStates(const fs::path& vehicleFolder, const std::vector<bool>& checked)
{
    const fs::path file = RemindersFile(vehicleFolder);
    // The lock is taken before reading, so the whole-file rewrite cannot lose a change made in
    // between.
    VehicleLock lock(VehicleLock::FolderFor(file));
    if (!lock) {
        lock.failure();
        return false;
    }
    std::error_code ec;
    // An empty state list or a missing file gives false.
    if (checked.empty() || !fs::exists(file, ec))
        return false;
    RecordList list = ReadAllRecords(file, kRecordLength);
    // A different record count means the file changed since the list was loaded, so nothing is
    // written.
    if (!list.ok || list.strayBytes > 0 || list.records.size() != checked.size()) {
        WriteLogEntry(kLogWarning, 0,
                      "Herinneringen niet opgeslagen: " + file.string() +
                          " is veranderd of beschadigd sinds de lijst werd geladen.");
        return false;
    }
    std::string bytes;
    bool changed = false;
    // Every record is reassembled into the new file content, and only flags that differ are
    // rewritten.
    for (std::size_t i = 0; i < checked.size(); ++i) {
        std::string& record = list.records[i];
        const std::int16_t wanted = checked[i] ? -1 : 0;
        if (ReadInt16(record, kActiveOffset) != wanted) {
            WriteInt16(record, kActiveOffset, wanted);
            changed = true;
        }
        bytes += record;
    }
    // If no flag changed, the call succeeds without writing.
    if (!changed)
        return true;
    std::string error;
    if (!WriteFileAtomically(file, bytes, &error)) {
        WriteLogEntry(kLogError, 0,
                      "Herinneringen konden niet worden opgeslagen: " + file.string() + " (" + error + ")");
        ShowMessage(ReminderResaveFailedMessage());
        return false;
    }
    return true;
}

// --- A new reminder ------------------------------------------------------------------------------

bool NewReminderCanSave(const NewReminderInput& input)
{
    // When this fails, SaveNewReminder returns unsaved with no message and no focus.
    return !input.description.empty();
}

// Accepts digits only, with no sign or blanks, and leading zeros are allowed. "0" gives 0 and
// "2147483647" is accepted, while "2147483648" overflows the int32 range and gives nullopt.
std::optional<std::int32_t> ParseReminderReading(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > INT32_MAX)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

NewReminderOutcome SaveNewReminder(const NewReminderInput& input, const fs::path& vehicleFolder,
                                   std::string_view separator, std::string_view dateFormat)
{
    NewReminderOutcome out;
    // Shows the message and sets the focus, then returns a copy of out with saved still false.
    auto refuse = [&out](const std::string& message, ReminderField focus) {
        ShowMessage(message, kButtonsOk, kIconInformation);
        out.focus = focus;
        return out;
    };
    if (!NewReminderCanSave(input))
        return out;
    // A line end would split the text in the list and in the window.
    if (input.description.find_first_of("\r\n") != std::string::npos)
        return refuse(ReminderTextLineBreakMessage(), ReminderField::Description);
    if (const std::optional<std::string> refusal = UnstorableTextRefusal("Omschrijving", input.description))
        return refuse(*refusal, ReminderField::Description);

    ReminderRecord& r = out.record;
    r.text = input.description;
    // New reminders start active.
    r.active = -1;
    if (input.byReading) {
        if (input.readingText.empty())
            return refuse(ReminderReadingMissingMessage(), ReminderField::Reading);
        std::optional<std::int32_t> reading = ParseReminderReading(input.readingText);
        if (!reading)
            return refuse(ReminderReadingInvalidMessage(), ReminderField::Reading);
        r.triggerKind = 0;
        r.triggerReading = *reading;
    } else {
        // Date text of underscores and separators, such as "__-__-__" for "-", counts as no date
        // at all.
        const std::string empty = "__" + std::string(separator) + "__" + std::string(separator) + "__";
        if (Trimmed(input.dateText).empty() || input.dateText == empty)
            return refuse(ReminderDateMissingMessage(), ReminderField::Date);
        std::optional<DateRecord> date = dateOfDisplayText(input.dateText, separator, dateFormat);
        if (!date)
            return refuse(InvalidEntryDateMessage(input.dateText, dateFormat, DateFieldWording::Reminder),
                          ReminderField::Date);
        r.triggerKind = 1;
        // The year is stored through ShortYear, and the weekday name is stored for the list.
        r.triggerDate = {date->day, date->month, ShortYear(date->year)};
        r.weekday = WeekdayNameOfDate(*date);
    }
    // A failed append returns unsaved without a message.
    if (!AppendRecord(RemindersFile(vehicleFolder), kRecordLength, r.encode()).ok)
        return out;
    out.saved = true;
    return out;
}

std::optional<bool> AskAutoRemindersWhenUnset()
{
    // Any stored value, yes or no, means the question was already answered.
    if (!GetRegistryOdavoSetting("AutoReminders").empty())
        return std::nullopt;
    const bool yes = ShowMessage(AutoRemindersQuestion(), kButtonsYesNo, kIconQuestion) == kAnswerYes;
    // Unanswered because the session ended: the next reminder asks again.
    if (ProgramEndRequested())
        return std::nullopt;
    SaveRegistryOdavoSetting("AutoReminders", yes ? "yes" : "no");
    return yes;
}

// --- Messages ------------------------------------------------------------------------------------

std::string NoReminderSelectedMessage()
{
    return "Er is geen regel geselecteerd om te verwijderen. ";
}

std::string RemoveReminderQuestion()
{
    return std::string("Weet u zeker dat u de geselecteerde herinnering permanent wilt verwijderen? ") +
           kCrLf + kCrLf +
           "Om een herinnering tijdelijk uit te schakelen kunt u het vakje naast de omschrijving "
           "uitvinken. " +
           kCrLf + kCrLf + "Opties:" + kCrLf + "-Klik op Ja. De herinnering wordt dan permanent verwijderd." +
           kCrLf + "-Klik op Nee. U kunt het vakje eventueel uitvinken.";
}

std::string ReminderResaveFailedMessage()
{
    // Shown after a failed removal that was not changed elsewhere, and after a failed
    // SaveReminderStates write.
    return std::string("Er is een fout opgetreden bij het opnieuw opslaan van de gegevens. Controleer ") +
           kCrLf + "of alle gewenste herinneringen nog juist zijn ingesteld.";
}

std::string ReminderReadingMissingMessage()
{
    return std::string("Er moet een kilometerstand ingevuld worden. Op of na deze ") + kCrLf +
           "kilometerstand zal de betreffende herinnering worden geactiveerd." + kCrLf + kCrLf +
           "Oplossingen:" + kCrLf + "-Vul een kilometerstand in" + kCrLf +
           "-Selecteer de optie Datum en vul een datum in voor de herinnering";
}

std::string ReminderReadingInvalidMessage()
{
    return std::string("De ingevoerde kilometerstand is ongeldig.") + kCrLf + kCrLf + "Oplossing:" + kCrLf +
           "-Controleer of er geen vreemde tekens in staan (alleen getallen zijn toegestaan).";
}

std::string ReminderDateMissingMessage()
{
    return std::string("Er moet een datum worden ingevuld. Op of na deze datum ") + kCrLf +
           "zal de betreffende herinnering worden geactiveerd." + kCrLf + kCrLf + "Oplossingen:" + kCrLf +
           "-Vul een datum in" + kCrLf +
           "-Selecteer de optie Kilometerstand en vul een kilometerstand in voor de herinnering";
}

std::string ReminderTextLineBreakMessage()
{
    return std::string("De omschrijving van een herinnering moet op één regel staan.") + kCrLf + kCrLf +
           "Oplossing:" + kCrLf + "-Verwijder de regeleinden uit de omschrijving.";
}

std::string AutoRemindersQuestion()
{
    // AskAutoRemindersWhenUnset stores the answer to this question as AutoReminders yes or no.
    return std::string(
               "Odavo kan automatisch controleren op herinneringen zodra u zich aanmeldt. ") +
           "U zult in dat geval alleen een bericht krijgen indien een herinnering wordt geactiveerd. " +
           kCrLf + kCrLf + "Wilt u deze optie activeren?";
}

} // namespace odavo
