/*
 * Builds the main window's menus, toolbar and status bar from CommandTable(), and routes every
 * chosen command through runCommand to a handler kept by key. Actions and menus are stored under
 * their own command key, while handlers are stored under HandlerKeyOf the key, so a toolbar button
 * and its menu entry share one. applyEnabling recomputes enabling whenever the command state, a
 * handler or the recent-vehicle list changes. An entry is enabled only when IsCommandEnabled
 * allows it and something can run it. The window also remembers its last normal-state geometry,
 * for saving placement while maximised or minimised and for restoring it.
 */
#include "shell/main_window.h"

#include "foundation/machine_settings.h"
#include "foundation/paths.h"
#include "foundation/settings.h"
#include "foundation/version.h"
#include "shell/command_icons.h"
#include "shell/web_site.h"
#include "shell/window_placement.h"
#include "ui/qt_text.h"
#include "ui/twips.h"
#include "ui/window_geometry.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPixmap>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QWindowStateChangeEvent>

#include <algorithm>

namespace odavo {

namespace {

QString ProgramFile(const char* name)
{
    return QString::fromStdString((ProgramFolder() / name).string());
}

// The index of a recently-used vehicle entry, -1 for any other key.
int RecentIndex(std::string_view key)
{
    const auto* begin = std::begin(kRecentVehicleKeys);
    const auto* found = std::find(begin, std::end(kRecentVehicleKeys), key);
    // The found position doubles as the index into m_recent: the third key gives 2 and runs
    // m_recent[2].
    return found == std::end(kRecentVehicleKeys) ? -1 : static_cast<int>(found - begin);
}

constexpr const char* kWerkbalkKey = "dxpMnuBeeld_Werkbalk";
constexpr const char* kStatusbalkKey = "dxpMnuBeeld_Statusbalk";
constexpr const char* kWebSiteKey = "dxpMnuHelpOdavoopinternet_Odavointernetsite";

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmOdavoLiteXP"));

    m_documentArea = new QMdiArea(this);
    m_documentArea->setObjectName(QStringLiteral("mdiDocuments"));
    setCentralWidget(m_documentArea);

    m_toolBar = new QToolBar(QStringLiteral("Werkbalk"), this);
    m_toolBar->setObjectName(QtText(kToolBarKey));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(24, 24));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    addToolBar(Qt::TopToolBarArea, m_toolBar);

    // The toolbar must exist before buildCommands adds buttons to it. The actions must exist
    // before the calls below look up the Beeld entries to check them and applyEnabling enables
    // them.
    buildCommands();
    buildStatusBar();

    // These handlers are stored directly under their keys. The applyEnabling run by
    // refreshRecentVehicles and showNoVehicle below then enables them.
    m_handlers[kWerkbalkKey] = [this] { toggleToolbar(); };
    m_handlers[kStatusbalkKey] = [this] { toggleStatusBar(); };
    m_handlers["dxpMnuBestand_Afsluiten"] = [this] { close(); };

    setToolbarShown(true);
    setStatusBarShown(true);
    resize(DesignedClientSize(kMainWindowDefaultWidth, kMainWindowDefaultHeight, this));
    // A starting value only; showWithStoredPlacement sets it again once the stored placement is
    // applied.
    m_normalGeometry = QRect(pos(), size());
    refreshRecentVehicles();
    showNoVehicle();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildCommands()
{
    for (const CommandInfo& info : CommandTable()) {
        const QString key = QtText(info.key);
        const std::string keyText(info.key);
        // commandMenu only finds menus already built, so a parent must come earlier in the table.
        // A submenu whose parent is missing is skipped. A menu item whose parent is missing keeps
        // its action but sits in no menu.
        QMenu* parentMenu = info.parent.empty() ? nullptr : commandMenu(std::string(info.parent));

        if (info.place == CommandPlace::TopMenu || info.place == CommandPlace::SubMenu) {
            QMenu* menu = nullptr;
            if (info.place == CommandPlace::TopMenu) {
                menu = menuBar()->addMenu(QtText(info.caption));
            } else if (parentMenu) {
                if (info.separatorBefore)
                    parentMenu->addSeparator();
                menu = parentMenu->addMenu(QtText(info.caption));
            }
            if (!menu)
                continue;
            menu->setObjectName(key);
            // The menu's own action stands for it in m_actions, so hiding and enabling a menu go
            // through the same lookup as an entry.
            menu->menuAction()->setObjectName(key);
            menu->menuAction()->setVisible(!info.hidden);
            m_menus[keyText] = menu;
            m_actions[keyText] = menu->menuAction();
            continue;
        }

        auto* action = new QAction(QtText(info.caption), this);
        action->setObjectName(key);
        if (!info.icon.empty())
            action->setIcon(CommandIcon(info.icon));
        if (!info.shortcut.empty())
            action->setShortcut(QKeySequence(QtText(info.shortcut), QKeySequence::PortableText));
        action->setCheckable(info.checkable);
        action->setVisible(!info.hidden);
        // keyText is captured by copy so the lambda outlives the loop. Triggering goes through
        // runCommand, which checks enabling again.
        connect(action, &QAction::triggered, this, [this, keyText] { runCommand(keyText); });
        m_actions[keyText] = action;

        if (info.place == CommandPlace::MenuItem && parentMenu) {
            if (info.separatorBefore) {
                QAction* separator = parentMenu->addSeparator();
                // Only the separator before the first recent-vehicle entry is kept, so
                // refreshRecentVehicles can hide it when no entry shows.
                if (RecentIndex(info.key) == 0)
                    m_recentSeparator = separator;
            }
            parentMenu->addAction(action);
        } else if (info.place == CommandPlace::ToolbarButton) {
            action->setToolTip(QtText(info.tooltip));
            if (info.separatorBefore)
                m_toolBar->addSeparator();
            m_toolBar->addAction(action);
        }
    }

    // Menu entries show the picture of their toolbar button.
    for (const CommandInfo& info : CommandTable()) {
        // This is a second pass so that a button's picture reaches its menu entry wherever the two
        // stand in the table. HandlerKeyOf maps the button key to its menu command, and only an
        // entry still without a picture takes the button's.
        if (info.place != CommandPlace::ToolbarButton)
            continue;
        QAction* target = commandAction(std::string(HandlerKeyOf(info.key)));
        if (target && target->icon().isNull())
            target->setIcon(CommandIcon(info.icon));
    }
}

void MainWindow::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("sbrStatusBar"));
    // The panels draw their own bevel.
    bar->setStyleSheet(QStringLiteral("QStatusBar::item { border: none; }"));

    auto panel = [bar](const char* name) {
        auto* label = new QLabel(bar);
        label->setObjectName(QString::fromLatin1(name));
        label->setContentsMargins(4, 0, 4, 0);
        return label;
    };
    m_platePanel = panel("sbrStatusBarPanel1");
    m_ownerPanel = panel("sbrStatusBarPanel2");
    m_fillerPanel = panel("sbrStatusBarPanel3");
    m_makerPanel = panel("sbrStatusBarPanel4");
    bar->addWidget(m_platePanel, 0);
    bar->addWidget(m_ownerPanel, 0);
    bar->addWidget(m_fillerPanel, 1);
    bar->addPermanentWidget(m_makerPanel, 0);

    m_makerPanel->setFixedWidth(TwipsToPixels(kMakerPanelWidthTwips, this));
    m_makerPanel->setAlignment(Qt::AlignCenter);
    m_makerPanel->setToolTip(QString::fromStdString(MakerWebAddress()));
    const QString logoFile = ProgramFile(kMakerLogoFile);
    QPixmap logo;
    if (QFile::exists(logoFile) && logo.load(logoFile)) {
        // The logo is scaled to the font height plus 2 but never enlarged. With a 16-pixel font
        // the target is 18: a 64-high logo becomes 18 high, while a 12-high logo stays 12.
        const int height = m_makerPanel->fontMetrics().height() + 2;
        m_makerPanel->setPixmap(logo.scaledToHeight(std::min(height, logo.height()), Qt::SmoothTransformation));
    } else {
        // Without a readable logo file the panel shows text instead.
        m_makerPanel->setText(QString::fromUtf8(kMakerPanelText));
    }
    const QString pointerFile = ProgramFile(kMakerPointerFile);
    QPixmap pointer;
    if (QFile::exists(pointerFile) && pointer.load(pointerFile))
        m_makerPanel->setCursor(QCursor(pointer));
    // The filter turns a left click on the panel into the web-site command (see eventFilter).
    m_makerPanel->installEventFilter(this);
}

// --- Commands ------------------------------------------------------------------

void MainWindow::setCommandHandler(const std::string& key, Handler handler)
{
    // Registering for a toolbar or alias key replaces or removes the handler of its menu command,
    // since both map to the same target.
    const std::string target(HandlerKeyOf(key));
    if (handler)
        m_handlers[target] = std::move(handler);
    else
        m_handlers.erase(target);
    // Start-up connects every command one by one: only the commands this
    // handler serves can change.
    applyEnabling(target);
}

bool MainWindow::hasCommandHandler(const std::string& key) const
{
    return handlerFor(key) != nullptr;
}

const MainWindow::Handler* MainWindow::handlerFor(std::string_view key) const
{
    const auto found = m_handlers.find(HandlerKeyOf(key));
    return found == m_handlers.end() ? nullptr : &found->second;
}

bool MainWindow::runCommand(const std::string& key)
{
    // These are the same tests applyEnabling uses, so a direct call, such as the one from
    // eventFilter, cannot run a command the current state disables.
    if (!FindCommand(key) || !IsCommandEnabled(key, m_state))
        return false;
    const int recent = RecentIndex(key);
    if (recent >= 0) {
        // With two vehicles read, the third and fourth keys return false, as does any recent key
        // before a recent handler is set.
        if (!m_recentHandler || recent >= static_cast<int>(m_recent.size()))
            return false;
        const auto handler = m_recentHandler;  // the handler may replace itself
        handler(m_recent[static_cast<std::size_t>(recent)].path);
        return true;
    }
    const Handler* handler = handlerFor(key);
    if (!handler)
        return false;
    // The handler is copied for the same reason as the recent handler: it may call
    // setCommandHandler and replace or erase its own map entry while it runs.
    const Handler copy = *handler;
    copy();
    return true;
}

QAction* MainWindow::commandAction(const std::string& key) const
{
    const auto found = m_actions.find(key);
    return found == m_actions.end() ? nullptr : found->second;
}

QMenu* MainWindow::commandMenu(const std::string& key) const
{
    const auto found = m_menus.find(key);
    return found == m_menus.end() ? nullptr : found->second;
}

void MainWindow::refreshRecentVehicles()
{
    m_recent = ReadRecentVehicleMenuEntries();
    // Entries nobody can open stay out of the menu rather than showing as
    // dead paths.
    const bool usable = static_cast<bool>(m_recentHandler);
    for (std::size_t i = 0; i < std::size(kRecentVehicleKeys); ++i) {
        QAction* action = commandAction(std::string(kRecentVehicleKeys[i]));
        if (!action)
            continue;
        // With two entries read and a handler set, keys 0 and 1 show caption and path, while keys
        // 2 and 3 are hidden with empty text.
        const bool used = usable && i < m_recent.size();
        action->setText(used ? QString::fromStdString(m_recent[i].caption) : QString());
        action->setStatusTip(used ? QString::fromStdString(m_recent[i].path) : QString());
        action->setVisible(used);
    }
    if (m_recentSeparator)
        m_recentSeparator->setVisible(usable && !m_recent.empty());
    // Enabling of the recent entries depends on both m_recentHandler and the number of entries
    // read, so it is recomputed here.
    applyEnabling();
}

void MainWindow::setRecentVehicleHandler(std::function<void(const std::string&)> handler)
{
    m_recentHandler = std::move(handler);
    refreshRecentVehicles();
}

// --- State ---------------------------------------------------------------------

void MainWindow::setCommandState(const CommandState& state)
{
    m_state = state;
    applyEnabling();
}

void MainWindow::setStarting(bool starting)
{
    m_state.starting = starting;
    applyEnabling();
}

void MainWindow::setContentType(ContentType content)
{
    m_state.content = content;
    // A row selection only counts for a report; switching away clears it, so the edit entries turn
    // off.
    if (content != ContentType::Report)
        m_state.reportRowSelected = false;
    applyEnabling();
}

void MainWindow::setReportRowSelected(bool selected)
{
    m_state.reportRowSelected = selected;
    applyEnabling();
}

void MainWindow::setReportCanAdd(bool canAdd)
{
    m_state.reportCanAdd = canAdd;
    applyEnabling();
}

void MainWindow::setModalWork(bool modal)
{
    m_state.modalWork = modal;
    applyEnabling();
}

void MainWindow::applyEnabling(std::string_view handlerKey)
{
    for (const CommandInfo& info : CommandTable()) {
        // With a key given, only entries whose handler key (their own key when they have none)
        // equals it are re-evaluated. This matches how setCommandHandler stores handlers.
        if (!handlerKey.empty() && (info.handlerKey.empty() ? info.key : info.handlerKey) != handlerKey)
            continue;
        QAction* action = commandAction(std::string(info.key));
        if (!action)
            continue;
        bool enabled = IsCommandEnabled(info.key, m_state);
        // Top menus and submenus need only the state; entries and buttons also need something that
        // can run them.
        if (info.place != CommandPlace::TopMenu && info.place != CommandPlace::SubMenu) {
            const int recent = RecentIndex(info.key);
            if (recent >= 0)
                enabled = enabled && m_recentHandler && recent < static_cast<int>(m_recent.size());
            else
                enabled = enabled && handlerFor(info.key) != nullptr;
        }
        action->setEnabled(enabled);
    }
}

// --- Vehicle shown -------------------------------------------------------------

void MainWindow::showVehicle(const QString& caption, const StatusBarTexts& texts)
{
    m_state.vehicleActive = true;
    m_captionString = caption;
    setWindowTitle(caption);
    applyStatusTexts(texts);
    applyEnabling();
}

void MainWindow::showNoVehicle()
{
    m_state.vehicleActive = false;
    m_captionString = QString::fromUtf8(kProductTitle);
    setWindowTitle(m_captionString);
    applyStatusTexts(NoVehicleStatusTexts());
    applyEnabling();
}

void MainWindow::applyStatusTexts(const StatusBarTexts& texts)
{
    auto apply = [](QLabel* label, const StatusPanelText& panel) {
        label->setText(QString::fromStdString(panel.text));
        label->setToolTip(QString::fromStdString(panel.tooltip));
        label->setFrameStyle(panel.inset ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
    };
    apply(m_platePanel, texts.plate);
    apply(m_ownerPanel, texts.owner);
}

// --- Bars ----------------------------------------------------------------------

void MainWindow::applyStoredBarSettings()
{
    // The defaults differ. The toolbar shows only when stored as "yes", so it stays hidden when
    // nothing is stored. The status bar shows unless stored as "no".
    setToolbarShown(GetRegistryOdavoSetting("Toolbar") == "yes");
    setStatusBarShown(GetRegistryOdavoSetting("StatusBar") != "no");
}

void MainWindow::setToolbarShown(bool shown)
{
    m_toolbarShown = shown;
    m_toolBar->setVisible(shown);
    if (QAction* action = commandAction(kWerkbalkKey))
        action->setChecked(shown);
}

void MainWindow::setStatusBarShown(bool shown)
{
    m_statusBarShown = shown;
    statusBar()->setVisible(shown);
    if (QAction* action = commandAction(kStatusbalkKey))
        action->setChecked(shown);
}

void MainWindow::toggleToolbar()
{
    const bool shown = !m_toolbarShown;
    setToolbarShown(shown);
    // The machine value records the last switch; the program setting is what
    // the next start reads, so the choice survives a restart.
    WriteMachineValue(MachineRoot::CurrentUser, kMachineSettingsKey, "Toolbar", shown ? "0" : "1", kMachineNumber);
    SaveRegistryOdavoSetting("Toolbar", shown ? "yes" : "no");
}

void MainWindow::toggleStatusBar()
{
    const bool shown = !m_statusBarShown;
    setStatusBarShown(shown);
    SaveRegistryOdavoSetting("StatusBar", shown ? "yes" : "no");
}

void MainWindow::setMakerWebAddress(const QString& address)
{
    m_makerPanel->setToolTip(address);
}

// Returning nullptr means right-clicking a bar shows no menu for switching it.
QMenu* MainWindow::createPopupMenu()
{
    // The toolbar is switched from the Beeld menu only, which stores the choice.
    return nullptr;
}

// --- Placement -----------------------------------------------------------------

void MainWindow::showWithStoredPlacement()
{
    // Falls back to the primary screen, and to a 1024 by 768 area when no screen is found at all.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const double dpi = LogicalDpi(this);
    // The screen size is passed in twips, the unit of the stored values. The result is converted
    // back to pixels and offset by the screen's top left.
    const WindowPlacement placement = RestoreMainWindowPlacement(
        ReadStoredPlacement(kMainWindowName), PixelsToTwips(area.width(), dpi), PixelsToTwips(area.height(), dpi));
    PlaceInsideWorkArea(this, area.topLeft() + QPoint(TwipsToPixels(placement.left, dpi), TwipsToPixels(placement.top, dpi)),
                        DesignedClientSize(placement.width, placement.height, this));
    // Taken after the fitting, so this is the place an un-maximise returns to.
    m_normalGeometry = QRect(pos(), size());
    if (placement.state == WindowShowState::Maximised) {
        // Without a window manager nobody acts on the request to maximise:
        // the window takes the work area itself. The normal place stays the
        // fitted one, so un-maximising gives a window that can be dragged.
        m_keepNormalGeometry = true;
        // m_keepNormalGeometry stays set through setGeometry and showMaximized, so the move and
        // resize events they cause leave the fitted normal geometry untouched.
        setGeometry(WorkAreaOf(this));
        showMaximized();
        m_keepNormalGeometry = false;
    } else {
        show();
    }
}

void MainWindow::saveWindowPlacement()
{
    // Maximised or minimised, the normal frame is the one last seen.
    const bool normalState = !isMinimized() && !isMaximized() && !isFullScreen();
    // In the normal state the current frame position and client size are read directly. Otherwise
    // the value tracked by moveEvent and resizeEvent is used.
    const QRect normal = normalState ? QRect(frameGeometry().topLeft(), size()) : m_normalGeometry;
    WriteWindowPlacementValues(MainWindowPlacementValues(StoredPlacementOf(this, normal)));
}

// --- Events --------------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_savePlacementOnClose)
        saveWindowPlacement();
    // A docked report stores its kind, columns and display modes when it
    // closes; destroyed with the main window it would store nothing.
    m_documentArea->closeAllSubWindows();
    const QList<QMdiSubWindow*> documents = m_documentArea->subWindowList();
    // Any document still visible after closeAllSubWindows has refused to close.
    if (std::any_of(documents.begin(), documents.end(), [](const QMdiSubWindow* d) { return d->isVisible(); })) {
        // A report still being built closes when its build ends; the program
        // stays until then.
        event->ignore();
        return;
    }
    // Emitted only once the close goes ahead, after the placement was saved.
    emit closing();
    QMainWindow::closeEvent(event);
}

bool MainWindow::inNormalState() const
{
    // Maximised, minimised or full screen each count as not normal.
    return !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

bool MainWindow::tracksNormalGeometry() const
{
    return inNormalState() && !m_keepNormalGeometry;
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (tracksNormalGeometry())
        m_normalGeometry.setSize(event->size());
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    if (tracksNormalGeometry())
        m_normalGeometry.moveTopLeft(pos());
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !inNormalState())
        return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    // Only leaving maximised or full screen re-places the window; coming back from minimised
    // leaves it where it was.
    if (change->oldState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        // Back to the remembered normal place, fitted to the screen as it
        // is now; a window manager that restores it itself gets the same.
        PlaceInsideWorkArea(this, m_normalGeometry.topLeft(), m_normalGeometry.size());
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_makerPanel && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        runCommand(kWebSiteKey);
        // The release is consumed even when nothing runs. runCommand refuses the web-site command
        // when it has no handler, as when the build has no web address.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace odavo
