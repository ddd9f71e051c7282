#pragma once

#include "reports/period_selection.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace odavo {

class MainWindow;
class MaskedDateEdit;

// The window `SelectPeriode`: a calendar month, a year, a quarter, a half
// year or a free range for the reports of the active vehicle. It opens with
// the vehicle's last choice; OK checks the choice, stores it for the vehicle
// and leaves the period in chosenPeriod().
class PeriodSelectionWindow : public QDialog {
    Q_OBJECT
public:
    explicit PeriodSelectionWindow(MainWindow* mainWindow, QWidget* parent = nullptr);

    const ReportPeriod& chosenPeriod() const { return m_period; }
    // What the controls hold now.
    PeriodSelection currentSelection() const;

    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void showSelection(const PeriodSelection& selection);
    void applyOptionRule();
    void applyTodayRule();
    void updateTabHint();

    MainWindow* m_main = nullptr;
    PeriodSelection m_selection;
    ReportPeriod m_period;
    QButtonGroup* m_options = nullptr;
    QRadioButton* m_option[5] = {};
    QComboBox* m_month = nullptr;
    QComboBox* m_monthYear = nullptr;
    QComboBox* m_year = nullptr;
    QComboBox* m_quarter = nullptr;
    QComboBox* m_quarterYear = nullptr;
    QComboBox* m_half = nullptr;
    QComboBox* m_halfYear = nullptr;
    MaskedDateEdit* m_from = nullptr;
    MaskedDateEdit* m_to = nullptr;
    QLabel* m_tabHint = nullptr;
    QCheckBox* m_today = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace odavo
