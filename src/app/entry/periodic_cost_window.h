#pragma once

#include "entry/cost_entry_dialog.h"
#include "entry/periodic_cost_entry.h"

#include <filesystem>
#include <string_view>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace odavo {

class MaskedDateEdit;

// The period-related costs window `frmInvoerenPeriodiekeKosten`: a cost or
// income over a period, new or changed (`Modify`). The business and income
// choices show only for a business vehicle.
class PeriodicCostWindow : public CostEntryDialog {
    Q_OBJECT
public:
    explicit PeriodicCostWindow(QWidget* parent = nullptr);
    explicit PeriodicCostWindow(CostEntryContext context, QWidget* parent = nullptr);

    // Shows record `recordIndex` of the period-related costs file to be
    // changed. False when it does not exist (the user has been told).
    // With `expected`, the record with those bytes (found again when it moved).
    bool Modify(const std::filesystem::path& file, std::int32_t recordIndex, std::string_view expected = {});

    PeriodicCostInput currentInput() const;

protected:
    CostEntryOutcome runSave() override;

private:
    void build();

    MaskedDateEdit* m_from = nullptr;
    MaskedDateEdit* m_to = nullptr;
    QLineEdit* m_amount = nullptr;
    QComboBox* m_description = nullptr;
    QCheckBox* m_perMonth = nullptr;
    InputBinding<PeriodicCostInput> m_input;
};

}  // namespace odavo
