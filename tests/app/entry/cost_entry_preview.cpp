// Opens one cost entry window for a throw-away vehicle, so it can be looked at
// on a real or virtual display:
//   cost_entry_preview maintenance|other|periodic|interest|bookvalues|bookvalue [modify] [private] [miles]
//   cost_entry_preview report MAINT|MISC|PERIOD   (the report of March 2004 after entering one of each)
#include "entry/book_values_window.h"
#include "entry/dated_cost_window.h"
#include "entry/book_value_entry.h"
#include "entry/interest_entry.h"
#include "entry/periodic_cost_entry.h"
#include "foundation/settings.h"
#include "reports/report_window.h"
#include "shell/main_window.h"
#include "store/active_vehicle.h"
#include "entry/interest_window.h"
#include "entry/periodic_cost_window.h"
#include "foundation/regional.h"
#include "store/book_value_record.h"
#include "store/interest_record.h"
#include "store/maintenance_record.h"
#include "store/other_cost_record.h"
#include "store/periodic_cost_record.h"
#include "preview_support.h"
#include "ui/qt_message_presenter.h"

#include <QApplication>
#include <QTreeWidget>

#include <fstream>
#include <memory>
#include <set>
#include <string>

// Reads the mode from argv[1]. Every later argument is treated as an unordered flag, except in
// report mode, where argv[2] is read directly as the report type.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The presenter is a local of main, so the pointer registered here stays valid until main
    // returns, which covers the whole event loop.
    odavo::QtMessagePresenter presenter;
    odavo::SetMessagePresenter(&presenter);
    // With no argument the maintenance window opens. Any mode not matched below ("other" or
    // anything unknown) falls through to the other-cost window in the final else.
    const std::string what = argc > 1 ? argv[1] : "maintenance";
    std::set<std::string> flags;
    for (int i = 2; i < argc; ++i)
        flags.insert(argv[i]);
    const bool modify = flags.count("modify") > 0;

    // `folder` is the vehicle folder. Report mode later registers its parent as the data folder,
    // so the report finds the vehicle under the name "Preview".
    const odavo::preview::ScratchFolder scratch;
    const std::filesystem::path folder = scratch.folder("Preview");

    odavo::CostEntryContext context;
    context.vehicleFolder = folder;
    context.vehicleName = "Preview";
    // The vehicle counts as business unless "private" is given. "miles" switches the distance
    // unit.
    context.business = flags.count("private") == 0;
    context.usesMiles = flags.count("miles") > 0;
    // The date strings built in report mode use this separator, so they match what the windows
    // expect on this machine. For example, with "-" the first entry's date becomes "12-03-04".
    context.dates.separator = odavo::LocaleDateSeparator();
    context.dates.dateFormat = "dd/MM/yy";
    context.dates.today = odavo::TodayRecord();

    if (what == "report") {
        // Entered through the same saves the windows use.
        context.dates.today = {31, 3, 4};
        context.business = false;
        // Amounts are given as a user would type them, with a comma decimal ("345,50"). Each entry
        // goes through the same save function its window calls, so the files come out exactly as
        // from real input.
        odavo::DatedCostInput m{"12" + context.dates.separator + "03" + context.dates.separator + "04", "45210",
                                "345,50", "Grote beurt", false, false};
        odavo::SaveMaintenanceEntry(m, {}, context);
        odavo::DatedCostInput o{"14" + context.dates.separator + "03" + context.dates.separator + "04", "", "12,50",
                                "Wasstraat", false, false};
        odavo::SaveOtherCostEntry(o, {}, context);
        const std::string sep = context.dates.separator;
        odavo::SavePeriodicCostEntry({"01" + sep + "01" + sep + "04", "31" + sep + "12" + sep + "04", "612,40",
                                      "Verzekering", false, false, false},
                                     {}, context);
        odavo::SaveInterestEntry({"01" + sep + "01" + sep + "04", "31" + sep + "12" + sep + "04", "18500", "4.75",
                                  false},
                                 {}, context);
        odavo::SaveBookValueEntry({"01" + sep + "01" + sep + "04", "21500", "31" + sep + "12" + sep + "04", "16250",
                                   "Auto"},
                                  {}, context);
        // The report reads the active vehicle and the chosen report type from these settings. That
        // is why all three must be set before the main window and the report are created.
        odavo::SetActiveDataFolder(folder.parent_path());
        odavo::SetActiveVehicleName("Preview");
        odavo::SaveRegistryOdavoSetting("ReportType", argc > 2 ? argv[2] : "MAINT");
        static odavo::MainWindow main;
        odavo::CommandState state;
        state.vehicleActive = true;
        main.setCommandState(state);
        main.setCaptionString(QStringLiteral("Odavo Lite - Preview [actief]"));
        main.resize(1100, 600);
        main.show();
        // Report commands must be connected before Show, so the report window's commands reach the
        // main window.
        odavo::ConnectReportCommands(main);
        odavo::ReportWindow::Show(main, odavo::MonthPeriod(3, 2004));
        return app.exec();
    }
    if (what == "bookvalues" || what == "bookvalue") {
        odavo::BookValueRecord a;
        a.description = "Auto (aanschaf 2003)";
        a.startDate = {1, 1, 3};
        a.startValue = 21500.0f;
        a.endDate = {31, 12, 4};
        a.endValue = 16250.5f;
        odavo::BookValueRecord b;
        b.description = "Trekhaak";
        b.startDate = {15, 6, 4};
        b.startValue = 450.0f;
        // Writes two records back to back into one file. `b` gets no end date or end value, so it
        // keeps whatever defaults the record has.
        std::ofstream(folder / "BKW.DTB", std::ios::binary) << a.encode() << b.encode();
        if (what == "bookvalues") {
            static odavo::BookValuesWindow list(context);
            // Preselects the first row, so the list opens with a current item.
            list.list()->setCurrentItem(list.list()->topLevelItem(0));
            list.show();
            return app.exec();
        }
        odavo::BookValueEntryWindow entry(context);
        if (modify) {
            // The window switches to modify mode only when a form can be prepared for record 1. If
            // not, it opens as a new entry.
            if (auto form = odavo::PrepareBookValueChange(context, folder / "BKW.DTB", 1))
                entry.SetToModify(*form);
        }
        entry.show();
        return app.exec();
    }
    std::unique_ptr<odavo::CostEntryDialog> window;
    if (what == "maintenance") {
        odavo::MaintenanceRecord r;
        r.day = 12;
        r.odometer = 45210;
        r.amount = 345.5f;
        r.description = "Grote beurt met distributieriem";
        r.business = 1;
        // The file name is the month followed by the year, so "22004.OVO" holds February 2004;
        // `r.day` 12 makes the date 12 February. Each branch writes exactly one record and opens
        // it as record 1, so records are counted from one here.
        std::ofstream(folder / "22004.OVO", std::ios::binary) << r.encode();
        auto w = std::make_unique<odavo::DatedCostWindow>(odavo::DatedCostKind::Maintenance, context);
        if (modify)
            w->Modify(folder / "22004.OVO", 1);
        window = std::move(w);
    } else if (what == "interest") {
        odavo::InterestRecord r;
        r.fromDate = {1, 1, 4};
        r.toDate = {31, 12, 4};
        r.rate = 4.75f;
        r.amount = 18500.0f;
        std::ofstream(folder / "rente.dtb", std::ios::binary) << r.encode();
        auto w = std::make_unique<odavo::InterestWindow>(context);
        if (modify)
            w->Modify(folder / "rente.dtb", 1);
        window = std::move(w);
    } else if (what == "periodic") {
        odavo::PeriodicCostRecord r;
        // Periodic records store their dates as "dd/MM/yy" text, independent of the locale
        // separator used in `context`.
        r.fromDate = "01/03/04";
        r.toDate = "28/02/05";
        r.amount = 612.4f;
        r.description = "Verzekering WA + casco";
        r.perCalendarMonth = 1;
        std::ofstream(folder / "PERIODK.DTB", std::ios::binary) << r.encode();
        auto w = std::make_unique<odavo::PeriodicCostWindow>(context);
        if (modify)
            w->Modify(folder / "PERIODK.DTB", 1);
        window = std::move(w);
    } else {
        odavo::OtherCostRecord r;
        r.day = 3;
        // A negative amount is an income for other costs. With "modify" the window opens with the
        // amount positive and the income choice selected.
        r.amount = -40.0f;
        r.description = "Verhuur fietsendrager";
        std::ofstream(folder / "22004.OVE", std::ios::binary) << r.encode();
        auto w = std::make_unique<odavo::DatedCostWindow>(odavo::DatedCostKind::OtherCost, context);
        if (modify)
            w->Modify(folder / "22004.OVE", 1);
        window = std::move(w);
    }
    // Every branch above assigns `window`, so it is set here.
    window->show();
    return app.exec();
}
