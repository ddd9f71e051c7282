/*
 * Moves a vehicle's settings between its configuration file and the plain values of the settings
 * window. LoadVehicleSettingsForm fills a VehicleSettingsForm from the active vehicle state and
 * the configuration file, turning stored dates and notes into display form.
 * SaveVehicleSettingsForm checks the fields tab by tab and stops at the first bad one, returning
 * the tab and field to focus. Then, under the vehicle lock, it writes every key into one loaded
 * IniFile, saves that file once, and only after that updates the active vehicle and writes the
 * notes file. The kRegistrationFields table drives both reading and writing of the plain
 * registration details.
 */
#include "vehicles/vehicle_settings_form.h"

#include "foundation/atomic_file.h"
#include "foundation/cp1252.h"
#include "foundation/dates.h"
#include "foundation/ini_file.h"
#include "foundation/log.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/regional.h"
#include "foundation/text.h"
#include "store/active_vehicle.h"
#include "store/vehicle_config.h"
#include "store/vehicle_lock.h"
#include "store/vehicle_tax.h"
#include "store/vehicle_energy.h"

#include <optional>
#include <system_error>

namespace odavo {
namespace fs = std::filesystem;

namespace {

// Far above any tank volume or interval typed in the settings.
constexpr long kLargestSettingsNumber = 100'000;

// Stored spellings of the remote-administration flag and of the notes source. Only "true" reads as
// remote administration on.
constexpr const char* kTrueText = "true";
constexpr const char* kFalseText = "false";
constexpr const char* kInfoTypeText = "text";
constexpr const char* kInfoTypeFile = "file";

// The registration details stored as typed, in the order they are written:
// text, or whole numbers only.
struct RegistrationField {
    const char* key;
    // A pointer to the form member, so one loop can read or write each detail by its key.
    std::string VehicleSettingsForm::*member;
    bool digitsOnly;
};
// Save writes the keys in this order. Entries marked digitsOnly are stored empty unless their text
// is all digits.
constexpr RegistrationField kRegistrationFields[] = {
    {vehicle_key::kBrand, &VehicleSettingsForm::brand, false},
    {vehicle_key::kIdNumber, &VehicleSettingsForm::idNumber, false},
    {vehicle_key::kIdNumberPos, &VehicleSettingsForm::idNumberPos, false},
    {vehicle_key::kType, &VehicleSettingsForm::type, false},
    {vehicle_key::kColor, &VehicleSettingsForm::color, false},
    {vehicle_key::kDoors, &VehicleSettingsForm::doors, true},
    {vehicle_key::kEmptyMass, &VehicleSettingsForm::emptyMass, true},
    {vehicle_key::kWheels, &VehicleSettingsForm::wheels, true},
    {vehicle_key::kCylinders, &VehicleSettingsForm::cylinders, true},
    {vehicle_key::kWheelbase, &VehicleSettingsForm::wheelbase, true},
};

// Storage text ("dd/MM/yy") as the window shows it; "" when it is no date.
std::string storageToDisplay(const std::string& storage)
{
    // A stored date that fails to parse or has a day of 0 or less shows as an empty field. The
    // year is cut to its short form for the window.
    if (storage.empty())
        return {};
    std::optional<DateRecord> date = ParseDateText(storage, "/", true, {});
    if (!date || date->day <= 0)
        return {};
    return DateRecordToDisplayText(DateRecord{date->day, date->month, ShortYear(date->year)});
}

// A checked display text to a date with the year as typed (two digits).
DateRecord displayToDate(const std::string& text)
{
    // A text that cannot be parsed gives a default DateRecord. SaveVehicleSettingsForm therefore
    // validates each date before it reaches here.
    std::optional<DateRecord> date = ParseDateText(text, LocaleDateSeparator(), false, CurrentDateFormat());
    return date.value_or(DateRecord{});
}

std::string spinValue(std::string_view text)
{
    // Leading spaces are dropped. Any other non-digit character makes the value empty.
    std::string digits = WithoutLeadingSpaces(text);
    return IsDigitsText(digits) ? digits : std::string();
}

// Turns each bare LF into CRLF, leaving existing CRLF pairs alone, then converts UTF-8 to CP-1252
// for the file: "a\nb\r\nc" becomes "a\r\nb\r\nc".
std::string notesToFileBytes(const std::string& text)
{
    std::string withCrLf;
    withCrLf.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            withCrLf += '\r';
        withCrLf += text[i];
    }
    return Utf8ToCp1252(withCrLf);
}

// The reverse of notesToFileBytes: CP-1252 becomes UTF-8, and every CR is dropped, a lone one
// included, so the window sees LF line ends only.
std::string notesFromFileBytes(const std::string& bytes)
{
    std::string text = Cp1252ToUtf8(bytes);
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r')
            out += c;
    return out;
}

// Shows the message and returns a result that carries the tab and field to focus. Callers add the
// cleaned tank text once they have it.
SettingsSaveResult refuseSettings(SettingsTab tab, SettingsField field, const std::string& message)
{
    ShowMessage(message, kButtonsOk, kIconInformation);
    SettingsSaveResult result;
    result.tab = tab;
    result.field = field;
    return result;
}

}  // namespace

std::string VehicleSettingsCaption(const std::string& vehicleName)
{
    return std::string(kSettingsWindowTitle) + " [" + vehicleName + "]";
}

// Owner, licence plate, description and closing date come from the active vehicle in memory;
// everything else is read from the file. A closing day of 0 or less means no date and leaves the
// field empty.
VehicleSettingsForm LoadVehicleSettingsForm()
{
    using namespace vehicle_key;
    const ActiveVehicleState& vehicle = ActiveVehicle();
    const fs::path ini = VehicleIniPath();
    auto read = [&](const char* section, const char* key, const char* def = "") {
        return ReadVehicleValue(ini, section, key, def);
    };

    VehicleSettingsForm form;
    form.commonDriver = read(kGeneral, kCommonDriver);
    form.owner = vehicle.owner;
    form.licencePlate = vehicle.licencePlate;
    form.description = vehicle.description;
    if (vehicle.closeDate.day > 0) {
        const DateRecord& close = vehicle.closeDate;
        form.closeDate = DateRecordToDisplayText(DateRecord{close.day, close.month, ShortYear(close.year)});
    }

    form.tankVolume = std::to_string(TankVolume(ini));
    // A fuel text that matches no option opens the window on petrol.
    form.fuel = SettingsFuelOption(FuelType(ini));
    form.homeTariff = read(kSettings, kHomeTariff);

    form.business = IsBusinessVehicle(ini);
    form.miles = UsesMiles(ini);
    form.remoteAdministration = read(kSettings, kRemoteAdministration) == kTrueText;
    form.currentMonthInGraph = ShowsCurrentMonthInGraph(ini);
    form.usePrecedingEntry = UsesPrecedingEntry(ini);
    const std::string place = read(kAdvanced, kShortkeyString);
    // The stored kNone value means no standard place, so the field keeps its default.
    if (place != kNone)
        form.standardPlace = place;
    const std::string enabled = read(kAdvanced, kShortkeyEnabled);
    // Switched on unless the key is missing or reads kNo.
    form.standardPlaceEnabled = !enabled.empty() && enabled != kNo;

    for (const RegistrationField& field : kRegistrationFields)
        form.*field.member = read(kAdvanced, field.key);
    form.bpm = read(kAdvanced, kBpm);
    form.carReleaseDate = storageToDisplay(read(kAdvanced, kCarReleaseDate));
    form.infoReleaseDate = storageToDisplay(read(kAdvanced, kInfoReleaseDate));

    form.tax = VehicleTaxFormFor(ReadVehicleTaxData(ini), CurrentYear());

    // A missing kInfoType reads as "text". Any other stored value means the notes come from a
    // file.
    form.notesFromFile = read(kAdvanced, kInfoType, kInfoTypeText) != kInfoTypeText;
    form.notesFile = read(kAdvanced, kInfoFile);
    // The notes text is read from the vehicle's Data folder whichever source is chosen. A missing
    // or unreadable file leaves it empty.
    const fs::path notes = VehicleFolder() / "Data" / kNotesFileName;
    std::error_code ec;
    if (fs::is_regular_file(notes, ec))
        if (std::optional<std::string> bytes = ReadFileBytes(notes))
            form.notesText = notesFromFileBytes(*bytes);
    return form;
}

// Keeps the last four characters counted as UTF-8 code points. "AB1234567" has nine characters, so
// five are skipped and "4567" is returned. Four or fewer characters come back whole.
std::string ReportCode(std::string_view idNumber)
{
    const std::size_t length = Utf8Length(idNumber);
    if (length <= 4)
        return std::string(idNumber);
    // Skip whole characters, never part of one.
    std::size_t skip = length - 4;
    std::size_t pos = 0;
    // Each step moves past one lead byte and any continuation bytes (10xxxxxx) that follow it, so
    // a multi-byte letter counts once.
    while (skip > 0 && pos < idNumber.size()) {
        ++pos;
        while (pos < idNumber.size() && (static_cast<unsigned char>(idNumber[pos]) & 0xC0) == 0x80)
            ++pos;
        --skip;
    }
    return std::string(idNumber.substr(pos));
}

const char* SettingsFuelType(int fuel)
{
    static constexpr Energy kOptions[] = {Energy::Petrol, Energy::Diesel, Energy::Lpg, Energy::Electric,
                                          Energy::PlugInHybrid};
    // Indexes 0 to 4 pick petrol, diesel, LPG, electric and plug-in hybrid in that order. Any
    // other index gives petrol's text.
    return FuelTypeText(fuel >= 0 && fuel < 5 ? kOptions[fuel] : Energy::Petrol);
}

int SettingsFuelOption(std::string_view fuelType)
{
    // The inverse of SettingsFuelType. A text matching no option, an empty one included, gives
    // kFuelPetrol.
    for (int option = kFuelPetrol; option <= kFuelPlugInHybrid; ++option)
        if (fuelType == SettingsFuelType(option))
            return option;
    return kFuelPetrol;
}

FuelLabels FuelLabelsFor(int fuel)
{
    // The two labels the window shows for each fuel option. Unknown options get petrol's labels.
    switch (fuel) {
    case kFuelDiesel:
        return {"D", "-"};
    case kFuelLpg:
        return {"B", "Ja"};
    case kFuelElectric:
        return {"E", "-"};
    case kFuelPlugInHybrid:
        return {"E/B", "-"};
    default:
        return {"B", "-"};
    }
}

std::string SettingsTankSpinUp(std::string_view text)
{
    const long value = DigitsValue(spinValue(text), kLargestSettingsNumber);
    // Steps up by one but never past kSettingsMaxTankVolume. A value already at or above it
    // becomes exactly the maximum.
    return std::to_string(value < kSettingsMaxTankVolume ? value + 1 : kSettingsMaxTankVolume);
}

std::string SettingsTankSpinDown(std::string_view text)
{
    const long value = DigitsValue(spinValue(text), kLargestSettingsNumber);
    // Steps down by one but never below kSettingsMinSpinTankVolume. A value at or below it gives
    // exactly the minimum.
    return std::to_string(value > kSettingsMinSpinTankVolume ? value - 1 : kSettingsMinSpinTankVolume);
}

// All checks run before the lock or the file is touched, so a refused save writes nothing. Each
// refusal after the tank check returns the cleaned tank text so the window can show it.
SettingsSaveResult SaveVehicleSettingsForm(const VehicleSettingsForm& form)
{
    using namespace vehicle_key;
    const std::string& separator = LocaleDateSeparator();

    // 1. Closing date.
    if (!form.closeDate.empty() && !IsValidDateText(form.closeDate, separator))
        return refuseSettings(SettingsTab::General, SettingsField::CloseDate, SettingsInvalidDateMessage(form.closeDate));

    // 2. Tank volume.
    std::string tank = WithoutLeadingSpaces(form.tankVolume);
    // An empty field is stored as kSettingsDefaultTankText. Leading spaces are dropped before the
    // digits check, so " 40" is accepted as "40".
    if (tank.empty()) {
        tank = kSettingsDefaultTankText;
    } else if (!IsDigitsText(tank)) {
        return refuseSettings(SettingsTab::Fuel, SettingsField::TankVolume, SettingsInvalidLitresMessage());
    } else if (DigitsValue(tank, kLargestSettingsNumber) > kSettingsMaxTankVolume) {
        return refuseSettings(SettingsTab::Fuel, SettingsField::TankVolume, SettingsTankTooHighMessage());
    }

    // The home tariff of an electric vehicle; other vehicles keep theirs untouched.
    const bool electric = VehicleEnergy(SettingsFuelType(form.fuel)).electric();
    // For other fuels the optional holds an empty text, so the check below passes and the tariff
    // key is not written. For an electric vehicle, HomeTariffText returning nothing means the
    // typed tariff is refused.
    const std::optional<std::string> tariff = electric ? HomeTariffText(form.homeTariff) : std::string();
    if (!tariff) {
        SettingsSaveResult result = refuseSettings(SettingsTab::Fuel, SettingsField::HomeTariff, InvalidHomeTariffMessage());
        result.tankVolume = tank;
        return result;
    }

    // 3. Registration dates. An empty tank field already shows "50" then.
    if (!form.carReleaseDate.empty() && !IsValidDateText(form.carReleaseDate, separator)) {
        SettingsSaveResult result = refuseSettings(SettingsTab::InfoII, SettingsField::CarReleaseDate,
                                           SettingsInvalidDateMessage(form.carReleaseDate));
        result.tankVolume = tank;
        return result;
    }
    if (!form.infoReleaseDate.empty() && !IsValidDateText(form.infoReleaseDate, separator)) {
        SettingsSaveResult result = refuseSettings(SettingsTab::InfoII, SettingsField::InfoReleaseDate,
                                           SettingsInvalidDateMessage(form.infoReleaseDate));
        result.tankVolume = tank;
        return result;
    }

    // 3a. The tax data.
    const TaxFormCheck tax = CheckVehicleTaxForm(form.tax);
    // A tax refusal reports the tab and the tax field. This function shows no message for it.
    if (!tax.data) {
        SettingsSaveResult result{false, SettingsTab::Tax, SettingsField::None, tank};
        result.taxField = tax.field;
        return result;
    }

    // Everything is written in one replacement of the file, and the active
    // vehicle changes only once that worked.
    const fs::path iniPath = VehicleIniPath();
    // Read and replaced under the vehicle's lock, so a key another program
    // stores meanwhile is not lost.
    VehicleLock lock(VehicleLock::FolderFor(iniPath));
    // The file is loaded only when the lock was obtained. Without it, the lock's failure() is
    // called and nothing is written.
    std::optional<IniFile> ini = lock ? IniFile::Load(iniPath) : std::nullopt;
    if (!lock) {
        lock.failure();
        return SettingsSaveResult{false, SettingsTab::General, SettingsField::None, tank};
    }
    if (!ini) {
        ShowMessage(SettingsWriteFailedMessage(iniPath.string()), kButtonsOk, kIconExclamation);
        return SettingsSaveResult{false, SettingsTab::General, SettingsField::None, tank};
    }

    // 4. Identity and closing date.
    ActiveVehicleState next = ActiveVehicle();
    const std::string owner = Trimmed(form.owner);
    const std::string plate = Trimmed(form.licencePlate);
    const std::string description = Trimmed(form.description);
    if (!owner.empty())
        next.owner = owner;
    if (!plate.empty())
        next.licencePlate = plate;
    if (!description.empty())
        next.description = description;
    ini->setValue(kGeneral, kCommonDriver, Trimmed(form.commonDriver));
    ini->setValue(kGeneral, kDescription, next.description);
    ini->setValue(kGeneral, kLicencePlate, next.licencePlate);
    ini->setValue(kGeneral, kOwner, next.owner);
    // A typed closing date is stored with its two-digit year expanded. An empty field clears both
    // the stored key and the date in memory.
    if (!form.closeDate.empty()) {
        DateRecord close = displayToDate(form.closeDate);
        close.year = ExpandYear(close.year);
        next.closeDate = close;
        ini->setValue(kGeneral, kCloseDate, DateRecordToStorageText(close));
    } else {
        next.closeDate = DateRecord{};
        ini->setValue(kGeneral, kCloseDate, "");
    }

    // 5. Fuel, tank and options.
    // The active value follows what the file will read back (0 reads as 99).
    const long litres = DigitsValue(tank, kLargestSettingsNumber);
    // The text is stored as typed, but a value of 0 leaves kDefaultTankVolume in memory.
    next.tankVolume = litres > 0 ? static_cast<std::int16_t>(litres) : kDefaultTankVolume;
    ini->setValue(kSettings, kTankVolume, tank);
    ini->setValue(kSettings, kFuelType, SettingsFuelType(form.fuel));
    if (electric)
        ini->setValue(kSettings, kHomeTariff, *tariff);
    ini->setValue(kSettings, kBusiness, form.business ? kYes : kNo);
    ini->setValue(kAdvanced, kUsePrecedingEntry, form.usePrecedingEntry ? kYes : kNo);
    ini->setValue(kAdvanced, kCurrentMonthInGraph, form.currentMonthInGraph ? kYes : kNo);
    ini->setValue(kSettings, kDistance, form.miles ? "Mile" : "Kilometer");
    ini->setValue(kSettings, kRemoteAdministration, form.remoteAdministration ? kTrueText : kFalseText);
    // Switching the standard place off leaves the stored place text as it is.
    if (form.standardPlaceEnabled) {
        ini->setValue(kAdvanced, kShortkeyEnabled, kYes);
        ini->setValue(kAdvanced, kShortkeyString, form.standardPlace);
    } else {
        ini->setValue(kAdvanced, kShortkeyEnabled, kNo);
    }

    // 6. Registration details.
    auto text = [](const std::string& value) { return TrimmedView(value).empty() ? std::string() : value; };
    auto digits = [](const std::string& value) {
        return !value.empty() && IsDigitsText(value) ? value : std::string();
    };
    for (const RegistrationField& field : kRegistrationFields) {
        const std::string& value = form.*field.member;
        ini->setValue(kAdvanced, field.key, field.digitsOnly ? digits(value) : text(value));
    }
    // BPM is stored only when it reads as a decimal number; otherwise the key is cleared.
    ini->setValue(kAdvanced, kBpm, !form.bpm.empty() && IsDecimalText(form.bpm) ? form.bpm : std::string());

    // 7. Registration dates, the year as typed.
    auto storage = [](const std::string& display) {
        return display.empty() ? std::string() : DateRecordToStorageText(displayToDate(display));
    };
    ini->setValue(kAdvanced, kCarReleaseDate, storage(form.carReleaseDate));
    ini->setValue(kAdvanced, kInfoReleaseDate, storage(form.infoReleaseDate));

    // 8. Notes.
    if (!form.notesFromFile) {
        ini->setValue(kAdvanced, kInfoType, kInfoTypeText);
    } else {
        ini->setValue(kAdvanced, kInfoType, kInfoTypeFile);
        ini->setValue(kAdvanced, kInfoFile, form.notesFile);
    }

    PutVehicleTaxData(*ini, *tax.data);

    std::string error;
    // On a failed save, both the file and the active vehicle stay as they were.
    if (!ini->save(iniPath, &error)) {
        WriteLogEntry(kLogError, 75, "Voertuiginstellingen niet opgeslagen: " + iniPath.string() + " (" + error + ")");
        ShowMessage(SettingsWriteFailedMessage(iniPath.string()), kButtonsOk, kIconExclamation);
        return SettingsSaveResult{false, SettingsTab::General, SettingsField::None, tank};
    }
    MutableActiveVehicle() = next;

    // The notes text is written after the settings, and only when notes come from the text and the
    // Data folder exists. A failure is only logged, and the save still reports success.
    if (!form.notesFromFile) {
        const fs::path dataFolder = VehicleFolder() / "Data";
        std::error_code ec;
        if (fs::is_directory(dataFolder, ec)) {
            const fs::path notes = dataFolder / kNotesFileName;
            if (!WriteFileAtomically(notes, notesToFileBytes(form.notesText), &error))
                WriteLogEntry(kLogError, 75, "Notities niet opgeslagen: " + notes.string() + " (" + error + ")");
        }
    }
    return SettingsSaveResult{true, SettingsTab::General, SettingsField::None, tank};
}

std::string SettingsInvalidDateMessage(const std::string& text)
{
    return std::string("De ingevoerde datum kan niet worden ") + "gebruikt: " + text + kCrLf + kCrLf + "Oplossing:" +
           kCrLf + "-Voer datum opnieuw in volgens " + CurrentDateFormat() + ".";
}

std::string SettingsInvalidLitresMessage()
{
    return std::string("De ingevoerde hoeveelheid liters is ongeldig.") + kCrLf + kCrLf + "Oplossing:" + kCrLf +
           "-Controleer of er geen vreemde tekens in staan.";
}

std::string SettingsTankTooHighMessage()
{
    return std::string("De ingevoerde tankinhoud is te hoog.") + kCrLf + kCrLf + "Oplossing:" + kCrLf +
           "-Geef een tankinhoud van maximaal " + "999" + " liter.";
}

std::string SettingsWriteFailedMessage(const std::string& configPath)
{
    return "De voertuiggegevens konden niet worden opgeslagen in:" + std::string(kCrLf) + configPath + kCrLf + kCrLf +
           "Oplossing:" + kCrLf + "-Controleer of de map beschrijfbaar is.";
}

}  // namespace odavo
