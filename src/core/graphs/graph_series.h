#pragma once

#include "calc/calc_vehicle.h"
#include "foundation/dates.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace odavo {

// The nineteen graph series. The index is the series' number everywhere
// (options, legend, settings); the settings key pairs with the index, not
// with the caption, because stored settings depend on that pairing.
inline constexpr int kGraphSeriesCount = 19;

enum class SeriesAudience {
    AllVehicles,
    LpgVehicles,       // the second fuel (petrol) of an LPG vehicle
    BusinessVehicles,  // the trip log split into private and business
};

struct GraphSeriesInfo {
    int index;
    std::string_view caption;       // kilometres; "" for series 0 and 1 (the main fuel name goes in front)
    std::string_view milesCaption;  // when the vehicle counts in miles
    SeriesAudience audience;
    std::string_view key;           // in "Graph", "Graph\Nodes" and "Graph\Colors"
    int defaultColourCode;          // QBasic colour code
    int tab;                        // 0 "Grafieken I", 1 "Grafieken II"
};

std::span<const GraphSeriesInfo> GraphSeriesTable();
const GraphSeriesInfo& GraphSeries(int index);

// The stored colour value (red + 256 x green + 65536 x blue) of a QBasic
// colour code; black for an unknown code.
std::uint32_t QBasicColour(int code);
std::uint32_t DefaultSeriesColour(int index);
inline int ColourRed(std::uint32_t colour) { return static_cast<int>(colour & 0xFF); }
inline int ColourGreen(std::uint32_t colour) { return static_cast<int>((colour >> 8) & 0xFF); }
inline int ColourBlue(std::uint32_t colour) { return static_cast<int>((colour >> 16) & 0xFF); }
inline std::uint32_t MakeColour(int red, int green, int blue)
{
    return static_cast<std::uint32_t>(red & 0xFF) | (static_cast<std::uint32_t>(green & 0xFF) << 8) |
           (static_cast<std::uint32_t>(blue & 0xFF) << 16);
}

// What the graphs need to know about a vehicle.
struct GraphVehicle {
    CalcVehicle calc;              // folder, fuel type, preceding entry, VerifyKm
    bool business = false;         // `Business` "yes"
    bool miles = false;            // `Distance` "Mile"
    bool currentMonthInGraph = false;
    DateRecord closeDate;          // four-digit year; day 0: not closed

    bool secondFuel() const { return calc.hasSecondFuel(); }
};

// The vehicle in `folder` as its configuration file describes it, with the
// calculations' settings. A closing date that is no real date counts as
// none (nothing is written: opening the vehicle reports and clears it).
GraphVehicle LoadGraphVehicle(const std::filesystem::path& folder);
// The active vehicle, with the closing date it was opened with.
GraphVehicle ActiveGraphVehicle();

// Whether a series exists for the vehicle: 9..14 only for a second fuel (LPG
// vehicles and plug-in hybrids),
// 17 and 18 only for business vehicles.
bool SeriesShownFor(int index, const GraphVehicle& vehicle);
// "LPG", "Diesel", "Benzine" or "Elektriciteit".
std::string MainFuelName(const GraphVehicle& vehicle);
// The caption of the series' check box and legend line for this vehicle.
std::string SeriesCaption(int index, const GraphVehicle& vehicle);

// Gap series (consumption and prices): a value of 0 or less is no point.
bool IsGapSeries(int index);
// Consumption series, which count for the automatic range only while it is
// below 100; and the price series, which never count.
bool IsConsumptionSeries(int index);
bool IsPriceSeries(int index);

}  // namespace odavo
