#pragma once

#include "store/record_file.h"
#include "foundation/dates.h"
#include "store/reminder_record.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace odavo {

// Reminders of a vehicle ("WARNINGS.DTB"): when they fire, the triggered
// reminder window, the list of the reminders window with its removal and
// check boxes, and a new reminder. The windows gather input and show what
// these functions return; every decision and every write is made here.

// The vehicle's reminders file: the existing one whatever its letter case,
// else the name a new one gets ("warnings.dtb").
std::filesystem::path RemindersFile(const std::filesystem::path& vehicleFolder);

// --- Firing ------------------------------------------------------------------------

// What the triggered reminder window (`frmReminderWarning`) shows.
struct TriggeredReminder {
    std::string description;       // "Herinnering voor:", "onbekend" when none
    std::string licencePlate;      // "Kenteken:", "onbekend" when none
    std::string location;          // "Lokatie:" the vehicle folder
    std::string trigger;           // "Herinner op/na:" date as display text, or reading + " km" / " M"
    std::string text;              // the framed text
    std::filesystem::path file;    // `SetWarningFile`
    std::int32_t recordNumber = 0; // `SetRecordNumber`, from 1
};

// Shows one triggered reminder modally and answers whether "Geef deze
// herinnering niet opnieuw." was ticked when the user pressed OK.
using ReminderWindowPresenter = std::function<bool(const TriggeredReminder&)>;
// The program installs its window; without one (odavo-cli, tests that do not
// look) a firing reminder is counted but shown to nobody and stays active.
void SetReminderWindowPresenter(ReminderWindowPresenter presenter);

// True when the record fires for `reading` (0: none) and `date` (nullopt:
// none): an active date reminder on or after its date, an active reading
// reminder once the reading is above 0 and at least its trigger. A date
// reminder whose stored date is no calendar date never fires.
bool ReminderFires(const ReminderRecord& record, std::int32_t reading, const std::optional<DateRecord>& date);

// Checks one vehicle: every firing reminder is shown, one after another in
// file order, and switched off (`active` 0, the file replaced atomically)
// when the user ticked the box. Nothing happens without a reading above 0
// and a date, or without the reminders file. A file that cannot be read is
// passed over with a log line; a damaged file (not a whole number of
// records) is still checked record by record but never rewritten. Returns
// the number of reminders that fired.
int CheckReminders(std::int32_t reading, const std::optional<DateRecord>& date,
                   const std::filesystem::path& vehicleFolder, const std::string& vehicleName);
// The same with the date as display text (locale separator, `DateFormat`
// order); text that is no date counts as no date.
int CheckReminders(std::int32_t reading, std::string_view dateText,
                   const std::filesystem::path& vehicleFolder, const std::string& vehicleName);

// Installs the check that the entry code runs after a refuelling,
// maintenance or other cost was stored: CheckReminders with the stored reading
// rounded to a whole number (0 or less: none).
void InstallEntryReminderCheck();

// Every vehicle of every known data folder (KnownDataFolders: the active
// one and those of `CarFolderMRU`, each once), with no reading: only date
// reminders fire. Returns the number that fired.
int CheckAllVehicles(const std::optional<DateRecord>& date);
int CheckAllVehicles(std::string_view dateText);

// `active` of record `number` (from 1) set to -1 or 0; false (after telling
// the user) when the file could not be changed. With the record's bytes as
// they were read, the record is found again when another program added or
// removed reminders meanwhile (RecordIdentity).
bool SetReminderActive(const std::filesystem::path& file, std::int32_t number, bool active);
bool SetReminderActive(const std::filesystem::path& file, const RecordIdentity& loaded, bool active);

// --- The reminders window (`frmCarWarning`) ------------------------------------------

inline constexpr const char* kReminderListCaption = "Odavo Lite - Herinneringen";

// One line of the list: its text and whether its box is ticked.
struct ReminderListLine {
    std::string text;
    bool checked = false;
    std::string bytes;  // the record as read, for a removal (RecordIdentity)
};
// The line of one record: the text (first line only, long texts cut) and
// "  (op/na: " + trigger + ")".
std::string ReminderListText(const ReminderRecord& record, bool usesMiles);
// All lines of a vehicle in file order (none when there is no file).
std::vector<ReminderListLine> LoadReminderList(const std::filesystem::path& vehicleFolder, bool usesMiles);

// "&Verwijderen": `selected` is the 0-based line, nullopt when none. Asks
// first; true when the reminder was removed (the file goes with its last
// reminder). The window reloads its list afterwards either way. `expected`:
// the line's bytes as listed, so the reminder shown is the one removed.
bool RemoveReminderAsked(const std::filesystem::path& vehicleFolder, std::optional<int> selected,
                         std::string_view expected = {});

// "Sluiten": the boxes become the records' `active` in one atomic
// replacement. Only when the file still holds exactly as many whole records
// as the list has lines; false (logged) when it was left alone or could not
// be written.
bool SaveReminderStates(const std::filesystem::path& vehicleFolder, const std::vector<bool>& checked);

// --- A new reminder (`frmAddWarning`) -----------------------------------------------

inline constexpr const char* kReminderDescriptions[] = {"Kleine onderhoudsbeurt", "Grote onderhoudsbeurt",
                                                        "APK", "Jaarlijkse onderhoudsbeurt"};

struct NewReminderInput {
    std::string description;
    bool byReading = true; // "&Kilometerstand" (else "&Datum")
    std::string readingText;
    std::string dateText; // the masked date field's text
};

enum class ReminderField { None, Description, Reading, Date };

struct NewReminderOutcome {
    bool saved = false;
    ReminderField focus = ReminderField::None; // where the focus goes after a refusal
    ReminderRecord record;                     // what was stored
};

// OK is enabled while the description is not empty.
bool NewReminderCanSave(const NewReminderInput& input);

// The checks of OK and the append. Refusals are shown; nothing is written.
// `separator` and `dateFormat` read the date field.
NewReminderOutcome SaveNewReminder(const NewReminderInput& input, const std::filesystem::path& vehicleFolder,
                                   std::string_view separator, std::string_view dateFormat);

// After a new reminder: while `AutoReminders` is blank, asks whether to check
// at computer start and stores the answer. The answer (tick the list
// window's start-up box or not), nullopt when nothing was asked or the
// session ended the program before anyone could answer.
std::optional<bool> AskAutoRemindersWhenUnset();

// The reading of a reading reminder: digits only, at most 2147483647.
std::optional<std::int32_t> ParseReminderReading(std::string_view text);

// --- Messages (exact texts) ----------------------------------------------------------------
std::string NoReminderSelectedMessage();
std::string RemoveReminderQuestion();
std::string ReminderResaveFailedMessage();
std::string ReminderReadingMissingMessage();
std::string ReminderReadingInvalidMessage();
std::string ReminderDateMissingMessage();
std::string ReminderTextLineBreakMessage();
std::string AutoRemindersQuestion();

} // namespace odavo
