// odavo-help: the help window of Odavo Lite as a program of its own. Qt Help
// and its database driver are loaded only here, so they cost the program's
// start nothing, and a fault in the help never takes the user's work with it.
//
//   odavo-help [--program] [--check] [--cache FOLDER] HELPFILE [TOPIC]
//
// --program: started by odavo. Further topic numbers arrive one per line on
//            standard input; the end of that input (odavo has ended) ends
//            the help too.
// --check:   opens the help collection without a window and ends; for
//            installation checks.
// Every page shown is reported on standard output as "shown <page file>". A
// help file that cannot be opened gives "fout", then the message for the
// user, and exit status 3.
#include "foundation/paths.h"
#include "help/help_protocol.h"
#include "help/help_viewer.h"
#include "shell/help_topics.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSocketNotifier>
#include <QTranslator>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace odavo {
namespace {

struct HelpArguments {
    bool program = false;
    bool check = false;
    QString cacheFolder;
    QString helpFile;
    int topic = kHelpContentsTopic;
};

std::optional<HelpArguments> ParseHelpArguments(int argc, char** argv)
{
    HelpArguments parsed;
    bool haveFile = false;
    bool haveTopic = false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--program") == 0) {
            parsed.program = true;
        } else if (std::strcmp(a, "--check") == 0) {
            parsed.check = true;
        } else if (std::strcmp(a, "--cache") == 0 && i + 1 < argc) {
            parsed.cacheFolder = QString::fromLocal8Bit(argv[++i]);
        } else if (!haveFile && a[0] != '-') {
            parsed.helpFile = QString::fromLocal8Bit(a);
            haveFile = true;
        } else if (haveFile && !haveTopic) {
            const std::optional<int> topic = ParseHelpTopicLine(a);
            if (!topic)
                return std::nullopt;
            parsed.topic = *topic;
            haveTopic = true;
        } else {
            return std::nullopt;
        }
    }
    if (!haveFile)
        return std::nullopt;
    if (parsed.cacheFolder.isEmpty())
        parsed.cacheFolder = QString::fromStdString(HelpCacheFolder().string());
    return parsed;
}

void Report(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

int CannotOpen(const QString& message)
{
    Report(std::string(kHelpFailureLine));
    Report(message.toStdString());
    return kHelpCannotOpenExit;
}

void ShowAndReport(HelpViewer& viewer, int topic)
{
    viewer.showTopic(topic);
    viewer.show();
    viewer.raise();
    viewer.activateWindow();
    Report(std::string(kHelpShownPrefix) + viewer.browser()->source().fileName().toStdString());
}

// Topic numbers from odavo, one per line; the end of the input ends the help.
class TopicReader : public QObject {
public:
    explicit TopicReader(HelpViewer& viewer) : m_viewer(viewer), m_notifier(STDIN_FILENO, QSocketNotifier::Read)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, [this] { readSome(); });
    }

private:
    void readSome()
    {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            m_notifier.setEnabled(false);
            QApplication::quit();
            return;
        }
        m_pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = m_pending.find('\n')) != std::string::npos;) {
            const std::optional<int> topic = ParseHelpTopicLine(m_pending.substr(0, end));
            m_pending.erase(0, end + 1);
            if (topic)
                ShowAndReport(m_viewer, *topic);
        }
        // Nothing sensible is that long; a stream of garbage is not kept.
        if (m_pending.size() > 64)
            m_pending.clear();
    }

    HelpViewer& m_viewer;
    QSocketNotifier m_notifier;
    std::string m_pending;
};

}  // namespace
}  // namespace odavo

int main(int argc, char** argv)
{
    using namespace odavo;
    const std::optional<HelpArguments> arguments = ParseHelpArguments(argc, argv);
    if (!arguments) {
        std::fputs("gebruik: odavo-help [--program] [--check] [--cache MAP] HULPBESTAND [ONDERWERP]\n", stderr);
        return 2;
    }
    if (arguments->check) {
        // No window, so no display is needed.
        QCoreApplication app(argc, argv);
        QString error;
        if (OpenHelpCollection(arguments->helpFile, arguments->cacheFolder, error).isEmpty())
            return CannotOpen(error);
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Odavo Lite"));
    QApplication::setDesktopFileName(QStringLiteral("odavo-lite"));
    // The viewer's own search and index widgets, and Qt's standard texts, in Dutch.
    QTranslator qtTranslator;
    QTranslator helpTranslator;
    const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (qtTranslator.load(dutch, QStringLiteral("qtbase"), QStringLiteral("_"), translations))
        QApplication::installTranslator(&qtTranslator);
    if (helpTranslator.load(dutch, QStringLiteral("qt_help"), QStringLiteral("_"), translations))
        QApplication::installTranslator(&helpTranslator);

    HelpViewer viewer(arguments->helpFile, arguments->cacheFolder);
    if (!viewer.isUsable())
        return CannotOpen(viewer.errorText());
    std::unique_ptr<TopicReader> reader;
    if (arguments->program)
        reader = std::make_unique<TopicReader>(viewer);
    ShowAndReport(viewer, arguments->topic);
    return QApplication::exec();
}
