// Opens the options window on one of its tabs, or the euro calculator, so
// they can be looked at on a real or virtual display:
//   options_preview weergave|controle|backup|overig|euro
#include "currency/euro_calc_window.h"
#include "options/options_window.h"
#include "ui/qt_message_presenter.h"

#include <QApplication>

#include <string>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    odavo::QtMessagePresenter presenter;
    odavo::SetMessagePresenter(&presenter);
    const std::string what = argc > 1 ? argv[1] : "weergave";
    if (what == "euro") {
        odavo::EuroCalcWindow window;
        window.show();
        return app.exec();
    }
    odavo::OptionsTab tab = odavo::OptionsTab::Weergave;
    if (what == "controle")
        tab = odavo::OptionsTab::Controle;
    else if (what == "backup")
        tab = odavo::OptionsTab::Backup;
    else if (what == "overig")
        tab = odavo::OptionsTab::Overig;
    odavo::OptionsWindow window(nullptr, tab);
    window.show();
    return app.exec();
}
