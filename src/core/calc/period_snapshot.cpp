/*
 * Reads the record files of one period up front into a `VehicleRecords` and answers each figure by
 * passing those records and the stored dates to the free calculation function of the same name.
 * The dates are stored with their years expanded by `ExpandYear`, and the month arithmetic of
 * `loadPeriod` relies on those full years. One constructor owns its records; the other borrows a
 * series shared by several snapshots. Both constructors load the period before any figure is
 * asked.
 */
#include "calc/period_snapshot.h"

namespace odavo {

// `m_own` is declared before `m_records`, so it is already built when `m_own.get()` runs.
PeriodSnapshot::PeriodSnapshot(const CalcVehicle& vehicle, DateRecord begin, DateRecord end)
    : m_own(std::make_unique<VehicleRecords>(vehicle))
    , m_records(m_own.get())
    , m_begin{begin.day, begin.month, ExpandYear(begin.year)}
    , m_end{end.day, end.month, ExpandYear(end.year)}
{
    loadPeriod();
}

// Borrows the series: it must outlive the snapshot, and `m_own` stays empty.
PeriodSnapshot::PeriodSnapshot(VehicleRecords& series, DateRecord begin, DateRecord end)
    : m_records(&series)
    , m_begin{begin.day, begin.month, ExpandYear(begin.year)}
    , m_end{end.day, end.month, ExpandYear(end.year)}
{
    loadPeriod();
}

void PeriodSnapshot::loadPeriod()
{
    // With a month outside 1–12, nothing is preloaded; the figure methods still pass the dates on
    // unchanged.
    if (m_begin.month < 1 || m_begin.month > 12 || m_end.month < 1 || m_end.month > 12)
        return;
    const CalcVehicle& vehicle = m_records->vehicle();
    // Months become one running index. For example, March 2023 is 2023*12+2 = 24278; then
    // 24278%12+1 = 3 and 24278/12 = 2023 give the month and year back.
    int first = m_begin.year * 12 + m_begin.month - 1;
    const int last = m_end.year * 12 + m_end.month - 1;
    if (vehicle.usesPrecedingEntry)
        first -= vehicle.lookBackMonths();
    for (int n = first; n <= last; ++n)
        m_records->fuel(n % 12 + 1, n / 12);
    // Maintenance, other costs and trips are read only for the period itself, starting again from
    // the unshifted begin month.
    for (int n = m_begin.year * 12 + m_begin.month - 1; n <= last; ++n) {
        m_records->maintenance(n % 12 + 1, n / 12);
        m_records->otherCosts(n % 12 + 1, n / 12);
        m_records->trips(n % 12 + 1, n / 12);
    }
    // These three are not per month and are read once per load.
    m_records->periodicCosts();
    m_records->interest();
    m_records->bookValues();
}

CalcResult<float> PeriodSnapshot::FuelCostSum(std::int16_t fuelKind)
{
    return odavo::FuelCostSum(*m_records, m_begin, m_end, fuelKind);
}

CalcResult<float> PeriodSnapshot::FuelLitreSum(std::int16_t fuelKind)
{
    return odavo::FuelLitreSum(*m_records, m_begin, m_end, fuelKind);
}

CalcResult<float> PeriodSnapshot::MaintenanceCostSum(std::int16_t scope)
{
    return odavo::MaintenanceCostSum(*m_records, m_begin, m_end, scope);
}

CalcResult<float> PeriodSnapshot::OtherCostSum(bool income, std::int16_t scope)
{
    return odavo::OtherCostSum(*m_records, m_begin, m_end, income, scope);
}

CalcResult<float> PeriodSnapshot::PeriodicCostSum(bool income, std::int16_t scope)
{
    return odavo::PeriodicCostSum(*m_records, m_begin, m_end, income, scope);
}

float PeriodSnapshot::DepreciationSum()
{
    return odavo::DepreciationSum(*m_records, m_begin, m_end);
}

float PeriodSnapshot::InterestSum()
{
    return odavo::InterestSum(*m_records, m_begin, m_end);
}

CalcResult<std::int32_t> PeriodSnapshot::FirstOdometer()
{
    return odavo::FirstOdometer(*m_records, m_begin, m_end);
}

CalcResult<std::int32_t> PeriodSnapshot::LastOdometer()
{
    return odavo::LastOdometer(*m_records, m_begin, m_end);
}

CalcResult<std::int32_t> PeriodSnapshot::RefuelDistance()
{
    return odavo::RefuelDistance(*m_records, m_begin, m_end);
}

FullTankSearch PeriodSnapshot::FirstFullTank(std::int16_t fuelKind)
{
    return odavo::FirstFullTank(*m_records, m_begin, m_end, fuelKind);
}

FullTankSearch PeriodSnapshot::LastFullTank(std::int16_t fuelKind)
{
    return odavo::LastFullTank(*m_records, m_begin, m_end, fuelKind);
}

CalcResult<float> PeriodSnapshot::Consumption(std::int16_t fuelKind)
{
    return odavo::Consumption(*m_records, m_begin, m_end, fuelKind);
}

std::int32_t PeriodSnapshot::PetrolDistance()
{
    // Record number 0 at both ends stands for the whole of each end date, as the header states.
    return odavo::PetrolDistanceBetween(*m_records, FuelRecordRef{m_begin, 0}, FuelRecordRef{m_end, 0});
}

float PeriodSnapshot::TripDistance(std::int16_t tripScope)
{
    return odavo::TripDistance(*m_records, m_begin, m_end, tripScope);
}

float PeriodSnapshot::TripCostSum(std::int16_t scope)
{
    return odavo::TripCostSum(*m_records, m_begin, m_end, scope);
}

float PeriodSnapshot::TripIncomeSum(std::int16_t scope)
{
    return odavo::TripIncomeSum(*m_records, m_begin, m_end, scope);
}

}  // namespace odavo
