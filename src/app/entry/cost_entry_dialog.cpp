/*
 * Lays out and runs the cost entry windows on top of EntryDialog. A subclass calls buildHeader
 * first, so the rows can move down before they are made. It then makes its rows with rowField,
 * rowDate and rowCombo, which also record the field that a refused save sends the focus to. It
 * closes with addBusinessChoices and finishLayout, then sets the OK rule, the outcome fields and
 * the Enter order. save asks the subclass's runSave for an outcome, puts the corrected texts back
 * into the fields, and then either points at the refused field or hands over to finishSave.
 */
#include "entry/cost_entry_dialog.h"

#include "foundation/recent_list.h"
#include "foundation/settings.h"
#include "shell/help_topics.h"
#include "ui/help.h"
#include "ui/masked_date_edit.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace odavo {
namespace {

// Width in twips of OK and Annuleren; finishLayout spaces the two buttons 80 twips apart from it.
constexpr int kCostEntryButtonWidth = 1300;

}  // namespace

CostEntryDialog::CostEntryDialog(CostEntryContext context, const QString& objectName, const QString& caption,
                                 QWidget* parent)
    : EntryDialog(objectName, caption, parent)
    , EntryState(std::move(context))
{
    // The help topic is looked up once, by the window's object name; the F1 handler only returns
    // the stored number.
    const int helpTopic = HelpTopicForWindow(objectName.toStdString());
    InstallHelpKey(this, [helpTopic] { return helpTopic; });
}

void CostEntryDialog::buildHeader(const QString& header, const QString& explanation, const QString& changeHeader,
                                  const QString& changeExplanation)
{
    // Kept for showChangeHeader, which swaps them in when a record is loaded for a change.
    m_changeHeader = changeHeader;
    m_changeExplanation = changeExplanation;
    // The base header must exist first, because explanationLabel() is read on the next line for
    // its font.
    EntryDialog::buildHeader(kEntryWidthTwips, header, explanation);
    const QLabel* label = explanationLabel();
    const int textWidth = TwipsToPixels(kEntryWidthTwips - 1000, this);
    int textHeight = 0;
    // Both explanations are measured, so the header never has to grow when showChangeHeader swaps
    // the text.
    for (const QString& text : {explanation, changeExplanation})
        textHeight = std::max(textHeight, label->fontMetrics()
                                              .boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, text)
                                              .height());
    // Example: an explanation of 300 twips still gets the 500 minimum, giving a header of
    // 450+500+30 = 980, so the rows move down 20 twips; one of 700 twips gives 730 and 1210, a
    // shift of 250.
    const int explanationHeight = std::max(500, PixelsToTwips(textHeight, this) + 30);
    const int headerHeight = std::max(960, 450 + explanationHeight + 30);
    // The shift changes rowTop, so it must happen before any row is made; that is why subclasses
    // call buildHeader first.
    shiftRows(headerHeight - 960);
    placeHeader(headerHeight, 450, explanationHeight);
}

void CostEntryDialog::showChangeHeader()
{
    setHeader(m_changeHeader, m_changeExplanation);
}

QLineEdit* CostEntryDialog::rowField(const char* name, int row, int widthTwips, CostField focus, int left)
{
    QLineEdit* field = EntryDialog::rowField(name, row, widthTwips, left);
    // Lets save find this field when the outcome's focus names `focus`.
    m_focusFields.emplace_back(focus, field);
    return field;
}

MaskedDateEdit* CostEntryDialog::rowDate(const char* name, int row, CostField focus, EmptyDate empty, int left)
{
    // The mask uses the date separator from the vehicle's settings.
    auto* field = new MaskedDateEdit(QtText(m_context.dates.separator), this);
    field->setObjectName(QString::fromLatin1(name));
    SetTwipsGeometry(field, left < 0 ? kEntryFieldLeft : left, rowTop(row), 1100, kEntryFieldHeight);
    // Remembered with its empty-date rule; the event filter below fills the field when it loses
    // the focus.
    m_dates.emplace_back(field, empty);
    m_focusFields.emplace_back(focus, field);
    field->installEventFilter(this);
    return field;
}

QComboBox* CostEntryDialog::rowCombo(const char* name, int row, int widthTwips, int maxLength, const char* recentList,
                                     CostField focus)
{
    QComboBox* combo = MakeTextCombo(this, name, maxLength);
    SetTwipsGeometry(combo, kEntryFieldLeft, rowTop(row), widthTwips, kEntryFieldHeight);
    // A list slot of 0 or less gives an empty list instead of a read of the recent list.
    FillTextCombo(combo, m_context.listSlot > 0 ? ReadRecentList(ListSectionName(m_context.listSlot, recentList))
                                                : std::vector<std::string>());
    m_focusFields.emplace_back(focus, combo);
    return combo;
}

std::pair<MaskedDateEdit*, MaskedDateEdit*> CostEntryDialog::addPeriodRow(int row)
{
    rowLabel("lblVan", QStringLiteral("Vanaf:"), row);
    // Van becomes today and Tot becomes 31 December of today's year when left empty; Tot sits at
    // 4200 twips, to the right of its "t/m:" label at 3500.
    MaskedDateEdit* from = rowDate("Van", row, CostField::Van, EmptyDate::Today);
    rowLabel("lblTot", QStringLiteral("t/m:"), row, 3500);
    MaskedDateEdit* to = rowDate("Tot", row, CostField::Tot, EmptyDate::EndOfYear, 4200);
    return {from, to};
}

QCheckBox* CostEntryDialog::addPerMonthBox(int row)
{
    auto* box = new QCheckBox(QStringLiteral("Gebruik dit bedrag per hele &kalendermaand"), this);
    box->setObjectName(QStringLiteral("chkSpecifyPerMonth"));
    SetTwipsGeometry(box, kEntryFieldLeft, rowTop(row), 4300, kEntryFieldHeight);
    return box;
}

QGroupBox* CostEntryDialog::optionPair(const char* frameName, const QString& heading, const char* firstName,
                                       const QString& first, const char* secondName, const QString& second, int top,
                                       QRadioButton** firstOut, QRadioButton** secondOut)
{
    auto* frame = new QGroupBox(heading, this);
    frame->setObjectName(QString::fromLatin1(frameName));
    SetTwipsGeometry(frame, kEntryLabelLeft, top, kEntryWidthTwips - 2 * kEntryLabelLeft, 660);
    auto* a = new QRadioButton(first, frame);
    a->setObjectName(QString::fromLatin1(firstName));
    SetTwipsGeometry(a, 240, 300, 1800, kEntryFieldHeight);
    auto* b = new QRadioButton(second, frame);
    b->setObjectName(QString::fromLatin1(secondName));
    SetTwipsGeometry(b, kEntryFieldLeft, 300, 1800, kEntryFieldHeight);
    // The first option starts selected, so a new record defaults to Privé and Uitgaven.
    a->setChecked(true);
    *firstOut = a;
    *secondOut = b;
    return frame;
}

int CostEntryDialog::addBusinessChoices(int top, bool withIncome)
{
    // Example with top = 2000: Zakelijk sits at 2120, the income frame at 2900, and the bottom
    // returned is 2000+120+660+780 = 3560, or 2780 without income.
    QGroupBox* business = optionPair("fraBusiness", QStringLiteral("Zakelijk"), "optZP(0)", QStringLiteral("&Privé"),
                                     "optZP(1)", QStringLiteral("&Zakelijk"), top + 120, &m_private, &m_business);
    QGroupBox* income = nullptr;
    if (withIncome)
        income = optionPair("fraInkUitg", QStringLiteral("Uitgaven / inkomsten"), "optUitgavenInkomsten(0)",
                            QStringLiteral("&Uitgaven"), "optUitgavenInkomsten(1)", QStringLiteral("&Inkomsten"),
                            top + 120 + 780, &m_expense, &m_income);
    if (m_context.business)
        return top + 120 + 660 + (withIncome ? 780 : 0);
    // Qt does not let an auto-exclusive radio button be unchecked on its own, so exclusivity is
    // turned off around the uncheck. This leaves no option chosen, so businessChosen and
    // incomeChosen give false.
    const auto unselect = [](QRadioButton* option) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    };
    business->hide();
    unselect(m_private);
    if (income) {
        income->hide();
        unselect(m_expense);
    }
    // The hidden frames take no space, so the layout continues from `top`.
    return top;
}

void CostEntryDialog::showBusinessChoices(bool business, bool income)
{
    // For a vehicle without business use, private is not selected, so the hidden choices stay
    // empty unless the record itself was business.
    if (business)
        m_business->setChecked(true);
    else if (m_context.business)
        m_private->setChecked(true);
    // m_income and m_expense exist only when addBusinessChoices was called with income, hence the
    // null checks.
    if (m_income && income)
        m_income->setChecked(true);
    else if (m_expense && m_context.business)
        m_expense->setChecked(true);
}

bool CostEntryDialog::businessChosen() const
{
    // False as well before addBusinessChoices, while m_business is still null.
    return m_business && m_business->isChecked();
}

bool CostEntryDialog::incomeChosen() const
{
    return m_income && m_income->isChecked();
}

void CostEntryDialog::finishLayout(int contentBottomTwips)
{
    const int row = finishFrame(kEntryWidthTwips, contentBottomTwips, true);
    // The right edge of Annuleren ends at kEntryWidthTwips - 2·1380 - 160 + 1380 + 1300 =
    // kEntryWidthTwips - 240; there is no Volgende button.
    addSaveButtons(kEntryWidthTwips - 2 * (kCostEntryButtonWidth + 80) - 160, row, kCostEntryButtonWidth, kCostEntryButtonWidth + 80, false);
}

void CostEntryDialog::setEnterOrder(std::vector<QWidget*> order)
{
    m_enterOrder = std::move(order);
    // The event filter is what turns Enter into enterPressed for these fields.
    for (QWidget* w : m_enterOrder)
        watchFields({w});
}

void CostEntryDialog::setOkRule(std::function<bool()> rule, std::initializer_list<QWidget*> fields,
                                std::initializer_list<MaskedDateEdit*> leftDates)
{
    m_okRule = std::move(rule);
    m_okDates = leftDates;
    // Only line edits and combo boxes are connected; a null entry (a field the window lacks) casts
    // to null and is skipped. Date fields are checked through `leftDates` instead.
    for (QWidget* field : fields) {
        if (auto* line = qobject_cast<QLineEdit*>(field))
            connect(line, &QLineEdit::textChanged, this, &CostEntryDialog::updateOk);
        else if (auto* combo = qobject_cast<QComboBox*>(field))
            connect(combo, &QComboBox::editTextChanged, this, &CostEntryDialog::updateOk);
    }
}

void CostEntryDialog::updateOk()
{
    // Without a rule, OK keeps the state it was given.
    if (m_okRule)
        setOkEnabled(m_okRule());
}

void CostEntryDialog::setOkEnabled(bool enabled)
{
    // m_ok is null until finishLayout has added the buttons.
    if (m_ok)
        m_ok->setEnabled(enabled);
}

void CostEntryDialog::setOutcomeFields(QLineEdit* date, QLineEdit* secondDate, QLineEdit* amount,
                                       QLineEdit* secondAmount)
{
    // The order matches the outcome's texts in save: date, second date, amount, second amount.
    m_outcomeFields[0] = date;
    m_outcomeFields[1] = secondDate;
    m_outcomeFields[2] = amount;
    m_outcomeFields[3] = secondAmount;
}

void CostEntryDialog::setDate(MaskedDateEdit* field, const DateRecord& date)
{
    field->setMaskedText(QtText(DisplayDateText(date, m_context.dates)));
}

void CostEntryDialog::dateLeft(MaskedDateEdit* field, EmptyDate empty)
{
    // Kept never fills anything. Example: an empty field with EndOfYear gets 31 December of the
    // year of the context's today, not of the clock.
    if (empty != EmptyDate::Kept && field->isEmptyDate()) {
        const DateRecord today = m_context.dates.today;
        switch (empty) {
        case EmptyDate::Today: setDate(field, today); break;
        case EmptyDate::EndOfYear: setDate(field, DateRecord{31, 12, today.year}); break;
        case EmptyDate::StartOfYear: setDate(field, DateRecord{1, 1, today.year}); break;
        case EmptyDate::Kept: break;
        }
    }
    // The OK rule is checked again only for dates listed in setOkRule, after any fill above, so
    // the filled date counts.
    if (std::find(m_okDates.begin(), m_okDates.end(), field) != m_okDates.end())
        updateOk();
}

bool CostEntryDialog::enterPressed(QWidget* field)
{
    auto at = std::find(m_enterOrder.begin(), m_enterOrder.end(), field);
    if (at == m_enterOrder.end())
        return false;
    // Tries each following position once, wrapping around. Example: with 3 fields and Enter on
    // index 2, step 1 tries index 0. After size steps it comes back to the field itself. If
    // nothing is enabled and visible, the focus stays.
    for (std::size_t step = 1; step <= m_enterOrder.size(); ++step) {
        QWidget* next =
            m_enterOrder[(static_cast<std::size_t>(at - m_enterOrder.begin()) + step) % m_enterOrder.size()];
        if (next->isEnabled() && next->isVisible()) {
            next->setFocus(Qt::TabFocusReason);
            break;
        }
    }
    // The key is consumed for any field in the order, even when the focus did not move.
    return true;
}

bool CostEntryDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // Only the date fields made with rowDate are filled; the event still goes on to the base
        // filter for Enter handling.
        for (const auto& [date, empty] : m_dates)
            if (date == watched)
                dateLeft(date, empty);
    }
    return EntryDialog::eventFilter(watched, event);
}

void CostEntryDialog::save(bool)
{
    // runSave can also be reached without a click, from the session end, so a disabled OK still
    // blocks the save here.
    if (!m_ok->isEnabled())
        return;
    // This is the subclass's pure virtual runSave(), not EntryDialog::runSave(bool).
    m_outcome = runSave();
    // The texts are put back even when the save is refused, so the user sees the normalised input.
    showOutcomeTexts({{m_outcome.dateText, m_outcomeFields[0]},
                      {m_outcome.secondDateText, m_outcomeFields[1]},
                      {m_outcome.amountText, m_outcomeFields[2]},
                      {m_outcome.secondAmountText, m_outcomeFields[3]}});
    if (!m_outcome.saved) {
        QWidget* field = nullptr;
        // The last field registered with the outcome's focus wins; with no match, field stays null
        // and no focus is set.
        for (const auto& [focus, widget] : m_focusFields)
            if (focus == m_outcome.focus)
                field = widget;
        auto* date = qobject_cast<MaskedDateEdit*>(field);
        // Only a date field can be cleared; a cast of a non-date or null field gives null.
        showRefusal(field, m_outcome.clearFocusField ? date : nullptr);
        return;
    }
    // No follow-up, so finishSave closes the window; the `next` argument is not used here.
    finishSave({});
}

}  // namespace odavo
