// The network module: Qt's network access behind the program's own interface.
#include "ui/own_modules.h"

#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace odavo {
namespace {

// One fetch. Owns its network access and deletes itself when done; at most
// the wanted bytes of the answer are ever kept.
class FirstBytesFetch : public QObject {
public:
    // Parented to owner: deleting owner before the answer arrives also deletes the fetch, and done
    // is then never called.
    FirstBytesFetch(QObject* owner, int wanted, std::function<void(const QByteArray&)> done)
        : QObject(owner), m_wanted(wanted), m_done(std::move(done))
    {
    }

    void start(const QUrl& url, int timeoutMs)
    {
        m_network = new QNetworkAccessManager(this);
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setMaximumRedirectsAllowed(5);
        request.setTransferTimeout(timeoutMs);
        // Asks for the first wanted bytes only; with wanted 512 the header reads bytes=0-511.
        request.setRawHeader("Range", "bytes=0-" + QByteArray::number(m_wanted - 1));
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        m_reply = m_network->get(request);
        // A small read buffer keeps Qt from buffering much more of the answer than is read.
        m_reply->setReadBufferSize(64);
        connect(m_reply, &QNetworkReply::readyRead, this, [this] { readSome(); });
        connect(m_reply, &QNetworkReply::finished, this, [this] { finish(); });
        // A server that trickles bytes or headers keeps a transfer alive
        // forever; the whole fetch has one deadline.
        QTimer::singleShot(timeoutMs, this, [this] {
            // finish may already have cleared m_reply; aborting a running reply makes it emit
            // finished, which ends the fetch.
            if (m_reply && m_reply->isRunning())
                m_reply->abort();
        });
    }

private:
    bool answerIsTheFile() const
    {
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // 206 answers the Range request; 200 means the server sent the whole file, whose start
        // serves just as well.
        return status == 200 || status == 206;
    }

    void readSome()
    {
        if (m_finished)
            return;
        // An error page such as "404 Not Found" must not be read as the file.
        if (!answerIsTheFile()) {
            m_reply->abort();
            return;
        }
        const qint64 missing = m_wanted - static_cast<qint64>(m_bytes.size());
        if (missing > 0)
            m_bytes += m_reply->read(missing);
        // Enough bytes: the rest of the transfer is cancelled, and finish follows from the abort.
        if (m_bytes.size() >= m_wanted) {
            m_complete = true;
            m_reply->abort();
        }
    }

    void finish()
    {
        if (m_finished)
            return;
        // A reply that ended normally may still hold unread bytes, of which at most the missing
        // count is taken; an aborted or failed reply adds nothing.
        if (!m_complete && m_reply->error() == QNetworkReply::NoError && answerIsTheFile()) {
            m_bytes += m_reply->read(m_wanted - static_cast<qint64>(m_bytes.size()));
            m_complete = m_bytes.size() >= m_wanted;
        }
        m_finished = true;
        m_reply->deleteLater();
        m_reply = nullptr;
        // done gets whatever was kept, which may be fewer bytes than wanted or none.
        if (m_done)
            m_done(m_bytes);
        deleteLater();
    }

    const int m_wanted;
    std::function<void(const QByteArray&)> m_done;
    QNetworkAccessManager* m_network = nullptr;
    QNetworkReply* m_reply = nullptr;
    QByteArray m_bytes;
    bool m_complete = false;
    bool m_finished = false;
};

class QtNetworking final : public NetworkModule {
public:
    bool internetConnected() const override
    {
        if (!QNetworkInformation::instance())
            QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
        const QNetworkInformation* info = QNetworkInformation::instance();
        // Without a reachability backend the answer is yes: an unknown state counts as connected.
        if (!info)
            return true;
        const QNetworkInformation::Reachability reachability = info->reachability();
        // Local, reaching only the local network, counts as not connected, just like Disconnected.
        return reachability != QNetworkInformation::Reachability::Disconnected &&
               reachability != QNetworkInformation::Reachability::Local;
    }

    void fetchStart(QObject* owner, const QUrl& url, int timeoutMs, int wanted,
                    std::function<void(const QByteArray&)> done) const override
    {
        auto* fetch = new FirstBytesFetch(owner, wanted, std::move(done));
        fetch->start(url, timeoutMs);
    }
};

}  // namespace
}  // namespace odavo

extern "C" Q_DECL_EXPORT void* odavo_module_interface()
{
    // One instance per loaded module, converted to the interface pointer before void* so a cast
    // back to NetworkModule* reaches the right object.
    static odavo::QtNetworking networking;
    return static_cast<odavo::NetworkModule*>(&networking);
}
