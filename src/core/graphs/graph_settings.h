#pragma once

#include "graphs/graph_domain.h"
#include "graphs/graph_series.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace odavo {

// The per-series choices: shown, blocks at the points, colour.
struct SeriesSetting {
    bool selected = false;
    bool blocks = true;
    std::uint32_t colour = 0;  // red + 256 x green + 65536 x blue
};

// Everything the options window keeps in the settings tree.
struct GraphOptions {
    std::array<SeriesSetting, kGraphSeriesCount> series{};
    bool useColour = false;    // "Colour"
    bool autoRange = false;    // "Range" "auto"
    bool round = false;        // "Round"
    bool hGrid = false;        // "HGrid"
    bool vGrid = false;        // "VGrid"
    bool progressBar = true;   // "GraphProgressBar"
    std::string maxYAxis = "2";  // "GraphMaxYAxis", as the "Y-as max:" box shows it
    IntervalKind interval = IntervalKind::Month;  // "GraphInterval"
};

// The designed defaults of every series (not selected, blocks on, the
// colour of its QBasic code) with the switches as a missing value reads.
GraphOptions DefaultGraphOptions();

// A stored colour: a missing, zero, non-numeric or out-of-range value gives
// the series' default.
std::uint32_t SeriesColourFromText(int index, std::string_view text);
// A stored Y maximum as the box shows it: 2..99999 ("2" for anything
// below 2 or no number, "99999" above).
std::string MaxYAxisFromText(std::string_view text);

GraphOptions ReadGraphOptions();
// Every series' choices and the switches, in one replacement of the
// settings file.
bool SaveGraphOptions(const GraphOptions& options);
// A colour chosen for one series is stored at once.
bool SaveSeriesColour(int index, std::uint32_t colour);
// "Standaard kleuren": every series back to its default colour, stored.
bool ResetSeriesColours(GraphOptions& options);
std::string ResetColoursQuestion();

// The "Y-as max:" box.
inline constexpr int kMaxYAxisLimit = 99999;
inline constexpr int kMinYAxis = 2;

struct YAxisBoxResult {
    bool valid = true;
    std::string boxText;     // what the box shows afterwards
    std::string storedText;  // GraphMaxYAxis (valid only)
};
// Leaving the box (or Enter): a number is clamped to 2..99999; anything
// else is refused with the message and the box shows the whole part of its
// leading number ("1000" when that is negative or above 999999).
YAxisBoxResult LeaveYAxisBox(std::string_view text);
std::string YAxisInvalidMessage();
// Whether the box is empty or holds less than 2 (then it shows the range in use).
bool YAxisBoxNeedsRange(std::string_view text);
// The arrows of the box.
std::string YAxisStepUp(std::string_view text);
std::string YAxisStepDown(std::string_view text);

// The messages behind the two warning icons.
std::string ManualRangeWarning();
std::string AutomaticRangeWarning();

}  // namespace odavo
