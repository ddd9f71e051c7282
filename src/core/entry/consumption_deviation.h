#pragma once

#include "calc/calc_vehicle.h"
#include "foundation/dates.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace odavo {

// The check that a new full tank of the main fuel does not move the
// consumption of the last two months further than the tolerance
// (`VerifyFuelUse`, percent). It catches a mistyped odometer reading or
// quantity, or a trip-counter value typed as an odometer reading.

// Answers of CheckConsumption.
inline constexpr int kConsumptionNotChecked = 0;  // no check possible: store
inline constexpr int kConsumptionStore = 1;       // within the band, or "Ja"
inline constexpr int kConsumptionDoNotStore = 2;  // the user goes back to correct it

// What the warning window shows.
struct ConsumptionDeviation {
    int percent = 0;
    float withoutNew = 0.0f;  // consumption without the new refuelling (distance per litre)
    float lower = 0.0f;
    float upper = 0.0f;
    float withNew = 0.0f;
    // The consumption unit shown beside the row captions ("km/kWh"); empty
    // for fuels, whose warning names no unit.
    std::string unit;
    bool electric = false;  // the quantity is kWh of a charge

    // "Het verbruik wijkt na verwerking ..." with line breaks.
    std::string warningText() const;
    // The list rows: label and value with 2 decimals, in the order shown.
    std::vector<std::pair<std::string, std::string>> rows() const;
    // The suggestion of the "Oplossingen" tab (with its leading blank).
    std::string suggestion() const;
};

struct ConsumptionAssessment {
    int result = kConsumptionNotChecked;  // 0 no check, 1 within the band, 2 outside it
    ConsumptionDeviation figures;         // filled when the figures could be computed
    bool outsideBand() const { return result == kConsumptionDoNotStore; }
};

// The figures without asking anyone. `date` is the new refuelling's date
// (a two-digit year is expanded), `litres` and `odometer` its values (the
// odometer already including a trip-counter addition). A record file that
// cannot be read makes the check impossible (result 0), never a refusal.
ConsumptionAssessment AssessConsumption(const CalcVehicle& vehicle, const DateRecord& date, float litres,
                                        float odometer, int tolerancePercent);

// Shows the warning and returns what the user pressed: 1 "Ja", 0 "Nee"
// (-1 when the window was closed without either).
using ConsumptionWarningPresenter = std::function<int(const ConsumptionDeviation&)>;

// The process-wide presenter of the warning (the program installs its
// window; nullptr or an empty function counts as "Nee").
void SetConsumptionWarningPresenter(ConsumptionWarningPresenter presenter);

// The whole check: 0 no check possible, 1 store, 2 do not store. Outside
// the band the warning is shown; "Ja" gives 1, anything else 2. When the
// session ends the program nothing is shown and the refuelling is stored.
int CheckConsumption(const CalcVehicle& vehicle, const DateRecord& date, float litres, float odometer,
                     int tolerancePercent);

}  // namespace odavo
