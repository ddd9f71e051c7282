#include "calc/private_use.h"

#include <gtest/gtest.h>

namespace odavo {
namespace {

TEST(PrivateUse, AdditionCategoryAndPercentage)
{
    struct Case {
        float distance;
        std::int16_t year;
        std::int16_t category;
        std::int16_t percentage;
    };
    const Case cases[] = {
        {4000.0f, 2001, 2, 15}, {4000.0f, 2002, 3, 15}, {9000.0f, 2002, 5, 25}, {100.0f, 2003, 1, 0},
        {500.0f, 2002, 1, 0},   {500.1f, 2002, 2, 10},  {7000.5f, 2001, 4, 25}, {7000.0f, 2001, 3, 20},
        {8000.0f, 2004, 4, 20}, {0.0f, 2001, 1, 0},     {12345.0f, 2000, 0, 0}, {100.0f, 1999, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " in " << c.year);
        const std::int16_t category = AdditionCategory(c.distance, c.year);
        EXPECT_EQ(category, c.category);
        EXPECT_EQ(AdditionPercentage(category, c.year), c.percentage);
    }
}

TEST(PrivateUse, CategoryCountsLimitsAndOutsideTheTable)
{
    EXPECT_EQ(AdditionCategoryCount(2000), 0);
    EXPECT_EQ(AdditionCategoryCount(2001), 4);
    EXPECT_EQ(AdditionCategoryCount(2010), 5);
    EXPECT_EQ(AdditionCategoryLimit(4, 2001), 0);
    EXPECT_EQ(AdditionCategoryLimit(5, 2002), 0);
    EXPECT_EQ(AdditionCategoryLimit(2, 2001), 4000);
    EXPECT_EQ(AdditionCategoryLimit(3, 2002), 6000);
    EXPECT_EQ(AdditionCategoryLimit(1, 2000), 0);
    EXPECT_EQ(AdditionCategoryLimit(6, 2002), 0);
    EXPECT_EQ(AdditionCategoryLimit(0, 2002), 0);
    EXPECT_EQ(AdditionPercentage(5, 2001), 0);
    EXPECT_EQ(AdditionPercentage(-1, 2003), 0);
    EXPECT_EQ(AdditionPercentage(4, 2000), 0);
}

TEST(PrivateUse, CommutingFactor)
{
    EXPECT_EQ(CommutingFactor(2001), 1.0f);
    EXPECT_EQ(CommutingFactor(1990), 1.0f);
    EXPECT_EQ(CommutingFactor(2002), 0.33333334f);
    EXPECT_EQ(CommutingFactor(2005), 0.33333334f);
}

}  // namespace
}  // namespace odavo
