#pragma once

#include "shell/command_table.h"
#include "shell/recent_vehicles_menu.h"
#include "shell/status_bar_texts.h"

#include <QMainWindow>
#include <QString>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;

namespace odavo {

// The main window `frmOdavoLiteXP`: menu bar, toolbar `dxpToolBar`, the
// document area for the report window and the status bar `sbrStatusBar`.
// Every command is a QAction named by its command key. One handler per
// command; the windows built later register theirs with setCommandHandler.
// A command without a handler stays in its menu, disabled.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // --- Commands ----------------------------------------------------------
    using Handler = std::function<void()>;

    // Registers (or with an empty handler removes) the handler of a command.
    // A toolbar button or alias key registers for its menu command.
    void setCommandHandler(const std::string& key, Handler handler);
    bool hasCommandHandler(const std::string& key) const;

    // Runs the command of `key` as when its entry is chosen (toolbar keys and
    // aliases included). False when the key is unknown, disabled or has no
    // handler.
    bool runCommand(const std::string& key);

    // The action of a command key (menu entries, submenus, top menus, toolbar
    // buttons, aliases); nullptr for an unknown key.
    QAction* commandAction(const std::string& key) const;
    // The menu of a top menu or submenu key (the report window opens
    // `dxpMnu_Bewerken` as its context menu).
    QMenu* commandMenu(const std::string& key) const;
    QToolBar* toolBar() const { return m_toolBar; }

    // The recently used vehicles of the Bestand menu: read again from the
    // settings; an entry calls the handler with its vehicle folder path.
    // Until a handler is set the four entries stay hidden, without caption.
    void refreshRecentVehicles();
    void setRecentVehicleHandler(std::function<void(const std::string& path)> handler);
    const std::vector<RecentMenuEntry>& recentVehicles() const { return m_recent; }

    // --- State and enabling --------------------------------------------------
    const CommandState& commandState() const { return m_state; }
    void setCommandState(const CommandState& state);

    // Menus and toolbar off until start-up has read the settings.
    void setStarting(bool starting);
    // What is in front ("SetPrintType"): routes print and edit commands.
    void setContentType(ContentType content);
    ContentType contentType() const { return m_state.content; }
    // Whether the report window has a valid row selected (edit entries).
    void setReportRowSelected(bool selected);
    // Whether the report in front has an entry window for Nieuw (the totals view has none).
    void setReportCanAdd(bool canAdd);
    // Menus and toolbar off while a modal window does its work.
    void setModalWork(bool modal);

    // --- Vehicle shown -------------------------------------------------------
    // A vehicle is open: caption and panels 1 and 2 as composed for it.
    void showVehicle(const QString& caption, const StatusBarTexts& texts);
    // No vehicle: caption "Odavo Lite" and the hint in panel 1.
    void showNoVehicle();
    // The caption last set for the vehicle, for the report window's captions.
    QString captionString() const { return m_captionString; }
    void setCaptionString(const QString& caption) { m_captionString = caption; }

    // --- Bars ------------------------------------------------------------------
    // Applies the stored switches: the toolbar is shown when `Toolbar` is
    // "yes", the status bar hidden when `StatusBar` is "no".
    void applyStoredBarSettings();
    void setToolbarShown(bool shown);
    void setStatusBarShown(bool shown);
    bool toolbarShown() const { return m_toolbarShown; }
    bool statusBarShown() const { return m_statusBarShown; }
    void setMakerWebAddress(const QString& address);

    // --- Placement ------------------------------------------------------------
    // Shows the window where it stood last time (designed limits applied).
    void showWithStoredPlacement();
    // Writes the placement of section "Windows" under the name "Odavo".
    void saveWindowPlacement();
    // Whether closing saves the placement (not when uninstalling).
    void setSavePlacementOnClose(bool save) { m_savePlacementOnClose = save; }
    // The last size the window had in the normal state, for the docked report window.
    QSize rememberedNormalSize() const { return m_normalGeometry.size(); }

    QMdiArea* documentArea() const { return m_documentArea; }

signals:
    // The window is closing (after its placement was saved).
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QMenu* createPopupMenu() override;

private:
    bool inNormalState() const;
    bool tracksNormalGeometry() const;
    void buildCommands();
    void buildStatusBar();
    // Every command, or only those `handlerKey` serves.
    void applyEnabling(std::string_view handlerKey = {});
    void applyStatusTexts(const StatusBarTexts& texts);
    void toggleToolbar();
    void toggleStatusBar();
    const Handler* handlerFor(std::string_view key) const;

    std::map<std::string, QAction*, std::less<>> m_actions;
    std::map<std::string, QMenu*, std::less<>> m_menus;
    std::map<std::string, Handler, std::less<>> m_handlers;
    std::function<void(const std::string&)> m_recentHandler;
    std::vector<RecentMenuEntry> m_recent;
    QAction* m_recentSeparator = nullptr;

    CommandState m_state;
    QString m_captionString;
    QToolBar* m_toolBar = nullptr;
    QMdiArea* m_documentArea = nullptr;
    QLabel* m_platePanel = nullptr;
    QLabel* m_ownerPanel = nullptr;
    QLabel* m_fillerPanel = nullptr;
    QLabel* m_makerPanel = nullptr;
    bool m_toolbarShown = true;
    bool m_statusBarShown = true;
    bool m_savePlacementOnClose = true;
    QRect m_normalGeometry;  // frame position and client size in the normal state
    bool m_keepNormalGeometry = false;
};

}  // namespace odavo
