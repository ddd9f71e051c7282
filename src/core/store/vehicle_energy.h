#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace odavo {

// What a vehicle runs on, from its `Fueltype`. Electricity is kept on the
// fuel machinery: a charge is a refuelling record whose quantity is kWh, and
// the petrol of a plug-in hybrid is the second fuel (fuel kind 1), as the
// petrol of an LPG vehicle is.
enum class Energy { Petrol, Diesel, Lpg, Electric, PlugInHybrid };

inline constexpr const char* kFuelTypePetrol = "Benzine";
inline constexpr const char* kFuelTypeDiesel = "Diesel";
inline constexpr const char* kFuelTypeLpg = "LPG";
inline constexpr const char* kFuelTypeElectric = "Elektrisch";
inline constexpr const char* kFuelTypePlugInHybrid = "Plug-in hybride";
// Added to a consumption unit that goes over the whole distance.
inline constexpr std::string_view kWholeDistanceSuffix = " totaal";

// The stored text, compared exactly; any other text is petrol, so an older
// program that does not know a kind reads it as "Benzine".
Energy EnergyOfFuelType(std::string_view fuelType);
const char* FuelTypeText(Energy energy);
// Whether `text` is one of the stored texts above, exactly: where a name is
// typed, anything else would silently become petrol.
bool IsFuelTypeText(std::string_view text);

// Every word, unit and caption that depends on the vehicle's energy, so no
// window, list or report decides "litres or kWh" for itself. `fuelKind` is
// the record's kind: 0 the main energy, 1 the petrol of a vehicle with a
// second fuel.
class VehicleEnergy {
public:
    explicit VehicleEnergy(std::string_view fuelType, bool miles = false);
    VehicleEnergy(Energy energy, bool miles);

    Energy energy() const { return m_energy; }
    bool miles() const { return m_miles; }
    // The main energy is electricity.
    bool electric() const { return m_energy == Energy::Electric || m_energy == Energy::PlugInHybrid; }
    // Petrol is kept as fuel kind 1 beside the main energy.
    bool hasSecondFuel() const { return m_energy == Energy::Lpg || m_energy == Energy::PlugInHybrid; }
    // The distance on petrol may be unknown (0); consumption then goes over
    // the whole distance. An LPG vehicle always records it.
    bool petrolDistanceOptional() const { return m_energy == Energy::PlugInHybrid; }
    bool isFuelKindElectric(int fuelKind) const { return fuelKind == 0 && electric(); }

    // "Benzine", "Diesel", "LPG" or "Elektriciteit" for kind 0; "Benzine" for kind 1.
    std::string energyName(int fuelKind = 0) const;
    // The main energy in at most 12 characters: "Elektrisch" for electricity.
    std::string shortName() const;
    // The energy a refuelling record of `fuelKind` holds, by its short name:
    // "Benzine", "Diesel", "LPG" or "Elektrisch" for kind 0, "Benzine" for
    // the second fuel.
    std::string refuelEnergyName(int fuelKind) const;
    // The other way round: the fuel kind of a refuelling named so, for this
    // vehicle; none when the vehicle has no such energy.
    std::optional<int> fuelKindOfRefuelEnergy(std::string_view name) const;
    // "l" or "kWh".
    std::string unit(int fuelKind = 0) const;
    // The quantity's column and row caption: "Liters" or "kWh".
    std::string quantityCaption(int fuelKind = 0) const;
    // The quantity in a sentence: "liters" or "kWh".
    std::string quantityWord(int fuelKind = 0) const;
    // "EUR/l" or "EUR/kWh".
    std::string pricePerUnit(int fuelKind = 0) const;
    // Consumption units: "km/l", "M/l", "km/kWh"...; "l/100km", "kWh/100M"...
    std::string distancePerUnit(int fuelKind = 0) const;
    std::string unitPer100(int fuelKind = 0) const;
    // The consumption header of the fuel list; `wholeDistance` adds " totaal"
    // for a plug-in hybrid whose petrol distance is not known.
    std::string consumptionHeader(bool per100, bool wholeDistance = false) const;

    // The entry window's captions for the kind of record being entered: a
    // plug-in hybrid's petrol is tanked at a "Plaats:" in "Liters:".
    std::string fullCaption(int fuelKind = 0) const;           // "Tank vol:" / "Volgeladen:"
    std::string placeCaption(int fuelKind = 0) const;          // "Plaats:" / "Laadlocatie:"
    std::string quantityFieldCaption(int fuelKind = 0) const;  // "Liters:" / "kWh:"
    std::string windowTitle() const;       // "Brandstofkosten" / "Laadkosten"
    std::string mainOptionCaption() const; // "&LPG" / "&Elektriciteit": the main energy beside "&Benzine"
    std::string windowHeader(bool modify) const;
    std::string windowExplanation(bool modify) const;

    // The distance the refuelling records cover, in the totals view and, at
    // most 12 characters, in its text report.
    std::string refuelDistanceCaption() const;  // "Via tankbeurten" / "Via laadbeurten"
    std::string refuelDistanceShort() const;    // "Via tankb." / "Via laadb."

    // The vehicle's `Tankvolume`: tank volume in litres or usable battery
    // capacity in kWh.
    std::string capacityCaption() const;   // "Tankinhoud (liters):" / "Accucapaciteit (kWh):"
    // The same question in the new-vehicle wizard, whose unit stands apart.
    std::string capacityQuestion() const;  // "Tankinhoud van de hierboven ..." / "Bruikbare accucapaciteit ..."
    // The most one refuelling may hold: the tank volume; for a battery 1.25
    // times its capacity, since charging losses are metered too.
    float largestQuantity(int capacity) const;

private:
    std::string costWords() const;

    Energy m_energy;
    bool m_miles;
};

}  // namespace odavo
