// odavo with its vehicle, the report window opened on the given year once the
// main window shows; ends when the report is built.
//   odavo_report_probe YEAR
#include "reminders/reminders.h"
#include "reports/period_selection.h"
#include "reports/report_window.h"
#include "shell/main_window.h"
#include "shell/program_main.h"

#include <QApplication>
#include <QWidget>

#include <cstdlib>

int main(int argc, char** argv)
{
    // The year goes to the probe, not to the program's command line.
    const int year = argc > 1 ? std::atoi(argv[1]) : 0;
    char* programArgs[] = {argv[0], nullptr};
    return odavo::OdavoMain(1, programArgs, [year] {
        // The reminder check runs while the report is built; a reminder of
        // the demo that fires would wait for a click nobody gives. The check
        // itself still runs, as it does for the user.
        odavo::SetReminderWindowPresenter({});
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<odavo::MainWindow*>(widget)) {
                odavo::ReportWindow::Show(*window, odavo::YearPeriod(year));
                QApplication::processEvents();
            }
        }
        QCoreApplication::quit();
    });
}
