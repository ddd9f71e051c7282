#pragma once

#include "foundation/dates.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace odavo {

// The active name that means "no vehicle is open".
inline constexpr const char* kNoVehicleName = "Onbekend";
// Identity fields without a value.
inline constexpr const char* kUnknownText = "Onbekend";
// What the caption shows as description while no vehicle is open.
inline constexpr const char* kNoVehicleDescription =
    "Klik op Bestand > Nieuw... om een voertuig aan te maken of te selecteren.";

// Vehicle names become folder and file names inside the data folder.
inline constexpr std::size_t kMaxVehicleNameLength = 24;

// The vehicle that is open in this process (exactly one or none).
struct ActiveVehicleState {
    std::filesystem::path dataFolder;
    std::string name = kNoVehicleName;  // "Onbekend": none
    std::string description = kNoVehicleDescription;
    std::string licencePlate = kUnknownText;
    std::string owner = kUnknownText;
    std::int16_t tankVolume = 0;  // litres
    DateRecord closeDate;         // four-digit year; day 0 = not closed
};

// The process-wide state. Read it freely; change it through the functions
// below (and OpenVehicle / LeaveNoVehicle), which keep it consistent.
const ActiveVehicleState& ActiveVehicle();
ActiveVehicleState& MutableActiveVehicle();

// True when `name` can be a vehicle: one plain path component of at most 24
// characters, without control characters. Anything else could point outside
// the data folder or break the lines that store the name.
bool IsValidVehicleName(std::string_view name);

// True when `name` stands for no vehicle: empty or "Onbekend" in any case.
bool IsNoVehicleName(std::string_view name);

// True while a vehicle is open.
bool IsVehicleActive();

// The data folder that holds the vehicles.
void SetActiveDataFolder(const std::filesystem::path& folder);
const std::filesystem::path& ActiveDataFolder();

// Sets the active name. An empty name leaves no vehicle active (LeaveNoVehicle);
// a name that cannot be a vehicle folder is refused the same way, with a
// warning in the log. Returns true when `name` became the active name.
bool SetActiveVehicleName(const std::string& name);

// Identity fields of the state without a vehicle; the data folder stays.
void ClearActiveVehicleFields();

// `text` with its first character upper-cased when it is a..z.
std::string CapitalizeFirst(std::string text);

}  // namespace odavo
