#pragma once

#include "store/old_records.h"
#include "store/reminder_record.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace odavo {

// The reminders of older revisions in 94-byte records become the 394-byte
// layout. The old file is kept as WARNINGS.001 in the vehicle folder.

// The sound choice every converted reminder carries along.
struct ReminderSoundChoice {
    std::string soundFile;  // RemindersSoundFile, trimmed
    bool playSound = false; // RemindersSound is 1
};
// Reads both from the current-user settings key.
ReminderSoundChoice CurrentReminderSoundChoice();

// The lead count an old text may end in: "#" followed by two characters
// that form a number above 0 ("APK#14" gives text "APK", lead count 14).
struct ReminderTextSplit {
    std::string text;
    std::int16_t leadCount = 0;
};
ReminderTextSplit SplitReminderLeadCount(std::string_view trimmedText);

// Dutch weekday name of a date (four-digit or two-digit year).
std::string WeekdayNameOfDate(const DateRecord& date);

// One record, field by field.
ReminderRecord ConvertReminderRecord(const OldReminderRecord& oldRecord, const ReminderSoundChoice& sound);

// Converts the reminders of dataFolder/name when its `Version` is below 377
// (or a trip-log conversion left them pending). True: go on opening the
// vehicle; false: it is not opened. A failure after the old file was moved
// aside puts it back, so the next attempt starts as this one did.
bool ConvertReminders(const std::filesystem::path& dataFolder, const std::string& name);

// The messages (exact texts).
std::string RemindersBackupExistsMessage(const std::filesystem::path& backupFile);
std::string RemindersInconsistencyQuestion();

}  // namespace odavo
