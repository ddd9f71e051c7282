#pragma once

#include "cli_commands.h"

#include <string>
#include <vector>

namespace odavo::cli {

// odavo-cli graph VEHICLE_FOLDER DOMAIN --today DD-MM-YYYY [--week]: the
// caption and the values of every series shown for the vehicle, one line per
// interval, as the graph window would draw them on that day. DOMAIN is
// "year", "calendar-year=YYYY" or "history". Reads only. Exit status 0; 1
// when a record file could not be read; 2 for a usage error.
int RunGraph(const std::vector<std::string>& args);

Command GraphCommand();

}  // namespace odavo::cli
