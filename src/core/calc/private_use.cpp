#include "calc/private_use.h"

#include <array>

namespace odavo {

namespace {

struct CategoryRow {
    std::int32_t limit;       // 0 for the open-ended last category
    std::int16_t percentage;
};

constexpr std::array<CategoryRow, 4> kRules2001 = {{{500, 0}, {4000, 15}, {7000, 20}, {0, 25}}};
constexpr std::array<CategoryRow, 5> kRulesFrom2002 = {{{500, 0}, {3000, 10}, {6000, 15}, {8000, 20}, {0, 25}}};

// The row of a category, or nullptr when the year has no such category.
const CategoryRow* findRow(std::int16_t category, std::int16_t year)
{
    if (category < 1)
        return nullptr;
    if (year == 2001)
        return category <= static_cast<std::int16_t>(kRules2001.size()) ? &kRules2001[category - 1] : nullptr;
    if (year >= 2002)
        return category <= static_cast<std::int16_t>(kRulesFrom2002.size()) ? &kRulesFrom2002[category - 1]
                                                                           : nullptr;
    return nullptr;
}

}  // namespace

std::int16_t AdditionCategoryCount(std::int16_t year)
{
    if (year <= 2000)
        return 0;
    return year == 2001 ? static_cast<std::int16_t>(kRules2001.size())
                        : static_cast<std::int16_t>(kRulesFrom2002.size());
}

std::int32_t AdditionCategoryLimit(std::int16_t category, std::int16_t year)
{
    const CategoryRow* row = findRow(category, year);
    return row ? row->limit : 0;
}

std::int16_t AdditionCategory(float privateDistance, std::int16_t year)
{
    if (year <= 2000)
        return 0;
    const std::int16_t count = AdditionCategoryCount(year);
    for (std::int16_t c = 1; c < count; ++c)
        if (static_cast<float>(AdditionCategoryLimit(c, year)) >= privateDistance)
            return c;
    return count;
}

std::int16_t AdditionPercentage(std::int16_t category, std::int16_t year)
{
    const CategoryRow* row = findRow(category, year);
    return row ? row->percentage : 0;
}

float CommutingFactor(std::int16_t year)
{
    return year < 2002 ? 1.0f : 0.33333334f;
}

}  // namespace odavo
