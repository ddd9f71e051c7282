#pragma once

#include "foundation/dates.h"

#include <filesystem>
#include <optional>
#include <string>

namespace odavo::cli {

// "dd-mm-yyyy" exactly, a real day between 1980 and 2079.
std::optional<DateRecord> ParseDashedDate(const std::string& text);

// The vehicle folder an argument names (without a trailing "/"): empty unless
// it is a folder holding its configuration file.
std::optional<std::filesystem::path> VehicleFolderArgument(const std::string& text);

}  // namespace odavo::cli
