/*
 * Checks the main window against the command table: every table entry must exist as a QAction
 * named by its key, with its caption, tooltip and shortcut, and sit in the menus and toolbar in
 * table order. Enabling is checked by comparing the actions the window really enables with the set
 * EnabledCommands gives for the same CommandState, while showVehicle, setContentType,
 * setReportRowSelected, showNoVehicle and setStarting move the window through its states. Other
 * tests cover command handlers, the toolbar and status bar switches and their stored settings, the
 * status bar panels, the recent-vehicle entries of Bestand, and the placement saved on close and
 * restored inside the screen's work area. Each test builds a test::TestEnvironment before its
 * first window.
 */
#include "shell/main_window.h"

#include "foundation/machine_settings.h"
#include "foundation/recent_list.h"
#include "foundation/settings.h"
#include "shell/command_table.h"
#include "shell/status_bar_texts.h"
#include "shell/window_placement.h"
#include "test_env.h"
#include "ui/twips.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace odavo {
namespace {

// Passes the explicit length to fromUtf8, so a string_view that is not null-terminated converts
// correctly.
QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Gives every command a handler that records its key.
void HandleEverything(MainWindow& window, std::vector<std::string>& log)
{
    // Only menu items get a handler; the tests below show a toolbar button running the handler of
    // its menu command.
    for (const CommandInfo& info : CommandTable()) {
        if (info.place != CommandPlace::MenuItem)
            continue;
        const std::string key(info.key);
        // These three are skipped because the window handles them itself; they are enabled without
        // any handler being set.
        if (key == "dxpMnuBeeld_Werkbalk" || key == "dxpMnuBeeld_Statusbalk" || key == "dxpMnuBestand_Afsluiten")
            continue;
        // The key is captured by value so each handler logs its own key; the log is captured by
        // reference and must outlive the window's use of it.
        window.setCommandHandler(key, [&log, key] { log.push_back(key); });
    }
}

// Collects the keys of enabled menu items and toolbar buttons, leaving out the recent-vehicle
// entries and hidden commands, whose enabling depends on more than the state table.
std::set<std::string> EnabledActions(const MainWindow& window)
{
    std::set<std::string> keys;
    for (const CommandInfo& info : CommandTable()) {
        if (info.place != CommandPlace::MenuItem && info.place != CommandPlace::ToolbarButton)
            continue;
        if (info.key.starts_with("dxpMnuBestand_MRU") || info.hidden)
            continue;
        // Actions are found by object name, which equals the command key; a missing action is just
        // left out here, because the first test asserts that each one exists.
        auto* action = window.findChild<QAction*>(Q(info.key));
        if (action && action->isEnabled())
            keys.insert(std::string(info.key));
    }
    return keys;
}

// Applies the same filter as EnabledActions to the state table's answer, so both sets can be
// compared directly.
std::set<std::string> ExpectedEnabled(const CommandState& state)
{
    std::set<std::string> keys;
    for (std::string_view key : EnabledCommands(state)) {
        const CommandInfo* info = FindCommand(key);
        if ((info->place == CommandPlace::MenuItem || info->place == CommandPlace::ToolbarButton) &&
            !key.starts_with("dxpMnuBestand_MRU") && !info->hidden)
            keys.insert(std::string(key));
    }
    return keys;
}

TEST(MainWindow, EveryCommandIsAnActionWithItsCaption)
{
    test::TestEnvironment env;
    MainWindow window;
    EXPECT_EQ(window.objectName(), "frmOdavoLiteXP");
    EXPECT_EQ(window.windowTitle(), "Odavo Lite");
    for (const CommandInfo& info : CommandTable()) {
        SCOPED_TRACE(std::string(info.key));
        auto* action = window.findChild<QAction*>(Q(info.key));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action, window.commandAction(std::string(info.key)));
        // Recent-vehicle captions come from the recent list, not from the table, so they are not
        // compared.
        if (!info.key.starts_with("dxpMnuBestand_MRU")) {
            EXPECT_EQ(action->text(), Q(info.caption));
        }
        if (info.place == CommandPlace::ToolbarButton) {
            EXPECT_EQ(action->toolTip(), Q(info.tooltip));
            EXPECT_FALSE(action->icon().isNull());
        }
        // PortableText gives a platform-independent string; a command without a shortcut yields an
        // empty string, which must match an empty table entry.
        EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText), Q(info.shortcut));
    }
    EXPECT_EQ(window.findChild<QAction*>("dxpMnuHelp_Helponderwerpen")->shortcut(), QKeySequence(Qt::Key_F1));
    // The commercial help entries exist as actions but must stay invisible.
    EXPECT_FALSE(window.commandAction("dxpMnuHelpCommercial")->isVisible());
    EXPECT_FALSE(window.commandAction("dxpHelpCommercial_Internetsite")->isVisible());
}

TEST(MainWindow, MenuBarAndToolbarFollowTheTableOrder)
{
    test::TestEnvironment env;
    MainWindow window;
    QStringList menus;
    for (QAction* action : window.menuBar()->actions())
        menus << action->objectName();
    EXPECT_EQ(menus, (QStringList{"dxpMnu_Bestand", "dxpMnu_Bewerken", "dxpMnu_Beeld", "dxpMnu_Invoeren",
                                  "dxpMnu_Rapporten", "dxpMnu_Extra", "dxpMnu_Help"}));

    QStringList entries;
    // Separators are skipped so that only the order of the commands is compared.
    for (QAction* action : window.commandMenu("dxpMnu_Rapporten")->actions())
        if (!action->isSeparator())
            entries << action->objectName();
    EXPECT_EQ(entries, (QStringList{"dxpMnuRapporten_Periodeselectie", "dxpMnuRapporten_Huidigemaand",
                                    "dxpMnuRapporten_Vorigemaand", "dxpMnuRapporten_Huidigkalenderjaar",
                                    "dxpMnuRapporten_Grafiek", "dxpMnuRapporten_Jaaroverzicht"}));
    // commandMenu also finds submenus, not only the top-level menus.
    EXPECT_NE(window.commandMenu("dxpMnuHelp_Ondersteuning")->actions().indexOf(
                  window.commandAction("dxpHelpOndersteuning_Bericht")),
              -1);

    auto* toolBar = window.findChild<QToolBar*>("dxpToolBar");
    ASSERT_EQ(toolBar, window.toolBar());
    QStringList buttons;
    for (QAction* action : toolBar->actions())
        if (!action->isSeparator())
            buttons << action->objectName();
    QStringList expected;
    for (const CommandInfo& info : CommandTable())
        if (info.place == CommandPlace::ToolbarButton)
            expected << Q(info.key);
    EXPECT_EQ(buttons, expected);
    // Pins the table to 13 toolbar buttons, so adding or removing a button means changing this
    // count.
    EXPECT_EQ(buttons.size(), 13);
    EXPECT_NE(window.findChild<QMdiArea*>(), nullptr);
}

TEST(MainWindow, EnablingFollowsTheStateTable)
{
    test::TestEnvironment env;
    MainWindow window;
    std::vector<std::string> log;
    // Handlers are needed first, because a command without a handler stays disabled whatever the
    // state allows.
    HandleEverything(window, log);

    CommandState none;
    EXPECT_EQ(EnabledActions(window), ExpectedEnabled(none));
    EXPECT_TRUE(window.commandAction("dxpMnuBestand_Nieuw")->isEnabled());
    EXPECT_TRUE(window.commandAction("dxpTbr_Help")->isEnabled());
    EXPECT_FALSE(window.commandAction("dxpMnuInvoeren_Brandstofkosten")->isEnabled());
    EXPECT_FALSE(window.commandAction("dxpTbr_Grafiek")->isEnabled());

    // Showing a vehicle must enable the same commands as a state with only vehicleActive set.
    window.showVehicle("Odavo Lite - Golf [actief]", VehicleStatusTexts("AB-12-CD", "J. Jansen"));
    CommandState open;
    open.vehicleActive = true;
    EXPECT_EQ(EnabledActions(window), ExpectedEnabled(open));
    EXPECT_TRUE(window.commandAction("dxpTbr_Grafiek")->isEnabled());
    EXPECT_FALSE(window.commandAction("dxpMnuBewerken_Nieuw")->isEnabled());

    // A report disables Beheer and enables Bewerken_Nieuw, but Wijzigen waits until a report row
    // is selected.
    window.setContentType(ContentType::Report);
    open.content = ContentType::Report;
    EXPECT_EQ(EnabledActions(window), ExpectedEnabled(open));
    EXPECT_FALSE(window.commandAction("dxpMnuBestand_Beheer")->isEnabled());
    EXPECT_TRUE(window.commandAction("dxpMnuBewerken_Nieuw")->isEnabled());
    EXPECT_FALSE(window.commandAction("dxpMnuBewerken_Wijzigen")->isEnabled());
    window.setReportRowSelected(true);
    EXPECT_TRUE(window.commandAction("dxpMnuBewerken_Wijzigen")->isEnabled());

    // Leaving the report disables Wijzigen again, even though the row was selected last.
    window.setContentType(ContentType::VehicleInfo);
    EXPECT_FALSE(window.commandAction("dxpMnuBewerken_Wijzigen")->isEnabled());
    window.showNoVehicle();
    EXPECT_EQ(EnabledActions(window), ExpectedEnabled(none));

    window.setStarting(true);
    EXPECT_TRUE(EnabledActions(window).empty());
    for (QAction* menu : window.menuBar()->actions())
        EXPECT_FALSE(menu->isEnabled()) << menu->objectName().toStdString();
    window.setStarting(false);
    EXPECT_TRUE(window.commandAction("dxpMnu_Bestand")->isEnabled());
}

TEST(MainWindow, CommandsWithoutHandlerStayInTheirMenuDisabled)
{
    test::TestEnvironment env;
    MainWindow window;
    window.showVehicle("Odavo Lite - Golf [actief]", VehicleStatusTexts("AB-12-CD", "J. Jansen"));
    QAction* fuel = window.commandAction("dxpMnuInvoeren_Brandstofkosten");
    EXPECT_FALSE(fuel->isEnabled());
    EXPECT_NE(window.commandMenu("dxpMnu_Invoeren")->actions().indexOf(fuel), -1);
    EXPECT_FALSE(window.commandAction("dxpTbr_Brandstofkosten")->isEnabled());
    // runCommand reports false when the command has no handler, instead of doing nothing silently.
    EXPECT_FALSE(window.runCommand("dxpMnuInvoeren_Brandstofkosten"));
    // The window's own commands work from the start.
    EXPECT_TRUE(window.commandAction("dxpMnuBeeld_Werkbalk")->isEnabled());
    EXPECT_TRUE(window.commandAction("dxpMnuBestand_Afsluiten")->isEnabled());

    int runs = 0;
    // Setting a handler by the toolbar key registers it on the menu command, so both actions
    // enable and each trigger runs it, which gives runs the value 2.
    window.setCommandHandler("dxpTbr_Brandstofkosten", [&runs] { ++runs; });
    EXPECT_TRUE(window.hasCommandHandler("dxpMnuInvoeren_Brandstofkosten"));
    EXPECT_TRUE(fuel->isEnabled());
    EXPECT_TRUE(window.commandAction("dxpTbr_Brandstofkosten")->isEnabled());
    fuel->trigger();
    window.commandAction("dxpTbr_Brandstofkosten")->trigger();
    EXPECT_EQ(runs, 2);

    // An empty function removes the handler, and the action is disabled again.
    window.setCommandHandler("dxpMnuInvoeren_Brandstofkosten", {});
    EXPECT_FALSE(fuel->isEnabled());
}

TEST(MainWindow, ToolbarKeysAndAliasesRunTheirMenuCommand)
{
    test::TestEnvironment env;
    MainWindow window;
    std::vector<std::string> log;
    HandleEverything(window, log);
    window.showVehicle("Odavo Lite - Golf [actief]", VehicleStatusTexts("AB-12-CD", "J. Jansen"));

    // Toolbar keys and aliases run under their menu command's key, which is why the log below
    // holds only menu keys.
    EXPECT_TRUE(window.runCommand("dxpTbr_Print"));
    EXPECT_TRUE(window.runCommand("dxpTbr_Herinneringen"));
    EXPECT_TRUE(window.runCommand("dxpTbr_Maandrapport"));
    window.commandAction("dxpTbr_Odavointernetsite")->trigger();
    EXPECT_EQ(log, (std::vector<std::string>{"dxpMnuBestand_Afdrukken", "dxpMnuExtra_Herinneringen",
                                             "dxpMnuRapporten_Huidigemaand",
                                             "dxpMnuHelpOdavoopinternet_Odavointernetsite"}));

    // Disabled commands and unknown keys do nothing.
    log.clear();
    // Modal work disables the refuelling command even though it has a handler and a vehicle is
    // open.
    window.setModalWork(true);
    EXPECT_FALSE(window.runCommand("dxpMnuInvoeren_Brandstofkosten"));
    EXPECT_FALSE(window.runCommand("dxpGeenCommando"));
    EXPECT_TRUE(log.empty());
}

TEST(MainWindow, WerkbalkAndStatusbalkSwitchAndRemember)
{
    test::TestEnvironment env;
    {
        MainWindow window;
        // With nothing stored, the toolbar starts hidden and the status bar shown.
        window.applyStoredBarSettings();
        // Nothing stored: toolbar hidden, status bar shown.
        EXPECT_TRUE(window.toolBar()->isHidden());
        EXPECT_FALSE(window.commandAction("dxpMnuBeeld_Werkbalk")->isChecked());
        EXPECT_FALSE(window.statusBar()->isHidden());
        EXPECT_TRUE(window.commandAction("dxpMnuBeeld_Statusbalk")->isChecked());

        window.commandAction("dxpMnuBeeld_Werkbalk")->trigger();
        EXPECT_FALSE(window.toolBar()->isHidden());
        EXPECT_TRUE(window.commandAction("dxpMnuBeeld_Werkbalk")->isChecked());
        // Showing the toolbar writes 0 to the machine number and "yes" to the setting; hiding it
        // writes 1 and "no".
        EXPECT_EQ(ReadMachineNumber(MachineRoot::CurrentUser, kMachineSettingsKey, "Toolbar"), 0);
        EXPECT_EQ(GetRegistryOdavoSetting("Toolbar"), "yes");

        window.commandAction("dxpMnuBeeld_Werkbalk")->trigger();
        EXPECT_TRUE(window.toolBar()->isHidden());
        EXPECT_FALSE(window.commandAction("dxpMnuBeeld_Werkbalk")->isChecked());
        EXPECT_EQ(ReadMachineNumber(MachineRoot::CurrentUser, kMachineSettingsKey, "Toolbar"), 1);
        EXPECT_EQ(GetRegistryOdavoSetting("Toolbar"), "no");
        // A third switch leaves the toolbar shown, so the next window can check that the shown
        // toolbar was remembered.
        window.commandAction("dxpMnuBeeld_Werkbalk")->trigger();

        window.commandAction("dxpMnuBeeld_Statusbalk")->trigger();
        EXPECT_TRUE(window.statusBar()->isHidden());
        EXPECT_FALSE(window.commandAction("dxpMnuBeeld_Statusbalk")->isChecked());
        EXPECT_EQ(GetRegistryOdavoSetting("StatusBar"), "no");
    }
    // The next start keeps both choices.
    MainWindow again;
    again.applyStoredBarSettings();
    EXPECT_FALSE(again.toolBar()->isHidden());
    EXPECT_TRUE(again.statusBar()->isHidden());
    again.commandAction("dxpMnuBeeld_Statusbalk")->trigger();
    EXPECT_FALSE(again.statusBar()->isHidden());
    EXPECT_EQ(GetRegistryOdavoSetting("StatusBar"), "yes");
}

TEST(MainWindow, CaptionAndStatusBarPanels)
{
    test::TestEnvironment env;
    MainWindow window;
    auto* plate = window.findChild<QLabel*>("sbrStatusBarPanel1");
    auto* owner = window.findChild<QLabel*>("sbrStatusBarPanel2");
    auto* maker = window.findChild<QLabel*>("sbrStatusBarPanel4");
    ASSERT_TRUE(plate && owner && maker);
    EXPECT_EQ(window.statusBar()->objectName(), "sbrStatusBar");
    EXPECT_EQ(plate->text().toStdString(), NoVehicleStatusTexts().plate.text);
    EXPECT_EQ(owner->text(), "");
    EXPECT_EQ(maker->text(), "VEM");
    // The maker's panel is 1000 twips wide, converted to pixels for this window.
    EXPECT_EQ(maker->width(), TwipsToPixels(1000, &window));

    window.showVehicle("Odavo Lite - Golf [actief]", VehicleStatusTexts("AB-12-CD", "J. Jansen"));
    EXPECT_EQ(window.windowTitle(), "Odavo Lite - Golf [actief]");
    EXPECT_EQ(window.captionString(), "Odavo Lite - Golf [actief]");
    EXPECT_EQ(plate->text(), "AB-12-CD");
    EXPECT_EQ(plate->toolTip(), "Kenteken");
    EXPECT_EQ(owner->text(), "J. Jansen");
    EXPECT_EQ(owner->toolTip(), "Eigenaar");

    window.showNoVehicle();
    EXPECT_EQ(window.windowTitle(), "Odavo Lite");
    EXPECT_EQ(owner->text(), "");
    EXPECT_EQ(owner->toolTip(), "");

    // A click on the maker's panel opens the web site through its command.
    int opened = 0;
    window.setCommandHandler("dxpMnuHelpOdavoopinternet_Odavointernetsite", [&opened] { ++opened; });
    // A release alone is sent straight to the label, without a press or a real mouse, and it
    // already runs the web site command.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), maker->mapToGlobal(QPointF(5, 5)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(maker, &release);
    EXPECT_EQ(opened, 1);
}

TEST(MainWindow, RecentVehiclesFillTheBestandMenu)
{
    test::TestEnvironment env;
    // The item added last comes first, so MRU1 shows "R & D" and MRU2 shows the plate folder.
    ASSERT_TRUE(AddRecentItem(kRecentCarsSection, "/data/AB-12-CD"));
    ASSERT_TRUE(AddRecentItem(kRecentCarsSection, "/data/R & D"));
    MainWindow window;
    QAction* first = window.commandAction("dxpMnuBestand_MRU1");
    QAction* second = window.commandAction("dxpMnuBestand_MRU2");
    // Nobody opens vehicles yet: the entries stay hidden, without caption.
    for (const auto key : kRecentVehicleKeys) {
        QAction* entry = window.commandAction(std::string(key));
        EXPECT_FALSE(entry->isVisible()) << key;
        EXPECT_FALSE(entry->isEnabled()) << key;
        EXPECT_EQ(entry->text(), "") << key;
    }

    std::vector<std::string> opened;
    window.setRecentVehicleHandler([&opened](const std::string& path) { opened.push_back(path); });
    EXPECT_TRUE(first->isVisible());
    // The ampersand in the path is doubled so that it shows literally, while "&1" makes 1 the
    // mnemonic.
    EXPECT_EQ(first->text(), "&1 /data/R && D");
    EXPECT_EQ(second->text(), "&2 /data/AB-12-CD");
    // Only two items are stored, so the third entry stays hidden and disabled.
    EXPECT_FALSE(window.commandAction("dxpMnuBestand_MRU3")->isVisible());
    EXPECT_TRUE(first->isEnabled());
    EXPECT_FALSE(window.commandAction("dxpMnuBestand_MRU3")->isEnabled());
    second->trigger();
    EXPECT_EQ(opened, (std::vector<std::string>{"/data/AB-12-CD"}));

    // Not while a report is shown, as with Beheer.
    window.setContentType(ContentType::Report);
    EXPECT_FALSE(first->isEnabled());
}

TEST(MainWindow, PlacementIsSavedOnCloseAndRestoredWithinLimits)
{
    test::TestEnvironment env;
    // The values are in twips; a state of "0" asks for a normal window rather than a maximised
    // one.
    SaveRegistryWindowSetting("OdavoHeight", "5000");
    SaveRegistryWindowSetting("OdavoWidth", "9500");
    SaveRegistryWindowSetting("OdavoLeft", "300");
    SaveRegistryWindowSetting("OdavoTop", "150");
    SaveRegistryWindowSetting("OdavoState", "0");
    QSize restored;
    {
        MainWindow window;
        window.showWithStoredPlacement();
        EXPECT_FALSE(window.isMaximized());
        restored = window.size();
        EXPECT_EQ(restored, DesignedClientSize(9500, 6000, &window));
        window.close();
    }
    // Whole pixels: the width comes back to the nearest twips a pixel holds.
    EXPECT_EQ(GetRegistryWindowSetting("OdavoHeight"), std::to_string(PixelsToTwips(restored.height()) + 375));
    EXPECT_EQ(GetRegistryWindowSetting("OdavoWidth"), std::to_string(PixelsToTwips(restored.width()) + 90));
    // A tolerance of 15 twips allows one pixel of rounding at 96 dpi, where one pixel is 15 twips.
    EXPECT_NEAR(std::stoi(GetRegistryWindowSetting("OdavoWidth")), 9500, 15);
    EXPECT_EQ(GetRegistryWindowSetting("OdavoState"), "0");
    EXPECT_EQ(GetRegistryWindowSetting("OdavoLeft"), "300");

    // Maximised: only the state is written, the size stays.
    {
        MainWindow window;
        window.showMaximized();
        window.close();
    }
    // A maximised close writes state "2" and leaves the stored size unchanged.
    EXPECT_EQ(GetRegistryWindowSetting("OdavoState"), "2");
    EXPECT_NEAR(std::stoi(GetRegistryWindowSetting("OdavoWidth")), 9500, 15);

    // Not saved when closing must leave the settings alone.
    SaveRegistryWindowSetting("OdavoState", "");
    {
        MainWindow window;
        window.setSavePlacementOnClose(false);
        window.show();
        window.close();
    }
    EXPECT_EQ(GetRegistryWindowSetting("OdavoState"), "");
}

// A document that records when it is asked to close, and may refuse.
class Document : public QWidget {
public:
    bool refuse = false;
    std::vector<std::string> events;

protected:
    // Records the placement state stored at the moment the document is asked to close.
    void closeEvent(QCloseEvent* event) override
    {
        // The main window's placement is already saved by then.
        events.push_back("close, state " + GetRegistryWindowSetting("OdavoState"));
        if (refuse)
            event->ignore();
        else
            event->accept();
    }
};

TEST(MainWindow, ClosingClosesTheDockedReportAfterSavingThePlacement)
{
    test::TestEnvironment env;
    MainWindow window;
    int closing = 0;
    QObject::connect(&window, &MainWindow::closing, &window, [&closing] { ++closing; });
    window.show();
    auto* document = new Document;
    window.documentArea()->addSubWindow(document)->show();

    // Still busy: the document stays and so does the program.
    document->refuse = true;
    // While the document refuses, close returns false, the window stays visible and the closing
    // signal is not emitted.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(closing, 0);
    // The recorded state "0" shows that the placement was written before the document was asked.
    EXPECT_EQ(document->events, (std::vector<std::string>{"close, state 0"}));

    document->refuse = false;
    EXPECT_TRUE(window.close());
    EXPECT_EQ(closing, 1);
    // Two close events: the refused one and the one that was accepted.
    EXPECT_EQ(document->events.size(), 2u);
}

TEST(MainWindow, RestoredMaximisedFillsTheWorkAreaAndKeepsItsNormalSize)
{
    test::TestEnvironment env;
    SaveRegistryWindowSetting("OdavoHeight", "8000");
    SaveRegistryWindowSetting("OdavoWidth", "12000");
    // Without a stored state the window opens maximised, yet it keeps the stored size for a later
    // un-maximise.
    MainWindow window;  // no state stored: maximised
    window.showWithStoredPlacement();
    EXPECT_TRUE(window.isMaximized());
    const QRect work = window.screen()->availableGeometry();
    EXPECT_EQ(window.size(), work.size());
    EXPECT_EQ(window.rememberedNormalSize(), DesignedClientSize(12000, 8000, &window));
    // Keeps this window from writing its placement when it closes.
    window.setSavePlacementOnClose(false);
}

TEST(MainWindow, UnMaximisingGivesAWindowInsideTheWorkArea)
{
    test::TestEnvironment env;
    MainWindow window;  // a first start: nothing stored, maximised
    window.showWithStoredPlacement();
    ASSERT_TRUE(window.isMaximized());
    window.showNormal();
    // Lets the un-maximise take effect before the size and position are measured.
    QApplication::processEvents();
    const QRect work = window.screen()->availableGeometry();
    EXPECT_NE(window.size(), work.size());
    EXPECT_EQ(window.size(), DesignedClientSize(kMainWindowDefaultWidth, kMainWindowDefaultHeight, &window));
    // The normal window must lie entirely inside the work area, not merely be smaller than it.
    EXPECT_TRUE(work.contains(QRect(window.pos(), window.size())));
    window.setSavePlacementOnClose(false);
}

TEST(MainWindow, AStoredPlaceOutsideTheScreenIsFittedInside)
{
    test::TestEnvironment env;
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    // The screen width is converted without a widget to twips, the unit the stored placement uses.
    const int screenTwips = PixelsToTwips(work.width(), nullptr);
    // Wider and higher than the screen, and starting near its right edge.
    SaveOdavoValues({{"Windows", "OdavoLeft", std::to_string(screenTwips - 300)},
                     {"Windows", "OdavoTop", "0"},
                     {"Windows", "OdavoWidth", std::to_string(screenTwips * 2)},
                     {"Windows", "OdavoHeight", "40000"},
                     {"Windows", "OdavoState", "0"}});
    MainWindow window;
    window.showWithStoredPlacement();
    QApplication::processEvents();
    EXPECT_FALSE(window.isMaximized());
    // Even a window twice the screen's width that starts 300 twips from its right edge must have
    // its whole frame moved inside the work area.
    EXPECT_TRUE(work.contains(window.frameGeometry())) << window.frameGeometry().x() << "," << window.frameGeometry().width();
    window.setSavePlacementOnClose(false);
}

}  // namespace
}  // namespace odavo
