#pragma once

#include "foundation/dates.h"
#include "reports/report_lists.h"

#include <cstdint>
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

// Each file starts with a UTF-8 byte order mark, so a spreadsheet program
// reads "é" and "€" as they are.
inline constexpr std::string_view kCsvByteOrderMark = "\xEF\xBB\xBF";

// The fields a record needs that its list leaves out come last on each line,
// so the list's columns keep their place and `import odavo` can read the
// record back whole: the energy of a refuelling (the vehicle's own or the
// second one), the business choice of a cost where the list shows none, and
// the fixed amount and income choice of a trip.
inline constexpr const char* kCsvEnergyHeader = "Brandstof";
inline constexpr const char* kCsvBusinessHeader = "Z/P";
inline constexpr const char* kCsvFixedAmountHeader = "Vast bedrag";
inline constexpr const char* kCsvIncomeHeader = "Inkomsten";

// A date as the CSV writes it: dd-mm-yyyy.
std::string CsvDashedDate(const DateRecord& date);

// The energy of a refuelling as the CSV names it: the vehicle's own
// (`Fueltype`; "Elektrisch" for a plug-in hybrid) for fuel kind 0, "Benzine"
// for the second one.
std::string CsvEnergyName(std::string_view fuelType, std::int16_t fuelKind);
// The fuel kind a refuelling of that vehicle is named with by CsvEnergyName;
// none when the name is not one of the vehicle's energies.
std::optional<int> CsvFuelKind(std::string_view fuelType, std::string_view energyName);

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

// BuildCsvTables in its two steps: the lists are read from the files once,
// and the tables are made from them alone, the fields the lists leave out
// from the bytes their rows were made from.
struct CsvLists {
    ListVehicle vehicle;
    std::string fuelType;  // the vehicle's `Fueltype`
    ReportList fuel, maint, misc, periodic, trips;
};
CsvLists ReadCsvLists(const std::filesystem::path& vehicleFolder, const std::optional<CsvPeriod>& period);
CsvTables CsvTablesOf(const CsvLists& lists);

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
