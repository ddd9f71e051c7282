#include "calc/record_figures.h"

#include "store/record_codec.h"

namespace odavo {

FuelFigures FuelFigures::read(std::string_view record)
{
    FuelFigures f;
    f.day = ReadInt16(record, 0);
    f.litres = ReadFloat32(record, 2);
    f.amount = ReadFloat32(record, 6);
    f.odometer = ReadFloat32(record, 10);
    f.fullTank = ReadInt16(record, 94);
    f.fuelKind = ReadInt16(record, 216);
    f.petrolDistance = ReadInt16(record, 218);
    return f;
}

MaintenanceFigures MaintenanceFigures::read(std::string_view record)
{
    MaintenanceFigures m;
    m.day = ReadInt16(record, 0);
    m.amount = ReadFloat32(record, 6);
    m.business = ReadInt16(record, 374);
    return m;
}

OtherCostFigures OtherCostFigures::read(std::string_view record)
{
    OtherCostFigures o;
    o.day = ReadInt16(record, 0);
    o.amount = ReadFloat32(record, 2);
    o.business = ReadInt16(record, 450);
    return o;
}

TripFigures TripFigures::read(std::string_view record)
{
    TripFigures t;
    t.date = ReadDateRecord(record, 0);
    t.decimals = ReadInt16(record, 6);
    t.beginReading = ReadInt32(record, 88);
    t.endReading = ReadInt32(record, 92);
    t.distance = ReadInt32(record, 96);
    t.businessTravel = ReadInt16(record, 500);
    t.fixedAmount = ReadFloat32(record, 502);
    t.ratePerDistance = ReadFloat32(record, 506);
    t.income = ReadInt16(record, 510);
    t.tripKind = ReadInt16(record, 516);
    return t;
}

}  // namespace odavo
