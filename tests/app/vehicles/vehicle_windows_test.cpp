/*
 * Tests the vehicle manager, vehicle settings and removal windows against vehicles written
 * straight into a temporary data folder. makeVehicle builds each vehicle's folder, INI, a data
 * file and its per-slot settings. The tests then press named buttons and check the folder, the
 * stored settings, the main window's caption and status bar, and the messages the scripted
 * presenter received. The manager reaches the main window and the failure window only through the
 * hooks it is built with; the hooks built here record failure texts in a vector. SetUp makes dates
 * show with a dash and store with a slash, and TearDown puts the separator back.
 */
#include "vehicles/removal_options_window.h"
#include "vehicles/vehicle_manager_window.h"
#include "vehicles/vehicle_settings_window.h"

#include "foundation/paths.h"
#include "foundation/regional.h"
#include "foundation/settings.h"
#include "scripted_presenter.h"
#include "shell/app_startup.h"
#include "shell/main_window.h"
#include "store/active_vehicle.h"
#include "store/open_vehicle.h"
#include "store/vehicle_config.h"
#include "test_env.h"
#include "ui/masked_date_edit.h"
#include "vehicles/vehicle_removal.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace odavo {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::WriteAll;

// Builds a vehicle INI with CRLF line ends and fixed settings: petrol, a 55-litre tank, private
// use and kilometres. It has no tax section, so the fiscal fields start from what the window shows
// when nothing is stored.
std::string Ini(const std::string& description, const std::string& plate, const std::string& owner, int ident)
{
    return "[general]\r\nVersion=423\r\nIdent=" + std::to_string(ident) + "\r\nDescription=" + description +
           "\r\nLicenceplate=" + plate + "\r\nOwner=" + owner +
           "\r\nCloseDate=none\r\nPlatform=2\r\nEuro=yes\r\n[settings]\r\nTankvolume=55\r\nFueltype=Benzine\r\n"
           "Business=no\r\nDistance=Kilometer\r\n[advanced]\r\nUsePrecedingEntry=yes\r\nCurrentMonthInGraph=no\r\n";
}

class VehicleWindowsTest : public ::testing::Test {
protected:
    // Clears the open-vehicle hooks and the active vehicle, so nothing from an earlier test is
    // open. It then fixes the separator to a dash and the format to dd/MM/yy, which makes shown
    // and stored dates predictable.
    void SetUp() override
    {
        SetVehicleOpenHooks({});
        ClearActiveVehicleFields();
        fs::create_directories(env.dataFolder());
        SetActiveDataFolder(env.dataFolder());
        SetLocaleDateSeparatorForTesting("-");
        SaveRegistryOdavoSetting("DateFormat", "dd/MM/yy");
    }
    void TearDown() override
    {
        // The fault hook and the date separator are global, so they are put back for the next
        // test.
        SetRemovalFaultHookForTesting({});
        ClearActiveVehicleFields();
        SetActiveDataFolder({});
        SetLocaleDateSeparatorForTesting("/");
    }

    // Besides the folder and INI, writes a 32-byte data file. Under the vehicle's ident it also
    // stores the name and one fuel recent-list entry, so removal tests can see each part go or
    // stay.
    fs::path makeVehicle(const std::string& name, const std::string& description, const std::string& plate,
                         int ident)
    {
        const fs::path folder = env.dataFolder() / name;
        fs::create_directories(folder / "Data");
        WriteAll(folder / (name + ".ini"), Ini(description, plate, "Jan", ident));
        WriteAll(folder / "32004.OVF", std::string(32, 'x'));
        SaveSlotSetting(ident, "CarName", name);
        SaveSlotListSetting(ident, "fuel", "a", "Utrecht");
        return folder;
    }

    // The manager as the program connects it, the failure window recorded.
    VehicleManagerHooks hooks(MainWindow& window)
    {
        VehicleManagerHooks h;
        // Captures the main window by reference, so the window must outlive any manager built with
        // these hooks.
        h.updateMainWindow = [&window] {
            UpdateCaptionAndStatus(window);
            EnableMenusForState(window);
        };
        // Records the failure text instead of opening the failure window.
        h.showRemovalFailure = [this](const fs::path&, const QString& text) { failures.push_back(text); };
        return h;
    }

    static void selectRow(VehicleManagerWindow& manager, int row)
    {
        // Makes a row current, as a user click would; Selekteren and Verwijderen act on that row.
        manager.list()->setCurrentItem(manager.list()->topLevelItem(row));
    }
    template <typename T>
    static T* child(QWidget& parent, const char* name)
    {
        T* widget = parent.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // click() emits the button's signals without sending mouse events, so the windows need not be
    // shown.
    static void click(QWidget& parent, const char* name) { child<QPushButton>(parent, name)->click(); }

    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    // Texts passed to the removal-failure hook, in order.
    std::vector<QString> failures;
};

TEST_F(VehicleWindowsTest, ManagerListsVehiclesAndActivatesTheChosenOne)
{
    makeVehicle("Astra", "Opel Astra", "ab-12-cd", 1);
    makeVehicle("MyPolo", "VW Polo", "xx-99-yy", 2);
    MainWindow window;
    // The main window starts with no vehicle, so the caption and status after selecting come only
    // from the manager's hook.
    window.showNoVehicle();
    VehicleManagerWindow manager(hooks(window));

    EXPECT_EQ(manager.windowTitle(), "Odavo Lite - Beheer");
    EXPECT_EQ(child<QLabel>(manager, "lblCarFolder")->text().toStdString(), env.dataFolder().string());
    QTreeWidget* list = manager.list();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->headerItem()->text(0), "Naam");
    // Names are listed in lower case and plates in capitals; row 1 holds the second vehicle made.
    EXPECT_EQ(list->topLevelItem(1)->text(0), "mypolo");
    EXPECT_EQ(list->topLevelItem(1)->text(1), "XX-99-YY");
    EXPECT_EQ(list->topLevelItem(1)->text(3), "VW Polo");
    EXPECT_TRUE(list->isColumnHidden(2));  // owner off in the standard set
    EXPECT_TRUE(child<QPushButton>(manager, "Selekteren")->isEnabled());

    selectRow(manager, 1);
    // Selekteren activates the current row, refreshes the main window through the hook, accepts
    // the manager and stores the name as ActiveCar.
    click(manager, "Selekteren");
    EXPECT_EQ(ActiveVehicle().name, "MyPolo");
    EXPECT_EQ(window.windowTitle(), "Odavo Lite - VW Polo [actief]");
    EXPECT_EQ(window.findChild<QLabel*>("sbrStatusBarPanel1")->text(), "XX-99-YY");
    EXPECT_EQ(window.findChild<QLabel*>("sbrStatusBarPanel2")->text(), "Jan");
    EXPECT_TRUE(window.commandState().vehicleActive);
    EXPECT_EQ(manager.result(), QDialog::Accepted);
    EXPECT_EQ(GetRegistryOdavoSetting("ActiveCar"), "MyPolo");
    // Closing saved the column widths.
    EXPECT_FALSE(GetRegistryColumnSetting("colBeheerName").empty());
}

TEST_F(VehicleWindowsTest, LongDataFolderIsShortenedToFitItsLabel)
{
    // Four long subfolder names make the path wider than the label. It must therefore be shortened
    // in path mode, with the full path kept as the tooltip.
    const fs::path deep = env.dataFolder() / "Administratie van de auto" / "gegevens per jaar" /
                          "nog een map met een lange naam" / "voertuigen";
    fs::create_directories(deep);
    SetActiveDataFolder(deep);
    VehicleManagerWindow manager({});
    auto* label = child<QLabel>(manager, "lblCarFolder");
    // The shortened text is measured in the label's own font to prove that it fits the label's
    // width.
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
    EXPECT_TRUE(label->text().contains(QStringLiteral("...")));
    EXPECT_TRUE(label->text().endsWith(QStringLiteral("/voertuigen")));
    EXPECT_EQ(label->toolTip().toStdString(), deep.string());
}

TEST_F(VehicleWindowsTest, SelectingOrRemovingWithoutARowSaysSo)
{
    makeVehicle("Astra", "Opel Astra", "ab-12-cd", 1);
    MainWindow window;
    VehicleManagerWindow manager(hooks(window));
    // With no current row, both buttons must answer with a message and change nothing.
    manager.list()->clearSelection();
    click(manager, "Selekteren");
    click(manager, "Verwijderen");
    ASSERT_EQ(presenter.messages().size(), 2u);
    EXPECT_EQ(presenter.messages()[0].text, NoVehicleToActivateMessage());
    EXPECT_EQ(presenter.messages()[1].text, NoVehicleToRemoveMessage());
    EXPECT_EQ(presenter.messages()[1].icon, kIconInformation);
    EXPECT_FALSE(IsVehicleActive());
    EXPECT_TRUE(fs::exists(env.dataFolder() / "Astra"));
}

TEST_F(VehicleWindowsTest, RemovesAfterJaAndOpensTheRemainingVehicle)
{
    const fs::path astra = makeVehicle("Astra", "Opel Astra", "ab-12-cd", 1);
    makeVehicle("Boxer", "Peugeot Boxer", "bb-12-cd", 2);
    // The vehicle to be removed is also the open one, so removal must close it and open the other.
    SetActiveVehicleName("Astra");
    ASSERT_EQ(OpenVehicle("Astra"), OpenVehicleOutcome::Opened);
    MainWindow window;
    UpdateCaptionAndStatus(window);
    VehicleManagerWindow manager(hooks(window));

    selectRow(manager, 0);
    presenter.answer(kAnswerYes);
    click(manager, "Verwijderen");
    // The question names the vehicle in lower case, as the list shows it.
    EXPECT_NE(presenter.messages().front().text.find("Weet u zeker dat u 'astra' wilt verwijderen?"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(astra));
    // Removal drops the recent-list section of slot 1 but leaves the list of slot 2.
    EXPECT_FALSE(OdavoSectionExists("MRU\\1"));
    EXPECT_EQ(GetSlotListSetting(2, "fuel", "a"), "Utrecht");
    ASSERT_EQ(manager.list()->topLevelItemCount(), 1);
    EXPECT_EQ(manager.rows()[0].name, "Boxer");
    // The open vehicle went with it; the remaining one is opened.
    EXPECT_EQ(ActiveVehicle().name, "Boxer");
    EXPECT_EQ(window.windowTitle(), "Odavo Lite - Peugeot Boxer [actief]");
    EXPECT_TRUE(failures.empty());
}

TEST_F(VehicleWindowsTest, KeepsTheVehicleAfterNee)
{
    const fs::path astra = makeVehicle("Astra", "Opel Astra", "ab-12-cd", 1);
    const std::string before = ReadAll(astra / "Astra.ini");
    MainWindow window;
    VehicleManagerWindow manager(hooks(window));
    selectRow(manager, 0);
    // No keeps everything byte for byte: the INI, the data file and the slot list.
    presenter.answer(kAnswerNo);
    click(manager, "Verwijderen");
    EXPECT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(ReadAll(astra / "Astra.ini"), before);
    EXPECT_TRUE(fs::exists(astra / "32004.OVF"));
    EXPECT_EQ(GetSlotListSetting(1, "fuel", "a"), "Utrecht");
    EXPECT_EQ(manager.list()->topLevelItemCount(), 1);
}

TEST_F(VehicleWindowsTest, HalfWayFailureIsReportedAndTheVehicleStaysListed)
{
    const fs::path astra = makeVehicle("Astra", "Opel Astra", "ab-12-cd", 1);
    // The hook answers true only for the data file. Removal then reports a failure that names the
    // folder, and the vehicle stays listed with its INI and slot list.
    SetRemovalFaultHookForTesting([&](const fs::path& p) { return p == astra / "32004.OVF"; });
    MainWindow window;
    VehicleManagerWindow manager(hooks(window));
    selectRow(manager, 0);
    presenter.answer(kAnswerYes);
    click(manager, "Verwijderen");

    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(failures[0].startsWith("Niet alle bestanden konden worden verwijderd."));
    EXPECT_TRUE(failures[0].contains(QString::fromStdString(astra.string())));
    ASSERT_EQ(manager.list()->topLevelItemCount(), 1);
    EXPECT_EQ(manager.rows()[0].name, "Astra");
    EXPECT_TRUE(fs::exists(astra / "Astra.ini"));
    EXPECT_EQ(GetSlotListSetting(1, "fuel", "a"), "Utrecht");
}

TEST_F(VehicleWindowsTest, DataFolderCannotChangeWhileVehiclesAreListed)
{
    makeVehicle("Astra", "Opel Astra", "ab-12-cd", 1);
    MainWindow window;
    VehicleManagerHooks h = hooks(window);
    int asked = 0;
    // The hook counts its calls. With a vehicle listed, Wijzigen must refuse with a message before
    // asking for a folder, so the count stays 0.
    h.chooseFolder = [&asked](const fs::path&, const QString&) -> std::optional<fs::path> {
        ++asked;
        return std::nullopt;
    };
    VehicleManagerWindow manager(h);
    click(manager, "cmdModify");
    EXPECT_EQ(asked, 0);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, "Er zijn auto's gevonden in de huidige map. \r\n\r\nU kunt de map niet meer wijzigen.");
}

// Each settings test starts with one vehicle, ident 1, active and opened, because the window edits
// the open vehicle.
class VehicleSettingsWindowTest : public VehicleWindowsTest {
protected:
    void SetUp() override
    {
        VehicleWindowsTest::SetUp();
        folder = makeVehicle("Golf", "Golf GTI", "ab-12-cd", 1);
        SetActiveVehicleName("Golf");
        ASSERT_EQ(OpenVehicle("Golf"), OpenVehicleOutcome::Opened);
    }
    fs::path folder;
};

TEST_F(VehicleSettingsWindowTest, ChangedValuesAreThereWhenReopened)
{
    MainWindow window;
    VehicleSettingsHooks h;
    // Only the caption hook is needed; it carries the changed description to the main window.
    h.updateMainWindow = [&window] { UpdateCaptionAndStatus(window); };
    {
        VehicleSettingsWindow settings(h);
        EXPECT_EQ(settings.windowTitle(), "Voertuiggegevens en instellingen [Golf]");
        ASSERT_EQ(settings.tabs()->count(), 7);
        EXPECT_EQ(settings.tabs()->tabText(3), "Voertuig info II");
        EXPECT_EQ(settings.tabs()->widget(5)->objectName(), "fraOverig");
        EXPECT_EQ(settings.tabs()->tabText(6), "Fiscaal");
        EXPECT_EQ(settings.tabs()->widget(6)->objectName(), "fraFiscaal");
        EXPECT_EQ(child<QLineEdit>(settings, "Tankinhoud")->text(), "55");
        // The third fuel option is LPG, which also sets the gas-installation label to Ja.
        child<QRadioButton>(settings, "Option1(2)")->setChecked(true);
        EXPECT_EQ(child<QLabel>(settings, "lblLPG")->text(), "Ja");
        child<QLineEdit>(settings, "Tankinhoud")->setText("62");
        child<QCheckBox>(settings, "MijlCombo")->setChecked(true);
        child<QLineEdit>(settings, "Omschrijving")->setText("Golf GTI 1.8");
        click(settings, "cmdOK");
        EXPECT_EQ(settings.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(presenter.messages().empty());
    EXPECT_EQ(window.windowTitle(), "Odavo Lite - Golf GTI 1.8 [actief]");
    const fs::path ini = folder / "Golf.ini";
    // Fuel and distance are stored as words, not as option indexes.
    EXPECT_EQ(ReadVehicleValue(ini, "settings", "Fueltype"), "LPG");
    EXPECT_EQ(ReadVehicleValue(ini, "settings", "Distance"), "Mile");

    VehicleSettingsWindow again(h);
    EXPECT_TRUE(child<QRadioButton>(again, "Option1(2)")->isChecked());
    EXPECT_EQ(child<QLineEdit>(again, "Tankinhoud")->text(), "62");
    EXPECT_TRUE(child<QCheckBox>(again, "MijlCombo")->isChecked());
    EXPECT_EQ(child<QLabel>(again, "lblFuel")->text(), "B");
}

// Every designed control is there under its name, with its caption.
TEST_F(VehicleSettingsWindowTest, EveryDesignedControlHasItsNameAndCaption)
{
    VehicleSettingsWindow settings({});
    struct Control {
        const char* name;
        const char* caption;  // nullptr: a field without caption of its own
    };
    const Control controls[] = {
        {"TabStrip1", nullptr},        {"Frame1", nullptr},
        {"Frame2", nullptr},           {"fraVoertuigInfo", nullptr},
        {"fraVoertuigInfoII", nullptr}, {"fraNotes", nullptr},
        {"fraOverig", nullptr},        {"Eigenaar", nullptr},
        {"txtCommonDriver", nullptr},  {"Omschrijving", nullptr},
        {"mskCarCloseDate", nullptr},  {"Option1(0)", "&Benzine"},
        {"Option1(1)", "&Diesel"},     {"Option1(2)", "&LPG"},
        {"Tankinhoud", nullptr},       {"UpDown", nullptr},
        {"Kenteken", nullptr},         {"txtMerk", nullptr},
        {"txtIDNumber", nullptr},      {"lblReportCode", nullptr},
        {"txtIDNumberPos", nullptr},   {"txtType", nullptr},
        {"txtDoors", nullptr},         {"txtColor", nullptr},
        {"txtEmptyMass", nullptr},     {"txtBPM", nullptr},
        {"txtWheels", nullptr},        {"txtCylinders", nullptr},
        {"txtWheelBase", nullptr},     {"mskCarRelease", nullptr},
        {"mskInfoRelease", nullptr},   {"lblFuel", nullptr},
        {"lblLPG", nullptr},           {"optTextOrFile(0)", "&Tekst:"},
        {"optTextOrFile(1)", "&Bestand:"}, {"txtNotes", nullptr},
        {"txtNotesFile", nullptr},     {"cmdBrowse", "..."},
        {"cmdPrint", "Voertuiggegevens &afdrukken"},
        {"ZakelijkCheckBox", "&Priv\xC3\xA9kosten en zakelijke kosten scheiden en kosten en opbrengsten scheiden"},
        {"MaandRapportTankBeurt", "Bij rapporten de laatste &tankbeurt van de vorige periode gebruiken"},
        {"chkCurrMonth", "Grafiek weergeven inclusief huidige &kalendermaand"},
        {"MijlCombo", "Afstanden weergeven in &mijlen"},
        {"chkRemoteAdministration", "De &administratie van deze auto draait op een andere computer"},
        {"chkEnter", "Gebruik een &standaard plaatsnaam bij het invoeren van tankbeurten:"},
        {"txtEnter", nullptr},         {"cmdOK", "OK"},
        {"cmdCancel", "Annuleren"},    {"cmdHelp", "&Help"},
    };
    // Controls without a caption need only exist; captioned ones must be buttons with exactly that
    // text. ASSERT_NE ends the test at the first missing control.
    for (const Control& control : controls) {
        SCOPED_TRACE(control.name);
        QWidget* widget = settings.findChild<QWidget*>(QString::fromLatin1(control.name));
        ASSERT_NE(widget, nullptr);
        if (!control.caption)
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            EXPECT_EQ(button->text().toStdString(), control.caption);
        else
            ADD_FAILURE() << "no caption";
    }
    // The captions beside the fields.
    QStringList labels;
    // Field captions are checked only for presence among all label texts, not for which label or
    // tab holds them.
    for (QLabel* label : settings.findChildren<QLabel*>())
        labels << label->text();
    for (const char* caption :
         {"Eigenaar:", "Meest regelmatige bestuurder:", "Omschrijving:", "Dit voertuig is in gebruik tot:",
          "Kies hier de brandstof waar het voertuig op rijdt en de betreffende tankinhoud.", "Tankinhoud (liters):",
          "Kenteken:", "Merk:", "Identificatienummer:", "Meldcode:", "Plaats identificatienummer:",
          "Handelsbenaming (type):", "Aantal deuren:", "Kleur:", "Massa ledig voertuig:", "Bruto BPM:",
          "Aantal wielen:", "Aantal cil.:", "Wielbasis:", "Datum eerste toelating:", "Datum eerste afgifte:",
          "Brandstof:", "Gasinstallatie:", "Notities bewerken"}) {
        EXPECT_TRUE(labels.contains(QString::fromUtf8(caption))) << caption;
    }
}

TEST_F(VehicleWindowsTest, ManagerAndRemovalWindowsHaveTheirDesignedControls)
{
    // The fixture's data folder holds no vehicle, so Selekteren and Verwijderen start disabled.
    VehicleManagerWindow manager({});
    EXPECT_EQ(manager.objectName(), "Beheer");
    const std::pair<const char*, const char*> managerButtons[] = {
        {"Nieuw", "&Nieuw..."}, {"Selekteren", "&Selecteren"}, {"Verwijderen", "&Verwijderen"},
        {"cmdBackup", "B&ack-up..."}, {"cmdModify", "&Wijzigen"}, {"cmdHelp", "&Help"}, {"cmdClose", "Sluiten"}};
    for (const auto& [name, caption] : managerButtons)
        EXPECT_EQ(child<QPushButton>(manager, name)->text().toStdString(), caption) << name;
    EXPECT_NE(child<QTreeWidget>(manager, "lvwCarWindow"), nullptr);
    // No vehicles: nothing to select or remove.
    EXPECT_FALSE(child<QPushButton>(manager, "Selekteren")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(manager, "Verwijderen")->isEnabled());

    RemovalOptionsWindow options;
    EXPECT_EQ(options.objectName(), "frmSelectRemovalOptions");
    EXPECT_EQ(child<QCheckBox>(options, "chkRemovalOptions(0)")->text(), "&Odavo programma instellingen ");
    EXPECT_EQ(child<QCheckBox>(options, "chkRemovalOptions(1)")->text(),
              "&Voertuig/MRU-lijsten (plaatsnamen, omschrijvingen, enz.)");
    EXPECT_EQ(child<QPushButton>(options, "cmdOK")->text(), "Doorgaan");
    EXPECT_EQ(child<QPushButton>(options, "cmdAnnuleren")->text(), "Annuleren");
    EXPECT_EQ(child<QLabel>(options, "lblWarning")->text(),
              "Let op! Met deze optie verwijdert u alle MRU lijsten van alle voertuigen. Individuele MRU lijsten "
              "kunt u verwijderen via Extra > Voertuiggegevens en instellingen.");

    // The failure window shows the given text as it is.
    RemovalFailureWindow failure(env.dataFolder(), QStringLiteral("tekst"));
    EXPECT_EQ(failure.objectName(), "frmCarRemovalFailure");
    EXPECT_EQ(failure.windowTitle(), "Odavo Lite");
    EXPECT_EQ(child<QLabel>(failure, "lblText")->text(), "tekst");
    EXPECT_EQ(child<QPushButton>(failure, "cmdExplorer")->text(), "&Map openen");
    EXPECT_EQ(child<QPushButton>(failure, "cmdClose")->text(), "Sluiten");
}

TEST_F(VehicleSettingsWindowTest, InvalidTankShowsItsMessageOnItsTab)
{
    const std::string before = ReadAll(folder / "Golf.ini");
    VehicleSettingsWindow settings({});
    // Option 1 is diesel, and 6a is not a number. OK is pressed from tab 5 and must switch to tab
    // 1, where the tank field is. It must show one message and leave the INI untouched.
    child<QRadioButton>(settings, "Option1(1)")->setChecked(true);
    child<QLineEdit>(settings, "Tankinhoud")->setText("6a");
    settings.tabs()->setCurrentIndex(5);
    click(settings, "cmdOK");
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text,
              "De ingevoerde hoeveelheid liters is ongeldig.\r\n\r\nOplossing:\r\n"
              "-Controleer of er geen vreemde tekens in staan.");
    EXPECT_EQ(settings.tabs()->currentIndex(), 1);
    EXPECT_NE(settings.result(), QDialog::Accepted);
    EXPECT_EQ(ReadAll(folder / "Golf.ini"), before);

    // An empty tank field becomes 50 at once, also when a later check refuses.
    child<QLineEdit>(settings, "Tankinhoud")->setText("");
    child<MaskedDateEdit>(settings, "mskCarRelease")->setMaskedText(QStringLiteral("32-01-04"));
    click(settings, "cmdOK");
    EXPECT_EQ(child<QLineEdit>(settings, "Tankinhoud")->text(), "50");
    EXPECT_EQ(settings.tabs()->currentIndex(), 3);
    EXPECT_EQ(ReadAll(folder / "Golf.ini"), before);

    // The spinner brings it back to a number.
    child<QLineEdit>(settings, "Tankinhoud")->setText("999");
    // 999 is the ceiling: Up leaves it unchanged, and Down gives 998.
    settings.findChild<QToolButton*>("UpDown_Up")->click();
    EXPECT_EQ(child<QLineEdit>(settings, "Tankinhoud")->text(), "999");
    settings.findChild<QToolButton*>("UpDown_Down")->click();
    EXPECT_EQ(child<QLineEdit>(settings, "Tankinhoud")->text(), "998");
}

TEST_F(VehicleSettingsWindowTest, FiscaalTabStoresTheTaxDataAndRefusesBadValues)
{
    const std::string before = ReadAll(folder / "Golf.ini");
    {
        VehicleSettingsWindow settings({});
        // With no tax section stored, the rate field shows 22 and the catalogue value is empty.
        EXPECT_EQ(child<QLineEdit>(settings, "txtAdditionRate")->text(), "22");
        EXPECT_EQ(child<QLineEdit>(settings, "txtCatalogueValue")->text(), "");
        child<QLineEdit>(settings, "txtCatalogueValue")->setText("45000,00");
        child<QLineEdit>(settings, "txtAdditionRate")->setText("36");
        // OK from tab 0 with a rate of 36 must jump to the fiscal tab, tab 6, with the percentage
        // message.
        settings.tabs()->setCurrentIndex(0);
        click(settings, "cmdOK");
        ASSERT_EQ(presenter.messages().size(), 1u);
        EXPECT_EQ(presenter.last().text, TaxPercentageMessage("bijtellingspercentage", "36"));
        EXPECT_EQ(settings.tabs()->currentIndex(), 6);
        EXPECT_NE(settings.result(), QDialog::Accepted);
        EXPECT_EQ(ReadAll(folder / "Golf.ini"), before);

        child<QLineEdit>(settings, "txtAdditionRate")->setText("22");
        // An own contribution of 10000000,01 is refused with the amount message.
        child<QLineEdit>(settings, "txtOwnContribution")->setText("10000000,01");
        click(settings, "cmdOK");
        EXPECT_EQ(presenter.last().text, TaxAmountMessage("eigen bijdrage", "10000000,01"));
        EXPECT_EQ(ReadAll(folder / "Golf.ini"), before);

        // The zero-emission rates of the admission year, and how long they hold.
        child<MaskedDateEdit>(settings, "mskFirstAdmission")->setMaskedText(QStringLiteral("15-03-25"));
        EXPECT_EQ(child<QLabel>(settings, "lblRateFixedUntil")->text(),
                  "Dit percentage geldt tot en met 31-03-2030.");
        click(settings, "cmdZeroEmission");
        EXPECT_EQ(child<QLineEdit>(settings, "txtReducedRate")->text(), "17");
        EXPECT_EQ(child<QLineEdit>(settings, "txtReducedRateCap")->text(), "30000,00");
        // 600 without decimals is accepted and stored as 600.00.
        child<QLineEdit>(settings, "txtOwnContribution")->setText("600");
        presenter.clear();
        click(settings, "cmdOK");
        EXPECT_TRUE(presenter.messages().empty());
        EXPECT_EQ(settings.result(), QDialog::Accepted);
    }
    const fs::path ini = folder / "Golf.ini";
    // Amounts entered with a decimal comma are stored with a point, so 45000,00 becomes 45000.00.
    // Dates shown as 15-03-25 are stored as 15/03/25.
    EXPECT_EQ(ReadVehicleValue(ini, "tax", "CatalogueValue"), "45000.00");
    EXPECT_EQ(ReadVehicleValue(ini, "tax", "AdditionRate"), "22");
    EXPECT_EQ(ReadVehicleValue(ini, "tax", "ReducedRate"), "17");
    EXPECT_EQ(ReadVehicleValue(ini, "tax", "ReducedRateCap"), "30000.00");
    EXPECT_EQ(ReadVehicleValue(ini, "tax", "FirstAdmission"), "15/03/25");
    EXPECT_EQ(ReadVehicleValue(ini, "tax", "AvailableFrom"), "");
    EXPECT_EQ(ReadVehicleValue(ini, "tax", "OwnContribution"), "600.00");

    // Reopening converts back, from point to comma and from slash to dash.
    VehicleSettingsWindow again({});
    EXPECT_EQ(child<QLineEdit>(again, "txtCatalogueValue")->text(), "45000,00");
    EXPECT_EQ(child<QLineEdit>(again, "txtReducedRate")->text(), "17");
    EXPECT_EQ(child<MaskedDateEdit>(again, "mskFirstAdmission")->maskedText(), "15-03-25");
    EXPECT_EQ(child<QLineEdit>(again, "txtOwnContribution")->text(), "600,00");
}

TEST_F(VehicleSettingsWindowTest, StandardPlaceFieldFollowsItsCheckBox)
{
    VehicleSettingsWindow settings({});
    auto* check = child<QCheckBox>(settings, "chkEnter");
    auto* field = child<QLineEdit>(settings, "txtEnter");
    // The standard-place field is enabled only while its check box is ticked.
    EXPECT_FALSE(check->isChecked());
    EXPECT_FALSE(field->isEnabled());
    check->setChecked(true);
    EXPECT_TRUE(field->isEnabled());
    // The report code label shows the last four characters of the identification number.
    child<QLineEdit>(settings, "txtIDNumber")->setText("WVWZZZ1JZXW000001");
    EXPECT_EQ(child<QLabel>(settings, "lblReportCode")->text(), "0001");
}

TEST_F(VehicleWindowsTest, RemovalOptionsRemoveTheTickedParts)
{
    // Storing a setting makes the settings file exist, so its removal can be checked.
    SaveRegistryOdavoSetting("Toolbar", "yes");
    SaveSlotSetting(1, "CarName", "Golf");
    RemovalOptionsWindow options;
    EXPECT_EQ(options.windowTitle(), "Odavo Lite - Instellingen verwijderen");
    auto* lists = child<QCheckBox>(options, "chkRemovalOptions(1)");
    auto* warning = child<QLabel>(options, "lblWarning");
    // The MRU warning stays hidden until the boxes are ticked.
    EXPECT_TRUE(warning->isHidden());
    child<QCheckBox>(options, "chkRemovalOptions(0)")->setChecked(true);
    lists->setChecked(true);
    EXPECT_FALSE(warning->isHidden());

    presenter.answer(kAnswerNo);  // "Nee" returns to the window
    // With No, the window stays, its result is 0 and the settings file remains.
    click(options, "cmdOK");
    EXPECT_EQ(options.result(), 0);
    EXPECT_TRUE(fs::exists(SettingsFile()));

    presenter.answer(kAnswerYes);
    // Yes removes the ticked parts: the settings file is gone and a success message follows.
    click(options, "cmdOK");
    EXPECT_EQ(options.result(), QDialog::Accepted);
    EXPECT_FALSE(fs::exists(SettingsFile()));
    EXPECT_EQ(presenter.last().text, "De geselecteerde instellingen zijn succesvol verwijderd uit de instellingen van Odavo.");
}

TEST_F(VehicleWindowsTest, RemovalOptionsWithNothingTickedAskToKeepEverything)
{
    SaveRegistryOdavoSetting("Toolbar", "yes");
    RemovalOptionsWindow options;
    // With nothing ticked, Doorgaan asks whether to continue without removing anything; No leaves
    // keptEverything false.
    presenter.answer(kAnswerNo);
    click(options, "cmdOK");
    EXPECT_NE(presenter.last().text.find("Wilt u doorgaan zonder gegevens te verwijderen?"), std::string::npos);
    EXPECT_FALSE(options.keptEverything());
    presenter.answer(kAnswerYes);
    // With Yes queued, rejecting the window ends with keptEverything set, the dialog rejected and
    // the Toolbar setting untouched.
    options.reject();  // Escape
    EXPECT_TRUE(options.keptEverything());
    EXPECT_EQ(options.result(), QDialog::Rejected);
    EXPECT_EQ(GetRegistryOdavoSetting("Toolbar"), "yes");
}

}  // namespace
}  // namespace odavo
