/*
 * Modal list of one vehicle's reminders, each shown as a checkable line that carries its raw
 * record bytes in Qt::UserRole. loadList rebuilds the rows from LoadReminderList. Adding opens
 * AddReminderWindow, and removing passes the selected row and its bytes to RemoveReminderAsked.
 * Both then reload, which drops any unsaved check changes. Sluiten, Escape and the title-bar close
 * all end in closeList, which saves the check states, applies the start-up choice, runs the menu
 * refresh and accepts. ConnectReminderCommands opens the list from the Extra menu only when a
 * vehicle is active.
 */
#include "reminders/reminder_list_window.h"

#include "reminders/add_reminder_window.h"
#include "reminders/autostart.h"
#include "reminders/reminder_warning_window.h"
#include "reminders/reminders.h"
#include "shell/app_startup.h"
#include "shell/main_window.h"
#include "store/active_vehicle.h"
#include "store/vehicle_config.h"
#include "ui/dialog_frame.h"
#include "ui/help.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace odavo {

namespace {

constexpr int kReminderListWidth = 8400;
constexpr int kReminderListHeight = 5100;
constexpr int kReminderListButtonWidth = 1215;
// The button column sits against the right edge: 8400 - 90 - 240 - 1215 = 6855, and the list fills
// the space up to it, 6855 - 120 - 240 = 6495 wide.
constexpr int kReminderListButtonLeft = kReminderListWidth - 90 - 240 - kReminderListButtonWidth;
constexpr int kReminderListListLeft = 240;
constexpr int kReminderListListTop = 540;
constexpr int kReminderListListWidth = kReminderListButtonLeft - 120 - kReminderListListLeft;
constexpr int kReminderListListHeight = 3000;

} // namespace

ReminderListWindow::ReminderListWindow(std::filesystem::path vehicleFolder, bool usesMiles, QWidget* parent)
    : QDialog(parent), m_vehicleFolder(std::move(vehicleFolder)), m_usesMiles(usesMiles)
{
    setObjectName(QStringLiteral("frmCarWarning"));
    setWindowTitle(QString::fromUtf8(kReminderListCaption));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    setFixedSize(DesignedClientSize(kReminderListWidth, kReminderListHeight, this));

    auto* label = new QLabel(QStringLiteral("De volgende herinneringen zijn bekend:"), this);
    label->setObjectName(QStringLiteral("lblWarnings"));
    SetTwipsGeometry(label, kReminderListListLeft, 180, kReminderListListWidth, 285);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstWarning"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    SetTwipsGeometry(m_list, kReminderListListLeft, kReminderListListTop, kReminderListListWidth, kReminderListListHeight);

    auto* add = MakeDialogButton(this, "cmdNew", QStringLiteral("&Nieuw..."), kReminderListButtonLeft, kReminderListListTop);
    m_remove =
        MakeDialogButton(this, "cmdRemove", QStringLiteral("&Verwijderen"), kReminderListButtonLeft, kReminderListListTop + 450);

    m_autostart =
        new QCheckBox(QStringLiteral("&Controleren op herinneringen bij het aanmelden."), this);
    m_autostart->setObjectName(QStringLiteral("chkAutoStart"));
    // Placed just under the list: 540 + 3000 + 120 = 3660 twips from the top.
    SetTwipsGeometry(m_autostart, kReminderListListLeft, kReminderListListTop + kReminderListListHeight + 120, kReminderListWidth - 90 - 2 * kReminderListListLeft, 300);

    const int buttonRow = SetUpDialogFrameWithBottomLines(objectName(), this);
    auto* help = MakeDialogButton(this, "cmdHelp", QStringLiteral("&Help"), 120, buttonRow);
    connect(help, &QPushButton::clicked, this, [this] { ShowWindowHelp(objectName()); });
    auto* close = MakeDialogButton(this, "cmdClose", QStringLiteral("Sluiten"),
                                   kReminderListWidth - 90 - 120 - kReminderListButtonWidth, buttonRow);

    connect(add, &QPushButton::clicked, this, &ReminderListWindow::newReminder);
    connect(m_remove, &QPushButton::clicked, this, &ReminderListWindow::removeReminder);
    connect(close, &QPushButton::clicked, this, &ReminderListWindow::closeList);

    // The box reflects whether the start-up entry currently points to the program, not a stored
    // preference.
    m_autostart->setChecked(AutostartEntryPointsToProgram());
    loadList();
}

void ReminderListWindow::loadList()
{
    m_list->clear();
    for (const ReminderListLine& line : LoadReminderList(m_vehicleFolder, m_usesMiles)) {
        auto* item = new QListWidgetItem(QString::fromStdString(line.text), m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(line.checked ? Qt::Checked : Qt::Unchecked);
        // The line's raw bytes travel with the row so removal can hand them over together with the
        // row number.
        item->setData(Qt::UserRole, QByteArray(line.bytes.data(), static_cast<qsizetype>(line.bytes.size())));
    }
    // After every reload nothing is current or selected, so Remove acts on no line until the user
    // picks one; it is enabled only when there are lines.
    m_list->setCurrentRow(-1);
    m_list->clearSelection();
    m_remove->setEnabled(m_list->count() > 0);
}

void ReminderListWindow::newReminder()
{
    AddReminderWindow window(m_vehicleFolder, m_usesMiles, this);
    window.exec();
    loadList();
    // Mirrors the answer given in the add window only when that window actually asked the
    // question.
    if (std::optional<bool> answer = window.autostartAnswer())
        m_autostart->setChecked(*answer);
}

void ReminderListWindow::removeReminder()
{
    std::optional<int> selected;
    QByteArray bytes;
    // A current item without a selection counts as nothing chosen, so RemoveReminderAsked then
    // gets no row and empty bytes.
    if (QListWidgetItem* item = m_list->currentItem(); item && item->isSelected()) {
        selected = m_list->row(item);
        bytes = item->data(Qt::UserRole).toByteArray();
    }
    RemoveReminderAsked(m_vehicleFolder, selected, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // Boxes changed but not yet saved go: the list is what the file says.
    loadList();
}

void ReminderListWindow::closeList()
{
    // closeList calls accept, and the reject override calls closeList, so this guard keeps the
    // saving from running a second time.
    if (m_closing)
        return;
    m_closing = true;
    // An empty list skips SaveReminderStates, and the states are collected in row order, the order
    // LoadReminderList gave.
    if (m_list->count() > 0) {
        std::vector<bool> checked;
        for (int i = 0; i < m_list->count(); ++i)
            checked.push_back(m_list->item(i)->checkState() == Qt::Checked);
        SaveReminderStates(m_vehicleFolder, checked);
    }
    ApplyAutostartChoice(m_autostart->isChecked());
    // The refresh callback is optional; the menu command sets it so the main window's menus are
    // updated after the list closes.
    if (m_menuRefresh)
        m_menuRefresh();
    accept();
}

// Overridden so Escape and the title-bar close keep the check changes and the start-up choice
// instead of discarding them.
void ReminderListWindow::reject()
{
    closeList();
}

void ConnectReminderCommands(MainWindow& window)
{
    InstallReminderWindow();
    window.setCommandHandler("dxpMnuExtra_Herinneringen", [&window] {
        if (!IsVehicleActive())
            return;
        // A new window is built on each command from the active vehicle's folder and its miles
        // setting.
        ReminderListWindow list(VehicleFolder(), UsesMiles(), &window);
        list.setMenuRefresh([&window] { EnableMenusForState(window); });
        list.exec();
    });
}

} // namespace odavo
