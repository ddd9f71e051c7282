#pragma once

#include "foundation/dates.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace odavo::cli {

// "dd-mm-yyyy" exactly, a real day between 1980 and 2079.
std::optional<DateRecord> ParseDashedDate(const std::string& text);

// The vehicle folder an argument names (without a trailing "/"): empty unless
// it is a folder holding its configuration file.
std::optional<std::filesystem::path> VehicleFolderArgument(const std::string& text);

// Refuses a command's arguments: "<prefix><problem>" on standard error, then
// "<prefix><usage>" when a usage line is given. Returns the exit code, 2.
int RefuseArguments(std::string_view prefix, std::string_view problem, std::string_view usage = {});

}  // namespace odavo::cli
