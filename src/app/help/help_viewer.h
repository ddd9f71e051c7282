#pragma once

#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

class QHelpEngine;
class QLineEdit;
class QTabWidget;

namespace odavo {

// Shows the pages of the compiled help: qthelp:// addresses come from the
// help engine, links to the web or a mail program go to the desktop.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    HelpBrowser(QHelpEngine* engine, QWidget* parent);
    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void doSetSource(const QUrl& url, QTextDocument::ResourceType type) override;

private:
    QHelpEngine* m_engine;
};

// The help window `frmHelp`: contents, index and full-text search on the
// left (`tabHelp` with the pages "Inhoud", "Index" and "Zoeken"), the page on
// the right (`txtPage`). One window for the whole program.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    // `helpFile` is the compiled help; `cacheFolder` a writable folder for
    // the collection and the search index.
    HelpViewer(const QString& helpFile, const QString& cacheFolder, QWidget* parent = nullptr);
    ~HelpViewer() override;

    // False when the compiled help could not be opened; the message for the
    // user is then errorText().
    bool isUsable() const { return m_usable; }
    QString errorText() const { return m_error; }

    void showTopic(int topic);
    // The address of a topic's page inside the compiled help.
    static QUrl TopicUrl(int topic);

    QHelpEngine* engine() const { return m_engine; }
    HelpBrowser* browser() const { return m_browser; }
    QTabWidget* tabs() const { return m_tabs; }
    // Runs a full-text search as if typed on the "Zoeken" page.
    void search(const QString& text);

private:
    bool openEngine(const QString& helpFile, const QString& cacheFolder);

    QHelpEngine* m_engine = nullptr;
    HelpBrowser* m_browser = nullptr;
    QTabWidget* m_tabs = nullptr;
    QLineEdit* m_indexFilter = nullptr;
    bool m_usable = false;
    QString m_error;
};

// Makes (or finds up to date) the help collection of `helpFile` in
// `cacheFolder` and returns its path; empty, with the message for the user
// in `error`, when the help cannot be opened (no SQLite driver for Qt, a
// file that is no help of ours, a folder that cannot be written).
QString OpenHelpCollection(const QString& helpFile, const QString& cacheFolder, QString& error);

}  // namespace odavo
