/*
 * Checks the fuel figures of period_calculations against fixture vehicles whose monthly fuel files
 * are written by hand. It covers cost and litre sums per fuel kind, first and last odometer
 * readings, the distance between refuellings, the first and last full tank, and consumption as
 * distance per litre. Periods are inclusive day ranges, and results carry a value with an ok flag.
 * Single-record lookups give -1 when the month file or the record is absent. For LPG vehicles, the
 * petrol distance stored in each record is taken off the LPG distance, and its sum is held in 16
 * bits.
 */
#include "calc/period_calculations.h"
#include "calc_fixture.h"

#include <gtest/gtest.h>

namespace odavo {
namespace {

using test::D;
using test::FixtureVehicle;

// The March 2004 period used by most tests below.
const DateRecord kMarch1 = D(1, 3, 2004), kMarch31 = D(31, 3, 2004);

// fuel takes day, month, year, litres, cost, odometer and full tank, then optionally kind and
// petrol distance, as the sums below bear out.
TEST(FuelSums, CostsAndLitresPerFuelKindWithinThePeriod)
{
    FixtureVehicle v("LPG");
    v.fuel(28, 2, 2004, 30.0f, 15.0f, 9000.0f, true);
    v.fuel(1, 3, 2004, 40.0f, 20.5f, 9400.0f, true);
    v.fuel(10, 3, 2004, 10.0f, 11.25f, 9600.0f, false, 1);
    v.fuel(31, 3, 2004, 20.0f, 10.0f, 9800.0f, false);
    v.fuel(1, 4, 2004, 25.0f, 12.0f, 10000.0f, true);
    const CalcVehicle& car = v.vehicle();
    // Kind 0 in March: cost 20.5 + 10 = 30.5 and litres 40 + 20 = 60; the 28 February and 1 April
    // records fall outside.
    EXPECT_EQ(FuelCostSum(car, kMarch1, kMarch31, 0).value, 30.5f);
    EXPECT_EQ(FuelCostSum(car, kMarch1, kMarch31, 1).value, 11.25f);
    EXPECT_EQ(FuelLitreSum(car, kMarch1, kMarch31, 0).value, 60.0f);
    EXPECT_EQ(FuelLitreSum(car, kMarch1, kMarch31, 1).value, 10.0f);
    // Day limits apply in the first and last month only.
    EXPECT_EQ(FuelLitreSum(car, D(2, 3, 2004), D(30, 3, 2004), 0).value, 0.0f);
    // 28 February to 1 April takes all four kind-0 records: 30 + 40 + 20 + 25 = 115 litres.
    EXPECT_EQ(FuelLitreSum(car, D(28, 2, 2004), D(1, 4, 2004), 0).value, 115.0f);
    // Begin after end gives 0 at once.
    EXPECT_EQ(FuelLitreSum(car, kMarch31, kMarch1, 0).value, 0.0f);
}

TEST(FuelSums, PeriodWithoutFuelFilesGivesZeroEverywhere)
{
    // No fuel file at all: every figure is 0, and RefuelDistance still reports ok.
    FixtureVehicle v("Benzine", true);
    const CalcVehicle& car = v.vehicle();
    EXPECT_EQ(FuelCostSum(car, kMarch1, kMarch31, 0).value, 0.0f);
    EXPECT_EQ(FirstOdometer(car, kMarch1, kMarch31).value, 0);
    EXPECT_EQ(LastOdometer(car, kMarch1, kMarch31).value, 0);
    EXPECT_EQ(RefuelDistance(car, kMarch1, kMarch31).value, 0);
    EXPECT_EQ(Consumption(car, kMarch1, kMarch31, 0).value, 0.0f);
    EXPECT_TRUE(RefuelDistance(car, kMarch1, kMarch31).ok);
}

TEST(Odometers, FirstLastAndRefuelDistance)
{
    // One vehicle with five refuellings from December 2003 to March 2004 is asked about different
    // periods, with and without looking back to the refuelling before the period.
    struct Case {
        const char* what;
        bool usesPreceding;
        DateRecord begin, end;
        std::int32_t first, last, distance;
    };
    // With the look-back, March starts from the 9500.4 of 25 February, rounded to 9500, so 10600 -
    // 9500 = 1100. From 15 March the earlier refuelling is the partial kind-1 one of 10 March at
    // 10300. From 21 March the period holds no refuelling, and the result is 0 even with the
    // look-back.
    const Case cases[] = {
        {"March", false, kMarch1, kMarch31, 10000, 10600, 600},
        {"March with the preceding refuelling", true, kMarch1, kMarch31, 9500, 10600, 1100},
        {"single refuelling", false, D(15, 3, 2004), kMarch31, 10600, 10600, 0},
        {"single refuelling, preceding one lower", true, D(15, 3, 2004), kMarch31, 10300, 10600, 300},
        {"no refuelling in the period", true, D(21, 3, 2004), kMarch31, 0, 0, 0},
        {"across a year end", false, D(1, 12, 2003), D(31, 3, 2004), 9000, 10600, 1600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureVehicle v("Benzine", c.usesPreceding);
        v.fuel(10, 12, 2003, 30.0f, 30.0f, 9000.0f, true);
        v.fuel(25, 2, 2004, 30.0f, 30.0f, 9500.4f, true);
        v.fuel(3, 3, 2004, 35.0f, 35.0f, 10000.0f, true);
        v.fuel(10, 3, 2004, 20.0f, 20.0f, 10300.0f, false, 1);
        v.fuel(20, 3, 2004, 40.0f, 40.0f, 10599.5f, true);  // half to even: 10600
        EXPECT_EQ(FirstOdometer(v.vehicle(), c.begin, c.end).value, c.first);
        EXPECT_EQ(LastOdometer(v.vehicle(), c.begin, c.end).value, c.last);
        EXPECT_EQ(RefuelDistance(v.vehicle(), c.begin, c.end).value, c.distance);
    }
}

TEST(Odometers, PrecedingRefuellingLooksBackVerifyKmMonths)
{
    // The refuelling before March lies in December: found with VerifyKm 3,
    // not with 2 (February and January only).
    for (int verifyKm : {2, 3}) {
        // The third argument sets VerifyKm, the number of months searched back for the preceding
        // refuelling.
        FixtureVehicle v("Benzine", true, verifyKm);
        v.fuel(10, 12, 2003, 30.0f, 30.0f, 9000.0f, true);
        v.fuel(3, 3, 2004, 35.0f, 35.0f, 10000.0f, true);
        EXPECT_EQ(FirstOdometer(v.vehicle(), kMarch1, kMarch31).value, verifyKm == 3 ? 9000 : 10000);
    }
    // VerifyKm off still looks one month back.
    FixtureVehicle v("Benzine", true, 0);
    v.fuel(28, 2, 2004, 30.0f, 30.0f, 9900.0f, true);
    v.fuel(3, 3, 2004, 35.0f, 35.0f, 10000.0f, true);
    EXPECT_EQ(FirstOdometer(v.vehicle(), kMarch1, kMarch31).value, 9900);
    // A refuelling on the begin day itself is not the preceding one.
    EXPECT_EQ(FirstOdometer(v.vehicle(), D(3, 3, 2004), kMarch31).value, 9900);
}

TEST(FullTanks, FirstAndLastFullTankOfThePeriod)
{
    FixtureVehicle v;
    v.fuel(3, 3, 2004, 35.0f, 35.0f, 10000.0f, true);
    v.fuel(10, 3, 2004, 20.0f, 20.0f, 10300.0f, false);
    v.fuel(20, 3, 2004, 40.0f, 40.0f, 10600.0f, true);
    v.fuel(20, 3, 2004, 5.0f, 5.0f, 10610.0f, false);
    const CalcVehicle& car = v.vehicle();
    // A record is named by its date and its 1-based place in that month's file. The 3 March full
    // tank is record 1, and the 20 March full tank is record 3, after the 10 March partial.
    const FuelRecordRef third{D(3, 3, 2004), 1}, twentieth{D(20, 3, 2004), 3};

    // From 4 March the first full tank is the one of 20 March, even though the 20 March partial at
    // 10610 follows it in the file.
    EXPECT_EQ(FirstFullTank(car, kMarch1, kMarch31, 0).value, third);
    EXPECT_EQ(LastFullTank(car, kMarch1, kMarch31, 0).value, twentieth);
    EXPECT_EQ(FirstFullTank(car, D(4, 3, 2004), kMarch31, 0).value, twentieth);
    // A full tank on the last day is never the first one, but can be the last.
    EXPECT_EQ(FirstFullTank(car, kMarch1, D(3, 3, 2004), 0).value, std::nullopt);
    EXPECT_EQ(LastFullTank(car, kMarch1, D(3, 3, 2004), 0).value, third);
    // From 4 to 20 March the only full tank lies on the end day, so the period has a last full
    // tank but no first one.
    EXPECT_EQ(FirstFullTank(car, D(4, 3, 2004), D(20, 3, 2004), 0).value, std::nullopt);
    EXPECT_EQ(LastFullTank(car, D(4, 3, 2004), D(20, 3, 2004), 0).value, twentieth);
    EXPECT_EQ(LastFullTank(car, D(21, 3, 2004), kMarch31, 0).value, std::nullopt);
    EXPECT_EQ(FirstFullTank(car, kMarch1, kMarch31, 1).value, std::nullopt);
    // A full tank in a later month than the period end is not found.
    EXPECT_EQ(FirstFullTank(car, D(1, 1, 2004), D(29, 2, 2004), 0).value, std::nullopt);
}

TEST(Consumption, BetweenTheFirstAndLastFullTank)
{
    struct Case {
        const char* what;
        bool usesPreceding;
        bool partialBetween;
        DateRecord begin, end;
        float consumption;
    };
    // Consumption is the odometer distance from the first to the last full tank over the litres
    // tanked after the first, up to and including the last. A 20-litre partial between gives 600 /
    // 60 = 10. From the 25 February full tank it is 1100 km on 35 + 40 litres. Across the year end
    // it is 9000 to 10600 on 30 + 35 + 40 = 105 litres.
    const Case cases[] = {
        // 600 km on the 40 litres tanked on the 20th; the 3 March litres are not counted.
        {"March", false, false, kMarch1, kMarch31, 15.0f},
        {"March with a partial refuelling between", false, true, kMarch1, kMarch31, 10.0f},
        {"full tank on the last day", false, false, kMarch1, D(20, 3, 2004), 15.0f},
        {"one full tank only", false, false, kMarch1, D(19, 3, 2004), 0.0f},
        {"from the preceding full tank", true, false, kMarch1, kMarch31, 1100.0f / 75.0f},
        {"across a year end", false, false, D(1, 12, 2003), kMarch31, 1600.0f / 105.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureVehicle v("Benzine", c.usesPreceding);
        v.fuel(10, 12, 2003, 30.0f, 30.0f, 9000.0f, true);
        v.fuel(25, 2, 2004, 30.0f, 30.0f, 9500.0f, true);
        v.fuel(3, 3, 2004, 35.0f, 35.0f, 10000.0f, true);
        if (c.partialBetween)
            v.fuel(10, 3, 2004, 20.0f, 20.0f, 10300.0f, false);
        v.fuel(20, 3, 2004, 40.0f, 40.0f, 10600.0f, true);
        EXPECT_FLOAT_EQ(Consumption(v.vehicle(), c.begin, c.end, 0).value, c.consumption);
    }
}

TEST(Consumption, LpgVehicleLeavesOutThePetrolDistance)
{
    // Records: 1 March LPG with 50 km on petrol, 10 March petrol, 20 March LPG with 100, and 25
    // March petrol with 60; all are full tanks.
    FixtureVehicle v("LPG");
    v.fuel(1, 3, 2004, 40.0f, 20.0f, 20000.0f, true, 0, 50);
    v.fuel(10, 3, 2004, 10.0f, 12.0f, 20300.0f, true, 1, 0);
    v.fuel(20, 3, 2004, 36.0f, 18.0f, 20700.0f, true, 0, 100);
    v.fuel(25, 3, 2004, 8.0f, 10.0f, 20900.0f, true, 1, 60);
    const CalcVehicle& car = v.vehicle();
    const FuelRecordRef first{D(1, 3, 2004), 1}, lpgLast{D(20, 3, 2004), 3};
    const FuelRecordRef petrolFirst{D(10, 3, 2004), 2}, petrolLast{D(25, 3, 2004), 4};

    // LitresBetween counts both end records, 40 + 36. PetrolDistanceBetween adds 50 + 0 + 100 over
    // the records from first to lpgLast.
    EXPECT_EQ(LitresBetween(car, first, lpgLast, 0).value, 76.0f);
    EXPECT_EQ(PetrolDistanceBetween(car, first, lpgLast), 150);
    // LPG: (700 - 150) km on the 36 litres after the first full tank.
    EXPECT_FLOAT_EQ(ConsumptionBetween(car, first, lpgLast, 0).value, 550.0f / 36.0f);
    EXPECT_FLOAT_EQ(Consumption(car, kMarch1, kMarch31, 0).value, 550.0f / 36.0f);
    // Petrol in an LPG vehicle: (0 + 100 + 60 - 0) km on 8 litres.
    EXPECT_EQ(PetrolDistanceBetween(car, petrolFirst, petrolLast), 160);
    EXPECT_FLOAT_EQ(ConsumptionBetween(car, petrolFirst, petrolLast, 1).value, 20.0f);
    EXPECT_FLOAT_EQ(Consumption(car, kMarch1, kMarch31, 1).value, 20.0f);
    // The whole petrol distance of the period: record numbers 0.
    EXPECT_EQ(PetrolDistanceBetween(car, FuelRecordRef{kMarch1, 0}, FuelRecordRef{kMarch31, 0}), 210);

    // The same records in a petrol vehicle: no petrol branch, no distance taken off.
    CalcVehicle petrolCar = car;
    petrolCar.fuelType = "Benzine";
    EXPECT_EQ(ConsumptionBetween(petrolCar, petrolFirst, petrolLast, 1).value, 0.0f);
    EXPECT_FLOAT_EQ(ConsumptionBetween(petrolCar, first, lpgLast, 0).value, 700.0f / 36.0f);
}

TEST(Consumption, LpgWithoutDistanceOnLpgGivesZero)
{
    FixtureVehicle v("LPG");
    v.fuel(1, 3, 2004, 40.0f, 20.0f, 20000.0f, true, 0, 0);
    v.fuel(20, 3, 2004, 36.0f, 18.0f, 20100.0f, true, 0, 100);
    // 20100 - 20000 = 100 km, all of it on petrol (0 + 100), leaves no LPG distance, so
    // consumption is 0.
    EXPECT_EQ(Consumption(v.vehicle(), kMarch1, kMarch31, 0).value, 0.0f);
}

TEST(PetrolDistance, SixteenBitSumAndValueLimits)
{
    FixtureVehicle v("LPG");
    // Twelve records with 2999 km of petrol distance on days 1 to 12, and one with 3000 on day 13.
    for (int day = 1; day <= 12; ++day)
        v.fuel(day, 5, 2004, 10.0f, 10.0f, 1000.0f * day, false, 0, 2999);
    v.fuel(13, 5, 2004, 10.0f, 10.0f, 13000.0f, false, 0, 3000);  // not a petrol distance
    const CalcVehicle& car = v.vehicle();
    // Records 1 to 10 give 10 * 2999 = 29990, still within 16 bits. The whole month would be 12 *
    // 2999 = 35988.
    EXPECT_EQ(PetrolDistanceBetween(car, FuelRecordRef{D(1, 5, 2004), 1}, FuelRecordRef{D(10, 5, 2004), 10}),
              29990);
    // Twelve of them pass 32767: the sum fails and gives 0.
    EXPECT_EQ(PetrolDistanceBetween(car, FuelRecordRef{D(1, 5, 2004), 0}, FuelRecordRef{D(31, 5, 2004), 0}), 0);
    // A stored 3000 reads as no petrol distance, 0, while 2999 is kept.
    EXPECT_EQ(RecordPetrolDistance(car, FuelRecordRef{D(13, 5, 2004), 13}).value, 0);
    EXPECT_EQ(RecordPetrolDistance(car, FuelRecordRef{D(2, 5, 2004), 2}).value, 2999);
}

TEST(RecordLookups, MissingFileOrRecordGivesMinusOne)
{
    FixtureVehicle v;
    v.fuel(3, 3, 2004, 35.5f, 35.0f, 10000.0f, true, 0, 0);
    const CalcVehicle& car = v.vehicle();
    // Year 4 finds the 2004 file. Record 2 of March and any record of the absent April file give
    // -1.
    EXPECT_EQ(RecordOdometer(car, FuelRecordRef{D(3, 3, 2004), 1}).value, 10000);
    EXPECT_EQ(RecordLitres(car, FuelRecordRef{D(3, 3, 4), 1}).value, 35.5f);
    EXPECT_EQ(RecordOdometer(car, FuelRecordRef{D(3, 3, 2004), 2}).value, -1);
    EXPECT_EQ(RecordLitres(car, FuelRecordRef{D(3, 4, 2004), 1}).value, -1.0f);
    EXPECT_EQ(RecordPetrolDistance(car, FuelRecordRef{D(3, 4, 2004), 1}).value, -1);
}

TEST(FuelFiles, NamesMatchWithoutRegardToCaseAndStrayBytesAreIgnored)
{
    FixtureVehicle v;
    v.fuel(3, 3, 2004, 35.0f, 35.0f, 10000.0f, true);
    // The file is renamed to lower case and three stray bytes are appended, yet its single record
    // still sums to 35.
    std::filesystem::rename(v.folder() / "32004.OVF", v.folder() / "32004.ovf");
    test::WriteAll(v.folder() / "32004.ovf", test::ReadAll(v.folder() / "32004.ovf") + "xyz");
    EXPECT_EQ(FuelCostSum(v.vehicle(), kMarch1, kMarch31, 0).value, 35.0f);
}

}  // namespace
}  // namespace odavo
