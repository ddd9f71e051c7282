/*
 * Shows the program's compiled help through a separate help program and routes F1 to window
 * topics. FindHelpFile walks HelpFileCandidates (share folder first, then program folder).
 * ShowHelpTopic either tells the user every place it looked or hands the file and topic to the
 * single HelpClient made by Client. HelpClient starts the help program with the file and first
 * topic, writes later topics to its input, and reads the pages it reports on its output. When the
 * help ends, HelpClient shows its failure message or logs a crash. CloseHelp and the application's
 * aboutToQuit stop it.
 */
#include "ui/help.h"

#include "foundation/log.h"
#include "foundation/messages.h"
#include "foundation/paths.h"
#include "foundation/version.h"
#include "help/help_protocol.h"
#include "shell/help_topics.h"
#include "ui/build_tree.h"
#include "ui/help_topic.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QProcess>
#include <QWidget>

#include <system_error>

namespace fs = std::filesystem;

namespace odavo {

namespace {

// Set by SetHelpProgram; an empty value means the usual search in HelpProgram.
QString& HelpProgramOverride()
{
    static QString program;
    return program;
}

// The help program: next to the program when installed, else the one this
// build made.
QString HelpProgram()
{
    if (!HelpProgramOverride().isEmpty())
        return HelpProgramOverride();
    // Without an application object there is no program folder to look in, so the build tree and
    // then the bare name are tried; QProcess looks up a bare name on the search path.
    if (QCoreApplication::instance()) {
        const QString beside =
            QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kHelpProgramName);
        if (QFileInfo(beside).isExecutable())
            return beside;
    }
    if (const QString built = BuildTreeHelpProgram(); !built.isEmpty())
        return built;
    return QLatin1String(kHelpProgramName);
}

// Where the share folder is: as the program set it (ODAVO_SHARE, the
// installed prefix next to the program, else the build tree), or found the
// same way when nobody set it (window tests).
std::vector<fs::path> ShareFolderCandidates()
{
    if (!ShareFolder().empty())
        return {ShareFolder()};
    // An empty program folder is passed when no application exists; an empty result gives no
    // candidate, which leaves only the program folder in HelpFileCandidates.
    const fs::path programDir =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath().toStdString() : std::string();
    const fs::path located = LocateShareFolder(programDir, BuildTreeShareFolder().toStdString());
    if (located.empty())
        return {};
    return {located};
}

// F1 anywhere inside a window asks that window for its topic. The key is
// claimed before the main window's F1 entry (the contents) can take it.
class HelpKeyFilter : public QObject {
public:
    HelpKeyFilter(QObject* parent, std::function<int()> topic) : QObject(parent), m_topic(std::move(topic)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only F1 without modifiers is handled; every other event passes on unchanged.
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return QObject::eventFilter(watched, event);
        // Accepting the override makes Qt deliver F1 as a key press instead of firing a shortcut
        // such as the main window's F1 entry; that key press then opens the topic.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        // The topic is asked for at the moment of the key, so it can follow the window's current
        // state.
        OpenHelpTopic(m_topic());
        return true;
    }

private:
    std::function<int()> m_topic;
};

}  // namespace

std::vector<fs::path> HelpFileCandidates()
{
    std::vector<fs::path> files;
    // lexically_normal drops '.' and '..' parts, so the listed paths are plain.
    for (const fs::path& share : ShareFolderCandidates())
        files.push_back((share / "help" / kHelpFileName).lexically_normal());
    files.push_back(ProgramFolder() / kHelpFileName);
    return files;
}

fs::path FindHelpFile()
{
    for (const fs::path& file : HelpFileCandidates()) {
        std::error_code error;
        // The error_code overload turns an unreadable path into a false result instead of an
        // exception.
        if (fs::is_regular_file(file, error))
            return file;
    }
    return {};
}

namespace {

// The running help program: started on the first request, fed topic numbers
// after that. When it ends (closed by the user, or failed) the next request
// starts it again.
class HelpClient : public QObject {
public:
    void show(const QString& helpFile, int topic)
    {
        // A running help bound to another file is ended, and a new one is started for the new
        // file.
        if (m_process && m_helpFile != helpFile)
            stop();
        if (m_process) {
            // A running help gets each topic as one decimal number on a line of its input.
            m_process->write(QByteArray::number(topic) + '\n');
            return;
        }
        m_helpFile = helpFile;
        m_output.clear();
        m_process = new QProcess(this);
        m_process->setProgram(HelpProgram());
        m_process->setArguments({QStringLiteral("--program"), QStringLiteral("--cache"),
                                 QString::fromStdString(HelpCacheFolder().string()), helpFile, QString::number(topic)});
        // Only standard output is read; the help's error output goes straight to this program's
        // error output.
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Each handler captures its own process, so ended can recognise and ignore signals of a
        // process that was stopped or replaced.
        QProcess* process = m_process;
        connect(process, &QProcess::readyReadStandardOutput, this, [this, process] { read(process); });
        connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
            // Only a failed start is handled here; a process that ran reports its end through
            // finished.
            if (error == QProcess::FailedToStart)
                ended(process, false);
        });
        connect(process, &QProcess::finished, this,
                [this, process](int, QProcess::ExitStatus) { ended(process, true); });
        process->start();
    }

    void stop()
    {
        if (!m_process)
            return;
        QProcess* process = m_process;
        // m_process is cleared and the signals are cut before waiting, so the end caused here
        // never reaches ended and shows no message.
        m_process = nullptr;
        process->disconnect(this);
        // Without its input the help ends by itself; one that hangs is ended.
        process->closeWriteChannel();
        // Waits up to 2 seconds for the help to end, then kills it and waits up to 1 more second.
        if (!process->waitForFinished(2000)) {
            process->kill();
            process->waitForFinished(1000);
        }
        delete process;
    }

    HelpProgramState state() const
    {
        // The page counts are never reset, so they add up over every help process started.
        return {m_process ? m_process->processId() : 0, m_shownPages, m_lastPage};
    }

private:
    void read(QProcess* process)
    {
        m_output += process->readAllStandardOutput();
        // Until the failure line, every whole line is a page shown.
        for (qsizetype end; !m_failed && (end = m_output.indexOf('\n')) >= 0;) {
            const QByteArray line = m_output.left(end);
            m_output.remove(0, end + 1);
            if (line == QByteArray::fromStdString(std::string(kHelpFailureLine))) {
                m_failed = true;
            } else if (line.startsWith(QByteArray::fromStdString(std::string(kHelpShownPrefix)))) {
                m_lastPage = QString::fromUtf8(line.mid(static_cast<qsizetype>(kHelpShownPrefix.size())));
                ++m_shownPages;
            }
        }
    }

    void ended(QProcess* process, bool started)
    {
        // A process that stop() already let go, or that a newer one replaced, is ignored.
        if (process != m_process)
            return;
        m_process = nullptr;
        // deleteLater because this runs inside one of the process's own signals; the object stays
        // usable until control returns to the event loop.
        process->deleteLater();
        if (!started) {
            ShowMessage(HelpProgramMissingMessage(process->program().toStdString()), kButtonsOk, kIconInformation,
                        kProductTitle);
        } else {
            // Picks up output that arrived together with the end before the end is judged.
            read(process);
            // A crash is only logged. The cannot-open exit code shows the help's own message only
            // when the failure line was also written; any other end is silent.
            if (process->exitStatus() == QProcess::CrashExit) {
                WriteLogEntry(kLogWarning, 0, "De hulp (" + std::string(kHelpProgramName) + ") is onverwacht gestopt.");
            } else if (process->exitCode() == kHelpCannotOpenExit && m_failed) {
                // The message may end with the line end the help wrote.
                std::string text = m_output.toStdString();
                while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
                    text.pop_back();
                ShowMessage(text, kButtonsOk, kIconInformation, kProductTitle);
            }
        }
        // Cleared for the next process that show() starts.
        m_failed = false;
        m_output.clear();
    }

    QPointer<QProcess> m_process;
    QString m_helpFile;
    QByteArray m_output;
    bool m_failed = false;
    int m_shownPages = 0;
    QString m_lastPage;
};

HelpClient& Client()
{
    // Made once on first use and never deleted; the quit hook is connected only when an
    // application exists at that first call.
    static HelpClient* client = [] {
        auto* made = new HelpClient;
        // The help never outlives the program.
        if (QCoreApplication::instance())
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, made, [made] { made->stop(); });
        return made;
    }();
    return *client;
}

}  // namespace

void ShowHelpTopic(int topic)
{
    const fs::path file = FindHelpFile();
    if (file.empty()) {
        std::string lookedFor;
        for (const fs::path& candidate : HelpFileCandidates())
            lookedFor += (lookedFor.empty() ? "" : "\r\n") + candidate.string();
        ShowMessage(MissingHelpMessage(lookedFor, ProgramFolder().string()), kButtonsOk, kIconInformation,
                    kProductTitle);
        return;
    }
    Client().show(QString::fromStdString(file.string()), topic);
}

void ShowWindowHelp(const QString& windowName)
{
    OpenHelpTopic(HelpTopicForWindow(windowName.toStdString()));
}

void InstallHelpKey(QWidget* window, std::function<int()> topic)
{
    // The filter is a child of the window and is destroyed with it.
    window->installEventFilter(new HelpKeyFilter(window, std::move(topic)));
}

void SetHelpProgram(const QString& program)
{
    HelpProgramOverride() = program;
}

HelpProgramState HelpProgramNow()
{
    return Client().state();
}

void CloseHelp()
{
    Client().stop();
}

}  // namespace odavo
