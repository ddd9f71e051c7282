#include "shell/update_fetch.h"

#include "foundation/machine_settings.h"
#include "scripted_presenter.h"
#include "shell/update_check.h"
#include "test_env.h"
#include "ui/web_links.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace odavo {
namespace {

// How the test server answers every request.
enum class Answer {
    Revision424,
    Revision423,
    TwoBytes,
    HtmlPage,
    NotFoundPage,   // "404 Not Found" as body of an error status
    Nothing,        // closes the connection without a word
    Silent,         // never answers
    EndlessJunk,    // a body that never ends, not starting with digits
    Endless424,     // a body that never ends, starting with 424
    RedirectLoop,
};

// A one-purpose HTTP server on 127.0.0.1 for the update file.
class UpdateServer : public QObject {
public:
    explicit UpdateServer(Answer answer) : m_answer(answer)
    {
        // Port 0 lets the system pick a free port, and address() reads it back through
        // serverPort(), so no fixed port is needed.
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                // Parenting each socket to the server deletes it together with the UpdateServer,
                // which the first test destroys at the end of every case.
                socket->setParent(this);
                // The socket is the connection's context object, so the handler goes away when the
                // socket is deleted.
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
            }
        });
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    int requests() const { return m_requests; }
    qint64 bytesSent() const { return m_sent; }

private:
    void send(QTcpSocket* socket, const QByteArray& bytes)
    {
        // Sums what write() reports. bytesSent therefore keeps growing while the timer in
        // endless() is still feeding the socket.
        m_sent += socket->write(bytes);
    }

    // Content-Length is the exact body size, so "423\r\n" is declared as 5 bytes and the client
    // sees the trailing line break as part of the body.
    void respond(QTcpSocket* socket, const QByteArray& status, const QByteArray& body, bool close = true)
    {
        send(socket, "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " +
                         QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        if (close)
            socket->disconnectFromHost();
    }

    // No Content-Length and no Connection: close are sent, so the body has no declared end. After
    // the first chunk, a 5 ms timer appends 16 KiB of 'x' while the socket stays connected. That
    // is about 3 MiB per second until the client closes.
    void endless(QTcpSocket* socket, const QByteArray& start)
    {
        send(socket, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n" + start);
        auto* timer = new QTimer(socket);
        // QPointer becomes null once the socket is deleted, so a late timeout does not write to a
        // deleted socket. The timer is also the socket's child and dies with it.
        QPointer<QTcpSocket> guard(socket);
        connect(timer, &QTimer::timeout, socket, [this, guard] {
            if (guard && guard->state() == QAbstractSocket::ConnectedState)
                send(guard, QByteArray(16 * 1024, 'x'));
        });
        timer->start(5);
    }

    void serve(QTcpSocket* socket)
    {
        // A request may arrive over several readyRead signals, so bytes are collected until the
        // blank line that ends the headers. The buffer is one member shared by every connection.
        m_request += socket->readAll();
        if (!m_request.contains("\r\n\r\n"))
            return;
        m_request.clear();
        // Only complete header blocks are counted, so a connection that sends nothing adds no
        // request.
        ++m_requests;
        switch (m_answer) {
        case Answer::Revision424:
            return respond(socket, "200 OK", "424");
        case Answer::Revision423:
            return respond(socket, "200 OK", "423\r\n");
        case Answer::TwoBytes:
            return respond(socket, "200 OK", "42");
        case Answer::HtmlPage:
            return respond(socket, "200 OK", "<!DOCTYPE html><html><body>Onderhoud</body></html>");
        case Answer::NotFoundPage:
            return respond(socket, "404 Not Found", "404 Not Found");
        case Answer::Nothing:
            // Closes without writing even a status line.
            socket->disconnectFromHost();
            return;
        case Answer::Silent:
            // Keeps the connection open without sending a byte, so only the fetch timeout (1500 ms
            // here) can end the check.
            return;
        case Answer::EndlessJunk:
            return endless(socket, "<html>");
        case Answer::Endless424:
            return endless(socket, "424");
        case Answer::RedirectLoop:
            // Every request gets this same 302, so following it only yields another 302. The test
            // expects no newer version, so the 999 in the redirect's body must not be taken as a
            // revision.
            send(socket, "HTTP/1.1 302 Found\r\nLocation: /Update/lite.ini\r\nContent-Length: 3\r\n"
                         "Connection: close\r\n\r\n999");
            socket->disconnectFromHost();
            return;
        }
    }

    Answer m_answer;
    QTcpServer m_server;
    QByteArray m_request;
    int m_requests = 0;
    qint64 m_sent = 0;
};

class UpdateFetchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 1500 ms keeps the silent and endless cases short. run() waits up to 6000 ms, so a
        // working timeout ends well within that limit.
        SetUpdateFetchTimeout(1500);
        // Records URLs instead of opening them, so YesOpensTheUpdatePage can check what would have
        // been opened.
        SetUrlOpener([this](const QUrl& url) { m_opened.push_back(url); });
        // 29 days before 15 March 2004: the check is due.
        WriteMachineValue(MachineRoot::LocalMachine, kMachineSettingsKey, "LastUpdateCheck", "15/02/04",
                          kMachineText);
    }
    void TearDown() override
    {
        // Resets the global hooks and environment set during the test, so later tests start from
        // the defaults.
        SetUrlOpener({});
        SetUpdateFetchTimeout(kDefaultUpdateFetchTimeout);
        unsetenv("ODAVO_WEB_ADDRESS");
    }

    // Runs the check against a server answering `answer`; the outcome, or
    // nullopt when it did not end within the time limit.
    std::optional<UpdateCheckOutcome> run(UpdateServer& server)
    {
        // The check reads its web address from this variable, so setting it per run aims the check
        // at this server's port.
        setenv("ODAVO_WEB_ADDRESS", server.address().toUtf8().constData(), 1);
        std::optional<UpdateCheckOutcome> outcome;
        QElapsedTimer started;
        started.start();
        StartUpdateCheck(nullptr, [&outcome](UpdateCheckOutcome o) { outcome = o; });
        // Measured as soon as StartUpdateCheck returns. The first test requires under 200 ms,
        // which shows the fetch continues in the background instead of blocking start-up.
        m_returnedAfter = started.elapsed();
        // Pumps events in 20 ms slices so network replies and timers are delivered. It stops at
        // the outcome, or returns nullopt after 6000 ms.
        while (!outcome && started.elapsed() < 6000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        return outcome;
    }

    std::string last() const
    {
        return ReadMachineText(MachineRoot::LocalMachine, kMachineSettingsKey, "LastUpdateCheck");
    }
    std::string log() const { return test::ReadAll(env.programFolder() / "logfile.txt"); }

    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    std::vector<QUrl> m_opened;
    qint64 m_returnedAfter = 0;
};

// Each case rewrites the due date, empties the log and presenter, and builds a fresh server, so no
// case depends on another. m_opened is never cleared; nothing answers Yes, so it must stay empty
// through all cases.
TEST_F(UpdateFetchTest, OnlyANewerRevisionAsksAndEveryAnswerCountsAsACheckDone)
{
    struct Case {
        Answer answer;
        const char* name;
        bool asks;
    };
    // Of these answers, only the two whose body starts with 424 ask. 423, the two-byte "42", an
    // HTML page, a 404 body, a closed connection, silence, endless junk and the redirect loop all
    // end as no newer version.
    const Case cases[] = {
        {Answer::Revision424, "424", true},       {Answer::Revision423, "423", false},
        {Answer::TwoBytes, "42", false},          {Answer::HtmlPage, "HTML", false},
        {Answer::NotFoundPage, "404 page", false}, {Answer::Nothing, "nothing", false},
        {Answer::Silent, "silent", false},        {Answer::EndlessJunk, "endless junk", false},
        {Answer::Endless424, "endless 424", true}, {Answer::RedirectLoop, "redirect loop", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteMachineValue(MachineRoot::LocalMachine, kMachineSettingsKey, "LastUpdateCheck", "15/02/04",
                          kMachineText);
        test::WriteAll(env.programFolder() / "logfile.txt", "");
        presenter.clear();
        UpdateServer server(c.answer);
        const std::optional<UpdateCheckOutcome> outcome = run(server);
        ASSERT_TRUE(outcome.has_value()) << "the check never ended";
        EXPECT_LT(m_returnedAfter, 200) << "start-up waited for the network";
        EXPECT_GE(server.requests(), 1);
        EXPECT_EQ(*outcome, c.asks ? UpdateCheckOutcome::NewerShown : UpdateCheckOutcome::NoNewer);
        if (c.asks) {
            ASSERT_EQ(presenter.messages().size(), 1u);
            EXPECT_EQ(presenter.last().text, NewerVersionQuestion());
            EXPECT_EQ(presenter.last().buttons, kButtonsYesNo);
            EXPECT_EQ(presenter.last().icon, kIconQuestion);
            EXPECT_EQ(presenter.last().helpTopic, 0);
        } else {
            EXPECT_TRUE(presenter.messages().empty());
        }
        // Every answer, failures included, moves the last-check date to the test's current day. A
        // broken server therefore does not cause a fresh check at each start.
        EXPECT_EQ(last(), "15/03/04");
        EXPECT_NE(log().find("Controle voor nieuwere versie uitgevoerd."), std::string::npos);
        EXPECT_TRUE(m_opened.empty()) << "Nee opens nothing";
    }
}

TEST_F(UpdateFetchTest, YesOpensTheUpdatePage)
{
    UpdateServer server(Answer::Revision424);
    presenter.answer(kAnswerYes);
    // presenter.answer(kAnswerYes) makes the question return Yes, which opens the server address
    // followed by "/Update/".
    ASSERT_EQ(run(server), UpdateCheckOutcome::NewerShown);
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0].toString(), server.address() + "/Update/");
}

TEST_F(UpdateFetchTest, NotDueOrSwitchedOffFetchesNothingAndKeepsTheDate)
{
    UpdateServer server(Answer::Revision424);
    // 16/02/04 is 28 days before 15 March 2004, one day short of the 29 days the other tests use
    // to make the check due.
    WriteMachineValue(MachineRoot::LocalMachine, kMachineSettingsKey, "LastUpdateCheck", "16/02/04", kMachineText);
    EXPECT_EQ(run(server), UpdateCheckOutcome::NotRun);
    EXPECT_EQ(last(), "16/02/04");

    WriteMachineValue(MachineRoot::LocalMachine, kMachineSettingsKey, "LastUpdateCheck", "15/02/04", kMachineText);
    // The date is due again, but with AutoCheckUpdate stored as 1 the check must still not run or
    // touch the date.
    WriteMachineValue(MachineRoot::LocalMachine, kMachineSettingsKey, "AutoCheckUpdate", "1", kMachineNumber);
    EXPECT_EQ(run(server), UpdateCheckOutcome::NotRun);
    EXPECT_EQ(last(), "15/02/04");
    // The same server served both runs, so zero requests covers both of them.
    EXPECT_EQ(server.requests(), 0);
    EXPECT_TRUE(presenter.messages().empty());
    EXPECT_EQ(log().find("Controle voor nieuwere versie"), std::string::npos);
}

TEST_F(UpdateFetchTest, ANeverEndingBodyIsCutOffAfterTheFirstBytes)
{
    UpdateServer server(Answer::Endless424);
    ASSERT_EQ(run(server), UpdateCheckOutcome::NewerShown);
    // Let the server notice the closed connection.
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    const qint64 sent = server.bytesSent();
    wait.restart();
    while (wait.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(server.bytesSent(), sent) << "the connection stayed open";
}

}  // namespace
}  // namespace odavo
