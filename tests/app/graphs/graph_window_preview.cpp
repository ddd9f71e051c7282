// Not a test: shows the graph window of the demo vehicle, for a look at it
// on a display. Arguments: what to show besides the graph ("graph",
// "legend", "pdf" (prints to $ODAVO_HOME/grafiek.pdf and ends),
// "options" with a tab number 0..3, or "beside": the options as the
// "Opties..." button opens them), then the domain ("year",
// "calendar", "history"), "week" for week intervals and "big" for a window
// enlarged beyond its designed size. Uses the settings
// and data below ODAVO_CONFIG_HOME and ODAVO_HOME.
#include "foundation/settings.h"
#include "graphs/graph_options_window.h"
#include "graphs/graph_series.h"
#include "graphs/graph_window.h"
#include "preview_support.h"
#include "ui/qt_message_presenter.h"

#include <QApplication>
#include <QPrinter>
#include <QPushButton>
#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <cstdlib>
#include <optional>
#include <string>

int main(int argc, char** argv)
{
    using namespace odavo;
    if (!preview::ProfileFoldersGiven())
        return 2;
    QApplication app(argc, argv);
    const std::string show = argc > 1 ? argv[1] : "graph";
    const int tab = argc > 2 ? std::atoi(argv[2]) : 0;
    const std::string domain = argc > 3 ? argv[3] : "year";
    const bool week = argc > 4 && std::string(argv[4]) == "week";
    const bool big = argc > 5 && std::string(argv[5]) == "big";
    const std::optional<std::filesystem::path> data = preview::ActiveDemoData();
    if (!data)
        return 1;
    if (GetRegistryGraphSetting("Colour").empty()) {
        for (const char* key : {"Colour", "Round", "HGrid"})
            SaveRegistryGraphSetting(key, "yes");
        SaveRegistryGraphSetting("Range", "auto");
        for (int i : {1, 6, 8, 15, 16})
            SaveRegistryGraphSetting(std::string(GraphSeries(i).key), "yes");
    }
    SaveRegistryGraphSetting("GraphInterval", week ? "week" : "maand");

    QtMessagePresenter presenter;
    SetMessagePresenter(&presenter);
    GraphWindow window(ActiveGraphVehicle(), DateRecord{10, 5, 2005});
    window.move(40, 40);
    if (big)
        window.resize(1000, 640);
    window.show();
    GraphOptionsWindow* options = window.optionsWindow();
    if (domain != "year") {
        options->findChild<QComboBox*>(QStringLiteral("cmbJaar"))->setCurrentText(QStringLiteral("2004"));
        options->findChild<QRadioButton*>(domain == "history" ? QStringLiteral("optDomein(2)")
                                                                 : QStringLiteral("optDomein(1)"))
            ->setChecked(true);
    }
    if (show == "pdf") {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString((data->parent_path() / "grafiek.pdf").string()));
        window.printGraph(printer);
        return 0;
    }
    if (show == "legend")
        window.ShowLegend();
    if (show == "beside")
        QTimer::singleShot(500, &window, [&window] {
            window.findChild<QPushButton*>(QStringLiteral("cmdOpties"))->click();
        });
    if (show == "options") {
        options->findChild<QTabWidget*>()->setCurrentIndex(tab);
        options->move(window.frameGeometry().right() + 20, 40);
        options->show();
    }
    return QApplication::exec();
}
