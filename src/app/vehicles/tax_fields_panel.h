#pragma once

#include "vehicles/vehicle_tax_form.h"

#include <QWidget>

class QLabel;
class QLineEdit;

namespace odavo {

class MaskedDateEdit;

// The tax fields of a business vehicle, shared by the "Fiscaal" tab of the
// vehicle settings window and the new-vehicle wizard: catalogue value, the
// addition percentage, a reduced percentage with its cap, the first
// admission (with the date the rate holds until), the date the vehicle
// became available and the own contribution per year.
class TaxFieldsPanel : public QWidget {
    Q_OBJECT
public:
    explicit TaxFieldsPanel(QWidget* parent = nullptr);

    VehicleTaxForm form() const;
    void setForm(const VehicleTaxForm& form);
    void focusField(TaxField field);

    // Fills the reduced percentage and cap of a zero-emission car admitted
    // on the date typed; false (nothing changed) when that year has none.
    bool applyZeroEmissionRates();

private:
    void updateFixedUntil();

    QLineEdit* m_catalogueValue = nullptr;
    QLineEdit* m_additionRate = nullptr;
    QLineEdit* m_reducedRate = nullptr;
    QLineEdit* m_reducedRateCap = nullptr;
    MaskedDateEdit* m_firstAdmission = nullptr;
    QLabel* m_fixedUntil = nullptr;
    MaskedDateEdit* m_availableFrom = nullptr;
    QLineEdit* m_ownContribution = nullptr;
};

}  // namespace odavo
