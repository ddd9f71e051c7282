// Not a test: shows the start window for a look at it on a display.
#include "shell/startup_window.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    odavo::StartWindow window;
    window.showCentred();
    return QApplication::exec();
}
