#pragma once

#include <filesystem>

namespace odavo {

// Where the program keeps its own files on this platform.
//   settings folder: settings.ini (per-user tree) and registry.ini (machine key)
//   program folder:  Odavo.ini, logfile.txt and the default Backup folder
//   cache folder:    what the program can always make again (the help's index)
// All are created on first use when missing.
std::filesystem::path SettingsFolder();  // $ODAVO_CONFIG_HOME, $XDG_CONFIG_HOME/odavo, ~/.config/odavo
std::filesystem::path ProgramFolder();   // $ODAVO_HOME, $XDG_DATA_HOME/odavo, ~/.local/share/odavo
std::filesystem::path CacheFolder();     // $ODAVO_CACHE_HOME, $XDG_CACHE_HOME/odavo, ~/.cache/odavo
// The documents folder as the desktop names it (see user_files.h).
std::filesystem::path DocumentsFolder();
std::filesystem::path TempFolder();      // $TMPDIR, else /tmp
std::filesystem::path HomeFolder();

std::filesystem::path SettingsFile();  // SettingsFolder()/settings.ini
std::filesystem::path RegistryFile();  // SettingsFolder()/registry.ini
std::filesystem::path ProgramIniFile();  // ProgramFolder()/Odavo.ini
std::filesystem::path LogFile();       // ProgramFolder()/logfile.txt

// Read-only program files (help pages, icons); set by the program from its
// executable's place, or $ODAVO_SHARE. Empty when unknown.
std::filesystem::path ShareFolder();
void SetShareFolder(const std::filesystem::path& folder);

// Where the read-only program files of a program in `programDir` are: an
// installed program's <prefix>/share/odavo next to its bin folder first,
// else `buildShare` (the build tree's copy); empty when neither exists.
std::filesystem::path LocateShareFolder(const std::filesystem::path& programDir,
                                        const std::filesystem::path& buildShare);

// Whether a program in `programDir` was started from the build tree
// `buildTree`. Only such a program may use the tree's own share folder,
// modules and help program: an installed copy must never load code or pages
// from wherever it happened to be built.
bool RunsFromBuildTree(const std::filesystem::path& programDir, const std::filesystem::path& buildTree);

}  // namespace odavo
