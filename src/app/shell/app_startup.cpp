#include "shell/app_startup.h"

#include "backup/backup_window.h"
#include "currency/conversion_progress.h"
#include "currency/euro_conversion.h"
#include "entry/cost_entry_commands.h"
#include "entry/fuel_entry_window.h"
#include "exchange/export_windows.h"
#include "exchange/import_window.h"
#include "foundation/program_end.h"
#include "foundation/settings.h"
#include "foundation/startup_trace.h"
#include "foundation/units.h"
#include "foundation/dates.h"
#include "graphs/graph_window.h"
#include "options/options_window.h"
#include "reports/period_selection.h"
#include "reminders/autostart.h"
#include "reminders/reminder_list_window.h"
#include "reports/report_window.h"
#include "reports/tax_year_window.h"
#include "shell/help_commands.h"
#include "shell/main_window.h"
#include "shell/signal_shutdown.h"
#include "shell/startup_window.h"
#include "shell/status_bar_texts.h"
#include "shell/web_site.h"
#include "shell/update_fetch.h"
#include "reminders/reminders.h"
#include "store/active_vehicle.h"
#include "store/conversions.h"
#include "store/open_vehicle.h"
#include "trips/trip_entry_window.h"
#include "ui/own_modules.h"
#include "vehicles/car_folder_dialog.h"
#include "vehicles/car_folder_scope_dialog.h"
#include "vehicles/new_vehicle.h"
#include "vehicles/new_vehicle_wizard.h"
#include "vehicles/vehicle_commands.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <chrono>

namespace odavo {

namespace {

// A start this far along when the start window is due has been slow (a cold
// cache, a busy machine): the start window shows at once. A quicker start
// has its main window up within moments and goes on to it without the start
// window, which would only flash before it.
constexpr std::chrono::milliseconds kSlowStart{200};

}  // namespace

AppStartupUi::AppStartupUi(MainWindow& window, StartWindow* startWindow)
    : m_window(window), m_startWindow(startWindow), m_slowStart(kSlowStart)
{
}

void RunAfterFirstPaint(QWidget& window, int fallbackMs, std::function<void()> work)
{
    class FirstPaintWatch : public QObject {
    public:
        FirstPaintWatch(QWidget& watched, std::function<void()> work) : QObject(&watched), m_work(std::move(work))
        {
            watched.installEventFilter(this);
        }
        void runOnce()
        {
            if (!m_work)
                return;
            const std::function<void()> work = std::move(m_work);
            m_work = nullptr;
            deleteLater();
            work();
        }
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // The paint itself is done when the event loop comes round again.
            if (m_work && (event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest))
                QTimer::singleShot(0, this, [this] { runOnce(); });
            return QObject::eventFilter(watched, event);
        }

    private:
        std::function<void()> m_work;
    };
    auto* watch = new FirstPaintWatch(window, std::move(work));
    QTimer::singleShot(fallbackMs, watch, [watch] { watch->runOnce(); });
}

void AppStartupUi::showStartWindow()
{
    if (!m_startWindow)
        return;
    // Qt draws a start window the moment it is shown: its picture, a bold
    // font and a window-sized buffer that stays with the program.
    m_startIsSlow = ProcessAge() > m_slowStart;
    if (m_startIsSlow) {
        m_startWindow->showCentred();
        QApplication::processEvents();
    }
    TraceStartup("startvenster getoond");
}

void AppStartupUi::hideStartWindow()
{
    if (m_startWindow)
        m_startWindow->hide();
}

void AppStartupUi::showMainWindow()
{
    if (!m_window.isVisible())
        m_window.showWithStoredPlacement();
    m_window.raise();
    m_window.activateWindow();
}

void AppStartupUi::setCaption(const std::string& caption)
{
    m_window.setWindowTitle(QString::fromStdString(caption));
}

bool AppStartupUi::tagMainWindow()
{
    m_window.setProperty(kApplicationTag, 1);
    return m_window.property(kApplicationTag).toInt() == 1;
}

void AppStartupUi::setMenusEnabled(bool enabled)
{
    m_window.setStarting(!enabled);
}

void AppStartupUi::showRemovalOptions()
{
    hideStartWindow();
    ShowRemovalOptions(&m_window);
}

void AppStartupUi::placeAndShowMainWindow()
{
    m_window.showWithStoredPlacement();
    if (m_startWindow && m_startWindow->isVisible())
        m_startWindow->raise();
    // A slow start shows the main window at once; a quick one has it drawn
    // once, with its vehicle, when the event loop runs.
    if (m_startIsSlow)
        QApplication::processEvents();
}

void AppStartupUi::setStatusBarShown(bool shown)
{
    m_window.setStatusBarShown(shown);
}

void AppStartupUi::setToolbarShown(bool shown)
{
    m_window.setToolbarShown(shown);
}

void AppStartupUi::chooseFirstDataFolder()
{
    hideStartWindow();
    CarFolderScopeDialog dialog(m_window.isVisible() ? &m_window : nullptr);
    dialog.exec();
}

FolderChoice AppStartupUi::chooseDataFolder(FolderChooserMode mode, const std::string& description)
{
    hideStartWindow();
    return ChooseFolder(m_window.isVisible() ? &m_window : nullptr, mode, QString::fromStdString(description),
                        ActiveDataFolder());
}

void AppStartupUi::updateCaptionAndStatus()
{
    UpdateCaptionAndStatus(m_window);
}

void AppStartupUi::openAutomaticReport(bool previousMonth)
{
    if (!IsVehicleActive())
        return;
    const DateRecord today = TodayRecord();
    ReportWindow::Show(m_window, previousMonth ? PreviousMonthPeriod(today) : CurrentMonthPeriod(today));
}

void AppStartupUi::enableMenusForState()
{
    EnableMenusForState(m_window);
}

std::string AppStartupUi::defaultPrinterName()
{
    // Asking the printing system loads its plug-in and talks to the print
    // server, which would hold up the first sight of the window. The name is
    // stored a moment after start-up instead; the stored one stands until then.
    constexpr int kPrinterLookupDelayMs = 1500;
    QTimer::singleShot(kPrinterLookupDelayMs, &m_window, [] {
        const auto begun = std::chrono::steady_clock::now();
        // Without the printing module there is no printer to know of; the
        // stored name stands.
        if (const PrintingModule* printing = Printing())
            SaveRegistryOdavoSetting("WinDefPrinter", printing->defaultPrinterName().toStdString());
        TraceStartupSince("standaardprinter opgevraagd", begun);
    });
    return GetRegistryOdavoSetting("WinDefPrinter");
}

void AppStartupUi::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void AppStartupUi::showVehicleInformation()
{
    m_window.setContentType(ContentType::VehicleInfo);
}

void AppStartupUi::hideCommercialHelpEntries()
{
    for (const char* key : {"dxpMnuHelpCommercial", "dxpHelpCommercial_Internetsite"})
        if (QAction* action = m_window.commandAction(key))
            action->setVisible(false);
}

void AppStartupUi::checkForUpdate()
{
    StartUpdateCheck(&m_window);
}

void AppStartupUi::whenWindowShown(std::function<void()> work)
{
    m_afterShown.push_back(std::move(work));
}

void AppStartupUi::runWorkAfterWindowShown()
{
    std::vector<std::function<void()>> work;
    work.swap(m_afterShown);
    for (const std::function<void()>& w : work)
        w();
}

void UpdateCaptionAndStatus(MainWindow& window)
{
    const ActiveVehicleState& vehicle = ActiveVehicle();
    if (!IsVehicleActive()) {
        window.showNoVehicle();
        return;
    }
    window.showVehicle(QString::fromStdString(VehicleCaption(vehicle)),
                       VehicleStatusTexts(FormatLicencePlate(vehicle.licencePlate), vehicle.owner));
}

void EnableMenusForState(MainWindow& window)
{
    // While the report window shows a report its own enabling holds.
    if (window.contentType() == ContentType::Report)
        return;
    CommandState state = window.commandState();
    state.vehicleActive = IsVehicleActive();
    window.setCommandState(state);
}

void ConnectStartupCommands(MainWindow& window)
{
    window.setCommandHandler("dxpMnuBestand_Nieuw", [&window] {
        const std::filesystem::path folder = ActiveDataFolder();
        if (!CheckNewVehicleAllowed(folder))
            return;
        NewVehicleWizard wizard(folder, QStringLiteral("Odavo"), &window);
        wizard.setAfterCreate([&window] {
            EnableMenusForState(window);
            UpdateCaptionAndStatus(window);
            window.refreshRecentVehicles();
        });
        wizard.exec();
        EnableMenusForState(window);
    });
}

int RunOdavo(QApplication& app, const QStringList& arguments, const std::function<void()>& whenRunning)
{
    std::vector<std::string> args;
    for (const QString& argument : arguments)
        args.push_back(argument.toStdString());
    const CommandLine commandLine = ParseCommandLine(JoinArguments(args));

    InstallConversionHooks();
    InstallEuroConversionHook();
    InstallEntryReminderCheck();
    SetEuroSupportAddress(SupportMailAddress());

    MainWindow window;
    TraceStartup("hoofdvenster gemaakt");
    // A signal during start-up ends it at the question it is asking, or at
    // the next one, with the answer that ends the program; one that comes
    // when it asks nothing ends the program once start-up is through. Later
    // a signal closes the main window as Afsluiten does, and nothing on the
    // way out waits for an answer.
    ClearProgramEndRequest();
    bool running = false;
    std::function<void()> closeWhenRunning;
    closeWhenRunning = [&window, &running, &closeWhenRunning] {
        if (!running || !window.isVisible())
            return;
        window.close();
        // A report still being built keeps the window until its build ends;
        // the session's end does not wait for anyone to close it again.
        constexpr int kCloseRetryMs = 100;
        if (window.isVisible())
            QTimer::singleShot(kCloseRetryMs, &window, closeWhenRunning);
    };
    SignalShutdown shutdown([] { RequestProgramEnd(); }, closeWhenRunning);
    ConnectStartupCommands(window);
    ConnectVehicleCommands(window);
    ConnectFuelEntryCommands(window);
    ConnectOptionsCommands(window);
    ConnectExportCommands(window);
    ConnectImportCommand(window);
    ConnectReportCommands(window);
    ConnectCostEntryCommands(window);
    ConnectGraphCommands(window);
    ConnectTaxYearCommands(window);
    ConnectReminderCommands(window);
    SetProgramFile(QCoreApplication::applicationFilePath().toStdString());
    RefreshAutostartEntry(ProgramFile());
    AutomaticBackupStatus backupStatus(&window);
    ConversionProgressWindow conversionProgress(&window);
    ConnectTripEntryCommands(window);
    ConnectHelpCommands(window);
    TraceStartup("opdrachten verbonden");
    StartWindow startWindow;
    AppStartupUi ui(window, &startWindow);
    const StartupResult result = RunStartWindow(commandLine, ui);
    if (result.exit) {
        window.setSavePlacementOnClose(false);
        startWindow.close();
        window.close();
        CloseMainWindow();
        return 0;
    }
    window.setSavePlacementOnClose(result.savePlacementAtExit);
    QObject::connect(&window, &MainWindow::closing, &window, [] { CloseMainWindow(); });
    startWindow.close();
    if (ProgramEndRequested()) {
        window.close();
        return 0;
    }
    running = true;
    TraceStartup("startvenster gesloten");
    // The window is on screen once the event loop runs; what start-up left
    // for later comes after its first paint, so a reminder or a question
    // never stands in front of a window not yet drawn (a probe that ends the
    // program as soon as the loop runs never waits for it).
    // The table goes to the log as the loop starts: a reminder waiting for
    // the user would otherwise hold it back; later steps follow as they end.
    QTimer::singleShot(0, &app, [] {
        TraceStartup("gebeurtenislus loopt, venster zichtbaar");
        WriteStartupTrace();
    });
    if (whenRunning)
        QTimer::singleShot(0, &app, whenRunning);
    constexpr int kLongestWaitForFirstPaintMs = 500;
    RunAfterFirstPaint(window, kLongestWaitForFirstPaintMs, [&ui] {
        TraceStartup("hoofdvenster getekend");
        ui.runWorkAfterWindowShown();
    });
    return app.exec();
}

}  // namespace odavo
