// The program odavo.
#include "foundation/version.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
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

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Odavo Lite"));

    // Qt's own Dutch texts for standard dialogs.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Dutch, QLocale::Netherlands), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    QMainWindow window;
    window.setObjectName(QStringLiteral("frmOdavoLiteXP"));
    window.setWindowTitle(QString::fromUtf8(odavo::kProductTitle));
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
