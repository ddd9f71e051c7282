#include "shell/app_startup.h"

#include "reports/report_window.h"

#include "foundation/clock.h"
#include "foundation/ini_file.h"
#include "foundation/log.h"
#include "foundation/folder_lock.h"
#include "foundation/paths.h"
#include "foundation/program_end.h"
#include "foundation/program_settings.h"
#include "foundation/settings.h"
#include "scripted_presenter.h"
#include "shell/main_window.h"
#include "shell/signal_shutdown.h"
#include "shell/startup_window.h"
#include "store/active_vehicle.h"
#include "store/fuel_record.h"
#include "store/reminder_record.h"
#include "store/open_vehicle.h"
#include "store/vehicle_config.h"
#include "test_env.h"
#include "typing.h"
#include "ui/message_window.h"
#include "ui/qt_message_presenter.h"
#include "ui/session_end.h"
#include "vehicles/car_folder_dialog.h"
#include "vehicles/car_folder_scope_dialog.h"
#include "vehicles/data_folder_choice.h"
#include "vehicles/new_vehicle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QTest>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

namespace odavo {
namespace {
namespace fs = std::filesystem;
using test::TypeInto;

class StartupAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearActiveVehicleFields();
        SetActiveDataFolder({});
    }
    void TearDown() override
    {
        ClearActiveVehicleFields();
        SetActiveDataFolder({});
    }

    void makeVehicle(const std::string& name, const std::string& description)
    {
        // A profile that has run before: the vehicle is made in euros.
        WriteFirstRunDefaults();
        NewVehicleInput in;
        in.shortName = name;
        in.fullName = description;
        in.licencePlate = "ab-12-cd";
        in.owner = "Jan Jansen";
        ASSERT_TRUE(CreateNewVehicle(env.dataFolder(), in).created);
        // As if this process were a program that closed it: the program
        // started by a test finds it free.
        LeaveNoVehicle();
        SetActiveDataFolder({});
        WriteFirstRunDefaults();
        SaveOdavoValues({{"Settings", "CarFolder", env.dataFolder().string()}, {"Settings", "ActiveCar", name}});
    }

    // Runs the start-up with the real windows, as the program does.
    StartupResult startWith(MainWindow& window, const std::string& arguments = "")
    {
        StartWindow start;
        AppStartupUi ui(window, &start);
        StartupResult r = RunStartWindow(ParseCommandLine(arguments), ui);
        EXPECT_FALSE(start.isVisible());
        return r;
    }

    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
};

TEST_F(StartupAppTest, MainWindowShowsTheOpenedVehicle)
{
    makeVehicle("golf", "Volkswagen Golf");
    MainWindow window;
    StartupResult r = startWith(window);
    EXPECT_FALSE(r.exit);
    EXPECT_TRUE(presenter.messages().empty());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Odavo Lite - Volkswagen Golf [actief]");
    EXPECT_EQ(window.findChild<QLabel*>("sbrStatusBarPanel1")->text(), "AB-12-CD");
    EXPECT_EQ(window.findChild<QLabel*>("sbrStatusBarPanel2")->text(), "Jan Jansen");
    EXPECT_EQ(window.property(kApplicationTag).toInt(), 1);
    EXPECT_TRUE(window.commandState().vehicleActive);
    EXPECT_FALSE(window.commandState().starting);
    window.close();
}

// Every message of the start comes in the program's own message window,
// answered here as a user would; the start window (kept above the main
// window) must be gone by then, or the program looks hung behind it.
TEST_F(StartupAppTest, NoMessageOfTheStartIsHiddenBehindTheStartWindow)
{
    makeVehicle("golf", "Volkswagen Golf");
    // A profile from before the euro, not updated for over 180 days: the two
    // euro messages and the version reminder come during the start.
    SaveOdavoValues({{"Settings", "Currency", "NLG"}, {"Settings", "VersionUpdate", "01/01/2003"},
                     {"Settings", "SplashScreen", "yes"}});
    QtMessagePresenter messageWindows;
    SetMessagePresenter(&messageWindows);

    MainWindow window;
    StartWindow start;
    struct Seen {
        std::string text;
        bool startWindowShown;
    };
    std::vector<Seen> seen;
    // Whether the start window came up at all, however briefly.
    struct ShowSeen : QObject {
        bool shown = false;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            shown = shown || event->type() == QEvent::Show;
            return QObject::eventFilter(watched, event);
        }
    } startShow;
    start.installEventFilter(&startShow);
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, &user, [&] {
        auto* message = qobject_cast<MessageWindow*>(QApplication::activeModalWidget());
        if (!message || message->answer() != 0)
            return;
        seen.push_back({message->findChild<QTextEdit*>(QStringLiteral("rtfMessage"))->toPlainText().toStdString(),
                        start.isVisible()});
        message->button(MessageButton::Ok)->click();
    });
    user.start(10);
    AppStartupUi ui(window, &start);
    // A start slow enough to show its start window, however quick this one.
    ui.setSlowStartAfter(std::chrono::nanoseconds(0));
    const StartupResult r = RunStartWindow(ParseCommandLine(""), ui);
    user.stop();
    SetMessagePresenter(&presenter);

    EXPECT_FALSE(r.exit);
    EXPECT_TRUE(startShow.shown) << "the start window showed before the first message";
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].text.rfind("In verband met de Euro", 0), 0u) << seen[0].text;
    EXPECT_EQ(seen[1].text.rfind("Maak nu eerst een back-up", 0), 0u) << seen[1].text;
    EXPECT_EQ(seen[2].text.rfind("Uw huidige Odavo versie", 0), 0u) << seen[2].text;
    for (const Seen& s : seen)
        EXPECT_FALSE(s.startWindowShown) << "covered by the start window: " << s.text;
    EXPECT_FALSE(start.isVisible());
    window.close();
}

// Only a start already slow when its start window is due shows it; a quick
// one goes straight on to its main window, which shows the vehicle either way.
TEST_F(StartupAppTest, OnlyASlowStartShowsTheStartWindow)
{
    makeVehicle("golf", "Volkswagen Golf");
    SaveOdavoValues({{"Settings", "SplashScreen", "yes"}});
    struct Case {
        std::chrono::nanoseconds slowAfter;
        bool shown;
    };
    for (const Case& c : {Case{std::chrono::nanoseconds(0), true}, Case{std::chrono::hours(1), false}}) {
        MainWindow window;
        StartWindow start;
        struct SeenEvents : QObject {
            bool shown = false;
            bool painted = false;
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                shown = shown || event->type() == QEvent::Show;
                painted = painted || event->type() == QEvent::Paint;
                return QObject::eventFilter(watched, event);
            }
        } seen;
        start.installEventFilter(&seen);
        AppStartupUi ui(window, &start);
        ui.setSlowStartAfter(c.slowAfter);
        const StartupResult r = RunStartWindow(ParseCommandLine(""), ui);
        EXPECT_FALSE(r.exit);
        EXPECT_EQ(seen.shown, c.shown);
        EXPECT_EQ(seen.painted, c.shown);
        EXPECT_FALSE(start.isVisible());
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.windowTitle(), "Odavo Lite - Volkswagen Golf [actief]");
        EXPECT_TRUE(presenter.messages().empty());
        window.close();
        LeaveNoVehicle();
    }
}

// What start-up leaves for later (backup, reminders of all vehicles, update
// check) waits until the window is on screen and the start window gone.
TEST_F(StartupAppTest, BackgroundWorkRunsOnlyOnceTheWindowShows)
{
    makeVehicle("golf", "Volkswagen Golf");
    SaveOdavoValues({{"Settings", "AutoBackup", "yes"}, {"Settings", "NextBackup", "01/03/04"}});
    MainWindow window;
    StartWindow start;
    AppStartupUi ui(window, &start);
    const StartupResult r = RunStartWindow(ParseCommandLine(""), ui);
    EXPECT_FALSE(r.exit);
    EXPECT_EQ(GetRegistryOdavoSetting("NextBackup"), "01/03/04") << "no backup before the window shows";
    start.close();
    ui.runWorkAfterWindowShown();
    EXPECT_NE(GetRegistryOdavoSetting("NextBackup"), "01/03/04") << "the backup ran after it";
    window.close();
}

// The work after the first paint waits for a paint, runs once, and runs
// for a window that never paints when its time is up.
TEST_F(StartupAppTest, WorkAfterTheFirstPaintWaitsForThePaintAndRunsOnce)
{
    QWidget window;
    window.resize(200, 100);
    int runs = 0;
    RunAfterFirstPaint(window, 60'000, [&runs] { ++runs; });
    QApplication::processEvents();
    EXPECT_EQ(runs, 0) << "ran before the window was shown";
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (runs == 0 && waited.elapsed() < 10'000)
        QApplication::processEvents();
    EXPECT_EQ(runs, 1) << "the paint did not set it off";
    window.update();
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    EXPECT_EQ(runs, 1);

    QWidget hidden;
    int hiddenRuns = 0;
    RunAfterFirstPaint(hidden, 50, [&hiddenRuns] { ++hiddenRuns; });
    waited.restart();
    while (hiddenRuns == 0 && waited.elapsed() < 10'000)
        QApplication::processEvents();
    EXPECT_EQ(hiddenRuns, 1) << "a window that never paints waits for ever";
}

TEST_F(StartupAppTest, AutomaticReportOpensTheChosenMonth)
{
    makeVehicle("golf", "Volkswagen Golf");
    SaveOdavoValues({{"Settings", "AutoReport", "yes"}, {"Settings", "AutoReportType", "prevmonth"}});
    MainWindow window;
    StartupResult r = startWith(window);
    EXPECT_FALSE(r.exit);
    ReportWindow* report = ReportWindow::current();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->period().begin, (DateRecord{1, 2, 2004}));  // the clock stands at 15 March 2004
    report->closeReport();
    QApplication::processEvents();
    window.close();
}

TEST_F(StartupAppTest, ANewProfileWithTheAutomaticReportOpensTheDemoOnThisMonth)
{
    // What `make run` leaves for a new profile: only the automatic report is
    // set, the program has never run, and the vehicle comes on the command line.
    makeVehicle("golf", "Volkswagen Golf");
    fs::remove(SettingsFile());
    test::WriteAll(SettingsFile(), "[Settings]\r\nAutoReport=yes\r\nAutoReportType=currmonth\r\n");
    MainWindow window;
    StartupResult r = startWith(window, "-loadcar=" + env.dataFolder().string() + "#golf");
    EXPECT_FALSE(r.exit);
    EXPECT_TRUE(window.commandState().vehicleActive);
    ReportWindow* report = ReportWindow::current();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->period().begin, (DateRecord{1, 3, 2004}));  // the clock stands at 15 March 2004
    EXPECT_EQ(GetRegistryOdavoSetting("AutoReport"), "yes");
    report->closeReport();
    QApplication::processEvents();
    window.close();
}

TEST_F(StartupAppTest, DamagedConfigurationGivesTheMessageNotACrash)
{
    makeVehicle("golf", "Volkswagen Golf");
    const fs::path ini = env.dataFolder() / "golf" / "golf.ini";
    fs::remove(ini);
    fs::create_directory(ini);
    MainWindow window;
    StartupResult r = startWith(window);
    EXPECT_FALSE(r.exit);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_NE(presenter.last().text.find("Er is een fout opgetreden bij het inlezen van het voertuig."),
              std::string::npos);
    EXPECT_EQ(window.windowTitle(), "Odavo Lite");
    EXPECT_FALSE(window.commandState().vehicleActive);
    window.close();
}

TEST_F(StartupAppTest, DamagedSettingsFileGivesTheFolderMessageAndTheChooser)
{
    // Version survived, the data folder did not.
    std::string damaged = "[Settings]\r\nVersion=2.5.423\r\nCarFolder=";
    damaged += std::string("\x01\xff\xfe\0zz", 6);
    damaged += "\r\n\xff\xff[[[\r\n";
    test::WriteAll(SettingsFile(), damaged);
    bool chooserSeen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* chooser = qobject_cast<CarFolderDialog*>(QApplication::activeModalWidget());
        if (!chooser)
            return;
        chooserSeen = true;
        chooser->enterFolder(env.dataFolder());
        chooser->findChild<QPushButton*>("OK")->click();
    });
    poll.start();
    MainWindow window;
    StartupResult r = startWith(window);
    poll.stop();
    EXPECT_FALSE(r.exit);
    EXPECT_TRUE(chooserSeen);
    ASSERT_GE(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.messages()[0].text, NoDataFolderMessage());
    EXPECT_EQ(GetRegistryOdavoSetting("CarFolder"), env.dataFolder().string());
    EXPECT_EQ(window.windowTitle(), "Odavo Lite");
    window.close();
}

// Starts the program itself, on a screen nobody looks at.
void StartProgram(QProcess& program, const QStringList& arguments = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ODAVO_PROGRAM_PATH), arguments);
}

// Lets the program run until `reached` holds, 15 s at most.
void RunProgramUntil(QProcess& program, const std::function<bool()>& reached)
{
    QElapsedTimer waited;
    waited.start();
    while (!reached() && waited.elapsed() < 15000)
        program.waitForFinished(50);
}

// The program itself, as a login item would start it.
int RunProgram(const QStringList& arguments, qint64* elapsed)
{
    QProcess program;
    QElapsedTimer timer;
    timer.start();
    StartProgram(program, arguments);
    if (!program.waitForFinished(15000)) {
        program.kill();
        program.waitForFinished();
        return -1;
    }
    *elapsed = timer.elapsed();
    return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -2;
}

TEST_F(StartupAppTest, CheckOnlyEndsWithoutAWindow)
{
    makeVehicle("golf", "Volkswagen Golf");
    qint64 elapsed = 0;
    // A window (start window, folder window or main window) would wait for
    // the user and run into the time limit.
    EXPECT_EQ(RunProgram({QStringLiteral("-checkonly")}, &elapsed), 0);
    EXPECT_LT(elapsed, 10000);
    // Also on a fresh profile.
    fs::remove(SettingsFile());
    EXPECT_EQ(RunProgram({QStringLiteral("-checkonly")}, &elapsed), 0);
    // Nothing was placed: the window never showed.
    EXPECT_EQ(GetOdavoValue("Windows", "OdavoState"), "");
}

TEST_F(StartupAppTest, CheckOnlyLeavesTheEuroConversionForAnOrdinaryStart)
{
    makeVehicle("golf", "Volkswagen Golf");
    const fs::path ini = env.dataFolder() / "golf" / "golf.ini";
    WriteVehicleValue(ini, "general", "Euro", "");
    test::WriteAll(env.dataFolder() / "golf" / "32004.OVF", std::string(238, '\x11'));
    qint64 elapsed = 0;
    // The conversion's question would wait for an answer that nobody gives.
    EXPECT_EQ(RunProgram({QStringLiteral("-checkonly")}, &elapsed), 0);
    EXPECT_EQ(ReadVehicleValue(ini, "general", "Euro"), "");
    EXPECT_EQ(test::ReadAll(env.dataFolder() / "golf" / "32004.OVF"), std::string(238, '\x11'));
}

TEST_F(StartupAppTest, TermEndsTheProgramAsAfsluitenDoes)
{
    makeVehicle("golf", "Volkswagen Golf");
    const fs::path ini = env.dataFolder() / "golf" / "golf.ini";
    QProcess program;
    StartProgram(program);
    ASSERT_TRUE(program.waitForStarted());
    // Opening the vehicle records the start of its use; the window follows.
    RunProgramUntil(program, [&ini] { return !ReadIni("statistics", "DateModified", "", ini).empty(); });
    ASSERT_EQ(program.state(), QProcess::Running);
    program.waitForFinished(300);
    program.terminate();  // SIGTERM
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    // As through Afsluiten: the placement is stored and the use of the
    // vehicle is ended.
    EXPECT_NE(GetOdavoValue("Windows", "OdavoState"), "");
    EXPECT_NE(ReadIni("statistics", "ModificationTime", "", ini), "");
    EXPECT_EQ(ReadIni("statistics", "DateModified", "x", ini), "");
}


// The session ends the program (SIGTERM, as at logout or shutdown) while
// start-up waits in one of its windows before the main window is there.
struct StartQuestion {
    const char* name;
    enum class Profile { Fresh, FolderGone, Vehicle } profile;
    // The window that is up: a dialog by its name, or a message by the
    // beginning of its text.
    std::string dialog;
    std::string messageStart;
    std::function<void(const fs::path& vehicleIni)> change = {};
    bool openElsewhere = false;
    // Settings start-up stores before it asks, as it always does.
    std::map<std::string, std::string> storedBeforeAsking = {};
    QStringList arguments = {};
};

void PrintTo(const StartQuestion& q, std::ostream* os)
{
    *os << q.name;
}

class StartQuestionTest : public StartupAppTest, public ::testing::WithParamInterface<StartQuestion> {
protected:
    void TearDown() override
    {
        ClearProgramEndRequest();
        SetMessagePresenter(&presenter);
        StartupAppTest::TearDown();
    }

    // Every file of the data folder but the vehicle's configuration, whose
    // keys are looked at one by one.
    std::map<std::string, std::string> dataFiles()
    {
        std::map<std::string, std::string> files = test::FilesUnder(env.dataFolder());
        files.erase("golf/golf.ini");
        return files;
    }
    // What the next start goes by.
    static std::map<std::string, std::string> startSettings()
    {
        std::map<std::string, std::string> values;
        for (const char* key : {"Version", "CarFolder", "ActiveCar", "Currency", "OldCurrency", "VersionUpdate",
                                "Msg_423_update"})
            values[key] = GetRegistryOdavoSetting(key);
        return values;
    }
};

std::string MessageText(QWidget* modal)
{
    auto* message = qobject_cast<MessageWindow*>(modal);
    if (!message)
        return {};
    return message->findChild<QTextEdit*>(QStringLiteral("rtfMessage"))->toPlainText().toStdString();
}

// As a user who gives up: OK or Ja to a message, Annuleren to a dialog,
// and closing the main window. Later, so that a window this opens does
// not run its loop inside the caller's timer.
void GiveUp(QWidget* modal)
{
    QTimer::singleShot(0, [modal = QPointer<QWidget>(modal)] {
        if (auto* message = qobject_cast<MessageWindow*>(modal.data())) {
            QPushButton* yes = message->button(MessageButton::Yes);
            (yes ? yes : message->button(MessageButton::Ok))->click();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal.data())) {
            dialog->reject();
        } else if (!modal) {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (qobject_cast<MainWindow*>(window) && window->isVisible())
                    window->close();
        }
    });
}

// Plays the user of a start that the session ends: every 20 ms `step` is
// shown the window in front until it calls endSession, which sends SIGTERM.
// From then on the program has 5 s to end by itself, and the whole run has
// 30 s; past either the user gives up, so that a hang fails the test rather
// than the suite.
class SessionEndUser {
public:
    explicit SessionEndUser(std::function<void(QWidget* modal)> step)
        : m_step(std::move(step))
    {
        m_sinceStart.start();
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (m_signalled) {
                if (m_sinceTerm.elapsed() > 5000) {
                    m_hung = true;
                    GiveUp(modal);
                }
                return;
            }
            if (m_sinceStart.elapsed() > 30000) {
                GiveUp(modal);
                return;
            }
            m_step(modal);
        });
        m_timer.start(20);
    }
    void stop() { m_timer.stop(); }

    void endSession()
    {
        m_signalled = true;
        m_sinceTerm.start();
        ::raise(SIGTERM);
    }
    bool signalled() const { return m_signalled; }
    bool hung() const { return m_hung; }

private:
    std::function<void(QWidget*)> m_step;
    QTimer m_timer;
    QElapsedTimer m_sinceStart, m_sinceTerm;
    bool m_signalled = false;
    bool m_hung = false;
};

TEST_P(StartQuestionTest, TermWhileItAsksEndsTheProgramAndLeavesTheFiles)
{
    const StartQuestion& q = GetParam();
    const fs::path ini = env.dataFolder() / "golf" / "golf.ini";
    if (q.profile != StartQuestion::Profile::Fresh) {
        makeVehicle("golf", "Volkswagen Golf");
        FuelRecord fuel;
        fuel.day = 3, fuel.litres = 40, fuel.amount = 110.2f, fuel.odometer = 12000, fuel.place = "Utrecht";
        test::WriteAll(env.dataFolder() / "golf" / "32004.OVF", fuel.encode());
        test::WriteAll(env.dataFolder() / "golf" / "32004.KMR", std::string(300, 'k'));
        SaveOdavoValues({{"Settings", "OldCurrency", ""}});
        if (q.change)
            q.change(ini);
        if (q.profile == StartQuestion::Profile::FolderGone)
            SaveOdavoValues({{"Settings", "CarFolder", (env.root() / "usb-stick").string()}});
    }
    std::optional<FolderUseMark> elsewhere;
    if (q.openElsewhere)
        elsewhere.emplace(env.dataFolder() / "golf");
    std::map<std::string, std::string> settingsExpected = startSettings();
    for (const auto& [key, value] : q.storedBeforeAsking)
        settingsExpected[key] = value;
    const std::map<std::string, std::string> filesBefore = dataFiles();
    const std::string vehicleVersion = ReadIni("general", "Version", "", ini);
    const std::string vehicleEuro = ReadIni("general", "Euro", "", ini);

    QtMessagePresenter messageWindows;
    SetMessagePresenter(&messageWindows);
    SessionEndUser user([&](QWidget* modal) {
        const bool up = modal && (q.dialog.empty() ? MessageText(modal).rfind(q.messageStart, 0) == 0
                                                   : modal->objectName().toStdString() == q.dialog);
        if (up) {
            user.endSession();
            return;
        }
        // On the way to the question: past the messages before it, and
        // Annuleren in the chooser; from the first choice to its chooser.
        if (auto* message = qobject_cast<MessageWindow*>(modal)) {
            if (message->answer() == 0)
                QTimer::singleShot(0, message->button(MessageButton::Ok), &QPushButton::click);
        } else if (auto* chooser = qobject_cast<CarFolderDialog*>(modal)) {
            QTimer::singleShot(0, chooser->findChild<QPushButton*>(QStringLiteral("Annuleren")), &QPushButton::click);
        } else if (auto* scope = qobject_cast<CarFolderScopeDialog*>(modal)) {
            scope->findChild<QRadioButton*>(QStringLiteral("optDefaultFolder(1)"))->setChecked(true);
            QTimer::singleShot(0, scope->findChild<QPushButton*>(QStringLiteral("cmdBrowse")), &QPushButton::click);
        }
    });
    const int status = RunOdavo(*qApp, q.arguments);
    user.stop();

    EXPECT_TRUE(user.signalled()) << "the question never came";
    EXPECT_FALSE(user.hung()) << "the program did not end by itself";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    if (q.profile == StartQuestion::Profile::Fresh) {
        // The next start is a first start again.
        EXPECT_TRUE(IsFirstRun());
        EXPECT_EQ(GetRegistryOdavoSetting("CarFolder"), "");
    } else {
        EXPECT_EQ(startSettings(), settingsExpected);
    }
    EXPECT_EQ(dataFiles(), filesBefore);
    EXPECT_EQ(ReadIni("general", "Version", "", ini), vehicleVersion);
    EXPECT_EQ(ReadIni("general", "Euro", "", ini), vehicleEuro);
    EXPECT_EQ(ReadIni("statistics", "DateModified", "", ini), "") << "the use of the vehicle was not ended";
}

INSTANTIATE_TEST_SUITE_P(
    EachWindow, StartQuestionTest,
    ::testing::Values(
        StartQuestion{"first start's folder choice", StartQuestion::Profile::Fresh, "frmCarFolderScope", ""},
        StartQuestion{"chooser of the first choice", StartQuestion::Profile::Fresh, "DirDialog", ""},
        StartQuestion{"no data folder", StartQuestion::Profile::FolderGone, "",
                      "Odavo heeft geen map gevonden om de gegevens in te plaatsen."},
        StartQuestion{"folder chooser", StartQuestion::Profile::FolderGone, "DirDialog", ""},
        StartQuestion{"quit without a folder", StartQuestion::Profile::FolderGone, "",
                      "Als u geen uitvoermap selecteert kan Odavo niet correct werken."},
        StartQuestion{"euro changeover", StartQuestion::Profile::Vehicle, "", "In verband met de Euro",
                      [](const fs::path&) { SaveOdavoValues({{"Settings", "Currency", "NLG"}}); },
                      false,
                      {{"Currency", "EUR"}, {"OldCurrency", "NLG"}, {"ActiveCar", ""}}},
        StartQuestion{"version reminder", StartQuestion::Profile::Vehicle, "", "Uw huidige Odavo versie",
                      [](const fs::path&) { SaveOdavoValues({{"Settings", "VersionUpdate", "01/01/2003"}}); }},
        StartQuestion{"newer revision", StartQuestion::Profile::Vehicle, "", "Waarschuwing!",
                      [](const fs::path& ini) { WriteVehicleValue(ini, "general", "Version", "500"); }},
        StartQuestion{"trip log conversion", StartQuestion::Profile::Vehicle, "",
                      "De kilometeradministratie van dit voertuig moet worden geconverteerd.",
                      [](const fs::path& ini) { WriteVehicleValue(ini, "general", "Version", "400"); }},
        StartQuestion{"euro conversion", StartQuestion::Profile::Vehicle, "",
                      "De gegevens van dit voertuig moeten worden geconverteerd in verband met de Euro.",
                      [](const fs::path& ini) { WriteVehicleValue(ini, "general", "Euro", ""); }},
        StartQuestion{"open in another program", StartQuestion::Profile::Vehicle, "", "Het voertuig golf is al geopend",
                      {}, true},
        StartQuestion{"removal options", StartQuestion::Profile::Vehicle, "frmSelectRemovalOptions", "", {}, false, {},
                      {QStringLiteral("-uninstall")}}));

// The session ends the program (SIGTERM) while the main window runs and a
// refuelling window waits: nothing waits for an answer on the way out, what
// the user typed is stored when the checks let it, and the files are as they
// should be.
struct SessionEndInput {
    const char* name;
    // The date typed, in months before today's month; none: nothing is typed.
    std::optional<int> monthsBack;
    const char* litres = "40";
    // OK is pressed first and the signal comes while this is up: a message
    // by the beginning of its text, or a window by its name.
    std::string upWhenSignalled = {};
    bool stored = false;
    const char* logged = nullptr;
    std::function<void(const fs::path& monthFile)> prepare = {};
};

void PrintTo(const SessionEndInput& c, std::ostream* os)
{
    *os << c.name;
}

class SessionEndInputTest : public StartupAppTest, public ::testing::WithParamInterface<SessionEndInput> {
protected:
    void TearDown() override
    {
        ClearProgramEndRequest();
        SetMessagePresenter(&presenter);
        StartupAppTest::TearDown();
    }
};


TEST_P(SessionEndInputTest, TermWhileTheMainWindowRunsEndsTheProgramAndKeepsWhatCanBeKept)
{
    const SessionEndInput& c = GetParam();
    makeVehicle("golf", "Volkswagen Golf");
    const fs::path car = env.dataFolder() / "golf";
    const LocalTime now = Now();
    const QDate date = QDate(now.year, now.month, now.day).addMonths(-c.monthsBack.value_or(0));
    const fs::path monthFile = car / (std::to_string(date.month()) + std::to_string(date.year()) + ".OVF");
    if (c.prepare)
        c.prepare(monthFile);
    const std::map<std::string, std::string> filesBefore = test::FilesUnder(car);
    const std::string logBefore = test::ReadAll(LogFile());

    QtMessagePresenter messageWindows;
    SetMessagePresenter(&messageWindows);
    bool typed = false;
    SessionEndUser user([&](QWidget* modal) {
        if (!typed && modal && modal->objectName() == QStringLiteral("frmInvoerenTanken")) {
            typed = true;
            if (c.monthsBack) {
                TypeInto(*modal, "Datum", date.toString(QStringLiteral("ddMMyy")));
                TypeInto(*modal, "Liters", QString::fromLatin1(c.litres));
                TypeInto(*modal, "Prijs", QStringLiteral("60"));
                TypeInto(*modal, "Kilometerstand", QStringLiteral("12900"));
            }
            if (c.upWhenSignalled.empty())
                user.endSession();
            else
                QTimer::singleShot(0, modal->findChild<QPushButton*>(QStringLiteral("cmdOK")), &QPushButton::click);
        } else if (typed && modal &&
                   (MessageText(modal).rfind(c.upWhenSignalled, 0) == 0 ||
                    modal->objectName().toStdString() == c.upWhenSignalled)) {
            user.endSession();
        }
    });
    const int status = RunOdavo(*qApp, {}, [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* main = qobject_cast<MainWindow*>(window))
                QTimer::singleShot(0, main, [main] { main->runCommand("dxpMnuInvoeren_Brandstofkosten"); });
    });
    user.stop();

    EXPECT_TRUE(user.signalled()) << "the refuelling window or its message never came";
    EXPECT_FALSE(user.hung()) << "the program did not end by itself";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    std::map<std::string, std::string> filesAfter = test::FilesUnder(car);
    // The use of the vehicle is ended as through Afsluiten.
    EXPECT_EQ(ReadIni("statistics", "DateModified", "x", car / "golf.ini"), "");
    filesAfter.erase("golf.ini");
    std::map<std::string, std::string> expected = filesBefore;
    expected.erase("golf.ini");
    const std::string monthName = monthFile.filename().string();
    if (c.stored) {
        ASSERT_EQ(filesAfter.count(monthName), 1u) << "the typed refuelling was not stored in " << monthName;
        const FuelRecord record = FuelRecord::decode(filesAfter[monthName]);
        EXPECT_EQ(filesAfter[monthName].size(), FuelRecord::kLength);
        EXPECT_EQ(record.day, date.day());
        EXPECT_FLOAT_EQ(record.litres, 40.0f);
        EXPECT_FLOAT_EQ(record.odometer, 12900.0f);
        filesAfter.erase(monthName);
    }
    EXPECT_EQ(filesAfter, expected);
    const std::string log = test::ReadAll(LogFile()).substr(logBefore.size());
    if (c.logged)
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    else
        EXPECT_EQ(log.find("Invoer"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(
    EachInput, SessionEndInputTest,
    ::testing::Values(
        SessionEndInput{"nothing typed", std::nullopt},
        SessionEndInput{"a valid refuelling", 0, "40", "", true, "Invoer opgeslagen omdat Odavo wordt afgesloten: "},
        SessionEndInput{"more litres than the tank holds", 0, "150", "", false,
                        "Invoer niet opgeslagen omdat Odavo wordt afgesloten: "},
        SessionEndInput{"a month file the store refuses", 0, "40", "", false,
                        "Invoer niet opgeslagen omdat Odavo wordt afgesloten: ",
                        [](const fs::path& monthFile) { test::WriteAll(monthFile, "kapot"); }},
        SessionEndInput{"its refusal up", 0, "150", "Het aantal", false,
                        "Invoer niet opgeslagen omdat Odavo wordt afgesloten: "},
        SessionEndInput{"asked about its old date", 3, "40", "U voert gegevens in", true,
                        "Invoer opgeslagen omdat Odavo wordt afgesloten: ",
                        [](const fs::path&) { SaveOdavoValues({{"Settings", "VerifyOldData", "2"}}); }},
        // The refuelling is stored before its reminders show; the one not
        // yet shown stays for the next entry, and neither is switched off.
        SessionEndInput{"the first of two reminders up", 0, "40", "frmReminderWarning", true,
                        "Herinnering niet getoond omdat Odavo wordt afgesloten: APK",
                        [](const fs::path& monthFile) {
                            std::string reminders;
                            for (const auto& [text, reading] : {std::pair{"Grote beurt", 12000}, {"APK", 12500}}) {
                                ReminderRecord r;
                                r.text = text;
                                r.triggerReading = reading;
                                r.active = -1;
                                reminders += r.encode();
                            }
                            test::WriteAll(monthFile.parent_path() / "warnings.dtb", reminders);
                        }}));

// The same for the windows whose OK stores settings or a new reminder: a
// change the user made is stored on the way out, in the window opened from
// another one as well.
struct SessionEndWindow {
    const char* name;
    const char* command;
    // The window the command opens, and the button there that opens the
    // window the user types in; none when the command opens that one.
    const char* first;
    const char* opens;
    const char* window;
    std::function<void(QWidget& window)> change;
    std::function<void(const fs::path& car)> check;
};

void PrintTo(const SessionEndWindow& c, std::ostream* os)
{
    *os << c.name;
}

class SessionEndWindowTest : public StartupAppTest,
                             public ::testing::WithParamInterface<SessionEndWindow> {
protected:
    void TearDown() override
    {
        ClearProgramEndRequest();
        SetMessagePresenter(&presenter);
        StartupAppTest::TearDown();
    }
};

TEST_P(SessionEndWindowTest, TermStoresTheChangeOfTheOpenWindow)
{
    const SessionEndWindow& c = GetParam();
    makeVehicle("golf", "Volkswagen Golf");
    const fs::path car = env.dataFolder() / "golf";
    const std::string logBefore = test::ReadAll(LogFile());

    QtMessagePresenter messageWindows;
    SetMessagePresenter(&messageWindows);
    bool opened = false;
    SessionEndUser user([&](QWidget* modal) {
        if (!modal)
            return;
        if (modal->objectName() == QString::fromLatin1(c.window)) {
            c.change(*modal);
            user.endSession();
        } else if (!opened && c.opens && modal->objectName() == QString::fromLatin1(c.first)) {
            opened = true;
            QTimer::singleShot(0, modal->findChild<QPushButton*>(QString::fromLatin1(c.opens)), &QPushButton::click);
        }
    });
    const int status = RunOdavo(*qApp, {}, [&c] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* main = qobject_cast<MainWindow*>(window))
                QTimer::singleShot(0, main, [main, &c] { main->runCommand(c.command); });
    });
    user.stop();

    EXPECT_TRUE(user.signalled()) << "the window never came";
    EXPECT_FALSE(user.hung()) << "the program did not end by itself";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    c.check(car);
    EXPECT_EQ(ReadIni("statistics", "DateModified", "x", car / "golf.ini"), "");
    const std::string log = test::ReadAll(LogFile()).substr(logBefore.size());
    EXPECT_NE(log.find("Invoer opgeslagen omdat Odavo wordt afgesloten: "), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(
    EachWindow, SessionEndWindowTest,
    ::testing::Values(
        SessionEndWindow{"new reminder", "dxpMnuExtra_Herinneringen", "frmCarWarning", "cmdNew", "frmAddWarning",
                         [](QWidget& window) {
                             TypeInto(window, "cmbDescription", QStringLiteral("APK"));
                             TypeInto(window, "txtReading", QStringLiteral("15000"));
                         },
                         [](const fs::path& car) {
                             const std::string bytes = test::ReadAll(car / "warnings.dtb");
                             ASSERT_EQ(bytes.size(), ReminderRecord::kLength);
                             const ReminderRecord r = ReminderRecord::decode(bytes);
                             EXPECT_EQ(r.text, "APK");
                             EXPECT_EQ(r.triggerReading, 15000);
                         }},
        SessionEndWindow{"vehicle details", "dxpMnuExtra_Voertuiggegevens", nullptr, nullptr, "frmCarSettings",
                         [](QWidget& window) { TypeInto(window, "txtMerk", QStringLiteral("Volkswagen")); },
                         [](const fs::path& car) {
                             EXPECT_EQ(ReadIni("advanced", "Brand", "", car / "golf.ini"), "Volkswagen");
                         }},
        SessionEndWindow{"options", "dxpMnuExtra_Opties", nullptr, nullptr, "frmOpties",
                         [](QWidget& window) {
                             SaveOdavoValues({{"Settings", "ListViewGridLines", "yes"}});
                             window.findChild<QAbstractButton*>(QStringLiteral("chkGrid"))->click();
                         },
                         [](const fs::path&) {
                             EXPECT_EQ(GetRegistryOdavoSetting("ListViewGridLines"), "no");
                         }}));

// The program itself on a profile that never ran: the end of the session
// while its first window waits ends it, with a clean status.
TEST_F(StartupAppTest, TermDuringTheFirstStartEndsTheProgram)
{
    fs::remove(SettingsFile());
    QProcess program;
    StartProgram(program);
    ASSERT_TRUE(program.waitForStarted());
    // The first start writes its defaults just before it asks where the data go.
    RunProgramUntil(program, [] { return fs::exists(SettingsFile()); });
    ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
    program.waitForFinished(500);
    ASSERT_EQ(program.state(), QProcess::Running) << "the first start did not wait for its question";
    program.terminate();  // SIGTERM
    const bool ended = program.waitForFinished(5000);
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    ASSERT_TRUE(ended) << "still running 5 s after SIGTERM";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(IsFirstRun());
}

// A window that says it ends itself when the session ends, but never does.
class NeverEndingDialog : public QDialog, public SessionEndAware {
public:
    void endSession() override {}
};

TEST(SignalShutdownTest, AWindowThatNeverEndsItselfDoesNotHoldUpTheEnd)
{
    bool asked = false;
    bool closed = false;
    SignalShutdown shutdown([&asked] { asked = true; }, [&closed] { closed = true; });
    ASSERT_TRUE(shutdown.isActive());
    NeverEndingDialog dialog;
    dialog.setObjectName(QStringLiteral("neverEnding"));
    QTimer::singleShot(50, [] { ::raise(SIGTERM); });
    // Ends the dialog should the session's end never do so.
    QTimer fallback;
    fallback.setSingleShot(true);
    QObject::connect(&fallback, &QTimer::timeout, &dialog, &QDialog::reject);
    fallback.start(20000);
    dialog.exec();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(fallback.isActive()) << "the end of the session waited for the window";
    QElapsedTimer wait;
    wait.start();
    while (!closed && wait.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(closed) << "the main window was not closed after the dialog";
}

}  // namespace
}  // namespace odavo
