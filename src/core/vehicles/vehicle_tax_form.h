#pragma once

#include "store/vehicle_tax.h"

#include <optional>
#include <string>
#include <string_view>

namespace odavo {

// The tax fields of a business vehicle as the "Fiscaal" tab of the vehicle
// settings window and the new-vehicle wizard show them: amounts with a
// decimal comma, percentages as whole numbers, dates as display text; an
// empty field is "not given".
struct VehicleTaxForm {
    std::string catalogueValue;   // txtCatalogueValue
    std::string additionRate;     // txtAdditionRate
    std::string reducedRate;      // txtReducedRate
    std::string reducedRateCap;   // txtReducedRateCap
    std::string firstAdmission;   // mskFirstAdmission
    std::string availableFrom;    // mskAvailableFrom
    std::string ownContribution;  // txtOwnContribution
};

enum class TaxField {
    None,
    CatalogueValue,
    AdditionRate,
    ReducedRate,
    ReducedRateCap,
    FirstAdmission,
    AvailableFrom,
    OwnContribution
};

// The form for stored data; a vehicle without its own percentage shows the
// standard one of `currentYear`.
VehicleTaxForm VehicleTaxFormFor(const VehicleTaxData& data, int currentYear);

// Checks every field in the order of the form; the first refusal shows its
// message (OK, information icon) and names the field.
struct TaxFormCheck {
    std::optional<VehicleTaxData> data;
    TaxField field = TaxField::None;
};
TaxFormCheck CheckVehicleTaxForm(const VehicleTaxForm& form);

// "Dit percentage geldt tot en met 31-03-2028." for a valid first admission
// date text, else "".
std::string RateFixedUntilText(std::string_view firstAdmissionText);

// The reduced rate and cap of a zero-emission car by its first admission
// date text, as the form fills them in: "" when the date is not valid or the
// year has no reduced rate.
struct ZeroEmissionFormRates {
    std::string reducedRate;
    std::string reducedRateCap;
};
std::optional<ZeroEmissionFormRates> ZeroEmissionFormRatesFor(std::string_view firstAdmissionText);

// The messages (exact texts).
std::string TaxPercentageMessage(std::string_view field, std::string_view text);
std::string TaxAmountMessage(std::string_view field, std::string_view text);
std::string TaxDateMessage(std::string_view field, std::string_view text);
std::string TaxCapWithoutRateMessage();

}  // namespace odavo
