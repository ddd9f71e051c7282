#pragma once

#include "calc/vehicle_records.h"
#include "foundation/dates.h"

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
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

// FindTripBreaks over a walk that the caller makes of the period's trip
// files, for a caller that walks them for more than the breaks: every month
// of the period in order. FindTripBreaks walks the files through it, so both
// find the same breaks.
class TripBreakWalk {
public:
    // Looks in `records` for the trip before the period.
    TripBreakWalk(VehicleRecords& records, DateRecord begin, DateRecord end);
    // The trips of the file of `month` (1..12) of `year` (four digits), in
    // the file's order.
    void addMonth(std::span<const TripFigures> trips, int month, int year);
    std::vector<TripBreak> take() { return std::move(m_breaks); }

private:
    void meet(const TripFigures& trip, int month, int year, std::int32_t monthDay);

    std::optional<std::int64_t> m_previousEnd;
    std::int32_t m_firstDay = 0, m_lastDay = -1;
    std::vector<TripBreak> m_breaks;
};

// The distance the breaks leave unaccounted for: the sum of their
// differences taken without sign, in distance units.
float TripBreakDistance(const std::vector<TripBreak>& breaks);

}  // namespace odavo
