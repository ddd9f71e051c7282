#include "entry/cost_entry_dialog.h"

#include "currency/euro_calc_window.h"
#include "foundation/recent_list.h"
#include "foundation/settings.h"
#include "shell/help_topics.h"
#include "ui/help.h"
#include "ui/dialog_frame.h"
#include "ui/masked_date_edit.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace odavo {
namespace {

constexpr int kLabelLeft = 240;
constexpr int kLabelWidth = 1700;
constexpr int kFieldLeft = 2040;
constexpr int kFirstRowTop = 1140;
constexpr int kRowStep = 420;
constexpr int kFieldHeight = 300;
constexpr int kButtonHeight = 360;
constexpr int kButtonWidth = 1300;
constexpr int kBottomPadding = 240;  // below the last row, above the bottom lines

}  // namespace

QString ToQString(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string ToStdString(const QString& text)
{
    return text.toStdString();
}

CostEntryDialog::CostEntryDialog(CostEntryContext context, const QString& objectName, const QString& caption,
                                 int widthTwips, QWidget* parent)
    : QDialog(parent)
    , m_context(std::move(context))
    , m_widthTwips(widthTwips)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setModal(true);
    m_euroCalculator = [this] { OpenEuroCalculator(this); };
    AddEuroCalculatorShortcut(this, [this] {
        if (m_euroCalculator)
            m_euroCalculator();
    });
    const int helpTopic = HelpTopicForWindow(objectName.toStdString());
    InstallHelpKey(this, [helpTopic] { return helpTopic; });
}

void CostEntryDialog::buildHeader(const QString& header, const QString& explanation,
                                  const QString& changeExplanation)
{
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("fraExplanation"));
    frame->setAutoFillBackground(true);
    QPalette pal = frame->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    frame->setPalette(pal);
    auto* icon = new QLabel(frame);
    icon->setObjectName(QStringLiteral("imgIcon"));
    SetTwipsGeometry(icon, 120, 150, 600, 600);
    m_header = new QLabel(header, frame);
    m_header->setObjectName(QStringLiteral("lblHeader"));
    QFont bold = m_header->font();
    bold.setBold(true);
    m_header->setFont(bold);
    SetTwipsGeometry(m_header, 840, 120, m_widthTwips - 1000, 285);
    auto* headerLine = MakeDialogLine(frame, QStringLiteral("lneHeader"), true);
    SetTwipsGeometry(headerLine, 840, 420, m_widthTwips - 1000, 15);
    m_explanation = new QLabel(explanation, frame);
    m_explanation->setObjectName(QStringLiteral("lblExplanation"));
    m_explanation->setWordWrap(true);
    m_explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const int textWidth = TwipsToPixels(m_widthTwips - 1000, this);
    int textHeight = 0;
    for (const QString& text : {explanation, changeExplanation})
        textHeight = std::max(textHeight, m_explanation->fontMetrics()
                                              .boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, text)
                                              .height());
    const int explanationHeight = std::max(500, PixelsToTwips(textHeight, this) + 30);
    const int headerHeight = std::max(960, 450 + explanationHeight + 30);
    m_headerExtraTwips = headerHeight - 960;
    SetTwipsGeometry(m_explanation, 840, 450, m_widthTwips - 1000, explanationHeight);
    SetTwipsGeometry(frame, 0, 0, m_widthTwips, headerHeight);
    auto* headerBottom = MakeDialogLine(this, QStringLiteral("lneHeaderBottom"), true);
    SetTwipsGeometry(headerBottom, 0, headerHeight, m_widthTwips, 15);
}

void CostEntryDialog::setHeader(const QString& header, const QString& explanation)
{
    m_header->setText(header);
    m_explanation->setText(explanation);
}

int CostEntryDialog::rowTop(int row) const
{
    return kFirstRowTop + m_headerExtraTwips + row * kRowStep;
}

QLabel* CostEntryDialog::rowLabel(const char* name, const QString& caption, int row, int left)
{
    auto* label = new QLabel(caption, this);
    label->setObjectName(QString::fromLatin1(name));
    SetTwipsGeometry(label, left < 0 ? kLabelLeft : left, rowTop(row), kLabelWidth, kFieldHeight);
    return label;
}

QLineEdit* CostEntryDialog::rowField(const char* name, int row, int widthTwips, int left)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(QString::fromLatin1(name));
    SetTwipsGeometry(field, left < 0 ? kFieldLeft : left, rowTop(row), widthTwips, kFieldHeight);
    return field;
}

MaskedDateEdit* CostEntryDialog::rowDate(const char* name, int row, int left)
{
    auto* field = new MaskedDateEdit(ToQString(m_context.dates.separator), this);
    field->setObjectName(QString::fromLatin1(name));
    SetTwipsGeometry(field, left < 0 ? kFieldLeft : left, rowTop(row), 1100, kFieldHeight);
    m_dates.push_back(field);
    field->installEventFilter(this);
    return field;
}

QComboBox* CostEntryDialog::rowCombo(const char* name, int row, int widthTwips, int maxLength, const char* recentList)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->lineEdit()->setMaxLength(maxLength);
    SetTwipsGeometry(combo, kFieldLeft, rowTop(row), widthTwips, kFieldHeight);
    if (m_context.listSlot > 0)
        for (const std::string& item : ReadRecentList(ListSectionName(m_context.listSlot, recentList)))
            combo->addItem(ToQString(item));
    combo->setCurrentIndex(-1);
    combo->clearEditText();
    return combo;
}

QGroupBox* CostEntryDialog::optionPair(const char* frameName, const QString& heading, const char* firstName,
                                       const QString& first, const char* secondName, const QString& second, int top,
                                       QRadioButton** firstOut, QRadioButton** secondOut)
{
    auto* frame = new QGroupBox(heading, this);
    frame->setObjectName(QString::fromLatin1(frameName));
    SetTwipsGeometry(frame, kLabelLeft, top, m_widthTwips - 2 * kLabelLeft, 660);
    auto* a = new QRadioButton(first, frame);
    a->setObjectName(QString::fromLatin1(firstName));
    SetTwipsGeometry(a, 240, 300, 1800, kFieldHeight);
    auto* b = new QRadioButton(second, frame);
    b->setObjectName(QString::fromLatin1(secondName));
    SetTwipsGeometry(b, kFieldLeft, 300, 1800, kFieldHeight);
    a->setChecked(true);
    *firstOut = a;
    *secondOut = b;
    return frame;
}

int CostEntryDialog::addBusinessChoices(int top, bool withIncome)
{
    QGroupBox* business = optionPair("fraBusiness", QStringLiteral("Zakelijk"), "optZP(0)", QStringLiteral("&Privé"),
                                     "optZP(1)", QStringLiteral("&Zakelijk"), top + 120, &m_private, &m_business);
    QGroupBox* income = nullptr;
    if (withIncome)
        income = optionPair("fraInkUitg", QStringLiteral("Uitgaven / inkomsten"), "optUitgavenInkomsten(0)",
                            QStringLiteral("&Uitgaven"), "optUitgavenInkomsten(1)", QStringLiteral("&Inkomsten"),
                            top + 120 + 780, &m_expense, &m_income);
    if (m_context.business)
        return top + 120 + 660 + (withIncome ? 780 : 0);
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
    return top;
}

void CostEntryDialog::showBusinessChoices(bool business, bool income)
{
    if (business)
        m_business->setChecked(true);
    else if (m_context.business)
        m_private->setChecked(true);
    if (m_income && income)
        m_income->setChecked(true);
    else if (m_expense && m_context.business)
        m_expense->setChecked(true);
}

bool CostEntryDialog::businessChosen() const
{
    return m_business && m_business->isChecked();
}

bool CostEntryDialog::incomeChosen() const
{
    return m_income && m_income->isChecked();
}

void CostEntryDialog::finishLayout(int contentBottomTwips)
{
    const int buttonRow = contentBottomTwips + kBottomPadding + 100;
    const int heightTwips = buttonRow + 900 - 60;
    setFixedSize(DesignedClientSize(m_widthTwips, heightTwips, this));
    MakeDialogLine(this, QStringLiteral("lneBottomLine"), true);
    MakeDialogLine(this, QStringLiteral("lneBottomLine"), false);
    const int row = SetUpDialogFrame(objectName(), this, true, true, true);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel = new QPushButton(QStringLiteral("Annuleren"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    int left = m_widthTwips - 2 * (kButtonWidth + 80) - 160;
    for (QPushButton* b : {m_ok, m_cancel}) {
        // Enter is handled per field and button; no button is pressed behind the user's back.
        b->setAutoDefault(false);
        SetTwipsGeometry(b, left, row > 0 ? row : buttonRow, kButtonWidth, kButtonHeight);
        left += kButtonWidth + 80;
        b->installEventFilter(this);
    }
    connect(m_ok, &QPushButton::clicked, this, &CostEntryDialog::save);
    connect(m_cancel, &QPushButton::clicked, this, &CostEntryDialog::reject);
}

void CostEntryDialog::setEnterOrder(std::vector<QWidget*> order)
{
    m_enterOrder = std::move(order);
    for (QWidget* w : m_enterOrder) {
        w->installEventFilter(this);
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
            combo->lineEdit()->installEventFilter(this);
    }
}

void CostEntryDialog::setOkEnabled(bool enabled)
{
    if (m_ok)
        m_ok->setEnabled(enabled);
}

void CostEntryDialog::setDate(MaskedDateEdit* field, const DateRecord& date)
{
    field->setMaskedText(ToQString(DisplayDateText(date, m_context.dates)));
}

void CostEntryDialog::fillEmptyPeriodDate(MaskedDateEdit* field, bool firstDay)
{
    if (!field->isEmptyDate())
        return;
    const DateRecord today = m_context.dates.today;
    setDate(field, firstDay ? today : DateRecord{31, 12, today.year});
}

bool CostEntryDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        auto found = std::find(m_dates.begin(), m_dates.end(), watched);
        if (found != m_dates.end())
            dateLeft(*found);
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && key->modifiers() == Qt::NoModifier) {
            if (auto* button = qobject_cast<QPushButton*>(watched)) {
                if (button->isEnabled())
                    button->click();
                return true;
            }
            QWidget* from = qobject_cast<QWidget*>(watched);
            if (from && qobject_cast<QComboBox*>(from->parentWidget()))
                from = from->parentWidget();
            auto at = std::find(m_enterOrder.begin(), m_enterOrder.end(), from);
            if (at != m_enterOrder.end()) {
                for (std::size_t step = 1; step <= m_enterOrder.size(); ++step) {
                    QWidget* next = m_enterOrder[(static_cast<std::size_t>(at - m_enterOrder.begin()) + step) %
                                                 m_enterOrder.size()];
                    if (next->isEnabled() && next->isVisible()) {
                        next->setFocus(Qt::TabFocusReason);
                        break;
                    }
                }
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CostEntryDialog::save()
{
    if (!m_ok->isEnabled())
        return;
    m_outcome = runSave();
    applyTexts(m_outcome);
    if (!m_outcome.saved) {
        // Refused or not stored: the window stays open with the input as it is.
        QWidget* field = fieldWidget(m_outcome.focus);
        if (auto* date = qobject_cast<MaskedDateEdit*>(field); date && m_outcome.clearFocusField)
            date->clearDate();
        if (field && field->isEnabled())
            field->setFocus(Qt::OtherFocusReason);
        return;
    }
    const bool fromMainWindow = m_caller == QStringLiteral("Odavo");
    if (!fromMainWindow && m_reportRebuild)
        m_reportRebuild();
    if (fromMainWindow && m_menuRefresh)
        m_menuRefresh();
    accept();
}

void CostEntryDialog::reject()
{
    if (m_menuRefresh)
        m_menuRefresh();
    QDialog::reject();
}

}  // namespace odavo
