/*
 * Modal dialog that asks which stored settings to remove: program settings, vehicle lists, or
 * both, each shown as a checkbox. A warning shows while the lists box is checked. Proceed with
 * nothing ticked acts as cancel; otherwise, after confirmation, it disables the buttons, removes
 * under a busy pointer, reports and accepts. Cancel, Escape and the close box all go through
 * cancel(), which closes only if ConfirmKeepEverything agrees and then sets m_keptEverything.
 */
#include "vehicles/removal_options_window.h"

#include "ui/busy_pointer.h"
#include "ui/dialog_frame.h"
#include "ui/help_topic.h"
#include "ui/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace odavo {

namespace {

constexpr int kRemovalOptionsWidth = 7200;
constexpr int kRemovalOptionsHeight = 5400;
constexpr int kLeft = 240;
// 7200 − 90 − 2 × 240 = 6630 twips of text width.
constexpr int kRemovalOptionsTextWidth = kRemovalOptionsWidth - 90 - 2 * kLeft;

QLabel* makeText(QWidget* parent, const char* name, const char* text, int top, int height)
{
    return MakeWrappedLabel(parent, QString::fromUtf8(text), kLeft, top, kRemovalOptionsTextWidth, height, name);
}

}  // namespace

RemovalOptionsWindow::RemovalOptionsWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectRemovalOptions"));
    setWindowTitle(QString::fromUtf8(kRemovalOptionsCaption));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    setFixedSize(DesignedClientSize(kRemovalOptionsWidth, kRemovalOptionsHeight, this));

    makeText(this, "lblIntro", kRemovalOptionsIntro, 240, 480);
    makeText(this, "lblAdviceAll", kRemovalOptionsAdviceAll, 800, 480);
    makeText(this, "lblAdviceNewer", kRemovalOptionsAdviceNewer, 1360, 480);
    makeText(this, "lblChoose", kRemovalOptionsChoose, 1980, 480);

    // Index 0 is program settings and index 1 is vehicle lists, the same order options() reads
    // them in.
    const char* captions[2] = {kRemovalOptionProgram, kRemovalOptionLists};
    for (int i = 0; i < 2; ++i) {
        m_options[i] = new QCheckBox(QString::fromUtf8(captions[i]), this);
        m_options[i]->setObjectName(QStringLiteral("chkRemovalOptions(%1)").arg(i));
        // Indented 240 twips past the text, at rows 2520 and 2850.
        SetTwipsGeometry(m_options[i], kLeft + 240, 2520 + i * 330, kRemovalOptionsTextWidth - 240, 300);
    }
    m_warning = makeText(this, "lblWarning", kRemovalListsWarning, 3300, 600);
    // Hidden at start because the lists box starts unchecked; the toggled connection keeps it in
    // step afterwards.
    m_warning->hide();
    connect(m_options[1], &QCheckBox::toggled, m_warning, &QLabel::setVisible);

    const int buttonRow = SetUpDialogFrameWithBottomLines(objectName(), this);
    m_helpButton = MakeDialogButton(this, "cmdHelp", QStringLiteral("&Help"), 120, buttonRow);
    const int right = kRemovalOptionsWidth - 90 - 120;
    m_cancel = MakeDialogButton(this, "cmdAnnuleren", QStringLiteral("Annuleren"), right - 1215, buttonRow);
    // right = 6990, so Cancel starts at 5775 and Doorgaan at 6990 − 2430 − 120 = 4440, 120 twips
    // to its left.
    m_ok = MakeDialogButton(this, "cmdOK", QStringLiteral("Doorgaan"), right - 2 * 1215 - 120, buttonRow);
    m_ok->setDefault(true);

    connect(m_ok, &QPushButton::clicked, this, &RemovalOptionsWindow::proceed);
    connect(m_cancel, &QPushButton::clicked, this, &RemovalOptionsWindow::cancel);
    connect(m_helpButton, &QPushButton::clicked, this, [this] {
        // A help callback, if set, takes over from OpenHelpTopic.
        if (m_help)
            m_help(kRemovalOptionsHelpTopic);
        else
            OpenHelpTopic(kRemovalOptionsHelpTopic);
    });

    // Centred in the primary screen's available area. If there is no primary screen, the position
    // is left to Qt.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

RemovalOptions RemovalOptionsWindow::options() const
{
    return RemovalOptions{m_options[0]->isChecked(), m_options[1]->isChecked()};
}

void RemovalOptionsWindow::cancel()
{
    // If the user declines, the dialog stays open and nothing changes.
    if (ConfirmKeepEverything()) {
        m_keptEverything = true;
        QDialog::reject();
    }
}

// Routes every close attempt through the same confirmation.
void RemovalOptionsWindow::reject()
{
    // Escape and the close box are Annuleren.
    cancel();
}

void RemovalOptionsWindow::proceed()
{
    const RemovalOptions chosen = options();
    // Nothing ticked is treated as Annuleren, confirmation included.
    if (!chosen.programSettings && !chosen.vehicleLists) {
        cancel();
        return;
    }
    // Declining returns to the options with the buttons still enabled.
    if (!ConfirmRemoveSelected())
        return;
    // Disabled so nothing can be clicked again while removal runs. They are not re-enabled,
    // because the dialog closes afterwards.
    for (QPushButton* button : {m_ok, m_cancel, m_helpButton})
        button->setEnabled(false);
    // The lambda limits the busy pointer to the removal itself, so it is gone before the report
    // appears.
    const bool removed = [&chosen] {
        const BusyPointer busy;
        return RemoveSelectedSettings(chosen);
    }();
    // The result is reported either way, and the dialog accepts whether or not removal succeeded.
    ReportSettingsRemoval(removed);
    accept();
}

}  // namespace odavo
