#include "shell/app_startup.h"

#include "reports/report_window.h"

#include "foundation/ini_file.h"
#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/program_settings.h"
#include "foundation/settings.h"
#include "scripted_presenter.h"
#include "shell/main_window.h"
#include "shell/startup_window.h"
#include "store/active_vehicle.h"
#include "store/open_vehicle.h"
#include "store/vehicle_config.h"
#include "test_env.h"
#include "ui/message_window.h"
#include "ui/qt_message_presenter.h"
#include "vehicles/car_folder_dialog.h"
#include "vehicles/new_vehicle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace odavo {
namespace {
namespace fs = std::filesystem;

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

// The program itself, as a login item would start it.
int RunProgram(const QStringList& arguments, qint64* elapsed)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    program.start(QStringLiteral(ODAVO_PROGRAM_PATH), arguments);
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
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ODAVO_PROGRAM_PATH), {});
    ASSERT_TRUE(program.waitForStarted());
    // Opening the vehicle records the start of its use; the window follows.
    QElapsedTimer waited;
    waited.start();
    while (ReadIni("statistics", "DateModified", "", ini).empty() && waited.elapsed() < 15000)
        program.waitForFinished(50);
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

}  // namespace
}  // namespace odavo
