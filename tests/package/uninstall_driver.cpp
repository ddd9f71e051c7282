// Preloaded (LD_PRELOAD) into the installed program by the round-trip test:
// answers the windows of "odavo -uninstall" as a user who removes the
// program for good would, and writes each window it answered to stderr.
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

bool ClickIfShown(QWidget* window, const char* name)
{
    auto* button = window->findChild<QPushButton*>(QLatin1String(name));
    if (!button || button->isHidden())
        return false;
    button->click();
    return true;
}

void AnswerModalWindow()
{
    QWidget* window = QApplication::activeModalWidget();
    if (!window)
        return;
    if (window->objectName() == QLatin1String("frmSelectRemovalOptions")) {
        for (auto* option : window->findChildren<QCheckBox*>())
            if (option->objectName().startsWith(QLatin1String("chkRemovalOptions(")))
                option->setChecked(true);
        std::fprintf(stderr, "uninstall driver: frmSelectRemovalOptions, everything ticked\n");
        ClickIfShown(window, "cmdOK");
    } else if (window->objectName() == QLatin1String("frmMessage")) {
        const auto* text = window->findChild<QTextEdit*>(QStringLiteral("rtfMessage"));
        std::fprintf(stderr, "uninstall driver: message: %s\n",
                     text ? qPrintable(text->toPlainText().simplified()) : "?");
        if (!ClickIfShown(window, "cmdJa"))
            ClickIfShown(window, "cmdOK");
    }
}

void StartDriver()
{
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, &AnswerModalWindow);
    timer->start(100);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartDriver)
