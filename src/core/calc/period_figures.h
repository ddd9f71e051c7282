#pragma once

#include "calc/calc_vehicle.h"
#include "calc/period_snapshot.h"
#include "foundation/dates.h"

#include <string>
#include <vector>

namespace odavo {

// One figure of the period overview, labelled as "Name(arguments)".
struct PeriodFigure {
    std::string label;
    double value = 0.0;  // the float or whole number, exactly
    bool whole = false;  // an odometer or distance in whole units
    int decimals = 2;
};

// All figures of a period in a fixed order: fuel costs and litres, other
// costs and income, period-related costs, depreciation, interest, odometers,
// consumption and the trip log. `ok` false (with `error`) when a record file
// could not be read.
struct PeriodFigures {
    bool ok = true;
    std::string error;
    std::vector<PeriodFigure> figures;
};

PeriodFigures ComputePeriodFigures(PeriodSnapshot& snapshot);
// The same figures, each function reading its files on its own.
PeriodFigures ComputePeriodFiguresStandAlone(const CalcVehicle& vehicle, DateRecord begin, DateRecord end);

// "Label: value" lines, "." as decimal point, no thousands separator.
std::string FormatFigureValue(const PeriodFigure& figure);
std::string FormatPeriodFigures(const PeriodFigures& figures);

}  // namespace odavo
