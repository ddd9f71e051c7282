#pragma once

#include "entry/cost_entry_dialog.h"
#include "entry/dated_cost_entry.h"

#include <filesystem>
#include <string_view>

class QComboBox;
class QLineEdit;

namespace odavo {

class MainWindow;
class MaskedDateEdit;

// The maintenance window `frmInvoerenOnderhoudsKosten` and the other-costs
// window `frmInvoerenGespecificeerdeKosten`: one cost on one date, new or
// changed (`Modify`). The business and income choices show only for a
// business vehicle.
class DatedCostWindow : public CostEntryDialog {
    Q_OBJECT
public:
    // The active vehicle with the settings of now.
    explicit DatedCostWindow(DatedCostKind kind, QWidget* parent = nullptr);
    DatedCostWindow(DatedCostKind kind, CostEntryContext context, QWidget* parent = nullptr);

    // Shows record `recordIndex` of `file` to be changed. False when it does
    // not exist (the user has been told); the window is then not to be shown.
    // With `expected`, the record with those bytes (found again when it moved).
    bool Modify(const std::filesystem::path& file, std::int32_t recordIndex, std::string_view expected = {});

    DatedCostKind kind() const { return m_kind; }
    DatedCostInput currentInput() const;

protected:
    CostEntryOutcome runSave() override;

private:
    void build();

    DatedCostKind m_kind;
    MaskedDateEdit* m_date = nullptr;
    QLineEdit* m_odometer = nullptr;
    QLineEdit* m_amount = nullptr;
    QComboBox* m_description = nullptr;
    InputBinding<DatedCostInput> m_input;
};

}  // namespace odavo
