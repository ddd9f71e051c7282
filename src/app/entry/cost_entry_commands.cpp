#include "entry/cost_entry_commands.h"

#include "entry/book_values_window.h"
#include "entry/dated_cost_window.h"
#include "entry/interest_window.h"
#include "entry/periodic_cost_window.h"
#include "reports/report_window.h"
#include "shell/main_window.h"
#include "store/active_vehicle.h"
#include "store/vehicle_config.h"

namespace odavo {
namespace {

ShownReportPeriod CurrentShownPeriod()
{
    if (ReportWindow* report = ReportWindow::current())
        return {report->sQueryPeriodBegin(), report->sQueryPeriodEnd()};
    return {};
}

// The follow-up every cost window gets: the menu refresh of the main window,
// and the euro calculator when the program has one.
void Prepare(CostEntryDialog& window, MainWindow& main)
{
    MainWindow* mainWindow = &main;
    window.setMenuRefresh([mainWindow] { mainWindow->setCommandState(mainWindow->commandState()); });
    window.setEuroCalculator([mainWindow] { mainWindow->runCommand("dxpMnuExtraEurocalculator"); });
}

// Opens a cost window from the main window's command: caller "repserv" while
// the report is in front (which then shows the kind's list with the new
// record), "Odavo" otherwise.
template <typename Window, typename Make>
void OpenFromCommand(MainWindow& main, Make make, bool (ReportWindow::*showList)())
{
    if (!IsVehicleActive() || !ConfirmRemoteAdministration(VehicleIniPath()))
        return;
    Window window = make(&main);
    Prepare(window, main);
    const bool report = main.contentType() == ContentType::Report;
    window.SetCallerID(report ? QStringLiteral("repserv") : QStringLiteral("Odavo"));
    window.setShownReportPeriod(CurrentShownPeriod());
    window.setReportRebuild([showList] {
        if (ReportWindow* shown = ReportWindow::current())
            (shown->*showList)();
    });
    window.exec();
}

// Opens a cost window from the report window: a new record (number 0) or a
// change of the record of `file` that the list showed.
template <typename Window, typename Make>
void OpenFromReport(MainWindow& main, Make make, const std::filesystem::path& file, const RecordIdentity& record,
                    std::function<void()> rebuild)
{
    Window window = make(&main);
    Prepare(window, main);
    window.SetCallerID(QStringLiteral("ReportServer"));
    window.setShownReportPeriod(CurrentShownPeriod());
    window.setReportRebuild(std::move(rebuild));
    if (record.number > 0 && !window.Modify(file, record.number, record.bytes))
        return;
    window.exec();
}

// One cost window: its Invoeren command (and toolbar button) and, for a list
// kind of the report window, its entry window there.
template <typename Window, typename Make>
void ConnectCostWindow(MainWindow& main, const char* command, EntryWindow entryWindow, Make make,
                       bool (ReportWindow::*showList)())
{
    MainWindow* mainWindow = &main;
    main.setCommandHandler(command, [mainWindow, make, showList] {
        OpenFromCommand<Window>(*mainWindow, make, showList);
    });
    SetReportEntryOpener(entryWindow, [mainWindow, make](const std::filesystem::path& file,
                                                         const RecordIdentity& record, std::function<void()> rebuild) {
        OpenFromReport<Window>(*mainWindow, make, file, record, std::move(rebuild));
    });
}

// The book values list: from the Afschrijving command, and from a
// depreciation row of the report window (which builds its report again itself).
void OpenBookValues(MainWindow& main, bool fromReport)
{
    BookValuesWindow window(&main);
    MainWindow* mainWindow = &main;
    window.SetCallerID(fromReport ? QStringLiteral("ReportServer") : QStringLiteral("Any"));
    window.setMenuRefresh([mainWindow] { mainWindow->setCommandState(mainWindow->commandState()); });
    window.setEuroCalculator([mainWindow] { mainWindow->runCommand("dxpMnuExtraEurocalculator"); });
    window.exec();
}

}  // namespace

void ConnectCostEntryCommands(MainWindow& mainWindow)
{
    const auto dated = [](DatedCostKind kind) {
        return [kind](QWidget* parent) { return DatedCostWindow(kind, parent); };
    };
    ConnectCostWindow<DatedCostWindow>(mainWindow, "dxpMnuInvoeren_Onderhoudkosten", EntryWindow::Maintenance,
                                       dated(DatedCostKind::Maintenance), &ReportWindow::MakeMaintReport);
    ConnectCostWindow<DatedCostWindow>(mainWindow, "dxpMnuInvoeren_Overigekosten", EntryWindow::OtherCosts,
                                       dated(DatedCostKind::OtherCost), &ReportWindow::MakeMiscReport);
    ConnectCostWindow<PeriodicCostWindow>(mainWindow, "dxpMnuInvoeren_Periodegerelateerdekosten",
                                          EntryWindow::PeriodicCosts,
                                          [](QWidget* parent) { return PeriodicCostWindow(parent); },
                                          &ReportWindow::MakePeriodicReport);
    ConnectCostWindow<InterestWindow>(mainWindow, "dxpMnuInvoeren_Rentekosten", EntryWindow::Interest,
                                      [](QWidget* parent) { return InterestWindow(parent); },
                                      &ReportWindow::MakePeriodicReport);
    MainWindow* main = &mainWindow;
    mainWindow.setCommandHandler("dxpMnuInvoeren_Afschrijving", [main] {
        if (!IsVehicleActive() || !ConfirmRemoteAdministration(VehicleIniPath()))
            return;
        OpenBookValues(*main, false);
        // Depreciation rows of an open report follow the changes at once.
        if (ReportWindow* report = ReportWindow::current())
            report->rebuild();
    });
    SetReportEntryOpener(EntryWindow::BookValues,
                         [main](const std::filesystem::path&, const RecordIdentity&, std::function<void()>) {
                             OpenBookValues(*main, true);
                         });
}

}  // namespace odavo
