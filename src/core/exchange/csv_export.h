#pragma once

#include "foundation/dates.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace odavo {

// The spreadsheet export: one CSV file per kind of record of a vehicle, with
// the columns and values its report list shows, for a period or for all
// data. The files are what Dutch spreadsheets open without questions: UTF-8
// with a header row, ";" between fields, quotes as RFC 4180 has them (a field
// holding ";", a quote or a line end is quoted, its quotes doubled), CR LF
// line ends, decimal comma and dates as dd-mm-yyyy.

// One field / one line (with its CR LF) as written.
std::string CsvField(std::string_view value);
std::string CsvLine(const std::vector<std::string>& fields);

// A list cell as the CSV has it: trimmed; a number ("12.50", "+3.00",
// "-1", "[30.63]") with a decimal comma (the "+" of income kept); a date
// column's display date as dd-mm-yyyy.
std::string CsvNumberCell(std::string_view cell);
std::string CsvDateCell(std::string_view cell, std::string_view separator, std::string_view pattern);

// The files, in writing order.
struct CsvFileKind {
    const char* fileName;
    const char* description;
};
const std::vector<CsvFileKind>& CsvFileKinds();

// A period for the export; no value means all data.
struct CsvPeriod {
    DateRecord begin;  // four-digit years
    DateRecord end;
};

// The period typed in the export window (display dates): both must be real
// dates and the end may not lie before the begin; `message` says otherwise.
struct CsvPeriodCheck {
    std::optional<CsvPeriod> period;
    std::string message;
};
CsvPeriodCheck CheckCsvPeriod(std::string_view beginText, std::string_view endText, std::string_view separator,
                              std::string_view pattern);

// The folder the export window proposes: "Odavo CSV " + vehicle name in the
// documents folder.
std::filesystem::path DefaultCsvFolder(const std::string& vehicleName);

// The header and rows of every file for a vehicle folder, without writing.
struct CsvTable {
    std::string fileName;
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};
struct CsvTables {
    std::vector<CsvTable> tables;
    bool ok = true;
    std::string error;
};
CsvTables BuildCsvTables(const std::filesystem::path& vehicleFolder, const std::optional<CsvPeriod>& period);

// Writes the files into `outputFolder` (made when missing), each replaced
// atomically. `error` says what failed; files written before stay.
struct CsvExportResult {
    bool ok = false;
    std::vector<std::filesystem::path> files;
    std::string error;
};
CsvExportResult ExportCsv(const std::filesystem::path& vehicleFolder, const std::filesystem::path& outputFolder,
                          const std::optional<CsvPeriod>& period);

}  // namespace odavo
