/*
 * Generates the demo vehicle twice, with 2005 and with 2079 as its last year, and decodes every
 * record of its periodic-cost file. Each record's dates must parse, must not end before they
 * start, and must stay within a year of the last year. For 2079 the end year may not exceed 2079
 * itself.
 */
#include "calc/demo_vehicle.h"
#include "store/periodic_cost_record.h"
#include "store/record_codec.h"
#include "test_env.h"

#include <gtest/gtest.h>

namespace odavo {
namespace {

// Every period-related cost of the demo covers a real span that lies within
// the years the two-digit storage dates can hold.
TEST(DemoVehicle, PeriodRelatedCostsNeverEndBeforeTheyStart)
{
    for (int lastYear : {2005, 2079}) {
        SCOPED_TRACE(lastYear);
        test::TestEnvironment env;
        const DemoResult demo = WriteDemoVehicle(env.dataFolder(), DemoOptions{2, 3, false, lastYear});
        ASSERT_TRUE(demo.ok) << demo.error;
        const std::string bytes = test::ReadAll(demo.vehicleFolder / "PERIODK.DTB");
        // The file must hold only whole fixed-length records and at least one of them.
        ASSERT_EQ(bytes.size() % PeriodicCostRecord::kLength, 0u);
        ASSERT_GT(bytes.size(), 0u);
        for (std::size_t at = 0; at < bytes.size(); at += PeriodicCostRecord::kLength) {
            const PeriodicCostRecord r =
                PeriodicCostRecord::decode(std::string_view(bytes).substr(at, PeriodicCostRecord::kLength));
            const std::optional<DateRecord> from = ParseStorageDate(r.fromDate);
            const std::optional<DateRecord> to = ParseStorageDate(r.toDate);
            ASSERT_TRUE(from && to) << r.fromDate << " " << r.toDate;
            EXPECT_LE(CompareDates(*from, *to), 0) << r.description << " " << r.fromDate << " " << r.toDate;
            // A start year is no earlier than the year before the last year.
            EXPECT_GE(ExpandYear(from->year), lastYear - 1);
            // An end year may reach one past the last year, except at 2079, where it stops at
            // 2079.
            EXPECT_LE(ExpandYear(to->year), lastYear == 2079 ? 2079 : lastYear + 1);
        }
    }
}

}  // namespace
}  // namespace odavo
