#pragma once

class QWidget;

namespace odavo {

// A window that knows what the end of the session (logout, shutdown) should
// do with it while it waits: store what the user typed where that can be
// done, or give the answer that keeps it. Any other window is cancelled.
// Called on the program thread; the window must not be left waiting.
class SessionEndAware {
public:
    virtual ~SessionEndAware() = default;
    virtual void endSession() = 0;

protected:
    SessionEndAware() = default;
    SessionEndAware(const SessionEndAware&) = default;
    SessionEndAware& operator=(const SessionEndAware&) = default;
};

// Ends `window` as the end of the session wants: through endSession when it
// knows how, otherwise as Escape would.
void EndForSession(QWidget* window);

}  // namespace odavo
