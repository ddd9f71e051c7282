#pragma once

#include "calc/calc_vehicle.h"
#include "calc/trip_breaks.h"
#include "reports/period_selection.h"
#include "reports/report_lists.h"
#include "reports/text_layout.h"
#include "reports/totals_view.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace odavo {

// What a text report is made of: the report as the report window shows it.
// The writer formats the rows the window listed and never reads them again;
// only the period totals it prints below them come from the calculations.
struct TextReportSource {
    std::string kind;   // "FUEL" .. "TOTAL"
    std::string title;  // the report title of the window
    ReportPeriod period;
    const ReportList* list = nullptr;       // the list shown (not for "TOTAL")
    const TotalsView* totals = nullptr;     // the totals view shown ("TOTAL")
    bool noData = false;                    // the no-data panel is shown
    std::string consumptionHeader;          // of the fuel list: "km/l", "l/100km", "M/l", "l/100M"
    bool groupedPeriodic = false;           // "Normaal" rather than "Lijst"
    bool taxOfficeLayout = false;           // "Model belastingdienst (NL)"
    // Trips in the tax-office layout without `list`: the rows are made
    // straight from the trip files, in the walk that also figures the
    // distances and breaks below them. A file that cannot be read ends the
    // rows as it ends the list, and its message goes to `unreadableTripFile`.
    bool tripsFromFiles = false;
    std::function<void(const std::string& message)> unreadableTripFile;
    // The vehicle: its name (folder name), licence plate and owner as the
    // open vehicle keeps them, and what the lists know of it.
    std::string vehicleName;
    std::string licencePlate;
    std::string owner;
    ListVehicle vehicle;
};

// The period totals a report prints below its rows.
struct TextReportTotals {
    float consumption = 0.0f;                                         // FUEL: main fuel, distance per litre
    float periodicExpenses = 0.0f, periodicIncome = 0.0f;             // PERIOD (income 0 or less)
    float interest = 0.0f, depreciation = 0.0f;                       // PERIOD, TOTAL
    float businessDistance = 0.0f, privateDistance = 0.0f, totalDistance = 0.0f;  // KM_SPEC
    // KM_SPEC from 2004, when the trip log must be closing: its breaks.
    std::optional<std::vector<TripBreak>> breaks;
};
TextReportTotals FetchTextReportTotals(const TextReportSource& source);

// The lines of the report (UTF-8, without line ends) for a layout.
std::vector<std::string> TextReportLines(const TextReportSource& source, const TextLayout& layout,
                                         const TextReportTotals& totals);

// The report as the bytes of its file (Windows-1252, CR LF): what
// TextFileBytes makes of its lines, put together without a line each.
std::string TextReportBytes(const TextReportSource& source, const TextLayout& layout, const TextReportTotals& totals);

// The lines of the report for file or printer output, or nullopt after the
// message that a trip report needs 100 characters per line.
std::optional<std::vector<std::string>> ComposeTextReport(const TextReportSource& source, bool toFile, bool landscape);
// The same as the bytes of the file.
std::optional<std::string> ComposeTextReportBytes(const TextReportSource& source, bool toFile, bool landscape);

// Writes the report to `path` (Windows-1252, CR LF). The file is replaced
// only when the whole text is written; on any failure an existing file stays
// as it was, the user has been told, and the result is false.
bool WriteTextReport(const std::filesystem::path& path, bool toFile, bool landscape, const TextReportSource& source);

// The message of a trip report with fewer than 100 characters per line. For
// file output the orientation cannot be chosen, so it points to "Tekens per
// regel" (and to a printer, where "Liggend" can be chosen).
std::string TripReportWidthMessage(bool toFile = false);

// Whether a report of `kind` fits the layout the print settings give for
// file or printer output: only the trip report needs 100 characters per
// line. False after the message, so a print command can ask before anything
// else (a file name) is chosen.
bool TextReportWidthFits(std::string_view kind, bool toFile, bool landscape);

}  // namespace odavo
