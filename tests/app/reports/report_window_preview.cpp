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
#include "store/active_vehicle.h"
#include "ui/qt_message_presenter.h"

#include <QApplication>

#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    using namespace odavo;
    if (!std::getenv("ODAVO_CONFIG_HOME") || !std::getenv("ODAVO_HOME")) {
        std::cerr << "set ODAVO_CONFIG_HOME and ODAVO_HOME first\n";
        return 2;
    }
    QApplication app(argc, argv);
    const std::string kind = argc > 1 ? argv[1] : "FUEL";
    const bool month = argc > 2 && std::string(argv[2]) == "month";
    const std::filesystem::path data = std::filesystem::path(std::getenv("ODAVO_HOME")) / "data";
    if (!std::filesystem::exists(data / kDemoVehicleName)) {
        const DemoResult demo = WriteDemoVehicle(data, DemoOptions{});
        if (!demo.ok) {
            std::cerr << demo.error << "\n";
            return 1;
        }
    }
    SetActiveDataFolder(data);
    SetActiveVehicleName(kDemoVehicleName);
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
        TaxYearWindow overview(data / kDemoVehicleName, kDemoLastYear, &window);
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
