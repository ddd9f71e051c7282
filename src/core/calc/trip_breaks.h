#pragma once

#include "calc/vehicle_records.h"
#include "foundation/dates.h"

#include <cstdint>
#include <vector>

namespace odavo {

// A break in the closing trip log: a trip whose start reading differs from
// the end reading of the trip before it (by date, then position in its
// file; trips without both readings are passed by).
struct TripBreak {
    DateRecord date;                 // of the trip that starts elsewhere, four-digit year
    std::int64_t previousEnd = 0;    // tenths of the distance unit
    std::int64_t begin = 0;          // tenths
    std::int64_t differenceTenths() const { return begin - previousEnd; }
};

// The breaks of the trips dated begin..end (both included). The trip before
// the first one of the period is looked for up to twelve months earlier.
std::vector<TripBreak> FindTripBreaks(VehicleRecords& records, DateRecord begin, DateRecord end);

// The distance the breaks leave unaccounted for: the sum of their
// differences taken without sign, in distance units.
float TripBreakDistance(const std::vector<TripBreak>& breaks);

}  // namespace odavo
