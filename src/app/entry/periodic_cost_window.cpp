#include "entry/periodic_cost_window.h"

#include "ui/masked_date_edit.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace odavo {
namespace {

constexpr int kWidthTwips = 6600;

}  // namespace

PeriodicCostWindow::PeriodicCostWindow(QWidget* parent)
    : PeriodicCostWindow(LoadCostEntryContext(), parent)
{
}

PeriodicCostWindow::PeriodicCostWindow(CostEntryContext context, QWidget* parent)
    : CostEntryDialog(std::move(context), QStringLiteral("frmInvoerenPeriodiekeKosten"),
                      QStringLiteral("Periodegerelateerde kosten"), kWidthTwips, parent)
{
    build();
}

void PeriodicCostWindow::build()
{
    buildHeader(QStringLiteral("Invoeren van periodegerelateerde kosten"),
                QStringLiteral("In dit venster kunt u kosten invoeren die betrekking hebben op een vaste periode "
                               "(zoals verzekering, belasting, ANWB, enz.)."),
                QStringLiteral("In dit venster kunt u eerder ingevoerde periodegerelateerde kosten wijzigen."));
    rowLabel("lblVan", QStringLiteral("Vanaf:"), 0);
    m_from = rowDate("Van", 0);
    rowLabel("lblTot", QStringLiteral("t/m:"), 0, 3500);
    m_to = rowDate("Tot", 0, 4200);
    rowLabel("lblKosten", QStringLiteral("Bedrag:"), 1);
    m_amount = rowField("Kosten", 1, 1100);
    rowLabel("lblOmschrijving", QStringLiteral("Omschrijving:"), 2);
    m_description = rowCombo("cmbOmschrijving", 2, 4200, static_cast<int>(kPeriodicDescriptionSize), "periodic");
    m_perMonth = new QCheckBox(QStringLiteral("Gebruik dit bedrag per hele &kalendermaand"), this);
    m_perMonth->setObjectName(QStringLiteral("chkSpecifyPerMonth"));
    SetTwipsGeometry(m_perMonth, 2040, rowTop(3), 4300, 300);
    finishLayout(addBusinessChoices(rowTop(3) + 300, true));

    connect(m_amount, &QLineEdit::textChanged, this, &PeriodicCostWindow::updateButtons);
    connect(m_description, &QComboBox::editTextChanged, this, &PeriodicCostWindow::updateButtons);
    setEnterOrder({m_from, m_to, m_amount, m_description});
    setOkEnabled(false);
    m_from->setFocus();
}

PeriodicCostInput PeriodicCostWindow::currentInput() const
{
    PeriodicCostInput in;
    in.fromText = ToStdString(m_from->maskedText());
    in.toText = ToStdString(m_to->maskedText());
    in.amountText = ToStdString(m_amount->text());
    in.descriptionText = ToStdString(m_description->currentText());
    in.perCalendarMonth = m_perMonth->isChecked();
    in.business = businessChosen();
    in.income = incomeChosen();
    return in;
}

void PeriodicCostWindow::updateButtons()
{
    setOkEnabled(PeriodicCostCanSave(currentInput()));
}

bool PeriodicCostWindow::Modify(const std::filesystem::path& file, std::int32_t recordIndex, std::string_view expected)
{
    SetCallerID(QStringLiteral("Modify"));
    setHeader(QStringLiteral("Wijzigen van periodegerelateerde kosten"),
              QStringLiteral("In dit venster kunt u eerder ingevoerde periodegerelateerde kosten wijzigen."));
    std::optional<PeriodicCostForm> form = LoadPeriodicCostForModify(context(), file, recordIndex, expected);
    if (!form)
        return false;
    setMode(form->mode);
    const PeriodicCostInput& in = form->input;
    m_from->setMaskedText(ToQString(in.fromText));
    m_to->setMaskedText(ToQString(in.toText));
    m_amount->setText(ToQString(in.amountText));
    m_description->setEditText(ToQString(in.descriptionText));
    m_perMonth->setChecked(in.perCalendarMonth);
    showBusinessChoices(in.business, in.income);
    updateButtons();
    return true;
}

CostEntryOutcome PeriodicCostWindow::runSave()
{
    return SavePeriodicCostEntry(currentInput(), mode(), context(), shownPeriod());
}

QWidget* PeriodicCostWindow::fieldWidget(CostField field) const
{
    switch (field) {
    case CostField::Van: return m_from;
    case CostField::Tot: return m_to;
    case CostField::Kosten: return m_amount;
    case CostField::Omschrijving: return m_description;
    default: return nullptr;
    }
}

void PeriodicCostWindow::applyTexts(const CostEntryOutcome& outcome)
{
    if (outcome.dateText)
        m_from->setMaskedText(ToQString(*outcome.dateText));
    if (outcome.secondDateText)
        m_to->setMaskedText(ToQString(*outcome.secondDateText));
    if (outcome.amountText)
        m_amount->setText(ToQString(*outcome.amountText));
}

void PeriodicCostWindow::dateLeft(MaskedDateEdit* field)
{
    fillEmptyPeriodDate(field, field == m_from);
}

}  // namespace odavo
