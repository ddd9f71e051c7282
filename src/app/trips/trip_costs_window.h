#pragma once

#include "trips/trip_costs.h"
#include "ui/session_end.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace odavo {

// `frmKmSpecCosts`: a rate per distance unit or a fixed amount for the trip
// being entered, as expense or income. OK confirms the fields
// (ConfirmTripCostFields) and closes only when they hold money; money() is
// then what the trip gets.
// When the session ends, money the fields hold is confirmed as OK would.
class TripCostsWindow : public QDialog, public SessionEndAware {
    Q_OBJECT
public:
    TripCostsWindow(const TripCostFields& fields, bool usesMiles, QWidget* parent = nullptr);

    TripCostFields fields() const;
    const TripMoney& money() const { return m_money; }
    void accept() override;
    void endSession() override;
    void setEuroCalculator(std::function<void()> open) { m_euroCalculator = std::move(open); }

private:
    void chooseKind(bool rate);

    std::function<void()> m_euroCalculator;
    TripMoney m_money;
    QRadioButton* m_rate = nullptr;
    QRadioButton* m_fixed = nullptr;
    QLabel* m_rateLabel = nullptr;
    QLineEdit* m_rateText = nullptr;
    QLabel* m_fixedLabel = nullptr;
    QLineEdit* m_fixedText = nullptr;
    QRadioButton* m_expense = nullptr;
    QRadioButton* m_income = nullptr;
    QCheckBox* m_autoRate = nullptr;
};

}  // namespace odavo
