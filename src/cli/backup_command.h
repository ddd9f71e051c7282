#pragma once

#include "cli_commands.h"

#include <string>
#include <vector>

namespace odavo::cli {

// odavo-cli backup DATA_FOLDER [BACKUP_FOLDER]: backs up every vehicle of the
// data folder (default backup folder: the `BackupFolder` setting, whose dates
// then move as after a backup made in the program). One line per vehicle on
// standard output; messages on standard error. Exit 0 when every vehicle was
// backed up, 1 when anything was not, 2 for a usage error.
int RunBackup(const std::vector<std::string>& args);
Command BackupCommand();

// odavo-cli restore BACKUP_FOLDER (--all | --ident N): restores every backup
// of the folder, or the one in its subfolder N, to where it came from. One
// line per vehicle; exit 0 when everything asked for was restored, 1 when
// anything was not, 2 for a usage error.
int RunRestore(const std::vector<std::string>& args);
Command RestoreCommand();

} // namespace odavo::cli
