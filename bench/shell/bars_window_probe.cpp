// A second, informative baseline of the start-up benchmark: a Qt main window
// with what every such program shows at once (a menu bar of seven menus, a
// toolbar of sixteen pictures and a status bar with texts), maximised, shown
// and ended as soon as the event loop runs. Against it the benchmark shows
// what the program adds to a window of its kind: the start window, the
// vehicle and its own code.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    const char* menus[] = {"&Bestand", "Be&werken", "Beel&d", "&Invoeren", "&Rapporten", "&Extra", "&Help"};
    for (const char* title : menus) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(title));
        for (int i = 1; i <= 6; ++i)
            menu->addAction(QStringLiteral("Opdracht %1").arg(i));
    }
    QToolBar* bar = window.addToolBar(QStringLiteral("Werkbalk"));
    for (int i = 0; i < 16; ++i) {
        // Drawn, as the program draws its own: no image file is read.
        QPixmap picture(24, 24);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor::fromHsv(i * 22, 160, 200));
        p.drawEllipse(QRectF(3, 3, 18, 18));
        p.end();
        bar->addAction(QIcon(picture), QStringLiteral("Opdracht %1").arg(i + 1));
    }
    window.statusBar()->addWidget(new QLabel(QStringLiteral("XX-99-ZZ")));
    window.statusBar()->addWidget(new QLabel(QStringLiteral("Demo")));
    window.statusBar()->addPermanentWidget(new QLabel(QStringLiteral("VEM")));
    window.showMaximized();
    QTimer::singleShot(0, &app, [] { QCoreApplication::quit(); });
    return app.exec();
}
