/*
 * Shows the backups found in the backup folder in a modal window and runs making and restoring
 * them, with progress in a dialog that is made only when first asked for. The progress dialog
 * follows start, then any number of step calls, then finish: start sets the range and starts a
 * timer, and only step shows the dialog once that timer has passed the delay. The window reloads
 * its list from the backup folder setting after each action, and each list item keeps its index
 * into the stored rows. While an action runs, setBusy locks the buttons and the Escape key, and
 * afterRestore lets the main window and the vehicle manager catch up. AutomaticBackupStatus hands
 * its own progress dialog to the automatic backup for as long as it lives.
 */
#include "backup/backup_window.h"

#include "foundation/messages.h"
#include "options/options_window.h"
#include "shell/app_startup.h"
#include "shell/main_window.h"
#include "store/active_vehicle.h"
#include "ui/dialog_frame.h"
#include "ui/help.h"
#include "ui/path_label.h"
#include "ui/qt_text.h"
#include "ui/twips.h"
#include "vehicles/dialog_header.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTreeWidget>

#include <limits>

namespace odavo {

namespace {

// The client size in twips, turned into pixels by DesignedClientSize.
constexpr int kBackupWidth = 9900;
constexpr int kBackupHeight = 5700;
constexpr int kBackupButtonWidth = 1800;
constexpr int kBackupListLeft = 240;
constexpr int kBackupListTop = 1740;
// The button column is aligned to the right edge: 9900 - 90 - 240 - 1800 = 7770.
constexpr int kBackupButtonLeft = kBackupWidth - 90 - 240 - kBackupButtonWidth;
// The list ends 120 twips left of the buttons: 7770 - 120 - 240 = 7410.
constexpr int kBackupListWidth = kBackupButtonLeft - 120 - kBackupListLeft;
constexpr int kBackupListHeight = 2700;
// The designed widths of the four columns in twips, in header order.
constexpr int kColumnTwips[] = {1200, 3300, 1670, 500};
// The width handed to ShortenPathForDisplay for the folder shown in the label.
constexpr int kBackupShownFolderWidth = 75;
// Work that ends sooner shows no progress window at all.
constexpr int kProgressDelayMs = 400;

} // namespace

// --- Progress ---------------------------------------------------------------------------------

BackupProgressDialog::BackupProgressDialog(QWidget* parent, const QString& caption, const QString& text,
                                           const QString& name, Cancel cancel)
    : m_parent(parent), m_caption(caption), m_text(text), m_name(name), m_cancel(cancel)
{
}

BackupProgressDialog::~BackupProgressDialog() = default;

// Const but builds the dialog on first call through the mutable member, so start, step and the
// getter all share one instance.
QProgressDialog* BackupProgressDialog::dialog() const
{
    if (m_dialog)
        return m_dialog.get();
    // The parent is a QPointer: if that widget is gone, data() gives null and the dialog becomes a
    // top-level window.
    m_dialog = std::make_unique<QProgressDialog>(m_parent.data());
    m_dialog->setObjectName(m_name);
    m_dialog->setWindowTitle(m_caption);
    m_dialog->setLabelText(m_text);
    if (m_cancel == Cancel::Offered)
        m_dialog->setCancelButtonText(QStringLiteral("Annuleren"));
    else
        m_dialog->setCancelButton(nullptr);
    m_dialog->setWindowModality(Qt::WindowModal);
    // Shown only by step(), never by the dialog's own timer: that timer fires
    // in whatever event loop runs, also a message's, and put the progress
    // over the message (or stuck at 100% over the closing note).
    m_dialog->setMinimumDuration(std::numeric_limits<int>::max());
    // Reaching the maximum neither hides nor resets the dialog; finish does both.
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->reset();
    // Built hidden; step decides when it appears.
    m_dialog->hide();
    return m_dialog.get();
}

void BackupProgressDialog::start(int total)
{
    QProgressDialog* shown = dialog();
    shown->reset();
    // A total of 0 becomes the range 0..1, so the range never has equal ends.
    shown->setRange(0, std::max(total, 1));
    shown->setValue(0);
    // The delay that step checks is measured from here.
    m_running.start();
}

bool BackupProgressDialog::step(int done, const std::string& vehicle)
{
    QProgressDialog* shown = dialog();
    if (!vehicle.empty())
        shown->setLabelText(m_text + QStringLiteral("\n") + QtText(vehicle));
    // Clamped to the range: done 7 with a total of 5 shows 5.
    shown->setValue(std::min(done, shown->maximum()));
    // Only between steps, so a message of a step finds the progress either
    // not there or already up, and then opens on top of it.
    if (!shown->isVisible() && m_running.isValid() && m_running.elapsed() >= kProgressDelayMs)
        shown->show();
    // The work runs on this thread, so this is where the dialog repaints and a click on cancel
    // arrives.
    QApplication::processEvents();
    // False once cancelled; the caller stops before the next vehicle.
    return !shown->wasCanceled();
}

void BackupProgressDialog::finish()
{
    if (m_dialog) {
        m_dialog->hide();
        m_dialog->reset();
    }
    // Without a new start, a later step never shows the dialog, since the timer is invalid.
    m_running.invalidate();
}

// --- The window -------------------------------------------------------------------------------

BackupWindow::BackupWindow(BackupWindowHooks hooks, QWidget* parent)
    : QDialog(parent), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("frmBackup"));
    setWindowTitle(QStringLiteral("Odavo Lite"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    setFixedSize(DesignedClientSize(kBackupWidth, kBackupHeight, this));
    MakeDialogHeader(
        this, objectName(), 1200, QStringLiteral("Back-up"),
        QStringLiteral("Hier kunt u back-ups beheren. U kunt bepalen waar u een back-up van wilt maken "
                       "en back-ups (per voertuig of allemaal) terugplaatsen."));

    m_found = new QLabel(QStringLiteral("Gevonden back-ups:"), this);
    m_found->setObjectName(QStringLiteral("lblFound"));
    m_found->setTextFormat(Qt::PlainText);
    SetTwipsGeometry(m_found, kBackupListLeft, 1380, kBackupListWidth, 285);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lvwBackups"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setHeaderLabels({QStringLiteral("Voertuignaam"), QStringLiteral("Oorspronkelijke lokatie"),
                             QStringLiteral("Gemaakt op"), QStringLiteral("ID")});
    // Initial widths; loadList sets them again once the rows are in.
    for (int i = 0; i < 4; ++i)
        m_list->header()->resizeSection(i, TwipsToPixels(kColumnTwips[i], this));
    m_list->header()->setStretchLastSection(false);
    SetTwipsGeometry(m_list, kBackupListLeft, kBackupListTop, kBackupListWidth, kBackupListHeight);

    int top = kBackupListTop;
    // Each button's top adds to the previous one: 1740, 2370, 2820 and 3450 twips.
    m_make =
        MakeDialogButton(this, "cmdBackup", QStringLiteral("&Maak back-up"), kBackupButtonLeft, top, kBackupButtonWidth);
    m_restore = MakeDialogButton(this, "cmdRestore", QStringLiteral("Herstel &voertuig..."), kBackupButtonLeft,
                                 top += 630, kBackupButtonWidth);
    m_restoreAll = MakeDialogButton(this, "cmdRestoreAll", QStringLiteral("Herstel &alles..."), kBackupButtonLeft,
                                    top += 450, kBackupButtonWidth);
    m_options = MakeDialogButton(this, "cmdOptions", QStringLiteral("&Opties..."), kBackupButtonLeft, top += 630,
                                 kBackupButtonWidth);

    const int buttonRow = SetUpDialogFrameWithBottomLines(objectName(), this);
    auto* help = MakeDialogButton(this, "cmdHelp", QStringLiteral("&Help"), 120, buttonRow, kBackupButtonWidth);
    connect(help, &QPushButton::clicked, this, [this] { ShowWindowHelp(objectName()); });
    m_close = MakeDialogButton(this, "cmdClose", QStringLiteral("Sluiten"), kBackupWidth - 90 - 120 - kBackupButtonWidth,
                               buttonRow, kBackupButtonWidth);

    connect(m_make, &QPushButton::clicked, this, &BackupWindow::makeBackup);
    connect(m_restore, &QPushButton::clicked, this, &BackupWindow::restoreSelected);
    connect(m_restoreAll, &QPushButton::clicked, this, &BackupWindow::restoreAll);
    // The list is reloaded afterwards because it reads the backup folder setting, which the
    // options window may have changed.
    connect(m_options, &QPushButton::clicked, this, [this] {
        if (m_hooks.openOptions)
            m_hooks.openOptions();
        loadList();
    });
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    // Without the hook the button stays off, and the tooltip says why.
    m_options->setEnabled(static_cast<bool>(m_hooks.openOptions));
    if (!m_hooks.openOptions)
        m_options->setToolTip(QStringLiteral("Het venster met de opties is niet beschikbaar."));
    loadList();
}

void BackupWindow::loadList()
{
    // The items are rebuilt together with m_rows, because each item's UserRole holds its index
    // into m_rows.
    m_list->clear();
    const std::filesystem::path folder = BackupFolderSetting();
    m_rows = ListBackups(folder);
    std::string shown = ShortenPathForDisplay(folder.string(), kBackupShownFolderWidth, true);
    // Only an ASCII lower-case first letter is raised, such as a drive letter.
    if (!shown.empty() && shown[0] >= 'a' && shown[0] <= 'z')
        shown[0] = static_cast<char>(shown[0] - 'a' + 'A');
    m_found->setText(QStringLiteral("Gevonden back-ups: ") + QtText(shown));
    // The label may show a shortened path; the tooltip holds the full one.
    m_found->setToolTip(QtText(folder.string()));
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const BackupRow& row = m_rows[i];
        auto* item =
            new QTreeWidgetItem(m_list, {QtText(row.name), QtText(row.location), QtText(row.created), QtText(row.ident)});
        item->setData(0, Qt::UserRole, static_cast<int>(i));
        item->setToolTip(1, QtText(row.location));
    }
    // The designed widths, widened where a name or date would be cut.
    for (int i = 0; i < 4; ++i) {
        const int designed = TwipsToPixels(kColumnTwips[i], this);
        m_list->resizeColumnToContents(i);
        // Columns are widened to fit their contents but never narrowed below the designed width;
        // column 1 always keeps the designed width, and its tooltip shows the full location.
        if (m_list->header()->sectionSize(i) < designed || i == 1)
            m_list->header()->resizeSection(i, designed);
    }
    const bool any = !m_rows.empty();
    // With no backups, or while busy, there is nothing to restore.
    m_restore->setEnabled(any && !m_busy);
    m_restoreAll->setEnabled(any && !m_busy);
    if (any)
        m_list->setCurrentItem(m_list->topLevelItem(0));
}

void BackupWindow::setBusy(bool busy)
{
    m_busy = busy;
    // Everything is off first; turning busy off then re-applies each button's own condition.
    for (QPushButton* b : {m_make, m_restore, m_restoreAll, m_options, m_close})
        b->setEnabled(!busy);
    if (!busy) {
        m_options->setEnabled(static_cast<bool>(m_hooks.openOptions));
        m_restore->setEnabled(!m_rows.empty());
        m_restoreAll->setEnabled(!m_rows.empty());
    }
    // Override cursors stack, so every setBusy(true) needs a matching setBusy(false).
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void BackupWindow::makeBackup()
{
    std::error_code ec;
    // Without the folder there is only the message: no busy state and no reload.
    if (!std::filesystem::is_directory(BackupFolderSetting(), ec)) {
        ShowMessage(BackupFolderMissingMessage(), kButtonsOk, kIconInformation);
        return;
    }
    setBusy(true);
    {
        // Scoped so the progress dialog is destroyed before the buttons come back and the list
        // reloads.
        BackupProgressDialog progress(
            this, QStringLiteral("Odavo Lite"),
            QStringLiteral("Bezig met maken van de back-up\nEen ogenblik geduld..."));
        MakeBackup(false, &progress);
    }
    setBusy(false);
    loadList();
}

void BackupWindow::restoreSelected()
{
    std::vector<BackupRow> selected;
    // Each selected item leads back to its row through the index stored in UserRole.
    for (QTreeWidgetItem* item : m_list->selectedItems())
        selected.push_back(m_rows[static_cast<std::size_t>(item->data(0, Qt::UserRole).toInt())]);
    if (selected.empty()) {
        ShowMessage(RestoreNoSelectionMessage(), kButtonsOk, kIconInformation);
        return;
    }
    setBusy(true);
    // No progress dialog is passed for the restore of selected rows.
    RestoreRows(selected, true, ActiveDataFolder());
    setBusy(false);
    afterRestore();
}

void BackupWindow::restoreAll()
{
    setBusy(true);
    {
        BackupProgressDialog progress(
            this, QStringLiteral("Odavo Lite"),
            QStringLiteral("Bezig met herstellen van de back-up\nEen ogenblik geduld..."));
        RestoreAllAsked(m_rows, ActiveDataFolder(), &progress);
    }
    setBusy(false);
    afterRestore();
}

void BackupWindow::afterRestore()
{
    if (m_hooks.refreshManager)
        m_hooks.refreshManager();
    if (m_hooks.updateMainWindow)
        m_hooks.updateMainWindow();
    loadList();
}

// Escape and the title-bar close both come here; they do nothing while an action runs.
void BackupWindow::reject()
{
    if (!m_busy)
        QDialog::reject();
}

void OpenBackupWindow(MainWindow& window, const std::function<void()>& refreshManager)
{
    BackupWindowHooks hooks;
    hooks.updateMainWindow = [&window] {
        UpdateCaptionAndStatus(window);
        EnableMenusForState(window);
    };
    hooks.refreshManager = refreshManager;
    // A modal window already open becomes the parent, so the backup window opens above it.
    QWidget* parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : &window;
    hooks.openOptions = [parent] { ShowOptionsWindow(parent, OptionsTab::Backup); };
    BackupWindow backup(hooks, parent);
    // Modal: the hooks hold `window` by reference, and it outlives this call.
    backup.exec();
}

AutomaticBackupStatus::AutomaticBackupStatus(QWidget* parent)
    : m_progress(parent, QStringLiteral("Odavo Back-up [kopiëren...]"),
                 QStringLiteral("Bezig met maken van de back-up"))
{
    // Unregistered in the destructor with null, so the backup is never left pointing at the member
    // destroyed with this object.
    SetAutomaticBackupProgress(&m_progress);
}

AutomaticBackupStatus::~AutomaticBackupStatus()
{
    SetAutomaticBackupProgress(nullptr);
}

} // namespace odavo
