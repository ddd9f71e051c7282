#include "ui/help.h"

#include "foundation/messages.h"
#include "foundation/paths.h"
#include "foundation/version.h"
#include "shell/help_topics.h"
#include "ui/help_topic.h"
#include "ui/help_viewer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

#include <system_error>

namespace fs = std::filesystem;

namespace odavo {

namespace {

QPointer<HelpViewer>& Viewer()
{
    static QPointer<HelpViewer> viewer;
    return viewer;
}

// Where the share folder is: as the program set it (ODAVO_SHARE, the
// installed prefix next to the program, else the build tree), or found the
// same way when nobody set it (window tests).
std::vector<fs::path> ShareFolderCandidates()
{
    if (!ShareFolder().empty())
        return {ShareFolder()};
    const fs::path programDir =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath().toStdString() : std::string();
#ifdef ODAVO_BUILD_SHARE_DIR
    const fs::path located = LocateShareFolder(programDir, ODAVO_BUILD_SHARE_DIR);
#else
    const fs::path located = LocateShareFolder(programDir, {});
#endif
    if (located.empty())
        return {};
    return {located};
}

fs::path CacheFolder()
{
    return ProgramFolder() / "help-cache";
}

// F1 anywhere inside a window asks that window for its topic. The key is
// claimed before the main window's F1 entry (the contents) can take it.
class HelpKeyFilter : public QObject {
public:
    HelpKeyFilter(QObject* parent, std::function<int()> topic) : QObject(parent), m_topic(std::move(topic)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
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
    for (const fs::path& share : ShareFolderCandidates())
        files.push_back((share / "help" / kHelpFileName).lexically_normal());
    files.push_back(ProgramFolder() / kHelpFileName);
    return files;
}

fs::path FindHelpFile()
{
    for (const fs::path& file : HelpFileCandidates()) {
        std::error_code error;
        if (fs::is_regular_file(file, error))
            return file;
    }
    return {};
}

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

    QPointer<HelpViewer>& viewer = Viewer();
    const QString helpFile = QString::fromStdString(file.string());
    if (viewer && viewer->property("helpFile").toString() != helpFile)
        delete viewer.data();
    if (!viewer) {
        viewer = new HelpViewer(helpFile, QString::fromStdString(CacheFolder().string()));
        viewer->setProperty("helpFile", helpFile);
        // The help never keeps the program running after its main window closed.
        viewer->setAttribute(Qt::WA_QuitOnClose, false);
        if (QCoreApplication::instance())
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, viewer, [] { delete Viewer().data(); });
    }
    if (!viewer->isUsable()) {
        const std::string error = viewer->errorText().toStdString();
        delete viewer.data();
        ShowMessage(MissingHelpMessage(file.string() + "\r\n" + error, ProgramFolder().string()), kButtonsOk,
                    kIconInformation, kProductTitle);
        return;
    }

    // A modal window blocks every window shown before it; the help then
    // comes up modal itself, above it, so it can be read and closed.
    const QWidget* modal = QApplication::activeModalWidget();
    const bool needModal = modal && modal != viewer;
    if (needModal != (viewer->windowModality() != Qt::NonModal)) {
        viewer->hide();
        viewer->setWindowModality(needModal ? Qt::ApplicationModal : Qt::NonModal);
    }
    viewer->showTopic(topic);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

void ShowWindowHelp(const QString& windowName)
{
    OpenHelpTopic(HelpTopicForWindow(windowName.toStdString()));
}

void InstallHelpKey(QWidget* window, std::function<int()> topic)
{
    window->installEventFilter(new HelpKeyFilter(window, std::move(topic)));
}

HelpViewer* OpenHelpViewer()
{
    return Viewer().data();
}

}  // namespace odavo
