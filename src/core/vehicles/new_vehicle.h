#pragma once

#include "vehicles/vehicle_tax_form.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace odavo {

// The new-vehicle wizard `NieuweAuto` as plain values: its texts, the checks
// of the last step and the creation of the vehicle folder and configuration.
// The window only gathers the input and shows what comes back.

inline constexpr int kWizardStepCount = 4;
// A short name is cut to this many characters when the field is left.
inline constexpr std::size_t kShortNameLength = 8;
inline constexpr int kMaxTankVolume = 999;
inline constexpr const char* kDefaultTankText = "50";

inline constexpr const char* kWizardExplanation =
    "Met deze wizard kunt u een nieuw voertuig klaarmaken voor gebruik in Odavo. Volg de instructies op "
    "het scherm en vul de gevraagde gegevens in. U kunt altijd bladeren door op de knoppen Vorige en "
    "Volgende te klikken.";
inline constexpr const char* kWizardIncompleteText =
    "Let op! Nog niet alle benodigde gegevens zijn ingevoerd. U kunt nog niet opslaan.";
inline constexpr const char* kWizardCompleteText =
    "Als u nu op Voltooien klikt wordt het voertuig toegevoegd aan Odavo.";
inline constexpr const char* kWizardNextCaption = "V&olgende >";
inline constexpr const char* kWizardFinishCaption = "Voltooien";
// Help topic of the advice shown after a vehicle was made.
inline constexpr int kZeroEntryHelpTopic = 4006;

// "Aanmaken van een nieuw voertuig: stap " + step + " van 4".
std::string WizardHeaderText(int step);

// All four texts the wizard needs are filled in.
bool WizardTextsComplete(std::string_view shortName, std::string_view fullName, std::string_view licencePlate,
                         std::string_view owner);
// The caption of `Volgende`: "Voltooien" on the last step when complete.
std::string WizardNextButtonCaption(int step, bool complete);
// What `lblFinished` says.
std::string WizardFinishedText(bool complete);

// The short name as the field keeps it when left: its first 8 characters.
std::string CutShortName(std::string_view text);
// Letters a..z and A..Z, digits and "-" only, and at least one character.
bool IsValidShortName(std::string_view name);

// The tank spinner. Up: an empty field becomes "50"; text that is not all
// digits (leading blanks removed) shows the invalid-litres message and gives
// nullopt (the window puts the focus on the field); below 999 it rises by 1.
// Down: an empty field becomes "50"; above 10 it drops by 1. Otherwise the
// text stays as it is.
std::optional<std::string> TankSpinUp(std::string_view text);
std::string TankSpinDown(std::string_view text);

// The tank volume of the last step (leading blanks removed): digits only, at
// most 999; 0 is accepted.
struct TankVolumeCheck {
    enum class Problem { None, Missing, NotDigits, TooHigh };
    Problem problem = Problem::None;
    int litres = 0;
};
TankVolumeCheck CheckTankVolumeText(std::string_view text);

// What the user typed into the wizard.
struct NewVehicleInput {
    std::string shortName;
    std::string fullName;
    std::string licencePlate;
    std::string owner;
    std::string tankVolume = kDefaultTankText;
    int fuel = 0;  // 0 Benzine, 1 LPG, 2 Diesel, 3 Elektrisch, 4 Plug-in hybride
    std::string homeTariff;  // EUR per kWh, electric vehicles; "" for none
    bool business = false;
    bool miles = false;
    bool remoteAdministration = false;
    // A business vehicle's tax data, when the user filled it in.
    std::optional<VehicleTaxForm> tax;
};

// The `Fueltype` of a wizard fuel option (`OptBrandstof` index).
const char* WizardFuelType(int fuel);

// The tax data the wizard proposes: for an electric car (not a plug-in
// hybrid, which emits) whose reduced rate is still empty, the reduced rate
// and cap of the year of its first admission; otherwise the form as it is.
VehicleTaxForm ProposedTaxForm(VehicleTaxForm form, int fuel);

// What a made vehicle is given, the same whoever makes it: the wizard, the
// command line and the demo.
struct VehicleSetup {
    std::string name;  // the folder and file name, kept as given
    std::string description;
    std::string licencePlate;
    std::string owner;
    int tankVolume = 50;
    std::string fuelType = "Benzine";  // as `Fueltype` stores it
    std::string homeTariff;            // EUR per kWh as stored; "" for none
    bool business = false;
    bool miles = false;
    bool remoteAdministration = false;
    bool euro = true;           // the amounts are euros (`Euro` "yes")
    std::string dateCreated;    // storage text; empty: today
    std::string timeCreated;    // "hh:mm:ss"; empty: now
    std::optional<VehicleTaxData> tax;  // a business vehicle's tax data, when given
};

struct VehicleCreation {
    enum class Failure { None, Exists, Folders, Configuration };
    Failure failure = Failure::None;
    std::filesystem::path folder;
    std::filesystem::path configPath;
    int slot = 0;  // the slot claimed in the settings tree, 0 when none could be
    std::string error;

    bool created() const { return failure == Failure::None; }
};

// Makes folder `dataFolder`/name with its Data folder and writes the whole
// configuration in one replacement. The vehicle's slot in the settings tree
// is claimed first; when none is free or the tree cannot be written the
// configuration says Ident 0 and no setting is touched. A failure removes
// what was made (and gives the slot back). Nothing else is written: making
// the vehicle active is the caller's business.
VehicleCreation CreateVehicle(const std::filesystem::path& dataFolder, const VehicleSetup& setup);

// A new vehicle's amounts are euros: the program sets the currency to "EUR"
// at its first start, so a profile without the setting is one that has not
// started yet, never one with amounts in an old currency.
bool NewVehicleAmountsInEuro();

// Where the wizard goes after a refused finish.
enum class WizardFocus { None, ShortName, TankVolume, TaxData, HomeTariff };

struct NewVehicleResult {
    bool created = false;
    int step = 0;  // the step to show after a refusal (1 or 3)
    WizardFocus focus = WizardFocus::None;
    std::string name;  // the vehicle's name (lower case) once created
};

// Finishing the wizard for data folder `dataFolder`: checks the short name
// and the tank volume, makes the vehicle folder with its Data folder, makes
// the vehicle active (the use of the previous one is ended), writes its
// configuration in one go, stores the active vehicle for the next start and
// adds it to the recent vehicles. Every refusal shows its message and says
// where the wizard goes; a failure after the folder was made removes what was
// made and leaves no vehicle active.
NewVehicleResult CreateNewVehicle(const std::filesystem::path& dataFolder, const NewVehicleInput& input);

// The advice after creation (title "Odavo", help topic 4006).
std::string ZeroEntryAdviceMessage();

// The limit of open vehicles per data folder: shows the maximum message and
// gives false when no new vehicle may be made in `dataFolder`.
bool CheckNewVehicleAllowed(const std::filesystem::path& dataFolder);
std::string VehicleLimitMessage();

// The messages of the checks (exact texts).
std::string InvalidShortNameMessage();
std::string MissingTankVolumeMessage();
std::string WizardInvalidLitresMessage();
std::string TankVolumeTooHighMessage();
std::string VehicleExistsMessage();
std::string FolderCreationFailedMessage(const std::filesystem::path& vehicleFolder);
std::string ConfigurationWriteFailedMessage(const std::filesystem::path& configPath);

}  // namespace odavo
