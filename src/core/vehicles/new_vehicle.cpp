/*
 * Turns the new-vehicle wizard's input into a vehicle on disk and makes it the active one, and
 * also supplies the wizard's texts, tank spinner steps and checks. CreateNewVehicle checks the
 * short name, tank volume, home tariff and tax data in that order. Each refusal shows a message
 * and returns the step and field to go back to. Once the checks pass, it builds a VehicleSetup and
 * hands it to CreateVehicle, which makes the folders, claims a settings slot and writes the
 * configuration in one save, undoing what it made on failure. Only after that does
 * CreateNewVehicle end the previous vehicle's use, switch the active folder and vehicle, and
 * record the new vehicle among the recent ones.
 */
#include "vehicles/new_vehicle.h"

#include "foundation/clock.h"
#include "foundation/cp1252.h"
#include "foundation/dates.h"
#include "foundation/file_names.h"
#include "foundation/ini_file.h"
#include "foundation/log.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/program_settings.h"
#include "foundation/recent_list.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "foundation/version.h"
#include "store/active_vehicle.h"
#include "store/open_vehicle.h"
#include "store/vehicle_config.h"
#include "store/vehicle_energy.h"
#include "store/vehicle_list.h"

#include <cstdio>
#include <system_error>

namespace odavo {
namespace fs = std::filesystem;
namespace key = vehicle_key;

namespace {

// Far above any tank volume or year typed in the wizard.
constexpr long kLargestTypedNumber = 1'000'000;

// True only for a non-empty run of ASCII digits, with no sign, blank or separator allowed: "12"
// passes, while "", " 12" and "-1" fail, so callers strip leading blanks first.
bool allDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}


// Builds a refusal in which created stays false and name stays empty; only the step to return to
// and the field to focus are set.
NewVehicleResult refused(int step, WizardFocus focus)
{
    NewVehicleResult r;
    r.step = step;
    r.focus = focus;
    return r;
}

// Removes what the wizard made, deepest first; folders that hold anything
// else are left alone.
void removeMade(const fs::path& vehicleFolder, const fs::path& configPath)
{
    std::error_code ec;
    // An empty path means no configuration was written yet, as on the folder failure, so only the
    // folders are tried.
    if (!configPath.empty())
        fs::remove(configPath, ec);
    // Data must go before its parent, because removing the vehicle folder fails while Data is
    // still inside it; errors are ignored, so clean-up is best effort.
    fs::remove(vehicleFolder / "Data", ec);
    fs::remove(vehicleFolder, ec);
}

// Tank volume check of the last step: the number, or nullopt after its message.
std::optional<int> checkedTankVolume(std::string_view text)
{
    // Each problem shows its own message here, so callers only move the focus; a volume of 0
    // passes as None.
    const TankVolumeCheck check = CheckTankVolumeText(text);
    switch (check.problem) {
    case TankVolumeCheck::Problem::None:
        return check.litres;
    case TankVolumeCheck::Problem::Missing:
        ShowMessage(MissingTankVolumeMessage(), kButtonsOk, kIconInformation);
        break;
    case TankVolumeCheck::Problem::NotDigits:
        ShowMessage(WizardInvalidLitresMessage(), kButtonsOk, kIconInformation);
        break;
    case TankVolumeCheck::Problem::TooHigh:
        ShowMessage(TankVolumeTooHighMessage(), kButtonsOk, kIconInformation);
        break;
    }
    return std::nullopt;
}

}  // namespace

std::string WizardHeaderText(int step)
{
    // The step is shown as given, so step 2 gives "... stap 2 van 4" while kWizardStepCount is 4.
    return "Aanmaken van een nieuw voertuig: stap " + std::to_string(step) + " van " +
           std::to_string(kWizardStepCount);
}

bool WizardTextsComplete(std::string_view shortName, std::string_view fullName, std::string_view licencePlate,
                         std::string_view owner)
{
    return !shortName.empty() && !fullName.empty() && !licencePlate.empty() && !owner.empty();
}

std::string WizardNextButtonCaption(int step, bool complete)
{
    // Only the last step with all texts filled shows the finish caption; an incomplete last step
    // keeps the next caption.
    return (complete && step == kWizardStepCount) ? kWizardFinishCaption : kWizardNextCaption;
}

std::string WizardFinishedText(bool complete)
{
    return complete ? kWizardCompleteText : kWizardIncompleteText;
}

std::string CutShortName(std::string_view text)
{
    // Keeps the first kShortNameLength characters, so "bestelbus1" becomes "bestelbu".
    return Utf8Left(text, kShortNameLength);
}

bool IsValidShortName(std::string_view name)
{
    if (name.empty())
        return false;
    for (char c : name) {
        // Only ASCII letters, digits and hyphen pass, because the name becomes a folder and file
        // name; a space, a dot or any byte of a multibyte character fails.
        bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

const char* WizardFuelType(int fuel)
{
    static constexpr Energy kOptions[] = {Energy::Petrol, Energy::Lpg, Energy::Diesel, Energy::Electric,
                                          Energy::PlugInHybrid};
    // The array order matches the wizard options 0 to 4; an index outside that range falls back to
    // petrol rather than reading past the array.
    return FuelTypeText(fuel >= 0 && fuel < 5 ? kOptions[fuel] : Energy::Petrol);
}

VehicleTaxForm ProposedTaxForm(VehicleTaxForm form, int fuel)
{
    // Anything but an electric fuel, or a reduced rate the user already entered, returns the form
    // unchanged.
    if (EnergyOfFuelType(WizardFuelType(fuel)) != Energy::Electric || !form.reducedRate.empty())
        return form;
    // When no rates are known for the first-admission year, the form also comes back as it was.
    if (const std::optional<ZeroEmissionFormRates> rates = ZeroEmissionFormRatesFor(form.firstAdmission)) {
        form.reducedRate = rates->reducedRate;
        form.reducedRateCap = rates->reducedRateCap;
    }
    return form;
}

std::optional<std::string> TankSpinUp(std::string_view text)
{
    // An empty field starts from the default text rather than from 0.
    if (text.empty())
        return std::string(kDefaultTankText);
    // Leading blanks are dropped before the check, so " 42" steps up to "43".
    std::string digits = WithoutLeadingSpaces(text);
    if (!allDigits(digits)) {
        ShowMessage(WizardInvalidLitresMessage(), kButtonsOk, kIconInformation);
        return std::nullopt;
    }
    // The value is read with kLargestTypedNumber as its limit, which lies far above
    // kMaxTankVolume.
    long value = DigitsValue(digits, kLargestTypedNumber);
    // 998 rises to 999; at 999 or above, the original text comes back unchanged, leading blanks
    // included.
    if (value < kMaxTankVolume)
        return std::to_string(value + 1);
    return std::string(text);
}

std::string TankSpinDown(std::string_view text)
{
    if (text.empty())
        return kDefaultTankText;
    std::string digits = WithoutLeadingSpaces(text);
    // Unlike spinning up, text that is not all digits is returned silently, without a message.
    if (!allDigits(digits))
        return std::string(text);
    long value = DigitsValue(digits, kLargestTypedNumber);
    // 10 is the floor: 11 drops to 10, while 10 and below stay as typed.
    if (value > 10)
        return std::to_string(value - 1);
    return std::string(text);
}

TankVolumeCheck CheckTankVolumeText(std::string_view text)
{
    TankVolumeCheck check;
    const std::string tank = WithoutLeadingSpaces(text);
    // The checks run in the order missing, non-digits, too high. A blank-only entry counts as
    // missing, "1000" is TooHigh, and "0" passes with 0 litres.
    if (tank.empty())
        check.problem = TankVolumeCheck::Problem::Missing;
    else if (!allDigits(tank))
        check.problem = TankVolumeCheck::Problem::NotDigits;
    else if (const long value = DigitsValue(tank, kLargestTypedNumber); value > kMaxTankVolume)
        check.problem = TankVolumeCheck::Problem::TooHigh;
    else
        check.litres = static_cast<int>(value);
    return check;
}

bool NewVehicleAmountsInEuro()
{
    const std::string currency = Trimmed(GetRegistryOdavoSetting("Currency"));
    // An unset currency counts as euro, as does "EUR" itself; surrounding blanks are trimmed
    // first.
    return currency.empty() || currency == "EUR";
}

VehicleCreation CreateVehicle(const fs::path& dataFolder, const VehicleSetup& setup)
{
    VehicleCreation made;
    // The name is used as given for the folder and the file, so "ab12" gives <data>/ab12/ab12.ini;
    // CreateNewVehicle lowercases it beforehand.
    made.folder = dataFolder / setup.name;
    made.configPath = made.folder / (setup.name + ".ini");
    std::error_code ec;
    // A folder of the same name in any case is the same vehicle on a system
    // that ignores case.
    if (fs::exists(made.folder, ec) || (!dataFolder.empty() && FindFileIgnoreCase(dataFolder, setup.name))) {
        // Nothing has been made yet, so this failure needs no clean-up.
        made.failure = VehicleCreation::Failure::Exists;
        made.error = made.folder.string() + " bestaat al";
        return made;
    }
    // Never a folder relative to wherever the program happens to run.
    bool folders = false;
    if (!dataFolder.empty() && fs::is_directory(dataFolder, ec)) {
        // Errors of the individual calls are not checked; the is_directory tests below decide the
        // outcome.
        fs::create_directory(made.folder, ec);
        fs::create_directory(made.folder / "Data", ec);
        folders = fs::is_directory(made.folder, ec) && fs::is_directory(made.folder / "Data", ec);
    }
    if (!folders) {
        // Clean-up only runs with a real data folder. With an empty one nothing was created, and
        // made.folder would be a path relative to the working folder.
        if (!dataFolder.empty())
            removeMade(made.folder, {});
        made.failure = VehicleCreation::Failure::Folders;
        made.error = made.folder.string() + " kan niet worden gemaakt";
        return made;
    }

    // The slot is claimed in the tree first, so the configuration never
    // points at a slot that is not registered; without one it says 0 and the
    // vehicle is given a slot when it is opened.
    const int slot = FindFreeVehicleSlot();
    // A slot only counts once its CarName is saved; a slot that cannot be written is treated as no
    // slot.
    if (slot > 0 && SaveSlotSetting(slot, "CarName", setup.name))
        made.slot = slot;

    // The whole configuration in one replacement: a half-written file would
    // be opened later as a vehicle with defaults.
    IniFile ini;
    ini.setValue(key::kGeneral, key::kDescription, setup.description);
    ini.setValue(key::kGeneral, key::kLicencePlate, setup.licencePlate);
    ini.setValue(key::kGeneral, key::kOwner, setup.owner);
    ini.setValue(key::kSettings, key::kTankVolume, std::to_string(setup.tankVolume));
    ini.setValue(key::kGeneral, key::kVersion, std::to_string(kVersionRevision));
    // Euro is written only when true, so a vehicle in another currency simply lacks the key.
    if (setup.euro)
        ini.setValue(key::kGeneral, key::kEuro, kYes);
    ini.setValue(key::kSettings, key::kFuelType, setup.fuelType);
    if (!setup.homeTariff.empty())
        ini.setValue(key::kSettings, key::kHomeTariff, setup.homeTariff);
    ini.setValue(key::kSettings, key::kBusiness, setup.business ? kYes : kNo);
    ini.setValue(key::kSettings, key::kDistance, setup.miles ? "Mile" : "Kilometer");
    ini.setValue(key::kSettings, key::kRemoteAdministration, setup.remoteAdministration ? "true" : "false");
    ini.setValue(key::kAdvanced, key::kUsePrecedingEntry, kYes);
    ini.setValue(key::kAdvanced, key::kShortkeyEnabled, kNo);
    ini.setValue(key::kAdvanced, key::kShortkeyString, kNone);
    ini.setValue(key::kAdvanced, key::kCurrentMonthInGraph, kNo);
    // Ident carries the claimed slot, or 0 when none was claimed.
    ini.setValue(key::kGeneral, key::kIdent, std::to_string(made.slot));
    // A caller-supplied date and time are kept as given; empty ones are filled with today and the
    // current time.
    ini.setValue(key::kStatistics, key::kDateCreated,
                 setup.dateCreated.empty() ? TodayStorageText() : setup.dateCreated);
    ini.setValue(key::kStatistics, key::kTimeCreated, setup.timeCreated.empty() ? TimeOfDayText(Now()) : setup.timeCreated);
    if (setup.tax)
        PutVehicleTaxData(ini, *setup.tax);

    std::string error;
    // On failure, both the folders and the slot claim are undone, so a retry with the same name
    // does not hit Exists and no slot names a missing vehicle.
    if (!ini.save(made.configPath, &error)) {
        removeMade(made.folder, made.configPath);
        if (made.slot > 0)
            DeleteOdavoValue(SlotSectionName(made.slot), "CarName");
        made.slot = 0;
        made.failure = VehicleCreation::Failure::Configuration;
        made.error = error;
    }
    return made;
}

NewVehicleResult CreateNewVehicle(const fs::path& dataFolder, const NewVehicleInput& input)
{
    // 1. The short name becomes a folder and file name.
    std::string name = CutShortName(Trimmed(input.shortName));
    // Checked after trimming and cutting to 8 characters, so "  Van-01  " becomes "Van-01" and
    // passes.
    if (!IsValidShortName(name)) {
        ShowMessage(InvalidShortNameMessage(), kButtonsOk, kIconInformation);
        return refused(1, WizardFocus::ShortName);
    }
    // 2.
    std::optional<int> tank = checkedTankVolume(input.tankVolume);
    // A bad tank volume returns the wizard to step 3 with the focus on the field; its message was
    // already shown by checkedTankVolume.
    if (!tank)
        return refused(3, WizardFocus::TankVolume);
    const bool electric = VehicleEnergy(WizardFuelType(input.fuel)).electric();
    // Only electric energies need a home tariff. Others take an empty string, which is never
    // nullopt, so the check below can only refuse electric vehicles.
    const std::optional<std::string> tariff = electric ? HomeTariffText(input.homeTariff) : std::string();
    if (!tariff) {
        ShowMessage(InvalidHomeTariffMessage(), kButtonsOk, kIconInformation);
        return refused(3, WizardFocus::HomeTariff);
    }
    std::optional<VehicleTaxData> tax;
    // Tax data is only checked for a business vehicle that has a form; a private vehicle drops any
    // form it carries.
    if (input.business && input.tax) {
        const TaxFormCheck check = CheckVehicleTaxForm(*input.tax);
        // An invalid form sends the wizard back to the last step with the tax data focused.
        if (!check.data)
            return refused(kWizardStepCount, WizardFocus::TaxData);
        tax = check.data;
    }
    // 3.-4. and 6. Names are kept in lower case.
    name = AsciiLowerCase(name);
    VehicleSetup setup;
    setup.name = name;
    // Each text is cut to 80, 15 or 50 characters before trimming, so blanks left at the end of
    // the cut are removed too.
    setup.description = Trimmed(Utf8Left(input.fullName, 80));
    setup.licencePlate = Trimmed(Utf8Left(input.licencePlate, 15));
    setup.owner = Trimmed(Utf8Left(input.owner, 50));
    setup.tankVolume = *tank;
    setup.fuelType = WizardFuelType(input.fuel);
    setup.homeTariff = *tariff;
    setup.business = input.business;
    setup.miles = input.miles;
    setup.remoteAdministration = input.remoteAdministration;
    // The currency comes from the program setting at finish time, not from the wizard input.
    setup.euro = NewVehicleAmountsInEuro();
    setup.tax = tax;
    const VehicleCreation made = CreateVehicle(dataFolder, setup);
    // Every failure refuses at step 1. Folders and Configuration also write a log entry, while
    // Exists only shows its message.
    switch (made.failure) {
    case VehicleCreation::Failure::None:
        break;
    case VehicleCreation::Failure::Exists:
        ShowMessage(VehicleExistsMessage(), kButtonsOk, kIconInformation);
        return refused(1, WizardFocus::None);
    case VehicleCreation::Failure::Folders:
        WriteLogEntry(kLogError, 75, "Nieuw voertuig: map kan niet worden gemaakt: " + made.folder.string());
        ShowMessage(FolderCreationFailedMessage(made.folder), kButtonsOk, kIconInformation);
        return refused(1, WizardFocus::ShortName);
    case VehicleCreation::Failure::Configuration:
        WriteLogEntry(kLogError, 75, "Nieuw voertuig: " + made.configPath.string() + " kan niet worden geschreven (" +
                                         made.error + ").");
        ShowMessage(ConfigurationWriteFailedMessage(made.configPath), kButtonsOk, kIconInformation);
        return refused(1, WizardFocus::ShortName);
    }

    // 5. The vehicle that was open ends its use before this one takes over.
    EndVehicleUse();
    SetActiveDataFolder(dataFolder);
    // If the new name cannot be made active, what CreateVehicle made is undone as on a
    // configuration failure, and the wizard returns to step 1.
    if (!SetActiveVehicleName(name)) {
        removeMade(made.folder, made.configPath);
        if (made.slot > 0)
            DeleteOdavoValue(SlotSectionName(made.slot), "CarName");
        return refused(1, WizardFocus::ShortName);
    }
    // The active state is filled from the cleaned setup values rather than reread from the new
    // configuration, and the close date is reset to an empty record.
    ActiveVehicleState& active = MutableActiveVehicle();
    active.description = setup.description;
    active.licencePlate = setup.licencePlate;
    active.owner = setup.owner;
    // After the check the tank volume is at most 999, which fits in int16_t.
    active.tankVolume = static_cast<std::int16_t>(*tank);
    active.closeDate = DateRecord{};
    SaveVersionAndActiveVehicle(name);

    // 7.
    AddRecentItem(std::string(kRecentCarsSection), CapitalizeFirst(made.folder.string()));
    WriteLogEntry(kLogInformation, 0, "Nieuw voertuig aangemaakt: [" + made.folder.string() + "]");

    NewVehicleResult result;
    result.created = true;
    result.name = name;
    return result;
}

std::string ZeroEntryAdviceMessage()
{
    // Lines are separated by CR LF, as in the other messages of this file.
    return "Indien dit een nieuw voertuig betreft wordt u \r\naangeraden een nulboeking in te voeren.\r\n"
           "Klik op Help voor meer informatie.";
}

bool CheckNewVehicleAllowed(const fs::path& dataFolder)
{
    // Only a refusal shows a message here; a true result is silent.
    if (MayCreateVehicle(dataFolder))
        return true;
    ShowMessage(VehicleLimitMessage(), kButtonsOk, kIconInformation);
    return false;
}

std::string VehicleLimitMessage()
{
    return "U kunt geen nieuwe voertuigen aanmaken in de huidige map. Het maximale aantal is bereikt.\r\n";
}

std::string InvalidShortNameMessage()
{
    return "De korte naam van het voertuig mag alleen uit letters en/of cijfers bestaan.\r\n\r\n"
           "Oplossing:\r\n-Wijzig de korte naam van het voertuig.";
}

std::string MissingTankVolumeMessage()
{
    return "Er is geen waarde voor de tankinhoud ingevoerd.\r\n\r\nOplossing: \r\n-Voer een tankinhoud-waarde in.";
}

std::string WizardInvalidLitresMessage()
{
    return "De ingevoerde hoeveelheid liters is ongeldig.\r\n\r\nOplossing:\r\n"
           "-Controleer of er geen vreemde tekens in staan.";
}

std::string TankVolumeTooHighMessage()
{
    // The 999 in this text matches kMaxTankVolume, so changing one needs the other.
    return "De ingevoerde tankinhoud is te hoog.\r\n\r\nOplossing:\r\n-Geef een tankinhoud van maximaal 999 liter.";
}

std::string VehicleExistsMessage()
{
    return "Een voertuig met deze (verkorte) naam bestaat al.\r\n\r\nOplossing:\r\n-Geef een andere (verkorte) naam.";
}

std::string FolderCreationFailedMessage(const fs::path& vehicleFolder)
{
    // Both folders are named, since either creation can fail.
    return "Het maken van de mappen is niet gelukt: \r\n" + vehicleFolder.string() + "\r\n" +
           (vehicleFolder / "Data").string() +
           "\r\nHet voertuig kon niet worden aangemaakt.\r\n\r\nOplossingen:\r\n"
           "-Controleer of u de juiste toegangsrechten heeft\r\n"
           "-Kies een andere (korte) naam voor het voertuig";
}

std::string ConfigurationWriteFailedMessage(const fs::path& configPath)
{
    return "Het configuratiebestand van het voertuig kon niet worden geschreven: \r\n" + configPath.string() +
           "\r\nHet voertuig kon niet worden aangemaakt.\r\n\r\nOplossingen:\r\n"
           "-Controleer of u de juiste toegangsrechten heeft\r\n"
           "-Controleer of er voldoende schijfruimte is";
}

}  // namespace odavo
