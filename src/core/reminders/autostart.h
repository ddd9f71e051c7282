#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace odavo {

// Checking reminders when the user logs in: an XDG autostart entry
// "Odavo.desktop" that runs the program with "-checkonly".

// $XDG_CONFIG_HOME/autostart, else ~/.config/autostart (not created here).
std::filesystem::path AutostartFolder();
std::filesystem::path AutostartEntryFile();

// The program file the entry runs; set by the program from its own place.
void SetProgramFile(const std::filesystem::path& program);
const std::filesystem::path& ProgramFile();

// The entry's text (UTF-8, LF). The program path is quoted so that no
// character of it (blanks, quotes, "$", "%") changes what is run.
std::string AutostartEntryText(const std::filesystem::path& program,
                               const std::filesystem::path& workingFolder);

// The program an entry's text runs (the first word of Exec, unquoted);
// nullopt when there is none.
std::optional<std::filesystem::path> AutostartEntryProgram(std::string_view entryText);

// True when the entry exists and runs an executable program file.
bool AutostartEntryPointsToProgram();

// Writes the entry atomically (the folder is created when missing); false
// when there is no program file or the folder cannot be made or written.
bool WriteAutostartEntry(const std::filesystem::path& program);
// Removes the entry; true when it is gone (or was never there).
bool RemoveAutostartEntry();

// "Sluiten" of the reminders window: the start-up box ticked writes the
// entry and sets `AutoReminders` "yes" (when that fails: the designed
// message and "no"); unticked removes it and sets "no" (when the removal
// fails: the designed message and `AutoReminders` stays).
void ApplyAutostartChoice(bool ticked);

std::string AutostartNotCreatedMessage();
std::string AutostartNotRemovedMessage();

} // namespace odavo
