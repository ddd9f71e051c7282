/*
 * Implements the report subcommand. It checks the kind, the vehicle folder, the two dates and the
 * options. It then fills the same TextReportSource the report window uses and writes the result to
 * FILE or to standard output. While it runs, core messages go to standard error through a
 * temporary presenter, which is put back on every return. The kind and the vehicle's close date
 * pick one of four data paths: no data, a totals view, trip rows read straight from the trip
 * files, or a built report list.
 */
#include "report_command.h"

#include "cli_args.h"
#include "foundation/dates.h"
#include "foundation/ini_file.h"
#include "foundation/messages.h"
#include "foundation/program_settings.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "reports/report_lists.h"
#include "reports/text_report.h"
#include "reports/totals_view.h"
#include "store/open_vehicle.h"
#include "store/vehicle_config.h"

#include <cstdio>
#include <iostream>
#include <optional>

namespace odavo::cli {

namespace {

constexpr const char* kReportPrefix = "odavo-cli report: ";
constexpr const char* kReportUsage =
    "gebruik: report fuel|maint|misc|period|trips|totals VOERTUIGMAP BEGIN EIND [--details] [--out BESTAND] "
    "(datums als dd-mm-jjjj)";

// Messages of the core go to standard error as their text alone.
class StderrPresenter : public MessagePresenter {
public:
    // Prints only the message text, with no title or icon. Instead of waiting for input, it
    // answers with whatever CautiousAnswer picks for the offered buttons.
    int present(const Message& message) override
    {
        std::cerr << message.text << "\n";
        return CautiousAnswer(message.buttons);
    }
};

// Maps the command-line word to the internal report kind; "trips" becomes kReportKmSpec. Matching
// is exact, so "Fuel" or any other word gives nullopt and a usage refusal.
std::optional<std::string> KindOf(const std::string& argument)
{
    if (argument == "fuel")
        return std::string(kReportFuel);
    if (argument == "maint")
        return std::string(kReportMaint);
    if (argument == "misc")
        return std::string(kReportMisc);
    if (argument == "period")
        return std::string(kReportPeriod);
    if (argument == "trips")
        return std::string(kReportKmSpec);
    if (argument == "totals")
        return std::string(kReportTotal);
    return std::nullopt;
}

int Usage(const std::string& problem)
{
    return RefuseArguments(kReportPrefix, problem, kReportUsage);
}

// An identity field as the open vehicle keeps it: trimmed, "Onbekend" when empty.
std::string Identity(const std::filesystem::path& ini, const char* key)
{
    // Only spaces are trimmed, so a value made only of spaces also becomes "Onbekend".
    const std::string value(TrimmedView(ReadVehicleValue(ini, vehicle_key::kGeneral, key, ""), " "));
    return value.empty() ? std::string("Onbekend") : value;
}

}  // namespace

int RunReport(const std::vector<std::string>& args)
{
    // The four positionals are kind, folder, begin and end; options are only looked for from index
    // 4 on.
    if (args.size() < 4)
        return Usage("te weinig argumenten");
    const std::optional<std::string> kind = KindOf(args[0]);
    if (!kind)
        return Usage("onbekende soort '" + args[0] + "'");
    bool details = false;
    std::optional<std::string> out;
    // Each option may appear once. "--out" consumes the next argument and needs it to be present
    // and non-empty, so "--out" as the last argument, or "--details --details", is refused.
    for (std::size_t i = 4; i < args.size(); ++i) {
        if (args[i] == "--details" && !details) {
            details = true;
        } else if (args[i] == "--out" && !out && i + 1 < args.size() && !args[i + 1].empty()) {
            out = args[++i];
        } else {
            return Usage("onbekende of dubbele optie '" + args[i] + "'");
        }
    }
    const std::optional<std::filesystem::path> folder = VehicleFolderArgument(args[1]);
    if (!folder)
        return Usage(args[1] + " is geen voertuigmap");
    const std::optional<DateRecord> begin = ParseDashedDate(args[2]);
    const std::optional<DateRecord> end = ParseDashedDate(args[3]);
    if (!begin || !end)
        return Usage("ongeldige datum '" + (begin ? args[3] : args[2]) + "' (verwacht dd-mm-jjjj)");
    // Equal dates pass, which gives a one-day report.
    if (CompareDates(*begin, *end) > 0)
        return Usage("de begindatum ligt na de einddatum");

    // Must be set before anything below can raise a core message. The Restore guard puts the
    // previous presenter back on every return after this point.
    StderrPresenter presenter;
    MessagePresenter* previous = CurrentMessagePresenter();
    SetMessagePresenter(&presenter);
    struct Restore {
        MessagePresenter* presenter;
        ~Restore() { SetMessagePresenter(presenter); }
    } restore{previous};
    // The command reads the settings and the vehicle's configuration at many
    // places; each file is read and parsed once for all of them.
    const IniReadCache settingsReadOnce;

    const std::string name = folder->filename().string();
    const std::filesystem::path ini = VehicleIniPath(folder->parent_path(), name);
    // The vehicle name is the folder's last component, and its ini file is resolved in the parent
    // folder.
    ListVehicle vehicle = LoadListVehicle(*folder);
    // Before the program's first start its first-run value stands in; nothing is written.
    if (IsFirstRun() && GetRegistryOdavoSetting("VerifyKm").empty())
        vehicle.calc.verifyKm = VerifyKmFromText("2");

    ReportPeriod period;
    period.begin = *begin;
    period.end = *end;
    // Month mode needs day 1 through the last day of one month; for example, days 1 to 30 of a
    // 30-day month. Ending one day earlier, or crossing into the next month, gives fixed mode.
    const bool wholeMonth = begin->day == 1 && begin->month == end->month && begin->year == end->year &&
                            end->day == DaysInMonth(end->month, end->year);
    period.mode = wholeMonth ? kReportModeMonth : kReportModeFixed;

    ListOptions options;
    // Totals rows are on unless the setting is exactly "no", so an empty setting keeps them.
    options.totalsRows = GetRegistryOdavoSetting("ReportTotalTrailer") != "no";
    options.consumptionPer100 = GetRegistryColumnSetting("colReportFuelFuelUseType") == "per100";
    // Without --details the tax-office layout is used; with it, the grouped periodic layout is
    // used.
    options.taxOfficeLayout = !details;
    options.groupedPeriodic = details;
    options.today = TodayRecord();

    TextReportSource source;
    source.kind = *kind;
    source.title = ReportTitle(*kind, options.taxOfficeLayout, period);
    source.period = period;
    source.consumptionHeader = ConsumptionHeader(vehicle, options.consumptionPer100);
    source.groupedPeriodic = options.groupedPeriodic;
    source.taxOfficeLayout = options.taxOfficeLayout;
    source.vehicleName = name;
    source.licencePlate = Identity(ini, vehicle_key::kLicencePlate);
    source.owner = Identity(ini, vehicle_key::kOwner);
    source.vehicle = vehicle;

    const CloseDateCheck closed =
        CheckCloseDateText(ReadVehicleValue(ini, vehicle_key::kGeneral, vehicle_key::kCloseDate, "none"));
    ReportList list;
    TotalsView totals;
    // Only a period that begins after the close date gives an empty report; a begin equal to the
    // close date is still reported.
    if (closed.date && CompareDates(*begin, *closed.date) > 0) {
        source.noData = true;
    } else if (*kind == kReportTotal) {
        // A failed totals view is reported on standard error, but a no-data report is still
        // written, so the exit status can still be 0.
        totals = BuildTotalsView(vehicle, period, GetRegistryOdavoSetting("InterpretFuelCostsAs"));
        if (!totals.ok) {
            std::cerr << kReportPrefix << totals.error << "\n";
            source.noData = true;
        }
        // Points at the local `totals`, which lives until the report is written below.
        source.totals = &totals;
    } else if (*kind == kReportKmSpec && options.taxOfficeLayout) {
        // Nothing shows the list here: the report's rows come straight from
        // the trip files, in the walk that figures its totals.
        source.tripsFromFiles = true;
        source.unreadableTripFile = [](const std::string& message) {
            std::cerr << kReportPrefix << message << "\n";
        };
    } else {
        // A list error is only reported; the report is still written, marked as no data when the
        // list has no rows.
        list = BuildReportList(*kind, vehicle, period, options);
        if (!list.ok)
            std::cerr << kReportPrefix << list.error << "\n";
        source.list = &list;
        source.noData = !list.hasRows();
    }

    if (out)
        return WriteTextReport(*out, true, false, source) ? 0 : 1;
    const std::optional<std::string> bytes = ComposeTextReportBytes(source, true, false);
    if (!bytes)
        return 1;
    // Written as raw bytes with write(), so the composed bytes reach standard output unchanged.
    // The exit status comes from the stream state after the flush.
    std::cout.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    std::cout.flush();
    return std::cout ? 0 : 1;
}

Command ReportCommand()
{
    // The registration entry: the command word, its usage line, its description and the handler
    // the dispatcher calls.
    return Command{"report", "report SOORT VOERTUIGMAP BEGIN EIND [--details] [--out BESTAND]",
                   "schrijf het tekstrapport van een periode (soort fuel, maint, misc, period, trips of totals; datums "
                   "dd-mm-jjjj, beide inbegrepen)",
                   RunReport};
}

}  // namespace odavo::cli
