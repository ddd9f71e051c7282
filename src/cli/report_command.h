#pragma once

#include "cli_commands.h"

#include <string>
#include <vector>

namespace odavo::cli {

// odavo-cli report KIND VEHICLE_FOLDER BEGIN END [--details] [--out FILE]:
// writes the text report of a kind for BEGIN..END (dd-mm-yyyy, both days
// included) as the report window would print it to a file, to standard
// output or to FILE. The vehicle is only read. Exit status 0 written; 1 the
// report could not be written (the message on standard error); 2 usage error.
int RunReport(const std::vector<std::string>& args);

Command ReportCommand();

}  // namespace odavo::cli
