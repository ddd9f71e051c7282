#include "calc/trip_breaks.h"

#include "store/trip_chain.h"
#include "store/trip_record.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace odavo {

namespace {

constexpr int kBreakLookBackMonths = 12;

// The trips of a month by date, then position: a file out of date order is
// read in order.
std::vector<const TripFigures*> tripsInDayOrder(std::span<const TripFigures> file)
{
    std::vector<const TripFigures*> trips;
    trips.reserve(file.size());
    for (const TripFigures& t : file)
        trips.push_back(&t);
    std::stable_sort(trips.begin(), trips.end(),
                     [](const TripFigures* a, const TripFigures* b) { return a->date.day < b->date.day; });
    return trips;
}

// The end reading of the last trip with readings of a month's file, by date
// and then position: the latest day, and of the trips of that day the one
// stored last. One pass, as the file is read, without putting it in order.
class LastChainEnd {
public:
    void meet(std::int16_t day, std::int16_t decimals, std::int32_t beginReading, std::int32_t endReading)
    {
        const std::optional<ChainReadings> readings = TripChainReadings(decimals, beginReading, endReading);
        if (readings && (!m_end || day >= m_day)) {
            m_end = readings->end;
            m_day = day;
        }
    }
    std::optional<std::int64_t> end() const { return m_end; }

private:
    std::optional<std::int64_t> m_end;
    std::int16_t m_day = 0;
};

// The end reading of the last trip with readings in the months before
// `begin`'s month, looking back at most kBreakLookBackMonths: from the
// nearest month back, so that a trip log kept every month reads one file of
// the months before rather than a year of them. Of a file whose bytes come
// with it only a trip's day and readings are read.
std::optional<std::int64_t> endBefore(VehicleRecords& records, const DateRecord& begin)
{
    DateRecord month{1, begin.month, begin.year};
    for (int k = 0; k < kBreakLookBackMonths; ++k) {
        PreviousMonth(month);
        const LoadedRecords<TripFigures>& file = records.tripBytes(month.month, month.year);
        LastChainEnd last;
        if (file.bytes && file.records.empty()) {
            const std::string_view bytes = file.bytes->view();
            for (std::size_t at = 0; at + TripRecord::kLength <= bytes.size(); at += TripRecord::kLength) {
                const TripReadings t = TripReadings::read(bytes.substr(at, TripRecord::kLength));
                last.meet(t.day, t.decimals, t.beginReading, t.endReading);
            }
        } else {
            for (const TripFigures& t : file.records)
                last.meet(t.date.day, t.decimals, t.beginReading, t.endReading);
        }
        if (last.end())
            return last.end();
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

// Part of the walk of a month's trips: a call for each trip cost more than
// the test it makes.
[[gnu::always_inline]] inline void TripBreakWalk::meet(const TripFigures& t, int month, int year,
                                                        std::int32_t monthDay)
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

void TripBreakWalk::addMonth(std::span<const TripFigures> trips, int month, int year)
{
    const std::int32_t monthDay =
        DayNumber(DateRecord{0, static_cast<std::int16_t>(month), static_cast<std::int16_t>(year)});
    // A file kept in day order, as the program writes it, is walked as it is.
    if (std::is_sorted(trips.begin(), trips.end(),
                       [](const TripFigures& a, const TripFigures& b) { return a.date.day < b.date.day; })) {
        for (const TripFigures& t : trips)
            meet(t, month, year, monthDay);
    } else {
        for (const TripFigures* t : tripsInDayOrder(trips))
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
        walk.addMonth(records.trips(month.month, month.year).records, month.month, month.year);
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
