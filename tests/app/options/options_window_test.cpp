/*
 * The tests drive the options window, the euro calculator, the conversion progress window and the
 * main window's option commands through widgets found by object name. Results are checked as
 * stored settings, dialog results and the messages caught by the scripted presenter. On OK the
 * options window validates its number boxes and stores nothing while any box is refused. When that
 * happens it stays open on the Controle tab. Settings a test needs are saved before the window is
 * built, because the window shows the stored values.
 */
#include "currency/conversion_progress.h"
#include "currency/euro_calc_window.h"
#include "foundation/settings.h"
#include "options/options_window.h"
#include "exchange/export_windows.h"
#include "shell/main_window.h"
#include "store/active_vehicle.h"
#include "store/vehicle_config.h"
#include "scripted_presenter.h"
#include "test_env.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace odavo {
namespace {

class OptionsWindowTest : public ::testing::Test {
protected:
    test::TestEnvironment env;
    test::ScriptedPresenter presenter;

    // The check is non-fatal: a missing widget is reported by name, and null is returned to the
    // test.
    template <class W>
    static W* find(QWidget& window, const char* name)
    {
        W* w = window.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

TEST_F(OptionsWindowTest, OpensOnTheAskedTabWithTheDesignedTabsAndCaption)
{
    OptionsWindow window(nullptr, OptionsTab::Backup);
    EXPECT_EQ(window.objectName(), "frmOpties");
    EXPECT_EQ(window.windowTitle(), "Odavo Lite - Opties");
    auto* tabs = find<QTabWidget>(window, "tabOpties");
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(0), "Weergave");
    EXPECT_EQ(tabs->tabText(1), "Controle");
    EXPECT_EQ(tabs->tabText(2), "Back-up");
    EXPECT_EQ(tabs->tabText(3), "Overig");
    EXPECT_EQ(tabs->currentIndex(), 2);
}

TEST_F(OptionsWindowTest, TickingAndArrowsFollowCoreAndOkStoresWhatIsShown)
{
    // Although 60 is stored, the fuel box starts unticked. Once ticked, the tolerance shows " 20"
    // with a leading space, and one arrow step gives 21.
    SaveOdavoValues({{kSettingsSection, "VerifyFuelUse", "60"}, {kSettingsSection, "VerifyKm", "3"}});
    OptionsWindow window;
    auto* fuel = find<QCheckBox>(window, "Verbruik");
    auto* tolerance = find<QLineEdit>(window, "Text1");
    EXPECT_FALSE(fuel->isChecked());
    EXPECT_FALSE(tolerance->isEnabled());
    fuel->setChecked(true);
    EXPECT_TRUE(tolerance->isEnabled());
    EXPECT_EQ(tolerance->text(), " 20");
    find<QToolButton>(window, "updTolerantieUp")->click();
    EXPECT_EQ(tolerance->text(), "21");
    auto* depth = find<QLineEdit>(window, "txtDiepte");
    EXPECT_EQ(depth->text(), "3");
    // Beyond the search depth's range: said, nothing stored, the window stays.
    depth->setText("20");
    find<QPushButton>(window, "cmdOK")->click();
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, NumberBoxOutOfRangeMessage(OptionsNumberBox::KmDepth, "20"));
    EXPECT_NE(window.result(), QDialog::Accepted);
    EXPECT_EQ(window.currentTab(), OptionsTab::Controle);
    EXPECT_EQ(GetRegistryOdavoSetting("VerifyKm"), "3");
    presenter.clear();
    depth->setText("12");
    // The up arrow leaves 12 unchanged, so 12 is as high as the arrow goes.
    find<QToolButton>(window, "updDiepteUp")->click();
    EXPECT_EQ(depth->text(), "12");
    find<QPushButton>(window, "cmdOK")->click();
    EXPECT_TRUE(presenter.messages().empty());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // A successful OK stores both boxes as they are shown.
    EXPECT_EQ(GetRegistryOdavoSetting("VerifyFuelUse"), "21");
    EXPECT_EQ(GetRegistryOdavoSetting("VerifyKm"), "12");
}

TEST_F(OptionsWindowTest, ARefusedBoxKeepsTheWindowOpenOnControleWithTheFocusInTheBox)
{
    SaveOdavoValues({{kSettingsSection, "VerifyOldData", "4"}, {kSettingsSection, "DateFormat", "dd/MM/yy"}});
    OptionsWindow window(nullptr, OptionsTab::Overig);
    window.show();
    auto* months = find<QLineEdit>(window, "txtMaandenVerleden");
    // The months box gets words instead of a number, while the date format on another tab is also
    // changed.
    months->setText("vier");
    find<QComboBox>(window, "DatumCombo")->setCurrentIndex(5);
    find<QPushButton>(window, "cmdOK")->click();
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_NE(presenter.last().text.find("te oude gegevens is ongeldig"), std::string::npos);
    EXPECT_TRUE(window.isVisible());
    // The window stays visible and turns to the tab holding the refused box, and the refused text
    // is selected for retyping.
    EXPECT_EQ(window.currentTab(), OptionsTab::Controle);
    EXPECT_EQ(months->selectedText(), "vier");
    EXPECT_EQ(GetRegistryOdavoSetting("VerifyOldData"), "4");
    // Neither setting is stored, so one refused box keeps the changes on other tabs from being
    // stored too.
    EXPECT_EQ(GetRegistryOdavoSetting("DateFormat"), "dd/MM/yy");
}

TEST_F(OptionsWindowTest, AutomaticBackupsShowTheNextDateAndCancelStoresOnlyTheDefaultFolder)
{
    OptionsWindow window(nullptr, OptionsTab::Backup);
    auto* next = find<QLabel>(window, "lblVolgendeBackup");
    auto* interval = find<QComboBox>(window, "cmbBackupInterval");
    // With automatic backups off, the next date reads "geen" and the interval cannot be changed.
    EXPECT_EQ(next->text(), "geen");
    EXPECT_FALSE(interval->isEnabled());
    find<QCheckBox>(window, "chkMaakAutomatischBackups")->setChecked(true);
    EXPECT_TRUE(interval->isEnabled());
    EXPECT_EQ(interval->currentText(), "week");
    EXPECT_EQ(next->text(), "22/03/04");
    interval->setCurrentIndex(0);
    // Choosing the first interval recomputes the next date at once.
    EXPECT_EQ(next->text(), "16/03/04");
    find<QPushButton>(window, "cmdCancel")->click();
    // Cancel leaves AutoBackup unset but still stores the default backup folder under the program
    // folder.
    EXPECT_EQ(GetRegistryOdavoSetting("AutoBackup"), "");
    EXPECT_EQ(GetRegistryOdavoSetting("BackupFolder"), (env.programFolder() / "Backup").string());
}

TEST_F(OptionsWindowTest, EuroCalculatorConvertsBothWaysAndRemembersTheOption)
{
    {
        EuroCalcWindow calc;
        auto* left = find<QLineEdit>(calc, "txtCurrencyLeft");
        auto* right = find<QLineEdit>(calc, "txtCurrencyRight");
        EXPECT_EQ(find<QLabel>(calc, "lblCurrencyLeft")->text(), "NLG:");
        left->setText("100");
        // Pressing Return in the left box converts just as the button does. Both boxes are shown
        // with a decimal comma and two decimals.
        QTest::keyClick(left, Qt::Key_Return);
        EXPECT_EQ(right->text(), "45,38");
        EXPECT_EQ(left->text(), "100,00");
        right->setText("45,38");
        find<QPushButton>(calc, "cmdEurToCurr")->click();
        EXPECT_EQ(left->text(), "100,00");
        find<QRadioButton>(calc, "optBEF")->setChecked(true);
        EXPECT_EQ(find<QLabel>(calc, "lblCurrencyLeft")->text(), "BEF:");
        left->setText("2000");
        find<QPushButton>(calc, "cmdCurrToEur")->click();
        EXPECT_EQ(right->text(), "49,58");
        // The calculator closes inside its block, and a new one opens with the chosen currency
        // still selected.
        find<QPushButton>(calc, "cmdClose")->click();
    }
    EuroCalcWindow again;
    EXPECT_TRUE(find<QRadioButton>(again, "optBEF")->isChecked());
}

TEST_F(OptionsWindowTest, ConvertingAllVehiclesShowsItsProgressWithoutAnnuleren)
{
    for (const char* name : {"Auto1", "Auto2"}) {
        std::filesystem::create_directories(env.dataFolder() / name);
        // Both vehicles are marked as version 423 before the conversion.
        test::WriteAll(env.dataFolder() / name / (std::string(name) + ".ini"), "[general]\r\nVersion=423\r\n");
    }
    SetActiveDataFolder(env.dataFolder());
    QWidget main;
    ConversionProgressWindow progress(&main);
    QProgressDialog* dialog = progress.dialog();
    EXPECT_EQ(dialog->objectName(), "frmConversionStatus");
    // The progress dialog has no button at all, so it cannot be cancelled.
    EXPECT_EQ(dialog->findChild<QPushButton*>(), nullptr);  // nothing to cancel

    progress.start(3);
    progress.step(1, "Oud");
    EXPECT_EQ(dialog->maximum(), 3);
    EXPECT_EQ(dialog->value(), 1);
    // Each step puts the vehicle's name on a new line at the end of the label.
    EXPECT_TRUE(dialog->labelText().endsWith(QStringLiteral("\nOud")));
    progress.finish();
    EXPECT_FALSE(dialog->isVisible());

    // Installed: the conversion itself moves it.
    EXPECT_TRUE(ConvertAllVehicles(true));
    EXPECT_TRUE(IsEuroVehicle(VehicleIniPath(env.dataFolder(), "Auto1")));
    EXPECT_TRUE(IsEuroVehicle(VehicleIniPath(env.dataFolder(), "Auto2")));
    // The conversion sets the maximum to the two vehicles and leaves the last vehicle's name in
    // the label. It hides the dialog when done and reports nothing.
    EXPECT_EQ(dialog->maximum(), 2);
    EXPECT_TRUE(dialog->labelText().endsWith(QStringLiteral("\nAuto2")));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(presenter.messages().empty());
}

TEST_F(OptionsWindowTest, TheMainWindowCommandsAreConnectedAndEnabled)
{
    MainWindow main;
    ConnectOptionsCommands(main);
    ConnectExportCommands(main);
    CommandState state;
    state.vehicleActive = true;
    main.setCommandState(state);
    // Each command must have a handler and an enabled action while a vehicle is active.
    for (const char* key : {"dxpMnuExtra_Opties", "dxpMnuExtraEurocalculator", "dxpMnuBestand_Exporteren"}) {
        EXPECT_TRUE(main.hasCommandHandler(key)) << key;
        EXPECT_TRUE(main.commandAction(key)->isEnabled()) << key;
    }
}

}  // namespace
}  // namespace odavo
