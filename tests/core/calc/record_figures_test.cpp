/*
 * Encodes one record of each kind with distinctive values and checks that the matching Figures
 * view, read from those bytes, returns the same day, amounts, readings and flags.
 */
#include "calc/record_figures.h"
#include "store/fuel_record.h"
#include "store/maintenance_record.h"
#include "store/other_cost_record.h"
#include "store/trip_record.h"

#include <gtest/gtest.h>

namespace odavo {
namespace {

// The lean views must read the same values as the full record codec.
TEST(RecordFigures, ReadTheSameFieldsAsTheRecordCodec)
{
    FuelRecord f;
    f.day = 17;
    f.litres = 41.25f;
    f.amount = 52.5f;
    f.odometer = 123456.0f;
    // Place and remark are filled though the view has no member for them, so the figures are
    // checked against an encoding that also carries text.
    f.place = "Zeist";
    f.fullTank = -1;
    f.remark = "x";
    f.fuelKind = 1;
    f.petrolDistance = 321;
    const FuelFigures ff = FuelFigures::read(f.encode());
    EXPECT_EQ(ff.day, 17);
    EXPECT_EQ(ff.litres, 41.25f);
    EXPECT_EQ(ff.amount, 52.5f);
    EXPECT_EQ(ff.odometer, 123456.0f);
    EXPECT_EQ(ff.fullTank, -1);
    EXPECT_EQ(ff.fuelKind, 1);
    EXPECT_EQ(ff.petrolDistance, 321);

    MaintenanceRecord m;
    m.day = 9;
    m.amount = 345.67f;
    m.odometer = 5.0f;
    m.business = 1;
    const MaintenanceFigures mf = MaintenanceFigures::read(m.encode());
    EXPECT_EQ(mf.day, 9);
    EXPECT_EQ(mf.amount, 345.67f);
    EXPECT_EQ(mf.business, 1);

    OtherCostRecord o;
    o.day = 30;
    // A negative amount checks that the sign survives the lean read.
    o.amount = -12.5f;
    o.business = 1;
    const OtherCostFigures of = OtherCostFigures::read(o.encode());
    EXPECT_EQ(of.day, 30);
    EXPECT_EQ(of.amount, -12.5f);
    EXPECT_EQ(of.business, 1);

    TripRecord t;
    // The date is compared as one DateRecord, so day, month and year must all match.
    t.date = DateRecord{14, 2, 4};
    t.decimals = 1;
    t.beginReading = 123455;
    t.endReading = 123605;
    t.distance = 150;
    // The -1 marks and the -1.0 fixed amount check that negative values in the trip's flag and
    // money fields come through unchanged.
    t.businessTravel = -1;
    t.fixedAmount = -1.0f;
    t.ratePerDistance = 0.19f;
    t.income = -1;
    t.tripKind = 2;
    t.from = "Thuis";
    const TripFigures tf = TripFigures::read(t.encode());
    EXPECT_EQ(tf.date, (DateRecord{14, 2, 4}));
    EXPECT_EQ(tf.decimals, 1);
    EXPECT_EQ(tf.beginReading, 123455);
    EXPECT_EQ(tf.endReading, 123605);
    EXPECT_EQ(tf.distance, 150);
    EXPECT_EQ(tf.businessTravel, -1);
    EXPECT_EQ(tf.fixedAmount, -1.0f);
    EXPECT_EQ(tf.ratePerDistance, 0.19f);
    EXPECT_EQ(tf.income, -1);
    EXPECT_EQ(tf.tripKind, 2);
}

}  // namespace
}  // namespace odavo
