/*
 * Dialog that collects one new reminder for a single vehicle folder: a description, chosen from a
 * fixed list or typed in, plus a trigger that is either a reading or a date. currentInput gathers
 * the widgets into a NewReminderInput. OK is enabled only while NewReminderCanSave accepts that
 * input, and only edits of the description re-check it. save hands the input to SaveNewReminder;
 * on refusal it puts focus on the field the outcome names, and on success it records the start-up
 * answer and accepts. After exec the caller reads saved() and autostartAnswer().
 */
#include "reminders/add_reminder_window.h"

#include "foundation/dates.h"
#include "foundation/regional.h"
#include "ui/dialog_frame.h"
#include "ui/help.h"
#include "ui/masked_date_edit.h"
#include "ui/twips.h"
#include "vehicles/dialog_header.h"
#include "ui/session_end.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace odavo {

namespace {

constexpr int kAddReminderWidth = 6600;
constexpr int kAddReminderHeight = 4080;
constexpr int kAddReminderButtonWidth = 1215;
// Applied to the combo's line edit, so a typed description is cut off at 240 characters.
constexpr int kAddReminderTextLength = 240;

} // namespace

AddReminderWindow::AddReminderWindow(std::filesystem::path vehicleFolder, bool usesMiles, QWidget* parent)
    : QDialog(parent), m_vehicleFolder(std::move(vehicleFolder))
{
    setObjectName(QStringLiteral("frmAddWarning"));
    setWindowTitle(QStringLiteral("Odavo Lite"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    setFixedSize(DesignedClientSize(kAddReminderWidth, kAddReminderHeight, this));
    MakeDialogHeader(
        this, objectName(), 1200, QStringLiteral("Een herinnering toevoegen"),
        QStringLiteral("In dit venster kunt u de gegevens voor een nieuwe herinnering invoeren. U kunt "
                       "een standaard omschrijving kiezen, of zelf een omschrijving intypen."));

    auto* descriptionLabel = new QLabel(QStringLiteral("Omschrijving:"), this);
    descriptionLabel->setObjectName(QStringLiteral("lblDescription"));
    SetTwipsGeometry(descriptionLabel, 240, 1440, 1500, 300);
    m_description = new QComboBox(this);
    m_description->setObjectName(QStringLiteral("cmbDescription"));
    m_description->setEditable(true);
    // Typed text must not be appended to the fixed list of standard descriptions when the user
    // presses Enter.
    m_description->setInsertPolicy(QComboBox::NoInsert);
    for (const char* text : kReminderDescriptions)
        m_description->addItem(QString::fromUtf8(text));
    // With no item selected and empty edit text, the window opens with a blank description, which
    // keeps OK disabled.
    m_description->setCurrentIndex(-1);
    m_description->setEditText({});
    m_description->lineEdit()->setMaxLength(kAddReminderTextLength);
    SetTwipsGeometry(m_description, 1800, 1440, kAddReminderWidth - 90 - 1800 - 240, 315);

    auto* triggerLabel = new QLabel(QStringLiteral("Activeer op:"), this);
    triggerLabel->setObjectName(QStringLiteral("lblTrigger"));
    SetTwipsGeometry(triggerLabel, 240, 1980, 1500, 300);
    m_byReading =
        new QRadioButton(usesMiles ? QStringLiteral("Milage") : QStringLiteral("&Kilometerstand"), this);
    m_byReading->setObjectName(QStringLiteral("optReading"));
    SetTwipsGeometry(m_byReading, 1800, 1980, 1800, 300);
    m_reading = new QLineEdit(this);
    m_reading->setObjectName(QStringLiteral("txtReading"));
    m_reading->setMaxLength(10);
    SetTwipsGeometry(m_reading, 3660, 1980, 1400, 300);
    m_byDate = new QRadioButton(QStringLiteral("&Datum"), this);
    m_byDate->setObjectName(QStringLiteral("optDate"));
    SetTwipsGeometry(m_byDate, 1800, 2430, 1800, 300);
    m_date = new MaskedDateEdit(this);
    m_date->setObjectName(QStringLiteral("mskDate"));
    SetTwipsGeometry(m_date, 3660, 2430, 1400, 300);
    // The group makes the reading and date choices exclusive, so turning one on turns the other
    // off.
    auto* group = new QButtonGroup(this);
    group->addButton(m_byReading);
    group->addButton(m_byDate);
    m_byReading->setChecked(true);

    const int buttonRow = SetUpDialogFrameWithBottomLines(objectName(), this);
    auto* help = MakeDialogButton(this, "cmdHelp", QStringLiteral("&Help"), 120, buttonRow);
    connect(help, &QPushButton::clicked, this, [this] { ShowWindowHelp(objectName()); });
    // Places OK left of Cancel at the right edge, for example 6600 - 90 - 2 * (1215 + 120) = 3840
    // twips; Cancel sits at 6600 - 90 - 1215 - 120 = 5175.
    m_ok = MakeDialogButton(this, "cmdOK", QStringLiteral("OK"), kAddReminderWidth - 90 - 2 * (kAddReminderButtonWidth + 120),
                            buttonRow);
    m_ok->setDefault(true);
    auto* cancel = MakeDialogButton(this, "cmdCancel", QStringLiteral("Annuleren"),
                                    kAddReminderWidth - 90 - kAddReminderButtonWidth - 120, buttonRow);

    // toggled fires for both buttons on a switch, with false for the one going off, so only the
    // true call runs chooseKind and it runs once per switch.
    connect(m_byReading, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseKind(true);
    });
    connect(m_byDate, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseKind(false);
    });
    // Each edit or pick of the description re-checks whether the input can be saved.
    connect(m_description, &QComboBox::editTextChanged, this,
            [this] { m_ok->setEnabled(NewReminderCanSave(currentInput())); });
    connect(m_ok, &QPushButton::clicked, this, &AddReminderWindow::save);
    KeepInputAtSessionEnd(this, m_ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The reading button was checked before these connections existed, so no slot ran; this call
    // sets the field states to match.
    chooseKind(true);
    m_ok->setEnabled(false);
    // Comes after chooseKind, which moved focus to the reading field, so typing starts in the
    // description.
    m_description->setFocus();
}

NewReminderInput AddReminderWindow::currentInput() const
{
    NewReminderInput in;
    in.description = m_description->currentText().toStdString();
    in.byReading = m_byReading->isChecked();
    in.readingText = m_reading->text().toStdString();
    // Passes the masked text as typed; turning it into a date is left to SaveNewReminder.
    in.dateText = m_date->maskedText().toStdString();
    return in;
}

void AddReminderWindow::chooseKind(bool byReading)
{
    // The field of the other kind stays in sight, greyed, with what it holds.
    m_reading->setEnabled(byReading);
    m_date->setEnabled(!byReading);
    (byReading ? static_cast<QWidget*>(m_reading) : m_date)->setFocus();
}

void AddReminderWindow::save()
{
    // The locale separator and the current date format let the date text be read as the user sees
    // it.
    const NewReminderOutcome out =
        SaveNewReminder(currentInput(), m_vehicleFolder, LocaleDateSeparator(), CurrentDateFormat());
    if (!out.saved) {
        // A refused save keeps the window open and sends the user to the field that needs
        // correcting.
        switch (out.focus) {
        case ReminderField::Reading:
            m_reading->setFocus();
            break;
        case ReminderField::Date:
            m_date->setFocus();
            break;
        case ReminderField::Description:
            m_description->setFocus();
            break;
        case ReminderField::None:
            reject();
            break; // the store failed and has said so
        }
        return;
    }
    m_saved = true;
    // Holds an answer only when the question was actually asked, so the list window changes its
    // checkbox only then.
    m_autostartAnswer = AskAutoRemindersWhenUnset();
    accept();
}

} // namespace odavo
