#pragma once

#include "vehicles/vehicle_tax_form.h"

#include <QDialog>
#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace odavo {

// The new-vehicle wizard `NieuweAuto` (caption "Odavo Lite", Escape =
// Annuleren): four steps in the frames `fraPriData` (`KorteNaam`,
// `LangeNaam`), `fraSecData` (`Kenteken`, `Eigenaar`), `fraFuel`
// (`OptBrandstof(0..2)`, `Tankinhoud` with `UpDownTankInhoud`) and
// `fraOptions` (`chkBusiness`, `chkMiles`, `chkRemoteAdministration`,
// `lblFinished`); buttons `Vorige`, `Volgende`, `Annuleren`, `cmdHelp`.
// The window gathers the input; the checks and the creation are core.
class NewVehicleWizard : public QDialog {
    Q_OBJECT
public:
    // `caller` "Beheer" when opened from the vehicle manager.
    NewVehicleWizard(const std::filesystem::path& dataFolder, const QString& caller, QWidget* parent = nullptr);

    int step() const { return m_step; }
    void showStep(int step);

    // After creation, before the advice message: the caller brings its menus
    // or its list and the caption up to date.
    void setAfterCreate(std::function<void()> afterCreate) { m_afterCreate = std::move(afterCreate); }
    // Annuleren from the vehicle manager gives its Nieuw button back.
    void setOnCancel(std::function<void()> onCancel) { m_onCancel = std::move(onCancel); }

    bool created() const { return m_created; }
    const std::string& vehicleName() const { return m_name; }

    void reject() override;

signals:
    void helpRequested();

private:
    QFrame* makeStepFrame(const char* name);
    void buildStep1(QFrame* frame);
    void buildStep2(QFrame* frame);
    void buildStep3(QFrame* frame);
    void buildStep4(QFrame* frame);
    bool complete() const;
    void textsChanged();
    void updateCompletion();
    void next();
    void previous();
    void finish();
    // The tax data of a business vehicle, in a window of its own (`cmdTaxData`).
    bool editTaxData();
    void spin(bool up);
    void showFuelWords();
    int checkedFuel() const;

    std::filesystem::path m_dataFolder;
    QString m_caller;
    int m_step = 1;
    bool m_created = false;
    std::string m_name;
    std::function<void()> m_afterCreate;
    std::function<void()> m_onCancel;

    QLabel* m_header = nullptr;
    QFrame* m_frames[4] = {};
    QLineEdit* m_shortName = nullptr;
    QLineEdit* m_fullName = nullptr;
    QLineEdit* m_plate = nullptr;
    QLineEdit* m_owner = nullptr;
    static constexpr int kWizardFuelOptions = 5;
    QRadioButton* m_fuel[kWizardFuelOptions] = {};
    QLineEdit* m_tank = nullptr;
    QLabel* m_tankCaption = nullptr;
    QLabel* m_tankUnit = nullptr;
    QLabel* m_tariffCaption = nullptr;
    QLineEdit* m_homeTariff = nullptr;
    QCheckBox* m_business = nullptr;
    QCheckBox* m_miles = nullptr;
    QCheckBox* m_remote = nullptr;
    QPushButton* m_taxData = nullptr;
    std::optional<VehicleTaxForm> m_taxForm;
    QLabel* m_finished = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
};

}  // namespace odavo
