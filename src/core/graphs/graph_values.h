#pragma once

#include "calc/vehicle_records.h"
#include "graphs/graph_domain.h"
#include "graphs/graph_series.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace odavo {

// The values of every series shown for a vehicle, one per interval. Series
// not shown for the vehicle stay empty.
struct GraphValues {
    std::vector<GraphInterval> intervals;
    std::array<std::vector<float>, kGraphSeriesCount> series;
    bool ok = true;
    std::string error;  // the file that could not be read
};

// The value of every shown series for every interval. All intervals share
// one VehicleRecords, so each record file is read once for the whole graph.
// `progress` (may be empty) hears the share done, 0..1, after each interval.
GraphValues ComputeGraphValues(const GraphVehicle& vehicle, const std::vector<GraphInterval>& intervals,
                               const std::function<void(double)>& progress = {});
GraphValues ComputeGraphValues(VehicleRecords& records, const GraphVehicle& vehicle,
                               const std::vector<GraphInterval>& intervals,
                               const std::function<void(double)>& progress = {});

// The text odavo-cli graph writes: the caption, then one line per interval
// with its first and last date and "INDEX=VALUE" for every shown series.
std::string FormatGraphValues(const std::string& caption, const GraphValues& values, const GraphVehicle& vehicle);

}  // namespace odavo
