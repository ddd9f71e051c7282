/*
 * Checks how a vehicle's stored fuel type chooses the words, units and captions shown for its
 * energy, and how refuelling energy names map back to a fuel kind. VehicleEnergy is built from the
 * fuel type text, with an optional miles flag; index 0 stands for the main energy and index 1 for
 * petrol as a second fuel. FuelType accepts only the exact known texts and falls back to petrol,
 * while StoredFuelType returns the text as it was written. The home tariff is read only with a
 * decimal point, and HomeTariffText trims the typed text and turns a decimal comma into a point.
 */
#include "store/vehicle_config.h"
#include "store/vehicle_energy.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <optional>

namespace odavo {
namespace {

// Every word that depends on the energy, per kind of vehicle; a petrol,
// diesel or LPG vehicle keeps the words it always had.
TEST(VehicleEnergy, WordsAndUnitsPerEnergy)
{
    // Each row gives a fuel type, the miles flag, and the expected texts for index 0 together with
    // the vehicle-wide captions.
    struct Case {
        const char* fuelType;
        bool miles;
        const char* name0;
        const char* caption0;
        const char* price0;
        const char* perUnit0;
        const char* per100;
        const char* unit1;
        const char* full;
        const char* place;
        const char* capacity;
        bool second;
    };
    // With miles on, "km" becomes "M" in the distance units, as in "M/l" and "l/100M". Both
    // electric types show "Elektriciteit" as the energy name and "kWh" as the unit.
    const Case cases[] = {
        {"Benzine", false, "Benzine", "Liters", "EUR/l", "km/l", "l/100km", "l", "Tank vol:", "Plaats:",
         "Tankinhoud (liters):", false},
        {"Diesel", true, "Diesel", "Liters", "EUR/l", "M/l", "l/100M", "l", "Tank vol:", "Plaats:",
         "Tankinhoud (liters):", false},
        {"LPG", false, "LPG", "Liters", "EUR/l", "km/l", "l/100km", "l", "Tank vol:", "Plaats:",
         "Tankinhoud (liters):", true},
        {"Elektrisch", false, "Elektriciteit", "kWh", "EUR/kWh", "km/kWh", "kWh/100km", "kWh", "Volgeladen:",
         "Laadlocatie:", "Accucapaciteit (kWh):", false},
        {"Plug-in hybride", true, "Elektriciteit", "kWh", "EUR/kWh", "M/kWh", "kWh/100M", "l", "Volgeladen:",
         "Laadlocatie:", "Accucapaciteit (kWh):", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fuelType);
        const VehicleEnergy e(c.fuelType, c.miles);
        EXPECT_EQ(e.energyName(0), c.name0);
        EXPECT_EQ(e.energyName(1), "Benzine");
        EXPECT_EQ(e.quantityCaption(0), c.caption0);
        EXPECT_EQ(e.quantityCaption(1), "Liters");
        EXPECT_EQ(e.pricePerUnit(0), c.price0);
        EXPECT_EQ(e.distancePerUnit(0), c.perUnit0);
        EXPECT_EQ(e.unitPer100(0), c.per100);
        // The unit is checked at index 1 when the vehicle has a second fuel and at index 0
        // otherwise. LPG and the plug-in hybrid therefore expect the petrol "l", while Elektrisch
        // expects "kWh".
        EXPECT_EQ(e.unit(e.hasSecondFuel() ? 1 : 0), c.unit1);
        EXPECT_EQ(e.fullCaption(), c.full);
        EXPECT_EQ(e.placeCaption(), c.place);
        // The field caption is the quantity caption with a colon added, so "kWh" gives "kWh:".
        EXPECT_EQ(e.quantityFieldCaption(), std::string(c.caption0) + ":");
        // Petrol, also the petrol of a plug-in hybrid, is tanked in litres at a place.
        EXPECT_EQ(e.fullCaption(1), "Tank vol:");
        EXPECT_EQ(e.placeCaption(1), "Plaats:");
        EXPECT_EQ(e.quantityFieldCaption(1), "Liters:");
        EXPECT_EQ(e.capacityCaption(), c.capacity);
        EXPECT_EQ(e.hasSecondFuel(), c.second);
        // The round trip through EnergyOfFuelType and FuelTypeText must give back the exact stored
        // text for each of the five types.
        EXPECT_EQ(FuelTypeText(EnergyOfFuelType(c.fuelType)), std::string(c.fuelType));
    }
    // Only a plug-in hybrid says when its consumption goes over the whole distance.
    EXPECT_EQ(VehicleEnergy("Plug-in hybride").consumptionHeader(true, true), "kWh/100km totaal");
    // Elektrisch gets the same header without the "totaal" suffix. LPG, with false as the first
    // argument, gets the distance-per-unit form "km/l".
    EXPECT_EQ(VehicleEnergy("Elektrisch").consumptionHeader(true, true), "kWh/100km");
    EXPECT_EQ(VehicleEnergy("LPG").consumptionHeader(false, true), "km/l");
    // The flag picks the wording: false gives the entry header and true gives the change wording.
    // Electric vehicles speak of "laadkosten" in place of "brandstofkosten".
    EXPECT_EQ(VehicleEnergy("Benzine").windowHeader(false), "Invoeren van brandstofkosten");
    EXPECT_EQ(VehicleEnergy("Benzine").windowExplanation(true),
              "In dit venster kunt u eerder ingevoerde brandstofkosten wijzigen.");
    EXPECT_EQ(VehicleEnergy("Elektrisch").windowHeader(true), "Wijzigen van laadkosten");
    // The distance of the refuelling records: charges, and both for a plug-in hybrid.
    struct Refuels {
        const char* fuelType;
        const char* caption;
        const char* shortCaption;
    };
    for (const Refuels& r : {Refuels{"Benzine", "Via tankbeurten", "Via tankb."},
                             Refuels{"LPG", "Via tankbeurten", "Via tankb."},
                             Refuels{"Elektrisch", "Via laadbeurten", "Via laadb."},
                             Refuels{"Plug-in hybride", "Via laad- en tankbeurten", "Laad/tankb."}}) {
        EXPECT_EQ(VehicleEnergy(r.fuelType).refuelDistanceCaption(), r.caption);
        EXPECT_EQ(VehicleEnergy(r.fuelType).refuelDistanceShort(), r.shortCaption);
    }
    // For an electric vehicle 60 gives 75, while a petrol vehicle keeps 60 as it is.
    EXPECT_EQ(VehicleEnergy("Elektrisch").largestQuantity(60), 75.0f);
    EXPECT_EQ(VehicleEnergy("Benzine").largestQuantity(60), 60.0f);
}

// A refuelling's energy by name and back: the main energy by its short name,
// petrol as the second fuel only where the vehicle has one.
TEST(VehicleEnergy, RefuelEnergyNamesAndTheirFuelKinds)
{
    // For a plug-in hybrid, refuelEnergyName(0) is "Elektrisch", not the "Elektriciteit" that
    // energyName gives. "Benzine" maps to kind 0 for a petrol vehicle because petrol is its main
    // energy. It maps to 1 only for LPG and the plug-in hybrid, which have a second fuel, and to
    // no kind for Diesel and Elektrisch.
    struct Case {
        const char* fuelType;
        const char* name0;
        std::optional<int> kindOfPetrol;
        const char* capacityQuestion;
    };
    const char* tank = "Tankinhoud van de hierboven aangegeven brandstofsoort:";
    const char* battery = "Bruikbare accucapaciteit van het voertuig:";
    for (const Case& c : {Case{"Benzine", "Benzine", 0, tank}, Case{"Diesel", "Diesel", std::nullopt, tank},
                          Case{"LPG", "LPG", 1, tank}, Case{"Elektrisch", "Elektrisch", std::nullopt, battery},
                          Case{"Plug-in hybride", "Elektrisch", 1, battery}}) {
        SCOPED_TRACE(c.fuelType);
        const VehicleEnergy e(c.fuelType);
        EXPECT_EQ(e.refuelEnergyName(0), c.name0);
        EXPECT_EQ(e.refuelEnergyName(1), "Benzine");
        EXPECT_EQ(e.fuelKindOfRefuelEnergy(c.name0), std::optional<int>(0));
        EXPECT_EQ(e.fuelKindOfRefuelEnergy("Benzine"), c.kindOfPetrol);
        // "Elektriciteit" is a display name, not a refuelling energy name, so no vehicle maps it
        // to a kind.
        EXPECT_EQ(e.fuelKindOfRefuelEnergy("Elektriciteit"), std::nullopt);
        EXPECT_EQ(e.fuelKindOfRefuelEnergy(""), std::nullopt);
        EXPECT_EQ(e.capacityQuestion(), c.capacityQuestion);
        EXPECT_TRUE(IsFuelTypeText(c.fuelType));
    }
    // Only the exact stored texts count as known.
    for (const char* text : {"", "benzine", "Elektriciteit", "Plug-in", "LPG ", "Waterstof"})
        EXPECT_FALSE(IsFuelTypeText(text)) << text;
}

TEST(VehicleEnergy, StoredFuelTypeAndHomeTariffAsRead)
{
    test::TestEnvironment env;
    const std::filesystem::path ini = env.root() / "auto.ini";
    struct Case {
        const char* stored;
        const char* read;
    };
    // Without the key, petrol.
    EXPECT_EQ(FuelType(ini), "Benzine");
    // StoredFuelType also falls back to "Benzine" when no key has been written.
    EXPECT_EQ(StoredFuelType(ini), "Benzine");
    // Exact texts only: anything else is petrol, as an older program reads it,
    // while the stored text stays at hand as it is.
    for (const Case& c : {Case{"Elektrisch", "Elektrisch"}, Case{"Plug-in hybride", "Plug-in hybride"},
                          Case{"elektrisch", "Benzine"}, Case{"Plug-in", "Benzine"}, Case{"LPG", "LPG"}}) {
        // Each case overwrites the same key, so the stored text and the text read are compared one
        // case at a time.
        ASSERT_TRUE(WriteVehicleValue(ini, "settings", "Fueltype", c.stored));
        EXPECT_EQ(FuelType(ini), c.read) << c.stored;
        EXPECT_EQ(StoredFuelType(ini), c.stored);
    }
    struct Tariff {
        const char* stored;
        float read;
    };
    // HomeTariff accepts only a decimal point. "0,30" reads as 0, just like empty text, a negative
    // value or letters.
    for (const Tariff& t : {Tariff{"0.30", 0.3f}, Tariff{"0,30", 0.0f}, Tariff{"", 0.0f}, Tariff{"-1", 0.0f},
                            Tariff{"abc", 0.0f}, Tariff{"0.275", 0.275f}}) {
        ASSERT_TRUE(WriteVehicleValue(ini, "settings", "Thuistarief", t.stored));
        EXPECT_EQ(HomeTariff(ini), t.read) << t.stored;
    }
    // HomeTariffText trims blanks and turns the comma into a point, and blank input gives empty
    // text. Trailing junk such as "0,3x" and the value "1000" both give no value.
    EXPECT_EQ(HomeTariffText(" 0,30 "), "0.30");
    EXPECT_EQ(HomeTariffText("  "), "");
    EXPECT_EQ(HomeTariffText("0,3x"), std::nullopt);
    EXPECT_EQ(HomeTariffText("1000"), std::nullopt);
}

}  // namespace
}  // namespace odavo
