#include "ui/session_end.h"

#include <QDialog>
#include <QWidget>

namespace odavo {

void EndForSession(QWidget* window)
{
    if (auto* aware = dynamic_cast<SessionEndAware*>(window))
        aware->endSession();
    else if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}

}  // namespace odavo
