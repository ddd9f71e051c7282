#pragma once

#include "options/options_form.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace odavo {

class MainWindow;

inline constexpr int kOptionsHelpTopic = 9300;  // the options page of the help

// The options window `frmOpties` (tabs `tabOpties`: "Weergave", "Controle",
// "Back-up", "Overig"). It mirrors an OptionsForm: every change goes through
// core, which also checks and stores on OK. Escape is Annuleren; Ctrl+E opens
// the euro calculator.
class OptionsWindow : public QDialog {
    Q_OBJECT
public:
    explicit OptionsWindow(QWidget* parent = nullptr, OptionsTab tab = OptionsTab::Weergave);

    const OptionsForm& form() const { return m_form; }
    void showTab(OptionsTab tab);
    OptionsTab currentTab() const;

    void accept() override;
    void reject() override;

private:
    void build();
    void showForm();
    void gatherForm();
    void changeBackupFolder();
    QLineEdit* boxOf(OptionsNumberBox box) const;

    OptionsDates m_dates;
    OptionsForm m_form;
    bool m_showing = false;

    QTabWidget* m_tabs = nullptr;
    // Weergave
    QComboBox* m_dateFormat = nullptr;
    QLabel* m_example = nullptr;
    QCheckBox* m_splash = nullptr;
    QCheckBox* m_grid = nullptr;
    QCheckBox* m_autoReport = nullptr;
    QComboBox* m_autoReportType = nullptr;
    // Controle
    QCheckBox* m_verifyDate = nullptr;
    QCheckBox* m_verifyTank = nullptr;
    QCheckBox* m_verifyKm = nullptr;
    QCheckBox* m_verifyFuel = nullptr;
    QCheckBox* m_verifyOld = nullptr;
    std::array<QLabel*, 3> m_boxLabels{};
    std::array<QLineEdit*, 3> m_boxes{};
    std::array<QToolButton*, 6> m_arrows{};
    // Back-up
    QCheckBox* m_autoBackup = nullptr;
    QComboBox* m_interval = nullptr;
    QLabel* m_lastBackup = nullptr;
    QLabel* m_nextBackup = nullptr;
    QLabel* m_backupFolder = nullptr;
    // Overig
    QComboBox* m_printDialog = nullptr;
    QComboBox* m_changeDialog = nullptr;
    QCheckBox* m_totals = nullptr;
    QRadioButton* m_fuelBusiness = nullptr;
    QRadioButton* m_fuelPrivate = nullptr;
    QCheckBox* m_autoCheckUpdate = nullptr;
};

// Opens the options window modally on `tab`; `afterClose` runs when it has
// closed (OK or Annuleren), so the opener can enable its menus again. The
// backup window opens it with OptionsTab::Backup.
void ShowOptionsWindow(QWidget* parent, OptionsTab tab = OptionsTab::Weergave,
                       const std::function<void()>& afterClose = {});

// Connects "&Opties..." (`dxpMnuExtra_Opties`) and "&Euro calculator"
// (`dxpMnuExtraEurocalculator`) of the main window.
void ConnectOptionsCommands(MainWindow& window);

}  // namespace odavo
