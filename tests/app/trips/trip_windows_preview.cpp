// Opens a trip window for a throw-away vehicle, so it can be looked at on a
// real or virtual display:
//   trip_windows_preview new|modify|macros|costs|followup|next
// ("next" stores a trip with Volgende, to show the hint about its date).
#include "foundation/regional.h"
#include "store/trip_record.h"
#include "trips/follow_up_window.h"
#include "trips/macro_list_window.h"
#include "trips/trip_costs_window.h"
#include "trips/trip_entry_window.h"
#include "ui/masked_date_edit.h"
#include "preview_support.h"
#include "ui/qt_message_presenter.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    // The application object is created first because every window, timer and message presenter
    // below needs it.
    QApplication app(argc, argv);
    // The scratch folder is made the profile for this run, and the vehicle folder below is taken
    // from it, so every file this preview writes lands inside it.
    const odavo::preview::ScratchFolder home;
    home.useAsProfile();
    // The presenter is installed so that messages raised by the windows appear as Qt message
    // windows. It stays installed until main returns.
    odavo::QtMessagePresenter presenter;
    odavo::SetMessagePresenter(&presenter);
    // Any word other than macros, costs or followup reaches the trip entry window. Only modify and
    // next change what happens to that window.
    const std::string what = argc > 1 ? argv[1] : "new";

    const std::filesystem::path folder = home.folder("Preview");
    std::filesystem::create_directories(folder / "Data");
    // The links list has three sections, and the last one carries only a distance. Lines end in
    // CRLF, and binary mode writes them unchanged on every platform.
    std::ofstream(folder / "Data" / "links.ini", std::ios::binary)
        << "[Werk]\r\nVan=Thuis\r\nNaar=Kantoor\r\nRoute=A28\r\nAddress=Stationsplein 1\r\nDistance=35\r\n"
           "[Klant Zwolle]\r\nVan=Kantoor\r\nNaar=Zwolle\r\nDistance=62\r\n[Bouwmarkt]\r\nDistance=8\r\n";
    std::ofstream(folder / "Data" / "origins.ini", std::ios::binary) << "[Origins]\r\na=Thuis\r\nb=Kantoor\r\nMRUList=ab\r\n";
    // One stored trip is encoded into 22004.KMR, which is the file that "modify" opens.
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
    // Each of these three windows is shown alone, and main returns from inside its branch once the
    // event loop ends.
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
    if (what == "next")
        QTimer::singleShot(300, &window, [&window, &context] {
            window.findChild<odavo::MaskedDateEdit*>(QStringLiteral("mskDate"))
                ->setMaskedText(QString::fromStdString(odavo::DateRecordToDisplayText(
                    context.dates.today, context.dates.separator, context.dates.dateFormat)));
            window.findChild<QLineEdit*>(QStringLiteral("txtBeginstand"))->setText(QStringLiteral("86353"));
            window.findChild<QLineEdit*>(QStringLiteral("txtEindstand"))->setText(QStringLiteral("86390"));
            window.findChild<QPushButton*>(QStringLiteral("cmdNext"))->click();
        });
    return app.exec();
}
