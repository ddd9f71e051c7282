// Opens the fuel window or the consumption warning for a throw-away vehicle,
// so the windows can be looked at on a real or virtual display:
//   fuel_entry_preview petrol|lpg|electric|hybrid|hybrid-petrol|modify|deviation|details
#include "entry/consumption_deviation_window.h"
#include "entry/fuel_entry_window.h"
#include "foundation/regional.h"
#include "store/fuel_record.h"
#include "preview_support.h"
#include "ui/qt_message_presenter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <fstream>
#include <string>

// Reads the mode from argv[1], with "petrol" as default. Any unknown mode behaves like petrol.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    odavo::QtMessagePresenter presenter;
    odavo::SetMessagePresenter(&presenter);
    const std::string what = argc > 1 ? argv[1] : "petrol";

    // These two modes need no vehicle folder: the warning window is built only from the values in
    // `d`. With "details", the details button is clicked before the window is shown.
    if (what == "deviation" || what == "details") {
        odavo::ConsumptionDeviation d;
        d.percent = 20;
        d.withoutNew = 15.0f;
        d.lower = 12.0f;
        d.upper = 18.0f;
        d.withNew = 0.3f;
        odavo::ConsumptionDeviationWindow window(d);
        if (what == "details")
            window.findChild<QPushButton*>(QStringLiteral("cmdDetails"))->click();
        window.show();
        return app.exec();
    }

    const odavo::preview::ScratchFolder scratch;
    const std::filesystem::path folder = scratch.folder("Preview");
    odavo::FuelRecord r;
    r.day = 20;
    r.litres = 38.25f;
    r.amount = 45.9f;
    r.odometer = 13000;
    r.place = "Amersfoort";
    r.fullTank = -1;
    r.remark = "Vakantie";
    // Only "lpg" gets a record with fuelKind 1 and 120 petrol kilometres. Every other mode gets 0
    // for both.
    r.fuelKind = what == "lpg" ? 1 : 0;
    r.petrolDistance = what == "lpg" ? 120 : 0;
    // The month followed by the year, so this is February 2004. Modify later opens this single
    // record as record 1.
    std::ofstream(folder / "22004.OVF", std::ios::binary) << r.encode();

    odavo::FuelEntryContext context;
    context.vehicleFolder = folder;
    context.vehicleName = "Preview";
    const bool hybrid = what == "hybrid" || what == "hybrid-petrol";
    // lpg gives "LPG", electric gives "Elektrisch", both hybrid modes give "Plug-in hybride", and
    // everything else (petrol, modify, unknown) gives "Benzine".
    context.fuelType = what == "lpg" ? "LPG" : what == "electric" ? "Elektrisch" : hybrid ? "Plug-in hybride" : "Benzine";
    context.homeTariff = 0.3f;
    context.dates.separator = odavo::LocaleDateSeparator();
    context.dates.dateFormat = "dd/MM/yy";
    context.dates.today = odavo::TodayRecord();
    odavo::FuelEntryWindow window(context);
    // "lpg" is also opened in modify mode, so the LPG record's own fields are visible.
    if (what == "modify" || what == "lpg")
        window.Modify(folder / "22004.OVF", 1);
    if (what == "hybrid-petrol") {
        // The petrol of a plug-in hybrid, tanked at a petrol station.
        window.findChild<QRadioButton*>(QStringLiteral("Option1(1)"))->click();
        window.findChild<QComboBox*>(QStringLiteral("Plaats"))->setEditText(QStringLiteral("Shell Utrecht"));
        // Amounts are set with comma decimals, as a user would type them.
        window.findChild<QLineEdit*>(QStringLiteral("Liters"))->setText(QStringLiteral("31,40"));
        window.findChild<QLineEdit*>(QStringLiteral("Prijs"))->setText(QStringLiteral("58,09"));
        window.findChild<QLineEdit*>(QStringLiteral("Kilometerstand"))->setText(QStringLiteral("13250"));
        window.findChild<QLineEdit*>(QStringLiteral("KmsBenzine"))->setText(QStringLiteral("412"));
    } else if (what == "electric" || what == "hybrid") {
        // A charge at home, priced by the home tariff as it is typed.
        window.findChild<QComboBox*>(QStringLiteral("Plaats"))->setEditText(QStringLiteral("Thuis"));
        window.findChild<QLineEdit*>(QStringLiteral("Liters"))->setText(QStringLiteral("42,5"));
        window.findChild<QLineEdit*>(QStringLiteral("Kilometerstand"))->setText(QStringLiteral("13250"));
    }
    window.show();
    return app.exec();
}
