#pragma once

#include "store/open_vehicle.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace odavo {

// The vehicle manager `Beheer` as plain values: which vehicles it lists, what
// a row shows, its columns, and what selecting, refreshing, closing and
// changing the data folder do. The window only shows the rows and calls these.

// This edition lists (and so manages) at most two vehicles of a data folder.
inline constexpr std::size_t kManagerListLimit = 2;

inline constexpr const char* kManagerCaption = "Odavo Lite - Beheer";
inline constexpr const char* kManagerHeader = "Beheer";
inline constexpr const char* kManagerExplanation = "Hier kunt u uw auto's beheren. ";
inline constexpr const char* kManagerEmptyLabel = " Geen voertuigen gevonden";

// One row of `lvwCarWindow`. `name` is the vehicle's folder name exactly as it
// is on disk; selecting and removing use it. `shortName` is only for the eye:
// on a file system that tells letter case apart it may name no folder at all.
struct ManagerRow {
    std::string name;
    std::string shortName;     // column "Naam"
    std::string licencePlate;  // column "Kenteken"
    std::string owner;         // column "Eigenaar"
    std::string description;   // column "Omschrijving"
};

// The folder name as column "Naam" shows it: lower case, then as a licence
// plate when it has that form ("ab-12-cd" shows "AB-12-CD").
std::string ManagerDisplayName(std::string_view folderName);

// The row of vehicle `name` of `dataFolder`; empty configuration values
// show "Onbekend".
ManagerRow MakeManagerRow(const std::filesystem::path& dataFolder, const std::string& name);

// `GetCars`: the vehicles of the data folder in name order, stopping after
// the second. An unreadable folder gives what was found and a log line.
std::vector<ManagerRow> ManagerRows(const std::filesystem::path& dataFolder);

// --- Columns ---------------------------------------------------------------
inline constexpr int kManagerColumnCount = 4;
inline constexpr std::array<const char*, kManagerColumnCount> kManagerColumnCaptions = {
    "Naam", "Kenteken", "Eigenaar", "Omschrijving"};
// Width keys in `Settings\Columns`.
inline constexpr std::array<const char*, kManagerColumnCount> kManagerColumnKeys = {
    "colBeheerName", "colBeheerLicencePlate", "colBeheerOwner", "colBeheerDescription"};

// Column widths in twips (0: hidden) and whether grid lines are drawn. When
// none of the optional columns is switched on, the standard set is switched
// on in the settings and used.
struct ManagerColumns {
    std::array<int, kManagerColumnCount> widths{};
    bool gridLines = true;
};
ManagerColumns LoadManagerColumns();
// On closing: the four current widths under their keys.
void SaveManagerColumns(const std::array<int, kManagerColumnCount>& widths);

// --- Selecting (`Selekteren`) ------------------------------------------------
// Ends the use of the open vehicle, makes `name` of the active data folder
// active, stores it for the next start and opens it. The caller then updates
// the main window and closes the manager.
OpenVehicleOutcome ActivateManagedVehicle(const std::string& name);

// --- Refreshing (`RefreshWindow`) ---------------------------------------------
// When no vehicle is open and the list has rows, opens the first row's
// vehicle; stores the active vehicle for the next start either way. True
// when it opened one.
bool ActivateFirstWhenNone(const std::vector<ManagerRow>& rows);

// --- Closing (`cmdClose`) ------------------------------------------------------
// Puts the data folder in front of the recently used data folders.
void RecordDataFolderOnClose(const std::filesystem::path& dataFolder);

// --- Changing the data folder (`cmdModify`) -------------------------------------
inline constexpr const char* kChangeFolderDescription =
    "U kunt hier de map selecteren waar de door u ingevoerde gegevens worden opgeslagen.";
// The data folder may change only while the list is empty; otherwise the
// message is shown and the answer is false.
bool MayChangeDataFolder(bool listHasRows);
// After the chooser's "OK": no vehicle stays open and `folder` becomes the
// data folder (setting `CarFolder`, active data folder).
void ApplyChangedDataFolder(const std::filesystem::path& folder);

// --- Messages (exact texts) --------------------------------------------------------
std::string NoVehicleToActivateMessage();
std::string NoVehicleToRemoveMessage();
std::string DataFolderHasVehiclesMessage();

}  // namespace odavo
