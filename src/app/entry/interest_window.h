#pragma once

#include "entry/cost_entry_dialog.h"
#include "entry/interest_entry.h"

#include <filesystem>
#include <string_view>

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace odavo {

class MaskedDateEdit;

// The interest window `frmInvoerenRenteKosten`: a capital with a yearly
// percentage over a period, or an interest cost per calendar month; new or
// changed (`Modify`).
class InterestWindow : public CostEntryDialog {
    Q_OBJECT
public:
    explicit InterestWindow(QWidget* parent = nullptr);
    explicit InterestWindow(CostEntryContext context, QWidget* parent = nullptr);

    // Shows record `recordIndex` of the interest file to be changed. False
    // when it does not exist (the user has been told).
    // With `expected`, the record with those bytes (found again when it moved).
    bool Modify(const std::filesystem::path& file, std::int32_t recordIndex, std::string_view expected = {});

    InterestInput currentInput() const;

protected:
    CostEntryOutcome runSave() override;

private:
    void build();
    void perMonthChanged();

    MaskedDateEdit* m_from = nullptr;
    MaskedDateEdit* m_to = nullptr;
    QLineEdit* m_amount = nullptr;
    QLineEdit* m_rate = nullptr;
    QWidget* m_rateButtons = nullptr;
    QToolButton* m_rateUp = nullptr;
    QToolButton* m_rateDown = nullptr;
    QCheckBox* m_perMonth = nullptr;
    InputBinding<InterestInput> m_input;
};

}  // namespace odavo
