// Opens a trip window for a throw-away vehicle, so it can be looked at on a
// real or virtual display:
//   trip_windows_preview new|modify|macros|costs|followup
#include "foundation/regional.h"
#include "store/trip_record.h"
#include "trips/follow_up_window.h"
#include "trips/macro_list_window.h"
#include "trips/trip_costs_window.h"
#include "trips/trip_entry_window.h"
#include "ui/qt_message_presenter.h"

#include <QApplication>
#include <QTemporaryDir>

#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("ODAVO_CONFIG_HOME", home.path().toLocal8Bit());
    qputenv("ODAVO_HOME", home.path().toLocal8Bit());
    odavo::QtMessagePresenter presenter;
    odavo::SetMessagePresenter(&presenter);
    const std::string what = argc > 1 ? argv[1] : "new";

    const std::filesystem::path folder = std::filesystem::path(home.path().toStdString()) / "Preview";
    std::filesystem::create_directories(folder / "Data");
    std::ofstream(folder / "Data" / "links.ini", std::ios::binary)
        << "[Werk]\r\nVan=Thuis\r\nNaar=Kantoor\r\nRoute=A28\r\nAddress=Stationsplein 1\r\nDistance=35\r\n"
           "[Klant Zwolle]\r\nVan=Kantoor\r\nNaar=Zwolle\r\nDistance=62\r\n[Bouwmarkt]\r\nDistance=8\r\n";
    std::ofstream(folder / "Data" / "origins.ini", std::ios::binary) << "[Origins]\r\na=Thuis\r\nb=Kantoor\r\nMRUList=ab\r\n";
    odavo::TripRecord r;
    r.date = {12, 2, 4};
    r.remark = "Werk";
    r.beginReading = 150000;
    r.endReading = 150350;
    r.distance = 350;
    r.decimals = 1;
    r.from = "Thuis";
    r.to = "Kantoor";
    r.route = "A28";
    r.address = "Stationsplein 1";
    r.businessTravel = -1;
    r.tripKind = 2;
    r.fixedAmount = -1;
    r.ratePerDistance = 0.19f;
    std::ofstream(folder / "22004.KMR", std::ios::binary) << r.encode();

    odavo::TripEntryContext context;
    context.vehicleFolder = folder;
    context.dates.separator = odavo::LocaleDateSeparator();
    context.dates.dateFormat = "dd/MM/yy";
    context.dates.today = odavo::TodayRecord();
    if (what == "macros") {
        odavo::MacroListWindow window(context.listFolder());
        window.show();
        return app.exec();
    }
    if (what == "costs") {
        odavo::TripCostFields fields;
        fields.rateText = "0.19";
        fields.autoRate = true;
        odavo::TripCostsWindow window(fields, false);
        window.show();
        return app.exec();
    }
    if (what == "followup") {
        odavo::FollowUpWindow window(QString::fromStdString(odavo::FollowUpQuestion()));
        window.show();
        return app.exec();
    }
    odavo::TripEntryWindow window(context);
    if (what == "modify")
        window.Modify(folder / "22004.KMR", 1);
    window.show();
    return app.exec();
}
