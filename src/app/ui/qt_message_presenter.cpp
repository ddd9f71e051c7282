#include "ui/qt_message_presenter.h"

#include "ui/message_window.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>

namespace odavo {

QtMessagePresenter::~QtMessagePresenter()
{
    if (CurrentMessagePresenter() == this)
        SetMessagePresenter(nullptr);
}

int QtMessagePresenter::present(const Message& message)
{
    // Without an application there is nobody to ask.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return CautiousAnswer(message.buttons);

    // A message may come in the middle of long work that shows the busy
    // pointer; the user needs the ordinary pointer to answer it.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));

    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    QPointer<MessageWindow> window = new MessageWindow(message, parent);
    const int code = window->exec();
    const int answer = window ? window->answer() : 0;
    delete window;

    if (busy)
        QApplication::restoreOverrideCursor();
    if (answer != 0)
        return answer;
    return code > 0 ? code : CautiousAnswer(message.buttons);
}

}  // namespace odavo
