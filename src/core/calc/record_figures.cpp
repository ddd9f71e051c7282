/*
 * Builds the compact figure structs of the period calculations from one stored record each. Each
 * numeric field is read on its own through ReadField, keyed by the matching member of the full
 * record type, so a record's text fields are never decoded. Each read takes the bytes of a single
 * record and depends on no other state; VehicleRecords applies them to every whole record of a
 * monthly file.
 */
#include "calc/record_figures.h"

#include "store/fuel_record.h"
#include "store/maintenance_record.h"
#include "store/other_cost_record.h"
#include "store/record_codec.h"
#include "store/trip_record.h"

namespace odavo {

FuelFigures FuelFigures::read(std::string_view record)
{
    // Members that are not read here keep the defaults set in the header; every member the header
    // lists is read below.
    FuelFigures f;
    f.day = ReadField<&FuelRecord::day>(record);
    f.litres = ReadField<&FuelRecord::litres>(record);
    f.amount = ReadField<&FuelRecord::amount>(record);
    f.odometer = ReadField<&FuelRecord::odometer>(record);
    f.fullTank = ReadField<&FuelRecord::fullTank>(record);
    f.fuelKind = ReadField<&FuelRecord::fuelKind>(record);
    f.petrolDistance = ReadField<&FuelRecord::petrolDistance>(record);
    return f;
}

MaintenanceFigures MaintenanceFigures::read(std::string_view record)
{
    MaintenanceFigures m;
    m.day = ReadField<&MaintenanceRecord::day>(record);
    m.amount = ReadField<&MaintenanceRecord::amount>(record);
    m.business = ReadField<&MaintenanceRecord::business>(record);
    return m;
}

OtherCostFigures OtherCostFigures::read(std::string_view record)
{
    OtherCostFigures o;
    o.day = ReadField<&OtherCostRecord::day>(record);
    o.amount = ReadField<&OtherCostRecord::amount>(record);
    o.business = ReadField<&OtherCostRecord::business>(record);
    return o;
}

// Readings and distance come back as stored, -1 included, for TripChainReadings to judge;
// TripBreakWalk dates a break by the month and year of the file it walks, not by this date's
// stored year.
TripFigures TripFigures::read(std::string_view record)
{
    TripFigures t;
    t.date = ReadField<&TripRecord::date>(record);
    t.decimals = ReadField<&TripRecord::decimals>(record);
    t.beginReading = ReadField<&TripRecord::beginReading>(record);
    t.endReading = ReadField<&TripRecord::endReading>(record);
    t.distance = ReadField<&TripRecord::distance>(record);
    t.businessTravel = ReadField<&TripRecord::businessTravel>(record);
    t.fixedAmount = ReadField<&TripRecord::fixedAmount>(record);
    t.ratePerDistance = ReadField<&TripRecord::ratePerDistance>(record);
    t.income = ReadField<&TripRecord::income>(record);
    t.tripKind = ReadField<&TripRecord::tripKind>(record);
    return t;
}

}  // namespace odavo
