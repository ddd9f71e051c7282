/*
 * Checks how computed graph values become a drawing plan. PlanGraph takes the values per interval,
 * the domain, the options and the vehicle. It settles the y range and five axis labels, the points
 * and lines of each selected series, the x marks with month letters and end labels, and whether
 * any value passed a manual range. RangeInUse and ValueHeight expose the range and the heights on
 * their own, and PlanLegend lays out one row per drawn series. Positions use the graph_frame
 * constants, with x running from 720 to 5400.
 */
#include "graphs/graph_plan.h"

#include <gtest/gtest.h>

namespace odavo {
namespace {

namespace f = graph_frame;

// Builds a date without checking it.
DateRecord D(int day, int month, int year)
{
    return DateRecord{static_cast<std::int16_t>(day), static_cast<std::int16_t>(month),
                      static_cast<std::int16_t>(year)};
}

// Twelve months from May 2003 to April 2004, shared by most cases.
const GraphDomain kYear{D(1, 5, 2003), D(30, 4, 2004), DomainChoice::Year};

// Twelve months of values for one series (others empty as for a vehicle
// that does not show them).
GraphValues OneSeries(int index, std::vector<float> months, const GraphDomain& domain = kYear)
{
    // Only the chosen series gets numbers; every other series stays an empty vector, which the
    // plan must accept.
    GraphValues values;
    values.intervals = MakeIntervals(domain, IntervalKind::Month);
    values.series[static_cast<std::size_t>(index)] = std::move(months);
    return values;
}

// Starts from the default options and turns colour on, so colour checks see the series colours
// unless a test switches colour off.
GraphOptions Selecting(std::initializer_list<int> series)
{
    GraphOptions options = DefaultGraphOptions();
    for (int i : series)
        options.series[static_cast<std::size_t>(i)].selected = true;
    options.useColour = true;
    return options;
}

TEST(GraphRange, AutomaticAndRounded)
{
    struct Case {
        float highest;
        bool round;
        std::int32_t ymax;
        std::array<const char*, 5> labels;
    } cases[] = {
        {347.0f, true, 400, {"0", "100", "200", "300", "400"}},
        {25.0f, true, 28, {"0", "7", "14", "21", "28"}},
        {5.0f, true, 12, {"0", "3", "6", "9", "12"}},
        {10.4f, true, 12, {"0", "3", "6", "9", "12"}},
        {97.6f, true, 100, {"0", "25", "50", "75", "100"}},
        {1234.0f, true, 2000, {"0", "500", "1000", "1500", "2000"}},
        {9999.0f, true, 20000, {"0", "5000", "10000", "15000", "20000"}},
        {54321.0f, true, 60000, {"0", "15000", "30000", "45000", "60000"}},
        {123456.0f, true, 200000, {"0", "50000", "100000", "150000", "200000"}},
        // Beyond the designed steps the next step of the first digit still holds.
        {2345678.0f, true, 3000000, {"0", "750000", "1500000", "2250000", "3000000"}},
        {347.0f, false, 348, {"0", "87", "174", "261", "348"}},
        {25.0f, false, 26, {"0", "6.5", "13.0", "19.5", "26.0"}},
        {0.0f, false, 2, {"0", "0.5", "1.0", "1.5", "2.0"}},
    };
    for (const Case& c : cases) {
        // Every other month holds 1.0, so the row with 0 still has a highest value of 1 and a top
        // of 2.
        std::vector<float> months(12, 1.0f);
        months[4] = c.highest;
        GraphOptions options = Selecting({6});
        options.autoRange = true;
        options.round = c.round;
        const GraphPlan plan = PlanGraph(OneSeries(6, months), kYear, options, GraphVehicle{});
        EXPECT_EQ(plan.ymax, c.ymax) << c.highest;
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_EQ(plan.yLabels[i], c.labels[i]) << c.highest << " label " << i;
        EXPECT_FALSE(plan.overRange);
    }
}

// Series 0 at 40 keeps the range below 100, so consumption at 150 still counts and gives 151; the
// price series at 900 is ignored.
TEST(GraphRange, PricesNeverCountAndConsumptionOnlyBelowOneHundred)
{
    GraphValues values;
    values.intervals = MakeIntervals(kYear, IntervalKind::Month);
    values.series[0] = std::vector<float>(12, 40.0f);
    values.series[3] = std::vector<float>(12, 150.0f);   // glitch: counts while the range is below 100
    values.series[5] = std::vector<float>(12, 900.0f);   // price: never counts
    GraphOptions options = Selecting({0, 3, 5});
    options.autoRange = true;
    EXPECT_EQ(RangeInUse(values, options, GraphVehicle{}), 151);
    values.series[0][0] = 120.0f;  // the range passes 100 before the consumption is looked at
    // With 120 counted first, the 150 of consumption no longer counts, so the top is 121.
    EXPECT_EQ(RangeInUse(values, options, GraphVehicle{}), 121);
}

TEST(GraphRange, ManualRangeAndItsLimits)
{
    GraphOptions options = Selecting({6});
    const GraphValues values = OneSeries(6, std::vector<float>(12, 50.0f));
    // Manual tops: zero or negative text gives 2, and 12.5 is cut to 12.
    for (auto [box, ymax] : {std::pair{"10", 10}, {"99999", 99999}, {"0", 2}, {"-40", 2}, {"12.5", 12}}) {
        options.maxYAxis = box;
        EXPECT_EQ(RangeInUse(values, options, GraphVehicle{}), ymax) << box;
    }
    options.maxYAxis = "10";
    const GraphPlan plan = PlanGraph(values, kYear, options, GraphVehicle{});
    EXPECT_EQ(plan.yLabels, (std::array<std::string, 5>{"0", "2.5", "5.0", "7.5", "10.0"}));
    // Values above a manual range sit at the top edge and raise the warning.
    EXPECT_TRUE(plan.overRange);
    ASSERT_EQ(plan.series.size(), 1u);
    // Every value of 50 lies above the manual top of 10; the y of 0.0 is what ValueHeight gives
    // for a value past the range.
    EXPECT_EQ(plan.series[0].blocks[3].y, 0.0);
}

TEST(GraphPlanTest, HeightsAndPositionsOfPoints)
{
    // Zero and negative values sit on the base line, and the full range sits at the plot top. A
    // value just past the range drops to 0.0 rather than to the plot top.
    EXPECT_EQ(ValueHeight(0.0f, 100), f::kBaseLine);
    EXPECT_EQ(ValueHeight(-3.0f, 100), f::kBaseLine);
    EXPECT_EQ(ValueHeight(100.0f, 100), f::kPlotTop);
    EXPECT_EQ(ValueHeight(50.0f, 100), 2322);  // 2322.5 rounds to even
    EXPECT_EQ(ValueHeight(100.5f, 100), 0.0);

    GraphOptions options = Selecting({6});
    options.maxYAxis = "100";
    const GraphPlan plan = PlanGraph(OneSeries(6, std::vector<float>(12, 50.0f)), kYear, options, GraphVehicle{});
    ASSERT_EQ(plan.series.size(), 1u);
    const SeriesPlan& s = plan.series[0];
    ASSERT_EQ(s.blocks.size(), 12u);
    // Twelve points spread over 4680 units in 11 equal gaps, from 720 to 5400.
    EXPECT_DOUBLE_EQ(s.blocks.front().x, 720.0);
    EXPECT_DOUBLE_EQ(s.blocks.back().x, 5400.0);
    // Series 6 draws in its own basic colour with colour on, and in colour 0 without it.
    EXPECT_EQ(s.colour, QBasicColour(9));
    options.useColour = false;
    EXPECT_EQ(PlanGraph(OneSeries(6, std::vector<float>(12, 50.0f)), kYear, options, GraphVehicle{}).series[0].colour,
              0u);
}

// Consumption, series 3, leaves out a zero month, giving 11 points and 10 lines. Maintenance
// costs, series 6, keep the zero as a point on the base line, giving 12 points and 11 lines.
TEST(GraphPlanTest, GapSeriesSkipZeroesAndCostSeriesDropToTheBaseLine)
{
    GraphOptions options = Selecting({3, 6});
    options.maxYAxis = "100";
    std::vector<float> months(12, 20.0f);
    months[1] = 0.0f;  // June
    GraphValues values = OneSeries(3, months);
    values.series[6] = months;
    const GraphPlan plan = PlanGraph(values, kYear, options, GraphVehicle{});
    ASSERT_EQ(plan.series.size(), 2u);
    const SeriesPlan& consumption = plan.series[0];
    EXPECT_EQ(consumption.index, 3);
    EXPECT_EQ(consumption.blocks.size(), 11u);
    ASSERT_EQ(consumption.lines.size(), 10u);
    // May joins July directly.
    EXPECT_DOUBLE_EQ(consumption.lines[0].from.x, 720.0);
    // July is interval 2, two gaps of 4680/11 past the first point.
    EXPECT_NEAR(consumption.lines[0].to.x, 720.0 + 2 * 4680.0 / 11, 1e-9);
    const SeriesPlan& costs = plan.series[1];
    EXPECT_EQ(costs.blocks.size(), 12u);
    ASSERT_EQ(costs.lines.size(), 11u);
    EXPECT_EQ(costs.lines[0].to.y, f::kBaseLine);    // drops to the base line in June
    EXPECT_EQ(costs.lines[1].from.y, f::kBaseLine);  // and rises again in July

    // Two months of zero costs are not joined along the base line.
    values.series[6][2] = 0.0f;
    // With June and July both zero, the line between them is dropped, leaving 10.
    EXPECT_EQ(PlanGraph(values, kYear, options, GraphVehicle{}).series[1].lines.size(), 10u);
}

TEST(GraphPlanTest, OneIntervalDrawsNoSeriesAndNoDivisionByZero)
{
    // With one interval there is no gap to divide the width by, so nothing is drawn and the x
    // marks are just the two ends.
    const GraphDomain oneMonth{D(1, 3, 2003), D(31, 3, 2003), DomainChoice::Year};
    GraphOptions options = Selecting({0});
    const GraphPlan plan = PlanGraph(OneSeries(0, {40.0f}, oneMonth), oneMonth, options, GraphVehicle{});
    EXPECT_FALSE(plan.anySeries());
    EXPECT_EQ(plan.xMarks, (std::vector<double>{720.0, 5400.0}));
    EXPECT_TRUE(plan.monthLetters.empty());
    // Weeks of the same month are points enough.
    GraphValues weeks;
    // The same month split into weeks gives several intervals, so the series is drawn.
    weeks.intervals = MakeIntervals(oneMonth, IntervalKind::Week);
    weeks.series[0] = std::vector<float>(weeks.intervals.size(), 10.0f);
    EXPECT_TRUE(PlanGraph(weeks, oneMonth, options, GraphVehicle{}).anySeries());
}

TEST(GraphPlanTest, AxisMarksLettersAndLabels)
{
    GraphOptions options = Selecting({});
    // Twelve months with the vertical grid asked for keep it on. The ten letters belong to the
    // inner months, June to March, since the first and last months carry the month-and-year
    // labels.
    options.vGrid = true;
    GraphPlan plan = PlanGraph(OneSeries(0, {}), kYear, options, GraphVehicle{});
    EXPECT_TRUE(plan.verticalGrid);
    EXPECT_EQ(plan.xMarks.size(), 12u);
    EXPECT_EQ(plan.firstXLabel, "Mei\n2003");
    EXPECT_EQ(plan.lastXLabel, "Apr\n2004");
    ASSERT_EQ(plan.monthLetters.size(), 10u);
    std::string letters;
    for (const MonthLetter& m : plan.monthLetters)
        letters += m.letter;
    EXPECT_EQ(letters, "JJASONDJFM");
    EXPECT_FALSE(plan.anySeries());

    const GraphDomain history{D(1, 1, 1990), D(31, 12, 2005), DomainChoice::History};
    plan = PlanGraph(OneSeries(0, {}, history), history, options, GraphVehicle{});
    EXPECT_FALSE(plan.verticalGrid);  // 191 months: ticks only
    EXPECT_TRUE(plan.monthLetters.empty());
    // The marks stay evenly spaced, 4680/191 apart, and the last lands exactly on 5400.
    EXPECT_DOUBLE_EQ(plan.xMarks[190], 720.0 + 190 * 4680.0 / 191);
    EXPECT_DOUBLE_EQ(plan.xMarks.back(), 5400.0);
}

TEST(GraphPlanTest, LegendRowsForTheDrawnSeries)
{
    // A default GraphVehicle is private, so series 17 gets no legend row.
    GraphVehicle privateCar;
    GraphOptions options = Selecting({0, 6, 17});
    options.series[6].blocks = false;
    options.useColour = false;
    const LegendPlan legend = PlanLegend(options, privateCar);
    ASSERT_EQ(legend.rows.size(), 2u);  // 17 is not shown for a private vehicle
    EXPECT_EQ(legend.rows[0].caption, "Benzine (liters)");
    EXPECT_EQ(legend.rows[0].colour, QBasicColour(2));  // colour even without "Gebruik kleur"
    EXPECT_TRUE(legend.rows[0].block);
    // Rows are 360 apart, and two rows make a legend 760 high. The second row shows no block
    // because blocks were turned off for series 6.
    EXPECT_EQ(legend.rows[1].top, 360);
    EXPECT_FALSE(legend.rows[1].block);
    EXPECT_EQ(legend.height, 760);
}

}  // namespace
}  // namespace odavo
