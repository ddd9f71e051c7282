/*
 * Computes the value of each graph series for each date interval of a vehicle, and writes those
 * values as text. The first ComputeGraphValues opens a VehicleRecords for the vehicle and passes
 * it to the second, which walks the intervals in order. For each interval it fills one array with
 * every series and then keeps only the series shown for the vehicle. FirstError wraps each checked
 * calculation; once any of them fails, the result is returned with ok false and the series filled
 * up to the previous interval. FormatGraphValues turns that result into lines of text.
 */
#include "graphs/graph_values.h"

#include "calc/period_calculations.h"
#include "foundation/numbers.h"

#include <span>

namespace odavo {

namespace {

// Returns the value of every result, failed ones too, so the rest of an interval's calculations
// still run; only the first error's text is kept, and a failure without text gets a general
// message.
class FirstError {
public:
    template <typename T>
    T operator()(const CalcResult<T>& result)
    {
        if (!result.ok && m_error.empty())
            m_error = result.error.empty() ? "een bestand kon niet worden gelezen" : result.error;
        return result.value;
    }
    const std::string& error() const { return m_error; }

private:
    std::string m_error;
};

// The inverse of a consumption times 100: 16 gives 6.25. Zero or a negative value gives 0 instead
// of a division.
float per100(float consumption)
{
    return consumption > 0.0f ? 100.0f / consumption : 0.0f;
}

// Cost per litre: costs 90 over 60 litres gives 1.5. When either value is 0 or less the result is
// 0.
float price(float costs, float litres)
{
    return costs > 0.0f && litres > 0.0f ? costs / litres : 0.0f;
}

}  // namespace

GraphValues ComputeGraphValues(const GraphVehicle& vehicle, const std::vector<GraphInterval>& intervals,
                               const std::function<void(double)>& progress)
{
    VehicleRecords records(vehicle.calc);
    return ComputeGraphValues(records, vehicle, intervals, progress);
}

GraphValues ComputeGraphValues(VehicleRecords& records, const GraphVehicle& vehicle,
                               const std::vector<GraphInterval>& intervals,
                               const std::function<void(double)>& progress)
{
    GraphValues values;
    values.intervals = intervals;
    // Whether each series is shown is decided once per vehicle; only shown series reserve room and
    // receive values.
    std::array<bool, kGraphSeriesCount> shown{};
    for (int i = 0; i < kGraphSeriesCount; ++i) {
        shown[static_cast<std::size_t>(i)] = SeriesShownFor(i, vehicle);
        if (shown[static_cast<std::size_t>(i)])
            values.series[static_cast<std::size_t>(i)].reserve(intervals.size());
    }
    FirstError check;
    std::size_t done = 0;
    for (const GraphInterval& interval : intervals) {
        const DateRecord b = interval.first, e = interval.last;
        // Zero-initialised, so series not computed for this vehicle (second fuel, business trips)
        // hold 0.
        std::array<float, kGraphSeriesCount> v{};
        v[0] = check(FuelLitreSum(records, b, e, 0));
        v[1] = check(FuelCostSum(records, b, e, 0));
        // The distance the totals show "via tankbeurten": a month with a
        // single refuelling still counts from the refuelling before it.
        v[2] = static_cast<float>(check(RefuelDistance(records, b, e)));
        v[3] = check(Consumption(records, b, e, 0));
        // These three derive from values already in v, so they must follow v[0], v[1] and v[3].
        v[4] = per100(v[3]);
        v[5] = price(v[1], v[0]);
        v[6] = check(MaintenanceCostSum(records, b, e, kScopeAll));
        v[7] = check(OtherCostSum(records, b, e, false, kScopeAll));
        v[8] = check(PeriodicCostSum(records, b, e, false, kScopeAll));
        if (vehicle.secondFuel()) {
            v[9] = check(FuelLitreSum(records, b, e, 1));
            v[10] = check(FuelCostSum(records, b, e, 1));
            // Used as returned, without FirstError, so it cannot set the error.
            v[11] = static_cast<float>(PetrolDistanceBetween(records, FuelRecordRef{b, 0}, FuelRecordRef{e, 0}));
            v[12] = check(Consumption(records, b, e, 1));
            v[13] = per100(v[12]);
            v[14] = price(v[10], v[9]);
        }
        // Also taken without the error check.
        v[15] = InterestSum(records, b, e);
        v[16] = DepreciationSum(records, b, e);
        if (vehicle.business) {
            // Both distances in one walk over the month's trips.
            const std::int16_t scopes[] = {kScopePrivate, kScopeBusiness};
            // Writes the private distance into v[17] and the business distance into v[18], in the
            // order of `scopes`.
            TripDistances(records, b, e, scopes, std::span(v).subspan(17, 2));
        }
        // Checked only after the whole interval, so a failing interval adds no values. `intervals`
        // still lists every interval, so the series end up shorter than it.
        if (!check.error().empty()) {
            values.ok = false;
            values.error = check.error();
            return values;
        }
        for (std::size_t i = 0; i < v.size(); ++i)
            if (shown[i])
                values.series[i].push_back(v[i]);
        ++done;
        // Reports done / count after each finished interval, reaching 1.0 after the last. With no
        // intervals the loop never runs, so there is no division by zero.
        if (progress)
            progress(static_cast<double>(done) / static_cast<double>(intervals.size()));
    }
    return values;
}

std::string FormatGraphValues(const std::string& caption, const GraphValues& values, const GraphVehicle& vehicle)
{
    std::string text = caption + "\n";
    for (std::size_t n = 0; n < values.intervals.size(); ++n) {
        text += DashedDate(values.intervals[n].first) + " " + DashedDate(values.intervals[n].last);
        for (int i = 0; i < kGraphSeriesCount; ++i) {
            const std::vector<float>& series = values.series[static_cast<std::size_t>(i)];
            // The size check skips series that are shorter than the interval list, as after a
            // failed computation.
            if (!SeriesShownFor(i, vehicle) || n >= series.size())
                continue;
            // Each shown series writes its index, "=", and its value formatted by FormatFixed with
            // 4.
            text += " " + std::to_string(i) + "=" + FormatFixed(series[n], 4);
        }
        text += "\n";
    }
    return text;
}

}  // namespace odavo
