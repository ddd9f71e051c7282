/*
 * Checks a refuelling, stores it in the vehicle's monthly fuel files, and loads a stored one back
 * into the window for a change. CheckFuelEntry runs the window's numbered checks against a context
 * built once by LoadFuelEntryContext, shows each refusal with a focus field, and builds the
 * FuelRecord. SaveFuelEntry then writes the record in place, moves it, or inserts it in day order,
 * and afterwards remembers the place. LoadFuelRecordForModify fills the form and the
 * RecordEntryMode, whose loaded bytes and original date text SaveFuelEntry uses to find the record
 * and pick how to store it.
 */
#include "entry/fuel_entry.h"


#include "calc/calc_vehicle.h"
#include "entry/consumption_deviation.h"
#include "entry/cost_entry_common.h"
#include "foundation/cp1252.h"
#include "foundation/dates.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/program_settings.h"
#include "foundation/recent_list.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "store/active_vehicle.h"
#include "store/odometer_lookup.h"
#include "store/record_file.h"
#include "store/vehicle_config.h"
#include "store/vehicle_settings.h"

#include <cctype>
#include <limits>
#include <tuple>

namespace odavo {
namespace fs = std::filesystem;
namespace {

// The fixed record length used by every read and write of the fuel files.
constexpr int kFuelLength = static_cast<int>(FuelRecord::kLength);

std::string trimLeft(std::string_view text)
{
    // Strips leading blanks and tabs only; trailing ones stay, unlike Trimmed.
    std::size_t b = text.find_first_not_of(" \t");
    return b == std::string_view::npos ? std::string() : std::string(text.substr(b));
}

std::int32_t roundedReading(float odometer)
{
    // Zero, negative and NaN readings all give 0, which callers treat as no previous reading.
    if (!(odometer > 0.0f))
        return 0;
    // When RoundHalfEven yields no value, the reading also counts as 0.
    return RoundHalfEven<std::int32_t>(odometer).value_or(0);
}

EntryReminderCheck& reminderCheckSlot()
{
    // A single function-local check for the whole program, empty until SetEntryReminderCheck
    // replaces it.
    static EntryReminderCheck check;
    return check;
}

}  // namespace

// --- Messages ----------------------------------------------------------------------------

std::string InvalidLitresMessage(std::string_view quantityWord)
{
    return "De ingevoerde hoeveelheid " + std::string(quantityWord) + " is ongeldig." + kCrLf + kCrLf + "Oplossing:" +
           kCrLf + "-Controleer of er geen vreemde tekens in staan.";
}

std::string TankVolumeExceededMessage(int tankVolume)
{
    return std::string("Het aantal ingevoerde liters overschrijdt de tankinhoud van het voertuig.") + kCrLf + kCrLf +
           "Oplossing:" + kCrLf + "-Voer een kleinere hoeveelheid liters in (maximaal " + std::to_string(tankVolume) +
           " liter)." + kCrLf + "-Schakel tankinhoud-verificatie uit via Odavo Opties." + kCrLf +
           "-Wijzig de tankinhoud van het voertuig in de Voertuig instellingen.";
}

std::string ChargeExceedsCapacityMessage(float largestCharge)
{
    // 1.25 times a whole capacity has at most two decimals.
    std::string most = FormatFixed(largestCharge, 2);
    // Trailing zeros and then a bare point are dropped: 62.50 becomes "62.5" and 50.00 becomes
    // "50".
    while (most.back() == '0')
        most.pop_back();
    if (most.back() == '.')
        most.pop_back();
    return std::string("Het aantal ingevoerde kWh overschrijdt de accucapaciteit van het voertuig.") + kCrLf + kCrLf +
           "Oplossing:" + kCrLf + "-Voer een kleinere hoeveelheid kWh in (maximaal " + most + " kWh)." + kCrLf +
           "-Schakel tankinhoud-verificatie uit via Odavo Opties." + kCrLf +
           "-Wijzig de accucapaciteit van het voertuig in de Voertuig instellingen.";
}

std::string InvalidAmountMessage()
{
    return std::string("De ingevoerde prijs is ongeldig.") + kCrLf + kCrLf + "Oplossing:" + kCrLf +
           "-Controleer of er geen vreemde tekens in staan.";
}

std::string InvalidOdometerMessage()
{
    return std::string("De ingevoerde kilometerstand is ongeldig.") + kCrLf + kCrLf + "Oplossing:" + kCrLf +
           "-Controleer of er geen vreemde tekens in staan (alleen getallen zijn toegestaan).";
}

std::string OdometerMismatchMessage()
{
    return std::string("De ingevoerde kilometerstand klopt niet met eerder ingevoerde gegevens.") + kCrLf + kCrLf +
           "Oplossing:" + kCrLf + "-Voer een andere kilometerstand in." + kCrLf +
           "-Schakel kilometerstand-verificatie uit in Odavo instellingen." + kCrLf +
           "-Controleer of de eerder ingevoerde gegevens juist zijn (Rapporten).";
}

std::string InvalidPetrolDistanceMessage()
{
    return std::string("De ingevoerde kilometers op benzine zijn ongeldig.") + kCrLf + kCrLf + "Oplossing:" + kCrLf +
           "-Controleer of er geen vreemde tekens in staan.";
}

std::string NoPetrolDistanceQuestion()
{
    return std::string("U hebt ingevoerd dat u benzine heeft getankt, terwijl de hoofdbrandstof LPG is. U hebt "
                       "daarbij aangegeven dat er NIET op benzine is gereden sinds de voorlaatste tankbeurt. Is dit "
                       "correct?") +
           kCrLf + kCrLf + "Opties:" + kCrLf +
           "-Klik op Ja. Er worden geen kilometers op benzine toegevoegd aan de gegevens." + kCrLf +
           "-Klik op Nee. Voer vervolgens een aantal 'kilometers op benzine' in.";
}

std::string StoreFailedMessage(std::string_view description, std::string_view file, int errorNumber)
{
    // An empty file name is shown as "leeg" inside the brackets. ErrorNumberText adds the error
    // number directly after the description.
    return std::string("De gegevens zijn niet opgeslagen omdat er een fout is opgetreden.") + kCrLf +
           "Omschrijving: " + std::string(description) + ErrorNumberText(errorNumber) + "." + kCrLf + "Bestand: [" +
           (file.empty() ? std::string("leeg") : std::string(file)) + "]";
}

std::string MissingRecordMessage()
{
    return std::string("Er is gerefereerd naar niet bestaande gegevens.") + kCrLf +
           "De opgevraagde informatie kan niet worden gepresenteerd.";
}

// --- Context and helpers -------------------------------------------------------------------

FuelEntryContext LoadFuelEntryContext()
{
    // Starts from the shared vehicle context and adds the fuel-specific values read from the
    // vehicle's ini file.
    FuelEntryContext c{LoadEntryVehicleContext()};
    const fs::path ini = VehicleIniPath();
    c.fuelType = FuelType(ini);
    c.usesPrecedingEntry = UsesPrecedingEntry(ini);
    c.tankVolume = TankVolume(ini);
    c.homeTariff = HomeTariff(ini);
    c.verifyFuelUse = VerifyFuelUseSetting();
    // Quantity verification stays on unless SettingIsNo answers true for it.
    c.verifyMaxFuelQuantity = !SettingIsNo("VerifyMaxFuelQuantity");
    c.defaultPlace = StandardPlace(ini);
    // Without an active vehicle slot the section stays empty; SaveFuelEntry then tries to register
    // a slot before adding a place.
    if (int slot = ActiveVehicleSlot(); slot > 0)
        c.recentListSection = ListSectionName(slot, "fuel");
    return c;
}

std::optional<std::string> HomeChargeAmount(const FuelEntryContext& context, std::string_view placeText,
                                            std::string_view quantityText, bool petrolSelected)
{
    // A suggested amount is given only for an electric vehicle, with the main energy selected and
    // a positive home tariff.
    if (!context.energy().electric() || petrolSelected || !(context.homeTariff > 0.0f))
        return std::nullopt;
    // A place left empty becomes the standard place when the entry is saved.
    if (!IsHomePlace(Trimmed(placeText).empty() ? std::string_view(context.defaultPlace) : placeText))
        return std::nullopt;
    // Example: a quantity of "20" at a tariff of 0.25 gives "5.00". An empty or non-decimal
    // quantity gives nothing.
    const std::string quantity = Trimmed(NormalizeDecimalComma(quantityText));
    if (quantity.empty() || !IsDecimalText(quantity))
        return std::nullopt;
    return FormatFixed(ReadNumber(quantity) * context.homeTariff, 2);
}

bool IsHomePlace(std::string_view placeText)
{
    const std::string place = Trimmed(placeText);
    // Compares the whole trimmed text with kHomePlace, ignoring case; the lengths must match
    // first.
    if (place.size() != std::string_view(kHomePlace).size())
        return false;
    for (std::size_t i = 0; i < place.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(place[i])) != std::tolower(static_cast<unsigned char>(kHomePlace[i])))
            return false;
    return true;
}

bool FuelEntryCanSave(const FuelEntryInput& input, std::string_view emptyDate)
{
    // The empty date mask counts as no date. Petrol distance, place and remark are not required.
    return !input.dateText.empty() && input.dateText != emptyDate && !input.litresText.empty() &&
           !input.amountText.empty() && !input.odometerText.empty();
}

std::int32_t PreviousFuelOdometer(const fs::path& vehicleFolder, const DateRecord& date)
{
    // The stored year has two digits and is expanded to build the month file name.
    const int year = ExpandYear(date.year);
    RecordList month = ReadAllRecords(MonthFilePath(vehicleFolder, "OVF", date.month, year), kFuelLength);
    if (month.ok) {
        // Records of a month are inserted in day order, so walking from the end finds the last one
        // on or before the day. With records on days 3, 10 and 20, a date on day 15 gives the
        // reading of day 10.
        for (auto it = month.records.rbegin(); it != month.records.rend(); ++it) {
            FuelRecord r = FuelRecord::decode(*it);
            if (r.day <= date.day)
                return roundedReading(r.odometer);
        }
    }
    // When the month has no earlier record, the last record of the previous month is used. No
    // earlier month is searched, so a longer gap gives 0.
    DateRecord before{1, date.month, static_cast<std::int16_t>(year)};
    PreviousMonth(before);
    RecordList previous = ReadAllRecords(MonthFilePath(vehicleFolder, "OVF", before.month, before.year), kFuelLength);
    if (previous.ok && !previous.records.empty())
        return roundedReading(FuelRecord::decode(previous.records.back()).odometer);
    return 0;
}

std::int32_t PreviousFuelOdometer(const FuelEntryContext& context, std::string_view dateText)
{
    const EntryDateSettings& s = context.dates;
    // Unreadable date text gives 0 instead of a refusal; the date checks are left to
    // CheckFuelEntry.
    if (!IsValidDateText(dateText, s.separator, s.dateFormat))
        return 0;
    std::optional<DateRecord> date = ParseDateText(dateText, s.separator, false, s.dateFormat);
    return date ? PreviousFuelOdometer(context.vehicleFolder, *date) : 0;
}

bool FuelGoesBefore(const FuelRecord& newRecord, std::string_view existing)
{
    FuelRecord other = FuelRecord::decode(existing);
    // An existing record goes after the new one when it is on a later day, or on the same day with
    // a higher reading. Example: for a new record on day 5 at 1000, an existing one on day 5 at
    // 1200 goes after it. One on day 5 at 1000 does not, so the new record follows records equal
    // to it.
    return other.day > newRecord.day || (other.day == newRecord.day && other.odometer > newRecord.odometer);
}

// --- Saving --------------------------------------------------------------------------------

std::optional<CheckedFuelEntry> CheckFuelEntry(const FuelEntryInput& input, const FuelEntryMode& mode,
                                               const FuelEntryContext& context, FuelEntryOutcome& out)
{
    const EntryDateSettings& ds = context.dates;
    const VehicleEnergy energy = context.energy();
    const bool lpg = energy.hasSecondFuel();
    const bool mainFuel = !lpg || !input.petrolSelected;

    // A blank date becomes today's text, and out.dateText carries it back so the window shows the
    // date that was checked.
    const std::string dateText = EntryDateTextOrToday(input.dateText, ds);
    if (dateText != input.dateText)
        out.dateText = dateText;

    // 1. The date checks.
    EntryDateCheckResult dateCheck = RunEntryDateChecks(dateText, ds, EntryWindowKind::Fuel, mode.modify);
    // RunEntryDateChecks has already shown its message, so only the focus and the emptying of the
    // field are set here.
    if (!dateCheck.accepted()) {
        out.focus = FuelField::Datum;
        out.clearDate = dateCheck.clearField();
        return std::nullopt;
    }
    const DateRecord date = dateCheck.date;

    // 2.-4. Litres, against the tank volume for the main fuel.
    const std::string litresText = Trimmed(NormalizeDecimalComma(input.litresText));
    out.litresText = litresText;
    // The normalized text goes back in out.litresText whatever the result. quantityWord takes 0
    // for the main fuel and 1 for the second fuel.
    if (litresText.empty() || !IsDecimalText(litresText))
        return RefusedEntry(out, InvalidLitresMessage(energy.quantityWord(mainFuel ? 0 : 1)), FuelField::Liters);
    const float litres = ReadNumber(litresText);
    // The tank check applies only to the main fuel and can be switched off. An electric vehicle
    // gets the capacity wording, with largestQuantity as its limit.
    if (context.verifyMaxFuelQuantity && mainFuel && litres > energy.largestQuantity(context.tankVolume))
        return RefusedEntry(out,
                           energy.electric() ? ChargeExceedsCapacityMessage(energy.largestQuantity(context.tankVolume))
                                             : TankVolumeExceededMessage(context.tankVolume),
                           FuelField::Liters);

    // 5. The amount, kept to the cent as in every other window.
    const AmountText amountRead = ReadAmountText(input.amountText);
    // The cleaned amount text is handed back even when it is refused.
    out.amountText = amountRead.text;
    if (!amountRead.ok)
        return RefusedEntry(out, AmountRefusalMessage(amountRead, InvalidAmountMessage()), FuelField::Prijs);
    const float amount = amountRead.value;

    // 6. The odometer: digits only, and a reading above 0 that a stored
    // reading can hold exactly.
    if (input.odometerText.empty() || !IsDigitsText(input.odometerText))
        return RefusedEntry(out, InvalidOdometerMessage(), FuelField::Kilometerstand);
    // Digit text that cannot be read becomes one above kLargestExactReading, so the range check
    // below refuses it.
    const double typed = ReadNumberAsDouble(input.odometerText).value_or(kLargestExactReading + 1);
    // With the trip counter, the typed value is a distance added to the previous refuelling's
    // reading: typed 450 after a reading of 12000 gives 12450. A typed 0 with no earlier
    // refuelling gives 0 and is refused.
    const double reading = typed + (input.tripCounter ? PreviousFuelOdometer(context.vehicleFolder, date) : 0);
    if (typed > kLargestExactReading || reading > kLargestExactReading || reading <= 0.0)
        return RefusedEntry(out, InvalidOdometerMessage(), FuelField::Kilometerstand);

    // 7. Against the neighbouring refuellings.
    if (context.verifyKm >= 1 && context.verifyKm <= 12 && mainFuel && !mode.modify &&
        !OdometerFits(context.vehicleFolder, date, reading, "OVF", context.verifyKm))
        return RefusedEntry(out, OdometerMismatchMessage(), FuelField::Kilometerstand);

    // 8.
    const float odometer = static_cast<float>(reading);

    // 9. The distance on petrol fits its 16-bit field.
    std::int16_t petrolDistance = 0;
    if (lpg) {
        const std::string& text = input.petrolDistanceText;
        // An empty field counts as 0, and a value that cannot be read becomes 1e9, which fails the
        // check. The limit is 32767, the largest int16_t.
        const double value = text.empty() ? 0.0 : ReadNumberAsDouble(text).value_or(1e9);
        if (!IsDigitsText(text) || value > std::numeric_limits<std::int16_t>::max())
            return RefusedEntry(out, InvalidPetrolDistanceMessage(), FuelField::KmsBenzine);
        petrolDistance = static_cast<std::int16_t>(value);
    }

    // Text its record cannot hold is refused before anything is asked or written.
    for (const auto& [field, caption, text] : {std::tuple{FuelField::Plaats, "Plaats", &input.placeText},
                                               std::tuple{FuelField::Opmerking, "Opmerking", &input.remarkText}})
        if (const std::optional<std::string> refusal = UnstorableTextRefusal(caption, *text))
            return RefusedEntry(out, *refusal, field);

    // 10. The consumption the new full tank implies.
    if (context.verifyFuelUse >= 1 && context.verifyFuelUse <= 50 && !mode.modify && input.fullTank && mainFuel &&
        petrolDistance == 0) {
        CalcVehicle vehicle;
        vehicle.folder = context.vehicleFolder;
        vehicle.fuelType = context.fuelType;
        vehicle.usesPrecedingEntry = context.usesPrecedingEntry;
        vehicle.miles = context.usesMiles;
        vehicle.verifyKm = context.verifyKm;
        if (CheckConsumption(vehicle, date, litres, odometer, context.verifyFuelUse) == kConsumptionDoNotStore)
            return std::nullopt;
    }

    // 11. The place.
    std::string place = trimLeft(input.placeText);
    const std::string placeKey = Trimmed(input.placeText);
    const bool rememberPlace = !placeKey.empty() && placeKey != kUnknownRecordText;
    if (!rememberPlace)
        place = kUnknownRecordText;

    // 13. The fuel kind; a petrol refuelling without petrol distance is asked
    // about, except in a plug-in hybrid, which need not show that distance.
    std::int16_t fuelKind = 0;
    // A petrol refuelling gets fuelKind 1 only in a vehicle with a second fuel. A Nee answer moves
    // the focus to the petrol distance and stores nothing.
    if (lpg && input.petrolSelected) {
        if (!energy.petrolDistanceOptional() &&
            (input.petrolDistanceText.empty() || input.petrolDistanceText == "0")) {
            if (AskKeepingInput(NoPetrolDistanceQuestion(), kButtonsYesNo, kIconQuestion) != kAnswerYes) {
                out.focus = FuelField::KmsBenzine;
                return std::nullopt;
            }
        }
        fuelKind = 1;
    }

    // The record. A changed record starts from its stored bytes, so text
    // that was not touched is written back as it was.
    FuelRecord record;
    // The loaded bytes are used when they have the record length. Otherwise the record is reread
    // from the file, and if that fails the change starts from a default FuelRecord.
    if (mode.modify && mode.loadedBytes.size() == kFuelLength) {
        record = FuelRecord::decode(mode.loadedBytes);
    } else if (mode.modify) {
        RecordRead old = ReadRecord(mode.file, kFuelLength, mode.recordIndex);
        if (old.ok && !old.endOfFile)
            record = FuelRecord::decode(old.bytes);
    }
    record.day = date.day;
    record.litres = litres;
    record.amount = amount;
    record.odometer = odometer;
    record.place = place;
    // -1 marks a full tank, and only when the quantity is positive.
    record.fullTank = (litres > 0.0f && input.fullTank) ? -1 : 0;  // 12.
    record.remark = input.remarkText;                               // 14.
    record.fuelKind = fuelKind;
    // Petrol distance, the companion mark and the extension words are rewritten on every save,
    // also in a change.
    record.petrolDistance = lpg ? petrolDistance : 0;
    record.companionFileMark = 0;
    record.extensionWords3to10 = {};
    return CheckedFuelEntry{std::move(record), date, std::move(dateText)};
}

FuelEntryOutcome SaveFuelEntry(const FuelEntryInput& input, const FuelEntryMode& mode,
                               const FuelEntryContext& context, const ShownReportPeriod& period)
{
    FuelEntryOutcome out;
    std::optional<CheckedFuelEntry> checked = CheckFuelEntry(input, mode, context, out);
    if (!checked)
        return out;
    const FuelRecord& record = checked->record;
    const DateRecord& date = checked->date;
    const std::string& dateText = checked->dateText;
    const std::string bytes = record.encode();

    // 15.-16. Store: in place, moved to its new position (or month), or inserted.
    const fs::path target = MonthFilePath(context.vehicleFolder, "OVF", date.month, ExpandYear(date.year));
    auto goesBefore = [&record](std::string_view existing) { return FuelGoesBefore(record, existing); };
    RecordFileResult stored;
    fs::path written = target;
    // The same date text as when loaded means the same day and month, so the record is overwritten
    // where it is, found by its loaded identity. A different date moves it: it is inserted at its
    // new place, then the old one is removed.
    if (mode.modify && dateText == mode.originalDateText) {
        written = mode.file;
        stored = WriteRecord(mode.file, kFuelLength, mode.loaded(), bytes);
    } else if (mode.modify) {
        stored = MoveRecord(mode.file, mode.loaded(), target, kFuelLength, bytes, goesBefore);
    } else {
        stored = InsertRecordInOrder(target, kFuelLength, bytes, goesBefore);
    }
    // When the record was changed elsewhere meanwhile, the save ends without showing the
    // store-failure message here.
    if (!stored && stored.changedElsewhere) {
        out.storeFailed = true;
        return out;
    }
    if (!stored) {
        // ProblemPart reduces the store's message to its description. The file named is mode.file
        // for in-place changes and the target month file otherwise.
        ShowMessage(StoreFailedMessage(ProblemPart(stored.message), written.string(), stored.errorNumber), kButtonsOk,
                    kIconInformation);
        out.storeFailed = true;
        return out;
    }

    out.saved = true;
    // The outcome record is decoded from the written bytes, so it holds exactly what was stored.
    out.record = FuelRecord::decode(bytes);
    out.file = written;
    out.number = stored.number;

    // What the window remembers for next time, now that the refuelling is in.
    SaveRegistryOdavoSetting("FuelUseDagTeller", input.tripCounter ? "1" : "0");
    const std::string placeKey = Trimmed(input.placeText);
    if (!placeKey.empty() && placeKey != kUnknownRecordText) {
        std::string section = context.recentListSection;
        // When the context has no list section, the active vehicle's slot is registered now so the
        // place still reaches its recently used list.
        if (section.empty() && IsVehicleActive()) {
            if (int slot = RegisterVehicleSlot(); slot > 0)
                section = ListSectionName(slot, "fuel");
        }
        if (!section.empty())
            AddRecentItem(section, placeKey);
    }

    // Only new records get the outside-period notice; the single date is passed as both ends of
    // the range.
    if (!mode.modify)
        out.outsidePeriodNoticeShown = TellWhenOutsideShownPeriod(date, date, period);
    return out;
}

// --- Modify ---------------------------------------------------------------------------------

std::optional<DateRecord> MonthOfFuelFile(const fs::path& file)
{
    // Month and year come from the file name alone; no record is read.
    return MonthOfMonthlyFile(file);
}

std::optional<FuelEntryForm> LoadFuelRecordForModify(const FuelEntryContext& context, const fs::path& file,
                                                     std::int32_t recordIndex, std::string_view expected)
{
    std::optional<DateRecord> month = MonthOfFuelFile(file);
    // An unparsable name still goes through RecordToChange, with an empty path and record 0, so
    // both kinds of failure are handled by the same call.
    const std::optional<RecordIdentity> loaded =
        month ? RecordToChange(file, kFuelLength, recordIndex, expected) : RecordToChange({}, kFuelLength, 0);
    if (!loaded)
        return std::nullopt;
    std::optional<FuelEntryForm> form(std::in_place);
    form->record = FuelRecord::decode(loaded->bytes);
    const FuelRecord& r = form->record;
    // The month file holds only the day. Month and year come from the file name, with the year
    // shortened to the two digits the date records use.
    const DateRecord date{r.day, month->month, ShortYear(month->year)};
    FuelEntryInput& in = form->input;
    in.dateText = DateRecordToDisplayText(date, context.dates.separator, context.dates.dateFormat);
    in.litresText = FormatFixed(r.litres, 2);
    in.amountText = FormatFixed(r.amount, 2);
    // The reading is shown whole and the trip counter is turned off, because the stored reading is
    // absolute.
    in.odometerText = FormatFixed(r.odometer, 0);
    in.tripCounter = false;
    // Stored placeholders show as empty fields: the unknown-place text, and a remark that trims to
    // "NONE".
    in.placeText = r.place == kUnknownRecordText ? std::string() : r.place;
    in.remarkText = Trimmed(r.remark) == "NONE" ? std::string() : r.remark;
    in.fullTank = r.fullTank == -1;
    // Petrol fields are filled only for a vehicle with a second fuel; otherwise they keep their
    // defaults.
    if (context.hasSecondFuel()) {
        in.petrolDistanceText = std::to_string(r.petrolDistance);
        in.petrolSelected = r.fuelKind != 0;
    }
    form->mode.changeOf(file, *loaded);
    // SaveFuelEntry compares the date text against this to choose between writing in place and
    // moving.
    form->mode.originalDateText = in.dateText;
    return form;
}

// --- After a save -----------------------------------------------------------------------------

void SetEntryReminderCheck(EntryReminderCheck check)
{
    reminderCheckSlot() = std::move(check);
}

void CheckRemindersAfterEntry(float odometer, const std::string& dateText, const fs::path& vehicleFolder,
                              const std::string& vehicleName)
{
    // Nothing runs until a check has been set.
    if (const EntryReminderCheck& check = reminderCheckSlot())
        check(odometer, dateText, vehicleFolder, vehicleName);
}

}  // namespace odavo
