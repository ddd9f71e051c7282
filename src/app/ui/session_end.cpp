/*
 * Ends each open window when the session ends, choosing between the window's own endSession, a
 * keeper attached to a dialog, a plain reject or a close. KeepInputAtSessionEnd attaches an
 * InputKeeper as a named direct child of the dialog, and EndForSession later finds it by that
 * name. When the dialog is first shown, the keeper starts watching user edits. When asked to end,
 * it defers its work through a queued call. It then clicks OK only if something was edited and OK
 * is enabled, logs the outcome, and rejects the dialog if it is still visible.
 */
#include "ui/session_end.h"

#include "foundation/log.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

namespace odavo {

namespace {

// keeperOf looks the keeper up among the dialog's direct children by this name, which the
// constructor sets.
constexpr const char* kKeeperName = "odavoInputKeeper";

class InputKeeper : public QObject {
public:
    // Parenting to the dialog deletes the keeper with it. The event filter lets the keeper notice
    // the dialog's first Show.
    InputKeeper(QDialog* dialog, QAbstractButton* ok) : QObject(dialog), m_dialog(dialog), m_ok(ok)
    {
        setObjectName(QString::fromLatin1(kKeeperName));
        dialog->installEventFilter(this);
    }

    void endSession()
    {
        // A repeated call while the queued store is pending does nothing, so OK is clicked at most
        // once. Nothing in this code clears the flag again.
        if (m_ending)
            return;
        m_ending = true;
        // Later: a window opened from this one first gives its answer (its
        // code runs after its exec), and OK must not run inside it.
        QMetaObject::invokeMethod(this, [this] { store(); }, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Edits are wired on the first Show, not in the constructor, because WatchUserEdits only
        // sees existing children. Fields created before showing are therefore watched too.
        // m_watching stops a later Show from connecting everything twice.
        if (watched == m_dialog && event->type() == QEvent::Show && !m_watching) {
            m_watching = true;
            WatchUserEdits(m_dialog, [this] { m_edited = true; });
        }
        // The event is never consumed, so the dialog still handles Show as usual.
        return QObject::eventFilter(watched, event);
    }

private:
    void store()
    {
        // A dialog that closed while this call was queued needs nothing more.
        if (!m_dialog->isVisible())
            return;
        const std::string caption = m_dialog->windowTitle().toStdString();
        // Only a user change sets m_edited, so untouched input is never stored. m_ok is a
        // QPointer, so a deleted button reads as null and is skipped.
        if (m_edited && m_ok && m_ok->isEnabled()) {
            m_ok->click();
            // A dialog that is still visible after the click means OK's checks refused the input.
            // Control falls through to the warning and the reject.
            if (!m_dialog->isVisible()) {
                WriteLogEntry(kLogInformation, 0, "Invoer opgeslagen omdat Odavo wordt afgesloten: " + caption);
                return;
            }
        }
        if (m_edited)
            WriteLogEntry(kLogWarning, 0, "Invoer niet opgeslagen omdat Odavo wordt afgesloten: " + caption);
        // Reached when nothing was edited, OK was disabled or missing, or OK refused; the dialog
        // then ends as Cancel would end it.
        m_dialog->reject();
    }

    QDialog* m_dialog;
    QPointer<QAbstractButton> m_ok;
    bool m_watching = false;
    bool m_edited = false;
    bool m_ending = false;
};

// The search covers direct children only, so the keeper of a dialog opened from this window is not
// taken for this window's own. dynamic_cast returns null for any other object that has the same
// name.
InputKeeper* keeperOf(QWidget* window)
{
    return dynamic_cast<InputKeeper*>(
        window->findChild<QObject*>(QString::fromLatin1(kKeeperName), Qt::FindDirectChildrenOnly));
}

}  // namespace

void KeepInputAtSessionEnd(QDialog* dialog, QAbstractButton* ok)
{
    new InputKeeper(dialog, ok);
}

void EndForSession(QWidget* window)
{
    // The order matters. A window's own endSession wins over a keeper. Only windows with neither
    // are ended at once: dialogs are rejected as Escape would reject them, and other widgets are
    // closed.
    if (auto* aware = dynamic_cast<SessionEndAware*>(window))
        aware->endSession();
    else if (InputKeeper* keeper = keeperOf(window))
        keeper->endSession();
    else if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}

// True exactly for the first two branches of EndForSession, whose windows may finish after the
// call returns.
bool EndsItselfForSession(QWidget* window)
{
    return dynamic_cast<SessionEndAware*>(window) || keeperOf(window);
}

void WatchUserEdits(QWidget* window, const std::function<void()>& edited)
{
    // Each signal here fires on user action, not on programmatic filling. textEdited ignores
    // setText, activated ignores setCurrentIndex, and clicked ignores setChecked.
    for (QLineEdit* line : window->findChildren<QLineEdit*>())
        QObject::connect(line, &QLineEdit::textEdited, window, edited);
    for (QComboBox* box : window->findChildren<QComboBox*>())
        QObject::connect(box, &QComboBox::activated, window, edited);
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isCheckable())
            QObject::connect(button, &QAbstractButton::clicked, window, edited);
    // A text area has no signal of its own for the user's changes; only
    // they add to its undo history.
    for (QTextEdit* text : window->findChildren<QTextEdit*>())
        if (!text->isReadOnly())
            QObject::connect(text->document(), &QTextDocument::undoCommandAdded, window, edited);
    // QPlainTextEdit does not derive from QTextEdit, so it needs its own loop.
    for (QPlainTextEdit* text : window->findChildren<QPlainTextEdit*>())
        if (!text->isReadOnly())
            QObject::connect(text->document(), &QTextDocument::undoCommandAdded, window, edited);
}

}  // namespace odavo
