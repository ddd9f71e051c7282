#include "shell/program_main.h"

#include "foundation/memory.h"
#include "foundation/messages.h"
#include "foundation/paths.h"
#include "foundation/startup_trace.h"
#include "foundation/version.h"
#include "shell/app_startup.h"
#include "shell/command_icons.h"
#include "ui/build_tree.h"
#include "ui/qt_message_presenter.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>

#include <cstdio>
#include <cstring>

namespace odavo {

int OdavoMain(int argc, char** argv, const std::function<void()>& whenRunning)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s\n", VersionText().c_str());
            return 0;
        }
    }

    TraceStartup("main begonnen");
    KeepFreedBuffersForReuse();
    QApplication app(argc, argv);
    TraceStartup("QApplication gemaakt");
    QApplication::setStyle(new StandardIconsStyle);
    QApplication::setApplicationName(QStringLiteral("Odavo Lite"));
    QApplication::setDesktopFileName(QStringLiteral("odavo-lite"));
    // Read as the PNG it is: asked to find out the format, even of a file
    // said to be a PNG, Qt asks every image plug-in (JPEG, GIF, ...) whether
    // it knows it, loading them all with their libraries.
    QImageReader iconReader(QStringLiteral(":/icons/256/odavo-lite.png"), "png");
    iconReader.setAutoDetectImageFormat(false);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(iconReader.read())));
    SetShareFolder(LocateShareFolder(QApplication::applicationDirPath().toStdString(),
                                     BuildTreeShareFolder().toStdString()));

    // Qt's own Dutch texts for standard dialogs.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Dutch, QLocale::Netherlands), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    TraceStartup("vertalingen geladen");

    // Every message of the program from here on goes to its message window.
    QtMessagePresenter messagePresenter;
    SetMessagePresenter(&messagePresenter);

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    return RunOdavo(app, arguments, whenRunning);
}

}  // namespace odavo
