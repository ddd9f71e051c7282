#pragma once

#include "entry/entry_dialog.h"
#include "trips/trip_entry.h"

#include <QString>

#include <filesystem>
#include <string_view>
#include <functional>

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace odavo {

class MainWindow;
class MaskedDateEdit;

// The trip window `frmKilometerSpecificatie`: one trip, new or changed
// (`Modify`). It gathers what was typed, completes the three distance figures
// from each other, fills a trip from a macro, and lets SaveTripEntry check
// and store it; "V&olgende" stores it and offers its date for the next one.
class TripEntryWindow : public EntryDialog, public EntryState<TripEntryContext, TripEntryMode, TripEntryOutcome> {
    Q_OBJECT
public:
    explicit TripEntryWindow(QWidget* parent = nullptr);
    explicit TripEntryWindow(TripEntryContext context, QWidget* parent = nullptr);

    // Shows record `recordIndex` of `file` to be changed; false (the user has
    // been told) when it does not exist.
    // With `expected`, the record with those bytes (found again when it moved).
    bool Modify(const std::filesystem::path& file, std::int32_t recordIndex, std::string_view expected = {});

    // The money the cost window set (`SetKMRSaveRecord`).
    void SetKMRSaveRecord(float fixedAmount, float ratePerDistance, std::int16_t income);
    const TripMoney& money() const { return m_money; }

    TripEntryInput currentInput() const;

protected:
    bool enterPressed(QWidget* field) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void save(bool next) override;

private:
    void build();
    int buildFields();
    void buildButtons(int top);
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
    void clearForNext(const QString& usedDate);
    QLineEdit* figureField(TripField field) const;
    QWidget* fieldWidget(TripField field) const;

    TripMoney m_money;

    bool m_completionOff = true;
    bool m_beginFromDistance = false;
    QString m_lastFrom, m_lastTo;
    bool m_routeTyped = false, m_addressTyped = false;
    std::string m_remarkAtFocus;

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
};

// Connects the trip command (`dxpMnuInvoeren_Kilometerspecificatie` and its
// toolbar button), the report window's entry window for trips, and the
// follow-up window of a changed end reading.
void ConnectTripEntryCommands(MainWindow& mainWindow);

}  // namespace odavo
