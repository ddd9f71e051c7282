#pragma once

#include <QDialog>

#include <filesystem>
#include <functional>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace odavo {

// The reminders of the open vehicle, `frmCarWarning`: one line per reminder
// with a box (ticked: still reported), "&Nieuw...", "&Verwijderen", "&Help",
// "Sluiten" (also Escape) and the box that checks at computer start.
class ReminderListWindow : public QDialog {
    Q_OBJECT

public:
    ReminderListWindow(std::filesystem::path vehicleFolder, bool usesMiles, QWidget* parent = nullptr);

    // After "Sluiten": the main window refreshes its menus.
    void setMenuRefresh(std::function<void()> refresh) { m_menuRefresh = std::move(refresh); }

    QListWidget* list() const { return m_list; }
    QCheckBox* autostartBox() const { return m_autostart; }

    // `LoadLstWarning`.
    void loadList();

    void reject() override;

private:
    void newReminder();
    void removeReminder();
    void closeList();

    std::filesystem::path m_vehicleFolder;
    bool m_usesMiles = false;
    std::function<void()> m_menuRefresh;
    bool m_closing = false;

    QListWidget* m_list = nullptr;
    QPushButton* m_remove = nullptr;
    QCheckBox* m_autostart = nullptr;
};

class MainWindow;

// Connects `dxpMnuExtra_Herinneringen` (and its toolbar button) and installs
// the triggered reminder window.
void ConnectReminderCommands(MainWindow& window);

} // namespace odavo
