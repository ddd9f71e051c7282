/*
 * Builds and saves a single dated cost: maintenance, with an odometer row, or other costs, with an
 * income choice. build lays out the header, the rows and the business choices. It binds the fields
 * to DatedCostInput, so currentInput reads them in one call, and ties OK to DatedCostCanSave.
 * Modify fills the same binding from a stored record. runSave sends the input to the save function
 * of the kind.
 */
#include "entry/dated_cost_window.h"

#include "ui/masked_date_edit.h"

#include <QComboBox>
#include <QLineEdit>

namespace odavo {
namespace {

bool isMaintenance(DatedCostKind kind)
{
    return kind == DatedCostKind::Maintenance;
}

}  // namespace

// Delegates with a context freshly loaded for the active vehicle.
DatedCostWindow::DatedCostWindow(DatedCostKind kind, QWidget* parent)
    : DatedCostWindow(kind, LoadCostEntryContext(), parent)
{
}

// The kind chooses both the object name, which also selects the help topic, and the caption.
DatedCostWindow::DatedCostWindow(DatedCostKind kind, CostEntryContext context, QWidget* parent)
    : CostEntryDialog(std::move(context),
                      isMaintenance(kind) ? QStringLiteral("frmInvoerenOnderhoudsKosten")
                                          : QStringLiteral("frmInvoerenGespecificeerdeKosten"),
                      isMaintenance(kind) ? QStringLiteral("Onderhoudkosten") : QStringLiteral("Overige kosten"), parent)
    , m_kind(kind)
{
    build();
}

void DatedCostWindow::build()
{
    const bool maintenance = isMaintenance(m_kind);
    // The header comes first, because its height moves every row made after it.
    if (maintenance)
        buildHeader(QStringLiteral("Invoeren van onderhoudkosten"),
                    QStringLiteral("In dit venster kunt u kosten die gemaakt zijn ten behoeve van onderhoud invoeren."),
                    QStringLiteral("Wijzigen van onderhoudkosten"),
                    QStringLiteral("In dit venster kunt u eerder ingevoerde onderhoudkosten wijzigen."));
    else
        buildHeader(QStringLiteral("Invoeren van gespecificeerde kosten"),
                    QStringLiteral("In dit venster kunt u kosten invoeren die niet vallen onder onderhoud of "
                                   "periodieke kosten (zoals vloeistoffen, schoonmaak, enz.)."),
                    QStringLiteral("Wijzigen van gespecificeerde kosten"),
                    QStringLiteral("In dit venster kunt u eerder ingevoerde gespecificeerde kosten wijzigen."));

    int row = 0;
    rowLabel("lblDatum", QStringLiteral("Datum:"), row);
    // Empty on leaving becomes today.
    m_date = rowDate("Datum", row++, CostField::Datum, EmptyDate::Today);
    m_input.text(m_date, &DatedCostInput::dateText);
    // Only maintenance has the odometer row, so in the other-costs window the amount and
    // description sit one row higher.
    if (maintenance) {
        rowLabel("lblKmStand", context().usesMiles ? QStringLiteral("Milage:") : QStringLiteral("Kilometerstand:"),
                 row);
        // The label says "Milage:" when the context uses miles, but the input field stays the
        // same.
        m_odometer = rowField("Kilometerstand", row++, 1100, CostField::Kilometerstand);
        m_input.text(m_odometer, &DatedCostInput::odometerText);
    }
    rowLabel("lblPrijs", QStringLiteral("Bedrag:"), row);
    m_amount = rowField("Prijs", row++, 1100, CostField::Prijs);
    rowLabel("lblOmschrijving", QStringLiteral("Omschrijving:"), row);
    // The maximum length and the recent list both depend on the kind.
    m_description = rowCombo("cmbOmschrijving", row++, 4200, static_cast<int>(DatedCostDescriptionSize(m_kind)),
                             DatedCostRecentList(m_kind), CostField::Omschrijving);

    // The choices start 300 twips below the top of the last row. Only other costs get the income
    // frame.
    const int bottom = addBusinessChoices(rowTop(row - 1) + 300, !maintenance);
    finishLayout(bottom);

    m_input.text(m_amount, &DatedCostInput::amountText)
        .text(m_description, &DatedCostInput::descriptionText)
        .value(&DatedCostInput::business, [this] { return businessChosen(); })
        .value(&DatedCostInput::income, [this] { return incomeChosen(); });
    setOutcomeFields(m_date, nullptr, m_amount, nullptr);
    // m_odometer is null for other costs and is skipped by setOkRule. The date is not in these
    // lists.
    setOkRule([this] { return DatedCostCanSave(m_kind, currentInput(), context().dates.separator); },
              {m_odometer, m_amount, m_description});
    if (maintenance)
        setEnterOrder({m_date, m_odometer, m_amount, m_description});
    else
        setEnterOrder({m_date, m_amount, m_description});
    // OK stays off until a change in one of the listed fields makes the rule hold.
    setOkEnabled(false);
    m_date->setFocus();
}

DatedCostInput DatedCostWindow::currentInput() const
{
    return m_input.read();
}

// The caller becomes "Modify", which is not "Odavo". After a save, finishSave therefore runs the
// report rebuild, not the menu refresh.
bool DatedCostWindow::Modify(const std::filesystem::path& file, std::int32_t recordIndex, std::string_view expected)
{
    SetCallerID(QStringLiteral("Modify"));
    // showForChange puts up the change header even when no record was found.
    return showForChange(LoadDatedCostForModify(m_kind, context(), file, recordIndex, expected), m_input);
}

CostEntryOutcome DatedCostWindow::runSave()
{
    // Both save functions get the report period shown at opening, set by the command code.
    return isMaintenance(m_kind) ? SaveMaintenanceEntry(currentInput(), mode(), context(), shownPeriod())
                                 : SaveOtherCostEntry(currentInput(), mode(), context(), shownPeriod());
}

}  // namespace odavo
