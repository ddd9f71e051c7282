#pragma once

#include "calc/calc_vehicle.h"
#include "calc/period_calculations.h"
#include "calc/vehicle_records.h"
#include "foundation/dates.h"

#include <cstdint>
#include <memory>

namespace odavo {

// The record files of one period, read once for one build of a report: every
// monthly file of the period, the period-related, interest and book-value
// files, and (when the vehicle uses the preceding refuelling) the fuel files
// that search may look at. The figures asked of it are those of the period
// calculations for that period; files outside it are read when a figure
// needs them. Build a new snapshot for every build: nothing in it follows
// later changes on disk.
class PeriodSnapshot {
public:
    PeriodSnapshot(const CalcVehicle& vehicle, DateRecord begin, DateRecord end);
    // One period of a series built at once (the months of a graph): the
    // periods share the files the build has read, so each is read once.
    PeriodSnapshot(VehicleRecords& series, DateRecord begin, DateRecord end);
    PeriodSnapshot(const PeriodSnapshot&) = delete;
    PeriodSnapshot& operator=(const PeriodSnapshot&) = delete;

    const DateRecord& begin() const { return m_begin; }
    const DateRecord& end() const { return m_end; }
    VehicleRecords& records() { return *m_records; }

    CalcResult<float> FuelCostSum(std::int16_t fuelKind);
    CalcResult<float> FuelLitreSum(std::int16_t fuelKind);
    CalcResult<float> MaintenanceCostSum(std::int16_t scope);
    CalcResult<float> OtherCostSum(bool income, std::int16_t scope);
    CalcResult<float> PeriodicCostSum(bool income, std::int16_t scope);
    float DepreciationSum();
    float InterestSum();
    CalcResult<std::int32_t> FirstOdometer();
    CalcResult<std::int32_t> LastOdometer();
    CalcResult<std::int32_t> RefuelDistance();
    FullTankSearch FirstFullTank(std::int16_t fuelKind);
    FullTankSearch LastFullTank(std::int16_t fuelKind);
    CalcResult<float> Consumption(std::int16_t fuelKind);
    // The whole petrol distance of the period (both record numbers 0).
    std::int32_t PetrolDistance();
    float TripDistance(std::int16_t tripScope);
    float TripCostSum(std::int16_t scope);
    float TripIncomeSum(std::int16_t scope);

private:
    void loadPeriod();

    std::unique_ptr<VehicleRecords> m_own;
    VehicleRecords* m_records;
    DateRecord m_begin;
    DateRecord m_end;
};

}  // namespace odavo
