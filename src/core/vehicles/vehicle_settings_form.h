#pragma once

#include "vehicles/vehicle_tax_form.h"

#include <array>
#include <string>
#include <string_view>

namespace odavo {

// The vehicle settings window `frmCarSettings` as plain values: what it shows
// of the active vehicle's configuration, the checks of OK in their order and
// the keys OK writes. The window fills a VehicleSettingsForm from its fields
// and shows what comes back.

inline constexpr int kSettingsTabCount = 7;
enum class SettingsTab { General = 0, Fuel = 1, InfoI = 2, InfoII = 3, Notes = 4, Other = 5, Tax = 6 };
inline constexpr std::array<const char*, kSettingsTabCount> kSettingsTabCaptions = {
    "Algemeen", "Brandstof", "Voertuig info I", "Voertuig info II", "Notities", "Overig", "Fiscaal"};
inline constexpr const char* kSettingsWindowTitle = "Voertuiggegevens en instellingen";

// `Option1` indices.
inline constexpr int kFuelPetrol = 0;
inline constexpr int kFuelDiesel = 1;
inline constexpr int kFuelLpg = 2;
inline constexpr int kFuelElectric = 3;
inline constexpr int kFuelPlugInHybrid = 4;
// The `Fueltype` of an option and back.
const char* SettingsFuelType(int fuel);
int SettingsFuelOption(std::string_view fuelType);

inline constexpr int kSettingsMaxTankVolume = 999;
inline constexpr int kSettingsMinSpinTankVolume = 5;
inline constexpr const char* kSettingsDefaultTankText = "50";

// The notes of the vehicle, when kept as text: Data/info.txt.
inline constexpr const char* kNotesFileName = "info.txt";

struct VehicleSettingsForm {
    // Algemeen
    std::string owner;
    std::string commonDriver;
    std::string description;
    std::string closeDate;  // display text; "" when the field is empty
    // Brandstof
    int fuel = kFuelPetrol;
    std::string tankVolume;     // litres, or the battery's usable kWh
    std::string homeTariff;     // `Thuistarief`, EUR per kWh; electric vehicles
    // Voertuig info I
    std::string licencePlate;
    std::string brand;
    std::string idNumber;
    std::string idNumberPos;
    // Voertuig info II
    std::string type;
    std::string doors;
    std::string color;
    std::string emptyMass;
    std::string bpm;
    std::string wheels;
    std::string cylinders;
    std::string wheelbase;
    std::string carReleaseDate;   // display text or ""
    std::string infoReleaseDate;  // display text or ""
    // Notities
    bool notesFromFile = false;  // optTextOrFile(1)
    std::string notesText;       // UTF-8, "\n" line ends
    std::string notesFile;
    // Overig
    bool business = false;
    bool usePrecedingEntry = false;
    bool currentMonthInGraph = false;
    bool miles = false;
    bool remoteAdministration = false;
    bool standardPlaceEnabled = false;
    std::string standardPlace;
    // Fiscaal
    VehicleTaxForm tax;
};

// "Voertuiggegevens en instellingen [" + name + "]".
std::string VehicleSettingsCaption(const std::string& vehicleName);

// The form as the window opens it for the active vehicle.
VehicleSettingsForm LoadVehicleSettingsForm();

// `lblReportCode`: the last 4 characters of the identification number (all
// of it when shorter).
std::string ReportCode(std::string_view idNumber);

// `lblFuel` and `lblLPG` for a fuel option.
struct FuelLabels {
    std::string fuel;
    std::string lpg;
};
FuelLabels FuelLabelsFor(int fuel);

// The spinner: up raises by 1 while below 999, else gives 999; down lowers by
// 1 while above 5, else gives 5. Text that is no number counts as 0.
std::string SettingsTankSpinUp(std::string_view text);
std::string SettingsTankSpinDown(std::string_view text);

// Which field a refused OK puts the focus on.
enum class SettingsField { None, CloseDate, TankVolume, HomeTariff, CarReleaseDate, InfoReleaseDate };

struct SettingsSaveResult {
    bool saved = false;
    SettingsTab tab = SettingsTab::General;  // the tab to show after a refusal
    SettingsField field = SettingsField::None;
    // The tank volume text once its check passed ("50" when the field was
    // left empty), also when a later check refused; "" when not checked.
    std::string tankVolume;
    TaxField taxField = TaxField::None;  // the field of a refusal on tab Tax
};

// `cmdOK`: runs the checks in order (each refusal shows its message and
// writes nothing), then writes every key in one replacement of the
// configuration file, updates the active vehicle's fields and saves the
// notes. A configuration that cannot be written is reported and leaves the
// active vehicle as it was.
SettingsSaveResult SaveVehicleSettingsForm(const VehicleSettingsForm& form);

// The messages (exact texts).
std::string SettingsInvalidDateMessage(const std::string& text);
std::string SettingsInvalidLitresMessage();
std::string SettingsTankTooHighMessage();
std::string SettingsWriteFailedMessage(const std::string& configPath);

}  // namespace odavo
