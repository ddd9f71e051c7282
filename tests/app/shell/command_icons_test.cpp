#include "shell/command_icons.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QToolBar>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace odavo {
namespace {

bool ImagePluginLoaded()
{
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find("/imageformats/") != std::string::npos;
}

// Whether a picture has anything drawn in it.
bool Drawn(const QIcon& icon)
{
    const QImage image = icon.pixmap(24, 24).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

TEST(StandardIconsStyle, DrawsThePicturesEveryWindowAsksForAtOnce)
{
    StandardIconsStyle style;
    for (QStyle::StandardPixmap which : {QStyle::SP_ToolBarHorizontalExtensionButton,
                                         QStyle::SP_ToolBarVerticalExtensionButton, QStyle::SP_TitleBarMaxButton,
                                         QStyle::SP_TitleBarMenuButton}) {
        SCOPED_TRACE(static_cast<int>(which));
        EXPECT_TRUE(Drawn(style.standardIcon(which)));
    }
}

// Reading Qt's own picture files would load every image plug-in (JPEG, GIF,
// ...) with its libraries: a main window with its bars and a document window
// must not read one.
TEST(StandardIconsStyle, AMainWindowWithADocumentLoadsNoImagePlugIn)
{
    if (ImagePluginLoaded())
        GTEST_SKIP() << "an earlier test in this process loaded the image plug-ins";
    QApplication::setStyle(new StandardIconsStyle);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Bestand"));
    window.addToolBar(QStringLiteral("Werkbalk"))->addAction(CommandIcon("beheer"), QStringLiteral("Beheer"));
    auto* documents = new QMdiArea;
    window.setCentralWidget(documents);
    QMdiSubWindow* document = documents->addSubWindow(new QWidget);
    document->show();
    window.show();
    QApplication::processEvents();
    EXPECT_FALSE(ImagePluginLoaded());
}

}  // namespace
}  // namespace odavo
