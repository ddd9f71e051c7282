// Opens one cost entry window for a throw-away vehicle, so it can be looked at
// on a real or virtual display:
//   cost_entry_preview maintenance|other|periodic|interest|bookvalues|bookvalue [modify] [private] [miles]
#include "entry/book_values_window.h"
#include "entry/dated_cost_window.h"
#include "entry/interest_window.h"
#include "entry/periodic_cost_window.h"
#include "foundation/regional.h"
#include "store/book_value_record.h"
#include "store/interest_record.h"
#include "store/maintenance_record.h"
#include "store/other_cost_record.h"
#include "store/periodic_cost_record.h"
#include "ui/qt_message_presenter.h"

#include <QApplication>
#include <QTreeWidget>
#include <QTemporaryDir>

#include <fstream>
#include <memory>
#include <set>
#include <string>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    odavo::QtMessagePresenter presenter;
    odavo::SetMessagePresenter(&presenter);
    const std::string what = argc > 1 ? argv[1] : "maintenance";
    std::set<std::string> flags;
    for (int i = 2; i < argc; ++i)
        flags.insert(argv[i]);
    const bool modify = flags.count("modify") > 0;

    QTemporaryDir dir;
    const std::filesystem::path folder = std::filesystem::path(dir.path().toStdString()) / "Preview";
    std::filesystem::create_directories(folder);

    odavo::CostEntryContext context;
    context.vehicleFolder = folder;
    context.vehicleName = "Preview";
    context.business = flags.count("private") == 0;
    context.usesMiles = flags.count("miles") > 0;
    context.dates.separator = odavo::LocaleDateSeparator();
    context.dates.dateFormat = "dd/MM/yy";
    context.dates.today = odavo::TodayRecord();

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
        std::ofstream(folder / "BKW.DTB", std::ios::binary) << a.encode() << b.encode();
        if (what == "bookvalues") {
            static odavo::BookValuesWindow list(context);
            list.list()->setCurrentItem(list.list()->topLevelItem(0));
            list.show();
            return app.exec();
        }
        odavo::BookValueEntryWindow entry(context);
        if (modify) {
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
        r.amount = -40.0f;
        r.description = "Verhuur fietsendrager";
        std::ofstream(folder / "22004.OVE", std::ios::binary) << r.encode();
        auto w = std::make_unique<odavo::DatedCostWindow>(odavo::DatedCostKind::OtherCost, context);
        if (modify)
            w->Modify(folder / "22004.OVE", 1);
        window = std::move(w);
    }
    window->show();
    return app.exec();
}
