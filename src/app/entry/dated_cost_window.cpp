#include "entry/dated_cost_window.h"

#include "ui/masked_date_edit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace odavo {
namespace {

constexpr int kWidthTwips = 6600;

bool isMaintenance(DatedCostKind kind)
{
    return kind == DatedCostKind::Maintenance;
}

}  // namespace

DatedCostWindow::DatedCostWindow(DatedCostKind kind, QWidget* parent)
    : DatedCostWindow(kind, LoadCostEntryContext(), parent)
{
}

DatedCostWindow::DatedCostWindow(DatedCostKind kind, CostEntryContext context, QWidget* parent)
    : CostEntryDialog(std::move(context),
                      isMaintenance(kind) ? QStringLiteral("frmInvoerenOnderhoudsKosten")
                                          : QStringLiteral("frmInvoerenGespecificeerdeKosten"),
                      isMaintenance(kind) ? QStringLiteral("Onderhoudkosten") : QStringLiteral("Overige kosten"),
                      kWidthTwips, parent)
    , m_kind(kind)
{
    build();
}

void DatedCostWindow::build()
{
    const bool maintenance = isMaintenance(m_kind);
    if (maintenance)
        buildHeader(QStringLiteral("Invoeren van onderhoudkosten"),
                    QStringLiteral("In dit venster kunt u kosten die gemaakt zijn ten behoeve van onderhoud invoeren."),
                    QStringLiteral("In dit venster kunt u eerder ingevoerde onderhoudkosten wijzigen."));
    else
        buildHeader(QStringLiteral("Invoeren van gespecificeerde kosten"),
                    QStringLiteral("In dit venster kunt u kosten invoeren die niet vallen onder onderhoud of "
                                   "periodieke kosten (zoals vloeistoffen, schoonmaak, enz.)."),
                    QStringLiteral("In dit venster kunt u eerder ingevoerde gespecificeerde kosten wijzigen."));

    int row = 0;
    rowLabel("lblDatum", QStringLiteral("Datum:"), row);
    m_date = rowDate("Datum", row++);
    if (maintenance) {
        rowLabel("lblKmStand", context().usesMiles ? QStringLiteral("Milage:") : QStringLiteral("Kilometerstand:"),
                 row);
        m_odometer = rowField("Kilometerstand", row++, 1100);
    }
    rowLabel("lblPrijs", QStringLiteral("Bedrag:"), row);
    m_amount = rowField("Prijs", row++, 1100);
    rowLabel("lblOmschrijving", QStringLiteral("Omschrijving:"), row);
    m_description = rowCombo("cmbOmschrijving", row++, 4200, static_cast<int>(DatedCostDescriptionSize(m_kind)),
                             DatedCostRecentList(m_kind));

    const int bottom = addBusinessChoices(rowTop(row - 1) + 300, !maintenance);
    finishLayout(bottom);

    for (QLineEdit* field : {m_odometer, m_amount})
        if (field)
            connect(field, &QLineEdit::textChanged, this, &DatedCostWindow::updateButtons);
    connect(m_description, &QComboBox::editTextChanged, this, &DatedCostWindow::updateButtons);
    if (maintenance)
        setEnterOrder({m_date, m_odometer, m_amount, m_description});
    else
        setEnterOrder({m_date, m_amount, m_description});
    setOkEnabled(false);
    m_date->setFocus();
}

DatedCostInput DatedCostWindow::currentInput() const
{
    DatedCostInput in;
    in.dateText = ToStdString(m_date->maskedText());
    if (m_odometer)
        in.odometerText = ToStdString(m_odometer->text());
    in.amountText = ToStdString(m_amount->text());
    in.descriptionText = ToStdString(m_description->currentText());
    in.business = businessChosen();
    in.income = incomeChosen();
    return in;
}

void DatedCostWindow::updateButtons()
{
    setOkEnabled(DatedCostCanSave(m_kind, currentInput(), context().dates.separator));
}

bool DatedCostWindow::Modify(const std::filesystem::path& file, std::int32_t recordIndex, std::string_view expected)
{
    SetCallerID(QStringLiteral("Modify"));
    if (isMaintenance(m_kind))
        setHeader(QStringLiteral("Wijzigen van onderhoudkosten"),
                  QStringLiteral("In dit venster kunt u eerder ingevoerde onderhoudkosten wijzigen."));
    else
        setHeader(QStringLiteral("Wijzigen van gespecificeerde kosten"),
                  QStringLiteral("In dit venster kunt u eerder ingevoerde gespecificeerde kosten wijzigen."));
    std::optional<DatedCostForm> form = LoadDatedCostForModify(m_kind, context(), file, recordIndex, expected);
    if (!form)
        return false;
    setMode(form->mode);
    const DatedCostInput& in = form->input;
    m_date->setMaskedText(ToQString(in.dateText));
    if (m_odometer)
        m_odometer->setText(ToQString(in.odometerText));
    m_amount->setText(ToQString(in.amountText));
    m_description->setEditText(ToQString(in.descriptionText));
    showBusinessChoices(in.business, in.income);
    updateButtons();
    return true;
}

CostEntryOutcome DatedCostWindow::runSave()
{
    return isMaintenance(m_kind) ? SaveMaintenanceEntry(currentInput(), mode(), context(), shownPeriod())
                                 : SaveOtherCostEntry(currentInput(), mode(), context(), shownPeriod());
}

QWidget* DatedCostWindow::fieldWidget(CostField field) const
{
    switch (field) {
    case CostField::Datum: return m_date;
    case CostField::Kilometerstand: return m_odometer;
    case CostField::Prijs: return m_amount;
    case CostField::Omschrijving: return m_description;
    default: return nullptr;
    }
}

void DatedCostWindow::applyTexts(const CostEntryOutcome& outcome)
{
    if (outcome.dateText)
        m_date->setMaskedText(ToQString(*outcome.dateText));
    if (outcome.amountText)
        m_amount->setText(ToQString(*outcome.amountText));
}

void DatedCostWindow::dateLeft(MaskedDateEdit* field)
{
    if (field->isEmptyDate())
        setDate(field, context().dates.today);
}

}  // namespace odavo
