#pragma once

#include <cstdint>

namespace odavo {

// The Dutch tax rules for private use of a business vehicle: the addition
// categories of the private distance driven in one calendar year, and the
// part of a commuting trip that counts as private. Years are four-digit;
// distances are in the vehicle's unit, unchanged (also for miles).

// 0 up to 2000, 4 in 2001, 5 from 2002.
std::int16_t AdditionCategoryCount(std::int16_t year);

// Upper limit (inclusive) of a category; 0 for the last category, for a
// category outside the table and for years before 2001.
std::int32_t AdditionCategoryLimit(std::int16_t category, std::int16_t year);

// The category a private distance falls into; 0 up to 2000.
std::int16_t AdditionCategory(float privateDistance, std::int16_t year);

// The addition percentage of a category; 0 for category 1, for a category
// outside the table and for years before 2001.
std::int16_t AdditionPercentage(std::int16_t category, std::int16_t year);

// The factor applied to the part of a commuting trip that may count as
// private: 1 before 2002, one third (as the float 0.33333334) from 2002.
float CommutingFactor(std::int16_t year);

}  // namespace odavo
