#pragma once

#include "store/active_vehicle.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace odavo {

// Work that opening a vehicle hands to other parts of the program. An empty
// member does nothing (and lets the opening go on), so the store works on its
// own; the program connects them at start-up.
struct VehicleOpenHooks {
    // Brings an older trip log of the active vehicle to the current layout;
    // false: the user refused or it failed, the vehicle is not opened.
    std::function<bool()> convertTripLog;
    // The same for the reminders of dataFolder/name.
    std::function<bool(const std::filesystem::path& dataFolder, const std::string& name)> convertReminders;
    // The vehicle's amounts are not in euro yet: convert them (asks first).
    std::function<void()> convertToEuro;
};

// Installs the hooks (replacing earlier ones) and reads them back.
void SetVehicleOpenHooks(VehicleOpenHooks hooks);
const VehicleOpenHooks& CurrentVehicleOpenHooks();

enum class OpenVehicleOutcome {
    Opened,     // the vehicle is active
    NoVehicle,  // refused, missing or declined: no vehicle is active
    Failed,     // an error was reported: no vehicle is active
};

// Makes vehicle `name` of the active data folder the active vehicle: checks
// its folder and configuration, asks about data of a newer revision, turns an
// older binary configuration into the INI form, checks the closing date,
// gives it its slot in the settings tree, runs the conversions, records the
// start of its use and remembers it for the next start. Talks to the user
// only through ShowMessage. Whatever goes wrong, no half-opened vehicle stays
// active. The caller then updates menus, caption and status bar.
OpenVehicleOutcome OpenVehicle(const std::string& name);

// The state without a vehicle: ends the use of the active one, clears its
// fields and stores that no vehicle is active for the next start (not when
// the session is ending the program: ProgramEndRequested).
void LeaveNoVehicle();

// Records the start of the use of the active vehicle (date, time, user).
void StartVehicleUse();
// Adds the time since the start of the use to the vehicle's total and clears
// the start. Nothing happens without an active vehicle, without a recorded
// start, or when its configuration file is gone (it is never re-created).
void EndVehicleUse();

// The operating system user name (at most 24 characters), "" when unknown.
std::string OperatingSystemUserName();

// Main window caption for a state: "Odavo Lite" without a vehicle; with one
// "Odavo Lite - " + description + " [actief]" or " [afgesloten per " +
// closing date + "]". The status bar panels are NoVehicleStatusTexts /
// VehicleStatusTexts of the shell.
std::string VehicleCaption(const ActiveVehicleState& vehicle);
std::string VehicleCaption();

// A stored `CloseDate`: `none` for an empty text or "none"; otherwise the
// closing date when the text is a valid date (four-digit year), and the text
// as the user is shown it when it is not.
struct CloseDateCheck {
    bool none = false;
    std::optional<DateRecord> date;
    std::string shown;
};
CloseDateCheck CheckCloseDateText(const std::string& text);

// The messages opening shows (exact texts).
std::string MissingVehicleFolderMessage(const std::string& name);
std::string MissingConfigurationMessage(const std::string& name, const std::string& configPath);
std::string NewerRevisionQuestion();
std::string InvalidCloseDateMessage(const std::string& dateText);
// Shown when another process has the vehicle open already (opening goes on).
std::string VehicleOpenElsewhereMessage(const std::string& name);
std::string OpenErrorText(const std::string& name, const std::string& configPath);

}  // namespace odavo
