#include "store/trip_chain.h"

#include <cstdlib>

namespace odavo {

std::int64_t ReadingTenths(std::int16_t decimals, std::int32_t reading)
{
    if (reading < 0)
        return -1;
    return decimals == 1 ? reading : static_cast<std::int64_t>(reading) * 10;
}

std::optional<ChainReadings> TripChainReadings(std::int16_t decimals, std::int32_t beginReading,
                                               std::int32_t endReading)
{
    // The same test as the distance of a trip: an end of 0 is no reading.
    if (beginReading < 0 || endReading <= 0)
        return std::nullopt;
    return ChainReadings{ReadingTenths(decimals, beginReading), ReadingTenths(decimals, endReading)};
}

TripChainFit FitTripChain(std::optional<std::int64_t> previousEnd, std::int64_t begin,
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

std::string ChainReadingText(std::int64_t tenths)
{
    const std::int64_t whole = std::llabs(tenths) / 10;
    const std::int64_t tenth = std::llabs(tenths) % 10;
    return std::string(tenths < 0 ? "-" : "") + std::to_string(whole) + "," + std::to_string(tenth);
}

}  // namespace odavo
