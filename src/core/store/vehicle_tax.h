#pragma once

#include "foundation/dates.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace odavo {

class IniFile;

// The vehicle's tax data for the addition for private use, kept in the
// section [tax] of its configuration file (readers that do not know the
// section pass it by). Amounts are stored with "." and two decimals, dates
// as storage text; a key that is missing or damaged reads as not given.
namespace tax_key {
inline constexpr const char* kSection = "tax";
inline constexpr const char* kCatalogueValue = "CatalogueValue";
inline constexpr const char* kAdditionRate = "AdditionRate";
inline constexpr const char* kReducedRate = "ReducedRate";
inline constexpr const char* kReducedRateCap = "ReducedRateCap";
inline constexpr const char* kFirstAdmission = "FirstAdmission";
inline constexpr const char* kAvailableFrom = "AvailableFrom";
inline constexpr const char* kOwnContribution = "OwnContribution";
}  // namespace tax_key

inline constexpr std::int16_t kDefaultAdditionRate = 22;
inline constexpr std::int16_t kMaxAdditionRate = 35;
inline constexpr double kMaxTaxAmount = 10000000.0;

struct VehicleTaxData {
    std::optional<double> catalogueValue;
    std::optional<std::int16_t> additionRate;     // the vehicle's percentage
    std::optional<std::int16_t> reducedRate;      // up to reducedRateCap
    std::optional<double> reducedRateCap;         // none: the whole value
    std::optional<DateRecord> firstAdmission;     // four-digit year
    std::optional<DateRecord> availableFrom;      // four-digit year
    double ownContribution = 0.0;                 // paid to the employer per year

    friend bool operator==(const VehicleTaxData&, const VehicleTaxData&) = default;
};

VehicleTaxData ReadVehicleTaxData(const std::filesystem::path& iniFile);
VehicleTaxData ReadVehicleTaxData(const IniFile& ini);

// Puts every key of the section into `ini` (a value not given is written
// empty), so one save of the file stores it with the rest.
void PutVehicleTaxData(IniFile& ini, const VehicleTaxData& data);

// The last day the rate fixed at the first admission holds: 60 months from
// the first day of the month after the admission.
DateRecord AdditionRateFixedUntil(const DateRecord& firstAdmission);

}  // namespace odavo
