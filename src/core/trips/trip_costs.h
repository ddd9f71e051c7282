#pragma once

#include "trips/trip_entry.h"

#include <optional>
#include <string>

namespace odavo {

// Money per trip: a rate per distance unit or one fixed amount, expense or
// income, chosen in the cost window `frmKmSpecCosts` and remembered per
// vehicle (`CostsPerKm`, `CostsType`, `AutoCPK`, `KmSpecInkomsten`).

// The money a new trip starts with: nothing, or the remembered rate when
// `AutoCPK` is "yes" and the rate is above 0.
TripMoney NewTripMoney();

// The cost window's fields.
struct TripCostFields {
    bool rateSelected = true;  // optFixed(0) "&Kosten per kilometer:"; else optFixed(1) "&Vast bedrag:"
    std::string rateText;      // txtCostsPerKm
    std::string fixedText;     // txtFixedCosts
    bool income = false;       // optUitgavenInkomsten(1) "&Inkomsten"
    bool autoRate = false;     // chkAutoCPK
};

// What the window shows for the money of the trip being entered.
TripCostFields FillTripCostFields(const TripMoney& money);

// OK: the money for the trip, and the vehicle's remembered choice updated.
// Amounts are read with a decimal comma as everywhere else ("12,50" is 12.50)
// and an empty field is 0. A chosen field holding anything but a number is
// refused with its message, and nothing is remembered: nullopt (the window
// stays open on that field).
std::optional<TripMoney> ConfirmTripCostFields(const TripCostFields& fields);
std::string InvalidTripRateMessage();
std::string InvalidTripAmountMessage();

// The caption of the rate option and the rate label for the vehicle's unit.
std::string RateOptionCaption(bool usesMiles);
std::string RateLabelCaption(bool usesMiles);

}  // namespace odavo
