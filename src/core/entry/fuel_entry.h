#pragma once

#include "entry/entry_context.h"
#include "entry/entry_date_check.h"
#include "store/fuel_record.h"
#include "store/record_file.h"
#include "store/vehicle_energy.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace odavo {

// The fuel window's logic: what it shows when it opens, the checks it runs
// on OK or Next and their order, and how the refuelling is stored. The
// window only gathers the texts and flags as typed, calls SaveFuelEntry and
// acts on what comes back.

// The fields of the fuel window that a check can send the focus to.
enum class FuelField { None, Datum, Liters, Prijs, Kilometerstand, Plaats, KmsBenzine, Opmerking /* `txtRemark` */ };

// The window's content as typed.
struct FuelEntryInput {
    std::string dateText;          // `Datum`, masked text; empty or "__-__-__" means none
    std::string litresText;        // `Liters`
    std::string amountText;        // `Prijs`
    std::string odometerText;      // `Kilometerstand`
    bool tripCounter = false;      // `chkDagTeller` ticked: the number is the distance since the last refuelling
    std::string placeText;         // `Plaats`
    std::string remarkText;        // `txtRemark`
    bool fullTank = true;          // `vol`
    bool petrolSelected = false;   // `Option1(1)` "&Benzine" (LPG vehicles)
    std::string petrolDistanceText;  // `KmsBenzine` (LPG vehicles)
};

// The record of the refuelling window (see RecordEntryMode).
struct FuelEntryMode : RecordEntryMode {};

// The vehicle and the settings the checks use, read once when the window opens.
struct FuelEntryContext : EntryVehicleContext {
    std::string fuelType = "Benzine";  // as FuelType reads it
    bool usesPrecedingEntry = false;
    int tankVolume = 99;           // litres, or the battery's usable kWh
    float homeTariff = 0.0f;       // EUR per kWh charged at home, 0 when not set
    int verifyFuelUse = 0;         // 1..50, 0 off
    bool verifyMaxFuelQuantity = true;
    std::string defaultPlace{};    // "" when no standard place is set
    std::string recentListSection{};  // the vehicle's list "fuel" in the settings tree, "" when none

    VehicleEnergy energy() const { return VehicleEnergy(fuelType, usesMiles); }
    // LPG vehicles and plug-in hybrids: the fuel options and the petrol distance.
    bool hasSecondFuel() const { return energy().hasSecondFuel(); }
};

// The context of the active vehicle with the program settings of now.
FuelEntryContext LoadFuelEntryContext();

// The place that the home tariff applies to.
inline constexpr const char* kHomePlace = "Thuis";
bool IsHomePlace(std::string_view placeText);
// The amount of a charge at home: kWh × the vehicle's home tariff with 2
// decimals, for electricity at the place "Thuis" (any letter case; an empty
// place counts as the standard place); nothing
// when the tariff is not set, the quantity is no number, or it is petrol.
std::optional<std::string> HomeChargeAmount(const FuelEntryContext& context, std::string_view placeText,
                                            std::string_view quantityText, bool petrolSelected);

// OK is enabled when a date is given and litres, amount and odometer are not empty.
bool FuelEntryCanSave(const FuelEntryInput& input, std::string_view emptyDateText);

// The odometer of the last refuelling on or before `date` (any fuel kind),
// rounded to a whole number: in the date's month the last record whose day
// is not after the date's day, else the last record of the month before; 0
// when there is none or its reading is not above 0.
std::int32_t PreviousFuelOdometer(const std::filesystem::path& vehicleFolder, const DateRecord& date);
// The same for display text; 0 when the text is not a valid date.
std::int32_t PreviousFuelOdometer(const FuelEntryContext& context, std::string_view dateText);

// A refuelling goes before an existing one with a later day, or the same day
// and a higher odometer reading.
bool FuelGoesBefore(const FuelRecord& newRecord, std::string_view existing);

// What the window does after SaveFuelEntry.
struct FuelEntryOutcome {
    bool saved = false;
    FuelField focus = FuelField::None;   // where the focus goes after a refusal
    bool clearDate = false;              // set `Datum` to the empty mask first
    // Texts the checks put back into the fields (the "," made "."); empty: unchanged.
    std::optional<std::string> dateText, litresText, amountText;
    bool storeFailed = false;            // the checks passed but the file could not be written
    FuelRecord record;                   // what was stored
    std::filesystem::path file;          // where
    std::int32_t number = 0;             // at which record number
    // The notice that the new refuelling lies outside the shown report period was shown.
    bool outsidePeriodNoticeShown = false;
};

// The checks of OK and Next, in their order, and the record they make,
// without storing it: a refusal is shown through ShowMessage and gives
// nullopt, with `out` saying where the focus goes and what the fields show.
struct CheckedFuelEntry {
    FuelRecord record;
    DateRecord date;       // two-digit year
    std::string dateText;  // as checked (today's when the field was empty)
};
std::optional<CheckedFuelEntry> CheckFuelEntry(const FuelEntryInput& input, const FuelEntryMode& mode,
                                               const FuelEntryContext& context, FuelEntryOutcome& out);

// The checks of OK and Next, in their order, then the store. Every refusal
// is shown through ShowMessage (the consumption warning through its
// presenter) and nothing is written; a store failure is reported and
// nothing is written either. The settings value `FuelUseDagTeller`, the
// recently used places and the store happen only when every check passed.
FuelEntryOutcome SaveFuelEntry(const FuelEntryInput& input, const FuelEntryMode& mode,
                               const FuelEntryContext& context, const ShownReportPeriod& period = {});

// --- Messages -----------------------------------------------------------------------

std::string InvalidLitresMessage(std::string_view quantityWord = "liters");
std::string TankVolumeExceededMessage(int tankVolume);
// A charge above 1.25 times the battery capacity.
std::string ChargeExceedsCapacityMessage(float largestCharge);
std::string InvalidAmountMessage();
std::string InvalidOdometerMessage();
std::string OdometerMismatchMessage();
std::string InvalidPetrolDistanceMessage();
std::string NoPetrolDistanceQuestion();
std::string StoreFailedMessage(std::string_view description, std::string_view file, int errorNumber);
std::string MissingRecordMessage();

// --- Opening a record to change it -----------------------------------------------------

// Month and year from a monthly fuel file name ("32004.OVF"): the part
// before the "." is 5 or 6 characters, the last 4 the year (1980..2079),
// the rest the month (1..12).
std::optional<DateRecord> MonthOfFuelFile(const std::filesystem::path& file);

// The window's content for record `recordIndex` of `file`, or nothing (after
// showing MissingRecordMessage) when the name does not parse, the record
// does not exist or cannot be read.
struct FuelEntryForm {
    FuelEntryInput input;
    FuelEntryMode mode;
    FuelRecord record;
};
std::optional<FuelEntryForm> LoadFuelRecordForModify(const FuelEntryContext& context,
                                                     const std::filesystem::path& file, std::int32_t recordIndex,
                                                     std::string_view expected = {});

// --- After a save ---------------------------------------------------------------------

// The reminder check that runs after a refuelling, maintenance or other cost
// has been stored, with the stored odometer reading, the date text, the
// vehicle folder and the vehicle's short name. The reminders are built on top
// of the entry code, so the program installs their check here at start-up
// (InstallEntryReminderCheck); until then nothing runs.
using EntryReminderCheck = std::function<void(float odometer, const std::string& dateText,
                                              const std::filesystem::path& vehicleFolder,
                                              const std::string& vehicleName)>;
void SetEntryReminderCheck(EntryReminderCheck check);
void CheckRemindersAfterEntry(float odometer, const std::string& dateText, const std::filesystem::path& vehicleFolder,
                              const std::string& vehicleName);

}  // namespace odavo
