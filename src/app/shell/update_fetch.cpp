#include "shell/update_fetch.h"

#include "foundation/messages.h"
#include "foundation/version.h"
#include "shell/update_check.h"
#include "ui/web_links.h"
#include "shell/web_site.h"

#include <QApplication>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace odavo {

namespace {

int g_timeout = kDefaultUpdateFetchTimeout;
constexpr int kRevisionBytes = 3;

// One fetch of the update file. Owns its network access and deletes itself
// when done; at most three bytes of the answer are ever kept.
class RevisionFetch : public QObject {
public:
    RevisionFetch(QWidget* owner, std::function<void(UpdateCheckOutcome)> done)
        : QObject(owner), m_owner(owner), m_done(std::move(done))
    {
    }

    void start(const QUrl& url)
    {
        m_network = new QNetworkAccessManager(this);
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setMaximumRedirectsAllowed(5);
        request.setTransferTimeout(g_timeout);
        request.setRawHeader("Range", "bytes=0-2");
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        m_reply = m_network->get(request);
        m_reply->setReadBufferSize(64);
        connect(m_reply, &QNetworkReply::readyRead, this, [this] { readSome(); });
        connect(m_reply, &QNetworkReply::finished, this, [this] { finish(); });
        // A server that trickles bytes or headers keeps a transfer alive
        // forever; the whole fetch has one deadline.
        QTimer::singleShot(g_timeout, this, [this] {
            if (m_reply && m_reply->isRunning())
                m_reply->abort();
        });
    }

private:
    bool answerIsTheFile() const
    {
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        return status == 200 || status == 206;
    }

    void readSome()
    {
        if (m_finished)
            return;
        // An error page such as "404 Not Found" must not be read as a revision.
        if (!answerIsTheFile()) {
            m_reply->abort();
            return;
        }
        const qint64 wanted = kRevisionBytes - static_cast<qint64>(m_bytes.size());
        if (wanted > 0)
            m_bytes += m_reply->read(wanted);
        if (m_bytes.size() >= kRevisionBytes) {
            m_complete = true;
            m_reply->abort();
        }
    }

    void finish()
    {
        if (m_finished)
            return;
        if (!m_complete && m_reply->error() == QNetworkReply::NoError && answerIsTheFile()) {
            m_bytes += m_reply->read(kRevisionBytes - static_cast<qint64>(m_bytes.size()));
            m_complete = m_bytes.size() >= kRevisionBytes;
        }
        m_finished = true;
        const bool newer = m_complete && IsNewerRevision(std::string_view(m_bytes.constData(), 3));
        m_reply->deleteLater();
        m_reply = nullptr;
        if (newer)
            askWhenFree();
        else
            conclude(UpdateCheckOutcome::NoNewer);
    }

    // The question waits until no modal window is in front, so it never
    // lands in the middle of another window's work.
    void askWhenFree()
    {
        if (QApplication::activeModalWidget()) {
            QTimer::singleShot(500, this, [this] { askWhenFree(); });
            return;
        }
        if (ShowMessage(NewerVersionQuestion(), kButtonsYesNo, kIconQuestion, kProductTitle) == kAnswerYes)
            OpenWebPage(kUpdatePagePath);
        conclude(UpdateCheckOutcome::NewerShown);
    }

    void conclude(UpdateCheckOutcome outcome)
    {
        FinishUpdateCheck();
        if (m_done)
            m_done(outcome);
        deleteLater();
    }

    QPointer<QWidget> m_owner;
    std::function<void(UpdateCheckOutcome)> m_done;
    QNetworkAccessManager* m_network = nullptr;
    QNetworkReply* m_reply = nullptr;
    QByteArray m_bytes;
    bool m_complete = false;
    bool m_finished = false;
};

}  // namespace

void SetUpdateFetchTimeout(int milliseconds)
{
    g_timeout = milliseconds > 0 ? milliseconds : kDefaultUpdateFetchTimeout;
}

bool IsInternetConnected()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 4, 0)
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
#else
    if (!QNetworkInformation::instance())
        QNetworkInformation::load(QNetworkInformation::Feature::Reachability);
#endif
    const QNetworkInformation* info = QNetworkInformation::instance();
    if (!info)
        return true;
    const QNetworkInformation::Reachability reachability = info->reachability();
    return reachability != QNetworkInformation::Reachability::Disconnected &&
           reachability != QNetworkInformation::Reachability::Local;
}

void StartUpdateCheck(QWidget* owner, std::function<void(UpdateCheckOutcome)> done)
{
    auto notRun = [&done] {
        if (done)
            done(UpdateCheckOutcome::NotRun);
    };
    if (BeginUpdateCheck() != UpdateCheckStart::Due || !IsInternetConnected()) {
        notRun();
        return;
    }
    const QUrl url(QString::fromStdString(UpdateFileAddress()));
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // A web address that cannot be fetched: the check counts as done.
        FinishUpdateCheck();
        if (done)
            done(UpdateCheckOutcome::NoNewer);
        return;
    }
    auto* fetch = new RevisionFetch(owner, std::move(done));
    fetch->start(url);
}

}  // namespace odavo
