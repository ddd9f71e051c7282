#pragma once

#include "shell/startup.h"

#include <QStringList>

#include <chrono>
#include <functional>
#include <vector>

class QApplication;
class QWidget;

namespace odavo {

class MainWindow;
class StartWindow;

// Start-up with the real windows: the main window, the start window and the
// folder windows answer what the start-up steps ask.
class AppStartupUi : public StartupUi {
public:
    AppStartupUi(MainWindow& window, StartWindow* startWindow);

    void showStartWindow() override;
    void hideStartWindow() override;
    void showMainWindow() override;
    void setCaption(const std::string& caption) override;
    bool tagMainWindow() override;
    void setMenusEnabled(bool enabled) override;
    void showRemovalOptions() override;
    void placeAndShowMainWindow() override;
    void setStatusBarShown(bool shown) override;
    void setToolbarShown(bool shown) override;
    void chooseFirstDataFolder() override;
    FolderChoice chooseDataFolder(FolderChooserMode mode, const std::string& description) override;
    void updateCaptionAndStatus() override;
    void enableMenusForState() override;
    std::string defaultPrinterName() override;
    void setBusy(bool busy) override;
    void showVehicleInformation() override;
    void openAutomaticReport(bool previousMonth) override;
    void hideCommercialHelpEntries() override;
    void checkForUpdate() override;
    void whenWindowShown(std::function<void()> work) override;

    // Runs the work start-up left for after the window shows, in order.
    void runWorkAfterWindowShown();
    // A start that has run this long when its start window is due shows it;
    // a quicker one goes on to its main window without it.
    void setSlowStartAfter(std::chrono::nanoseconds age) { m_slowStart = age; }

private:
    MainWindow& m_window;
    StartWindow* m_startWindow;
    std::chrono::nanoseconds m_slowStart;
    bool m_startIsSlow = false;
    bool m_busy = false;
    std::vector<std::function<void()>> m_afterShown;
};

// The property outside tools look for on the running program's main window.
inline constexpr const char* kApplicationTag = "VEMsoftwareencomputerbeheerOdavo_APPLICATION";

// Caption and status bar panels 1 and 2 for the active vehicle (or none).
void UpdateCaptionAndStatus(MainWindow& window);
// The command state follows the active vehicle.
void EnableMenusForState(MainWindow& window);
// Connects the commands start-up owns: Bestand > Nieuw opens the new-vehicle
// wizard for the active data folder while the open-vehicle limit allows it.
void ConnectStartupCommands(MainWindow& window);

// After the first paint of `window` (a window that never paints, such as
// one started minimised, waits `fallbackMs` at most), `work` runs once.
void RunAfterFirstPaint(QWidget& window, int fallbackMs, std::function<void()> work);

// The program: start-up with the arguments (without the program name), then
// the event loop until the main window closes. The exit status.
int RunOdavo(QApplication& app, const QStringList& arguments, const std::function<void()>& whenRunning = {});

}  // namespace odavo
