#pragma once

#include "graphs/graph_domain.h"
#include "graphs/graph_settings.h"
#include "graphs/graph_values.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace odavo {

// The designed drawing frame of the graph window, in twips with the origin
// at the top left and y growing downwards.
namespace graph_frame {
inline constexpr int kWidth = 6135;
inline constexpr int kHeight = 6015;
inline constexpr int kButtonBarTop = 5280;
inline constexpr int kAxisLeft = 720;    // the Y axis
inline constexpr int kAxisRight = 5400;  // the end of the X axis
inline constexpr int kYAxisTop = 240;
inline constexpr int kBaseLine = 4360;   // the bottom of the Y axis: a value of 0
inline constexpr int kXAxisY = 4365;
inline constexpr int kPlotTop = 285;     // the top grid line: the range's maximum
inline constexpr int kPlotHeight = kBaseLine - kPlotTop;
inline constexpr int kTickBottom = 4445;
inline constexpr int kGridTops[4] = {3345, 2325, 1305, 285};
inline constexpr int kYLabelTops[5] = {4320, 3300, 2280, 1260, 240};
inline constexpr int kXLabelTop = 4605;
inline constexpr int kFirstXLabelLeft = 600;
inline constexpr int kLastXLabelLeft = 5160;
inline constexpr int kMonthLetterWidth = 255;
inline constexpr int kBlockSize = 60;
}  // namespace graph_frame

// The series that are drawn: selected and shown for the vehicle.
std::array<bool, kGraphSeriesCount> DrawnSeries(const GraphOptions& options, const GraphVehicle& vehicle);

// The automatic range: one above the highest value of the drawn series,
// rounded to a whole number (consumption counts only while the range is
// below 100, prices never).
std::int32_t AutomaticRange(const GraphValues& values, const std::array<bool, kGraphSeriesCount>& drawn);
// "Afronden": 12 at least, else the next step of the first digit.
std::int32_t RoundedRange(std::int32_t m);
// The range in use: automatic (rounded when asked) or the whole number of
// the box, never below 2.
std::int32_t RangeInUse(const GraphValues& values, const GraphOptions& options, const GraphVehicle& vehicle);
// Labels 0 to 4 of the Y axis (label 0 at the origin).
std::array<std::string, 5> YAxisLabels(std::int32_t ymax);
// The height of a value: the base line for 0 or less, 0 above the range.
double ValueHeight(float value, std::int32_t ymax);

struct PlanPoint {
    double x = 0, y = 0;
};
struct PlanLine {
    PlanPoint from, to;
};

struct SeriesPlan {
    int index = 0;
    std::uint32_t colour = 0;
    std::vector<PlanLine> lines;
    std::vector<PlanPoint> blocks;  // centres of 60 x 60 squares
};

struct MonthLetter {
    double left = 0;  // of a box kMonthLetterWidth wide, text centred
    std::string letter;
};

// Everything the graph window draws, in twips of the designed frame.
struct GraphPlan {
    std::int32_t ymax = 2;
    std::array<std::string, 5> yLabels;
    bool horizontalGrid = false;
    bool verticalGrid = false;        // full-height lines instead of ticks
    std::vector<double> xMarks;       // where the ticks or vertical grid lines stand
    std::string firstXLabel, lastXLabel;  // "Mei\n2003"
    std::vector<MonthLetter> monthLetters;
    std::vector<SeriesPlan> series;   // in index order, later on top
    bool overRange = false;           // a value lies above the range: the warning icon shows
    bool anySeries() const { return !series.empty(); }
};

GraphPlan PlanGraph(const GraphValues& values, const GraphDomain& domain, const GraphOptions& options,
                    const GraphVehicle& vehicle);

// "Mei\n2003": the month's first three letters, capitalised, and the year.
std::string MonthAxisLabel(const DateRecord& date);

// The legend: one row per drawn series.
struct LegendRow {
    int top = 0;
    int index = 0;
    std::string caption;
    std::uint32_t colour = 0;  // the series colour, also without "Gebruik kleur"
    bool block = false;
};
struct LegendPlan {
    std::vector<LegendRow> rows;
    int height = 0;  // twips of the drawing area
};
LegendPlan PlanLegend(const GraphOptions& options, const GraphVehicle& vehicle);

}  // namespace odavo
