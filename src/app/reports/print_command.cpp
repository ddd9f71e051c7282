/*
 * Routes the main window's print command by the content type in front. Report content prints
 * through the current report window when there is one. Graph content calls a handler kept in a
 * function-local static and set by SetGraphPrintHandler; with no handler set nothing happens.
 * Vehicle information opens the print choice window, only while a vehicle is active.
 */
#include "reports/print_command.h"

#include "reports/print_which_info_window.h"
#include "reports/report_window.h"
#include "store/active_vehicle.h"
#include "shell/main_window.h"

namespace odavo {
namespace {

std::function<void()>& GraphPrint()
{
    // Created on first use and empty until SetGraphPrintHandler stores one.
    static std::function<void()> handler;
    return handler;
}

}  // namespace

void SetGraphPrintHandler(std::function<void()> handler)
{
    GraphPrint() = std::move(handler);
}

void ConnectPrintCommand(MainWindow& mainWindow)
{
    MainWindow* main = &mainWindow;
    mainWindow.setCommandHandler("dxpMnuBestand_Afdrukken", [main] {
        switch (main->contentType()) {
        case ContentType::Report:
            // With no current report window the command does nothing.
            if (ReportWindow* report = ReportWindow::current())
                report->Afdrukken();
            break;
        case ContentType::Graph:
            if (GraphPrint())
                GraphPrint()();
            break;
        case ContentType::VehicleInfo:
            if (IsVehicleActive()) {
                // The values of the vehicle settings window as it would load them, unseen.
                PrintWhichInfoWindow window(LoadVehicleSettingsForm(), main);
                window.exec();
            }
            break;
        }
    });
}

}  // namespace odavo
