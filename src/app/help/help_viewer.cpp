/*
 * Opens the compiled help through Qt Help and shows it in one window. OpenHelpCollection prepares
 * a collection in the cache folder, wiping and rebuilding it when the help file's stamp changes;
 * openEngine opens a QHelpEngine on that collection, and only when that succeeds does the
 * constructor build the contents, index and search tabs and the page pane. Every way of choosing a
 * page ends in setSource on the HelpBrowser: contents, index, search result, button or showTopic.
 * The browser takes qthelp pages from the engine and sends web and mail links to the desktop.
 * Without an engine, showTopic and search do nothing.
 */
#include "help/help_viewer.h"

#include "shell/help_topics.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QSqlDatabase>
#include <QTabWidget>
#include <QVBoxLayout>

namespace odavo {

namespace {

constexpr const char* kHelpNamespace = "nl.odavo.lite";
constexpr const char* kHelpFolder = "doc";

// What the cached collection and search index were built from: a rebuilt or
// moved help file makes them stale.
QString HelpFileStamp(const QString& helpFile)
{
    // Absolute path, size in bytes and modification time in milliseconds, joined by '|'; a file of
    // 52311 bytes gives its path, then |52311|, then the time. A change in any of the three gives
    // another stamp and so a rebuild.
    const QFileInfo info(helpFile);
    return info.absoluteFilePath() + QLatin1Char('|') + QString::number(info.size()) + QLatin1Char('|') +
           QString::number(info.lastModified().toMSecsSinceEpoch());
}

QString ReadText(const QString& file)
{
    QFile f(file);
    // A missing or unreadable file gives an empty string, which never equals a stamp because a
    // stamp always holds two '|', so the first start always builds the cache.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool IsExternal(const QUrl& url)
{
    const QString scheme = url.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("mailto");
}

}  // namespace

// --- Browser ---------------------------------------------------------------------

HelpBrowser::HelpBrowser(QHelpEngine* engine, QWidget* parent) : QTextBrowser(parent), m_engine(engine)
{
    // Clicked links go through setSource and so through doSetSource below; QTextBrowser is told
    // not to open outside links itself, so the filtering there decides.
    setOpenLinks(true);
    setOpenExternalLinks(false);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    // qthelp resources are read from the compiled help; anything else falls back to QTextBrowser's
    // own loading.
    if (name.scheme() == QLatin1String("qthelp"))
        return m_engine->fileData(name);
    return QTextBrowser::loadResource(type, name);
}

void HelpBrowser::doSetSource(const QUrl& url, QTextDocument::ResourceType type)
{
    // A page never loads anything from outside the help; web and mail links
    // go to the desktop as one address.
    if (IsExternal(url)) {
        // An invalid web or mail address is dropped without a message; either way the browser
        // keeps its current page.
        if (url.isValid())
            QDesktopServices::openUrl(url);
        return;
    }
    // Any other absolute scheme, such as file, is ignored and the page stays; relative addresses
    // pass on to QTextBrowser.
    if (url.scheme() != QLatin1String("qthelp") && !url.isRelative())
        return;
    QTextBrowser::doSetSource(url, type);
}

// --- Viewer ----------------------------------------------------------------------

HelpViewer::HelpViewer(const QString& helpFile, const QString& cacheFolder, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Odavo Lite - Help"));
    setWindowFlag(Qt::Window);
    resize(960, 640);

    // On failure the constructor stops here: no tabs, browser or connections exist, m_tabs and
    // m_browser stay null, so callers must check isUsable first.
    m_usable = openEngine(helpFile, cacheFolder);
    if (!m_usable)
        return;

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabHelp"));

    QHelpContentWidget* contents = m_engine->contentWidget();
    contents->setObjectName(QStringLiteral("tvwInhoud"));
    m_tabs->addTab(contents, QStringLiteral("Inhoud"));

    auto* indexPage = new QWidget(m_tabs);
    auto* indexLayout = new QVBoxLayout(indexPage);
    auto* indexLabel = new QLabel(QStringLiteral("&Zoek het trefwoord:"), indexPage);
    m_indexFilter = new QLineEdit(indexPage);
    m_indexFilter->setObjectName(QStringLiteral("txtIndex"));
    indexLabel->setBuddy(m_indexFilter);
    QHelpIndexWidget* index = m_engine->indexWidget();
    index->setObjectName(QStringLiteral("lstIndex"));
    indexLayout->addWidget(indexLabel);
    indexLayout->addWidget(m_indexFilter);
    indexLayout->addWidget(index);
    m_tabs->addTab(indexPage, QStringLiteral("Index"));

    auto* searchPage = new QWidget(m_tabs);
    auto* searchLayout = new QVBoxLayout(searchPage);
    QHelpSearchEngine* searchEngine = m_engine->searchEngine();
    searchEngine->queryWidget()->setObjectName(QStringLiteral("fraZoekvraag"));
    searchEngine->resultWidget()->setObjectName(QStringLiteral("lstZoekresultaten"));
    searchLayout->addWidget(searchEngine->queryWidget());
    searchLayout->addWidget(searchEngine->resultWidget(), 1);
    m_tabs->addTab(searchPage, QStringLiteral("Zoeken"));

    m_browser = new HelpBrowser(m_engine, this);
    m_browser->setObjectName(QStringLiteral("txtPage"));
    // The pages share one style sheet; the rich-text engine does not follow
    // their <link> to it.
    m_browser->document()->setDefaultStyleSheet(QString::fromUtf8(m_engine->fileData(
        QUrl(QStringLiteral("qthelp://%1/%2/style.css").arg(QLatin1String(kHelpNamespace), QLatin1String(kHelpFolder))))));

    auto* pagePane = new QWidget(this);
    auto* pageLayout = new QVBoxLayout(pagePane);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    auto* back = new QPushButton(QStringLiteral("< &Vorige"), pagePane);
    back->setObjectName(QStringLiteral("cmdVorige"));
    auto* forward = new QPushButton(QStringLiteral("V&olgende >"), pagePane);
    forward->setObjectName(QStringLiteral("cmdVolgende"));
    auto* home = new QPushButton(QStringLiteral("&Inhoud"), pagePane);
    home->setObjectName(QStringLiteral("cmdInhoud"));
    back->setEnabled(false);
    forward->setEnabled(false);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addWidget(home);
    buttons->addStretch(1);
    pageLayout->addLayout(buttons);
    pageLayout->addWidget(m_browser, 1);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_tabs);
    splitter->addWidget(pagePane);
    splitter->setStretchFactor(1, 1);
    // 280 plus 680 fills the 960-wide window, contents on the left and page on the right; only the
    // page grows on resize.
    splitter->setSizes({280, 680});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);

    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(home, &QPushButton::clicked, this, [this] { showTopic(kHelpContentsTopic); });
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);

    connect(contents, &QHelpContentWidget::linkActivated, m_browser,
            [this](const QUrl& url) { m_browser->setSource(url); });
    // The contents follow the page shown, also one opened by a link.
    auto markInContents = [contents](const QUrl& url) {
        // A page not in the contents tree gives an invalid index and leaves the selection as it
        // is.
        const QModelIndex found = contents->indexOf(url);
        if (!found.isValid())
            return;
        // The parent is expanded so the entry is visible even inside a collapsed chapter.
        contents->expand(found.parent());
        contents->setCurrentIndex(found);
        contents->scrollTo(found);
    };
    connect(m_browser, &QTextBrowser::sourceChanged, this, markInContents);
    connect(m_indexFilter, &QLineEdit::textChanged, index, [index](const QString& text) { index->filterIndices(text); });
    connect(m_indexFilter, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
    connect(index, &QHelpIndexWidget::documentActivated, m_browser,
            [this](const QHelpLink& document, const QString&) { m_browser->setSource(document.url); });
    // A keyword with several pages opens the first of them; an empty list does nothing.
    connect(index, &QHelpIndexWidget::documentsActivated, m_browser,
            [this](const QList<QHelpLink>& documents, const QString&) {
                if (!documents.isEmpty())
                    m_browser->setSource(documents.first().url);
            });
    connect(searchEngine->queryWidget(), &QHelpSearchQueryWidget::search, searchEngine,
            [searchEngine] { searchEngine->search(searchEngine->queryWidget()->searchInput()); });
    connect(searchEngine->resultWidget(), &QHelpSearchResultWidget::requestShowLink, m_browser,
            [this](const QUrl& url) { m_browser->setSource(url); });

    // The contents and index fill in the background once the engine is set up.
    m_engine->setupData();
    // The first page can be shown before the contents model exists, so once it is built the top
    // level is expanded and the current page marked.
    connect(m_engine->contentModel(), &QHelpContentModel::contentsCreated, contents, [this, contents, markInContents] {
        contents->expandToDepth(0);
        markInContents(m_browser->source());
    });
}

HelpViewer::~HelpViewer() = default;

bool HelpViewer::openEngine(const QString& helpFile, const QString& cacheFolder)
{
    // When opening fails, the message for the user lands in m_error for errorText.
    const QString collection = OpenHelpCollection(helpFile, cacheFolder, m_error);
    if (collection.isEmpty())
        return false;
    m_engine = new QHelpEngine(collection, this);
    // Writable, so the search engine can store its index beside the collection.
    m_engine->setReadOnly(false);
    // Created before the set-up so it indexes what is not indexed yet.
    m_engine->searchEngine();
    return true;
}

// Steps run in a set order: driver check, namespace check, stamp check that may wipe the folder,
// folder creation, registration, and last the new stamp. Each failure returns an empty path with
// the message in error.
QString OpenHelpCollection(const QString& helpFile, const QString& cacheFolder, QString& error)
{
    // Qt Help keeps its collection in SQLite; without Qt's driver for it
    // every attempt below fails with a message that explains nothing.
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        error = QString::fromStdString(HelpDatabaseDriverMissingMessage(helpFile.toStdString()));
        return {};
    }
    const auto cannotOpen = [&error, &helpFile](const QString& reason) {
        error = QString::fromStdString(HelpCannotOpenMessage(helpFile.toStdString(), reason.toStdString()));
        return QString();
    };
    // A file with another namespace, or one Qt cannot read, is refused before anything in the
    // cache folder is touched.
    if (QHelpEngineCore::namespaceName(helpFile) != QLatin1String(kHelpNamespace))
        return cannotOpen(QStringLiteral("Het bestand is geen hulpbestand van Odavo Lite."));
    // The collection lives in a folder of our own, so the installed help may
    // stay read-only while the search index is written beside the collection.
    const QString stampFile = cacheFolder + QStringLiteral("/stamp");
    const QString stamp = HelpFileStamp(helpFile);
    // A stale or missing stamp removes the whole folder, old collection and search index included,
    // so both are made afresh from the current file.
    if (ReadText(stampFile) != stamp)
        QDir(cacheFolder).removeRecursively();
    if (!QDir().mkpath(cacheFolder))
        return cannotOpen(QStringLiteral("De map voor de hulp kon niet worden gemaakt: ") + cacheFolder);
    const QString collection = cacheFolder + QStringLiteral("/odavo.qhc");
    {
        // This engine closes at the end of the block, before the caller opens its own QHelpEngine
        // on the same collection file.
        QHelpEngineCore core(collection);
        core.setReadOnly(false);
        if (!core.setupData())
            return cannotOpen(core.error());
        // Registration runs only when the namespace is not yet in the collection: always after a
        // wipe, skipped while the stamp is unchanged.
        if (!core.registeredDocumentations().contains(QLatin1String(kHelpNamespace)) &&
            !core.registerDocumentation(helpFile))
            return cannotOpen(core.error());
    }
    // The stamp is written only after a successful registration; if writing it fails the help
    // still opens and the next start rebuilds.
    QFile out(stampFile);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(stamp.toUtf8());
    return collection;
}

QUrl HelpViewer::TopicUrl(int topic)
{
    // HelpPageFile decides which page file a topic maps to; this only places it in the help's
    // namespace and folder.
    return QUrl(QStringLiteral("qthelp://%1/%2/%3")
                    .arg(QLatin1String(kHelpNamespace), QLatin1String(kHelpFolder),
                         QString::fromStdString(HelpPageFile(topic))));
}

void HelpViewer::showTopic(int topic)
{
    if (!m_usable)
        return;
    QUrl url = TopicUrl(topic);
    // Empty data means the page is not in the help; the contents page is shown instead.
    if (m_engine->fileData(url).isEmpty())
        url = TopicUrl(kHelpContentsTopic);
    m_browser->setSource(url);
}

void HelpViewer::search(const QString& text)
{
    if (!m_usable)
        return;
    // Tab 2 is Zoeken, the third tab added in the constructor; the input is filled too so the
    // query shows what was searched.
    m_tabs->setCurrentIndex(2);
    m_engine->searchEngine()->queryWidget()->setSearchInput(text);
    m_engine->searchEngine()->search(text);
}

}  // namespace odavo
