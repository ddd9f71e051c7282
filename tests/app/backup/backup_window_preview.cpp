// Shows the backup window with a few backups of throw-away vehicles, so it
// can be looked at on a real or virtual display:
//   backup_window_preview [progress | restoreall]
// "restoreall" restores every row as "Herstel alles" does, the first row
// slowly and the second failing, so the failure's message comes while the
// progress window is up.
#include "backup/backup_window.h"

#include "foundation/settings.h"
#include "store/active_vehicle.h"
#include "preview_support.h"
#include "ui/qt_message_presenter.h"

#include <QApplication>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    odavo::QtMessagePresenter presenter;
    odavo::SetMessagePresenter(&presenter);
    const odavo::preview::ScratchFolder scratch;
    const std::filesystem::path root = scratch.path();
    const std::filesystem::path data = root / "Mijn voertuigen";
    int ident = 1;
    for (const char* name : {"Golf", "ab-12-cd", "Vespa", "Caddy bestelbus"}) {
        std::filesystem::create_directories(data / name / "Data");
        std::ofstream(data / name / (std::string(name) + ".ini"))
            << "[general]\r\nIdent=" << ident++ << "\r\n";
        std::ofstream(data / name / "32004.OVF") << name;
    }
    odavo::SaveRegistryOdavoSetting("BackupFolder", (root / "Back-ups").string());
    odavo::SetActiveDataFolder(data);
    odavo::MakeBackup(false);
    odavo::BackupWindow window({});
    window.show();
    if (argc > 1 && std::string(argv[1]) == "restoreall") {
        QTimer::singleShot(300, &window, [&window, data] {
            const std::vector<odavo::BackupRow> rows = window.rows();
            const std::string failing = rows.size() > 2 ? rows[2].source.string() : std::string("-");
            odavo::SetBackupCopyFaultHookForTesting([failing](const std::filesystem::path& source) {
                if (source.string().starts_with(failing))
                    return false;
                QThread::msleep(80);
                return true;
            });
            odavo::BackupProgressDialog progress(
                &window, QStringLiteral("Odavo Lite"),
                QStringLiteral("Bezig met herstellen van de back-up\nEen ogenblik geduld..."));
            odavo::RestoreRows(rows, false, data, &progress);
        });
    }
    if (argc > 1 && std::string(argv[1]) == "progress") {
        auto* progress = new odavo::BackupProgressDialog(
            &window, QStringLiteral("Odavo Lite"),
            QStringLiteral("Bezig met maken van de back-up\nEen ogenblik geduld..."));
        progress->start(10);
        progress->step(4, "Golf");
        progress->dialog()->show();
    }
    return app.exec();
}
