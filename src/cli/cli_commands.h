#pragma once

#include <functional>
#include <string>
#include <vector>

namespace odavo::cli {

// A subcommand of odavo-cli: exit status 0 success, 1 problems found, 2 usage
// or input error (with a one-line message on stderr).
struct Command {
    std::string name;
    std::string usage;
    std::string summary;
    std::function<int(const std::vector<std::string>& args)> run;
};

}  // namespace odavo::cli
