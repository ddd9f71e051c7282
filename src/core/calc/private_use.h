#pragma once

#include "foundation/dates.h"
#include "store/vehicle_tax.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace odavo {

// The Dutch tax rules for private use of a business vehicle, by calendar
// year: the addition categories of the private distance driven in a year,
// the part of a commuting trip that counts as private, the reduced rates of
// zero-emission cars and the tax-free allowance per km. Each rule is a table
// with one row per change of law. Years are four-digit; distances are in the
// vehicle's unit, unchanged (also for miles).
//
// Up to 2003 the private distance falls into tiers and part of a long
// commuting trip counts as private. From 2004 commuting is business travel
// and there are two categories: private distance up to the year's limit (500
// for a whole year) adds nothing, above it the vehicle's percentage of the
// catalogue value is added.

// 0 up to 2000, 4 in 2001, 5 in 2002 and 2003, 2 from 2004.
std::int16_t AdditionCategoryCount(std::int16_t year);

// Upper limit (inclusive) of a category for a whole year; 0 for the last
// category, for a category outside the table and for years before 2001.
std::int32_t AdditionCategoryLimit(std::int16_t category, std::int16_t year);

// The category a private distance falls into for a whole year; 0 up to 2000.
std::int16_t AdditionCategory(float privateDistance, std::int16_t year);

// The addition percentage of a category; 0 for category 1, for a category
// outside the table and for years before 2001. From 2004 the last category
// gives the year's standard percentage (a vehicle may have its own).
std::int16_t AdditionPercentage(std::int16_t category, std::int16_t year);

// The factor applied to the part of a commuting trip that may count as
// private: 1 before 2002, one third (as the float 0.33333334) in 2002 and
// 2003, 0 from 2004.
float CommutingFactor(std::int16_t year);

// The private part of commuting above which the excess moves back to
// business within one calendar year (5500 in 2002 and 2003); empty in years
// without such a cap.
std::optional<float> CommutingPrivateCap(std::int16_t year);

// True from 2004: the year knows only "up to the limit" and "above it".
bool UsesAdditionLimit(int year);

// 365 or 366.
int DaysInYear(int year);

// The private distance allowed without addition for a vehicle available
// `daysAvailable` days of the year: 500 × days / days in the year, rounded
// to one decimal (ties to even). Years before 2004 keep their whole-year
// first limit (500).
float PrivateDistanceLimit(int year, int daysAvailable);

// The standard addition percentage of a year from 2004 (22 in 2004–2007, 25
// in 2008–2016, 22 from 2017); 0 before 2004.
std::int16_t StandardAdditionRate(int year);

// The reduced rate of a zero-emission car, fixed for 60 months from its
// first admission, by the year of that admission. `cap` is the part of the
// catalogue value the reduced rate applies to; above it the standard rate
// of that year applies. A cap of 0 means the whole catalogue value.
struct ReducedAdditionRate {
    std::int16_t rate = 0;
    double cap = 0.0;
};
// Empty when a zero-emission car admitted that year has no reduced rate.
std::optional<ReducedAdditionRate> ZeroEmissionAdditionRate(int yearOfFirstAdmission);

// How long a rate holds after the first admission.
inline constexpr int kAdditionRateFixedMonths = 60;

// The tax-free allowance per km for business travel with a private car:
// 0.19 up to 2022, 0.21 in 2023, 0.23 from 2024.
double TaxFreeAllowancePerKm(int year);

// The addition of a calendar year from 2004.
struct AdditionPart {
    std::int16_t rate = 0;
    double base = 0.0;    // the part of the catalogue value the rate applies to
    double amount = 0.0;  // rate × base × days available / days in the year
};
struct YearAddition {
    bool due = false;                    // the private distance exceeds the limit
    bool catalogueValueMissing = false;  // due, but the amount cannot be computed
    std::vector<AdditionPart> parts;     // the reduced rate first
    double ownContribution = 0.0;
    double total = 0.0;                  // the parts minus the own contribution, never below 0
};

// The percentages that apply to a vehicle in a year, the reduced one first:
// the vehicle's own percentage (the year's standard one when it has none),
// below it the reduced percentage up to its cap. Without a catalogue value a
// capped reduced rate still gives both.
std::vector<std::int16_t> VehicleAdditionRates(const VehicleTaxData& tax, int year);

// Amounts are rounded to cents (ties to even).
YearAddition ComputeYearAddition(const VehicleTaxData& tax, int year, float privateDistance, float limit,
                                 int daysAvailable);

// Number formats of the tax texts: decimal comma, no thousands separator.
std::string TaxDistanceText(float distance);   // one decimal
std::string TaxMoneyText(double amount);       // two decimals
std::string TaxDateText(const DateRecord& date);  // dd-mm-yyyy

}  // namespace odavo
