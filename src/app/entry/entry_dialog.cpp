/*
 * Lays out and runs an entry dialog in twips. There is a white header band, rows of label and
 * field that step 420 twips down, and a frame sized to the content with OK / Annuleren or Volgende
 * buttons. The event filter turns Enter into a click on a button or into the subclass's
 * enterPressed. runSave wraps the subclass's save, so a session end that arrives during a save
 * waits for it. finishSave and reject run the report rebuild or menu refresh according to the
 * caller ID. A session end saves edited input through a queued call, then closes the window,
 * logging whether the input was stored.
 */
#include "entry/entry_dialog.h"

#include "currency/euro_calc_window.h"
#include "foundation/log.h"
#include "ui/dialog_frame.h"
#include "ui/masked_date_edit.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace odavo {
namespace {

// Twips layout: row n starts at 1140 + shift + 420·n; for example, row 2 with no shift starts at
// 1980.
constexpr int kEntryLabelWidth = 1700;
constexpr int kEntryFirstRowTop = 1140;
constexpr int kEntryRowStep = 420;
constexpr int kEntryButtonHeight = 360;
constexpr int kEntryBottomPadding = 240;  // below the last row, above the bottom lines

}  // namespace

std::string ToStdString(const QString& text)
{
    return text.toStdString();
}

// The default opens the calculator over this dialog; a window can replace it with
// setEuroCalculator.
EntryDialog::EntryDialog(const QString& objectName, const QString& caption, QWidget* parent)
    : QDialog(parent)
    , m_euroCalculator([this] { OpenEuroCalculator(this); })
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setModal(true);
    // The shortcut calls through the member, so a later replacement or a cleared function takes
    // effect.
    AddEuroCalculatorShortcut(this, [this] {
        if (m_euroCalculator)
            m_euroCalculator();
    });
}

void EntryDialog::buildHeader(int widthTwips, const QString& header, const QString& explanation)
{
    m_headerWidthTwips = widthTwips;
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("fraExplanation"));
    frame->setAutoFillBackground(true);
    // The band takes the Base colour of the palette (the colour of text fields) as its background.
    QPalette pal = frame->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    frame->setPalette(pal);
    m_headerBand = frame;
    auto* icon = new QLabel(frame);
    icon->setObjectName(QStringLiteral("imgIcon"));
    SetTwipsGeometry(icon, 120, 150, 600, 600);
    m_header = new QLabel(header, frame);
    m_header->setObjectName(QStringLiteral("lblHeader"));
    QFont bold = m_header->font();
    bold.setBold(true);
    m_header->setFont(bold);
    // Title and line span the width less 1000 twips, starting 840 in, right of the 600-twip icon.
    SetTwipsGeometry(m_header, 840, 120, widthTwips - 1000, 285);
    auto* headerLine = MakeDialogLine(frame, QStringLiteral("lneHeader"), true);
    SetTwipsGeometry(headerLine, 840, 420, widthTwips - 1000, 15);
    m_explanation = new QLabel(explanation, frame);
    m_explanation->setObjectName(QStringLiteral("lblExplanation"));
    m_explanation->setWordWrap(true);
    // The explanation gets no geometry here; placeHeader sets it once its height is known.
    m_explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void EntryDialog::placeHeader(int heightTwips, int explanationTop, int explanationHeight)
{
    // Uses the width stored by buildHeader, so buildHeader must come first.
    SetTwipsGeometry(m_explanation, 840, explanationTop, m_headerWidthTwips - 1000, explanationHeight);
    SetTwipsGeometry(m_headerBand, 0, 0, m_headerWidthTwips, heightTwips);
    auto* headerBottom = MakeDialogLine(this, QStringLiteral("lneHeaderBottom"), true);
    SetTwipsGeometry(headerBottom, 0, heightTwips, m_headerWidthTwips, 15);
}

void EntryDialog::adoptHeader(QLabel* header, QLabel* explanation)
{
    // For windows that build their own header, so setHeader has labels to change.
    m_header = header;
    m_explanation = explanation;
}

void EntryDialog::setHeader(const QString& header, const QString& explanation)
{
    // Both labels must exist, from buildHeader or adoptHeader.
    m_header->setText(header);
    m_explanation->setText(explanation);
}

int EntryDialog::rowTop(int row) const
{
    return kEntryFirstRowTop + m_rowShiftTwips + row * kEntryRowStep;
}

QLabel* EntryDialog::rowLabel(const char* name, const QString& caption, int row, int left)
{
    auto* label = new QLabel(caption, this);
    label->setObjectName(QString::fromLatin1(name));
    SetTwipsGeometry(label, left < 0 ? kEntryLabelLeft : left, rowTop(row), kEntryLabelWidth, kEntryFieldHeight);
    return label;
}

QLineEdit* EntryDialog::rowField(const char* name, int row, int widthTwips, int left)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(QString::fromLatin1(name));
    SetTwipsGeometry(field, left < 0 ? kEntryFieldLeft : left, rowTop(row), widthTwips, kEntryFieldHeight);
    return field;
}

int EntryDialog::finishFrame(int widthTwips, int contentBottomTwips, bool withHeader)
{
    // Example: content ending at 3000 gives a button row at 3340 and a client height of 3340 + 840
    // = 4180 twips.
    const int buttonRow = contentBottomTwips + kEntryBottomPadding + 100;
    setFixedSize(DesignedClientSize(widthTwips, buttonRow + 900 - 60, this));
    const int row = SetUpDialogFrameWithBottomLines(objectName(), this, withHeader);
    // A positive row from the frame setup wins over the computed one.
    return row > 0 ? row : buttonRow;
}

QPushButton* EntryDialog::addButton(const char* name, const QString& caption, int left, int top, int widthTwips)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    // Enter is handled per field and button; no button is pressed behind the user's back.
    button->setAutoDefault(false);
    SetTwipsGeometry(button, left, top, widthTwips, kEntryButtonHeight);
    // Lets eventFilter press the button on Enter.
    button->installEventFilter(this);
    return button;
}

void EntryDialog::addSaveButtons(int left, int top, int widthTwips, int step, bool withNext)
{
    if (withNext) {
        m_next = addButton("cmdNext", QStringLiteral("V&olgende"), left, top, widthTwips);
        connect(m_next, &QPushButton::clicked, this, [this] { runSave(true); });
        // With Volgende, OK and Annuleren each move one step to the right.
        left += step;
    }
    m_ok = addButton("cmdOK", QStringLiteral("OK"), left, top, widthTwips);
    m_cancel = addButton("cmdCancel", QStringLiteral("Annuleren"), left + step, top, widthTwips);
    connect(m_ok, &QPushButton::clicked, this, [this] { runSave(false); });
    connect(m_cancel, &QPushButton::clicked, this, &EntryDialog::reject);
}

void EntryDialog::runSave(bool next)
{
    // Marks a save in progress, so endSession defers instead of acting during its questions.
    m_saving = true;
    save(next);
    m_saving = false;
    // A session end that came during the save closes the window now, and storeForSessionEnd is not
    // run.
    if (m_endAfterSave) {
        m_endAfterSave = false;
        endAfterSave();
    }
}

void EntryDialog::endSession()
{
    // Only the first session end counts.
    if (m_endingForSession)
        return;
    m_endingForSession = true;
    // A save that is asking something goes on with its answer, and this
    // window follows once it is through.
    if (m_saving) {
        m_endAfterSave = true;
        return;
    }
    // Once the windows opened from this one have given their answers (the
    // trip's costs), so that what they hold is part of the input.
    QMetaObject::invokeMethod(this, [this] { storeForSessionEnd(); }, Qt::QueuedConnection);
}

void EntryDialog::storeForSessionEnd()
{
    // A window already closed has nothing to store.
    if (!isVisible())
        return;
    // A refused save leaves m_edited set, and endAfterSave then reports it as not saved.
    if (m_edited)
        runSave(false);
    endAfterSave();
}

void EntryDialog::endAfterSave()
{
    const std::string caption = ToStdString(windowTitle());
    // finishSave clears m_edited, so still edited means the input was not stored.
    if (m_edited) {
        WriteLogEntry(kLogWarning, 0, "Invoer niet opgeslagen omdat Odavo wordt afgesloten: " + caption);
    } else if (!isVisible()) {
        WriteLogEntry(kLogInformation, 0, "Invoer opgeslagen omdat Odavo wordt afgesloten: " + caption);
        return;
    }
    reject();
}

void EntryDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only what the user does counts: the window's own filling of fields
    // (today's date, a place from the list) leaves nothing to store.
    if (!m_watchingEdits) {
        m_watchingEdits = true;
        WatchUserEdits(this, [this] { m_edited = true; });
    }
}

void EntryDialog::watchFields(std::initializer_list<QWidget*> fields)
{
    for (QWidget* field : fields) {
        field->installEventFilter(this);
        // A combo box's keys arrive at its line edit, so that gets the filter too.
        if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
            combo->lineEdit()->installEventFilter(this);
    }
}

bool EntryDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter with Shift or Ctrl and other keys go on unhandled.
        if (enter && key->modifiers() == Qt::NoModifier) {
            if (auto* button = qobject_cast<QPushButton*>(watched)) {
                if (button->isEnabled())
                    button->click();
                // Enter on a disabled button is swallowed as well.
                return true;
            }
            QWidget* field = qobject_cast<QWidget*>(watched);
            // The line of a combination box stands for the box.
            if (field && qobject_cast<QComboBox*>(field->parentWidget()))
                field = field->parentWidget();
            // If the subclass does not take the field, the key falls through to the dialog.
            if (field && enterPressed(field))
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void EntryDialog::showOutcomeTexts(std::initializer_list<OutcomeText> texts)
{
    for (const OutcomeText& t : texts) {
        // Missing texts or fields are skipped, leaving the field as typed.
        if (!t.text || !t.field)
            continue;
        // Date fields need setMaskedText to keep their mask.
        if (auto* date = qobject_cast<MaskedDateEdit*>(t.field))
            date->setMaskedText(QtText(*t.text));
        else
            t.field->setText(QtText(*t.text));
    }
}

void EntryDialog::showRefusal(QWidget* focus, MaskedDateEdit* clear)
{
    // The date is cleared before the focus moves, so leaving it again will apply its empty-date
    // rule.
    if (clear)
        clear->clearDate();
    if (focus && focus->isEnabled())
        focus->setFocus(Qt::OtherFocusReason);
}

bool EntryDialog::fromMainWindow() const
{
    return m_caller == QStringLiteral("Odavo");
}

void EntryDialog::finishSave(const std::function<void()>& next)
{
    // Cleared first, so a session end after this counts the input as stored.
    m_edited = false;
    // Any caller but "Odavo" (ReportServer, repserv, Modify) rebuilds the report.
    if (!fromMainWindow() && m_reportRebuild)
        m_reportRebuild();
    // With a follow-up (Volgende), the window stays open and the menu is not refreshed.
    if (next) {
        next();
        return;
    }
    if (fromMainWindow() && m_menuRefresh)
        m_menuRefresh();
    accept();
}

void EntryDialog::reject()
{
    // Every cancel, Escape or session-end close refreshes the menu, whatever the caller.
    if (m_menuRefresh)
        m_menuRefresh();
    QDialog::reject();
}

QComboBox* MakeTextCombo(QWidget* parent, const char* name, int maxLength)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    // NoInsert keeps typed text out of the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->lineEdit()->setMaxLength(maxLength);
    return combo;
}

void FillTextCombo(QComboBox* box, const std::vector<std::string>& items, const QString& text)
{
    box->clear();
    for (const std::string& item : items)
        box->addItem(QtText(item));
    // Index -1 leaves no item selected, so the edit text is exactly `text`.
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

void FillEmptyDateWithToday(MaskedDateEdit* field, const EntryDateSettings& dates)
{
    // A date already filled in is left as it is.
    if (field->isEmptyDate())
        field->setMaskedText(
            QtText(DateRecordToDisplayText(dates.today, dates.separator, dates.dateFormat)));
}

}  // namespace odavo
