#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace odavo {

// The trip log is closing when every trip starts at the reading where the
// trip before it ended (by date, then position). Readings are compared in
// tenths of the distance unit, taking each record's `decimals` into account.

// A reading in tenths; -1 stays -1 (not given).
std::int64_t ReadingTenths(std::int16_t decimals, std::int32_t reading);

// The start and end of a trip that takes part in the chain: one with both
// readings. A trip with only a distance has none.
struct ChainReadings {
    std::int64_t begin = 0;  // tenths
    std::int64_t end = 0;    // tenths
};
std::optional<ChainReadings> TripChainReadings(std::int16_t decimals, std::int32_t beginReading,
                                               std::int32_t endReading);

// How a start reading fits between the end of the trip before it and the
// start of the trip after it (either may be missing). Readings that run
// backwards come first, then a start that differs from the end before it.
enum class TripChainFit { Fits, BelowPrevious, AboveNext, Break };
TripChainFit FitTripChain(std::optional<std::int64_t> previousEnd, std::int64_t begin,
                          std::optional<std::int64_t> nextBegin);

// A reading in tenths as "86210,0".
std::string ChainReadingText(std::int64_t tenths);

}  // namespace odavo
