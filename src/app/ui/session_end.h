#pragma once

#include <functional>

class QAbstractButton;
class QDialog;
class QWidget;

namespace odavo {

// A window that knows what the end of the session (logout, shutdown) should
// do with it while it waits: store what the user typed where that can be
// done, or give the answer that keeps it. Any other window is cancelled.
// Called on the program thread, possibly more than once; a window that does
// not end at once ends itself soon after.
class SessionEndAware {
public:
    virtual ~SessionEndAware() = default;
    virtual void endSession() = 0;

protected:
    SessionEndAware() = default;
    SessionEndAware(const SessionEndAware&) = default;
    SessionEndAware& operator=(const SessionEndAware&) = default;
};

// A dialog whose OK stores what it shows (settings, a new reminder): when the
// session ends and the user changed something in it, OK is pressed for the
// user once the windows opened from it are through; what its checks refuse
// is dropped. Either way the log says so, and the dialog then closes.
void KeepInputAtSessionEnd(QDialog* dialog, QAbstractButton* ok);

// Ends `window` as the end of the session wants: through endSession or the
// OK of KeepInputAtSessionEnd when it has one, otherwise as Escape would.
void EndForSession(QWidget* window);
// Whether `window` ends itself after EndForSession, rather than at once.
bool EndsItselfForSession(QWidget* window);

// Calls `edited` whenever the user changes a field of `window` (typing,
// choosing from a list, ticking), never when the program fills one. Fields
// added later are not watched.
void WatchUserEdits(QWidget* window, const std::function<void()>& edited);

}  // namespace odavo
