// The program odavo.
#include "foundation/memory.h"
#include "foundation/messages.h"
#include "foundation/version.h"
#include "shell/app_startup.h"
#include "ui/qt_message_presenter.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s\n", odavo::VersionText().c_str());
            return 0;
        }
    }

    odavo::KeepFreedBuffersForReuse();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Odavo Lite"));

    // Qt's own Dutch texts for standard dialogs.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Dutch, QLocale::Netherlands), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
    // The help viewer's own search and index widgets.
    QTranslator helpTranslator;
    if (helpTranslator.load(QLocale(QLocale::Dutch, QLocale::Netherlands), QStringLiteral("qt_help"),
                            QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&helpTranslator);

    // Every message of the program from here on goes to its message window.
    odavo::QtMessagePresenter messagePresenter;
    odavo::SetMessagePresenter(&messagePresenter);

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    return odavo::RunOdavo(app, arguments);
}
