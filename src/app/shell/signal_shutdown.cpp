#include "shell/signal_shutdown.h"

#include "foundation/log.h"
#include "foundation/program_end.h"
#include "ui/session_end.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QProgressDialog>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <array>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace odavo {

namespace {

constexpr std::array kSignals = {SIGTERM, SIGINT, SIGHUP};

int g_pipe[2] = {-1, -1};
struct sigaction g_previous[kSignals.size()];

extern "C" void WakeEventLoop(int)
{
    const char byte = 1;
    // Async-signal-safe: a full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[0], &byte, 1);
}

}  // namespace

SignalShutdown::SignalShutdown(std::function<void()> asked, std::function<void()> close, QObject* parent)
    : QObject(parent), m_asked(std::move(asked)), m_close(std::move(close))
{
    if (g_pipe[0] != -1 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_pipe) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { onSignal(); });

    struct sigaction action = {};
    action.sa_handler = WakeEventLoop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &action, &g_previous[i]);
    SetProgramEndProbe([this] {
        if (signalPending())
            m_asked();
    });
}

SignalShutdown::~SignalShutdown()
{
    if (!m_notifier)
        return;
    SetProgramEndProbe({});
    if (m_ending)
        qApp->removeEventFilter(this);
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    delete m_notifier;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

bool SignalShutdown::signalPending() const
{
    char byte = 0;
    return ::recv(g_pipe[1], &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
}

void SignalShutdown::onSignal()
{
    char bytes[16];
    while (::read(g_pipe[1], bytes, sizeof bytes) > 0) {
    }
    m_asked();
    if (!m_ending) {
        m_ending = true;
        qApp->installEventFilter(this);
    }
    endDialogsThenClose();
}

void SignalShutdown::endDialogsThenClose()
{
    // Dialogs first, innermost first, as a user would end them; their own
    // loops end before the main window closes, so the code after each exec()
    // sees how each one ended. A window that ends itself once the windows
    // inside it are through (an entry window storing its input) is waited
    // for, but not past a few seconds: the end of the session must come
    // even when such a window does not end.
    constexpr int kEndingWindowWaitMs = 20;
    constexpr int kMostEndingWindowWaits = 5000 / kEndingWindowWaitMs;
    for (int guard = 0; guard < 32; ++guard) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            break;
        EndForSession(modal);
        if (QApplication::activeModalWidget() != modal)
            continue;
        const bool endsItself = EndsItselfForSession(modal);
        if (endsItself && m_endingWindowWaits < kMostEndingWindowWaits) {
            ++m_endingWindowWaits;
            QTimer::singleShot(kEndingWindowWaitMs, this, [this] { endDialogsThenClose(); });
            return;
        }
        if (endsItself)
            WriteLogEntry(kLogWarning, 0,
                          "Venster gesloten omdat Odavo wordt afgesloten: " + modal->objectName().toStdString());
        modal->hide();
    }
    QTimer::singleShot(0, this, [this] { m_close(); });
}

bool SignalShutdown::eventFilter(QObject* watched, QEvent* event)
{
    // A dialog that opens on the way out (an entry's store that asks, a
    // window that follows another) would wait for an answer nobody gives.
    // Progress windows ask nothing and keep their work going.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isModal() && !qobject_cast<QProgressDialog*>(dialog)) {
            WriteLogEntry(kLogInformation, 0,
                          "Venster gesloten omdat Odavo wordt afgesloten: " + dialog->objectName().toStdString());
            QTimer::singleShot(0, dialog, [window = QPointer<QDialog>(dialog)] {
                if (window && window->isVisible())
                    EndForSession(window);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace odavo
