#pragma once

#include "cli_commands.h"

#include <string>
#include <vector>

namespace odavo::cli {

// odavo-cli new-vehicle DATA_FOLDER NAME [--fuel F] [--tank N] [--business
// yes|no] [--miles]: makes a vehicle as the new-vehicle wizard does (its slot
// in the settings tree included, nothing made active) and prints its folder.
// Exit status 0; 1 when it could not be written; 2 when an argument is not
// valid or the vehicle exists already.
int RunNewVehicle(const std::vector<std::string>& args);

Command NewVehicleCommand();

}  // namespace odavo::cli
