/*
 * Exercises the help in both of its forms: a HelpViewer built in this process from the compiled
 * help file, and the separate help program that ShowHelpTopic starts and HelpProgramNow reports on
 * through its process id, count of shown pages and last page. Tests check each topic's page, title
 * and links, the fallback to the contents page, one shared help process and its restart after a
 * crash, full-text search, the messages for a missing, broken or unopenable help file, the
 * program's --check mode, and the help buttons, F1 key and help menu of the windows. The help
 * program is shared by the whole test process, so TearDown closes it and restores the default
 * program and ODAVO_SHARE after every test. WaitFor and NextShownPage turn the asynchronous help
 * into checks by polling the event loop.
 */
#include "ui/help.h"

#include "foundation/messages.h"
#include "shell/help_commands.h"
#include "shell/help_topics.h"
#include "shell/main_window.h"
#include "scripted_presenter.h"
#include "test_env.h"
#include "backup/backup_window.h"
#include "exchange/export_windows.h"
#include "options/options_window.h"
#include "reminders/add_reminder_window.h"
#include "reminders/reminder_list_window.h"
#include "trips/trip_costs_window.h"
#include "help/help_viewer.h"
#include "ui/help_topic.h"
#include "vehicles/new_vehicle_wizard.h"
#include "vehicles/removal_options_window.h"
#include "vehicles/vehicle_manager_window.h"
#include "vehicles/vehicle_settings_window.h"
#include "ui/message_window.h"
#include "ui/web_links.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpSearchEngine>
#include <QFile>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>

namespace odavo {
namespace {

// Runs events until `done` holds or a few seconds passed.
bool WaitFor(const std::function<bool()>& done, int milliseconds = 8000)
{
    // Events are processed in slices of at most 50 ms; done() is evaluated once more at the end,
    // so a timeout returns false and a success just at the deadline still returns true.
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

QString ShownPage(const HelpViewer* viewer)
{
    return viewer->browser()->source().fileName();
}

// The page the help program reports for the next request: waits until it
// has shown one more page than before.
QString NextShownPage(const std::function<void()>& request)
{
    // Counting shown pages rather than comparing the last page detects a repeat of the same page,
    // as when several unknown numbers each fall back to t1000.html.
    const int before = HelpProgramNow().shownPages;
    request();
    WaitFor([before] { return HelpProgramNow().shownPages > before; });
    // After a timeout lastPage is still the earlier page, so the caller's comparison fails.
    return HelpProgramNow().lastPage;
}

class HelpTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The help program outlives a single test; closing it and resetting the program path and
        // ODAVO_SHARE keep one test's help from serving the next.
        CloseHelp();
        SetHelpProgram({});
        unsetenv("ODAVO_SHARE");
    }
    // The viewer as the help program makes it, in this process.
    std::unique_ptr<HelpViewer> makeViewer()
    {
        const std::filesystem::path file = FindHelpFile();
        EXPECT_FALSE(file.empty());
        // The viewer's cache folder lies inside the test environment, so the collection built from
        // the help file is written there.
        return std::make_unique<HelpViewer>(QString::fromStdString(file.string()),
                                            QString::fromStdString((env.cacheFolder() / "help").string()));
    }
    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
};

void CollectPages(QHelpContentModel* model, const QModelIndex& parent, std::set<QString>& pages)
{
    // Depth-first walk over the contents tree, collecting page file names at every level, since a
    // page may be listed only under a sub-chapter.
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (QHelpContentItem* item = model->contentItemAt(index))
            pages.insert(item->url().fileName());
        CollectPages(model, index, pages);
    }
}

TEST_F(HelpTest, EveryTopicHasItsPageWithItsTitleAndTheContentsReachEveryPage)
{
    const std::unique_ptr<HelpViewer> owned = makeViewer();
    HelpViewer* viewer = owned.get();
    viewer->showTopic(kHelpContentsTopic);
    ASSERT_TRUE(viewer->isUsable()) << viewer->errorText().toStdString();
    EXPECT_TRUE(presenter.messages().empty());

    QHelpContentModel* model = viewer->engine()->contentModel();
    // The content model is filled asynchronously; without this wait the set of reachable pages
    // would stay empty.
    ASSERT_TRUE(WaitFor([model] { return !model->isCreatingContents() && model->rowCount() > 0; }));
    std::set<QString> reachable;
    CollectPages(model, QModelIndex(), reachable);

    for (const HelpTopic& topic : HelpTopics()) {
        const QUrl url = HelpViewer::TopicUrl(topic.number);
        const QString html = QString::fromUtf8(viewer->engine()->fileData(url));
        SCOPED_TRACE(topic.number);
        ASSERT_FALSE(html.isEmpty()) << "no page " << url.toString().toStdString();
        const QString title = QString::fromUtf8(topic.title.data(), static_cast<qsizetype>(topic.title.size()));
        // A title containing characters such as "&" may be stored escaped or literally, so either
        // form passes.
        EXPECT_TRUE(html.contains("<title>" + title.toHtmlEscaped() + "</title>") ||
                    html.contains("<title>" + title + "</title>"))
            << "title of " << topic.number;
        EXPECT_TRUE(reachable.count(url.fileName())) << "not in the contents: " << topic.number;
        // A page links only to pages that exist.
        static const QRegularExpression link(QStringLiteral("href=\"(t\\d+\\.html)"));
        for (auto match = link.globalMatch(html); match.hasNext();) {
            const QString target = match.next().captured(1);
            EXPECT_FALSE(viewer->engine()->fileData(url.resolved(QUrl(target))).isEmpty())
                << topic.number << " links to a missing " << target.toStdString();
        }
    }
}

TEST_F(HelpTest, ATopicOpensItsPageAndAnUnknownNumberTheContents)
{
    const std::unique_ptr<HelpViewer> viewer = makeViewer();
    ASSERT_TRUE(viewer->isUsable()) << viewer->errorText().toStdString();
    viewer->showTopic(7300);
    EXPECT_EQ(ShownPage(viewer.get()), "t7300.html");
    EXPECT_TRUE(viewer->browser()->toPlainText().contains("Voertuiggegevens"));
    // Zero, negative and unknown numbers all fall back to the contents page t1000.html.
    for (int unknown : {0, -5, 4242, 99999}) {
        viewer->showTopic(unknown);
        EXPECT_EQ(ShownPage(viewer.get()), "t1000.html") << unknown;
    }
}

TEST_F(HelpTest, TheHelpProgramShowsEveryTopicAskedForInOneProcess)
{
    EXPECT_EQ(NextShownPage([] { ShowHelpTopic(7300); }), "t7300.html");
    const qint64 help = HelpProgramNow().processId;
    ASSERT_NE(help, 0);
    // A nonzero id that is not this test's own shows the pages come from a separate help program.
    EXPECT_NE(help, QCoreApplication::applicationPid());
    for (int unknown : {0, -5, 4242, 99999}) {
        EXPECT_EQ(NextShownPage([unknown] { ShowHelpTopic(unknown); }), "t1000.html") << unknown;
        // Every later request goes to the same process as the first.
        EXPECT_EQ(HelpProgramNow().processId, help) << "one help program for the program";
    }
    // A window name maps to its topic, so frmCarSettings opens t7300.html.
    EXPECT_EQ(NextShownPage([] { ShowWindowHelp(QStringLiteral("frmCarSettings")); }), "t7300.html");
    EXPECT_TRUE(presenter.messages().empty());

    // The help ends with the program's end of it.
    CloseHelp();
    EXPECT_EQ(HelpProgramNow().processId, 0);
    // CloseHelp clears the reported id and ends the process; kill with signal 0 only tests whether
    // the process exists, and fails once it is gone.
    EXPECT_NE(::kill(static_cast<pid_t>(help), 0), 0);
}

TEST_F(HelpTest, AHelpThatCrashesCostsTheProgramNothingAndTheNextRequestStartsItAgain)
{
    EXPECT_EQ(NextShownPage([] { ShowHelpTopic(5012); }), "t5012.html");
    const qint64 first = HelpProgramNow().processId;
    ASSERT_NE(first, 0);
    // Killed outright: a sanitizer built into the help program would turn a
    // segmentation fault into an ordinary exit of its own.
    ::kill(static_cast<pid_t>(first), SIGKILL);
    // Waits until the crash is noticed; it goes to logfile.txt in the program folder and not to a
    // message.
    ASSERT_TRUE(WaitFor([] { return HelpProgramNow().processId == 0; }));
    EXPECT_TRUE(presenter.messages().empty()) << "a crash of the help is logged, not shown";
    EXPECT_NE(test::ReadAll(env.programFolder() / "logfile.txt").find("odavo-help) is onverwacht gestopt"),
              std::string::npos);

    EXPECT_EQ(NextShownPage([] { ShowHelpTopic(5016); }), "t5016.html");
    EXPECT_NE(HelpProgramNow().processId, 0);
    // The next request starts a new process, so its id differs from the killed one.
    EXPECT_NE(HelpProgramNow().processId, first);
}

TEST_F(HelpTest, FullTextSearchFindsThePagesOfAWord)
{
    const std::unique_ptr<HelpViewer> owned = makeViewer();
    HelpViewer* viewer = owned.get();
    viewer->showTopic(kHelpContentsTopic);
    QHelpSearchEngine* search = viewer->engine()->searchEngine();
    bool indexed = false;
    QObject::connect(search, &QHelpSearchEngine::indexingFinished, viewer, [&indexed] { indexed = true; });
    // The index may have been finished before the connection.
    WaitFor([&indexed] { return indexed; }, 5000);

    // -1 means no searchingFinished yet, as distinct from a search with zero hits.
    int found = -1;
    QObject::connect(search, &QHelpSearchEngine::searchingFinished, viewer, [&found](int count) { found = count; });
    viewer->search(QStringLiteral("kilometerstand"));
    ASSERT_TRUE(WaitFor([&found] { return found >= 0; }));
    EXPECT_GT(found, 0);
    EXPECT_EQ(viewer->tabs()->currentIndex(), 2);
    bool fuelPage = false;
    // Fetches all found results from the first and looks for t3100.html among them.
    for (const QHelpSearchResult& result : search->searchResults(0, found))
        fuelPage = fuelPage || result.url().fileName() == "t3100.html";
    EXPECT_TRUE(fuelPage);
}

TEST_F(HelpTest, WithoutTheCompiledHelpTheMessageNamesWhereItWasLookedFor)
{
    const std::filesystem::path share = env.root() / "leeg";
    std::filesystem::create_directories(share);
    // ODAVO_SHARE pointing at an empty folder means neither place the message lists holds the help
    // file.
    setenv("ODAVO_SHARE", share.c_str(), 1);

    ShowHelpTopic(9998);
    EXPECT_EQ(HelpProgramNow().processId, 0) << "nothing to start the help program for";
    ASSERT_EQ(presenter.messages().size(), 1u);
    const Message& shown = presenter.last();
    EXPECT_EQ(shown.buttons, kButtonsOk);
    EXPECT_EQ(shown.icon, kIconInformation);
    EXPECT_EQ(shown.title, "Odavo Lite");
    // The message offers no help topic of its own.
    EXPECT_EQ(shown.helpTopic, 0);
    // The text lists the share folder's help/odavo.qch, then the program folder's odavo.qch, with
    // CRLF line breaks throughout.
    const std::string expected = "Het hulpbestand odavo.qch is niet gevonden:\r\n" +
                                 (share / "help" / "odavo.qch").string() + "\r\n" +
                                 (env.programFolder() / "odavo.qch").string() +
                                 "\r\n\r\nOplossingen:\r\n-Indien het bestand op de vaste schijf staat, verplaats "
                                 "het naar de map: " +
                                 env.programFolder().string() +
                                 "\r\n-Indien het bestand niet op de vaste schijf staat dient u Odavo opnieuw te "
                                 "installeren.";
    EXPECT_EQ(shown.text, expected);
}

TEST_F(HelpTest, AHelpFileThatIsNoCompiledHelpIsReportedNotShown)
{
    const std::filesystem::path share = env.root() / "kapot";
    std::filesystem::create_directories(share / "help");
    // An HTML file under the expected name is found but cannot be opened as compiled help.
    test::WriteAll(share / "help" / "odavo.qch", "<html>geen hulp</html>");
    setenv("ODAVO_SHARE", share.c_str(), 1);

    ShowHelpTopic(1000);
    // This message arrives asynchronously, so the test waits for it before counting messages.
    ASSERT_TRUE(WaitFor([this] { return !presenter.messages().empty(); }));
    EXPECT_EQ(HelpProgramNow().processId, 0);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text.find("niet gevonden"), std::string::npos) << "the file was found";
    // rfind from position 0 can match only at the start, making this a prefix check on the
    // message.
    EXPECT_EQ(presenter.last().text.rfind("Het hulpbestand odavo.qch kan niet worden geopend:\r\n" +
                                              (share / "help" / "odavo.qch").string() + "\r\n",
                                          0),
              0u)
        << presenter.last().text;
}

// Qt's SQLite driver hidden from a copy of the help program, as on a system
// without the package: the help file is there but cannot be opened.
class HelpWithoutSqlDriverTest : public HelpTest {
protected:
    void SetUp() override
    {
        const QString folder = QString::fromStdString((env.root() / "bin").string());
        // An empty plugins folder, with qt.conf beside the copied program pointing at it, keeps
        // the SQLite driver from being found.
        QDir().mkpath(folder + QStringLiteral("/plugins"));
        m_program = folder + QStringLiteral("/odavo-help");
        ASSERT_TRUE(QFile::copy(QStringLiteral(ODAVO_HELP_PROGRAM_PATH), m_program));
        QFile conf(folder + QStringLiteral("/qt.conf"));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write("[Paths]\nPlugins = plugins\n");
        conf.close();
        // The window system is still found.
        qputenv("QT_QPA_PLATFORM_PLUGIN_PATH",
                (QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms")).toLocal8Bit());
    }
    void TearDown() override
    {
        qunsetenv("QT_QPA_PLATFORM_PLUGIN_PATH");
        // The base TearDown still closes the help and resets the program path.
        HelpTest::TearDown();
    }
    QString m_program;
};

TEST_F(HelpWithoutSqlDriverTest, TheMessageSaysTheFileIsThereAndNamesThePackageToInstall)
{
    const std::string file = FindHelpFile().string();
    const std::string expected = "Het hulpbestand odavo.qch is gevonden, maar kan niet worden geopend:\r\n" + file +
                                 "\r\n\r\nDe hulp heeft het SQLite-stuurprogramma van Qt nodig, en dat is niet "
                                 "geïnstalleerd.\r\n\r\nOplossing:\r\n-Installeer het pakket libqt6sql6-sqlite "
                                 "(bijvoorbeeld met: sudo apt install libqt6sql6-sqlite) en open de hulp opnieuw.";

    // Routes help requests to the copy without the driver.
    SetHelpProgram(m_program);
    ShowHelpTopic(1000);
    ASSERT_TRUE(WaitFor([this] { return !presenter.messages().empty(); }));
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, expected);
    EXPECT_EQ(presenter.last().icon, kIconInformation);
    EXPECT_EQ(presenter.last().title, "Odavo Lite");

    // The installation check without a window says the same and fails.
    QProcess check;
    check.start(m_program, {QStringLiteral("--check"), QString::fromStdString(file)});
    ASSERT_TRUE(check.waitForFinished(15000));
    // In --check mode the same text goes to standard output after "fout", with exit code 3.
    EXPECT_EQ(check.exitCode(), 3);
    EXPECT_EQ(check.readAllStandardOutput().toStdString(), "fout\n" + expected + "\n");
}

TEST_F(HelpTest, TheInstallationCheckOpensTheCollectionWithoutAWindow)
{
    QProcess check;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without the platform and display variables the check must succeed with no window system.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    check.setProcessEnvironment(environment);
    check.start(QStringLiteral(ODAVO_HELP_PROGRAM_PATH),
                {QStringLiteral("--check"), QString::fromStdString(FindHelpFile().string())});
    ASSERT_TRUE(check.waitForFinished(15000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
    // A successful check leaves the collection odavo.qhc in the help cache.
    EXPECT_TRUE(std::filesystem::exists(env.cacheFolder() / "help" / "odavo.qhc"));

    QProcess wrong;
    wrong.start(QStringLiteral(ODAVO_HELP_PROGRAM_PATH), {QStringLiteral("--check")});
    ASSERT_TRUE(wrong.waitForFinished(15000));
    // Without a file argument the check exits with code 2.
    EXPECT_EQ(wrong.exitCode(), 2) << "no help file named";
}

TEST_F(HelpTest, TheMessageWindowsHelpButtonOpensTheMessagesTopicAndStaysOpen)
{
    Message message;
    message.text = "Indien dit een nieuw voertuig betreft wordt u aangeraden een nulboeking in te voeren.";
    message.helpTopic = 4006;
    MessageWindow window(message);
    window.show();
    QPushButton* help = window.button(MessageButton::Help);
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->isVisible());
    EXPECT_EQ(NextShownPage([help] { help->click(); }), "t4006.html");
    // An answer of 0 shows the help button did not close the message.
    EXPECT_EQ(window.answer(), 0) << "Help leaves the message open";
}

TEST_F(HelpTest, F1InAWindowOpensTheTopicItGivesAtThatMoment)
{
    QWidget window;
    int topic = 5012;
    // The callback is asked for the topic at each press, so changing topic later changes the page
    // shown.
    InstallHelpKey(&window, [&topic] { return topic; });
    window.show();
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(&window, &override);
    EXPECT_TRUE(override.isAccepted()) << "F1 is claimed before a menu shortcut can take it";
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    EXPECT_EQ(NextShownPage([&window, &press] { QApplication::sendEvent(&window, &press); }), "t5012.html");
    topic = 5016;
    EXPECT_EQ(NextShownPage([&window, &press] { QApplication::sendEvent(&window, &press); }), "t5016.html");
}

TEST_F(HelpTest, HelpMenuEntriesOpenTheirTopicsAndTheWebEntriesTheirPages)
{
    setenv("ODAVO_WEB_ADDRESS", "https://www.voorbeeld.test/", 1);
    setenv("ODAVO_SUPPORT_MAIL", "hulp@voorbeeld.test", 1);
    std::vector<QUrl> opened;
    // URLs are collected here instead of being opened in a browser.
    SetUrlOpener([&opened](const QUrl& url) { opened.push_back(url); });
    MainWindow window;
    ConnectHelpCommands(window);
    window.setStarting(false);

    const std::pair<const char*, const char*> topics[] = {
        {"dxpMnuHelp_Helponderwerpen", "t1000.html"},
        {"dxpTbr_Help", "t1000.html"},
        {"dxpMnuHelpOndersteuning_Informatie", "t9998.html"},
        {"dxpMnuExtra_Sjablonen", "t9990.html"},
    };
    for (const auto& [key, page] : topics) {
        bool ran = false;
        // Each topic command shows its page in the help program, and runCommand returns true when
        // it handled the command.
        EXPECT_EQ(NextShownPage([&] { ran = window.runCommand(key); }), page) << key;
        EXPECT_TRUE(ran) << key;
    }
    for (const char* key : {"dxpMnuHelp_Updateinformatie", "dxpMnuHelpOdavoopinternet_Odavointernetsite",
                            "dxpTbr_Odavointernetsite", "dxpMnuHelpOdavoopinternet_Laatstenieuws",
                            "dxpHelpOndersteuning_Bericht"})
        EXPECT_TRUE(window.runCommand(key)) << key;
    ASSERT_EQ(opened.size(), 5u);
    EXPECT_EQ(opened[0].toString(), "https://www.voorbeeld.test/Update/");
    EXPECT_EQ(opened[1].toString(), "https://www.voorbeeld.test");
    EXPECT_EQ(opened[2].toString(), "https://www.voorbeeld.test");
    EXPECT_EQ(opened[3].toString(), "https://www.voorbeeld.test/Nieuws");
    EXPECT_EQ(opened[4].scheme(), "mailto");
    EXPECT_EQ(opened[4].path(), "hulp@voorbeeld.test");
    SetUrlOpener({});
    unsetenv("ODAVO_WEB_ADDRESS");
    unsetenv("ODAVO_SUPPORT_MAIL");
}

TEST_F(HelpTest, WithoutWebAddressTheWebEntriesAreDisabledAndSayWhy)
{
    // Empty values count as no web address and no support mail.
    setenv("ODAVO_WEB_ADDRESS", "", 1);
    setenv("ODAVO_SUPPORT_MAIL", "", 1);
    MainWindow window;
    ConnectHelpCommands(window);
    window.setStarting(false);
    for (const char* key : {"dxpMnuHelp_Updateinformatie", "dxpMnuHelpOdavoopinternet_Odavointernetsite",
                            "dxpTbr_Odavointernetsite", "dxpMnuHelpOdavoopinternet_Laatstenieuws",
                            "dxpHelpOndersteuning_Bericht"}) {
        QAction* action = window.commandAction(key);
        ASSERT_NE(action, nullptr) << key;
        EXPECT_FALSE(action->isEnabled()) << key;
        // The tooltip gives the reason the entry is off, and runCommand refuses it.
        EXPECT_TRUE(action->toolTip().startsWith("Deze versie van Odavo Lite kent geen")) << key;
        EXPECT_FALSE(window.runCommand(key)) << key;
    }
    // Help topics and About do not depend on the web address and stay enabled.
    EXPECT_TRUE(window.commandAction("dxpMnuHelp_Helponderwerpen")->isEnabled());
    EXPECT_TRUE(window.commandAction("dxpMnuHelp_OverOdavo")->isEnabled());
    unsetenv("ODAVO_WEB_ADDRESS");
    unsetenv("ODAVO_SUPPORT_MAIL");
}

TEST_F(HelpTest, EveryWindowsHelpButtonAsksForATopicWithAPageOfItsOwn)
{
    std::vector<int> asked;
    // The handler records each topic instead of starting the help program.
    SetHelpTopicHandler([&asked](int topic) { asked.push_back(topic); });
    auto clickHelp = [&asked](QWidget& window) {
        auto* help = window.findChild<QPushButton*>(QStringLiteral("cmdHelp"));
        EXPECT_NE(help, nullptr) << window.objectName().toStdString();
        if (!help)
            return 0;
        EXPECT_TRUE(help->isEnabled()) << window.objectName().toStdString();
        asked.clear();
        help->click();
        // Returns 0 when the window has no help button and -1 when the click asked for no topic or
        // for more than one.
        return asked.size() == 1 ? asked.front() : -1;
    };
    const std::filesystem::path data = env.dataFolder();
    std::filesystem::create_directories(data);
    VehicleManagerWindow manager(VehicleManagerHooks{});
    EXPECT_EQ(clickHelp(manager), 7100);
    RemovalOptionsWindow removal;
    EXPECT_EQ(clickHelp(removal), 8000);
    NewVehicleWizard wizard(data, QStringLiteral("Odavo"));
    EXPECT_EQ(clickHelp(wizard), 7200);
    VehicleSettingsWindow settings(VehicleSettingsHooks{});
    EXPECT_EQ(clickHelp(settings), 7300);
    OptionsWindow options;
    EXPECT_EQ(clickHelp(options), 9300);
    ReminderListWindow reminders(data / "golf", false);
    EXPECT_EQ(clickHelp(reminders), 8100);
    AddReminderWindow addReminder(data / "golf", false);
    EXPECT_EQ(clickHelp(addReminder), 8100);
    TripCostsWindow tripCosts(TripCostFields{}, false);
    EXPECT_EQ(clickHelp(tripCosts), 4300);
    ExportOptionsWindow exportOptions;
    EXPECT_EQ(clickHelp(exportOptions), 4500);
    CsvExportWindow csvExport(data / "golf", "golf");
    EXPECT_EQ(clickHelp(csvExport), 4500);
    BackupWindow backup({});
    EXPECT_EQ(clickHelp(backup), 9100);
    SetHelpTopicHandler({});
    // Every topic asked for must also be in the topic list, whose pages the first test checks.
    for (int topic : {7100, 8000, 7200, 7300, 9300, 8100, 4300, 4500, 9100})
        EXPECT_NE(FindHelpTopic(topic), nullptr) << topic;
}

}  // namespace
}  // namespace odavo
