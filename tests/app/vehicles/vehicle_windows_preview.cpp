// Not a test: opens one vehicle window for a look at it on a display.
//   vehicle_windows_preview wizard N [filled]   the new-vehicle wizard at step N
//   vehicle_windows_preview scope               the first-start folder choice
//   vehicle_windows_preview chooser [FOLDER]    the folder chooser
//   vehicle_windows_preview newfolder [FOLDER]  the new-folder window
#include "foundation/messages.h"
#include "foundation/paths.h"
#include "ui/qt_message_presenter.h"
#include "vehicles/car_folder_dialog.h"
#include "vehicles/car_folder_scope_dialog.h"
#include "vehicles/new_folder_dialog.h"
#include "vehicles/new_vehicle_wizard.h"

#include <QApplication>
#include <QLineEdit>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // A real Qt presenter is registered, so messages raised by these windows appear as dialogs.
    odavo::QtMessagePresenter presenter;
    odavo::SetMessagePresenter(&presenter);
    // mid(1) drops the program name, so args[0] is the window word.
    const QStringList args = QApplication::arguments().mid(1);
    const QString what = args.value(0);
    // For the wizard the second argument is the step number, so only the other windows take a
    // folder from it. Otherwise the home folder is used.
    const std::filesystem::path folder =
        args.size() > 1 && what != QLatin1String("wizard") ? std::filesystem::path(args[1].toStdString())
                                                            : odavo::HomeFolder();

    if (what == QLatin1String("wizard")) {
        odavo::NewVehicleWizard wizard(odavo::HomeFolder(), QStringLiteral("Odavo"));
        // The word filled sets the four text fields of steps 1 and 2 directly, before the step is
        // shown.
        if (args.value(2) == QLatin1String("filled")) {
            const std::pair<const char*, const char*> texts[] = {
                {"KorteNaam", "golf"}, {"LangeNaam", "Volkswagen Golf 1.6"}, {"Kenteken", "ab-12-cd"},
                {"Eigenaar", "Jan Jansen"}};
            for (const auto& [name, text] : texts)
                wizard.findChild<QLineEdit*>(QString::fromLatin1(name))->setText(QString::fromUtf8(text));
        }
        // A missing or non-numeric step makes toInt return 0.
        wizard.showStep(args.value(1).toInt());
        wizard.show();
        return QApplication::exec();
    }
    if (what == QLatin1String("scope")) {
        odavo::CarFolderScopeDialog dialog;
        dialog.show();
        return QApplication::exec();
    }
    if (what == QLatin1String("chooser")) {
        odavo::CarFolderDialog dialog;
        dialog.SetUser(odavo::FolderChooserMode::Existing);
        dialog.SetPath(folder);
        dialog.setDescription(QString::fromUtf8(odavo::kExistingFolderDescription));
        dialog.show();
        return QApplication::exec();
    }
    if (what == QLatin1String("newfolder")) {
        odavo::NewFolderDialog dialog(folder);
        dialog.show();
        return QApplication::exec();
    }
    // An unknown or missing word prints the usage and exits with status 2.
    std::fprintf(stderr, "gebruik: vehicle_windows_preview wizard N [filled] | scope | chooser [MAP] | newfolder [MAP]\n");
    return 2;
}
