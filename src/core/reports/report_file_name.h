#pragma once

#include "reports/period_selection.h"

#include <string>
#include <string_view>

namespace odavo {

// What a saved report is called after the vehicle's name, in lower case:
// "brandstofkosten december 2026", "totalen 2026",
// "onderhoudkosten 01-01-2026 tot 31-03-2026".
std::string ReportFileSubject(std::string_view kind, bool taxOfficeLayout, const ReportPeriod& period);

}  // namespace odavo
