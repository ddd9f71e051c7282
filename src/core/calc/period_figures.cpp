/*
 * Builds the fixed, labelled list of figures for one period and turns it into text. One template,
 * `collect`, asks either a `PeriodSnapshot` or a `StandAlone` adapter for every figure. Both offer
 * the same method names, so the same call order, and therefore the same labels and order, serves
 * both. `Collector` appends each figure to the `PeriodFigures` being built and keeps the first
 * error reported by any figure. The snapshot path gets trip distances and trip money from one bulk
 * call each; the stand-alone path asks for each scope separately.
 */
#include "calc/period_figures.h"

#include "foundation/numbers.h"

#include <array>
#include <type_traits>

namespace odavo {

namespace {

// Asks the stand-alone functions, so each reads its own files.
class StandAlone {
public:
    // Keeps a reference to the vehicle, so the vehicle must outlive this adapter and every figure
    // asked of it.
    StandAlone(const CalcVehicle& vehicle, DateRecord begin, DateRecord end)
        : m_v(vehicle), m_b(begin), m_e(end)
    {
    }
    CalcResult<float> FuelCostSum(std::int16_t k) { return odavo::FuelCostSum(m_v, m_b, m_e, k); }
    CalcResult<float> FuelLitreSum(std::int16_t k) { return odavo::FuelLitreSum(m_v, m_b, m_e, k); }
    CalcResult<float> MaintenanceCostSum(std::int16_t s) { return odavo::MaintenanceCostSum(m_v, m_b, m_e, s); }
    CalcResult<float> OtherCostSum(bool i, std::int16_t s) { return odavo::OtherCostSum(m_v, m_b, m_e, i, s); }
    CalcResult<float> PeriodicCostSum(bool i, std::int16_t s)
    {
        return odavo::PeriodicCostSum(m_v, m_b, m_e, i, s);
    }
    float DepreciationSum() { return odavo::DepreciationSum(m_v, m_b, m_e); }
    float InterestSum() { return odavo::InterestSum(m_v, m_b, m_e); }
    CalcResult<std::int32_t> FirstOdometer() { return odavo::FirstOdometer(m_v, m_b, m_e); }
    CalcResult<std::int32_t> LastOdometer() { return odavo::LastOdometer(m_v, m_b, m_e); }
    CalcResult<std::int32_t> RefuelDistance() { return odavo::RefuelDistance(m_v, m_b, m_e); }
    CalcResult<float> Consumption(std::int16_t k) { return odavo::Consumption(m_v, m_b, m_e, k); }
    float TripDistance(std::int16_t s) { return odavo::TripDistance(m_v, m_b, m_e, s); }
    float TripCostSum(std::int16_t s) { return odavo::TripCostSum(m_v, m_b, m_e, s); }
    float TripIncomeSum(std::int16_t s) { return odavo::TripIncomeSum(m_v, m_b, m_e, s); }

private:
    const CalcVehicle& m_v;
    DateRecord m_b, m_e;
};

// Writes into the caller's `PeriodFigures`; `ok` and `error` change only through `note`, and only
// on the first failure.
class Collector {
public:
    explicit Collector(PeriodFigures& out)
        : m_out(out)
    {
    }
    // Plain float figures carry no success flag, so this overload never changes `ok`.
    void add(std::string label, float value, int decimals = 2)
    {
        m_out.figures.push_back({std::move(label), value, false, decimals});
    }
    void add(std::string label, const CalcResult<float>& r, int decimals = 2)
    {
        // The error is noted before the value is stored, and a failed result's value is still
        // added, so the list keeps its full length and order.
        note(r.ok, r.error);
        add(std::move(label), r.value, decimals);
    }
    void add(std::string label, const CalcResult<std::int32_t>& r)
    {
        note(r.ok, r.error);
        // A whole number fits a double exactly; `whole` true makes `FormatFigureValue` ignore
        // `decimals`.
        m_out.figures.push_back({std::move(label), static_cast<double>(r.value), true, 2});
    }

private:
    void note(bool ok, const std::string& error)
    {
        // Checking `m_out.ok` keeps the first error; later failures leave `error` unchanged.
        if (!ok && m_out.ok) {
            m_out.ok = false;
            m_out.error = error;
        }
    }
    PeriodFigures& m_out;
};

std::string arg(int n)
{
    // For example, `arg(1)` gives "(1)", so a label reads "FuelCostSum(1)".
    return "(" + std::to_string(n) + ")";
}

// The order of the `add` calls below is the order of `figures` and of the formatted lines.
template <typename Source>
PeriodFigures collect(Source& s)
{
    PeriodFigures out;
    Collector c(out);
    for (std::int16_t k = 0; k <= 1; ++k)
        c.add("FuelCostSum" + arg(k), s.FuelCostSum(k));
    for (std::int16_t k = 0; k <= 1; ++k)
        c.add("FuelLitreSum" + arg(k), s.FuelLitreSum(k));
    for (std::int16_t scope = 0; scope <= 2; ++scope)
        c.add("MaintenanceCostSum" + arg(scope), s.MaintenanceCostSum(scope));
    // Labels spell out the flag, for example "OtherCostSum(income,2)" for `income` true and scope
    // 2.
    for (bool income : {false, true})
        for (std::int16_t scope = 0; scope <= 2; ++scope)
            c.add("OtherCostSum(" + std::string(income ? "income" : "expenses") + "," + std::to_string(scope) + ")",
                  s.OtherCostSum(income, scope));
    for (bool income : {false, true})
        for (std::int16_t scope = 0; scope <= 2; ++scope)
            c.add("PeriodicCostSum(" + std::string(income ? "income" : "expenses") + "," + std::to_string(scope) +
                      ")",
                  s.PeriodicCostSum(income, scope));
    c.add("DepreciationSum", s.DepreciationSum());
    c.add("InterestSum", s.InterestSum());
    c.add("FirstOdometer", s.FirstOdometer());
    c.add("LastOdometer", s.LastOdometer());
    c.add("RefuelDistance", s.RefuelDistance());
    for (std::int16_t k = 0; k <= 1; ++k)
        c.add("Consumption" + arg(k), s.Consumption(k), 4);
    // Four distance scopes but three money scopes; entries that no branch fills stay zero.
    float distances[4] = {};
    std::array<TripMoneySums, 3> money{};
    // `if constexpr` is needed because `StandAlone` has no `records()`, `begin()` or `end()`; the
    // discarded branch is not instantiated for it.
    if constexpr (std::is_same_v<Source, PeriodSnapshot>) {
        // A snapshot's trips are walked once for all distances and once for all money.
        const std::int16_t tripScopes[] = {kScopeAll, kScopeBusiness, kScopePrivate, kTripScopeCommuting};
        // `distances[i]` receives the scope `tripScopes[i]`, and the loop below labels it with
        // `i`.
        TripDistances(s.records(), s.begin(), s.end(), tripScopes, distances);
        money = TripMoneyOfEveryScope(s.records(), s.begin(), s.end());
    } else {
        for (std::int16_t scope = 0; scope <= 3; ++scope)
            distances[scope] = s.TripDistance(scope);
        for (std::int16_t scope = 0; scope <= 2; ++scope)
            money[static_cast<std::size_t>(scope)] = TripMoneySums{s.TripCostSum(scope), s.TripIncomeSum(scope)};
    }
    for (std::int16_t scope = 0; scope <= 3; ++scope)
        c.add("TripDistance" + arg(scope), distances[scope]);
    for (std::int16_t scope = 0; scope <= 2; ++scope)
        c.add("TripCostSum" + arg(scope), money[static_cast<std::size_t>(scope)].costs);
    for (std::int16_t scope = 0; scope <= 2; ++scope)
        c.add("TripIncomeSum" + arg(scope), money[static_cast<std::size_t>(scope)].income);
    return out;
}

}  // namespace

PeriodFigures ComputePeriodFigures(PeriodSnapshot& snapshot)
{
    return collect(snapshot);
}

PeriodFigures ComputePeriodFiguresStandAlone(const CalcVehicle& vehicle, DateRecord begin, DateRecord end)
{
    StandAlone source(vehicle, begin, end);
    return collect(source);
}

std::string FormatFigureValue(const PeriodFigure& figure)
{
    // The cast truncates toward zero, and ".00" is appended, so 12345 prints as "12345.00".
    if (figure.whole)
        return std::to_string(static_cast<long long>(figure.value)) + ".00";
    // The double is narrowed back to float before fixed formatting with the figure's own decimal
    // count.
    return FormatFixed(static_cast<float>(figure.value), static_cast<std::int16_t>(figure.decimals));
}

std::string FormatPeriodFigures(const PeriodFigures& figures)
{
    std::string text;
    for (const PeriodFigure& f : figures.figures)
        text += f.label + ": " + FormatFigureValue(f) + "\n";
    return text;
}

}  // namespace odavo
