/*
 * Builds the interest cost window on CostEntryDialog. build lays out the period, amount,
 * percentage and per-month rows, binds them to an InterestInput, and gives the base the OK rule,
 * the Enter order and the fields that corrected texts go back into. The arrow buttons step the
 * percentage through StepRate, and the per-month box turns the percentage off. Modify loads a
 * stored record through showForChange, and runSave passes the current input, mode, context and
 * shown period to SaveInterestEntry.
 */
#include "entry/interest_window.h"

#include "ui/masked_date_edit.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <tuple>

namespace odavo {
InterestWindow::InterestWindow(QWidget* parent)
    : InterestWindow(LoadCostEntryContext(), parent)
{
}

InterestWindow::InterestWindow(CostEntryContext context, QWidget* parent)
    : CostEntryDialog(std::move(context), QStringLiteral("frmInvoerenRenteKosten"), QStringLiteral("Rentekosten"),
                      parent)
{
    build();
}

void InterestWindow::build()
{
    buildHeader(QStringLiteral("Invoeren van rentekosten"),
                QStringLiteral("In dit venster kunt u kosten invoeren die betrekking hebben op de rentederving naar "
                               "aanleiding van de aanschaf van het voertuig."),
                QStringLiteral("Wijzigen van rentekosten"),
                QStringLiteral("In dit venster kunt u eerder ingevoerde rentekosten wijzigen."));
    // The period row yields the from and to date fields of row 0.
    std::tie(m_from, m_to) = addPeriodRow(0);
    rowLabel("lblBedrag", QStringLiteral("Bedrag:"), 1);
    m_amount = rowField("txtBedrag", 1, 1100, CostField::Bedrag);
    rowLabel("lblRente", QStringLiteral("Rentepercentage:"), 2);
    m_rate = rowField("txtRente", 2, 700, CostField::Rente);
    // The percentage starts at the default text while the amount starts empty.
    m_rate->setText(QString::fromLatin1(kDefaultRateText));

    // The up/down pair beside the percentage.
    m_rateButtons = new QWidget(this);
    m_rateButtons->setObjectName(QStringLiteral("updRente"));
    // The rate field at 2040 twips, 700 wide, ends at 2740, leaving 20 twips before the arrows;
    // each arrow takes half of the 300-twip height.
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

    m_perMonth = addPerMonthBox(3);
    finishLayout(rowTop(3) + 300);

    m_input.text(m_from, &InterestInput::fromText)
        .text(m_to, &InterestInput::toText)
        .text(m_amount, &InterestInput::amountText)
        .text(m_rate, &InterestInput::rateText)
        .check(m_perMonth, &InterestInput::perCalendarMonth);
    setOutcomeFields(m_from, m_to, m_amount, m_rate);
    // Each click rewrites the field with StepRate applied to its current text: true steps up,
    // false steps down.
    connect(m_rateUp, &QToolButton::clicked, this, [this] { m_rate->setText(QtText(StepRate(ToStdString(m_rate->text()), true))); });
    connect(m_rateDown, &QToolButton::clicked, this, [this] { m_rate->setText(QtText(StepRate(ToStdString(m_rate->text()), false))); });
    connect(m_perMonth, &QCheckBox::toggled, this, &InterestWindow::perMonthChanged);
    setOkRule([this] { return InterestCanSave(currentInput(), context().dates.separator); }, {m_amount, m_rate},
              {m_from, m_to});
    setEnterOrder({m_amount, m_rate, m_from, m_to});
    // OK starts disabled until the rule allows a save.
    setOkEnabled(false);
    m_amount->setFocus();
}

void InterestWindow::perMonthChanged()
{
    // A cost per calendar month has no percentage.
    const bool rate = !m_perMonth->isChecked();
    // The percentage field and its arrows are disabled together; the text stays and is still read
    // into rateText.
    m_rate->setEnabled(rate);
    m_rateButtons->setEnabled(rate);
}

InterestInput InterestWindow::currentInput() const
{
    return m_input.read();
}

bool InterestWindow::Modify(const std::filesystem::path& file, std::int32_t recordIndex, std::string_view expected)
{
    // The caller is set before loading, so it also holds when loading fails.
    SetCallerID(QStringLiteral("Modify"));
    return showForChange(LoadInterestForModify(context(), file, recordIndex, expected), m_input);
}

CostEntryOutcome InterestWindow::runSave()
{
    return SaveInterestEntry(currentInput(), mode(), context(), shownPeriod());
}

}  // namespace odavo
