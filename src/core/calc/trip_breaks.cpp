#include "calc/trip_breaks.h"

#include "store/trip_chain.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace odavo {

namespace {

constexpr int kBreakLookBackMonths = 12;

// The trips of a month by date, then position: a file out of date order is
// read in order.
std::vector<const TripFigures*> tripsInDayOrder(const LoadedRecords<TripFigures>& file)
{
    std::vector<const TripFigures*> trips;
    trips.reserve(file.records.size());
    for (const TripFigures& t : file.records)
        trips.push_back(&t);
    std::stable_sort(trips.begin(), trips.end(),
                     [](const TripFigures* a, const TripFigures* b) { return a->date.day < b->date.day; });
    return trips;
}

// The end reading of the last trip with readings in the months before
// `begin`'s month, looking back at most kBreakLookBackMonths: from the
// nearest month back, so that a trip log kept every month reads one file of
// the months before rather than a year of them.
std::optional<std::int64_t> endBefore(VehicleRecords& records, const DateRecord& begin)
{
    DateRecord month{1, begin.month, begin.year};
    for (int k = 0; k < kBreakLookBackMonths; ++k) {
        PreviousMonth(month);
        const std::vector<const TripFigures*> trips = tripsInDayOrder(records.trips(month.month, month.year));
        for (auto t = trips.rbegin(); t != trips.rend(); ++t)
            if (const std::optional<ChainReadings> readings =
                    TripChainReadings((*t)->decimals, (*t)->beginReading, (*t)->endReading))
                return readings->end;
    }
    return std::nullopt;
}

}  // namespace

std::vector<TripBreak> FindTripBreaks(VehicleRecords& records, DateRecord begin, DateRecord end)
{
    begin.year = ExpandYear(begin.year);
    end.year = ExpandYear(end.year);
    std::vector<TripBreak> breaks;
    if (CompareDates(begin, end) > 0)
        return breaks;
    std::optional<std::int64_t> previousEnd = endBefore(records, begin);
    // A date's day number is its month's day number plus its day, damaged
    // days included: one addition per trip instead of two comparisons.
    const std::int32_t firstDay = DayNumber(begin), lastDay = DayNumber(end);
    const DateRecord lastMonth{1, end.month, end.year};
    for (DateRecord month{1, begin.month, begin.year}; CompareDates(month, lastMonth) <= 0; NextMonth(month)) {
        const std::int32_t monthDay = DayNumber(DateRecord{0, month.month, month.year});
        const auto meet = [&](const TripFigures& t) {
            const std::optional<ChainReadings> readings = TripChainReadings(t.decimals, t.beginReading, t.endReading);
            if (!readings)
                return;
            const std::int32_t day = monthDay + t.date.day;
            if (day >= firstDay && day <= lastDay &&
                FitTripChain(previousEnd, readings->begin, std::nullopt) != TripChainFit::Fits)
                breaks.push_back({DateRecord{t.date.day, month.month, month.year}, *previousEnd, readings->begin});
            previousEnd = readings->end;
        };
        const LoadedRecords<TripFigures>& file = records.trips(month.month, month.year);
        // A file kept in day order, as the program writes it, is walked as it is.
        if (std::is_sorted(file.records.begin(), file.records.end(),
                           [](const TripFigures& a, const TripFigures& b) { return a.date.day < b.date.day; })) {
            for (const TripFigures& t : file.records)
                meet(t);
        } else {
            for (const TripFigures* t : tripsInDayOrder(file))
                meet(*t);
        }
    }
    return breaks;
}

float TripBreakDistance(const std::vector<TripBreak>& breaks)
{
    std::int64_t tenths = 0;
    for (const TripBreak& b : breaks)
        tenths += std::llabs(b.differenceTenths());
    return static_cast<float>(static_cast<double>(tenths) / 10.0);
}

}  // namespace odavo
