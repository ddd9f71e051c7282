#pragma once

#include "entry/fuel_entry.h"

#include <QDialog>
#include <QString>

#include <filesystem>
#include <string_view>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace odavo {

class MainWindow;
class MaskedDateEdit;

// The fuel window `frmInvoerenTanken`: one refuelling, new or changed
// (`Modify`). It gathers what was typed, lets SaveFuelEntry check and store
// it, and puts the focus where a refusal says. Enter moves to the next
// field, Escape cancels, Ctrl+E opens the euro calculator.
class FuelEntryWindow : public QDialog {
    Q_OBJECT
public:
    // The active vehicle with the settings of now.
    explicit FuelEntryWindow(QWidget* parent = nullptr);
    explicit FuelEntryWindow(FuelEntryContext context, QWidget* parent = nullptr);

    // Who opened the window: "Odavo" (the main window), "repserv" or
    // "ReportServer" (the report window); "Any" when not set.
    void SetCallerID(const QString& id) { m_caller = id; }
    const QString& caller() const { return m_caller; }

    // Shows record `recordIndex` of `file` to be changed. False when it does
    // not exist (the user has been told); the window is then not to be shown.
    // With `expected`, the record with those bytes (found again when it moved).
    bool Modify(const std::filesystem::path& file, std::int32_t recordIndex, std::string_view expected = {});
    bool isModifying() const { return m_mode.modify; }

    // The period the report window shows, for the notice after a new entry.
    void setShownReportPeriod(ShownReportPeriod period) { m_period = std::move(period); }

    // Follow-up work: the main window's menu refresh (after OK when opened
    // from the main window, and after Cancel), the report window's rebuild of
    // its fuel list (after a save when opened from the report window), and
    // the euro calculator of Ctrl+E.
    void setMenuRefresh(std::function<void()> refresh) { m_menuRefresh = std::move(refresh); }
    void setReportRebuild(std::function<void()> rebuild) { m_reportRebuild = std::move(rebuild); }
    void setEuroCalculator(std::function<void()> open) { m_euroCalculator = std::move(open); }

    const FuelEntryContext& context() const { return m_context; }
    // The last save's outcome (for the caller and tests).
    const FuelEntryOutcome& lastOutcome() const { return m_outcome; }
    // What the fields hold now.
    FuelEntryInput currentInput() const;

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void fillPlaces();
    void updateButtons();
    void fillHomeAmount();
    void dateLeft();
    void moveOn(QWidget* from);
    void save(bool next);
    void clearForNext();
    QWidget* fieldWidget(FuelField field) const;

    FuelEntryContext m_context;
    FuelEntryMode m_mode;
    ShownReportPeriod m_period;
    FuelEntryOutcome m_outcome;
    QString m_caller = QStringLiteral("Any");
    std::function<void()> m_menuRefresh;
    std::function<void()> m_reportRebuild;
    std::function<void()> m_euroCalculator;

    QLabel* m_header = nullptr;
    QLabel* m_explanation = nullptr;
    MaskedDateEdit* m_date = nullptr;
    QLineEdit* m_litres = nullptr;
    QLineEdit* m_amount = nullptr;
    QLineEdit* m_odometer = nullptr;
    QCheckBox* m_tripCounter = nullptr;
    QComboBox* m_place = nullptr;
    QLineEdit* m_remark = nullptr;
    QCheckBox* m_full = nullptr;
    QRadioButton* m_lpg = nullptr;
    QRadioButton* m_petrol = nullptr;
    QLineEdit* m_petrolDistance = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QString m_filledAmount;  // the amount the home tariff filled in, while untouched
};

// How the report window, while it is open, takes part in a refuelling entered
// through the main window's command: it shows the saved refuelling at once
// (`rebuild`), and gives the period it shows (`shownPeriod`, empty while there
// is none) so that a refuelling it will not show is pointed out.
struct FuelEntryReportLink {
    std::function<void()> rebuild;
    std::function<ShownReportPeriod()> shownPeriod;
};
void SetFuelEntryReportLink(FuelEntryReportLink link);

// Connects the fuel entry command (`dxpMnuInvoeren_Brandstofkosten` and its
// toolbar button `dxpTbr_Brandstofkosten`) of the main window, and installs
// the consumption warning window for the check that the save runs.
void ConnectFuelEntryCommands(MainWindow& mainWindow);

}  // namespace odavo
