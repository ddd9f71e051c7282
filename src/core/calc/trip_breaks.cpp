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

TripBreakWalk::TripBreakWalk(VehicleRecords& records, DateRecord begin, DateRecord end)
{
    begin.year = ExpandYear(begin.year);
    end.year = ExpandYear(end.year);
    if (CompareDates(begin, end) > 0)
        return;
    m_previousEnd = endBefore(records, begin);
    m_firstDay = DayNumber(begin);
    m_lastDay = DayNumber(end);
}

void TripBreakWalk::meet(const TripFigures& t, int month, int year, std::int32_t monthDay)
{
    const std::optional<ChainReadings> readings = TripChainReadings(t.decimals, t.beginReading, t.endReading);
    if (!readings)
        return;
    // A date's day number is its month's day number plus its day, damaged
    // days included: one addition per trip instead of two comparisons.
    const std::int32_t day = monthDay + t.date.day;
    if (day >= m_firstDay && day <= m_lastDay &&
        FitTripChain(m_previousEnd, readings->begin, std::nullopt) != TripChainFit::Fits)
        m_breaks.push_back({DateRecord{t.date.day, static_cast<std::int16_t>(month), static_cast<std::int16_t>(year)},
                            *m_previousEnd, readings->begin});
    m_previousEnd = readings->end;
}

void TripBreakWalk::addMonth(const LoadedRecords<TripFigures>& file, int month, int year)
{
    const std::int32_t monthDay =
        DayNumber(DateRecord{0, static_cast<std::int16_t>(month), static_cast<std::int16_t>(year)});
    // A file kept in day order, as the program writes it, is walked as it is.
    if (std::is_sorted(file.records.begin(), file.records.end(),
                       [](const TripFigures& a, const TripFigures& b) { return a.date.day < b.date.day; })) {
        for (const TripFigures& t : file.records)
            meet(t, month, year, monthDay);
    } else {
        for (const TripFigures* t : tripsInDayOrder(file))
            meet(*t, month, year, monthDay);
    }
}

std::vector<TripBreak> FindTripBreaks(VehicleRecords& records, DateRecord begin, DateRecord end)
{
    begin.year = ExpandYear(begin.year);
    end.year = ExpandYear(end.year);
    if (CompareDates(begin, end) > 0)
        return {};
    TripBreakWalk walk(records, begin, end);
    const DateRecord lastMonth{1, end.month, end.year};
    for (DateRecord month{1, begin.month, begin.year}; CompareDates(month, lastMonth) <= 0; NextMonth(month))
        walk.addMonth(records.trips(month.month, month.year), month.month, month.year);
    return walk.take();
}

float TripBreakDistance(const std::vector<TripBreak>& breaks)
{
    std::int64_t tenths = 0;
    for (const TripBreak& b : breaks)
        tenths += std::llabs(b.differenceTenths());
    return static_cast<float>(static_cast<double>(tenths) / 10.0);
}

}  // namespace odavo
