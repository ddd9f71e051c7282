// Opens the import window for a throw-away vehicle with a small LubeLogger
// file (a row already there, a refused row, a warning), so it can be looked
// at on a real or virtual display:
//   import_preview [csv]
#include "exchange/import_window.h"
#include "store/fuel_record.h"
#include "preview_support.h"
#include "ui/qt_message_presenter.h"

#include <QApplication>
#include <QComboBox>

#include <fstream>
#include <string>

// Builds a scratch vehicle golf with a 50 litre petrol ini and one January record, writes a sample
// file beside it and opens the import window on that file. The argument csv picks a semicolon file
// with its own header; any other argument, or none, picks a LubeLogger export.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    odavo::QtMessagePresenter presenter;
    odavo::SetMessagePresenter(&presenter);
    const std::string what = argc > 1 ? argv[1] : "lubelogger";
    const odavo::preview::ScratchFolder scratch;
    const std::filesystem::path root = scratch.path();
    const std::filesystem::path vehicle = scratch.folder("golf");
    std::ofstream(vehicle / "golf.ini", std::ios::binary)
        << "[general]\r\nVersion=423\r\nEuro=yes\r\n[settings]\r\nTankvolume=50\r\nFueltype=Benzine\r\n"
           "Business=no\r\nDistance=Kilometer\r\n";
    odavo::FuelRecord stored;
    // Same date, odometer, litres and amount as the first LubeLogger row, which is therefore shown
    // as already present.
    stored.day = 5, stored.litres = 40.5f, stored.amount = 50.01f, stored.odometer = 12000, stored.fullTank = -1;
    stored.place = "Shell Utrecht";
    std::ofstream(vehicle / "12004.OVF", std::ios::binary) << stored.encode();

    const std::filesystem::path file = root / (what == "csv" ? "kosten.csv" : "Fuel.csv");
    if (what == "csv") {
        std::ofstream(file, std::ios::binary) << "Datum;Km-teller;Liters;Totaal;Vol;Station\n"
                                                 "20-01-2004;12500;35,20;42,10;ja;Esso Zeist\n"
                                                 "03-02-2004;13010;38,75;47,30;ja;BP A12\n";
    } else {
        // The 60 litre row is over the 50 litre tank and is refused; the row with MissedFuelUp
        // True brings the warning.
        std::ofstream(file, std::ios::binary)
            << "Date,Odometer,FuelConsumed,Cost,IsFillToFull,MissedFuelUp,Notes\n"
               "05-01-2004,12000,\"40,50\",\"50,01\",True,False,\n"
               "20-01-2004,12500,\"60,00\",\"70,00\",True,False,jerrycan erbij\n"
               "25-01-2004,12610,\"30,00\",\"36,30\",True,True,\n"
               "14-02-2004,13180,\"38,20\",\"46,60\",True,False,\n"
               "06-03-2004,13650,\"33,10\",\"40,90\",False,False,snel even\n";
    }
    odavo::ImportWindow window(vehicle);
    window.show();
    window.setFile(file);
    if (what == "csv")
        window.findChild<QComboBox*>(QStringLiteral("cmbFormat"))->setCurrentIndex(4);
    return app.exec();
}
