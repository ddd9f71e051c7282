/*
 * Builds the window for entering or changing a period-related cost on top of CostEntryDialog.
 * build lays out the rows, binds each widget to a field of PeriodicCostInput, and hands the OK
 * rule, Enter order and outcome fields to the base dialog. currentInput reads every bound widget
 * in one go. Modify fills the same binding from a stored record, and runSave passes the current
 * input, with the dialog mode, context and shown period, to SavePeriodicCostEntry.
 */
#include "entry/periodic_cost_window.h"

#include "ui/masked_date_edit.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <tuple>

namespace odavo {
// Loads the context itself and delegates, so both constructors end in the same build.
PeriodicCostWindow::PeriodicCostWindow(QWidget* parent)
    : PeriodicCostWindow(LoadCostEntryContext(), parent)
{
}

PeriodicCostWindow::PeriodicCostWindow(CostEntryContext context, QWidget* parent)
    : CostEntryDialog(std::move(context), QStringLiteral("frmInvoerenPeriodiekeKosten"),
                      QStringLiteral("Periodegerelateerde kosten"), parent)
{
    build();
}

void PeriodicCostWindow::build()
{
    buildHeader(QStringLiteral("Invoeren van periodegerelateerde kosten"),
                QStringLiteral("In dit venster kunt u kosten invoeren die betrekking hebben op een vaste periode "
                               "(zoals verzekering, belasting, ANWB, enz.)."),
                QStringLiteral("Wijzigen van periodegerelateerde kosten"),
                QStringLiteral("In dit venster kunt u eerder ingevoerde periodegerelateerde kosten wijzigen."));
    // addPeriodRow returns the from and to date edits as a pair, which std::tie unpacks into the
    // two members.
    std::tie(m_from, m_to) = addPeriodRow(0);
    rowLabel("lblKosten", QStringLiteral("Bedrag:"), 1);
    m_amount = rowField("Kosten", 1, 1100, CostField::Kosten);
    rowLabel("lblOmschrijving", QStringLiteral("Omschrijving:"), 2);
    m_description = rowCombo("cmbOmschrijving", 2, 4200, static_cast<int>(kPeriodicDescriptionSize), "periodic",
                             CostField::Omschrijving);
    m_perMonth = addPerMonthBox(3);
    // The business and income choices are placed a fixed 300 below the top of row 3, under the
    // per-month box.
    finishLayout(addBusinessChoices(rowTop(3) + 300, true));

    // Each widget maps to one field of PeriodicCostInput. Business and income have no widget here,
    // so they are read through the base dialog's choice getters each time the input is read.
    m_input.text(m_from, &PeriodicCostInput::fromText)
        .text(m_to, &PeriodicCostInput::toText)
        .text(m_amount, &PeriodicCostInput::amountText)
        .text(m_description, &PeriodicCostInput::descriptionText)
        .check(m_perMonth, &PeriodicCostInput::perCalendarMonth)
        .value(&PeriodicCostInput::business, [this] { return businessChosen(); })
        .value(&PeriodicCostInput::income, [this] { return incomeChosen(); });
    // No fourth field is passed to the base for the outcome.
    setOutcomeFields(m_from, m_to, m_amount, nullptr);
    // OK follows PeriodicCostCanSave on a freshly read input, so every bound field counts, not
    // only the two listed.
    setOkRule([this] { return PeriodicCostCanSave(currentInput()); }, {m_amount, m_description});
    setEnterOrder({m_from, m_to, m_amount, m_description});
    // OK starts disabled until the rule first accepts the input.
    setOkEnabled(false);
    m_from->setFocus();
}

PeriodicCostInput PeriodicCostWindow::currentInput() const
{
    return m_input.read();
}

bool PeriodicCostWindow::Modify(const std::filesystem::path& file, std::int32_t recordIndex, std::string_view expected)
{
    SetCallerID(QStringLiteral("Modify"));
    // The caller ID is set before the record is loaded, and the loaded values go into the same
    // binding that currentInput reads back.
    return showForChange(LoadPeriodicCostForModify(context(), file, recordIndex, expected), m_input);
}

CostEntryOutcome PeriodicCostWindow::runSave()
{
    // Saves whatever the widgets hold now, in the mode set by Modify or the new-entry default.
    return SavePeriodicCostEntry(currentInput(), mode(), context(), shownPeriod());
}

}  // namespace odavo
