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

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>

namespace odavo {
namespace {

// Qt reads the font configuration when the main window first measures a
// text, and that read (every configuration file of fontconfig parsed) is
// the largest single step of start-up. Begun on a second thread at once, it
// runs while Qt sets itself up: fontconfig keeps the one configuration it
// makes, and Qt's own call then finds it made. fontconfig is already loaded
// with Qt's libraries; where it is not, nothing is done.
class FontConfigurationReader {
public:
    FontConfigurationReader()
    {
        using InitFunction = int (*)();
        const auto init = reinterpret_cast<InitFunction>(::dlsym(RTLD_DEFAULT, "FcInit"));
        if (!init)
            return;
        try {
            m_thread = std::thread([init] { init(); });
        } catch (const std::system_error&) {
            // No thread to spare: Qt reads it when it needs it.
        }
    }
    ~FontConfigurationReader() { wait(); }
    FontConfigurationReader(const FontConfigurationReader&) = delete;
    FontConfigurationReader& operator=(const FontConfigurationReader&) = delete;

    // Before the first text is measured: two reads at once would each parse
    // everything.
    void wait()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::thread m_thread;
};

}  // namespace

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
    FontConfigurationReader fontConfiguration;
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
    fontConfiguration.wait();
    TraceStartup("lettertypen ingelezen");
    return RunOdavo(app, arguments, whenRunning);
}

}  // namespace odavo
