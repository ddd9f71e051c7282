#pragma once

#include "calc/calc_vehicle.h"
#include "calc/vehicle_records.h"
#include "foundation/dates.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace odavo {

// The numbers the reports ask about a period of a vehicle. Periods include
// both days; a two-digit year is expanded first. Every function comes in two
// forms: over a VehicleRecords (several figures of one build share the files
// read), and over a CalcVehicle (reads what it needs, nothing kept). Both
// give the same result.
//
// Scopes: 0 all records, 1 business, 2 private. For maintenance, other and
// period-related costs business means `business` 1 and private any other
// value; for trips `businessTravel` -1 and 0. Trip distances also know 3
// (commuting trips, from 2002) and 9 (the private part of commuting trips).
// Fuel kind: 0 the main fuel, 1 petrol tanked in an LPG vehicle.

inline constexpr std::int16_t kScopeAll = 0;
inline constexpr std::int16_t kScopeBusiness = 1;
inline constexpr std::int16_t kScopePrivate = 2;
inline constexpr std::int16_t kTripScopeCommuting = 3;
inline constexpr std::int16_t kTripScopePrivateCommuting = 9;

// A figure that could not be computed because a record file could not be
// read: `ok` false, `error` names the file, `value` is 0.
template <typename T>
struct CalcResult {
    T value{};
    bool ok = true;
    std::string error;

    CalcResult() = default;
    CalcResult(T v)  // NOLINT: a plain value is a successful result
        : value(std::move(v))
    {
    }

    static CalcResult failure(std::string why)
    {
        CalcResult r;
        r.ok = false;
        r.error = std::move(why);
        return r;
    }
};

// One refuelling: the date of its record (four-digit year) and its number
// in the monthly file, counted from 1.
struct FuelRecordRef {
    DateRecord date;
    std::int32_t number = 0;

    friend bool operator==(const FuelRecordRef&, const FuelRecordRef&) = default;
};
using FullTankSearch = CalcResult<std::optional<FuelRecordRef>>;

// --- Shares of amounts that cover a span --------------------------------------

// The part of `amount` (covering the days from..to) that falls into
// begin..end, spread by days, rounded to 2 decimals.
float DayShare(DateRecord from, DateRecord to, float amount, DateRecord begin, DateRecord end);
// The part of a per-calendar-month `amount`, applying from..to, that falls
// into begin..end: each touched month adds amount x its days inside / its length.
float MonthShare(DateRecord from, DateRecord to, float amount, DateRecord begin, DateRecord end);
// MonthShare for an amount per calendar month, else DayShare.
float SpanShare(bool perCalendarMonth, DateRecord from, DateRecord to, float amount, DateRecord begin,
                DateRecord end);

// The shares of single period-related records, as the sums and the
// period-related list count them. An interest record's amount is the
// interest over its days (the amount itself when it is per calendar month);
// PeriodicShareOf is nullopt for a record with unreadable dates.
float InterestAmountOf(const InterestRecord& record);
float InterestShareOf(const InterestRecord& record, DateRecord begin, DateRecord end);
std::optional<float> PeriodicShareOf(const PeriodicCostRecord& record, DateRecord begin, DateRecord end);

// --- Monthly cost files ---------------------------------------------------------

CalcResult<float> FuelCostSum(VehicleRecords& records, DateRecord begin, DateRecord end, std::int16_t fuelKind);
CalcResult<float> FuelLitreSum(VehicleRecords& records, DateRecord begin, DateRecord end, std::int16_t fuelKind);
CalcResult<float> MaintenanceCostSum(VehicleRecords& records, DateRecord begin, DateRecord end, std::int16_t scope);
// Expenses: the positive amounts; income: minus the negative ones (positive).
CalcResult<float> OtherCostSum(VehicleRecords& records, DateRecord begin, DateRecord end, bool income,
                               std::int16_t scope);

// --- Files covering periods -----------------------------------------------------

// Expenses: the positive shares; income: the negative shares (0 or less).
CalcResult<float> PeriodicCostSum(VehicleRecords& records, DateRecord begin, DateRecord end, bool income,
                                  std::int16_t scope);
// 0 when the book values or interest file cannot be read.
float DepreciationSum(VehicleRecords& records, DateRecord begin, DateRecord end);
float InterestSum(VehicleRecords& records, DateRecord begin, DateRecord end);

// --- Odometers and consumption --------------------------------------------------

CalcResult<std::int32_t> LastOdometer(VehicleRecords& records, DateRecord begin, DateRecord end);
CalcResult<std::int32_t> FirstOdometer(VehicleRecords& records, DateRecord begin, DateRecord end);
CalcResult<std::int32_t> RefuelDistance(VehicleRecords& records, DateRecord begin, DateRecord end);

FullTankSearch FirstFullTank(VehicleRecords& records, DateRecord from, DateRecord end, std::int16_t fuelKind);
FullTankSearch LastFullTank(VehicleRecords& records, DateRecord begin, DateRecord end, std::int16_t fuelKind);
// Distance units per litre between the first and the last full tank.
CalcResult<float> Consumption(VehicleRecords& records, DateRecord begin, DateRecord end, std::int16_t fuelKind);
CalcResult<float> ConsumptionBetween(VehicleRecords& records, const FuelRecordRef& first, const FuelRecordRef& last,
                                     std::int16_t fuelKind);
CalcResult<float> LitresBetween(VehicleRecords& records, const FuelRecordRef& first, const FuelRecordRef& last,
                                std::int16_t fuelKind);
// Summed in 16 bits: 0 when the sum passes 32767 or a file cannot be read.
// A record number 0 takes away the number limit in that month.
std::int32_t PetrolDistanceBetween(VehicleRecords& records, const FuelRecordRef& first, const FuelRecordRef& last);
// -1 when the file or record does not exist.
CalcResult<std::int32_t> RecordOdometer(VehicleRecords& records, const FuelRecordRef& ref);
CalcResult<float> RecordLitres(VehicleRecords& records, const FuelRecordRef& ref);
CalcResult<std::int32_t> RecordPetrolDistance(VehicleRecords& records, const FuelRecordRef& ref);

// The refuelling before `date` when it is a full tank of `fuelKind` (how far
// back it looks: CalcVehicle::lookBackMonths); nothing otherwise.
std::optional<FuelRecordRef> PrecedingFullTank(VehicleRecords& records, DateRecord date, std::int16_t fuelKind);
// The odometer of the refuelling before `date`, any fuel kind.
std::optional<float> PrecedingOdometer(VehicleRecords& records, DateRecord date);

// --- Trip log (0 when a file cannot be read) ---------------------------------------

// Rounded to 1 decimal (per calendar year when the period spans years).
float TripDistance(VehicleRecords& records, DateRecord begin, DateRecord end, std::int16_t tripScope);
// TripDistance of up to four scopes at once (into[i] for tripScopes[i]), in
// one walk over the trips; the figures are those of one call each.
void TripDistances(VehicleRecords& records, DateRecord begin, DateRecord end, std::span<const std::int16_t> tripScopes,
                   std::span<float> into);

// TripDistances over a walk that the caller makes of the period's trip
// files, for a caller that walks them for more than the distances: the
// months of the period in order, every trip of each file in file order (the
// days outside the period are left out here). TripDistances walks the files
// through it, so both add alike.
class TripDistanceWalk {
public:
    static constexpr std::size_t kMostScopes = 4;

    // The first kMostScopes scopes at most.
    TripDistanceWalk(DateRecord begin, DateRecord end, std::span<const std::int16_t> tripScopes);
    // The trips of the file of `month` (1..12) of `year` (four digits), in
    // file order.
    void addTrips(std::span<const TripFigures> trips, int month, int year);
    // A trip file could not be read: every distance is 0.
    void fail() { m_failed = true; }
    // The distances, into[i] for tripScopes[i].
    void finish(std::span<float> into);

private:
    void closeYear();
    static constexpr std::int16_t kNoScope = -1;

    DateRecord m_begin, m_end;
    std::array<std::int16_t, kMostScopes> m_scopes{};
    // Of each scope, where a trip's part in it stands among its parts.
    std::array<std::size_t, kMostScopes> m_parts{};
    std::size_t m_count = 0;
    bool m_failed = false;
    // The calendar year being added: its days from m_from to m_to, in the
    // months m_firstMonth..m_lastMonth (counted as year * 12 + month - 1).
    int m_year = 0;
    int m_firstMonth = 0, m_lastMonth = 0, m_fromDay = 0, m_toDay = 0;
    bool m_capped = false;
    std::optional<float> m_commutingCap;
    std::array<float, kMostScopes> m_yearSums{};
    float m_privateCommuting = 0.0f;
    // Each calendar year is rounded on its own; their sum is not rounded again.
    std::array<float, kMostScopes> m_sums{};
};

float TripCostSum(VehicleRecords& records, DateRecord begin, DateRecord end, std::int16_t scope);
// 0 or less.
float TripIncomeSum(VehicleRecords& records, DateRecord begin, DateRecord end, std::int16_t scope);
// TripCostSum and TripIncomeSum of the scopes kScopeAll, kScopeBusiness and
// kScopePrivate (by that number) in one walk over the trips; the figures
// are those of one call each.
struct TripMoneySums {
    float costs = 0.0f;
    float income = 0.0f;
};
std::array<TripMoneySums, 3> TripMoneyOfEveryScope(VehicleRecords& records, DateRecord begin, DateRecord end);
// The three of all trips of a period (kScopeAll), read in one pass: all 0
// when a file cannot be read.
struct TripTotals {
    float distance = 0.0f;
    float costs = 0.0f;
    float income = 0.0f;  // 0 or less
};
TripTotals AllTripTotals(VehicleRecords& records, DateRecord begin, DateRecord end);

// --- The same, each reading the files it needs ---------------------------------------

CalcResult<float> FuelCostSum(const CalcVehicle& vehicle, DateRecord begin, DateRecord end, std::int16_t fuelKind);
CalcResult<float> FuelLitreSum(const CalcVehicle& vehicle, DateRecord begin, DateRecord end, std::int16_t fuelKind);
CalcResult<float> MaintenanceCostSum(const CalcVehicle& vehicle, DateRecord begin, DateRecord end,
                                     std::int16_t scope);
CalcResult<float> OtherCostSum(const CalcVehicle& vehicle, DateRecord begin, DateRecord end, bool income,
                               std::int16_t scope);
CalcResult<float> PeriodicCostSum(const CalcVehicle& vehicle, DateRecord begin, DateRecord end, bool income,
                                  std::int16_t scope);
float DepreciationSum(const CalcVehicle& vehicle, DateRecord begin, DateRecord end);
float InterestSum(const CalcVehicle& vehicle, DateRecord begin, DateRecord end);
CalcResult<std::int32_t> LastOdometer(const CalcVehicle& vehicle, DateRecord begin, DateRecord end);
CalcResult<std::int32_t> FirstOdometer(const CalcVehicle& vehicle, DateRecord begin, DateRecord end);
CalcResult<std::int32_t> RefuelDistance(const CalcVehicle& vehicle, DateRecord begin, DateRecord end);
FullTankSearch FirstFullTank(const CalcVehicle& vehicle, DateRecord from, DateRecord end, std::int16_t fuelKind);
FullTankSearch LastFullTank(const CalcVehicle& vehicle, DateRecord begin, DateRecord end, std::int16_t fuelKind);
CalcResult<float> Consumption(const CalcVehicle& vehicle, DateRecord begin, DateRecord end, std::int16_t fuelKind);
CalcResult<float> ConsumptionBetween(const CalcVehicle& vehicle, const FuelRecordRef& first,
                                     const FuelRecordRef& last, std::int16_t fuelKind);
CalcResult<float> LitresBetween(const CalcVehicle& vehicle, const FuelRecordRef& first, const FuelRecordRef& last,
                                std::int16_t fuelKind);
std::int32_t PetrolDistanceBetween(const CalcVehicle& vehicle, const FuelRecordRef& first,
                                   const FuelRecordRef& last);
CalcResult<std::int32_t> RecordOdometer(const CalcVehicle& vehicle, const FuelRecordRef& ref);
CalcResult<float> RecordLitres(const CalcVehicle& vehicle, const FuelRecordRef& ref);
CalcResult<std::int32_t> RecordPetrolDistance(const CalcVehicle& vehicle, const FuelRecordRef& ref);
float TripDistance(const CalcVehicle& vehicle, DateRecord begin, DateRecord end, std::int16_t tripScope);
float TripCostSum(const CalcVehicle& vehicle, DateRecord begin, DateRecord end, std::int16_t scope);
float TripIncomeSum(const CalcVehicle& vehicle, DateRecord begin, DateRecord end, std::int16_t scope);

}  // namespace odavo
