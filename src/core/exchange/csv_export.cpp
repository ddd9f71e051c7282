/*
 * Turns a vehicle's report lists into CSV tables and writes them as files. ReadCsvLists builds the
 * five lists once, for the period or for wide fixed bounds. CsvTablesOf then maps each record
 * row's cells to fields, date columns through CsvDateCell and all others through CsvNumberCell. It
 * appends the fields the lists leave out, read from the bytes each row was made from, and splits
 * the period-related list into three tables by row icon. ExportCsv makes the folder, builds the
 * tables and writes each one atomically as byte order mark, header line and rows, stopping at the
 * first failure.
 */
#include "exchange/csv_export.h"

#include "foundation/atomic_file.h"
#include "foundation/paths.h"
#include "foundation/regional.h"
#include "foundation/text.h"
#include "foundation/numbers.h"
#include "reports/report_lists.h"
#include "store/fuel_record.h"
#include "store/maintenance_record.h"
#include "store/other_cost_record.h"
#include "store/trip_record.h"
#include "store/vehicle_energy.h"
#include "store/vehicle_config.h"

#include <cstdio>
#include <functional>
#include <set>
#include <system_error>

namespace odavo {
namespace fs = std::filesystem;

namespace {

// How the columns of a list become CSV fields.
struct ListExport {
    std::string_view kind;
    std::set<std::size_t> dateColumns;  // 0 is the first column (the row's text)
};

// Accepts an optional sign, digits, at most one '.', and at least one digit: "+3.00", "-.5" and
// "12" pass; "+", "1.2.3", "12,50" and "1e5" do not.
bool isCsvNumber(std::string_view t)
{
    if (t.empty())
        return false;
    std::size_t i = (t[0] == '+' || t[0] == '-') ? 1 : 0;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9')
            digits = true;
        else if (t[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

}  // namespace

std::string CsvDashedDate(const DateRecord& d)
{
    char buffer[32];
    // The year goes through ExpandYear first, so a two-digit year is written with four digits.
    std::snprintf(buffer, sizeof buffer, "%02d-%02d-%04d", d.day, d.month, static_cast<int>(ExpandYear(d.year)));
    return buffer;
}

std::string CsvEnergyName(std::string_view fuelType, std::int16_t fuelKind)
{
    // A `Fueltype` this program does not know is petrol to the lists, but the
    // file names it as stored, so that it reads back into the same vehicle.
    if (fuelKind != 1 && !IsFuelTypeText(fuelType))
        return std::string(fuelType);
    // The list marks only kind 1 as the second fuel; so does the file.
    return VehicleEnergy(fuelType).refuelEnergyName(fuelKind == 1 ? 1 : 0);
}

// For a fuel type the program does not know, only the stored name itself maps back, to kind 0,
// which undoes the first branch of CsvEnergyName.
std::optional<int> CsvFuelKind(std::string_view fuelType, std::string_view energyName)
{
    if (!IsFuelTypeText(fuelType))
        return energyName == fuelType ? std::optional<int>(0) : std::nullopt;
    return VehicleEnergy(fuelType).fuelKindOfRefuelEnergy(energyName);
}

// A field without ';', a quote, CR or LF is written as it is. Otherwise it is quoted and each
// inner quote doubled, e.g. a;b becomes "a;b".
std::string CsvField(std::string_view value)
{
    if (value.find_first_of(";\"\r\n") == std::string_view::npos)
        return std::string(value);
    std::string out = "\"";
    for (char c : value) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

// An empty field list gives a line holding only CR LF.
std::string CsvLine(const std::vector<std::string>& fields)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += ';';
        line += CsvField(fields[i]);
    }
    line += "\r\n";
    return line;
}

// Non-numbers come back trimmed and otherwise unchanged. A number has its single '.' turned into
// ',': "12.50" gives "12,50", and "[30.63]" recurses on its inside to give "[30,63]". "[]" is too
// short to count as bracketed.
std::string CsvNumberCell(std::string_view cell)
{
    std::string t(TrimmedView(cell));
    // An amount per calendar month is shown in square brackets; they stay.
    if (t.size() > 2 && t.front() == '[' && t.back() == ']')
        return "[" + CsvNumberCell(std::string_view(t).substr(1, t.size() - 2)) + "]";
    // The "+" of income stays: without it income would read as an expense.
    if (!isCsvNumber(t))
        return t;
    if (const std::size_t point = t.find('.'); point != std::string::npos)
        t[point] = ',';
    return t;
}

std::string CsvDateCell(std::string_view cell, std::string_view separator, std::string_view pattern)
{
    const std::string t(TrimmedView(cell));
    // The lists show day, month, year while no known format is stored.
    std::optional<DateRecord> date =
        ParseDateText(t, separator, false, IsKnownDateFormat(pattern) ? pattern : std::string_view("dd/MM/yy"));
    // A date that fails to parse, or has a month outside 1 to 12 or a day below 1, is kept as the
    // trimmed cell text.
    if (!date || date->month < 1 || date->month > 12 || date->day < 1)
        return t;
    return CsvDashedDate(*date);
}

CsvPeriodCheck CheckCsvPeriod(std::string_view beginText, std::string_view endText, std::string_view separator,
                              std::string_view pattern)
{
    CsvPeriodCheck check;
    // Each text must pass IsValidDateText before it is parsed, and its year is expanded, so
    // CsvPeriod holds four-digit years.
    const auto read = [&](std::string_view text) -> std::optional<DateRecord> {
        if (!IsValidDateText(text, separator, pattern))
            return std::nullopt;
        std::optional<DateRecord> date = ParseDateText(text, separator, false, pattern);
        if (date)
            date->year = ExpandYear(date->year);
        return date;
    };
    const std::optional<DateRecord> begin = read(beginText);
    const std::optional<DateRecord> end = read(endText);
    // Only the first problem is reported: an invalid begin hides an invalid end. An end equal to
    // the begin is accepted.
    if (!begin)
        check.message = "De begindatum van de periode is ongeldig.\r\n\r\nOplossing:\r\n-Vul een bestaande datum in.";
    else if (!end)
        check.message = "De einddatum van de periode is ongeldig.\r\n\r\nOplossing:\r\n-Vul een bestaande datum in.";
    else if (CompareDates(*end, *begin) < 0)
        check.message = "De einddatum ligt voor de begindatum.\r\n\r\nOplossing:\r\n-Verwissel de datums.";
    else
        check.period = CsvPeriod{*begin, *end};
    return check;
}

fs::path DefaultCsvFolder(const std::string& vehicleName)
{
    return DocumentsFolder() / ("Odavo CSV " + vehicleName);
}

// The order here is the order of the indexes 0 to 6 used in CsvTablesOf; moving an entry means
// changing those indexes too.
const std::vector<CsvFileKind>& CsvFileKinds()
{
    static const std::vector<CsvFileKind> kinds = {
        {"tankbeurten.csv", "tankbeurten"},
        {"onderhoud.csv", "onderhoudskosten"},
        {"overige_kosten.csv", "overige kosten en inkomsten"},
        {"periodekosten.csv", "periodegerelateerde kosten"},
        {"rente.csv", "rentekosten"},
        {"boekwaarden.csv", "boekwaarden"},
        {"ritten.csv", "ritten"},
    };
    return kinds;
}

CsvLists ReadCsvLists(const fs::path& vehicleFolder, const std::optional<CsvPeriod>& period)
{
    CsvLists lists;
    lists.vehicle = LoadListVehicle(vehicleFolder);
    // The fuel type is read from the vehicle's settings file, found by the vehicle folder's parent
    // and name.
    lists.fuelType = StoredFuelType(VehicleIniPath(vehicleFolder.parent_path(), vehicleFolder.filename().string()));
    ListOptions options;
    // Only the record rows are used below (up to `recordRows`).
    options.totalsRows = false;
    options.today = TodayRecord();
    ReportPeriod reportPeriod;
    // Without a period, fixed wide bounds stand in for all data.
    reportPeriod.begin = period ? period->begin : DateRecord{1, 1, 1980};
    reportPeriod.end = period ? period->end : DateRecord{31, 12, 2079};
    lists.fuel = BuildFuelList(lists.vehicle, reportPeriod, options);
    lists.maint = BuildMaintList(lists.vehicle, reportPeriod, options);
    lists.misc = BuildMiscList(lists.vehicle, reportPeriod, options);
    lists.periodic = BuildPeriodicList(lists.vehicle, reportPeriod, options);
    lists.trips = BuildTripList(lists.vehicle, reportPeriod, options);
    return lists;
}

CsvTables CsvTablesOf(const CsvLists& lists)
{
    CsvTables result;
    // The separator and date format are read once and shared by every table.
    const std::string separator = LocaleDateSeparator();
    const std::string pattern = CurrentDateFormat();

    // The stored record behind a row, for the fields its list leaves out: the
    // bytes the row was made from, not the file read again, so each line holds
    // one state of its record even when another program changed it since.
    const auto recordOf = [](const ReportRow& row, std::size_t length) -> std::string_view {
        // A row whose bytes are shorter than the record gives an empty view. The extras then fall
        // back to fuel kind 0, "P", no fixed amount and "N".
        const std::string_view bytes = row.recordBytes();
        return bytes.size() >= length ? bytes.substr(0, length) : std::string_view();
    };
    using Extra = std::function<std::vector<std::string>(const ReportRow&)>;
    // The header is the list's column headers plus `extraHeader`, and `extra` must add exactly
    // that many fields. Column 0 takes the row's text, the others its cells; `dateColumns` chooses
    // the date conversion.
    const auto tableOf = [&](const ReportList& list, const char* fileName, const std::set<std::size_t>& dateColumns,
                             auto&& keepRow, const std::vector<std::string>& extraHeader = {},
                             const Extra& extra = {}) {
        CsvTable table;
        table.fileName = fileName;
        for (const ReportColumn& column : list.columns)
            table.header.push_back(column.header);
        table.header.insert(table.header.end(), extraHeader.begin(), extraHeader.end());
        for (int r = 0; r < list.recordRows; ++r) {
            const ReportRow& row = list.rows[static_cast<std::size_t>(r)];
            if (!keepRow(row))
                continue;
            std::vector<std::string> fields;
            for (std::size_t c = 0; c < list.columns.size(); ++c) {
                const std::string& cell = c == 0 ? row.text : row.cell(static_cast<int>(c));
                fields.push_back(dateColumns.count(c) ? CsvDateCell(cell, separator, pattern) : CsvNumberCell(cell));
            }
            if (extra) {
                const std::vector<std::string> more = extra(row);
                fields.insert(fields.end(), more.begin(), more.end());
            }
            table.rows.push_back(std::move(fields));
        }
        return table;
    };
    const auto all = [](const ReportRow&) { return true; };
    // Only the first failing list's error is kept.
    const auto checked = [&result](const ReportList& list) {
        if (!list.ok && result.ok) {
            result.ok = false;
            result.error = list.error;
        }
        return list.ok;
    };

    const auto& [vehicle, fuelType, fuel, maint, misc, periodic, trips] = lists;
    // Any failed list ends the call with no tables at all.
    for (const ReportList* list : {&fuel, &maint, &misc, &periodic, &trips})
        if (!checked(*list))
            return result;

    const Extra energy = [&](const ReportRow& row) {
        const std::string_view bytes = recordOf(row, FuelRecord::kLength);
        return std::vector<std::string>{CsvEnergyName(fuelType, bytes.empty() ? 0 : ReadField<&FuelRecord::fuelKind>(bytes))};
    };
    // Without a "Z/P" column in the list the record's choice still goes along.
    std::vector<std::string> businessHeader;
    Extra maintBusiness, miscBusiness;
    // The business field is added only when the vehicle's lists have no business column. When it
    // is not added, both functions stay empty and tableOf appends nothing.
    if (!vehicle.business) {
        businessHeader = {kCsvBusinessHeader};
        maintBusiness = [&](const ReportRow& row) {
            const std::string_view bytes = recordOf(row, MaintenanceRecord::kLength);
            return std::vector<std::string>{!bytes.empty() && ReadField<&MaintenanceRecord::business>(bytes) == 1 ? "Z" : "P"};
        };
        miscBusiness = [&](const ReportRow& row) {
            const std::string_view bytes = recordOf(row, OtherCostRecord::kLength);
            return std::vector<std::string>{!bytes.empty() && ReadField<&OtherCostRecord::business>(bytes) == 1 ? "Z" : "P"};
        };
    }
    // The fixed amount is written only when above 0, with a decimal comma; an income value of -1
    // is written as "J", any other as "N".
    const Extra tripMoney = [&](const ReportRow& row) {
        const std::string_view bytes = recordOf(row, TripRecord::kLength);
        const float fixedAmount = bytes.empty() ? 0.0f : ReadField<&TripRecord::fixedAmount>(bytes);
        const std::int16_t income = bytes.empty() ? 0 : ReadField<&TripRecord::income>(bytes);
        return std::vector<std::string>{fixedAmount > 0.0f ? CsvNumberCell(FormatFixed(fixedAmount, 2)) : "",
                                        income == -1 ? "J" : "N"};
    };

    const auto& kinds = CsvFileKinds();
    result.tables.push_back(tableOf(fuel, kinds[0].fileName, {0}, all, {kCsvEnergyHeader}, energy));
    result.tables.push_back(tableOf(maint, kinds[1].fileName, {0}, all, businessHeader, maintBusiness));
    result.tables.push_back(tableOf(misc, kinds[2].fileName, {0}, all, businessHeader, miscBusiness));
    // The period-related list holds the interest and the depreciation of the
    // book values too; each goes to a file of its own.
    result.tables.push_back(tableOf(periodic, kinds[3].fileName, {1, 2}, [](const ReportRow& row) {
        return row.icon != kRowIconInterest && row.icon != kRowIconDepreciation;
    }));
    result.tables.push_back(tableOf(periodic, kinds[4].fileName, {1, 2},
                                    [](const ReportRow& row) { return row.icon == kRowIconInterest; }));
    result.tables.push_back(tableOf(periodic, kinds[5].fileName, {1, 2},
                                    [](const ReportRow& row) { return row.icon == kRowIconDepreciation; }));
    result.tables.push_back(
        tableOf(trips, kinds[6].fileName, {0}, all, {kCsvFixedAmountHeader, kCsvIncomeHeader}, tripMoney));
    return result;
}

CsvTables BuildCsvTables(const fs::path& vehicleFolder, const std::optional<CsvPeriod>& period)
{
    return CsvTablesOf(ReadCsvLists(vehicleFolder, period));
}

CsvExportResult ExportCsv(const fs::path& vehicleFolder, const fs::path& outputFolder,
                          const std::optional<CsvPeriod>& period)
{
    CsvExportResult result;
    std::error_code ec;
    // The error of create_directories is not used; the is_directory test decides.
    fs::create_directories(outputFolder, ec);
    if (!fs::is_directory(outputFolder, ec)) {
        result.error = "De map " + outputFolder.string() + " kon niet worden gemaakt.";
        return result;
    }
    const CsvTables tables = BuildCsvTables(vehicleFolder, period);
    if (!tables.ok) {
        result.error = tables.error;
        return result;
    }
    for (const CsvTable& table : tables.tables) {
        // Each file is built and written on its own, so files already written stay when a later
        // one fails.
        std::string bytes = std::string(kCsvByteOrderMark) + CsvLine(table.header);
        for (const auto& row : table.rows)
            bytes += CsvLine(row);
        const fs::path file = outputFolder / table.fileName;
        std::string error;
        if (!WriteFileAtomically(file, bytes, &error)) {
            result.error = "Het bestand " + file.string() + " kon niet worden geschreven: " + error;
            return result;
        }
        result.files.push_back(file);
    }
    // Set only after all seven files are written.
    result.ok = true;
    return result;
}

}  // namespace odavo
