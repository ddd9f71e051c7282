/*
 * Holds the fixed table of the nineteen graph series and the lookups on it. It also loads the
 * vehicle facts the graphs need from the vehicle's configuration file, and decides for each
 * vehicle which series exist and how they are captioned. GraphSeries uses std::array::at, so a bad
 * index throws std::out_of_range instead of reading past the table. LoadGraphVehicle and
 * ActiveGraphVehicle share fromConfiguration and differ only in where the closing date comes from.
 */
#include "graphs/graph_series.h"

#include "store/active_vehicle.h"
#include "store/vehicle_config.h"

#include <array>

namespace odavo {

namespace {

using A = SeriesAudience;

// Every default colour code here (2 to 6 and 8 to 13) has a case in QBasicColour, so no series
// defaults to black.
constexpr std::array<GraphSeriesInfo, kGraphSeriesCount> kSeries{{
    {0, "", "", A::AllVehicles, "FuelLiters", 2, 0},
    {1, "", "", A::AllVehicles, "FuelCosts", 3, 0},
    {2, "Kilometers", "Mijlen", A::AllVehicles, "MaintenanceCosts", 4, 0},
    {3, "Verbruik (km/ltr)", "Verbruik (M/ltr)", A::AllVehicles, "OtherCosts", 5, 0},
    {4, "Verbruik (ltr/100km)", "Verbruik (ltr/100M)", A::AllVehicles, "PeriodicCosts", 6, 0},
    {5, "Prijs per liter", "Prijs per liter", A::AllVehicles, "Kilometers", 8, 0},
    {6, "Onderhoud kosten", "Onderhoud kosten", A::AllVehicles, "FuelUsage", 9, 1},
    {7, "Diverse kosten", "Diverse kosten", A::AllVehicles, "CostsPerLiter", 13, 1},
    {8, "Periodegerelateerde kosten", "Periodegerelateerde kosten", A::AllVehicles, "KilometersSubFuel", 12, 1},
    {9, "Benzine (liters)", "Benzine (liters)", A::LpgVehicles, "FuelUsageSubFuel", 11, 0},
    {10, "Benzine (kosten)", "Benzine (kosten)", A::LpgVehicles, "CostsPerLiterSubFuel", 10, 0},
    {11, "Kilometers op benzine", "Mijlen op benzine", A::LpgVehicles, "FuelUsageMainFuelLPer100Km", 2, 0},
    {12, "Benzine verbruik (km/ltr)", "Benzine verbruik (M/ltr)", A::LpgVehicles, "FuelUsageSubFuelLPer100Km", 3,
     0},
    {13, "Benzine verbruik (ltr/100km)", "Benzine verbruik (ltr/100M)", A::LpgVehicles, "FuelLitersSubFuel", 4, 0},
    {14, "Prijs per liter benzine", "Prijs per liter benzine", A::LpgVehicles, "FuelCostsSubFuel", 5, 0},
    {15, "Rente kosten", "Rente kosten", A::AllVehicles, "InterestCosts", 6, 1},
    {16, "Afschrijving", "Afschrijving", A::AllVehicles, "BKWCosts", 8, 1},
    {17, "Kilometers privé", "Mijlen privé", A::BusinessVehicles, "KilometersPrive", 9, 1},
    {18, "Kilometers zakelijk", "Mijlen zakelijk", A::BusinessVehicles, "KilometersBusiness", 13, 1},
}};

GraphVehicle fromConfiguration(CalcVehicle calc)
{
    GraphVehicle vehicle;
    const std::filesystem::path ini = VehicleIniPath(calc.folder.parent_path(), calc.folder.filename().string());
    vehicle.business = IsBusinessVehicle(ini);
    vehicle.miles = UsesMiles(ini);
    vehicle.currentMonthInGraph = ShowsCurrentMonthInGraph(ini);
    // calc is moved in last because the path above is built from calc.folder, which would
    // otherwise be read after the move.
    vehicle.calc = std::move(calc);
    return vehicle;
}

}  // namespace

std::span<const GraphSeriesInfo> GraphSeriesTable()
{
    return kSeries;
}

const GraphSeriesInfo& GraphSeries(int index)
{
    return kSeries.at(static_cast<std::size_t>(index));
}

std::uint32_t QBasicColour(int code)
{
    // Code 9 gives blue 255, stored as 255 × 65536 = 16711680; code 4 gives red 128, stored as
    // 128.
    switch (code) {
    case 2: return MakeColour(0, 128, 0);
    case 3: return MakeColour(0, 128, 128);
    case 4: return MakeColour(128, 0, 0);
    case 5: return MakeColour(128, 0, 128);
    case 6: return MakeColour(128, 128, 0);
    case 8: return MakeColour(128, 128, 128);
    case 9: return MakeColour(0, 0, 255);
    case 10: return MakeColour(0, 255, 0);
    case 11: return MakeColour(0, 255, 255);
    case 12: return MakeColour(255, 0, 0);
    case 13: return MakeColour(255, 0, 255);
    default: return MakeColour(0, 0, 0);
    }
}

std::uint32_t DefaultSeriesColour(int index)
{
    return QBasicColour(GraphSeries(index).defaultColourCode);
}

GraphVehicle LoadGraphVehicle(const std::filesystem::path& folder)
{
    GraphVehicle vehicle = fromConfiguration(LoadCalcVehicle(folder));
    const std::filesystem::path ini =
        VehicleIniPath(vehicle.calc.folder.parent_path(), vehicle.calc.folder.filename().string());
    const std::string text = ReadVehicleValue(ini, vehicle_key::kGeneral, vehicle_key::kCloseDate, kNone);
    // A closing date is kept only when it parses with "/" separators and, after year expansion,
    // falls within 1980 to 2079 and names a real day. "31/02/2005" fails because February 2005 has
    // 28 days, and it leaves the default date.
    if (const auto parsed = ParseDateText(text, "/", true, {})) {
        DateRecord date = *parsed;
        date.year = ExpandYear(date.year);
        if (date.year >= 1980 && date.year <= 2079 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
            date.day <= DaysInMonth(date.month, date.year))
            vehicle.closeDate = date;
    }
    return vehicle;
}

GraphVehicle ActiveGraphVehicle()
{
    GraphVehicle vehicle = fromConfiguration(LoadCalcVehicle(VehicleFolder()));
    // Here the closing date comes from the active vehicle state instead of the file, and it gets
    // year expansion but no range check.
    vehicle.closeDate = ActiveVehicle().closeDate;
    vehicle.closeDate.year = ExpandYear(vehicle.closeDate.year);
    return vehicle;
}

bool SeriesShownFor(int index, const GraphVehicle& vehicle)
{
    // This check runs before the table lookup, which would throw for an index out of range.
    if (index < 0 || index >= kGraphSeriesCount)
        return false;
    switch (GraphSeries(index).audience) {
    case A::LpgVehicles:
        return vehicle.secondFuel();
    case A::BusinessVehicles:
        return vehicle.business;
    case A::AllVehicles:
        break;
    }
    return true;
}

std::string MainFuelName(const GraphVehicle& vehicle)
{
    return vehicle.calc.energy().energyName(0);
}

std::string SeriesCaption(int index, const GraphVehicle& vehicle)
{
    const VehicleEnergy energy(vehicle.calc.fuelType, vehicle.miles);
    // Series 0 and 1 put the main fuel name in front of a unit or cost word. For electric
    // vehicles, series 3 to 5 take their units from VehicleEnergy, and every other case reads the
    // table, using the miles caption when the vehicle counts in miles.
    if (index == 0)
        return MainFuelName(vehicle) + " (" + energy.quantityWord() + ")";
    if (index == 1)
        return MainFuelName(vehicle) + " (kosten)";
    // The stored captions say litres; electricity has its own units.
    if (energy.electric()) {
        if (index == 3)
            return "Verbruik (" + energy.distancePerUnit() + ")";
        if (index == 4)
            return "Verbruik (" + energy.unitPer100() + ")";
        if (index == 5)
            return "Prijs per " + energy.unit();
    }
    const GraphSeriesInfo& info = GraphSeries(index);
    return std::string(vehicle.miles ? info.milesCaption : info.caption);
}

bool IsGapSeries(int index)
{
    // The gap series are exactly the consumption series plus the price series. planSeries skips
    // their non-positive values, while AutomaticRange checks the other two lists.
    return index == 3 || index == 4 || index == 5 || index == 12 || index == 13 || index == 14;
}

bool IsConsumptionSeries(int index)
{
    return index == 3 || index == 4 || index == 12 || index == 13;
}

bool IsPriceSeries(int index)
{
    return index == 5 || index == 14;
}

}  // namespace odavo
