// Not a test: shows the report window of the demo vehicle on one tab, for a
// look at it on a display. Arguments: the report kind (FUEL, MAINT, MISC,
// PERIOD, KM_SPEC, TOTAL) and "month" or "year" (default); the kind SELECT
// shows the period selection window instead, PRINT the print dialog, TAXYEAR the year
// overview of the demo's last year. Uses the settings and data
// below ODAVO_CONFIG_HOME and ODAVO_HOME.
#include "demo/demo_vehicle.h"
#include "foundation/paths.h"
#include "foundation/settings.h"
#include "reports/period_selection_window.h"
#include "reports/print_dialog.h"
#include "reports/report_window.h"
#include "reports/tax_year_window.h"
#include "shell/main_window.h"
#include "preview_support.h"
#include "ui/qt_message_presenter.h"

#include <QApplication>

#include <optional>
#include <string>

int main(int argc, char** argv)
{
    using namespace odavo;
    if (!preview::ProfileFoldersGiven())
        return 2;
    QApplication app(argc, argv);
    const std::string kind = argc > 1 ? argv[1] : "FUEL";
    const bool month = argc > 2 && std::string(argv[2]) == "month";
    const std::optional<std::filesystem::path> data = preview::ActiveDemoData();
    if (!data)
        return 1;
    if (argc > 3)
        SaveRegistryOdavoSetting(argv[3], argc > 4 ? argv[4] : "");
    SaveRegistryOdavoSetting("ReportType", kind);

    QtMessagePresenter presenter;
    SetMessagePresenter(&presenter);
    MainWindow window;
    CommandState state;
    state.vehicleActive = true;
    window.setCommandState(state);
    window.showVehicle(QStringLiteral("Odavo Lite - Demoauto [actief]"), VehicleStatusTexts("XX-99-ZZ", "Demo"));
    window.resize(1200, 760);
    window.show();
    ConnectReportCommands(window);
    if (kind == "PRINT") {
        PrintDialog dialog(&window);
        dialog.SetCaption(QStringLiteral("Totalen - overzicht van: maart 2005"));
        dialog.exec();
        return 0;
    }
    if (kind == "TAXYEAR") {
        TaxYearWindow overview(*data / kDemoVehicleName, kDemoLastYear, &window);
        overview.exec();
        return 0;
    }
    if (kind == "SELECT") {
        PeriodSelectionWindow selection(&window);
        selection.exec();
        return 0;
    }
    ReportWindow::Show(window, month ? MonthPeriod(3, kDemoLastYear) : YearPeriod(kDemoLastYear));
    return QApplication::exec();
}
