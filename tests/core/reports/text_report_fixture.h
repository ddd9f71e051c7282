#pragma once

#include "report_fixture.h"

#include <filesystem>
#include <string>

namespace odavo::test {

// Two small vehicles for the text reports, written into `dataFolder`:
// "jansen", a private petrol car that uses the refuelling before a period,
// and "Zaakauto", a business LPG car closed at the end of June 2004.
void WriteTextReportVehicles(const std::filesystem::path& dataFolder);

// Two vehicles on electricity: "stroom", a private electric car charged at
// home and on the road (one partial charge), and "hybride", a business
// plug-in hybrid whose March records carry the distance on petrol and whose
// April records do not.
void WriteEnergyReportVehicles(const std::filesystem::path& dataFolder);

// The golden report `name`.txt of the fixtures' reports folder.
std::string ReportGolden(const std::string& name);

}  // namespace odavo::test
