#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace odavo {

// The export functions of `frmExportOptions` and the wizard that puts the
// trip and fuel files of a vehicle into a fresh folder "Odavo_NNN" for the
// larger editions to import.

// --- frmExportOptions ----------------------------------------------------------
inline constexpr int kExportForImport = 0;
inline constexpr int kExportCsv = 1;
inline constexpr int kExportHelpTopic = 4500;

// The entries of `lstActions`, in index order.
std::vector<std::string> ExportFunctionEntries();
// `lblDescription` for an entry ("" for an unknown index).
std::string ExportFunctionDescription(int index);
// `ExportType` when it reads as a valid index, else 0.
int StoredExportType();
void StoreExportType(int index);

// --- Target folder ---------------------------------------------------------------
// Where "Odavo_NNN" is made: the folder stored as `ExportFolder` when it
// still exists; otherwise the one removable medium mounted under
// /media/<user> when exactly one is; otherwise the user's documents folder,
// where every saved printout is proposed too.
std::filesystem::path ExportBaseFolder();
// The medium under `mediaFolder` when exactly one folder there is mounted.
std::optional<std::filesystem::path> SingleMountedMedium(const std::filesystem::path& mediaFolder);
// Remembers a base folder the user chose.
void StoreExportBaseFolder(const std::filesystem::path& folder);

// The first "Odavo_NNN" (000..999) in `base` that does not exist; nullopt
// after the message and log line when every number is taken.
std::optional<std::filesystem::path> FreeExportFolder(const std::filesystem::path& base);

// --- Performing the export ---------------------------------------------------------
struct ExportOutcome {
    bool ok = false;
    std::vector<std::string> copied;   // file names, in copy order
    std::vector<std::string> removed;  // file names removed from the vehicle folder
};

// Makes `target`, copies every "*.KMR" and then every "*.OVF" file of the
// vehicle folder into it unchanged, and stores `RemoveExportData`. With
// `removeData` the copied files are removed from the vehicle folder, but
// only when every copy was read back identical to its original and the
// original has not changed since; a failure removes nothing. Failures are
// told and logged ("EXP_ Fout in DS2.").
ExportOutcome ExportForImport(const std::filesystem::path& vehicleFolder, const std::filesystem::path& target,
                              bool removeData);

// `RemoveExportData` as the wizard opens with it.
bool StoredRemoveExportData();

// The messages (exact texts).
std::string ExportFolderNotMadeMessage(const std::string& folder);
std::string ExportFailedMessage();
std::string NoFreeExportFolderMessage();

}  // namespace odavo
