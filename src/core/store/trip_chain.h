#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace odavo {

// The trip log is closing when every trip starts at the reading where the
// trip before it ended (by date, then position). Readings are compared in
// tenths of the distance unit, taking each record's `decimals` into account.

// A reading in tenths; -1 stays -1 (not given).
inline std::int64_t ReadingTenths(std::int16_t decimals, std::int32_t reading)
{
    if (reading < 0)
        return -1;
    return decimals == 1 ? reading : static_cast<std::int64_t>(reading) * 10;
}

// The start and end of a trip that takes part in the chain: one with both
// readings. A trip with only a distance has none.
struct ChainReadings {
    std::int64_t begin = 0;  // tenths
    std::int64_t end = 0;    // tenths
};
// Inline, as these are asked of every trip of a report.
inline std::optional<ChainReadings> TripChainReadings(std::int16_t decimals, std::int32_t beginReading,
                                                      std::int32_t endReading)
{
    // The same test as the distance of a trip: an end of 0 is no reading.
    if (beginReading < 0 || endReading <= 0)
        return std::nullopt;
    return ChainReadings{ReadingTenths(decimals, beginReading), ReadingTenths(decimals, endReading)};
}

// How a start reading fits between the end of the trip before it and the
// start of the trip after it (either may be missing). Readings that run
// backwards come first, then a start that differs from the end before it.
enum class TripChainFit { Fits, BelowPrevious, AboveNext, Break };
inline TripChainFit FitTripChain(std::optional<std::int64_t> previousEnd, std::int64_t begin,
                                 std::optional<std::int64_t> nextBegin)
{
    if (previousEnd && begin < *previousEnd)
        return TripChainFit::BelowPrevious;
    if (nextBegin && begin > *nextBegin)
        return TripChainFit::AboveNext;
    if (previousEnd && begin != *previousEnd)
        return TripChainFit::Break;
    return TripChainFit::Fits;
}

// A reading in tenths as "86210,0".
std::string ChainReadingText(std::int64_t tenths);

}  // namespace odavo
