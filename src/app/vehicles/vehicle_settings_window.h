#pragma once

#include "vehicles/vehicle_settings_form.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;

namespace odavo {

class MaskedDateEdit;
class TaxFieldsPanel;

// What the settings window asks of the rest of the program; empty members do
// nothing.
struct VehicleSettingsHooks {
    // Caption, status bar and commands of the main window after OK or Annuleren.
    std::function<void()> updateMainWindow;
    // The print selection with caller "carsettings".
    std::function<void()> printVehicleInfo;
    std::function<void(const QString& windowName)> showHelp;
    // The euro calculator (Ctrl+E).
    std::function<void()> euroCalculator;
};

// The window `frmCarSettings` for the active vehicle (modal; Escape =
// Annuleren): the tab strip `TabStrip1` with the pages `Frame1` (Algemeen),
// `Frame2` (Brandstof), `fraVoertuigInfo`, `fraVoertuigInfoII`, `fraNotes`
// `fraOverig` and `fraFiscaal`, and the buttons `cmdOK`, `cmdCancel` and `cmdHelp`.
class VehicleSettingsWindow : public QDialog {
    Q_OBJECT

public:
    explicit VehicleSettingsWindow(VehicleSettingsHooks hooks, QWidget* parent = nullptr);

    // The fields as a form, and back.
    VehicleSettingsForm form() const;
    void setForm(const VehicleSettingsForm& form);

    QTabWidget* tabs() const { return m_tabs; }
    void showTab(SettingsTab tab);

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* addPage(const char* name, const char* caption);
    void buildGeneral(QWidget* page);
    void buildFuel(QWidget* page);
    void buildInfoI(QWidget* page);
    void buildInfoII(QWidget* page);
    void buildNotes(QWidget* page);
    void buildOther(QWidget* page);
    void updateFuelLabels();
    void updateNotesState();
    void browseNotesFile();
    void spin(bool up);
    void save();

    VehicleSettingsHooks m_hooks;
    QTabWidget* m_tabs = nullptr;
    // Algemeen
    QLineEdit* m_owner = nullptr;
    QLineEdit* m_driver = nullptr;
    QLineEdit* m_description = nullptr;
    MaskedDateEdit* m_closeDate = nullptr;
    // Brandstof
    static constexpr int kSettingsFuelOptions = 5;
    QRadioButton* m_fuel[kSettingsFuelOptions] = {};
    QLineEdit* m_tank = nullptr;
    QLabel* m_tankCaption = nullptr;
    QLabel* m_tariffCaption = nullptr;
    QLineEdit* m_homeTariff = nullptr;
    // Voertuig info I
    QLineEdit* m_plate = nullptr;
    QLineEdit* m_brand = nullptr;
    QLineEdit* m_idNumber = nullptr;
    QLabel* m_reportCode = nullptr;
    QLineEdit* m_idNumberPos = nullptr;
    // Voertuig info II
    QLineEdit* m_type = nullptr;
    QLineEdit* m_doors = nullptr;
    QLineEdit* m_color = nullptr;
    QLineEdit* m_emptyMass = nullptr;
    QLineEdit* m_bpm = nullptr;
    QLineEdit* m_wheels = nullptr;
    QLineEdit* m_cylinders = nullptr;
    QLineEdit* m_wheelbase = nullptr;
    MaskedDateEdit* m_carRelease = nullptr;
    MaskedDateEdit* m_infoRelease = nullptr;
    QLabel* m_fuelLabel = nullptr;
    QLabel* m_lpgLabel = nullptr;
    // Notities
    QRadioButton* m_notesOption[2] = {};
    QTextEdit* m_notes = nullptr;
    QLineEdit* m_notesFile = nullptr;
    QPushButton* m_browse = nullptr;
    // Overig
    QCheckBox* m_business = nullptr;
    QCheckBox* m_precedingEntry = nullptr;
    QCheckBox* m_currentMonth = nullptr;
    QCheckBox* m_miles = nullptr;
    QCheckBox* m_remote = nullptr;
    QCheckBox* m_enter = nullptr;
    QLineEdit* m_enterText = nullptr;
    // Fiscaal
    TaxFieldsPanel* m_tax = nullptr;
};

}  // namespace odavo
