#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace odavo {

// Ends the program as Afsluiten does when the session ends it (SIGTERM, or
// SIGHUP when its terminal goes) or when Ctrl+C is pressed in a terminal
// (SIGINT). The signal handler only writes a byte to a socket pair; the
// event loop then calls `asked` at once, closes the open dialogs and, once
// their loops have ended, calls `close`. So what `asked` marks is seen by the
// code after each dialog's exec(). A write that was under way when the signal
// came finishes first, because nothing else runs in between on the single
// program thread. One instance at a time; the previous handlers come back
// when it goes.
class SignalShutdown : public QObject {
public:
    SignalShutdown(std::function<void()> asked, std::function<void()> close, QObject* parent = nullptr);
    ~SignalShutdown() override;

    SignalShutdown(const SignalShutdown&) = delete;
    SignalShutdown& operator=(const SignalShutdown&) = delete;

    // Whether the handlers could be set up (a socket pair was available).
    bool isActive() const { return m_notifier != nullptr; }

private:
    void onSignal();

    std::function<void()> m_asked;
    std::function<void()> m_close;
    QSocketNotifier* m_notifier = nullptr;
};

}  // namespace odavo
