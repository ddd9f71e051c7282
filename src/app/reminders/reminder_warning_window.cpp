/*
 * Builds the modal window that shows one triggered reminder: four caption and value rows, the
 * reminder's text read-only, a box to switch the reminder off and an OK button. All positions are
 * given in twips and placed through SetTwipsGeometry. InstallReminderWindow registers a presenter
 * that runs this window modally over the active window and returns whether the box was ticked.
 * Escape goes through reject, which accepts, so closing the window in any way gives the same
 * answer.
 */
#include "reminders/reminder_warning_window.h"

#include "ui/dialog_frame.h"
#include "ui/path_label.h"
#include "ui/qt_text.h"
#include "ui/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace odavo {

namespace {

constexpr int kReminderWarningWidth = 6300;
constexpr int kReminderWarningHeight = 4500;
constexpr int kCaptionLeft = 240;
constexpr int kCaptionWidth = 1700;
constexpr int kValueLeft = 2000;
// The frame takes 90, then the value's left edge and a 240 right margin: 6300 - 90 - 2000 - 240 =
// 3970 twips.
constexpr int kValueWidth = kReminderWarningWidth - 90 - kValueLeft - 240;
constexpr int kReminderWarningRowHeight = 285;

// Adds a normal caption label and a bold value label side by side at `top`; the full value always
// stays in the tooltip, even when the label shows a shortened one.
void addRow(QWidget* window, const char* captionName, const char* caption, const char* valueName,
            const std::string& value, int top)
{
    auto* label = new QLabel(QString::fromUtf8(caption), window);
    label->setObjectName(QString::fromLatin1(captionName));
    SetTwipsGeometry(label, kCaptionLeft, top, kCaptionWidth, kReminderWarningRowHeight);
    auto* text = new QLabel(QtText(value), window);
    text->setObjectName(QString::fromLatin1(valueName));
    // Plain text, so characters in the value that look like markup show as they are.
    text->setTextFormat(Qt::PlainText);
    QFont bold = text->font();
    bold.setBold(true);
    text->setFont(bold);
    text->setToolTip(QtText(value));
    SetTwipsGeometry(text, kValueLeft, top, kValueWidth, kReminderWarningRowHeight);
    // A long folder gives up a middle part so that the vehicle's own folder stays in sight.
    const QFontMetrics metrics(bold);
    // Starts at the value's length and lowers the target one step at a time until the bold text
    // fits the label or the target reaches 4; each try shortens the original value, not the
    // previous result.
    int width = static_cast<int>(value.size());
    while (width > 4 && metrics.horizontalAdvance(text->text()) > text->width())
        text->setText(QtText(ShortenPathForDisplay(value, --width, true)));
}

} // namespace

ReminderWarningWindow::ReminderWarningWindow(const TriggeredReminder& reminder, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReminderWarning"));
    setWindowTitle(QStringLiteral("Odavo Lite"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    setFixedSize(DesignedClientSize(kReminderWarningWidth, kReminderWarningHeight, this));

    // Rows are 330 twips apart (240, 570, 900, 1230); the text box then starts 420 lower at 1650
    // and the box 1110 below that at 2760.
    int top = 240;
    addRow(this, "lblForCaption", "Herinnering voor:", "lblFor", reminder.description, top);
    addRow(this, "lblPlateCaption", "Kenteken:", "lblPlate", reminder.licencePlate, top += 330);
    addRow(this, "lblLocationCaption", "Lokatie:", "lblLocation", reminder.location, top += 330);
    addRow(this, "lblTriggerCaption", "Herinner op/na:", "lblTrigger", reminder.trigger, top += 330);

    auto* text = new QPlainTextEdit(QtText(reminder.text), this);
    text->setObjectName(QStringLiteral("txtWarning"));
    text->setReadOnly(true);
    text->setFrameShape(QFrame::Box);
    // Same margins on both sides: 6300 - 90 - 2 * 240 = 5730 twips wide.
    SetTwipsGeometry(text, kCaptionLeft, top += 420, kReminderWarningWidth - 90 - 2 * kCaptionLeft, 1020);

    m_switchOff = new QCheckBox(QStringLiteral("Geef deze herinnering niet opnieuw."), this);
    m_switchOff->setObjectName(QStringLiteral("chkDisable"));
    SetTwipsGeometry(m_switchOff, kCaptionLeft, top += 1110, kReminderWarningWidth - 90 - 2 * kCaptionLeft, kReminderWarningRowHeight);

    const int buttonRow = SetUpDialogFrameWithBottomLines(objectName(), this);
    // The OK button's left edge is 6300 - 90 - 240 - 1215 = 4755 twips, in the row the frame
    // helper returned.
    auto* ok = MakeDialogButton(this, "cmdOK", QStringLiteral("OK"), kReminderWarningWidth - 90 - 240 - 1215, buttonRow);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

bool ReminderWarningWindow::switchOffTicked() const
{
    return m_switchOff->isChecked();
}

// The override makes Escape and the close button end the window the same way OK does.
void ReminderWarningWindow::reject()
{
    // Escape is OK: the box counts either way.
    accept();
}

void InstallReminderWindow()
{
    SetReminderWindowPresenter([](const TriggeredReminder& reminder) {
        // The window lives on the stack, so switchOffTicked is read after exec returns, while the
        // object still exists.
        ReminderWarningWindow window(reminder, QApplication::activeWindow());
        window.exec();
        return window.switchOffTicked();
    });
}

} // namespace odavo
