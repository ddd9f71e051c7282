#pragma once

#include "cli_commands.h"

namespace odavo::cli {

// `odavo-cli tax-year VOERTUIGMAP JAAR`: the tax figures of one calendar year.
Command TaxYearCommand();

}  // namespace odavo::cli
