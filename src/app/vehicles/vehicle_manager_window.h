#pragma once

#include "vehicles/vehicle_manager.h"

#include <QDialog>
#include <QString>

#include <array>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace odavo {

class ColumnFitter;

// What the manager asks of the rest of the program. An empty member does
// nothing (a button whose work is missing is disabled).
struct VehicleManagerHooks {
    // The main window shows the active vehicle (caption, status bar) and
    // enables its commands for the state.
    std::function<void()> updateMainWindow;
    // The new-vehicle wizard for the data folder, modal; true when a vehicle
    // was made.
    std::function<bool(const std::filesystem::path& dataFolder)> newVehicle;
    // The folder chooser in mode CHANGEDIR starting at `start`; the chosen
    // folder, nullopt when cancelled.
    std::function<std::optional<std::filesystem::path>(const std::filesystem::path& start,
                                                       const QString& description)>
        chooseFolder;
    // The backup window, modal.
    std::function<void()> openBackup;
    // The reminders of the vehicle just opened, for today.
    std::function<void()> checkReminders;
    // The help topic of a window.
    std::function<void(const QString& windowName)> showHelp;
    // Shows the removal-failure window; tests record the text instead.
    std::function<void(const std::filesystem::path& dataFolder, const QString& text)> showRemovalFailure;
};

// The vehicle manager `Beheer` (modal; Escape = Sluiten): the vehicles of
// the current data folder in `lvwCarWindow` with the buttons `Nieuw`,
// `Selekteren`, `Verwijderen`, `cmdBackup`, `cmdModify`, `cmdHelp` and
// `cmdClose`, and the data folder in `lblCarFolder`.
class VehicleManagerWindow : public QDialog {
    Q_OBJECT

public:
    explicit VehicleManagerWindow(VehicleManagerHooks hooks, QWidget* parent = nullptr);

    // `GetCars`: fills the list with the vehicles of `dataFolder`.
    void getCars(const std::filesystem::path& dataFolder);
    // `RefreshWindow`: refills the list after a change and opens the first
    // vehicle when none is open.
    void refreshWindow();

    const std::vector<ManagerRow>& rows() const { return m_rows; }
    QTreeWidget* list() const { return m_list; }

    void reject() override;
    void done(int result) override;

private:
    void buildColumns();
    void updateButtons();
    const ManagerRow* selectedRow() const;
    void newVehicle();
    void selectVehicle();
    void removeVehicle();
    void changeDataFolder();
    void closeManager();

    VehicleManagerHooks m_hooks;
    std::filesystem::path m_dataFolder;
    std::vector<ManagerRow> m_rows;
    bool m_columnsSaved = false;

    QTreeWidget* m_list = nullptr;
    ColumnFitter* m_columnFitter = nullptr;
    std::array<int, kManagerColumnCount> m_storedWidths{};
    QLabel* m_folderLabel = nullptr;
    QLabel* m_emptyLabel = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_select = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_backup = nullptr;
    QPushButton* m_modify = nullptr;
};

// The window `frmCarRemovalFailure`: what a removal left behind, with
// `cmdExplorer` opening the file browser on the data folder and `cmdClose`.
class RemovalFailureWindow : public QDialog {
    Q_OBJECT

public:
    RemovalFailureWindow(const std::filesystem::path& dataFolder, const QString& text, QWidget* parent = nullptr);

private:
    std::filesystem::path m_dataFolder;
};

}  // namespace odavo
