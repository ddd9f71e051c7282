// Not a test: shows the help viewer, the about window or the update question
// for a look at them on a display.
//   help_preview help TOPIC | search WORD | about | update
#include "foundation/messages.h"
#include "shell/about_window.h"
#include "shell/update_check.h"
#include "foundation/paths.h"
#include "help/help_protocol.h"
#include "help/help_viewer.h"
#include "ui/help.h"
#include "ui/qt_message_presenter.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTranslator translator;
    if (translator.load(QLocale(QLocale::Dutch, QLocale::Netherlands), QStringLiteral("qt_help"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&translator);
    odavo::QtMessagePresenter presenter;
    odavo::SetMessagePresenter(&presenter);
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("help");
    const QString arg = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (what == QLatin1String("about")) {
        odavo::AboutWindow::Show(nullptr);
        return 0;
    }
    if (what == QLatin1String("update")) {
        odavo::ShowMessage(odavo::NewerVersionQuestion(), odavo::kButtonsYesNo, odavo::kIconQuestion);
        return 0;
    }
    // The viewer as the help program shows it.
    odavo::HelpViewer viewer(QString::fromStdString(odavo::FindHelpFile().string()),
                             QString::fromStdString(odavo::HelpCacheFolder().string()));
    if (!viewer.isUsable()) {
        odavo::ShowMessage(viewer.errorText().toStdString(), odavo::kButtonsOk, odavo::kIconInformation);
        return 1;
    }
    viewer.showTopic(what == QLatin1String("help") ? arg.toInt() : 1000);
    viewer.show();
    if (what == QLatin1String("search"))
        QTimer::singleShot(1200, &viewer, [&viewer, arg] { viewer.search(arg); });
    return QApplication::exec();
}
