#pragma once

#include "trips/trip_entry.h"

#include <QDialog>
#include <QString>

#include <filesystem>
#include <string_view>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace odavo {

class MainWindow;
class MaskedDateEdit;

// The trip window `frmKilometerSpecificatie`: one trip, new or changed
// (`Modify`). It gathers what was typed, completes the three distance figures
// from each other, fills a trip from a macro, and lets SaveTripEntry check
// and store it. Enter moves to the next field, Escape cancels, Ctrl+E opens
// the euro calculator.
class TripEntryWindow : public QDialog {
    Q_OBJECT
public:
    explicit TripEntryWindow(QWidget* parent = nullptr);
    explicit TripEntryWindow(TripEntryContext context, QWidget* parent = nullptr);

    // "Odavo" (the main window), "repserv" or "ReportServer" (the report window).
    void SetCallerID(const QString& id) { m_caller = id; }
    const QString& caller() const { return m_caller; }

    // Shows record `recordIndex` of `file` to be changed; false (the user has
    // been told) when it does not exist.
    // With `expected`, the record with those bytes (found again when it moved).
    bool Modify(const std::filesystem::path& file, std::int32_t recordIndex, std::string_view expected = {});
    bool isModifying() const { return m_mode.modify; }

    // The money the cost window set (`SetKMRSaveRecord`).
    void SetKMRSaveRecord(float fixedAmount, float ratePerDistance, std::int16_t income);
    const TripMoney& money() const { return m_money; }

    void setShownReportPeriod(ShownReportPeriod period) { m_period = std::move(period); }
    void setMenuRefresh(std::function<void()> refresh) { m_menuRefresh = std::move(refresh); }
    void setReportRebuild(std::function<void()> rebuild) { m_reportRebuild = std::move(rebuild); }
    void setEuroCalculator(std::function<void()> open) { m_euroCalculator = std::move(open); }

    const TripEntryOutcome& lastOutcome() const { return m_outcome; }
    TripEntryInput currentInput() const;

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void buildFields();
    void buildButtons();
    void loadLists();
    void setCommutingVisible(bool visible);
    void dateLeft();
    void figureChanged(TripField field);
    void applyCompletion(const DistanceCompletion& completion);
    void normaliseComma(QLineEdit* field);
    void remarkLeft();
    void placeLeft();
    void loadRouteAndAddressLists();
    void saveAsMacro();
    void openMacroList();
    void openCosts();
    void markCostButton();
    void moveOn(QWidget* from);
    void save(bool next);
    void clearForNext(const QString& usedDate);
    QLineEdit* figureField(TripField field) const;
    QWidget* fieldWidget(TripField field) const;

    TripEntryContext m_context;
    TripEntryMode m_mode;
    ShownReportPeriod m_period;
    TripEntryOutcome m_outcome;
    TripMoney m_money;
    QString m_caller = QStringLiteral("Any");
    std::function<void()> m_menuRefresh;
    std::function<void()> m_reportRebuild;
    std::function<void()> m_euroCalculator;

    bool m_completionOff = true;
    bool m_beginFromDistance = false;
    QString m_lastFrom, m_lastTo;
    bool m_routeTyped = false, m_addressTyped = false;
    std::string m_remarkAtFocus;

    QLabel* m_header = nullptr;
    QLabel* m_explanation = nullptr;
    MaskedDateEdit* m_date = nullptr;
    QLabel* m_dateInfo = nullptr;
    QLabel* m_enterHint = nullptr;
    QComboBox* m_remarks = nullptr;
    QPushButton* m_openList = nullptr;
    QPushButton* m_record = nullptr;
    QRadioButton* m_business = nullptr;
    QRadioButton* m_private = nullptr;
    QRadioButton* m_commuting = nullptr;
    QGroupBox* m_distanceFrame = nullptr;
    QCheckBox* m_autoKmStand = nullptr;
    QLineEdit* m_begin = nullptr;
    QLineEdit* m_end = nullptr;
    QLineEdit* m_distance = nullptr;
    QComboBox* m_from = nullptr;
    QComboBox* m_to = nullptr;
    QComboBox* m_route = nullptr;
    QComboBox* m_address = nullptr;
    QCheckBox* m_updateLists = nullptr;
    QPushButton* m_help = nullptr;
    QPushButton* m_cost = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

// Connects the trip command (`dxpMnuInvoeren_Kilometerspecificatie` and its
// toolbar button), the report window's entry window for trips, and the
// follow-up window of a changed end reading.
void ConnectTripEntryCommands(MainWindow& mainWindow);

}  // namespace odavo
