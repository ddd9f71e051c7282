#include "calc/period_calculations.h"
#include "calc_fixture.h"

#include <gtest/gtest.h>

namespace odavo {
namespace {

using test::D;
using test::FixtureVehicle;

const DateRecord kMarch1 = D(1, 3, 2004), kMarch31 = D(31, 3, 2004);

// Charges to the usual level are full tanks: the kWh of a partial charge in
// between count, those of the first charge do not.
TEST(ElectricConsumption, BetweenChargesToTheUsualLevelWithAPartialChargeBetween)
{
    FixtureVehicle v("Elektrisch");
    v.fuel(1, 3, 2004, 40.0f, 12.0f, 10000.0f, true);
    v.fuel(10, 3, 2004, 15.0f, 10.5f, 10100.0f, false);
    v.fuel(20, 3, 2004, 30.0f, 9.0f, 10300.0f, true);
    const CalcVehicle& car = v.vehicle();
    EXPECT_FLOAT_EQ(Consumption(car, kMarch1, kMarch31, 0).value, 300.0f / 45.0f);
    EXPECT_EQ(FuelLitreSum(car, kMarch1, kMarch31, 0).value, 85.0f);
    EXPECT_EQ(FuelCostSum(car, kMarch1, kMarch31, 0).value, 31.5f);
    EXPECT_EQ(RefuelDistance(car, kMarch1, kMarch31).value, 300);
    // Electricity has no second fuel.
    EXPECT_EQ(Consumption(car, kMarch1, kMarch31, 1).value, 0.0f);
}

// Electricity and petrol of a plug-in hybrid, with and without the distance on
// petrol; an LPG vehicle with the same records keeps its own rule.
TEST(PlugInHybridConsumption, WithAndWithoutPetrolDistance)
{
    struct Case {
        const char* fuelType;
        bool petrolDistanceKnown;
        float electricity, petrol;
    };
    const Case cases[] = {
        // Each energy over its own distance: 350 km on petrol of the 700.
        {"Plug-in hybride", true, 350.0f / 22.0f, 350.0f / 20.0f},
        // Unknown: each energy over the whole distance between its full charges or tanks.
        {"Plug-in hybride", false, 700.0f / 22.0f, 500.0f / 20.0f},
        // LPG always subtracts the petrol distance, and its petrol goes only by it.
        {"LPG", true, 350.0f / 22.0f, 350.0f / 20.0f},
        {"LPG", false, 700.0f / 22.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fuelType) + (c.petrolDistanceKnown ? " with" : " without"));
        FixtureVehicle v(c.fuelType);
        const auto km = [&](std::int16_t d) { return c.petrolDistanceKnown ? d : std::int16_t{0}; };
        v.fuel(1, 3, 2004, 10.0f, 3.0f, 10000.0f, true);
        v.fuel(5, 3, 2004, 30.0f, 45.0f, 10100.0f, true, 1, 0);
        v.fuel(15, 3, 2004, 14.0f, 4.2f, 10300.0f, true, 0, km(100));
        v.fuel(25, 3, 2004, 20.0f, 30.0f, 10600.0f, true, 1, km(250));
        v.fuel(31, 3, 2004, 8.0f, 2.4f, 10700.0f, true);
        const CalcVehicle& car = v.vehicle();
        EXPECT_FLOAT_EQ(Consumption(car, kMarch1, kMarch31, 0).value, c.electricity);
        EXPECT_FLOAT_EQ(Consumption(car, kMarch1, kMarch31, 1).value, c.petrol);
        EXPECT_EQ(FuelLitreSum(car, kMarch1, kMarch31, 0).value, 32.0f);
        EXPECT_EQ(FuelLitreSum(car, kMarch1, kMarch31, 1).value, 50.0f);
    }
}

}  // namespace
}  // namespace odavo
