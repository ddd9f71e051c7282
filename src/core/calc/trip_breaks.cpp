#include "calc/trip_breaks.h"

#include "store/trip_chain.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace odavo {

namespace {

constexpr int kBreakLookBackMonths = 12;

}  // namespace

std::vector<TripBreak> FindTripBreaks(VehicleRecords& records, DateRecord begin, DateRecord end)
{
    begin.year = ExpandYear(begin.year);
    end.year = ExpandYear(end.year);
    std::vector<TripBreak> breaks;
    if (CompareDates(begin, end) > 0)
        return breaks;
    DateRecord month{1, begin.month, begin.year};
    for (int k = 0; k < kBreakLookBackMonths; ++k)
        PreviousMonth(month);
    const DateRecord lastMonth{1, end.month, end.year};
    std::optional<std::int64_t> previousEnd;
    for (; CompareDates(month, lastMonth) <= 0; NextMonth(month)) {
        const LoadedRecords<TripFigures>& file = records.trips(month.month, month.year);
        // By date, then position: a file out of date order is read in order.
        std::vector<const TripFigures*> trips;
        for (const TripFigures& t : file.records)
            trips.push_back(&t);
        std::stable_sort(trips.begin(), trips.end(),
                         [](const TripFigures* a, const TripFigures* b) { return a->date.day < b->date.day; });
        for (const TripFigures* t : trips) {
            const std::optional<ChainReadings> readings =
                TripChainReadings(t->decimals, t->beginReading, t->endReading);
            if (!readings)
                continue;
            const DateRecord date{t->date.day, month.month, month.year};
            const bool inPeriod = CompareDates(date, begin) >= 0 && CompareDates(date, end) <= 0;
            if (inPeriod && FitTripChain(previousEnd, readings->begin, std::nullopt) != TripChainFit::Fits)
                breaks.push_back({date, *previousEnd, readings->begin});
            previousEnd = readings->end;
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
