#pragma once

#include "report_fixture.h"

#include <filesystem>

namespace odavo::test {

// Two small vehicles for the text reports, written into `dataFolder`:
// "jansen", a private petrol car that uses the refuelling before a period,
// and "Zaakauto", a business LPG car closed at the end of June 2004.
void WriteTextReportVehicles(const std::filesystem::path& dataFolder);

}  // namespace odavo::test
