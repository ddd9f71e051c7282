/*
 * Formats a reading held in tenths as whole units, a comma and the tenth, so -15 gives "-1,5".
 */
#include "store/trip_chain.h"

#include <cstdlib>

namespace odavo {

std::string ChainReadingText(std::int64_t tenths)
{
    const std::int64_t whole = std::llabs(tenths) / 10;
    const std::int64_t tenth = std::llabs(tenths) % 10;
    return std::string(tenths < 0 ? "-" : "") + std::to_string(whole) + "," + std::to_string(tenth);
}

}  // namespace odavo
