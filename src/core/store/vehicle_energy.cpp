/*
 * Maps the stored fuel type text to an Energy value and back, and derives every energy-dependent
 * word from that value and the miles flag. Most captions branch on isFuelKindElectric, so fuel
 * kind 1 of a plug-in hybrid gets petrol wording while kind 0 gets electric wording. unit feeds
 * pricePerUnit, distancePerUnit and unitPer100, and costWords feeds the window texts.
 */
#include "store/vehicle_energy.h"

namespace odavo {

Energy EnergyOfFuelType(std::string_view fuelType)
{
    // The comparison is exact and case-sensitive: "diesel" or an empty text falls through to
    // Petrol.
    if (fuelType == kFuelTypeDiesel)
        return Energy::Diesel;
    if (fuelType == kFuelTypeLpg)
        return Energy::Lpg;
    if (fuelType == kFuelTypeElectric)
        return Energy::Electric;
    if (fuelType == kFuelTypePlugInHybrid)
        return Energy::PlugInHybrid;
    return Energy::Petrol;
}

const char* FuelTypeText(Energy energy)
{
    switch (energy) {
    case Energy::Diesel:
        return kFuelTypeDiesel;
    case Energy::Lpg:
        return kFuelTypeLpg;
    case Energy::Electric:
        return kFuelTypeElectric;
    case Energy::PlugInHybrid:
        return kFuelTypePlugInHybrid;
    case Energy::Petrol:
        break;
    }
    return kFuelTypePetrol;
}

bool IsFuelTypeText(std::string_view text)
{
    // A text counts only when it maps back to itself. "Benzine" does. "benzine" becomes Petrol,
    // whose text is "Benzine", so it fails.
    return text == FuelTypeText(EnergyOfFuelType(text));
}

VehicleEnergy::VehicleEnergy(std::string_view fuelType, bool miles)
    : VehicleEnergy(EnergyOfFuelType(fuelType), miles)
{
}

VehicleEnergy::VehicleEnergy(Energy energy, bool miles)
    : m_energy(energy), m_miles(miles)
{
}

std::string VehicleEnergy::energyName(int fuelKind) const
{
    // Any nonzero kind is petrol whatever the vehicle; kind 0 of both Electric and PlugInHybrid
    // gives "Elektriciteit".
    if (fuelKind != 0)
        return kFuelTypePetrol;
    return electric() ? "Elektriciteit" : FuelTypeText(m_energy);
}

std::string VehicleEnergy::shortName() const
{
    // "Elektrisch" replaces the 13-character "Elektriciteit" to stay within 12 characters.
    return electric() ? "Elektrisch" : energyName(0);
}

std::string VehicleEnergy::refuelEnergyName(int fuelKind) const
{
    return fuelKind == 0 ? shortName() : energyName(fuelKind);
}

std::optional<int> VehicleEnergy::fuelKindOfRefuelEnergy(std::string_view name) const
{
    // Kind 1 is accepted only for vehicles with a second fuel: "Benzine" is 1 for an LPG vehicle,
    // 0 for a petrol vehicle and nullopt for a diesel one.
    if (name == refuelEnergyName(0))
        return 0;
    if (hasSecondFuel() && name == refuelEnergyName(1))
        return 1;
    return std::nullopt;
}

std::string VehicleEnergy::unit(int fuelKind) const
{
    return isFuelKindElectric(fuelKind) ? "kWh" : "l";
}

std::string VehicleEnergy::quantityCaption(int fuelKind) const
{
    return isFuelKindElectric(fuelKind) ? "kWh" : "Liters";
}

std::string VehicleEnergy::quantityWord(int fuelKind) const
{
    return isFuelKindElectric(fuelKind) ? "kWh" : "liters";
}

std::string VehicleEnergy::pricePerUnit(int fuelKind) const
{
    return "EUR/" + unit(fuelKind);
}

std::string VehicleEnergy::distancePerUnit(int fuelKind) const
{
    // Example: a plug-in hybrid with miles gives "M/kWh" for kind 0 and "M/l" for kind 1.
    return (m_miles ? "M/" : "km/") + unit(fuelKind);
}

std::string VehicleEnergy::unitPer100(int fuelKind) const
{
    return unit(fuelKind) + (m_miles ? "/100M" : "/100km");
}

std::string VehicleEnergy::consumptionHeader(bool per100, bool wholeDistance) const
{
    // The header always describes kind 0; for a plug-in hybrid with per100 and wholeDistance this
    // gives "kWh/100km totaal".
    std::string header = per100 ? unitPer100(0) : distancePerUnit(0);
    if (wholeDistance && petrolDistanceOptional())
        header += kWholeDistanceSuffix;
    return header;
}

std::string VehicleEnergy::fullCaption(int fuelKind) const
{
    return isFuelKindElectric(fuelKind) ? "Volgeladen:" : "Tank vol:";
}

std::string VehicleEnergy::placeCaption(int fuelKind) const
{
    return isFuelKindElectric(fuelKind) ? "Laadlocatie:" : "Plaats:";
}

std::string VehicleEnergy::quantityFieldCaption(int fuelKind) const
{
    return quantityCaption(fuelKind) + ":";
}

std::string VehicleEnergy::windowTitle() const
{
    std::string words = costWords();
    // The first letter is raised by ASCII offset; costWords always starts with a lowercase letter,
    // so "laadkosten" becomes "Laadkosten".
    words[0] = static_cast<char>(words[0] - 'a' + 'A');
    return words;
}

std::string VehicleEnergy::mainOptionCaption() const
{
    return "&" + energyName(0);
}

std::string VehicleEnergy::windowHeader(bool modify) const
{
    return std::string(modify ? "Wijzigen van " : "Invoeren van ") + costWords();
}

std::string VehicleEnergy::windowExplanation(bool modify) const
{
    if (modify)
        return "In dit venster kunt u eerder ingevoerde " + costWords() + " wijzigen.";
    // PlugInHybrid is tested before electric() because electric() is true for it as well; the same
    // order holds in costWords and in the refuel distance captions.
    const char* what = m_energy == Energy::PlugInHybrid ? "laad- of tankbeurt" : electric() ? "laadbeurt" : "tankbeurt";
    return std::string("In dit venster kunt u de gegevens van een ") + what + " invullen.";
}

std::string VehicleEnergy::costWords() const
{
    return m_energy == Energy::PlugInHybrid ? "laad- en brandstofkosten" : electric() ? "laadkosten" : "brandstofkosten";
}

std::string VehicleEnergy::refuelDistanceCaption() const
{
    if (m_energy == Energy::PlugInHybrid)
        return "Via laad- en tankbeurten";
    return electric() ? "Via laadbeurten" : "Via tankbeurten";
}

std::string VehicleEnergy::refuelDistanceShort() const
{
    if (m_energy == Energy::PlugInHybrid)
        return "Laad/tankb.";
    return electric() ? "Via laadb." : "Via tankb.";
}

std::string VehicleEnergy::capacityCaption() const
{
    return electric() ? "Accucapaciteit (kWh):" : "Tankinhoud (liters):";
}

std::string VehicleEnergy::capacityQuestion() const
{
    return electric() ? "Bruikbare accucapaciteit van het voertuig:"
                      : "Tankinhoud van de hierboven aangegeven brandstofsoort:";
}

float VehicleEnergy::largestQuantity(int capacity) const
{
    const float limit = static_cast<float>(capacity);
    // Example: capacity 60 gives 75 for an electric vehicle and 60 for a fuel vehicle.
    return electric() ? limit * 1.25f : limit;
}

}  // namespace odavo
