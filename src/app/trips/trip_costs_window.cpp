/*
 * Lets the user choose, for one trip, a rate per distance unit or a fixed amount, expense or
 * income, and whether the rate is linked automatically. The constructor lays out the controls in
 * twips, connects the two kind buttons to chooseKind and loads `fields`. accept turns the field
 * texts into money through ConfirmTripCostFields and closes only when that works; fields() reads
 * the controls back. endSession reuses accept and falls back to reject when the money is refused.
 */
#include "trips/trip_costs_window.h"

#include "currency/euro_calc_window.h"
#include "ui/dialog_frame.h"
#include "ui/help.h"
#include "ui/twips.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace odavo {
namespace {

constexpr int kTripCostsWidthTwips = 6300;
constexpr int kTripCostsHeightTwips = 3600;
constexpr int kTripCostsFieldHeight = 300;

}  // namespace

TripCostsWindow::TripCostsWindow(const TripCostFields& fields, bool usesMiles, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKmSpecCosts"));
    setWindowTitle(QStringLiteral("Kosten voor kilometerspecificatie"));
    setModal(true);
    // With CustomizeWindowHint and only the title hint, the title bar has no close button. The
    // window is cancelled through Annuleren or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(DesignedClientSize(kTripCostsWidthTwips, kTripCostsHeightTwips, this));

    // Rate and fixed amount form one exclusive pair through this group. Expense and income are
    // exclusive because they are the only radio buttons in their group box.
    auto* kinds = new QButtonGroup(this);
    m_rate = new QRadioButton(QString::fromStdString(RateOptionCaption(usesMiles)), this);
    m_rate->setObjectName(QStringLiteral("optFixed(0)"));
    SetTwipsGeometry(m_rate, 240, 240, 2600, kTripCostsFieldHeight);
    m_rateLabel = new QLabel(QString::fromStdString(RateLabelCaption(usesMiles)), this);
    m_rateLabel->setObjectName(QStringLiteral("lblCostsPerKm"));
    SetTwipsGeometry(m_rateLabel, 3300, 240, 900, kTripCostsFieldHeight);
    m_rateText = new QLineEdit(this);
    m_rateText->setObjectName(QStringLiteral("txtCostsPerKm"));
    m_rateText->setMaxLength(12);
    SetTwipsGeometry(m_rateText, 4500, 240, 1440, kTripCostsFieldHeight);
    m_fixed = new QRadioButton(QStringLiteral("&Vast bedrag:"), this);
    m_fixed->setObjectName(QStringLiteral("optFixed(1)"));
    SetTwipsGeometry(m_fixed, 240, 660, 2600, kTripCostsFieldHeight);
    m_fixedLabel = new QLabel(QStringLiteral("Bedrag:"), this);
    m_fixedLabel->setObjectName(QStringLiteral("lblBedrag"));
    SetTwipsGeometry(m_fixedLabel, 3300, 660, 900, kTripCostsFieldHeight);
    m_fixedText = new QLineEdit(this);
    m_fixedText->setObjectName(QStringLiteral("txtFixedCosts"));
    m_fixedText->setMaxLength(12);
    SetTwipsGeometry(m_fixedText, 4500, 660, 1440, kTripCostsFieldHeight);
    kinds->addButton(m_rate);
    kinds->addButton(m_fixed);

    auto* moneyFrame = new QGroupBox(QStringLiteral("Uitgaven/Inkomsten"), this);
    moneyFrame->setObjectName(QStringLiteral("fraUitgavenInkomsten"));
    SetTwipsGeometry(moneyFrame, 240, 1080, 5700, 600);
    m_expense = new QRadioButton(QStringLiteral("&Uitgaven"), moneyFrame);
    m_expense->setObjectName(QStringLiteral("optUitgavenInkomsten(0)"));
    SetTwipsGeometry(m_expense, 240, 260, 1800, kTripCostsFieldHeight);
    m_income = new QRadioButton(QStringLiteral("&Inkomsten"), moneyFrame);
    m_income->setObjectName(QStringLiteral("optUitgavenInkomsten(1)"));
    SetTwipsGeometry(m_income, 2400, 260, 1800, kTripCostsFieldHeight);

    m_autoRate = new QCheckBox(QStringLiteral("&Automatisch kosten koppelen aan volgende specificaties."), this);
    m_autoRate->setObjectName(QStringLiteral("chkAutoCPK"));
    SetTwipsGeometry(m_autoRate, 240, 1800, 5800, kTripCostsFieldHeight);

    // The frame set-up gives the top of the button row in twips. The three 1500-twip buttons start
    // at 1380 and step 1620, which leaves 120 twips between them: 1380, 3000 and 4620.
    const int row = SetUpDialogFrameWithBottomLines(QStringLiteral("frmKmSpecCosts"), this);
    auto* help = new QPushButton(QStringLiteral("&Help"), this);
    help->setObjectName(QStringLiteral("cmdHelp"));
    connect(help, &QPushButton::clicked, this, [this] { ShowWindowHelp(objectName()); });
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    auto* cancel = new QPushButton(QStringLiteral("Annuleren"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    int left = 1380;
    for (QPushButton* b : {help, ok, cancel}) {
        SetTwipsGeometry(b, left, row, 1500, 360);
        left += 1620;
    }
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Only the button that turns on reacts, so each switch calls chooseKind once, not once per
    // button.
    connect(m_rate, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseKind(true);
    });
    connect(m_fixed, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseKind(false);
    });
    // This is the default calculator, which setEuroCalculator replaces. The shortcut calls
    // whatever is set at the moment it fires, and does nothing when that is empty.
    m_euroCalculator = [this] { OpenEuroCalculator(this); };
    AddEuroCalculatorShortcut(this, [this] {
        if (m_euroCalculator)
            m_euroCalculator();
    });

    m_autoRate->setChecked(fields.autoRate);
    (fields.income ? m_income : m_expense)->setChecked(true);
    m_rateText->setText(QString::fromStdString(fields.rateText));
    m_fixedText->setText(QString::fromStdString(fields.fixedText));
    (fields.rateSelected ? m_rate : m_fixed)->setChecked(true);
    // The enabled states and colours are set whether or not the toggled handlers above ran. The
    // focus step inside is skipped, because the window is not visible yet.
    chooseKind(fields.rateSelected);
}

void TripCostsWindow::chooseKind(bool rate)
{
    m_rateLabel->setEnabled(rate);
    m_rateText->setEnabled(rate);
    m_fixedLabel->setEnabled(!rate);
    m_fixedText->setEnabled(!rate);
    // Automatic linking applies only to a rate, so the box is disabled while a fixed amount is
    // chosen.
    m_autoRate->setEnabled(rate);
    QPalette pal = m_rateText->palette();
    const QColor face = pal.color(QPalette::Button);
    const QColor base = palette().color(QPalette::Base);
    // The inactive field gets the button face colour as its base, taken from the rate field's
    // palette. The active field gets the window's base colour. With the rate chosen, for example,
    // the rate field shows the normal base and the fixed field shows the face colour.
    pal.setColor(QPalette::Base, rate ? base : face);
    m_rateText->setPalette(pal);
    pal.setColor(QPalette::Base, rate ? face : base);
    m_fixedText->setPalette(pal);
    // Focus follows a switch only once the window is shown, so a switch the user makes moves the
    // cursor into the active field.
    if (isVisible())
        (rate ? m_rateText : m_fixedText)->setFocus();
}

void TripCostsWindow::accept()
{
    // A refused confirmation leaves the window open, with the chosen kind's text selected for
    // retyping; m_money keeps its earlier value.
    const std::optional<TripMoney> money = ConfirmTripCostFields(fields());
    if (!money) {
        QLineEdit* field = m_rate->isChecked() ? m_rateText : m_fixedText;
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        return;
    }
    // money() holds the confirmed value only after an accept that gets this far.
    m_money = *money;
    QDialog::accept();
}

void TripCostsWindow::endSession()
{
    // If the fields hold money, the window closes as Accepted. Otherwise it is still visible and
    // is cancelled, so the end of the session never waits on it.
    accept();
    if (isVisible())
        reject();
}

TripCostFields TripCostsWindow::fields() const
{
    TripCostFields f;
    f.rateSelected = m_rate->isChecked();
    f.rateText = m_rateText->text().toStdString();
    f.fixedText = m_fixedText->text().toStdString();
    f.income = m_income->isChecked();
    f.autoRate = m_autoRate->isChecked();
    return f;
}

}  // namespace odavo
