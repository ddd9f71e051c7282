#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace odavo {

// Ends the program as Afsluiten does when the session ends it (SIGTERM, or
// SIGHUP when its terminal goes) or when Ctrl+C is pressed in a terminal
// (SIGINT). The signal handler only writes a byte to a socket pair; the
// event loop then calls `asked` at once, ends the open dialogs (EndForSession:
// an entry window stores what can be stored, a message gives the answer for
// that moment, the others are cancelled) and, once their loops have ended,
// calls `close`. So what `asked` marks is seen by the code after each
// dialog's exec(). From then on a dialog that still opens on the way out is
// ended the same way as soon as it shows, so nothing waits for an answer.
// Work that keeps the event loop waiting sees the signal through the program
// end probe, which calls `asked` while the byte is still unread. A write that
// was under way when the signal came finishes first, because nothing else
// runs in between on the single program thread. One instance at a time; the
// previous handlers come back when it goes.
class SignalShutdown : public QObject {
public:
    SignalShutdown(std::function<void()> asked, std::function<void()> close, QObject* parent = nullptr);
    ~SignalShutdown() override;

    SignalShutdown(const SignalShutdown&) = delete;
    SignalShutdown& operator=(const SignalShutdown&) = delete;

    // Whether the handlers could be set up (a socket pair was available).
    bool isActive() const { return m_notifier != nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onSignal();
    void endDialogsThenClose();
    bool signalPending() const;

    std::function<void()> m_asked;
    std::function<void()> m_close;
    QSocketNotifier* m_notifier = nullptr;
    bool m_ending = false;
    // How often a window that ends itself has been waited for.
    int m_endingWindowWaits = 0;
};

}  // namespace odavo
