/*
 * Builds the report window's lists from a vehicle's record files: fuel, maintenance, other costs,
 * period-related costs and trips. Each list gets its columns, its rows and optional totals rows.
 * Monthly kinds go through WalkMonths, which loads each month's file through one VehicleRecords
 * that keeps the bytes and visits the records inside the period. That same VehicleRecords then
 * serves the sum functions for the totals. Rows keep their file, number and bytes through
 * setRecord, so change and remove can find their record again. Trip lists store only record
 * references and make a row's texts through TripRowTexts when the row is shown. BuildReportList
 * picks the builder by kind.
 */
#include "reports/report_lists.h"
#include "foundation/dates.h"
#include "reports/report_file_name.h"

#include "calc/period_calculations.h"
#include "calc/private_use.h"
#include "calc/record_figures.h"
#include "calc/vehicle_records.h"
#include "foundation/atomic_file.h"
#include "foundation/cp1252.h"
#include "foundation/file_names.h"
#include "foundation/ini_file.h"
#include "foundation/numbers.h"
#include "foundation/regional.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "reports/tax_year.h"
#include "reports/trip_cells.h"
#include "store/fuel_record.h"
#include "store/maintenance_record.h"
#include "store/other_cost_record.h"
#include "store/record_codec.h"
#include "store/trip_record.h"
#include "store/vehicle_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <system_error>
#include <type_traits>

namespace odavo {
namespace {

namespace fs = std::filesystem;

// The tab numbers follow this table's order: ReportTabOfKind and ReportKindOfTab count its entries
// from 1.
constexpr ReportKindInfo kReportKinds[] = {
    {kReportFuel, "Brandstof", "Brandstofkosten"},
    {kReportMaint, "Onderhoud", "Onderhoudkosten"},
    {kReportMisc, "Diversen", "Diverse kosten"},
    {kReportPeriod, "Periodiek", "Periodegerelateerde kosten"},
    {kReportKmSpec, "Km-spec.", "Kilometerspecificaties"},
    {kReportTotal, "Totalen", "Totalen"},
};

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// *fixed(v, n)*
std::string Fixed(float value, int decimals)
{
    return FormatFixed(value, static_cast<std::int16_t>(decimals));
}

// *plain(v)*: the shortest decimal form, "." as decimal point.
std::string Plain(double value)
{
    std::string text;
    AppendShortestFixed(text, value);
    return text;
}

using DateTexts = ListDateTexts;

// The day is checked against the month's real length in the expanded year, so 29 February passes
// only in a leap year.
bool UsableDate(const DateRecord& date)
{
    const int year = ExpandYear(date.year);
    return date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= DaysInMonth(date.month, year);
}

// Every cell holds a single space rather than an empty string.
ReportRow BlankRow(const std::string& text, std::size_t cellCount)
{
    ReportRow row;
    row.text = text;
    row.cells.assign(cellCount, " ");
    return row;
}

ReportRow TotalsRow(const std::string& text, std::size_t cellCount)
{
    ReportRow row = BlankRow(text, cellCount);
    row.icon = kRowIconTotals;
    return row;
}

// Cells are numbered from 1, matching the columns after the date column. A number outside the row
// is ignored, so builders can set optional columns without checking the row's width.
void SetCell(ReportRow& row, int n, std::string text)
{
    if (n >= 1 && static_cast<std::size_t>(n) <= row.cells.size())
        row.cells[static_cast<std::size_t>(n - 1)] = std::move(text);
}

template <typename Figures>
int DayOf(const Figures& figures)
{
    return figures.day;
}

// The day of record `i` of a loaded file. A trip file of a list may hold
// only its bytes so far: the day is read from them.
template <typename Figures>
int DayOfStored(const LoadedRecords<Figures>& file, std::string_view, std::size_t i)
{
    return DayOf(file.records[i]);
}

int DayOfStored(const LoadedRecords<TripFigures>&, std::string_view record, std::size_t)
{
    // A trip file loaded for a list may not be decoded yet, so the day is read straight from the
    // record's bytes.
    return ReadField<&TripRecord::date>(record).day;
}

// Walks the monthly files of the period in month order, giving every record
// of the period: its bytes, its file as `records` loaded it and its number
// (from 1). The same `records` (keeping the bytes) then serves the totals, so
// no file is read twice. False (with the list's error set) when a file
// cannot be read; the records given so far stay.
//
// With `wholeMonth`, a month whose records all lie in the period (any but the
// first and the last) goes to it at once, as its file and its number of
// records, without a look at any record.
template <typename Load, typename Visit, typename WholeMonth = std::nullptr_t>
bool WalkMonths(const ReportPeriod& period, std::size_t recordLength, const ListProgress& progress,
                ReportList& list, Load load, Visit visit, WholeMonth wholeMonth = nullptr)
{
    const DateRecord begin = Expanded(period.begin);
    const DateRecord end = Expanded(period.end);
    // A period whose begin lies after its end visits nothing and is not an error.
    if (CompareDates(begin, end) > 0)
        return true;
    const int total = MonthCount(begin, end);
    int month = begin.month;
    int year = begin.year;
    for (int done = 1; done <= total; ++done) {
        const bool firstMonth = done == 1;
        const bool lastMonth = done == total;
        const auto& file = load(month, year);
        // A file that exists but gave no bytes counts as unreadable too.
        if (file.failed || (file.exists && !file.bytes)) {
            list.ok = false;
            list.error = ListFileUnreadableMessage(file.file);
            return false;
        }
        if (file.exists) {
            const std::string_view all = file.bytes->view();
            const std::size_t count = all.size() / recordLength;
            // Whether a wholeMonth callback was passed is known at compile time. The if constexpr
            // keeps the call out of the build when it is nullptr.
            constexpr bool kWholeMonths = !std::is_same_v<WholeMonth, std::nullptr_t>;
            if (kWholeMonths && !firstMonth && !lastMonth) {
                if constexpr (kWholeMonths)
                    wholeMonth(file, count);
            } else {
                for (std::size_t i = 0; i < count; ++i) {
                    const std::string_view record = all.substr(i * recordLength, recordLength);
                    const int day = DayOfStored(file, record, i);
                    // Only the first and last months are checked against the period's days. A
                    // one-month period applies both checks.
                    if ((firstMonth && day < begin.day) || (lastMonth && day > end.day))
                        continue;
                    // The number counts skipped records too, so it is always the record's place in
                    // its file.
                    visit(record, file, static_cast<std::int32_t>(i + 1), month, year);
                }
            }
        }
        // The progress callback hears of every month, whether or not it had a file.
        if (progress.monthDone)
            progress.monthDone(done, total);
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return true;
}

// A list of a kind with its columns and no rows yet.
ReportList NewList(std::string_view kind, std::string_view layout, std::vector<ReportColumn> columns)
{
    ReportList list;
    list.kind = std::string(kind);
    list.layout = std::string(layout);
    list.columns = std::move(columns);
    return list;
}

// The rows of a monthly file's records share one source: the file as read.
class MonthlyRowSources {
public:
    template <typename Figures>
    const std::shared_ptr<const RowRecordSource>& of(const LoadedRecords<Figures>& file)
    {
        // A new source is made only when the file differs from the previous one. Files are
        // compared by address, and WalkMonths visits a month's records together, so each file gets
        // one shared source.
        if (m_last != static_cast<const void*>(&file)) {
            m_last = &file;
            m_source = std::make_shared<const RowRecordSource>(RowRecordSource{file.file, file.bytes, {}});
        }
        return m_source;
    }

private:
    const void* m_last = nullptr;
    std::shared_ptr<const RowRecordSource> m_source;
};

// The row of a record of a monthly file, its date in the first column.
ReportRow MonthlyRecordRow(const DateTexts& dateText, int day, int month, int year,
                           const std::shared_ptr<const RowRecordSource>& source, std::int32_t number,
                           std::string_view bytes)
{
    ReportRow row;
    // The date goes into row.text, not into a cell, so cell 1 is the column after the date.
    row.text = dateText(day, month, year);
    row.setRecord(source, number, bytes);
    return row;
}

// Counts a record row, telling the window at the first one.
void CountRecordRow(ReportList& list, const ListProgress& progress)
{
    // firstRow fires once, when the count goes from 0 to 1.
    if (++list.recordRows == 1 && progress.firstRow)
        progress.firstRow();
}

void CountRecordRows(ReportList& list, const ListProgress& progress, std::size_t count)
{
    // The same for a block of rows. An empty block neither counts nor fires.
    if (count == 0)
        return;
    const bool first = list.recordRows == 0;
    list.recordRows += static_cast<int>(count);
    if (first && progress.firstRow)
        progress.firstRow();
}

void AddRecordRow(ReportList& list, ReportRow row, const ListProgress& progress)
{
    list.rows.push_back(std::move(row));
    CountRecordRow(list, progress);
}

template <typename T>
bool Take(const CalcResult<T>& result, ReportList& list, T& value)
{
    // On failure the list takes the calculation's error. Callers return at the first false,
    // keeping the rows built so far.
    if (!result.ok) {
        list.ok = false;
        list.error = result.error;
        return false;
    }
    value = result.value;
    return true;
}

std::string zpOfFlag(std::int16_t business)
{
    // Any non-zero flag counts as business.
    return business != 0 ? "Z" : "P";
}

// The full charges of a plug-in hybrid. Its charges and petrol refuellings
// alternate, so a charge's figure spans petrol refuellings: as the period's
// consumption does, the distance on petrol recorded in between is taken off,
// and without any petrol distance the whole distance counts. Petrol rows get
// no figure of their own, since the column's unit is the charge's.
class PlugInCharges {
public:
    // Marks a full charge as known at this odometer reading, with no petrol distance since.
    void seed(float odometer) { m_last = Last{true, odometer, 0}; }

    // Takes in `r`; for a full charge that follows a full charge, the
    // distance driven on electricity since (0 when unknown).
    std::optional<float> take(const FuelRecord& r)
    {
        // Every record, charge or petrol, adds its petrol distance, but only values from 1 to
        // 2999. Anything else adds 0.
        m_last.petrolSince += r.petrolDistance >= 1 && r.petrolDistance <= 2999 ? r.petrolDistance : 0;
        // Only fuel kind 0 records are charges. Other records only add their petrol distance.
        if (r.fuelKind != 0)
            return std::nullopt;
        // A charge that is not full breaks the chain, so the next full charge gets no figure.
        if (r.fullTank != -1) {
            m_last.known = false;
            return std::nullopt;
        }
        std::optional<float> distance;
        // For example, last full charge at 10000, 120 on petrol since, this charge at 10450: 10450
        // - 10000 - 120 = 330.
        if (m_last.known)
            distance = r.odometer - m_last.odometer - static_cast<float>(m_last.petrolSince);
        // Reseeding also resets the petrol distance to 0 for the next charge.
        seed(r.odometer);
        return distance;
    }

private:
    struct Last {
        bool known = false;
        float odometer = 0.0f;
        std::int32_t petrolSince = 0;
    };
    Last m_last;
};

}  // namespace

// --- Kinds -------------------------------------------------------------------

std::span<const ReportKindInfo> ReportKinds()
{
    return kReportKinds;
}

int ReportTabOfKind(std::string_view kind)
{
    // An unknown kind gives tab 1.
    for (std::size_t i = 0; i < std::size(kReportKinds); ++i)
        if (kReportKinds[i].kind == kind)
            return static_cast<int>(i) + 1;
    return 1;
}

std::string_view ReportKindOfTab(int tab)
{
    // A tab outside the table gives the fuel kind.
    if (tab < 1 || tab > static_cast<int>(std::size(kReportKinds)))
        return kReportFuel;
    return kReportKinds[tab - 1].kind;
}

std::string ReportName(std::string_view kind, bool taxOfficeLayout)
{
    // The trip kind has a second name for the tax-office layout. An unknown kind gives an empty
    // name.
    if (kind == kReportKmSpec && taxOfficeLayout)
        return "Rittenstaat";
    for (const ReportKindInfo& info : kReportKinds)
        if (info.kind == kind)
            return std::string(info.reportName);
    return {};
}

std::string ReportTitle(std::string_view kind, bool taxOfficeLayout, const ReportPeriod& period)
{
    return ReportName(kind, taxOfficeLayout) + " - " + Lower(PeriodDescription(period));
}

std::string ReportFileSubject(std::string_view kind, bool taxOfficeLayout, const ReportPeriod& period)
{
    std::string when;
    // The wording depends on the period. A month gives its name and four-digit year. A named
    // period gives its lowered caption. A whole calendar year gives the year alone. Anything else
    // gives the two dates.
    if (period.mode == kReportModeMonth) {
        when = MonthName(period.begin.month) + " " + std::to_string(ExpandYear(period.begin.year));
    } else if (!period.caption.empty()) {
        when = Lower(period.caption);
    } else if (period.begin.day == 1 && period.begin.month == 1 && period.end.day == 31 && period.end.month == 12 &&
               ExpandYear(period.begin.year) == ExpandYear(period.end.year)) {
        when = std::to_string(ExpandYear(period.begin.year));
    } else {
        // Day-month-year with dashes, whatever the date settings say: a "/"
        // cannot be in a file name.
        const auto two = [](int value) { return (value < 10 ? "0" : "") + std::to_string(value); };
        // Two-digit fields come from `two`, so day 5 and month 3 appear as "05" and "03".
        const auto date = [&two](const DateRecord& d) {
            return two(d.day) + "-" + two(d.month) + "-" + std::to_string(ExpandYear(d.year));
        };
        when = date(period.begin) + " tot " + date(period.end);
    }
    return Lower(ReportName(kind, taxOfficeLayout)) + " " + when;
}

// --- Rows ----------------------------------------------------------------------

float CellNumber(std::string_view cell)
{
    return ReadNumber(cell);
}

int ColumnWidth(const std::string& widthKey, int defaultWidth)
{
    // A stored width is rounded half to even. A missing, unreadable, zero or negative width gives
    // the default.
    const std::optional<double> stored = ReadNumberAsDouble(GetRegistryColumnSetting(widthKey));
    const std::optional<int> width = stored ? RoundHalfEven<int>(*stored) : std::nullopt;
    if (!width || *width < 1)
        return defaultWidth;
    return *width;
}

// --- Vehicle and options ---------------------------------------------------------

ListVehicle LoadListVehicle(const fs::path& vehicleFolder)
{
    ListVehicle vehicle;
    vehicle.calc = LoadCalcVehicle(vehicleFolder);
    const fs::path& folder = vehicle.calc.folder;
    // The vehicle's ini file is found from the folder's parent and the folder's own name.
    const fs::path ini = VehicleIniPath(folder.parent_path(), folder.filename().string());
    vehicle.business = IsBusinessVehicle(ini);
    vehicle.miles = UsesMiles(ini);
    return vehicle;
}

ListOptions StoredListOptions()
{
    ListOptions options;
    // Totals rows are on unless the setting is exactly "no". The other three options are on only
    // when their setting has its exact text.
    options.totalsRows = GetRegistryOdavoSetting("ReportTotalTrailer") != "no";
    options.consumptionPer100 = GetRegistryColumnSetting("colReportFuelFuelUseType") == "per100";
    options.taxOfficeLayout = GetRegistryOdavoSetting("KmRegDisplayMode") == "BD";
    options.groupedPeriodic = GetRegistryOdavoSetting("PeriodicDisplayMode") == "details";
    options.today = TodayRecord();
    return options;
}

// --- Columns ---------------------------------------------------------------------

std::string ConsumptionHeader(const ListVehicle& v, bool per100, bool wholeDistance)
{
    return v.energy().consumptionHeader(per100, wholeDistance);
}

std::vector<ReportColumn> FuelColumns(const ListVehicle& v, bool per100, bool wholeDistance)
{
    using A = ColumnAlignment;
    const VehicleEnergy energy = v.energy();
    // The column order fixes the cell numbers the builders use. After the date, cells 1 to 6 are
    // quantity, amount, price, odometer, distance and consumption. With a second fuel, cell 7 is
    // its distance, and Vol, Plaats and Opmerking move one place on.
    std::vector<ReportColumn> columns = {
        {"Datum", "colReportFuelDate", 1100, A::Left},
        {energy.quantityCaption(), "colReportFuelLiters", 1000, A::Right},
        {"Bedrag", "colReportFuelCosts", 1000, A::Right},
        {energy.pricePerUnit(), "colReportFuelPPL", 1000, A::Right},
        {v.miles ? "Milage" : "Km-stand", "colReportFuelKmStand", 1000, A::Right},
        {v.miles ? "M's" : "Km's", "colReportFuelKms", 1000, A::Right},
        {ConsumptionHeader(v, per100, wholeDistance), "colReportFuelFuelUse", 1000, A::Right},
    };
    // The second fuel's column comes before Vol and narrows Plaats to keep the total width.
    if (v.secondFuel())
        columns.push_back({v.miles ? "M's B." : "Km's B.", "colReportFuelKmsB", 700, A::Right});
    columns.push_back({"Vol", "colReportFuelVol", 500, A::Centre});
    columns.push_back({"Plaats", "colReportFuelPlaats", v.secondFuel() ? 2100 : 2810, A::Left});
    columns.push_back({"Opmerking", "colReportFuelOpm", 2100, A::Left});
    return columns;
}

std::vector<ReportColumn> MaintColumns(const ListVehicle& v)
{
    using A = ColumnAlignment;
    std::vector<ReportColumn> columns = {
        {"Datum", "colReportMaintDate", 1000, A::Left},
        {"Bedrag", "colReportMaintCosts", 1000, A::Right},
        {v.miles ? "Milage" : "Km-stand", "colReportMaintKmStand", 1000, A::Right},
        {"Omschrijving", "colReportMaintDescription", v.business ? 4710 : 5310, A::Left},
    };
    if (v.business)
        columns.push_back({"Z/P", "colReportMaintZP", 600, A::Centre, false});
    return columns;
}

std::vector<ReportColumn> MiscColumns(const ListVehicle& v)
{
    using A = ColumnAlignment;
    std::vector<ReportColumn> columns = {
        {"Datum", "colReportMiscDate", 1000, A::Left},
        {"Bedrag", "colReportMiscCosts", 1000, A::Right},
        {"Omschrijving", "colReportMiscDescription", v.business ? 5720 : 6320, A::Left},
    };
    if (v.business)
        columns.push_back({"Z/P", "colReportMiscZP", 600, A::Centre, false});
    return columns;
}

std::vector<ReportColumn> PeriodicColumns(const ListVehicle& v)
{
    using A = ColumnAlignment;
    std::vector<ReportColumn> columns = {
        {"Omschrijving", "colReportPeriodicDescription", v.business ? 2930 : 3530, A::Left},
        {"Van", "colReportPeriodicBegin", 1200, A::Right},
        {"Tot en met", "colReportPeriodicEnd", 1200, A::Right},
        {"Tot.periode", "colReportPeriodicTotalCosts", 1200, A::Right},
        {"Tot.gevr.per", "colReportPeriodicCosts", 1200, A::Right},
    };
    if (v.business)
        columns.push_back({"Z/P", "colReportPeriodicZakelijk", 600, A::Centre});
    return columns;
}

std::vector<ReportColumn> PeriodicGroupedColumns(const ListVehicle& v, const std::vector<int>& listWidths)
{
    std::vector<ReportColumn> columns = PeriodicColumns(v);
    // The grouped view has its own width keys (suffix "Details"). It can start from the list's
    // widths, while a missing entry or a width of 0 keeps the default.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        columns[i].widthKey += "Details";
        if (i < listWidths.size() && listWidths[i] > 0)
            columns[i].defaultWidth = listWidths[i];
    }
    return columns;
}

std::vector<ReportColumn> TripColumns(const ListVehicle& v, bool taxOfficeLayout)
{
    using A = ColumnAlignment;
    if (taxOfficeLayout) {
        return {
            {"Datum", "colReportKmSpecDateBD", 1200, A::Left},
            {"Ritnr", "colReportKmSpecNrBD", 600, A::Right},
            {"Beginstand", "colReportKmSpecKmBeginBD", 1000, A::Right},
            {"Eindstand", "colReportKmSpecKmEndBD", 1000, A::Right},
            {"Van", "colReportKmSpecFromBD", 1200, A::Left},
            {"Naar", "colReportKmSpecToBD", 1200, A::Left},
            {"Route", "colReportKmSpecRouteBD", 1200, A::Left},
            {"Adres", "colReportKmSpecAddressBD", 1600, A::Left},
            {"Z/P", "colReportKmSpecZPBD", 500, A::Centre},
        };
    }
    return {
        {"Datum", "colReportKmSpecDateDetails", 1200, A::Left},
        {"Beginstand", "colReportKmSpecKmBeginDetails", 960, A::Right},
        {"Eindstand", "colReportKmSpecKmEndDetails", 960, A::Right},
        {v.miles ? "M's" : "Km's", "colReportKmSpecKmsDetails", 600, A::Right},
        {v.miles ? "EUR/M" : "EUR/Km", "colReportKmSpecCPKDetails", 800, A::Right},
        {"Bedrag", "colReportKmSpecCostsDetails", 800, A::Right},
        {"Van", "colReportKmSpecFromDetails", 1000, A::Left},
        {"Naar", "colReportKmSpecToDetails", 1000, A::Left},
        {"Route", "colReportKmSpecRouteDetails", 1200, A::Left},
        {"Adres", "colReportKmSpecAddressDetails", 1200, A::Left},
        {"Opmerkingen", "colReportKmSpecRemarksDetails", 1400, A::Left},
        {"Z/P", "colReportKmSpecZPDetails", 500, A::Centre},
    };
}

// --- Fuel --------------------------------------------------------------------------

bool PeriodHasNoPetrolDistance(VehicleRecords& records, const ListVehicle& vehicle, const ReportPeriod& period)
{
    // Only vehicles where petrol distance is optional ask this. A period that begins after its end
    // answers false.
    if (!vehicle.energy().petrolDistanceOptional() || CompareDates(period.begin, period.end) > 0)
        return false;
    return PetrolDistanceBetween(records, FuelRecordRef{period.begin, 0}, FuelRecordRef{period.end, 0}) == 0;
}

ReportList BuildFuelList(const ListVehicle& vehicle, const ReportPeriod& period, const ListOptions& options,
                         const ListProgress& progress)
{
    // Bytes::Keep lets rows point at the bytes read, and the sums after the walk use the same
    // loaded files instead of reading them again.
    VehicleRecords records(vehicle.calc, VehicleRecords::Bytes::Keep);
    const bool wholeDistance = PeriodHasNoPetrolDistance(records, vehicle, period);
    ReportList list =
        NewList(kReportFuel, kLayoutFuel, FuelColumns(vehicle, options.consumptionPer100, wholeDistance));
    // The date lives in row.text, so a row has one cell fewer than the list has columns.
    const std::size_t cellCount = list.columns.size() - 1;
    const bool lpg = vehicle.secondFuel();
    // Vol moves from cell 7 to 8 when the second fuel's distance takes cell 7.
    const int volCell = lpg ? 8 : 7;
    const DateTexts dateText;

    const bool plugIn = vehicle.energy().petrolDistanceOptional();
    PlugInCharges plugInCharges;
    std::optional<std::int32_t> previous;  // P
    bool haveLastFull = false;             // F known
    float lastFull = 0.0f;                 // F
    std::int16_t lastFullKind = 0;         // K
    bool first = true;
    MonthlyRowSources sources;

    WalkMonths(
        period, FuelRecord::kLength, progress, list, [&](int m, int y) -> const auto& { return records.fuel(m, y); },
        [&](std::string_view bytes, const auto& file, std::int32_t number, int month, int year) {
            const FuelRecord r = FuelRecord::decode(bytes);
            // Before the first record of the period, the preceding full tank seeds three things
            // when the vehicle uses preceding entries: the distance column, the consumption start
            // and, for kind 0, the charge chain. This lets the first row show figures.
            if (first) {
                first = false;
                if (vehicle.calc.usesPrecedingEntry) {
                    const DateRecord date{r.day, static_cast<std::int16_t>(month), static_cast<std::int16_t>(year)};
                    if (const auto ref = PrecedingFullTank(records, date, r.fuelKind)) {
                        const CalcResult<std::int32_t> odometer = RecordOdometer(records, *ref);
                        if (odometer.ok && odometer.value >= 0) {
                            previous = odometer.value;
                            lastFull = static_cast<float>(odometer.value);
                            haveLastFull = true;
                            if (r.fuelKind == 0)
                                plugInCharges.seed(lastFull);
                        }
                        // The kind is recorded even when that odometer could not be read.
                        // haveLastFull then stays false, so the next full tank starts a new chain.
                        lastFullKind = r.fuelKind;
                    }
                }
            }
            ReportRow row = MonthlyRecordRow(dateText, r.day, month, year, sources.of(file), number, bytes);
            // Cells start as empty strings. The SetCell calls below fill them by column number.
            row.cells.assign(cellCount, std::string());
            // A kind 1 record is the second fuel's row, or gets a warning icon on a vehicle
            // without one.
            if (r.fuelKind == 1)
                row.icon = lpg ? kRowIconPetrol : kRowIconWarning;
            SetCell(row, 1, Fixed(r.litres, 2));
            SetCell(row, 2, Fixed(r.amount, 2));
            // The price is shown to three decimals. No litres gives "?" instead of a division by
            // 0.
            SetCell(row, 3, r.litres <= 0.0f ? std::string("?") : Fixed(r.amount / r.litres, 3));
            SetCell(row, 4, Plain(r.odometer));
            // This is the distance since the previous record. For example, 10450.4 after 10000
            // shows 450.4, and 10450 (rounded half to even) becomes the next previous value.
            SetCell(row, 5, previous ? Plain(r.odometer - static_cast<float>(*previous)) : std::string(" "));
            if (const auto rounded = RoundHalfEven<std::int32_t>(r.odometer))
                previous = *rounded;
            // A second fuel distance below 1 shows 0.
            if (lpg)
                SetCell(row, 7, r.petrolDistance < 1 ? std::string("0") : std::to_string(r.petrolDistance));
            if (plugIn) {
                // Plug-in rows take their consumption only from PlugInCharges. The full-tank chain
                // below is not used for them.
                SetCell(row, volCell, r.fullTank == -1 ? "J" : "-");
                SetCell(row, 6, " ");
                if (const std::optional<float> distance = plugInCharges.take(r)) {
                    if (*distance > 0.0f && r.litres > 0.0f) {
                        const float consumption = *distance / r.litres;
                        // Per 100 inverts distance per unit: 330 on 20 units is 16.5 per unit,
                        // shown as 100 / 16.5 = 6.06.
                        SetCell(row, 6, Fixed(options.consumptionPer100 ? 100.0f / consumption : consumption, 2));
                    } else {
                        row.icon = kRowIconWarning;
                        SetCell(row, 6, "?");
                    }
                }
            } else if (r.fullTank == -1) {
                SetCell(row, volCell, "J");
                // A full tank gives a figure only when a full tank of the same kind is known. The
                // distance driven on the second fuel (cell 7) is taken off.
                if (haveLastFull && lastFullKind == r.fuelKind) {
                    // For example, last full tank at 10000, this one at 10600 with 40 litres and
                    // no second-fuel distance: 600 / 40 = 15.
                    const float distance = r.odometer - lastFull - CellNumber(row.cell(7));
                    // Old data can hold a full tank of 0 litres: no figure rather than a division by 0.
                    if (distance > 0.0f && r.litres > 0.0f) {
                        float consumption = distance / r.litres;
                        if (options.consumptionPer100)
                            consumption = 100.0f / consumption;
                        SetCell(row, 6, Fixed(consumption, 2));
                    } else {
                        row.icon = kRowIconWarning;
                        SetCell(row, 6, "?");
                    }
                    // The chain goes on from this full tank.
                    lastFull = r.odometer;
                } else {
                    // A full tank of another kind, or one with no known start, begins a new chain
                    // without a figure.
                    lastFull = r.odometer;
                    haveLastFull = true;
                    SetCell(row, 6, " ");
                    lastFullKind = r.fuelKind;
                }
            } else {
                SetCell(row, 6, " ");
                SetCell(row, volCell, "-");
                // A partial fill breaks the chain, so the next full tank only starts a new one.
                haveLastFull = false;
            }
            SetCell(row, volCell + 1, Trimmed(r.place, kSpaces));
            const std::string remark = Trimmed(r.remark, kSpaces);
            // An empty remark or the text "NONE" shows a single space.
            SetCell(row, volCell + 2, remark.empty() || remark == "NONE" ? std::string(" ") : remark);
            AddRecordRow(list, std::move(row), progress);
        });
    // Totals are added only when the walk succeeded, gave rows, and the option is on.
    if (!list.ok || !list.hasRows() || !options.totalsRows)
        return list;

    float litres = 0.0f, litresPetrol = 0.0f, costs = 0.0f, costsPetrol = 0.0f, consumption = 0.0f;
    std::int32_t distance = 0;
    // The totals come from the calculation functions over the period, not from the rows: first the
    // main fuel (kind 0), then kind 1 for a second fuel. The first failure stops the list with its
    // error.
    if (!Take(FuelLitreSum(records, period.begin, period.end, 0), list, litres) ||
        !Take(FuelCostSum(records, period.begin, period.end, 0), list, costs) ||
        !Take(RefuelDistance(records, period.begin, period.end), list, distance) ||
        !Take(Consumption(records, period.begin, period.end, 0), list, consumption))
        return list;
    if (lpg && (!Take(FuelLitreSum(records, period.begin, period.end, 1), list, litresPetrol) ||
                !Take(FuelCostSum(records, period.begin, period.end, 1), list, costsPetrol)))
        return list;
    list.rows.push_back(BlankRow("", cellCount));
    ReportRow totals = TotalsRow("Totalen:", cellCount);
    // kWh and litres of petrol are never added up.
    const bool addPetrol = lpg && !vehicle.energy().electric();
    // With a second fuel, costs are always added together, but quantities only when the main fuel
    // is not electric.
    SetCell(totals, 1, Fixed(addPetrol ? litres + litresPetrol : litres, 2));
    SetCell(totals, 2, Fixed(lpg ? costs + costsPetrol : costs, 2));
    SetCell(totals, 5, std::to_string(distance));
    // A consumption of 0 leaves the cell empty.
    if (consumption > 0.0f)
        SetCell(totals, 6, Fixed(options.consumptionPer100 ? 100.0f / consumption : consumption, 2));
    list.rows.push_back(std::move(totals));
    return list;
}

// --- Maintenance and other costs -------------------------------------------------------

ReportList BuildMaintList(const ListVehicle& vehicle, const ReportPeriod& period, const ListOptions& options,
                          const ListProgress& progress)
{
    ReportList list = NewList(kReportMaint, kLayoutMaint, MaintColumns(vehicle));
    const std::size_t cellCount = list.columns.size() - 1;
    const DateTexts dateText;
    VehicleRecords records(vehicle.calc, VehicleRecords::Bytes::Keep);
    MonthlyRowSources sources;
    WalkMonths(period, MaintenanceRecord::kLength, progress, list,
               [&](int m, int y) -> const auto& { return records.maintenance(m, y); },
               [&](std::string_view bytes, const auto& file, std::int32_t number, int month, int year) {
                   const MaintenanceRecord r = MaintenanceRecord::decode(bytes);
                   ReportRow row = MonthlyRecordRow(dateText, r.day, month, year, sources.of(file), number, bytes);
                   // The cells are amount, odometer and description, plus Z/P for a business
                   // vehicle, matching MaintColumns.
                   row.cells = {Fixed(r.amount, 2), Plain(r.odometer), Trimmed(r.description, kSpaces)};
                   if (vehicle.business)
                       row.cells.push_back(zpOfFlag(r.business));
                   AddRecordRow(list, std::move(row), progress);
               });
    if (!list.ok || !list.hasRows() || !options.totalsRows)
        return list;
    float sum = 0.0f;
    if (!Take(MaintenanceCostSum(records, period.begin, period.end, kScopeAll), list, sum))
        return list;
    list.rows.push_back(BlankRow("", cellCount));
    ReportRow totals = TotalsRow("Totalen:", cellCount);
    SetCell(totals, 1, Fixed(sum, 2));
    list.rows.push_back(std::move(totals));
    return list;
}

ReportList BuildMiscList(const ListVehicle& vehicle, const ReportPeriod& period, const ListOptions& options,
                         const ListProgress& progress)
{
    ReportList list = NewList(kReportMisc, kLayoutMisc, MiscColumns(vehicle));
    const std::size_t cellCount = list.columns.size() - 1;
    const DateTexts dateText;
    VehicleRecords records(vehicle.calc, VehicleRecords::Bytes::Keep);
    MonthlyRowSources sources;
    WalkMonths(period, OtherCostRecord::kLength, progress, list,
               [&](int m, int y) -> const auto& { return records.otherCosts(m, y); },
               [&](std::string_view bytes, const auto& file, std::int32_t number, int month, int year) {
                   const OtherCostRecord r = OtherCostRecord::decode(bytes);
                   ReportRow row = MonthlyRecordRow(dateText, r.day, month, year, sources.of(file), number, bytes);
                   // A negative amount is income. It shows with "+" instead of its sign, and with
                   // the income icon.
                   if (r.amount < 0.0f) {
                       row.icon = kRowIconIncome;
                       row.cells.push_back("+" + Fixed(-r.amount, 2));
                   } else {
                       row.cells.push_back(Fixed(r.amount, 2));
                   }
                   row.cells.push_back(Trimmed(r.description, kSpaces));
                   if (vehicle.business)
                       row.cells.push_back(zpOfFlag(r.business));
                   AddRecordRow(list, std::move(row), progress);
               });
    if (!list.ok || !list.hasRows() || !options.totalsRows)
        return list;
    float expenses = 0.0f, income = 0.0f;
    // Expenses and income are summed separately, chosen by the flag. Income is needed only for a
    // business vehicle's two totals rows.
    if (!Take(OtherCostSum(records, period.begin, period.end, false, kScopeAll), list, expenses))
        return list;
    if (vehicle.business && !Take(OtherCostSum(records, period.begin, period.end, true, kScopeAll), list, income))
        return list;
    list.rows.push_back(BlankRow("", cellCount));
    if (vehicle.business) {
        ReportRow out = TotalsRow("Uitgaven:", cellCount);
        SetCell(out, 1, Fixed(expenses, 2));
        list.rows.push_back(std::move(out));
        ReportRow in = TotalsRow("Inkomsten:", cellCount);
        SetCell(in, 1, "+" + Fixed(income, 2));
        list.rows.push_back(std::move(in));
    } else {
        ReportRow totals = TotalsRow("Totalen:", cellCount);
        SetCell(totals, 1, Fixed(expenses, 2));
        list.rows.push_back(std::move(totals));
    }
    return list;
}

// --- Period-related costs ------------------------------------------------------------

namespace {

// A group of the grouped period view: rows that share a name, or all depreciation rows, or all
// interest rows.
struct PeriodicGroup {
    std::string name;  // compared without regard to case
    bool depreciation = false;
    bool interest = false;
    float sum = 0.0f;
};

bool Matches(const ReportRow& row, const PeriodicGroup& group)
{
    // Rows join a group by their trimmed text, compared without case. Depreciation and interest
    // rows also join by icon, whatever their text.
    if (EqualsIgnoreCase(Trimmed(row.text, kSpaces), group.name))
        return true;
    return (row.icon == kRowIconDepreciation && group.depreciation) || (row.icon == kRowIconInterest && group.interest);
}

std::string SignedAmount(float sum)
{
    // A negative sum is income and shows with "+": -12.5 gives "+12.50".
    return sum < 0.0f ? "+" + Fixed(0.0f - sum, 2) : Fixed(sum, 2);
}

void BuildGroupedRows(const ListVehicle& vehicle, const ListOptions& options, float expenses, float income,
                      ReportList& list)
{
    const std::size_t cellCount = list.columns.size() - 1;
    // Rows with empty text match groups[0] and collect there. The output loop starts at 1, so they
    // are never listed.
    std::vector<PeriodicGroup> groups(1);  // the empty-named group, never shown
    // Only record rows are grouped. The grouped path returns before the list's own totals rows are
    // added.
    for (int i = 0; i < list.recordRows; ++i) {
        const ReportRow& row = list.rows[static_cast<std::size_t>(i)];
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return Matches(row, g); });
        if (group == groups.end()) {
            PeriodicGroup added;
            if (row.icon == kRowIconDepreciation) {
                added.name = "AFSCHRIJVING";
                added.depreciation = true;
            } else if (row.icon == kRowIconInterest) {
                added.name = "INTEREST";
                added.interest = true;
            } else {
                added.name = Trimmed(row.text, kSpaces);
            }
            groups.push_back(added);
            group = groups.end() - 1;
        }
        // Cell 4 holds the period's share. Income rows count against the group's sum.
        const float value = CellNumber(row.cell(4));
        group->sum += row.icon == kRowIconIncome ? -value : value;
    }
    for (std::size_t g = 1; g < groups.size(); ++g) {
        for (int i = 0; i < list.recordRows; ++i) {
            const ReportRow& row = list.rows[static_cast<std::size_t>(i)];
            if (!Matches(row, groups[g]))
                continue;
            ReportRow copy;
            copy.text = row.text;
            copy.icon = row.icon;
            // A copy keeps at most cellCount cells.
            copy.cells.assign(row.cells.begin(), row.cells.begin() + static_cast<std::ptrdiff_t>(
                                                                        std::min(row.cells.size(), cellCount)));
            // Copies keep their record and their position in the plain list, so change and remove
            // still reach the record from the grouped view.
            copy.setRecord(row.recordSource(), row.record, row.recordBytes());
            copy.listPosition = i + 1;
            list.groupedRows.push_back(std::move(copy));
        }
        // Each group ends with a rule, its sum and a blank row, all in cell 4.
        ReportRow line = BlankRow(" ", cellCount);
        SetCell(line, 4, "________");
        list.groupedRows.push_back(std::move(line));
        ReportRow sum = BlankRow(" ", cellCount);
        SetCell(sum, 4, SignedAmount(groups[g].sum));
        list.groupedRows.push_back(std::move(sum));
        list.groupedRows.push_back(BlankRow(" ", cellCount));
    }
    if (options.totalsRows) {
        if (vehicle.business) {
            ReportRow out = TotalsRow("Uitgaven", cellCount);
            SetCell(out, 4, Fixed(expenses, 2));
            list.groupedRows.push_back(std::move(out));
            ReportRow in = TotalsRow("Inkomsten", cellCount);
            // Income arrives as 0 or less and is shown negated with "+". Any positive value shows
            // "?".
            SetCell(in, 4, income <= 0.0f ? "+" + Fixed(0.0f - income, 2) : std::string("?"));
            list.groupedRows.push_back(std::move(in));
        } else {
            ReportRow totals = TotalsRow("Totaal", cellCount);
            SetCell(totals, 4, Fixed(expenses, 2));
            list.groupedRows.push_back(std::move(totals));
        }
        ReportRow closing = BlankRow(" ", cellCount);
        SetCell(closing, 4, "======");
        list.groupedRows.push_back(std::move(closing));
    }
}

}  // namespace

ReportList BuildPeriodicList(const ListVehicle& vehicle, const ReportPeriod& period, const ListOptions& options,
                             const ListProgress& progress)
{
    ReportList list = NewList(kReportPeriod, kLayoutPeriodic, PeriodicColumns(vehicle));
    const std::size_t cellCount = list.columns.size() - 1;
    const DateTexts dateText;
    const DateRecord begin = Expanded(period.begin);
    const DateRecord end = Expanded(period.end);
    VehicleRecords records(vehicle.calc);

    const auto& periodic = records.periodicCosts();
    // An unreadable periodic cost file stops the list. Unreadable book value and interest files
    // below are passed over as if empty.
    if (periodic.failed) {
        list.ok = false;
        list.error = ListFileUnreadableMessage(periodic.file);
        return list;
    }
    std::int32_t number = 0;
    for (const PeriodicCostRecord& r : periodic.records) {
        ++number;
        const std::optional<float> share = PeriodicShareOf(r, begin, end);
        // A record whose share cannot be worked out marks the file as damaged and ends the list.
        if (!share) {
            list.ok = false;
            list.error = "Het bestand " + periodic.file.filename().string() + " is beschadigd.";
            return list;
        }
        // A record with no share in the period gets no row, but number has already moved on, so
        // numbers stay places in the file.
        if (*share == 0.0f)
            continue;
        // Per-calendar-month amounts are shown in brackets in cell 3.
        const bool perMonth = r.perCalendarMonth == 1;
        ReportRow row;
        row.text = Trimmed(r.description, kSpaces);
        row.setRecord(periodic.file, number, r.storedBytes);
        row.cells.assign(cellCount, std::string());
        SetCell(row, 1, dateText.plain(*ParseStorageDate(r.fromDate)));
        SetCell(row, 2, dateText.plain(*ParseStorageDate(r.toDate)));
        // A negative share is income. Cells 3 and 4 then show the amounts with "+" instead of
        // their sign.
        if (*share < 0.0f) {
            row.icon = kRowIconIncome;
            SetCell(row, 4, "+" + Fixed(-*share, 2));
            SetCell(row, 3, perMonth ? "+[" + Fixed(-r.amount, 2) + "]" : "+" + Fixed(-r.amount, 2));
        } else {
            SetCell(row, 4, Fixed(*share, 2));
            if (perMonth)
                row.icon = kRowIconPerMonth;
            SetCell(row, 3, perMonth ? "[" + Fixed(r.amount, 2) + "]" : Fixed(r.amount, 2));
        }
        if (vehicle.business)
            SetCell(row, 5, zpOfFlag(r.business));
        AddRecordRow(list, std::move(row), progress);
    }

    const auto& books = records.bookValues();
    number = 0;
    for (const BookValueRecord& r : books.failed ? std::vector<BookValueRecord>{} : books.records) {
        ++number;
        // A book value without an end day, or with a date that cannot exist, gives no row.
        if (r.endDate.day == 0 || !UsableDate(r.startDate) || !UsableDate(r.endDate))
            continue;
        const float amount = r.startValue - r.endValue;
        // The depreciation is the start value minus the end value. DayShare gives the part of it
        // that falls in the period.
        const float share = DayShare(r.startDate, r.endDate, amount, begin, end);
        // Written as !(share > 0) so a NaN share is passed over as well.
        if (!(share > 0.0f))
            continue;
        ReportRow row;
        row.text = Trimmed(r.description, kSpaces);
        row.icon = kRowIconDepreciation;
        row.setRecord(books.file, number, r.storedBytes);
        row.cells = {dateText.plain(r.startDate), dateText.plain(r.endDate), Fixed(amount, 2), Fixed(share, 2)};
        if (vehicle.business)
            row.cells.push_back("Z");
        AddRecordRow(list, std::move(row), progress);
    }

    const auto& interest = records.interest();
    number = 0;
    for (const InterestRecord& r : interest.failed ? std::vector<InterestRecord>{} : interest.records) {
        ++number;
        if (!UsableDate(r.fromDate) || !UsableDate(r.toDate))
            continue;
        const float amount = InterestAmountOf(r);
        const float share = InterestShareOf(r, begin, end);
        if (!(share > 0.0f))
            continue;
        ReportRow row;
        // An interest row's text describes the loan instead of a stored description. Groups find
        // these rows by their icon.
        row.text = "Rente: EUR " + Fixed(r.amount, 2) + " ad " + Fixed(r.rate, 1) + "%";
        row.icon = kRowIconInterest;
        row.setRecord(interest.file, number, r.encode());  // every byte is a field: the stored bytes
        row.cells = {dateText.plain(r.fromDate), dateText.plain(r.toDate),
                     r.perCalendarMonth == 1 ? "[" + Fixed(amount, 2) + "]" : Fixed(amount, 2), Fixed(share, 2)};
        if (vehicle.business)
            row.cells.push_back("Z");
        AddRecordRow(list, std::move(row), progress);
    }
    // This list is not walked by month, so progress is told once, as one of one.
    if (progress.monthDone)
        progress.monthDone(1, 1);
    if (!list.hasRows())
        return list;

    float expenses = 0.0f, income = 0.0f;
    if (!Take(PeriodicCostSum(records, begin, end, false, kScopeAll), list, expenses) ||
        !Take(PeriodicCostSum(records, begin, end, true, kScopeAll), list, income))
        return list;
    // Depreciation and interest count only as expenses. Income holds only the periodic cost
    // income.
    expenses += DepreciationSum(records, begin, end) + InterestSum(records, begin, end);

    // The grouped view leaves the list rows as they are and puts its own rows and totals in
    // groupedRows. The plain totals rows below are then not added.
    if (options.groupedPeriodic) {
        // An empty width list keeps the default widths.
        list.groupedColumns = PeriodicGroupedColumns(vehicle, {});
        BuildGroupedRows(vehicle, options, expenses, income, list);
        return list;
    }
    if (!options.totalsRows)
        return list;
    list.rows.push_back(BlankRow("", cellCount));
    if (vehicle.business) {
        ReportRow out = TotalsRow("Uitgaven:", cellCount);
        SetCell(out, 4, Fixed(expenses, 2));
        list.rows.push_back(std::move(out));
        ReportRow in = TotalsRow("Inkomsten:", cellCount);
        SetCell(in, 4, "+" + Fixed(0.0f - income, 2));
        list.rows.push_back(std::move(in));
    } else {
        ReportRow totals = TotalsRow("Totalen:", cellCount);
        SetCell(totals, 4, Fixed(expenses, 2));
        list.rows.push_back(std::move(totals));
    }
    return list;
}

// --- Trips -----------------------------------------------------------------------------

std::string ListFileUnreadableMessage(const std::filesystem::path& file)
{
    return "Het bestand " + file.filename().string() + " kon niet worden gelezen.";
}

// A blank row and the rows of the distance, the costs and the income.
constexpr std::size_t kTripTotalsRows = 4;

ReportList BuildTripList(const ListVehicle& vehicle, const ReportPeriod& period, const ListOptions& options,
                         const ListProgress& progress)
{
    // The settings and the vehicle configuration are read once for the whole list.
    const IniReadCache settingsReadOnce;
    ReportList list = NewList(kReportKmSpec, kLayoutKmSpec, TripColumns(vehicle, options.taxOfficeLayout));
    const std::size_t cellCount = list.columns.size() - 1;
    const bool taxOffice = options.taxOfficeLayout;
    // A year holds thousands of trips: a row is formatted only when it is
    // looked at, from the bytes read here.
    list.rows.setFormatter([texts = std::make_shared<TripRowTexts>(taxOffice)](std::string_view record,
                                                                                std::int32_t tripNumber) {
        // One TripRowTexts is shared by every row and reused. Each call overwrites the previous
        // row's texts, and row() copies them out.
        texts->format(record, tripNumber);
        return texts->row();
    });
    // The records belong to the list through a shared pointer, so the deferred totals can use them
    // after this function returns.
    list.tripRecords = std::make_shared<VehicleRecords>(vehicle.calc, VehicleRecords::Bytes::Keep);
    list.taxOfficeRows = taxOffice;
    VehicleRecords& records = *list.tripRecords;
    // lastFile and fileIndex register each file with the rows once, and records then refer to it
    // by index.
    const LoadedRecords<TripFigures>* lastFile = nullptr;
    std::uint32_t fileIndex = 0;
    int tripNumber = 0;
    std::optional<DateRecord> previousDate;
    // This counter goes down in loadMonth, so addFile knows how many months are still to come when
    // reserving room.
    int monthsLeft = MonthCount(Expanded(period.begin), Expanded(period.end));

    // Only the dates of the trips are read here, and of the first and the
    // last month only, unless the tax-office numbering needs them all; their
    // figures when the totals or a report ask for them.
    const auto addFile = [&](const LoadedRecords<TripFigures>& file) {
        // A repeated call for the same file does nothing.
        if (lastFile == &file)
            return;
        lastFile = &file;
        fileIndex = list.rows.addFile(file.file, file.bytes, file.bytes->view(), TripRecord::kLength);
        // Months hold about as many trips as each other: the first gives
        // room for all and the totals, the rest rarely need more.
        const std::size_t inFile = file.bytes->size() / TripRecord::kLength;
        // For example, a 12-month period whose first file holds 60 trips: monthsLeft is already
        // 11, so room for 60 × 12 + 4 rows is reserved.
        list.rows.reserve(list.rows.empty() ? inFile * static_cast<std::size_t>(monthsLeft + 1) + kTripTotalsRows
                                            : inFile);
    };
    // The tax-office layout's caption takes every trip's figures at once:
    // they are read while the file just read is at hand.
    const auto loadMonth = [&](int m, int y) -> const auto& {
        --monthsLeft;
        // Only the tax-office layout loads every trip's figures. The other layout takes the file
        // alone.
        return taxOffice ? records.trips(m, y) : records.tripFile(m, y);
    };
    const auto visit = [&](std::string_view record, const LoadedRecords<TripFigures>& file, std::int32_t number, int,
                           int) {
        addFile(file);
        if (taxOffice) {
            const DateRecord date = ReadField<&TripRecord::date>(record);
            // Tax-office trips are numbered from 1 within each listed day. In the other layout
            // tripNumber stays 0.
            tripNumber = previousDate && SameListedDay(*previousDate, date) ? tripNumber + 1 : 1;
            previousDate = date;
        }
        // Only a reference is stored (file index, record number, trip number). The formatter makes
        // the row's texts when it is shown.
        list.rows.pushRecord(fileIndex, number, tripNumber);
        CountRecordRow(list, progress);
    };
    // The tax-office layout visits every record because its trip numbers need each date. The other
    // layout takes months between the first and last whole.
    if (taxOffice) {
        WalkMonths(period, TripRecord::kLength, progress, list, loadMonth, visit);
    } else {
        WalkMonths(period, TripRecord::kLength, progress, list, loadMonth, visit,
                   [&](const LoadedRecords<TripFigures>& file, std::size_t count) {
                       if (count == 0)
                           return;
                       addFile(file);
                       // Records 1 to count of the file are added at once, without reading any
                       // day.
                       list.rows.pushRecords(fileIndex, 1, count);
                       CountRecordRows(list, progress, count);
                   });
    }
    if (!list.ok)
        return list;

    if (taxOffice) {
        const DateRecord begin = Expanded(period.begin);
        const DateRecord end = Expanded(period.end);
        // The caption's year is the period's year when the period lies in one year, otherwise this
        // year.
        const std::int16_t year = begin.year == end.year ? begin.year : ExpandYear(options.today.year);
        list.additionCaption = AdditionCaptionText(records, year, begin.year);
        // The tax-office list gets no totals rows.
        return list;
    }
    if (!list.hasRows() || !options.totalsRows)
        return list;
    // The totals take every trip's figures: worked out when first looked at.
    list.rows.pushDeferred(kTripTotalsRows, [tripRecords = list.tripRecords, period, cellCount] {
        const auto [distance, costs, income] = AllTripTotals(*tripRecords, period.begin, period.end);
        std::vector<ReportRow> rows;
        rows.push_back(BlankRow("", cellCount));
        ReportRow total = TotalsRow("Totaal:", cellCount);
        // A whole distance shows with no decimals, anything else with one.
        SetCell(total, 3, Fixed(distance, distance == std::trunc(distance) ? 0 : 1));
        rows.push_back(std::move(total));
        ReportRow out = TotalsRow("Uitgaven:", cellCount);
        SetCell(out, 5, Fixed(costs, 2));
        rows.push_back(std::move(out));
        ReportRow in = TotalsRow("Inkomsten:", cellCount);
        // Income is shown negated, with "+".
        SetCell(in, 5, "+" + Fixed(0.0f - income, 2));
        rows.push_back(std::move(in));
        return rows;
    });
    return list;
}

ReportList BuildReportList(std::string_view kind, const ListVehicle& vehicle, const ReportPeriod& period,
                           const ListOptions& options, const ListProgress& progress)
{
    if (kind == kReportFuel)
        return BuildFuelList(vehicle, period, options, progress);
    if (kind == kReportMaint)
        return BuildMaintList(vehicle, period, options, progress);
    if (kind == kReportMisc)
        return BuildMiscList(vehicle, period, options, progress);
    if (kind == kReportPeriod)
        return BuildPeriodicList(vehicle, period, options, progress);
    if (kind == kReportKmSpec)
        return BuildTripList(vehicle, period, options, progress);
    // The totals kind and unknown kinds get an empty list carrying only their kind.
    ReportList list;
    list.kind = std::string(kind);
    return list;
}

std::optional<std::string> ClosedVehicleText(const DateRecord& closeDate, const DateRecord& periodBegin)
{
    // There is a text only when a close date is set (its day is not 0) and the period begins after
    // it.
    if (closeDate.day == 0 || CompareDates(Expanded(periodBegin), Expanded(closeDate)) != 1)
        return std::nullopt;
    const DateRecord date = Expanded(closeDate);
    return "Dit voertuig is afgesloten per " +
           DateRecordToString(date.day, date.month, date.year, LocaleDateSeparator(), true, false) + ".";
}

ReportTip TipForReport(std::string_view kind, int dayOfMonth)
{
    static const std::string kBackup = "Denkt u ook aan het maken van een back-up?";
    static const std::string kVersion = "Controleer regelmatig of er een nieuwere versie beschikbaar is:";
    const auto tip = [](const char* text) { return ReportTip{text, true}; };
    if (kind == kReportFuel) {
        // The fuel tip rotates with the day of the month modulo 7. For example, days 3, 10, 17, 24
        // and 31 all give the backup reminder.
        switch (dayOfMonth % 7) {
        case 1:
            return tip("Grafieken van uw verbruik per week vindt u in de uitgebreide versie:");
        case 2:
            return tip("Meerdere voertuigen tegelijk beheren kan met de uitgebreide versie:");
        case 3:
            return ReportTip{kBackup, false};
        case 4:
            return tip(kVersion.c_str());
        case 5:
            return tip("Tankpassen en tankkaarten inlezen kan met de uitgebreide versie:");
        default:
            return tip("Meer overzichten van uw brandstofkosten vindt u in de uitgebreide versie:");
        }
    }
    if (kind == kReportKmSpec) {
        // Trip lists have fixed tips on days 9 and 10, and otherwise alternate between even and
        // odd days.
        if (dayOfMonth == 9)
            return ReportTip{kBackup, false};
        if (dayOfMonth == 10)
            return tip(kVersion.c_str());
        return dayOfMonth % 2 == 0 ? tip("Ritten automatisch aanvullen met routeplanning kan in de uitgebreide versie:")
                                   : tip("Een rittenregistratie voor meerdere bestuurders vindt u in de uitgebreide versie:");
    }
    if (kind == kReportPeriod)
        return dayOfMonth % 2 == 0 ? tip("Budgetten per periode bewaken kan met de uitgebreide versie:")
                                   : tip("Leasecontracten bijhouden kan met de uitgebreide versie:");
    if (kind == kReportMaint)
        return tip("Onderhoudsschema's per voertuig vindt u in de uitgebreide versie:");
    if (kind == kReportMisc)
        return tip("Kosten per categorie uitsplitsen kan met de uitgebreide versie:");
    // Any other kind, the totals included, gets the tax year tip.
    return ReportTip{kTaxYearOverviewTip, false};
}

// --- Row texts ---------------------------------------------------------------------------

ListDateTexts::ListDateTexts() : m_separator(LocaleDateSeparator()), m_pattern(CurrentDateFormat())
{
    // A pattern that is not eight characters long is replaced by the first known format.
    if (m_pattern.size() != 8)
        m_pattern = kDateFormats[0];
    // If no field order can be read from the pattern, the default order stays.
    m_order = DateFieldOrder(m_pattern).value_or(m_order);
}

std::string ListDateTexts::operator()(int day, int month, int year) const
{
    // A list shows a date a day: the usual two-digit fields are put
    // together here, anything else as the date texts make it.
    const int shortYear = ShortYear(static_cast<std::int16_t>(year));
    const auto twoDigits = [](int value) { return value >= 0 && value <= 99; };
    // The fast path writes each field as two digits, in the pattern's order, with the separator
    // between them and a space at the end. For example, day 5, month 3 and short year 7 in order
    // d, M, y with "-" give "05-03-07 ".
    if (twoDigits(day) && twoDigits(month) && twoDigits(shortYear)) {
        std::string text;
        // Six digits and the trailing space make 7, plus two separators.
        text.reserve(7 + 2 * m_separator.size());
        for (std::size_t i = 0; i < m_order.size(); ++i) {
            if (i > 0)
                text += m_separator;
            const int value = m_order[i] == 'd' ? day : m_order[i] == 'M' ? month : shortYear;
            text += static_cast<char>('0' + value / 10);
            text += static_cast<char>('0' + value % 10);
        }
        text += ' ';
        return text;
    }
    // Fields outside 0 to 99 go through DateRecordToString with the same pattern, still followed
    // by a space.
    return DateRecordToString(static_cast<std::int16_t>(day), static_cast<std::int16_t>(month),
                              ShortYear(static_cast<std::int16_t>(year)), m_separator, false, false, m_pattern) +
           " ";
}

std::string ListDateTexts::plain(const DateRecord& date) const
{
    // The same text without the trailing space, used in cells instead of row.text.
    return DateRecordToString(date.day, date.month, ShortYear(date.year), m_separator, false, false, m_pattern);
}

TripRowTexts::TripRowTexts(bool taxOfficeLayout) : m_taxOffice(taxOfficeLayout) {}

void TripRowTexts::number(int cell, std::size_t begin)
{
    // Cells are numbered from 1. A number cell covers m_numbers from begin up to the current end
    // of use.
    m_cells[cell - 1] = Cell{{}, begin, m_used - begin, true, false};
}

void TripRowTexts::text(int cell, std::string_view field, bool route)
{
    // A text cell keeps the whole record field. It is trimmed by TripCellText only when read
    // through cell().
    m_cells[cell - 1] = Cell{field, 0, 0, false, true, true, route};
}

std::string_view TripRowTexts::cell(int n) const
{
    if (n < 1 || n > m_cellCount)
        return {};
    // The trimmed text is cached in the cell from inside a const method, so m_cells is mutable.
    // The next format() replaces it.
    Cell& c = m_cells[n - 1];
    if (c.inNumbers)
        return std::string_view(m_numbers + c.begin, c.length);
    // wholeField is cleared once the text is trimmed, so each cell is trimmed at most once.
    if (c.wholeField) {
        c.text = TripCellText(c.text, c.route);
        c.wholeField = false;
    }
    return c.text;
}

char* TripRowTexts::putLeft(char* out, int n, int width) const
{
    // Always writes exactly width bytes, cut short or padded with spaces. A cell number out of
    // range writes only spaces.
    const std::size_t w = width > 0 ? static_cast<std::size_t>(width) : 0;
    const Cell* c = n >= 1 && n <= m_cellCount ? &m_cells[n - 1] : nullptr;
    // A record text is taken from its whole field: most rows of a report
    // never need it trimmed.
    if (c && c->wholeField)
        return PutTripTextCell(out, c->text, w, c->route);
    const std::string_view text = cell(n);
    const std::size_t k = std::min(text.size(), w);
    std::memcpy(out, text.data(), k);
    std::memset(out + k, ' ', w - k);
    return out + w;
}

bool TripRowTexts::isRecordText(int n) const
{
    return n >= 1 && n <= m_cellCount && m_cells[n - 1].recordText;
}

void TripRowTexts::format(std::string_view record, std::int32_t tripNumber)
{
    const TripFigures r = TripFigures::read(record);
    const DateRecord shown{r.date.day, r.date.month, ExpandYear(r.date.year)};
    // Trips come by the day: the date text is made again only when it changes.
    if (shown.day != m_lastDate.day || shown.month != m_lastDate.month || shown.year != m_lastDate.year) {
        m_date = m_dateTexts(shown.day, shown.month, shown.year);
        m_lastDate = shown;
    }
    // m_numbers is refilled from the start for each record, so number cells of the previous row
    // are no longer valid. row() copies them before the next call.
    m_used = 0;
    m_amount = 0.0f;
    m_icon = kRowIconNone;
    // A reading stored with one decimal is held in tenths: a stored 123456 shows as 12345.6.
    // Otherwise it shows in whole units.
    const int d = r.decimals == 1 ? 1 : 0;
    const float s = d == 1 ? 10.0f : 1.0f;
    const std::string_view businessCell = TripKindCell(r);
    const auto field = [&record](std::size_t at) { return TripTextField(record, at); };
    const auto appendInteger = [this](std::int32_t value) {
        if (value < 0)
            m_numbers[m_used++] = '-';
        // The magnitude is taken in unsigned arithmetic, so even the most negative 32-bit value
        // negates without overflow.
        const std::uint32_t magnitude =
            value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
        m_used = static_cast<std::size_t>(PutWholeNumber(m_numbers + m_used, magnitude) - m_numbers);
    };
    const auto appendBlank = [this] { m_numbers[m_used++] = ' '; };
    if (m_taxOffice) {
        const auto whole = [&](int cell, std::int32_t reading) {
            const std::size_t begin = m_used;
            m_used = static_cast<std::size_t>(PutWholeTripReading(m_numbers + m_used, reading, r.decimals) - m_numbers);
            number(cell, begin);
        };
        // The tax-office layout has eight cells: trip number, two readings, four texts and the
        // business cell.
        appendInteger(tripNumber);
        number(1, 0);
        whole(2, r.beginReading);
        whole(3, r.endReading);
        text(4, field(kTripFromAt));
        text(5, field(kTripToAt));
        text(6, field(kTripRouteAt), true);
        text(7, field(kTripAddressAt));
        // m_cells[7] is cell 8. The business cell is neither a number cell nor trimmed from a
        // whole field.
        m_cells[7] = Cell{businessCell, 0, 0, false, false};
        m_cellCount = 8;
        return;
    }
    const auto putFixed = [this](float value, int decimals) {
        m_used = static_cast<std::size_t>(PutFixed(m_numbers + m_used, value, static_cast<std::int16_t>(decimals)) -
                                          m_numbers);
    };
    const auto fixed = [&](int cell, float value, int decimals) {
        const std::size_t begin = m_used;
        putFixed(value, decimals);
        number(cell, begin);
    };
    const auto blank = [&](int cell) {
        appendBlank();
        number(cell, m_used - 1);
    };
    const auto reading = [&](int cell, std::int32_t value) {
        // A reading of -1 means "not given" and shows blank.
        if (value == -1)
            blank(cell);
        else
            fixed(cell, static_cast<float>(value) / s, d);
    };
    reading(1, r.beginReading);
    reading(2, r.endReading);
    // A stored distance of 1 or more is used as it is. Otherwise the readings' difference is used
    // when both are given, for example readings 1000 and 1250 give 250.
    if (r.distance >= 1)
        fixed(3, static_cast<float>(r.distance) / s, d);
    else if (r.beginReading >= 0 && r.endReading >= 0)
        // -1 is "not given"; any other negative reading is damage, and the
        // difference of such readings could not be taken in 32 bits.
        fixed(3, static_cast<float>(static_cast<std::int64_t>(r.endReading) - r.beginReading) / s, d);
    else
        blank(3);
    if (r.ratePerDistance > 0.0f)
        fixed(4, r.ratePerDistance, 2);
    else
        blank(4);
    // The amount is figured from the distance as the list shows it.
    // An income gets a "+" in front: room for it is kept.
    const std::size_t amountBegin = ++m_used;
    // Without a rate, the fixed amount is used, with a negative value shown as 0. With a rate, the
    // amount is the distance as shown in cell 3 (m_cells[2]) times the rate: 12.5 × 0.19 = 2.375,
    // put with two decimals.
    if (r.ratePerDistance <= 0.0f)
        putFixed(r.fixedAmount < 0.0f ? 0.0f : r.fixedAmount, 2);
    else
        putFixed(CellNumber(std::string_view(m_numbers + m_cells[2].begin, m_cells[2].length)) * r.ratePerDistance,
                 2);
    // The amount is read back from its text, so m_amount is the rounded value the row shows.
    m_amount = CellNumber(std::string_view(m_numbers + amountBegin, m_used - amountBegin));
    // Only an income trip with a positive amount puts "+" in the kept byte and gets the income
    // icon. Otherwise cell 5 starts after that byte.
    if (r.income == -1 && m_amount > 0.0f) {
        m_numbers[amountBegin - 1] = '+';
        m_icon = kRowIconIncome;
        number(5, amountBegin - 1);
    } else {
        number(5, amountBegin);
    }
    text(6, field(kTripFromAt));
    text(7, field(kTripToAt));
    text(8, field(kTripRouteAt), true);
    text(9, field(kTripAddressAt));
    text(10, field(kTripRemarkAt));
    // The detailed layout has eleven cells, with the business cell last.
    m_cells[10] = Cell{businessCell, 0, 0, false, false};
    m_cellCount = 11;
}

ReportRow TripRowTexts::row() const
{
    ReportRow row;
    // The date text goes into row.text, and the cells follow from cell 1 as the columns after the
    // date.
    row.text = m_date;
    row.icon = m_icon;
    row.cells.reserve(static_cast<std::size_t>(m_cellCount));
    for (int n = 1; n <= m_cellCount; ++n) {
        const std::string_view text = cell(n);
        // Record texts are nearly always plain ASCII, the same in UTF-8.
        if (isRecordText(n) && !std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; }))
            row.cells.push_back(Cp1252ToUtf8(text));
        else
            row.cells.emplace_back(text);
    }
    return row;
}

}  // namespace odavo
