/*
 * Runs the start-up check for a newer revision. StartUpdateCheck asks the update-check bookkeeping
 * whether a check is due, then starts a background fetch of three bytes from the update file
 * address. When the bytes arrive, it either concludes with NoNewer or hands over to
 * AskAboutNewerVersionWhenFree. That function retries every 500 ms while a modal window is active,
 * then asks the question and may open the update page. The paths that conclude call
 * FinishUpdateCheck before `done`.
 */
#include "shell/update_fetch.h"

#include "foundation/messages.h"
#include "foundation/version.h"
#include "shell/update_check.h"
#include "ui/own_modules.h"
#include "ui/web_links.h"
#include "shell/web_site.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace odavo {

namespace {

// This is the time-out for the whole fetch. SetUpdateFetchTimeout replaces it, and zero or a
// negative value brings back the default of 8000 ms.
int g_timeout = kDefaultUpdateFetchTimeout;
constexpr int kRevisionBytes = 3;

void ConcludeUpdateCheck(const std::function<void(UpdateCheckOutcome)>& done, UpdateCheckOutcome outcome)
{
    FinishUpdateCheck();
    if (done)
        done(outcome);
}

// The question waits until no modal window is in front, so it never lands
// in the middle of another window's work; it is dropped with its owner.
void AskAboutNewerVersionWhenFree(QPointer<QWidget> owner, bool owned,
                                  std::function<void(UpdateCheckOutcome)> done)
{
    // `owned` tells an owner that was given and has since been destroyed (the QPointer is then
    // null) apart from a check started without an owner. Only the first case drops the question,
    // and `done` is then not called.
    if (owned && !owner)
        return;
    if (QApplication::activeModalWidget()) {
        // The retry is queued on the application object, so the wait does not depend on the owner;
        // the owner is checked again on each try.
        QTimer::singleShot(500, QCoreApplication::instance(), [owner, owned, done = std::move(done)]() mutable {
            AskAboutNewerVersionWhenFree(owner, owned, std::move(done));
        });
        return;
    }
    if (ShowMessage(NewerVersionQuestion(), kButtonsYesNo, kIconQuestion, kProductTitle) == kAnswerYes)
        OpenWebPage(kUpdatePagePath);
    ConcludeUpdateCheck(done, UpdateCheckOutcome::NewerShown);
}

}  // namespace

void SetUpdateFetchTimeout(int milliseconds)
{
    g_timeout = milliseconds > 0 ? milliseconds : kDefaultUpdateFetchTimeout;
}

bool IsInternetConnected()
{
    const NetworkModule* network = Networking();
    return network && network->internetConnected();
}

void StartUpdateCheck(QWidget* owner, std::function<void(UpdateCheckOutcome)> done)
{
    auto notRun = [&done] {
        if (done)
            done(UpdateCheckOutcome::NotRun);
    };
    // A check that is not due, or that finds no connection, counts as not run, and
    // FinishUpdateCheck is not called on this path.
    if (BeginUpdateCheck() != UpdateCheckStart::Due || !IsInternetConnected()) {
        notRun();
        return;
    }
    const QUrl url(QString::fromStdString(UpdateFileAddress()));
    const QString scheme = url.scheme();
    // For example, an address with an ftp scheme or with no scheme ends the check as NoNewer
    // without any network use.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // A web address that cannot be fetched: the check counts as done.
        FinishUpdateCheck();
        if (done)
            done(UpdateCheckOutcome::NoNewer);
        return;
    }
    const QPointer<QWidget> guardedOwner(owner);
    const bool owned = owner != nullptr;
    // Networking() is non-null here, because IsInternetConnected returns true only when a network
    // module exists.
    Networking()->fetchStart(owner, url, g_timeout, kRevisionBytes,
                             [guardedOwner, owned, done = std::move(done)](const QByteArray& bytes) mutable {
                                 // A reply is compared only when it has exactly three bytes. A
                                 // shorter or empty body counts as no newer revision.
                                 if (bytes.size() == kRevisionBytes &&
                                     IsNewerRevision(std::string_view(bytes.constData(), kRevisionBytes)))
                                     AskAboutNewerVersionWhenFree(guardedOwner, owned, std::move(done));
                                 else
                                     ConcludeUpdateCheck(done, UpdateCheckOutcome::NoNewer);
                             });
}

}  // namespace odavo
