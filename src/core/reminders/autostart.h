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

// The icon of the installed program (hicolor theme), also the entry's.
inline constexpr std::string_view kInstalledIconName = "odavo-lite";

// What the entry runs for `program`: its bare name when the login session
// finds exactly this file by that name on `searchPath` (an installed
// program, so an update or a move of the build tree does not leave the entry
// behind), else its absolute path.
std::filesystem::path AutostartCommand(const std::filesystem::path& program, std::string_view searchPath);

// The entry's text (UTF-8, LF). `command` is a bare program name or an
// absolute path; a path is quoted so that no character of it (blanks,
// quotes, "$", "%") changes what is run.
std::string AutostartEntryText(const std::filesystem::path& command,
                               const std::filesystem::path& workingFolder);

// The program an entry's text runs (the first word of Exec, unquoted);
// nullopt when there is none.
std::optional<std::filesystem::path> AutostartEntryProgram(std::string_view entryText);

// True when the entry exists and runs an executable program file (a bare
// name is looked up on PATH).
bool AutostartEntryPointsToProgram();

// Writes the entry for `program` (absolute) atomically (the folder is created
// when missing); false when there is no program file or the folder cannot be
// made or written.
bool WriteAutostartEntry(const std::filesystem::path& program);

// At start-up: an existing entry that is not the one `program` would write
// now is rewritten when it is stale: it runs nothing, it runs this same
// program with older contents (the icon name, the working folder), or
// `program` is installed (on PATH) and the entry still runs another copy such
// as a build tree. A program that is not installed leaves the entry of
// another working program alone. Never creates an entry. True when the entry
// was rewritten.
bool RefreshAutostartEntry(const std::filesystem::path& program);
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
