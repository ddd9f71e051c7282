/*
 * Turns the figures of one vehicle and period into the texts of the totals view's value labels.
 * ResetTotalsView puts every name from TotalsLabelNames at its reset text. BuildTotalsView then
 * reads each figure from one PeriodSnapshot, calling `step` as it goes, and only when every read
 * succeeded fills the fuel panels, then either the single private cost column or the business and
 * private grids, then the per-distance costs and, for business vehicles, the distance panel.
 * Several labels are figured from texts already written (ReadNumber of a label), so the order of
 * those writes matters.
 */
#include "reports/totals_view.h"

#include "calc/period_snapshot.h"
#include "foundation/numbers.h"

#include <array>
#include <cmath>

namespace odavo {
namespace {

constexpr const char* kUnknown = "onbekend";

// Row suffixes joined to a grid prefix; the income rows skip the first two (Brandstof, Onderhoud),
// so the income loop starts at index 2.
constexpr std::array<std::string_view, 6> kRows = {"Brandstof", "Onderhoud", "Diversen", "Periodiek", "KmSpec", "Totaal"};

// The names of one grid: expenses, income and result labels.
struct GridNames {
    std::string_view expenses;  // + row
    std::string_view income;    // + row (not for Brandstof and Onderhoud)
    std::string_view result;    // + row
};
constexpr GridNames kBusinessGrid{"lblZakelijkVal", "lblZakelijkValInk", "lblZakelijkValRes"};
constexpr GridNames kPrivateGrid{"lblKostenVal", "lblNietZakelijkValInk", "lblNietZakelijkValRes"};

constexpr std::array<std::string_view, 10> kFuelLabels = {
    "lblMainFuelValLiters",  "lblMainFuelValKosten",         "lblMainFuelValKilometers", "lblMainFuelValVerbruik",
    "lblMainFuelValVerbruikL100km", "lblSubFuelValLiters",   "lblSubFuelValKosten",      "lblSubFuelValKilometers",
    "lblSubFuelValVerbruik", "lblSubFuelValVerbruikL100km",
};

// Order: ten fuel labels, six private-column labels, then per grid six expense, four income and
// six result names, then nine per-distance and distance labels: 57 names in all.
std::vector<std::string> MakeLabelNames()
{
    std::vector<std::string> names(kFuelLabels.begin(), kFuelLabels.end());
    for (const char* name :
         {"lblValBrandstofKostenNietZakelijk", "lblValOnderhoudKostenNietZakelijk", "lblValDiversenKostenNietZakelijk",
          "lblValPeriodiekKostenNietZakelijk", "lblValKmSpecKostenNietZakelijk", "lblValTotaalKostenNietZakelijk"})
        names.emplace_back(name);
    for (const GridNames& grid : {kBusinessGrid, kPrivateGrid}) {
        for (std::string_view row : kRows)
            names.push_back(std::string(grid.expenses) + std::string(row));
        // Fuel and maintenance have no income.
        for (std::size_t r = 2; r < kRows.size(); ++r)
            names.push_back(std::string(grid.income) + std::string(kRows[r]));
        for (std::string_view row : kRows)
            names.push_back(std::string(grid.result) + std::string(row));
    }
    for (const char* name :
         {"lblKostenPerKilometerValMainFuel", "lblKostenPerKilometerValSubFuel", "lblKostenPerKilometerValAlleKosten",
          "lblTotalenValKmWW", "lblTotalenValKilometers", "lblTotalenValKilometersZakelijk", "lblKilometersValTotaal",
          "lblKilometersValTankbeurt", "lblKilometersValUnspecified"})
        names.emplace_back(name);
    return names;
}

std::string F2(float value)
{
    return FormatFixed(value, 2);
}

std::string F3(float value)
{
    return FormatFixed(value, 3);
}

float NotBelowZero(float value)
{
    return value < 0.0f ? 0.0f : value;
}

// Rounds to hundredths by scaling in double and passing the scaled value to RoundHalfEvenValue, so
// sums of these parts match the two-decimal texts shown.
float Rounded2(float value)
{
    return static_cast<float>(RoundHalfEvenValue(static_cast<double>(value) * 100.0) / 100.0);
}

// The reset text of a label.
std::string ResetText(std::string_view name)
{
    // Tested before the "Kilometers" rule on purpose: "lblKilometersValUnspecified" also contains
    // "Kilometers" and would otherwise reset to "0".
    if (name.find("Verbruik") != std::string_view::npos || name.starts_with("lblKostenPerKilometer") ||
        name == "lblKilometersValUnspecified")
        return kUnknown;
    if (name.find("Kilometers") != std::string_view::npos || name.starts_with("lblTotalen") ||
        name == "lblKilometersValTotaal" || name == "lblKilometersValTankbeurt")
        return "0";
    // Everything left is litres or money.
    return "0.00";
}

// The figures of the period the view shows.
struct Figures {
    // Filled in BuildTotalsView: fc, fl and c take the FuelCostSum, FuelLitreSum and Consumption
    // of fuel kind 0 or 1; k the refuel distance.
    float fc0 = 0, fc1 = 0, fl0 = 0, fl1 = 0, c0 = 0, c1 = 0;
    std::int32_t k = 0, pk = 0, lk = 0;
    float m = 0, o = 0, p = 0, t = 0;
    struct Scope {
        float m = 0, o = 0, oi = 0, p = 0, pi = 0, t = 0, ti = 0;
    } business, personal;
    float dp = 0, db = 0, dw = 0;
};

// Fills the fuel panel of one fuel kind.
void FuelPanel(TotalsView& view, std::string_view prefix, float litres, float costs, std::int32_t distance,
               float consumption)
{
    const std::string p(prefix);
    view.labels[p + "Liters"] = F2(NotBelowZero(litres));
    view.labels[p + "Kosten"] = F2(NotBelowZero(costs));
    // A negative distance shows as "onbekend".
    view.labels[p + "Kilometers"] = distance < 0 ? std::string(kUnknown) : std::to_string(distance);
    // A consumption of zero or less leaves both captions unknown, which also keeps 100 /
    // consumption from dividing by zero; 12.5 gives "12.50" and "8.00".
    if (consumption > 0.0f) {
        view.labels[p + "Verbruik"] = F2(consumption);
        view.labels[p + "VerbruikL100km"] = F2(100.0f / consumption);
    } else {
        view.labels[p + "Verbruik"] = kUnknown;
        view.labels[p + "VerbruikL100km"] = kUnknown;
    }
}

// One grid of the business variants; returns its "Totaal" expenses as shown.
float Grid(TotalsView& view, const GridNames& names, const Figures::Scope& s, bool fuelHere, float fuel)
{
    // Each result is figured from the shown, already rounded texts, so it always equals income
    // minus expenses as displayed; an expense or income must therefore be written before its
    // result.
    const auto name = [](std::string_view prefix, std::string_view row) {
        return std::string(prefix) + std::string(row);
    };
    auto& l = view.labels;
    const auto shown = [&](std::string_view prefix, std::string_view row) { return ReadNumber(l[name(prefix, row)]); };
    const auto result = [&](std::string_view row) {
        l[name(names.result, row)] = F2(shown(names.income, row) - shown(names.expenses, row));
    };

    if (fuelHere) {
        l[name(names.expenses, "Brandstof")] = F2(NotBelowZero(fuel));
        l[name(names.result, "Brandstof")] = F2(0.0f - shown(names.expenses, "Brandstof"));
    } else {
        l[name(names.expenses, "Brandstof")] = "-";
        l[name(names.result, "Brandstof")] = "-";
    }
    l[name(names.expenses, "Onderhoud")] = F2(NotBelowZero(s.m));
    l[name(names.result, "Onderhoud")] = F2(0.0f - shown(names.expenses, "Onderhoud"));
    l[name(names.expenses, "Diversen")] = F2(NotBelowZero(s.o));
    l[name(names.income, "Diversen")] = F2(NotBelowZero(s.oi));
    result("Diversen");
    l[name(names.expenses, "Periodiek")] = F2(NotBelowZero(s.p));
    // Periodic and trip income arrive as sums of zero or less and show as their size; a positive
    // sum shows "0.00".
    l[name(names.income, "Periodiek")] = s.pi < 0.0f ? F2(-s.pi) : F2(0.0f);
    result("Periodiek");
    l[name(names.expenses, "KmSpec")] = F2(NotBelowZero(s.t));
    l[name(names.income, "KmSpec")] = s.ti < 0.0f ? F2(-s.ti) : F2(0.0f);
    result("KmSpec");

    // The expense total adds the raw scope sums and, when the fuel belongs here, the fuel as
    // shown.
    float total = s.t + s.m + s.o + s.p;
    if (fuelHere)
        total += shown(names.expenses, "Brandstof");
    l[name(names.expenses, "Totaal")] = F2(NotBelowZero(total));
    // The income parts are rounded one by one and kept in the "zero or less" sign, so the positive
    // other income is negated: ti -5, pi -3, oi 2 give -10, shown "10.00".
    const float income = Rounded2(s.ti) + Rounded2(s.pi) + Rounded2(-s.oi);
    l[name(names.income, "Totaal")] = income < 0.0f ? F2(-income) : F2(0.0f);
    result("Totaal");
    // The displayed total, clamped at zero, is what the caller adds into the all-costs figure.
    return shown(names.expenses, "Totaal");
}

// A cost per distance unit: f3(costs / distance) when above 0, else unknown.
std::string PerDistance(float costs, float distance)
{
    // A zero or negative quotient shows "onbekend"; callers only pass a distance of at least 1.
    const float value = costs / distance;
    return value > 0.0f ? F3(value) : std::string(kUnknown);
}

}  // namespace

const std::string& TotalsView::label(std::string_view name) const
{
    // A static empty string, so the returned reference stays valid for a name that is not in the
    // map.
    static const std::string kNone;
    const auto found = labels.find(name);
    return found == labels.end() ? kNone : found->second;
}

std::span<const std::string> TotalsLabelNames()
{
    // Built once on first use; the span refers to that static vector.
    static const std::vector<std::string> names = MakeLabelNames();
    return names;
}

std::string TotalsView::quantityCaption(int fuelKind) const
{
    return energy().quantityCaption(fuelKind);
}

std::string TotalsView::consumptionCaption(int fuelKind, bool per100) const
{
    const VehicleEnergy e = energy();
    return "Verbruik (" + (per100 ? e.unitPer100(fuelKind) : e.distancePerUnit(fuelKind)) +
           (wholeDistance ? std::string(kWholeDistanceSuffix) : std::string()) + ")";
}

TotalsView ResetTotalsView(const ListVehicle& vehicle, const ReportPeriod& period)
{
    TotalsView view;
    view.secondFuel = vehicle.secondFuel();
    view.business = vehicle.business;
    view.miles = vehicle.miles;
    view.fuelType = vehicle.calc.fuelType;
    // ExpandYear widens the stored year of the period end before comparing.
    view.commutingVisible = ExpandYear(period.end.year) > 2001;
    // Every label gets an entry, so later lookups through `labels[...]` find the reset text.
    for (const std::string& name : TotalsLabelNames())
        view.labels[name] = ResetText(name);
    return view;
}

TotalsView BuildTotalsView(const ListVehicle& vehicle, const ReportPeriod& period,
                           const std::string& interpretFuelCostsAs, const std::function<void(int, int)>& step)
{
    TotalsView view = ResetTotalsView(vehicle, period);
    view.interpretFuelCostsAs = interpretFuelCostsAs;
    PeriodSnapshot s(vehicle.calc, period.begin, period.end);
    Figures f;
    constexpr int kSteps = 24;
    int done = 0;
    const auto advance = [&] {
        if (step)
            step(++done, kSteps);
    };
    bool ok = true;
    // Only the first error is kept, but each value is still stored and `step` still advances, so
    // the remaining reads run.
    const auto take = [&](auto result, auto& into) {
        if (ok && !result.ok) {
            ok = false;
            view.error = result.error;
        }
        into = result.value;
        advance();
    };
    take(s.FuelCostSum(0), f.fc0);
    take(s.FuelCostSum(1), f.fc1);
    take(s.FuelLitreSum(0), f.fl0);
    take(s.FuelLitreSum(1), f.fl1);
    take(s.Consumption(0), f.c0);
    take(s.Consumption(1), f.c1);
    take(s.RefuelDistance(), f.k);
    if (view.secondFuel) {
        f.pk = s.PetrolDistance();
        // The main energy's distance is what is left of the refuel distance after the petrol
        // distance.
        f.lk = f.k - f.pk;
        // Without a petrol distance both energies go over the whole distance.
        view.wholeDistance = vehicle.calc.energy().petrolDistanceOptional() && f.pk == 0;
        if (view.wholeDistance)
            f.lk = f.pk = f.k;
    }
    const float depreciation = s.DepreciationSum();
    const float interest = s.InterestSum();
    advance();
    take(s.MaintenanceCostSum(kScopeAll), f.m);
    take(s.OtherCostSum(false, kScopeAll), f.o);
    take(s.PeriodicCostSum(false, kScopeAll), f.p);
    // Depreciation and interest count as periodic costs of the whole vehicle and, below, of the
    // business scope only, never of the private one.
    f.p = f.p + depreciation + interest;
    // The trips' money of every scope in one walk.
    const std::array<TripMoneySums, 3> tripMoney = TripMoneyOfEveryScope(s.records(), s.begin(), s.end());
    f.t = tripMoney[kScopeAll].costs;
    advance();
    if (view.business) {
        const auto scope = [&](std::int16_t which, Figures::Scope& into) {
            take(s.MaintenanceCostSum(which), into.m);
            take(s.OtherCostSum(false, which), into.o);
            take(s.OtherCostSum(true, which), into.oi);
            take(s.PeriodicCostSum(false, which), into.p);
            take(s.PeriodicCostSum(true, which), into.pi);
            into.t = tripMoney[static_cast<std::size_t>(which)].costs;
            into.ti = tripMoney[static_cast<std::size_t>(which)].income;
            advance();
        };
        scope(kScopeBusiness, f.business);
        f.business.p = f.business.p + depreciation + interest;
        scope(kScopePrivate, f.personal);
        // The distances come back in this order: private, business, commuting.
        const std::int16_t scopes[] = {kScopePrivate, kScopeBusiness, kTripScopeCommuting};
        float distances[3] = {};
        TripDistances(s.records(), s.begin(), s.end(), scopes, distances);
        f.dp = distances[0];
        f.db = distances[1];
        f.dw = distances[2];
        advance();
    }
    if (!ok) {
        // Never a mix of two periods: the view shows no figures at all.
        TotalsView failed = ResetTotalsView(vehicle, period);
        failed.ok = false;
        failed.error = view.error;
        failed.interpretFuelCostsAs = interpretFuelCostsAs;
        return failed;
    }

    FuelPanel(view, "lblMainFuelVal", f.fl0, f.fc0, view.secondFuel ? f.lk : f.k, f.c0);
    if (view.secondFuel)
        FuelPanel(view, "lblSubFuelVal", f.fl1, f.fc1, f.pk, f.c1);
    // Fuel costs cover both fuel kinds when there is a second fuel.
    const float fuel = view.secondFuel ? f.fc0 + f.fc1 : f.fc0;
    auto& l = view.labels;
    float allCosts = 0.0f;  // numerator of "Alle kosten"
    if (!view.business) {
        // The total adds rounded parts so it matches the column: 10.004 and 5.004 show as 10.00
        // and 5.00 and total 15.00, where the raw sum would round to 15.01.
        float sum = Rounded2(f.fc0);
        if (view.secondFuel)
            sum += Rounded2(f.fc1);
        sum = sum + Rounded2(f.m) + Rounded2(f.o) + Rounded2(f.p) + Rounded2(f.t);
        l["lblValBrandstofKostenNietZakelijk"] = F2(NotBelowZero(fuel));
        l["lblValOnderhoudKostenNietZakelijk"] = F2(NotBelowZero(f.m));
        l["lblValDiversenKostenNietZakelijk"] = F2(NotBelowZero(f.o));
        l["lblValPeriodiekKostenNietZakelijk"] = F2(NotBelowZero(f.p));
        l["lblValKmSpecKostenNietZakelijk"] = F2(NotBelowZero(f.t));
        l["lblValTotaalKostenNietZakelijk"] = F2(NotBelowZero(sum));
        allCosts = sum;
    } else {
        // The fuel goes only into the grid the setting names; any other value puts it in neither
        // grid.
        const float business = Grid(view, kBusinessGrid, f.business, interpretFuelCostsAs == "Business", fuel);
        const float personal = Grid(view, kPrivateGrid, f.personal, interpretFuelCostsAs == "Prive", fuel);
        allCosts = personal + business;
    }

    // Costs per distance unit.
    const float k = static_cast<float>(f.k);
    if (view.secondFuel) {
        // With a second fuel each kind is costed over its own distance and all costs over the
        // refuel distance.
        if (f.lk >= 1)
            l["lblKostenPerKilometerValMainFuel"] = PerDistance(f.fc0, static_cast<float>(f.lk));
        if (f.pk >= 1)
            l["lblKostenPerKilometerValSubFuel"] = PerDistance(f.fc1, static_cast<float>(f.pk));
        if (f.k >= 1)
            l["lblKostenPerKilometerValAlleKosten"] = PerDistance(allCosts, k);
    } else if (view.business ? f.k >= 1 : f.k > 0) {
        l["lblKostenPerKilometerValMainFuel"] = PerDistance(f.fc0, k);
        l["lblKostenPerKilometerValAlleKosten"] = PerDistance(allCosts, k);
    }

    if (view.business) {
        // One decimal for every distance label as soon as the private or business distance has a
        // fraction, e.g. 12.5; whole numbers otherwise.
        const bool fraction = f.dp != std::trunc(f.dp) || f.db != std::trunc(f.db);
        const std::int16_t n = fraction ? 1 : 0;
        l["lblTotalenValKmWW"] = FormatFixed(f.dw, n);
        l["lblTotalenValKilometers"] = FormatFixed(f.dp, n);
        l["lblTotalenValKilometersZakelijk"] = FormatFixed(f.db, n);
        l["lblKilometersValTotaal"] = FormatFixed(f.dp + f.db, n);
        // Read back from the fuel panel text; with wholeDistance the sub-fuel distance equals the
        // main one, so adding it would count the distance twice.
        float refuelled = ReadNumber(l["lblMainFuelValKilometers"]);
        if (view.secondFuel && !view.wholeDistance)
            refuelled += ReadNumber(l["lblSubFuelValKilometers"]);
        l["lblKilometersValTankbeurt"] = FormatFixed(refuelled, n);
        const float unspecified = k - f.db - f.dp;
        // The refuel distance not given as business or private: k 100, db 60, dp 30 give "10";
        // zero or less shows zero in the chosen precision.
        l["lblKilometersValUnspecified"] = unspecified > 0.0f ? FormatFixed(unspecified, n) : (n == 0 ? "0" : "0.0");
        view.privateLink = f.dp > 0.0f;
    }
    // The last call always reports every step done, whatever count the advances reached.
    if (step)
        step(kSteps, kSteps);
    return view;
}

}  // namespace odavo
