#pragma once

#include "cli_commands.h"

#include <string>
#include <vector>

namespace odavo::cli {

// odavo-cli export-csv VEHICLE_FOLDER OUTDIR [BEGIN END]: writes the CSV
// files of the spreadsheet export into OUTDIR (made when missing), for
// BEGIN..END (dd-mm-yyyy, both days included) or all data. The vehicle is
// only read. Exit status 0 written (the files on standard output, one a
// line); 1 the files could not be written; 2 usage error.
int RunExportCsv(const std::vector<std::string>& args);

Command ExportCsvCommand();

}  // namespace odavo::cli
