#pragma once

#include "cli_commands.h"

#include <string>
#include <vector>

namespace odavo::cli {

// odavo-cli demo DATA_FOLDER [--years N] [--last-year Y] [--until DD-MM-YYYY]
// [--seed S] [--heavy]: writes the demo vehicle into the data folder and
// prints its folder. With --until nothing is dated after that day. Exit status 0;
// 1 when a file could not be written; 2 for a usage error or when the
// vehicle exists already.
int RunDemo(const std::vector<std::string>& args);

Command DemoCommand();

}  // namespace odavo::cli
