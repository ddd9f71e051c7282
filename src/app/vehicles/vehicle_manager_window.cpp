/*
 * Implements the vehicle manager dialog and the removal-failure dialog. The manager keeps m_rows
 * in the same order as the list's top-level items, so a list index maps straight to a ManagerRow.
 * getCars() rebuilds both together from a data folder, and every action that changes vehicles or
 * the folder calls it again. Work outside the window goes through VehicleManagerHooks: run() skips
 * empty hooks, and the constructor disables the Back-up and Wijzigen buttons when their hooks are
 * empty. Every close passes through done(), which saves the column widths. Sluiten and Escape also
 * record the data folder and update the main window.
 */
#include "vehicles/vehicle_manager_window.h"

#include "foundation/messages.h"
#include "store/active_vehicle.h"
#include "ui/busy_pointer.h"
#include "ui/column_fitter.h"
#include "ui/dialog_frame.h"
#include "ui/help.h"
#include "ui/path_label.h"
#include "ui/qt_text.h"
#include "ui/twips.h"
#include "vehicles/dialog_header.h"
#include "vehicles/new_vehicle.h"
#include "vehicles/vehicle_removal.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QUrl>

#include <set>

namespace odavo {

namespace fs = std::filesystem;

namespace {

// All sizes and positions are in twips and are turned into pixels by DesignedClientSize and
// SetTwipsGeometry.
constexpr int kVehicleManagerWidth = 7800;
constexpr int kVehicleManagerHeight = 5700;
constexpr int kVehicleManagerButtonWidth = 1215;
constexpr int kVehicleManagerButtonHeight = 350;
constexpr int kVehicleManagerListLeft = 240;
constexpr int kVehicleManagerListTop = 1860;
// The buttons start at 7800 − 90 − 240 − 1215 = 6255. The list ends 120 twips before them, so it
// is 6255 − 120 − 240 = 5895 twips wide.
constexpr int kVehicleManagerButtonLeft = kVehicleManagerWidth - 90 - 240 - kVehicleManagerButtonWidth;
constexpr int kVehicleManagerListWidth = kVehicleManagerButtonLeft - 120 - kVehicleManagerListLeft;
constexpr int kVehicleManagerListHeight = 2640;

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption, int left, int top)
{
    return MakeDialogButton(parent, name, QString::fromUtf8(caption), left, top, kVehicleManagerButtonWidth, kVehicleManagerButtonHeight);
}

// A long data folder gives up a middle part ("...") so that its end, the
// folder that holds the vehicles, stays in sight; the tool tip has it whole.
void showFolder(QLabel* label, const fs::path& folder)
{
    const std::string path = folder.string();
    const QFontMetrics metrics(label->font());
    int width = static_cast<int>(path.size());
    std::string shown = path;
    // Each pass asks ShortenPathForDisplay for one character fewer, starting just below the full
    // length, until the text fits the label's current width or the budget reaches 4. This needs
    // the label's geometry to be set first, which the constructor does before the first getCars().
    while (width > 4 && metrics.horizontalAdvance(QString::fromStdString(shown)) > label->width())
        shown = ShortenPathForDisplay(path, --width, true);
    label->setText(QString::fromStdString(shown));
    label->setToolTip(QString::fromStdString(path));
}

// Lets a hook that was left empty be called without a check; it then does nothing.
void run(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

}  // namespace

VehicleManagerWindow::VehicleManagerWindow(VehicleManagerHooks hooks, QWidget* parent)
    : QDialog(parent), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("Beheer"));
    setWindowTitle(QtText(kManagerCaption));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    setFixedSize(DesignedClientSize(kVehicleManagerWidth, kVehicleManagerHeight, this));

    MakeDialogHeader(this, objectName(), 1320, QtText(kManagerHeader), QtText(kManagerExplanation));

    auto* folderCaption = new QLabel(QStringLiteral("Map:"), this);
    folderCaption->setObjectName(QStringLiteral("lblCarFolderCaption"));
    SetTwipsGeometry(folderCaption, kVehicleManagerListLeft, 1470, 600, 285);
    m_folderLabel = new QLabel(this);
    m_folderLabel->setObjectName(QStringLiteral("lblCarFolder"));
    m_folderLabel->setTextFormat(Qt::PlainText);
    SetTwipsGeometry(m_folderLabel, kVehicleManagerListLeft + 600, 1470, kVehicleManagerListWidth - 600, 285);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lvwCarWindow"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The header does not stretch the last column; ColumnFitter gives the description its room
    // instead.
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionsMovable(false);
    SetTwipsGeometry(m_list, kVehicleManagerListLeft, kVehicleManagerListTop, kVehicleManagerListWidth, kVehicleManagerListHeight);
    m_columnFitter = new ColumnFitter(m_list, m_list->header());

    m_emptyLabel = new QLabel(QtText(kManagerEmptyLabel), this);
    m_emptyLabel->setObjectName(QStringLiteral("lblNoCars"));
    SetTwipsGeometry(m_emptyLabel, kVehicleManagerListLeft + 120, kVehicleManagerListTop + 400, kVehicleManagerListWidth - 240, 285);
    m_emptyLabel->hide();  // the list's emptiness speaks for itself

    int top = kVehicleManagerListTop;
    m_new = makeButton(this, "Nieuw", "&Nieuw...", kVehicleManagerButtonLeft, top);
    m_select = makeButton(this, "Selekteren", "&Selecteren", kVehicleManagerButtonLeft, top += 450);
    m_remove = makeButton(this, "Verwijderen", "&Verwijderen", kVehicleManagerButtonLeft, top += 450);
    m_modify = makeButton(this, "cmdModify", "&Wijzigen", kVehicleManagerButtonLeft, top += 630);
    m_backup = makeButton(this, "cmdBackup", "B&ack-up...", kVehicleManagerButtonLeft, top += 450);

    // The bottom button row's top comes from the frame set up under this window's name.
    const int buttonRow = SetUpDialogFrameWithBottomLines(objectName(), this);
    auto* help = makeButton(this, "cmdHelp", "&Help", 120, buttonRow);
    auto* close = makeButton(this, "cmdClose", "Sluiten", kVehicleManagerWidth - 90 - 120 - kVehicleManagerButtonWidth, buttonRow);

    connect(m_new, &QPushButton::clicked, this, &VehicleManagerWindow::newVehicle);
    connect(m_select, &QPushButton::clicked, this, &VehicleManagerWindow::selectVehicle);
    connect(m_remove, &QPushButton::clicked, this, &VehicleManagerWindow::removeVehicle);
    connect(m_modify, &QPushButton::clicked, this, &VehicleManagerWindow::changeDataFolder);
    connect(m_backup, &QPushButton::clicked, this, [this] { run(m_hooks.openBackup); });
    connect(help, &QPushButton::clicked, this, [this] {
        // A help hook replaces the built-in lookup, and both receive the window name.
        if (m_hooks.showHelp)
            m_hooks.showHelp(objectName());
        else
            ShowWindowHelp(objectName());
    });
    connect(close, &QPushButton::clicked, this, &VehicleManagerWindow::closeManager);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &VehicleManagerWindow::selectVehicle);
    // These two stay disabled for the window's lifetime when their hooks are empty. Nieuw stays
    // enabled and simply returns when its hook is empty.
    m_backup->setEnabled(static_cast<bool>(m_hooks.openBackup));
    m_modify->setEnabled(static_cast<bool>(m_hooks.chooseFolder));

    // Loading.
    m_select->setEnabled(false);
    m_remove->setEnabled(false);
    // The busy pointer lasts until the constructor returns, covering both the column setup and the
    // first scan of the folder.
    BusyPointer busy;
    buildColumns();
    getCars(ActiveDataFolder());
}

void VehicleManagerWindow::buildColumns()
{
    const ManagerColumns columns = LoadManagerColumns();
    QStringList captions;
    for (const char* caption : kManagerColumnCaptions)
        captions << QtText(caption);
    m_list->setColumnCount(kManagerColumnCount);
    m_list->setHeaderLabels(captions);
    std::vector<int> minimum;
    for (int i = 0; i < kManagerColumnCount; ++i) {
        const int width = columns.widths[static_cast<std::size_t>(i)];
        // A stored width of 0 or less hides the column. Each visible column gets its stored width,
        // converted to pixels, as its minimum.
        m_list->setColumnHidden(i, width <= 0);
        minimum.push_back(width > 0 ? TwipsToPixels(width, this) : 0);
    }
    // done() writes these widths back unchanged for every column that the user did not drag.
    m_storedWidths = columns.widths;
    // The description takes the room the other columns leave.
    m_columnFitter->setColumns(std::move(minimum), {}, kManagerColumnCount - 1);
    // The style sheet draws the grid lines, and its second rule sets the selection colours
    // alongside the border rule.
    if (columns.gridLines)
        m_list->setStyleSheet(QStringLiteral(
            "QTreeView::item { border-right: 1px solid palette(midlight); border-bottom: 1px solid palette(midlight); }"
            "QTreeView::item:selected { background: palette(highlight); color: palette(highlighted-text); }"));
}

void VehicleManagerWindow::getCars(const fs::path& dataFolder)
{
    // Stored first, so that the later actions (new, remove, refresh, close) all work on the folder
    // that is shown.
    m_dataFolder = dataFolder;
    showFolder(m_folderLabel, dataFolder);
    m_list->clear();
    // The items are created in the same order as m_rows, and selectedRow() relies on that match.
    m_rows = ManagerRows(dataFolder);
    for (const ManagerRow& row : m_rows) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, QtText(row.shortName));
        item->setText(1, QtText(row.licencePlate));
        item->setText(2, QtText(row.owner));
        item->setText(3, QtText(row.description));
        item->setToolTip(0, QtText(row.name));
    }
    // Making the first item current also selects it in single-selection mode, so Selecteren works
    // without a click.
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    updateButtons();
}

void VehicleManagerWindow::refreshWindow()
{
    getCars(m_dataFolder);
    // Runs after the rebuild, so the first-vehicle rule sees the rows of this folder. With no
    // rows, focus moves to Nieuw.
    ActivateFirstWhenNone(m_rows);
    if (m_rows.empty())
        m_new->setFocus();
    run(m_hooks.updateMainWindow);
}

void VehicleManagerWindow::updateButtons()
{
    const bool hasRows = !m_rows.empty();
    m_select->setEnabled(hasRows);
    m_remove->setEnabled(hasRows);
}

const ManagerRow* VehicleManagerWindow::selectedRow() const
{
    // A current item that is not selected counts as no choice. So does an index outside m_rows,
    // which protects against the list and the rows drifting apart.
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item || !item->isSelected())
        return nullptr;
    const int index = m_list->indexOfTopLevelItem(item);
    if (index < 0 || static_cast<std::size_t>(index) >= m_rows.size())
        return nullptr;
    return &m_rows[static_cast<std::size_t>(index)];
}

void VehicleManagerWindow::newVehicle()
{
    if (!CheckNewVehicleAllowed(m_dataFolder) || !m_hooks.newVehicle)
        return;
    // Nieuw is disabled while the wizard runs. The list is rebuilt only when the hook reports that
    // a vehicle was made.
    m_new->setEnabled(false);
    const bool created = m_hooks.newVehicle(m_dataFolder);
    m_new->setEnabled(true);
    if (created)
        refreshWindow();
}

void VehicleManagerWindow::selectVehicle()
{
    const ManagerRow* row = selectedRow();
    if (!row) {
        ShowMessage(NoVehicleToActivateMessage(), kButtonsOk, kIconInformation);
        return;
    }
    // The name is copied, so it no longer depends on m_rows while the later calls run.
    const std::string name = row->name;
    {
        BusyPointer busy;
        ActivateManagedVehicle(name);
    }
    // The first update runs while the manager is still visible. Reminders run only when the
    // activation left a vehicle active, and the main window is updated again after them.
    run(m_hooks.updateMainWindow);
    hide();
    if (IsVehicleActive())
        run(m_hooks.checkReminders);
    run(m_hooks.updateMainWindow);
    accept();
}

void VehicleManagerWindow::removeVehicle()
{
    const ManagerRow* row = selectedRow();
    if (!row) {
        ShowMessage(NoVehicleToRemoveMessage(), kButtonsOk, kIconInformation);
        return;
    }
    // The chosen row is copied, so its name and short name do not depend on m_rows, which
    // refreshWindow() replaces.
    const ManagerRow chosen = *row;
    if (!ConfirmVehicleRemoval(chosen.shortName))
        return;
    RemovalResult result;
    {
        BusyPointer busy;
        result = RemoveVehicle(m_dataFolder, chosen.name);
    }
    // The list is rebuilt whether or not the removal worked, and before any failure text appears.
    refreshWindow();
    if (result.outcome == RemovalOutcome::Failed) {
        const QString text = QtText(result.failureText);
        // The hook, when set, replaces the failure window entirely.
        if (m_hooks.showRemovalFailure) {
            m_hooks.showRemovalFailure(m_dataFolder, text);
        } else {
            RemovalFailureWindow failure(m_dataFolder, text, this);
            failure.exec();
        }
    }
}

void VehicleManagerWindow::changeDataFolder()
{
    // MayChangeDataFolder is told whether the current folder holds vehicles. An empty chooser hook
    // also ends the command.
    if (!MayChangeDataFolder(!m_rows.empty()) || !m_hooks.chooseFolder)
        return;
    std::optional<fs::path> folder = m_hooks.chooseFolder(m_dataFolder, QtText(kChangeFolderDescription));
    if (!folder)
        return;
    ApplyChangedDataFolder(*folder);
    run(m_hooks.updateMainWindow);
    // The list is filled from ActiveDataFolder() rather than from the chosen path, so it shows
    // whichever folder ApplyChangedDataFolder left active.
    getCars(ActiveDataFolder());
}

void VehicleManagerWindow::closeManager()
{
    RecordDataFolderOnClose(m_dataFolder);
    run(m_hooks.updateMainWindow);
    accept();
}

void VehicleManagerWindow::reject()
{
    // Escape and the window's close box are Sluiten.
    RecordDataFolderOnClose(m_dataFolder);
    run(m_hooks.updateMainWindow);
    QDialog::reject();
}

void VehicleManagerWindow::done(int result)
{
    // The flag limits the save to the first call of done() on this window object.
    if (!m_columnsSaved) {
        m_columnsSaved = true;
        std::array<int, kManagerColumnCount> widths{};
        // A width the user dragged is stored; the others keep their stored
        // value, so that they fit their content again next time.
        const std::set<int>& dragged = m_columnFitter->userSizedColumns();
        for (int i = 0; i < kManagerColumnCount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            // Hidden columns store 0, so they stay hidden next time. A dragged column stores its
            // current pixel width converted to twips, and every other column keeps the width it
            // was loaded with.
            widths[at] = m_list->isColumnHidden(i) ? 0
                         : dragged.count(i)        ? PixelsToTwips(m_list->columnWidth(i), this)
                                                   : m_storedWidths[at];
        }
        SaveManagerColumns(widths);
    }
    QDialog::done(result);
}

RemovalFailureWindow::RemovalFailureWindow(const fs::path& dataFolder, const QString& text, QWidget* parent)
    : QDialog(parent), m_dataFolder(dataFolder)
{
    setObjectName(QStringLiteral("frmCarRemovalFailure"));
    setWindowTitle(QStringLiteral("Odavo Lite"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    constexpr int width = 7200;
    constexpr int height = 3900;
    setFixedSize(DesignedClientSize(width, height, this));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgInformation"));
    // The standard information icon of the current style, at 32 by 32 pixels.
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    SetTwipsGeometry(picture, 240, 240, 600, 600);

    // Plain-text and selectable, so the failure text is shown as it is and can be copied.
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("lblText"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The text area runs from 1000 twips to 240 short of the edge less 90: 7200 − 90 − 1000 − 240
    // = 5870 twips wide.
    SetTwipsGeometry(label, 1000, 240, width - 90 - 1000 - 240, 2400);

    const int buttonRow = SetUpDialogFrameWithBottomLines(objectName(), this);
    // Map openen sits one button width plus 120 to the left of Sluiten: 7200 − 90 − 2 × 1335 =
    // 4440, against 7200 − 90 − 1335 = 5775 for Sluiten.
    auto* explorer = makeButton(this, "cmdExplorer", "&Map openen", width - 90 - 2 * (120 + kVehicleManagerButtonWidth), buttonRow);
    auto* close = makeButton(this, "cmdClose", "Sluiten", width - 90 - 120 - kVehicleManagerButtonWidth, buttonRow);
    // As the default button, Sluiten is pressed by Enter, which closes the window without opening
    // the folder.
    close->setDefault(true);

    connect(explorer, &QPushButton::clicked, this, [this] {
        // The data folder is handed to the desktop as a local-file URL. The window closes whatever
        // openUrl returns.
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(m_dataFolder.string())));
        accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace odavo
