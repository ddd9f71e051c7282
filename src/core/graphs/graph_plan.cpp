/*
 * Turns computed series values, the domain and the options into what the graph window draws, in
 * twips of the fixed frame, and into the legend rows. PlanGraph fixes the Y range first, because
 * the labels and every point height derive from it. It then places the X marks and month labels,
 * and finally the lines and blocks of each series. DrawnSeries is the one filter that the
 * automatic range, the series plan and the legend all use, so the three agree.
 */
#include "graphs/graph_plan.h"

#include "foundation/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace odavo {

namespace {

namespace f = graph_frame;

constexpr std::int32_t kRangeMax = std::numeric_limits<std::int32_t>::max();

std::int32_t saturated(double value)
{
    // NaN also fails this comparison and gives the maximum, as does an empty rounding result.
    if (!(value < static_cast<double>(kRangeMax)))
        return kRangeMax;
    return RoundHalfEven<std::int32_t>(value).value_or(kRangeMax);
}

// One decimal as the fixed-decimals text writes it; beyond what that can
// write (ranges of hundreds of millions) plainly with one decimal.
std::string oneDecimalOrZero(double value)
{
    const std::string text = FormatFixed(static_cast<float>(value), 1);
    if (text != "ERR/O")
        return text;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

// Needs at least two values, because dx divides by p - 1; PlanGraph ensures this. Twelve points
// give dx = 4680 / 11 ≈ 425.5. A skipped gap point leaves no block, and later points keep the x of
// their own index.
SeriesPlan planSeries(int index, const std::vector<float>& values, std::uint32_t colour, bool blocks,
                      std::int32_t ymax, bool& overRange)
{
    SeriesPlan plan;
    plan.index = index;
    plan.colour = colour;
    const std::size_t p = values.size();
    // Unrounded steps: rounded to whole twips, many points (a history of
    // months, a year of weeks) would run past the end of the axis.
    const double dx = static_cast<double>(f::kAxisRight - f::kAxisLeft) / static_cast<double>(p - 1);
    const bool gap = IsGapSeries(index);
    bool havePrevious = false;
    PlanPoint previous;
    for (std::size_t i = 0; i < p; ++i) {
        const float v = values[i];
        const PlanPoint point{f::kAxisLeft + static_cast<double>(i) * dx, ValueHeight(v, ymax)};
        if (v > static_cast<float>(ymax))
            overRange = true;
        if (gap && v <= 0.0f)
            continue;  // no point; the previous one stays
        if (havePrevious) {
            const bool previousOnBase = previous.y == f::kBaseLine;
            // Gap series bridge skipped values: 2, 0, 4 draws one line from 2 to 4. Other series
            // leave out only the lines between two base-line points: 5, 0, 0, 3 draws 5 to 0 and 0
            // to 3, and each of the four points gets a block.
            const bool join = gap ? !previousOnBase : (v > 0.0f || !previousOnBase);
            if (join)
                plan.lines.push_back({previous, point});
        }
        if (blocks)
            plan.blocks.push_back(point);
        previous = point;
        havePrevious = true;
    }
    return plan;
}

}  // namespace

std::array<bool, kGraphSeriesCount> DrawnSeries(const GraphOptions& options, const GraphVehicle& vehicle)
{
    std::array<bool, kGraphSeriesCount> drawn{};
    for (int i = 0; i < kGraphSeriesCount; ++i)
        drawn[static_cast<std::size_t>(i)] =
            options.series[static_cast<std::size_t>(i)].selected && SeriesShownFor(i, vehicle);
    return drawn;
}

std::int32_t AutomaticRange(const GraphValues& values, const std::array<bool, kGraphSeriesCount>& drawn)
{
    std::int32_t m = 0;
    // Runs interval by interval over all series, so consumption counts only while the running
    // maximum is below 100. Once kilometres of 150 raise it to 151, later consumption is skipped.
    // Each value raises m to value + 1 rounded half to even, so 10.4 gives 11.
    for (std::size_t n = 0; n < values.intervals.size(); ++n)
        for (int i = 0; i < kGraphSeriesCount; ++i) {
            const std::vector<float>& series = values.series[static_cast<std::size_t>(i)];
            if (!drawn[static_cast<std::size_t>(i)] || n >= series.size() || IsPriceSeries(i))
                continue;
            if (IsConsumptionSeries(i) && m >= 100)
                continue;
            const double next = static_cast<double>(series[n]) + 1.0;
            if (next > m)
                m = saturated(next);
        }
    return m;
}

// For 37 the unit is 10 and next is 40; for 234 the unit is 100 and next is 300. Below 100 the
// result is cut to a multiple of 4, so YAxisLabels can write whole quarters: 25 gives next 30,
// then 28. The 64-bit arithmetic lets next pass the int32 maximum before it is clamped.
std::int32_t RoundedRange(std::int32_t m)
{
    if (m <= 11)
        return 12;
    std::int64_t unit = 1;
    while (m / unit >= 10)
        unit *= 10;
    const std::int64_t next = (m / unit + 1) * unit;
    if (m < 100)
        return static_cast<std::int32_t>(next / 4 * 4);
    return static_cast<std::int32_t>(std::min<std::int64_t>(next, kRangeMax));
}

std::int32_t RangeInUse(const GraphValues& values, const GraphOptions& options, const GraphVehicle& vehicle)
{
    std::int32_t m = 0;
    if (options.autoRange) {
        m = AutomaticRange(values, DrawnSeries(options, vehicle));
        if (options.round)
            m = RoundedRange(m);
    } else {
        m = saturated(ReadNumberAsDouble(NormalizeDecimalComma(options.maxYAxis)).value_or(0.0));
    }
    return std::max<std::int32_t>(m, kMinYAxis);
}

std::array<std::string, 5> YAxisLabels(std::int32_t ymax)
{
    std::array<std::string, 5> labels{"0"};
    for (int i = 1; i <= 4; ++i) {
        // Whole quarters are written when ymax divides by 4, so 28 gives 7, 14, 21 and 28.
        // Otherwise every label, the top one included, goes through the one-decimal text, as with
        // 7.5 for 30.
        if (ymax % 4 == 0)
            labels[static_cast<std::size_t>(i)] = std::to_string(static_cast<std::int64_t>(ymax) / 4 * i);
        else
            labels[static_cast<std::size_t>(i)] = oneDecimalOrZero(static_cast<double>(ymax) * i / 4.0);
    }
    return labels;
}

double ValueHeight(float value, std::int32_t ymax)
{
    if (value <= 0.0f)
        return f::kBaseLine;
    if (value > static_cast<float>(ymax))
        return 0;
    // Runs linearly from the plot top at ymax down to the base line. A ymax of 40 and a value of
    // 10 give 285 + 30 / 40 × 4075 = 3341.25, rounded to 3341. A value above the range goes to y
    // 0, above the plot top.
    const double y = f::kPlotTop + (static_cast<double>(ymax) - value) / ymax * f::kPlotHeight;
    return std::max(0.0, RoundHalfEvenValue(y));
}

std::string MonthAxisLabel(const DateRecord& date)
{
    std::string name = MonthName(date.month).substr(0, 3);
    if (!name.empty())
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name + "\n" + std::to_string(ExpandYear(date.year));
}

GraphPlan PlanGraph(const GraphValues& values, const GraphDomain& domain, const GraphOptions& options,
                    const GraphVehicle& vehicle)
{
    GraphPlan plan;
    plan.ymax = RangeInUse(values, options, vehicle);
    plan.yLabels = YAxisLabels(plan.ymax);
    plan.horizontalGrid = options.hGrid;

    // One mark per month of the domain; a one-month domain has only its ends.
    const int n = DomainMonthCount(domain) - 1;
    // A twelve-month domain gives n = 11 and marks about 425.5 twips apart: 11 marks from the loop
    // plus the axis end. A one-month or empty domain gives n ≤ 0, step 0 and only the two axis
    // ends.
    const double s = n > 0 ? static_cast<double>(f::kAxisRight - f::kAxisLeft) / n : 0.0;
    plan.verticalGrid = options.vGrid && n < 20;
    for (int i = 0; i < std::max(n, 1); ++i)
        plan.xMarks.push_back(f::kAxisLeft + s * i);
    plan.xMarks.push_back(f::kAxisRight);

    plan.firstXLabel = MonthAxisLabel(domain.begin);
    plan.lastXLabel = MonthAxisLabel(domain.end);
    if (domain.choice != DomainChoice::History && n > 0) {
        // begin.month is 1-based and this table is 0-based, so letter i names the month after
        // begin + i. May (5) with i = 0 picks kInitials[5], June. A twelve-month domain gets ten
        // letters on marks 1 to 10, and its ends carry the full labels.
        static constexpr const char* kInitials[12] = {"J", "F", "M", "A", "M", "J", "J", "A", "S", "O", "N", "D"};
        // The ten months after the begin month, each just right of its mark
        // (as far as the domain reaches).
        for (int i = 0; i < 10 && i + 1 < n; ++i)
            plan.monthLetters.push_back(
                {f::kAxisLeft + s * (i + 1) - 25, kInitials[(domain.begin.month + i) % 12]});
    }

    // With fewer than two intervals only the axes and labels are planned, which keeps planSeries
    // from dividing by zero. A series whose length differs from the interval count is skipped.
    if (values.intervals.size() < 2)
        return plan;
    const std::array<bool, kGraphSeriesCount> drawn = DrawnSeries(options, vehicle);
    for (int i = 0; i < kGraphSeriesCount; ++i) {
        const std::vector<float>& series = values.series[static_cast<std::size_t>(i)];
        if (!drawn[static_cast<std::size_t>(i)] || series.size() != values.intervals.size())
            continue;
        const SeriesSetting& setting = options.series[static_cast<std::size_t>(i)];
        plan.series.push_back(planSeries(i, series, options.useColour ? setting.colour : 0, setting.blocks,
                                         plan.ymax, plan.overRange));
    }
    return plan;
}

LegendPlan PlanLegend(const GraphOptions& options, const GraphVehicle& vehicle)
{
    LegendPlan plan;
    int top = 120;
    const std::array<bool, kGraphSeriesCount> drawn = DrawnSeries(options, vehicle);
    for (int i = 0; i < kGraphSeriesCount; ++i) {
        if (!drawn[static_cast<std::size_t>(i)])
            continue;
        const SeriesSetting& setting = options.series[static_cast<std::size_t>(i)];
        plan.rows.push_back({top, i, SeriesCaption(i, vehicle), setting.colour, setting.blocks});
        top += 240;
    }
    // Rows stand 240 twips apart, starting at 120. Three rows give tops 120, 360 and 600 and a
    // height of 1000; no rows give 400.
    plan.height = plan.rows.empty() ? 400 : plan.rows.back().top + 400;
    return plan;
}

}  // namespace odavo
