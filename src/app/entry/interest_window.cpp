#include "entry/interest_window.h"

#include "ui/masked_date_edit.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace odavo {
namespace {

constexpr int kWidthTwips = 6600;

}  // namespace

InterestWindow::InterestWindow(QWidget* parent)
    : InterestWindow(LoadCostEntryContext(), parent)
{
}

InterestWindow::InterestWindow(CostEntryContext context, QWidget* parent)
    : CostEntryDialog(std::move(context), QStringLiteral("frmInvoerenRenteKosten"), QStringLiteral("Rentekosten"),
                      kWidthTwips, parent)
{
    build();
}

void InterestWindow::build()
{
    buildHeader(QStringLiteral("Invoeren van rentekosten"),
                QStringLiteral("In dit venster kunt u kosten invoeren die betrekking hebben op de rentederving naar "
                               "aanleiding van de aanschaf van het voertuig."),
                QStringLiteral("In dit venster kunt u eerder ingevoerde rentekosten wijzigen."));
    rowLabel("lblVan", QStringLiteral("Vanaf:"), 0);
    m_from = rowDate("Van", 0);
    rowLabel("lblTot", QStringLiteral("t/m:"), 0, 3500);
    m_to = rowDate("Tot", 0, 4200);
    rowLabel("lblBedrag", QStringLiteral("Bedrag:"), 1);
    m_amount = rowField("txtBedrag", 1, 1100);
    rowLabel("lblRente", QStringLiteral("Rentepercentage:"), 2);
    m_rate = rowField("txtRente", 2, 700);
    m_rate->setText(QString::fromLatin1(kDefaultRateText));

    // The up/down pair beside the percentage.
    m_rateButtons = new QWidget(this);
    m_rateButtons->setObjectName(QStringLiteral("updRente"));
    SetTwipsGeometry(m_rateButtons, 2760, rowTop(2), 255, 300);
    m_rateUp = new QToolButton(m_rateButtons);
    m_rateUp->setObjectName(QStringLiteral("updRenteUp"));
    m_rateUp->setArrowType(Qt::UpArrow);
    m_rateDown = new QToolButton(m_rateButtons);
    m_rateDown->setObjectName(QStringLiteral("updRenteDown"));
    m_rateDown->setArrowType(Qt::DownArrow);
    SetTwipsGeometry(m_rateUp, 0, 0, 255, 150);
    SetTwipsGeometry(m_rateDown, 0, 150, 255, 150);
    for (QToolButton* b : {m_rateUp, m_rateDown})
        b->setFocusPolicy(Qt::NoFocus);
    auto* percent = new QLabel(QStringLiteral("%"), this);
    percent->setObjectName(QStringLiteral("lblProcent"));
    SetTwipsGeometry(percent, 3100, rowTop(2), 300, 300);

    m_perMonth = new QCheckBox(QStringLiteral("Gebruik dit bedrag per hele &kalendermaand"), this);
    m_perMonth->setObjectName(QStringLiteral("chkSpecifyPerMonth"));
    SetTwipsGeometry(m_perMonth, 2040, rowTop(3), 4300, 300);
    finishLayout(rowTop(3) + 300);

    connect(m_rateUp, &QToolButton::clicked, this, [this] { m_rate->setText(ToQString(StepRate(ToStdString(m_rate->text()), true))); });
    connect(m_rateDown, &QToolButton::clicked, this, [this] { m_rate->setText(ToQString(StepRate(ToStdString(m_rate->text()), false))); });
    connect(m_perMonth, &QCheckBox::toggled, this, &InterestWindow::perMonthChanged);
    for (QLineEdit* field : {m_amount, m_rate})
        connect(field, &QLineEdit::textChanged, this, &InterestWindow::updateButtons);
    setEnterOrder({m_amount, m_rate, m_from, m_to});
    setOkEnabled(false);
    m_amount->setFocus();
}

void InterestWindow::perMonthChanged()
{
    // A cost per calendar month has no percentage.
    const bool rate = !m_perMonth->isChecked();
    m_rate->setEnabled(rate);
    m_rateButtons->setEnabled(rate);
}

InterestInput InterestWindow::currentInput() const
{
    InterestInput in;
    in.fromText = ToStdString(m_from->maskedText());
    in.toText = ToStdString(m_to->maskedText());
    in.amountText = ToStdString(m_amount->text());
    in.rateText = ToStdString(m_rate->text());
    in.perCalendarMonth = m_perMonth->isChecked();
    return in;
}

void InterestWindow::updateButtons()
{
    setOkEnabled(InterestCanSave(currentInput(), context().dates.separator));
}

bool InterestWindow::Modify(const std::filesystem::path& file, std::int32_t recordIndex, std::string_view expected)
{
    SetCallerID(QStringLiteral("Modify"));
    setHeader(QStringLiteral("Wijzigen van rentekosten"),
              QStringLiteral("In dit venster kunt u eerder ingevoerde rentekosten wijzigen."));
    std::optional<InterestForm> form = LoadInterestForModify(context(), file, recordIndex, expected);
    if (!form)
        return false;
    setMode(form->mode);
    const InterestInput& in = form->input;
    m_from->setMaskedText(ToQString(in.fromText));
    m_to->setMaskedText(ToQString(in.toText));
    m_amount->setText(ToQString(in.amountText));
    m_rate->setText(ToQString(in.rateText));
    m_perMonth->setChecked(in.perCalendarMonth);
    updateButtons();
    return true;
}

CostEntryOutcome InterestWindow::runSave()
{
    return SaveInterestEntry(currentInput(), mode(), context(), shownPeriod());
}

QWidget* InterestWindow::fieldWidget(CostField field) const
{
    switch (field) {
    case CostField::Van: return m_from;
    case CostField::Tot: return m_to;
    case CostField::Bedrag: return m_amount;
    case CostField::Rente: return m_rate;
    default: return nullptr;
    }
}

void InterestWindow::applyTexts(const CostEntryOutcome& outcome)
{
    if (outcome.dateText)
        m_from->setMaskedText(ToQString(*outcome.dateText));
    if (outcome.secondDateText)
        m_to->setMaskedText(ToQString(*outcome.secondDateText));
    if (outcome.amountText)
        m_amount->setText(ToQString(*outcome.amountText));
    if (outcome.secondAmountText)
        m_rate->setText(ToQString(*outcome.secondAmountText));
}

void InterestWindow::dateLeft(MaskedDateEdit* field)
{
    fillEmptyPeriodDate(field, field == m_from);
    updateButtons();
}

}  // namespace odavo
