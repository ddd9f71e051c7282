#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace odavo {

// Where the user's own files go, and what the program proposes to call them.
//
// DocumentsFolder() (paths.h) is the documents folder as the desktop names
// it: $XDG_DOCUMENTS_DIR, else XDG_DOCUMENTS_DIR of
// $XDG_CONFIG_HOME/user-dirs.dirs (xdg-user-dirs: "~/Documenten" on a Dutch
// desktop; a folder it names that is gone means the home folder), else
// ~/Documents, else the home folder. The proposed data folder, printouts
// saved as files and exports all start there.

// The folder `key` ("XDG_DOCUMENTS_DIR") of a user-dirs.dirs text: a quoted
// "$HOME/..." or absolute path; nullopt when the text does not name it.
std::optional<std::filesystem::path> UserDirFromConfig(std::string_view configText, std::string_view key,
                                                       const std::filesystem::path& home);

// A file name the program proposes in a save dialog: the non-empty `parts`
// joined by blanks ("Demoauto", "grafiek 2026") plus `extension` (".pdf").
// A "/" or control character in a part becomes "-", so the name stays one
// plain file name whatever a vehicle is called.
std::string ProposedFileName(std::initializer_list<std::string_view> parts, std::string_view extension);

}  // namespace odavo
