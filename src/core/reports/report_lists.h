#pragma once

#include "calc/calc_vehicle.h"
#include "calc/vehicle_records.h"
#include "foundation/dates.h"
#include "reports/period_selection.h"
#include "reports/report_rows.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace odavo {

// --- Report kinds ----------------------------------------------------------

inline constexpr std::string_view kReportFuel = "FUEL";
inline constexpr std::string_view kReportMaint = "MAINT";
inline constexpr std::string_view kReportMisc = "MISC";
inline constexpr std::string_view kReportPeriod = "PERIOD";
inline constexpr std::string_view kReportKmSpec = "KM_SPEC";
inline constexpr std::string_view kReportTotal = "TOTAL";

// List layouts: which column set a list carries.
inline constexpr std::string_view kLayoutFuel = "FUEL_DATA";
inline constexpr std::string_view kLayoutMaint = "MAINT_DATA";
inline constexpr std::string_view kLayoutMisc = "MISC_DATA";
inline constexpr std::string_view kLayoutPeriodic = "PERIODIC_DATA";
inline constexpr std::string_view kLayoutKmSpec = "KM_SPEC";
inline constexpr std::string_view kLayoutTotal = "TOTAL";
inline constexpr std::string_view kLayoutNoData = "NO_DATA";

struct ReportKindInfo {
    std::string_view kind;
    std::string_view tabCaption;
    std::string_view reportName;
};
// The six kinds in tab order.
std::span<const ReportKindInfo> ReportKinds();
// Tab position 1..6 of a kind; any other text gives 1.
int ReportTabOfKind(std::string_view kind);
// The kind of tab 1..6 ("FUEL" for anything else).
std::string_view ReportKindOfTab(int tab);
// "Brandstofkosten" ...; the trip list is "Rittenstaat" in the tax-office layout.
std::string ReportName(std::string_view kind, bool taxOfficeLayout);
// Report name + " - " + the period description in lower case.
std::string ReportTitle(std::string_view kind, bool taxOfficeLayout, const ReportPeriod& period);

// --- Rows and columns --------------------------------------------------------

enum class ColumnAlignment { Left, Right, Centre };

struct ReportColumn {
    std::string header;
    std::string widthKey;
    int defaultWidth = 1000;  // twips
    ColumnAlignment alignment = ColumnAlignment::Left;
    bool savesWidth = true;  // written when the report is left
};

// *num(x)*: a cell read as a number ("+25.00" is 25, " " and "?" are 0).
float CellNumber(std::string_view cell);

// The stored width of a column in twips: its setting rounded, the default
// when below 1 or missing.
int ColumnWidth(const std::string& widthKey, int defaultWidth);

// --- Builders ----------------------------------------------------------------

// What the lists need to know of the open vehicle.
struct ListVehicle {
    CalcVehicle calc;
    bool business = false;  // the lists carry a "Z/P" column
    bool miles = false;
    bool secondFuel() const { return calc.hasSecondFuel(); }
    VehicleEnergy energy() const { return VehicleEnergy(calc.fuelType, miles); }
};
// The vehicle in its folder (configuration and program-wide settings).
ListVehicle LoadListVehicle(const std::filesystem::path& vehicleFolder);

struct ListOptions {
    bool totalsRows = true;          // `ReportTotalTrailer` is not "no"
    bool consumptionPer100 = false;  // the consumption header starts with "l"
    bool taxOfficeLayout = false;    // trips: "Model belastingdienst (NL)"
    bool groupedPeriodic = false;    // period-related: "Normaal"
    DateRecord today;                // for the tax-office addition year
};
// The options as stored: `ReportTotalTrailer`, `colReportFuelFuelUseType`,
// `KmRegDisplayMode`, `PeriodicDisplayMode`; today from the clock.
ListOptions StoredListOptions();

// Called while building: once at the first row, and after each month walked
// with the months done and the number of months. Neither may start another
// build or change the files.
struct ListProgress {
    std::function<void()> firstRow;
    std::function<void(int done, int total)> monthDone;
};

struct ReportList {
    std::string kind;
    std::string layout;
    std::vector<ReportColumn> columns;
    ReportRows rows;  // record rows, then the totals rows
    int recordRows = 0;
    // Period-related costs, grouped layout.
    std::vector<ReportColumn> groupedColumns;
    ReportRows groupedRows;
    // Trips in the tax-office layout: " - Bijtelling: <n>%" for the main
    // window caption, empty otherwise.
    std::string additionCaption;
    // Trips: the files the list was built from, as read then, so that a
    // report of the list figures its totals without reading them again.
    std::shared_ptr<VehicleRecords> tripRecords;
    // Trips: the rows are those of the tax-office layout.
    bool taxOfficeRows = false;
    // A record file could not be read: the rows listed so far stay.
    bool ok = true;
    std::string error;
    bool hasRows() const { return recordRows > 0; }
};

// The error of a list whose record file `file` could not be read.
std::string ListFileUnreadableMessage(const std::filesystem::path& file);

// Column sets. The period-related grouped columns default to the given widths.
// The consumption header by the vehicle's energy and the consumption setting;
// `wholeDistance` marks a plug-in hybrid without petrol distance ("totaal").
std::string ConsumptionHeader(const ListVehicle& vehicle, bool per100, bool wholeDistance = false);
std::vector<ReportColumn> FuelColumns(const ListVehicle& vehicle, bool per100, bool wholeDistance = false);
// A plug-in hybrid whose refuellings of the period hold no petrol distance.
bool PeriodHasNoPetrolDistance(VehicleRecords& records, const ListVehicle& vehicle, const ReportPeriod& period);
std::vector<ReportColumn> MaintColumns(const ListVehicle& vehicle);
std::vector<ReportColumn> MiscColumns(const ListVehicle& vehicle);
std::vector<ReportColumn> PeriodicColumns(const ListVehicle& vehicle);
std::vector<ReportColumn> PeriodicGroupedColumns(const ListVehicle& vehicle, const std::vector<int>& listWidths);
std::vector<ReportColumn> TripColumns(const ListVehicle& vehicle, bool taxOfficeLayout);

ReportList BuildFuelList(const ListVehicle& vehicle, const ReportPeriod& period, const ListOptions& options,
                         const ListProgress& progress = {});
ReportList BuildMaintList(const ListVehicle& vehicle, const ReportPeriod& period, const ListOptions& options,
                          const ListProgress& progress = {});
ReportList BuildMiscList(const ListVehicle& vehicle, const ReportPeriod& period, const ListOptions& options,
                         const ListProgress& progress = {});
ReportList BuildPeriodicList(const ListVehicle& vehicle, const ReportPeriod& period, const ListOptions& options,
                             const ListProgress& progress = {});
ReportList BuildTripList(const ListVehicle& vehicle, const ReportPeriod& period, const ListOptions& options,
                         const ListProgress& progress = {});
// The builder of a list kind ("FUEL" .. "KM_SPEC"); "TOTAL" gives an empty list.
ReportList BuildReportList(std::string_view kind, const ListVehicle& vehicle, const ReportPeriod& period,
                           const ListOptions& options, const ListProgress& progress = {});

// The date text of a list row: display text with zero padding and a
// two-digit year, followed by one space. The date format is read once.
class ListDateTexts {
public:
    ListDateTexts();
    std::string operator()(int day, int month, int year) const;
    std::string plain(const DateRecord& date) const;

private:
    std::string m_separator;
    std::string m_pattern;
    std::array<char, 3> m_order{'d', 'M', 'y'};
};

// The texts of a trip's row in the trip list, made from the stored record
// into buffers kept from row to row: a year of thousands of trips is
// formatted without an allocation per row. The place, route, address and
// remark texts are the record's own Windows-1252 bytes, trimmed; the date
// text is UTF-8 and every other cell plain ASCII. The texts stay valid until
// the next format() and while the record's bytes live.
class TripRowTexts {
public:
    static constexpr int kMaxCells = 11;

    explicit TripRowTexts(bool taxOfficeLayout);
    void format(std::string_view record, std::int32_t tripNumber);

    // The first column, with its trailing space.
    std::string_view dateText() const { return m_date; }
    // Cell n (1-based, as ReportRow::cell); "" beyond the last.
    std::string_view cell(int n) const;
    // Cell n left-aligned in `width` characters (one byte each) at `out`, a
    // longer text keeping its first `width`; returns the end. A record text
    // is taken from its field without trimming the padding that the column
    // drops anyway.
    char* putLeft(char* out, int n, int width) const;
    // Whether cell n is record text (Windows-1252) rather than ASCII.
    bool isRecordText(int n) const;
    int cellCount() const { return m_cellCount; }
    // What the amount cell of the detailed layout reads as (CellNumber).
    float amount() const { return m_amount; }
    int icon() const { return m_icon; }
    // The row as the list shows it (all texts UTF-8).
    ReportRow row() const;

private:
    void number(int cell, std::size_t begin);
    void text(int cell, std::string_view field, bool route = false);

    bool m_taxOffice;
    ListDateTexts m_dateTexts;
    DateRecord m_lastDate{-1, -1, -1};
    std::string m_date;
    // The ASCII cells back to back: at most five numbers of
    // kFixedTextRoom characters, a sign and blanks.
    static constexpr std::size_t kNumbersRoom = 160;
    char m_numbers[kNumbersRoom];
    std::size_t m_used = 0;
    float m_amount = 0.0f;
    struct Cell {
        std::string_view text;         // record text, or a constant
        std::size_t begin = 0, length = 0;  // in m_numbers when `inNumbers`
        bool inNumbers = false;
        bool recordText = false;
        // `text` is still the record's whole field: most rows of a report
        // never need it trimmed.
        bool wholeField = false;
        bool route = false;  // "Standaard" stands for no route
    };
    mutable Cell m_cells[kMaxCells];
    int m_cellCount = 0;
    int m_icon = 0;
};

// The text of the no-data panel for a vehicle closed before the period,
// nullopt when the vehicle is not closed or the period begins on or before it.
std::optional<std::string> ClosedVehicleText(const DateRecord& closeDate, const DateRecord& periodBegin);
inline constexpr const char* kNoDataText = "Er zijn geen gegevens gevonden in deze periode.";

// The tip of the tips panel for a report kind on a day of the month; the
// link is hidden with the backup tip.
struct ReportTip {
    std::string message;
    bool showLink = true;
};
ReportTip TipForReport(std::string_view kind, int dayOfMonth);

}  // namespace odavo
