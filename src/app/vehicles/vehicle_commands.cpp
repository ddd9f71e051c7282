/*
 * Connects the main window's vehicle commands to modal windows, and gives those windows callbacks
 * into the main window. Each handler builds its hooks, creates its window on the stack and runs
 * exec(). The window, and every local that its hooks capture by reference, therefore lives only as
 * long as that handler call. After anything that may change the active vehicle, showMainVehicle
 * updates the caption, the status bar, the menu states and the recent-vehicle list.
 */
#include "vehicles/vehicle_commands.h"

#include "backup/backup_window.h"
#include "reminders/reminders.h"
#include "reports/print_which_info_window.h"
#include "shell/app_startup.h"
#include "shell/main_window.h"
#include "shell/recent_vehicles_menu.h"
#include "store/active_vehicle.h"
#include "store/vehicle_config.h"
#include "vehicles/car_folder_dialog.h"
#include "vehicles/new_vehicle_wizard.h"
#include "vehicles/removal_options_window.h"
#include "vehicles/vehicle_manager_window.h"
#include "vehicles/vehicle_settings_window.h"

namespace odavo {

namespace {

void showMainVehicle(MainWindow& window)
{
    UpdateCaptionAndStatus(window);
    EnableMenusForState(window);
    window.refreshRecentVehicles();
}

VehicleManagerHooks managerHooks(MainWindow& window)
{
    VehicleManagerHooks hooks;
    hooks.updateMainWindow = [&window] { showMainVehicle(window); };
    hooks.newVehicle = [&window](const std::filesystem::path& dataFolder) {
        NewVehicleWizard wizard(dataFolder, QStringLiteral("Beheer"), &window);
        // The wizard updates the main window itself after creating a vehicle. The manager then
        // rebuilds its own list when created() returns true.
        wizard.setAfterCreate([&window] { showMainVehicle(window); });
        wizard.exec();
        return wizard.created();
    };
    hooks.checkReminders = [] {
        // The active vehicle is read when the hook is called, so the check covers the vehicle that
        // was just selected.
        CheckReminders(0, std::optional<DateRecord>(TodayRecord()), VehicleFolder(), ActiveVehicle().name);
    };
    hooks.chooseFolder = [&window](const std::filesystem::path& start,
                                   const QString& description) -> std::optional<std::filesystem::path> {
        std::filesystem::path chosen;
        // Any result other than Chosen becomes nullopt, and the manager treats that as no change.
        if (ChooseFolder(&window, FolderChooserMode::ChangeDir, description, start, &chosen) != FolderChoice::Chosen)
            return std::nullopt;
        return chosen;
    };
    return hooks;
}

}  // namespace

void ConnectVehicleCommands(MainWindow& window)
{
    window.setCommandHandler("dxpMnuBestand_Beheer", [&window] {
        VehicleManagerWindow* shown = nullptr;
        VehicleManagerHooks hooks = managerHooks(window);
        // shown is set only after the manager is constructed, so the callback checks it before
        // refilling the list from the active data folder.
        hooks.openBackup = [&window, &shown] {
            OpenBackupWindow(window, [&shown] {
                if (shown)
                    shown->getCars(ActiveDataFolder());
            });
        };
        VehicleManagerWindow manager(hooks, &window);
        shown = &manager;
        manager.exec();
    });
    window.setCommandHandler("dxpMnuExtra_Voertuiggegevens", [&window] {
        // Without an active vehicle the command does nothing.
        if (!IsVehicleActive())
            return;
        VehicleSettingsHooks hooks;
        hooks.updateMainWindow = [&window] { showMainVehicle(window); };
        VehicleSettingsWindow* shown = nullptr;
        // The printout takes the values on screen, also when they are not saved yet.
        hooks.printVehicleInfo = [&shown] {
            if (!shown)
                return;
            // The print window is parented to the settings window, which keeps it on top of that
            // window.
            PrintWhichInfoWindow print(shown->form(), shown);
            print.sSetCallerID(QStringLiteral("carsettings"));
            print.exec();
        };
        VehicleSettingsWindow settings(hooks, &window);
        shown = &settings;
        settings.exec();
    });
    // A recent-vehicle entry opens that vehicle and then updates the main window, just as a
    // selection in the manager does.
    window.setRecentVehicleHandler([&window](const std::string& path) {
        OpenRecentVehicle(path);
        showMainVehicle(window);
    });
}

void ShowRemovalOptions(MainWindow* parent)
{
    RemovalOptionsWindow window(parent);
    window.exec();
}

}  // namespace odavo
