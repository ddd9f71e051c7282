#pragma once

#include "foundation/dates.h"
#include "graphs/graph_series.h"
#include "store/record_file.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace odavo {

// The domain choice of the options window, in its order.
enum class DomainChoice { Year = 0, CalendarYear = 1, History = 2 };
enum class IntervalKind { Month, Week };

// What the graphs read from the names of a vehicle's files, in one listing.
struct GraphFileMonths {
    // Earliest and latest month of the files with an extension "OV" + one
    // character (fuel, maintenance, other costs); empty when there are none.
    std::optional<FileMonth> earliest, latest;
    // The years of the fuel, maintenance, other-costs and trip files,
    // ascending, each once.
    std::vector<int> years;
};
GraphFileMonths ScanGraphFiles(const std::filesystem::path& vehicleFolder);

// The year list of the options window: the years found, or the current
// year alone when none; and the one selected (the current year when listed,
// else the last).
struct GraphYearList {
    std::vector<int> years;
    int selected = 0;
};
GraphYearList MakeGraphYearList(const std::vector<int>& fileYears, int currentYear);

// A message the domain computation shows before going on.
struct DomainNotice {
    std::string text;
    std::string title;  // "" for the message window's own title
};

struct GraphDomain {
    DateRecord begin;          // day 1, four-digit year
    DateRecord end;            // the last day of its month
    DomainChoice choice = DomainChoice::Year;  // the choice in use (history may fall back)
};

struct DomainResult {
    GraphDomain domain;
    std::vector<DomainNotice> notices;  // in the order they are shown
};

// The domain for a choice as of `today`; `calendarYear` is the chosen year
// of "Kalenderjaar:". "Voertuig historie" without two months of files falls
// back to "Jaar" after its notice.
DomainResult ComputeGraphDomain(DomainChoice choice, int calendarYear, DateRecord today,
                                const GraphVehicle& vehicle, const GraphFileMonths& files);

// The notices' texts.
std::string ClosingDateNoticeText();
std::string HistoryFallbackNoticeText();

// Shows the notices through the message window (OK, information icon).
void ShowDomainNotices(const std::vector<DomainNotice>& notices);

// "Grafiek van: mei 2003 t/m april 2004".
std::string GraphCaption(const GraphDomain& domain);
// Calendar months of the domain, both ends included (0 when it is empty).
int DomainMonthCount(const GraphDomain& domain);

// One point of a series: both days included.
struct GraphInterval {
    DateRecord first;
    DateRecord last;
};

// Intervals from the domain's begin, each starting the day after the one
// before ended, while their start lies on or before the domain's end. The
// last may reach past the end.
std::vector<GraphInterval> MakeIntervals(const GraphDomain& domain, IntervalKind kind);

// "dd-mm-yyyy".
std::string DashedDate(const DateRecord& date);

// Whether the vehicle folder holds anything to draw: a file matching
// "*.OV?" or "*.KMR" (letter case ignored).
bool VehicleHasGraphData(const std::filesystem::path& vehicleFolder);
std::string NoGraphDataMessage();

}  // namespace odavo
