// Opens the export windows for a throw-away vehicle, so they can be looked at
// on a real or virtual display:
//   export_preview functions|intro|options|finished|failed|csv
#include "exchange/export_windows.h"
#include "preview_support.h"
#include "ui/qt_message_presenter.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    odavo::QtMessagePresenter presenter;
    odavo::SetMessagePresenter(&presenter);
    const std::string what = argc > 1 ? argv[1] : "functions";
    const odavo::preview::ScratchFolder scratch;
    const std::filesystem::path root = scratch.path();
    const std::filesystem::path vehicle = scratch.folder("Preview");
    std::ofstream(vehicle / "32004.KMR", std::ios::binary) << std::string(856, '\0');
    std::ofstream(vehicle / "32004.OVF", std::ios::binary) << std::string(238, '\0');
    odavo::StoreExportBaseFolder(root);

    if (what == "functions") {
        odavo::ExportOptionsWindow window;
        window.show();
        return app.exec();
    }
    if (what == "csv") {
        odavo::CsvExportWindow window(vehicle, "Preview");
        window.show();
        return app.exec();
    }
    odavo::ExportWizard wizard(vehicle);
    auto* next = wizard.findChild<QPushButton*>(QStringLiteral("cmdNext"));
    if (what != "intro")
        next->click();
    if (what == "finished" || what == "failed") {
        if (what == "failed") {
            // A target that cannot be made: a file stands where its folder would be.
            std::ofstream(wizard.target()) << "x";
            odavo::SetMessagePresenter(nullptr);  // the message goes to the console
        }
        wizard.findChild<QCheckBox*>(QStringLiteral("chkRemoveData"))->setChecked(true);
        next->click();
    }
    wizard.show();
    return app.exec();
}
