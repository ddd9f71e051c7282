/*
 * Walks the new-vehicle wizard through its four steps by typing into and clicking its named
 * widgets. It then checks the vehicle folder, the INI values and the main-window caption that
 * result. Each step shows one of four frames, and visibleFrame tells which. The header, the
 * Vorige/Volgende state and the finished label follow the step and whether the input is complete.
 * Checks on the short name and the tank volume send the user back to the step that holds the bad
 * field. Before each test the fixture clears the active vehicle, points the data folder at the
 * test folder and writes the first-run settings.
 */
#include "vehicles/new_vehicle_wizard.h"

#include "foundation/ini_file.h"
#include "foundation/program_settings.h"
#include "foundation/settings.h"
#include "scripted_presenter.h"
#include "shell/app_startup.h"
#include "shell/main_window.h"
#include "store/active_vehicle.h"
#include "store/open_vehicle.h"
#include "test_env.h"
#include "vehicles/new_vehicle.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace odavo {
namespace {
namespace fs = std::filesystem;

// Returns the child with that object name. When none exists, a non-fatal failure names it.
template <typename T>
T* find(const QWidget& parent, const char* name)
{
    T* widget = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

class WizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearActiveVehicleFields();
        SetActiveDataFolder(env.dataFolder());
        WriteFirstRunDefaults();
    }
    void TearDown() override
    {
        ClearActiveVehicleFields();
        SetActiveDataFolder({});
    }

    // Typing alone does not leave the field, so editingFinished is emitted by hand. The wizard's
    // checks on leaving a field, such as cutting the short name, then run.
    void type(const QWidget& w, const char* name, const QString& text)
    {
        QLineEdit* field = find<QLineEdit>(w, name);
        field->clear();
        QTest::keyClicks(field, text);
        emit field->editingFinished();
    }
    void click(const QWidget& w, const char* name) { QTest::mouseClick(find<QAbstractButton>(w, name), Qt::LeftButton); }
    // Option and check boxes take a click on their mark or caption.
    void tick(const QWidget& w, const char* name)
    {
        auto* box = find<QAbstractButton>(w, name);
        // QTest clicks a widget's centre by default. The point at x 6 and half the height lands on
        // the mark at the left edge.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    // Concatenates the names of every non-hidden frame, so a single name proves that exactly one
    // frame is shown.
    QString visibleFrame(const QWidget& w)
    {
        QString shown;
        for (const char* name : {"fraPriData", "fraSecData", "fraFuel", "fraOptions"})
            if (!find<QFrame>(w, name)->isHidden())
                shown += QString::fromLatin1(name);
        return shown;
    }

    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
};

TEST_F(WizardTest, WalkFromStartToFinishWithARefusedShortName)
{
    MainWindow window;
    NewVehicleWizard wizard(env.dataFolder(), QStringLiteral("Odavo"), &window);
    // The hook runs after the vehicle is created and refreshes the main window. The caption and
    // status-bar checks at the end depend on it.
    wizard.setAfterCreate([&window] {
        EnableMenusForState(window);
        UpdateCaptionAndStatus(window);
    });
    wizard.show();
    auto* header = find<QLabel>(wizard, "lblHeader");
    auto* next = find<QPushButton>(wizard, "Volgende");
    auto* previous = find<QPushButton>(wizard, "Vorige");
    auto* finished = find<QLabel>(wizard, "lblFinished");

    EXPECT_EQ(wizard.windowTitle(), "Odavo Lite");
    EXPECT_EQ(header->text(), "Aanmaken van een nieuw voertuig: stap 1 van 4");
    EXPECT_EQ(visibleFrame(wizard), "fraPriData");
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_EQ(next->text(), "V&olgende >");
    EXPECT_EQ(find<QLineEdit>(wizard, "Tankinhoud")->text(), "50");
    EXPECT_TRUE(find<QRadioButton>(wizard, "OptBrandstof(0)")->isChecked());
    EXPECT_EQ(finished->text(), "Let op! Nog niet alle benodigde gegevens zijn ingevoerd. U kunt nog niet opslaan.");

    // The short name contains a blank. It is accepted while typing but refused at Voltooien.
    type(wizard, "KorteNaam", "Golf 2");
    type(wizard, "LangeNaam", "Volkswagen Golf");
    click(wizard, "Volgende");
    EXPECT_EQ(header->text(), "Aanmaken van een nieuw voertuig: stap 2 van 4");
    EXPECT_EQ(visibleFrame(wizard), "fraSecData");
    EXPECT_TRUE(previous->isEnabled());
    type(wizard, "Kenteken", "ab-12-cd");
    type(wizard, "Eigenaar", "Jan Jansen");
    click(wizard, "Volgende");
    EXPECT_EQ(visibleFrame(wizard), "fraFuel");
    // The second fuel option is stored as LPG, and one Up step takes the tank from the default 50
    // to 51.
    tick(wizard, "OptBrandstof(1)");
    click(wizard, "UpDownTankInhoud_Up");
    EXPECT_EQ(find<QLineEdit>(wizard, "Tankinhoud")->text(), "51");
    click(wizard, "Volgende");
    EXPECT_EQ(visibleFrame(wizard), "fraOptions");
    EXPECT_EQ(next->text(), "Voltooien");
    EXPECT_TRUE(next->isEnabled());
    EXPECT_EQ(finished->text(), "Als u nu op Voltooien klikt wordt het voertuig toegevoegd aan Odavo.");
    tick(wizard, "chkBusiness");

    // Voltooien: the blank in the short name is refused, back to step 1.
    click(wizard, "Volgende");
    // The refusal produces exactly one message and writes nothing to the data folder.
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, InvalidShortNameMessage());
    EXPECT_EQ(wizard.step(), 1);
    EXPECT_EQ(visibleFrame(wizard), "fraPriData");
    EXPECT_FALSE(wizard.created());
    EXPECT_TRUE(fs::is_empty(env.dataFolder()));

    // Three Volgende clicks from step 1 reach step 4, and the fourth click finishes.
    type(wizard, "KorteNaam", "Golf-2");
    for (int i = 0; i < 3; ++i)
        click(wizard, "Volgende");
    ASSERT_EQ(wizard.step(), 4);
    click(wizard, "Volgende");
    ASSERT_TRUE(wizard.created());
    EXPECT_EQ(wizard.result(), QDialog::Accepted);

    // The advice, with its help topic.
    ASSERT_EQ(presenter.messages().size(), 2u);
    EXPECT_EQ(presenter.last().text, ZeroEntryAdviceMessage());
    EXPECT_EQ(presenter.last().title, "Odavo");
    EXPECT_EQ(presenter.last().helpTopic, 4006);

    // Both the folder and the INI are named after the short name in lower case.
    const fs::path ini = env.dataFolder() / "golf-2" / "golf-2.ini";
    ASSERT_TRUE(fs::is_regular_file(ini));
    EXPECT_TRUE(fs::is_directory(env.dataFolder() / "golf-2" / "Data"));
    EXPECT_EQ(ReadIni("general", "Description", "", ini), "Volkswagen Golf");
    EXPECT_EQ(ReadIni("settings", "Fueltype", "", ini), "LPG");
    EXPECT_EQ(ReadIni("settings", "Tankvolume", "", ini), "51");
    EXPECT_EQ(ReadIni("settings", "Business", "", ini), "yes");
    EXPECT_EQ(window.windowTitle(), "Odavo Lite - Volkswagen Golf [actief]");
    // The status bar shows the plate in capitals, although it was typed in lower case.
    EXPECT_EQ(find<QLabel>(window, "sbrStatusBarPanel1")->text(), "AB-12-CD");
    EXPECT_EQ(find<QLabel>(window, "sbrStatusBarPanel2")->text(), "Jan Jansen");
    EXPECT_TRUE(window.commandState().vehicleActive);
}

TEST_F(WizardTest, NavigationRules)
{
    // No parent window here; the wizard works on its own.
    NewVehicleWizard wizard(env.dataFolder(), QStringLiteral("Odavo"));
    wizard.show();
    auto* next = find<QPushButton>(wizard, "Volgende");
    // Twelve characters are cut to eight when the field is left.
    type(wizard, "KorteNaam", "abcdefghijkl");
    EXPECT_EQ(find<QLineEdit>(wizard, "KorteNaam")->text(), "abcdefgh");
    // Volgende stays usable on steps 1 to 3 although the fields are incomplete.
    for (int i = 0; i < 3; ++i)
        click(wizard, "Volgende");
    EXPECT_EQ(wizard.step(), 4);
    // Incomplete: Volgende is off on the last step.
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(next->text(), "V&olgende >");
    click(wizard, "Vorige");
    EXPECT_EQ(wizard.step(), 3);
    EXPECT_TRUE(next->isEnabled());
    // Filling in the last text on step 2 makes it complete.
    wizard.showStep(2);
    type(wizard, "LangeNaam", "x");
    type(wizard, "Kenteken", "y");
    type(wizard, "Eigenaar", "z");
    // Step 2 keeps the Volgende caption; only step 4 reads Voltooien once the input is complete.
    EXPECT_EQ(next->text(), "V&olgende >");
    wizard.showStep(4);
    EXPECT_EQ(next->text(), "Voltooien");

    // Tank spinner: down, invalid text refused on up.
    wizard.showStep(3);
    type(wizard, "Tankinhoud", "11");
    // 10 is the floor: Down from 11 gives 10, and Down again leaves 10.
    click(wizard, "UpDownTankInhoud_Down");
    EXPECT_EQ(find<QLineEdit>(wizard, "Tankinhoud")->text(), "10");
    click(wizard, "UpDownTankInhoud_Down");
    EXPECT_EQ(find<QLineEdit>(wizard, "Tankinhoud")->text(), "10");
    type(wizard, "Tankinhoud", "4a");
    // With text that is not a number, Up shows a message and leaves the text as typed.
    click(wizard, "UpDownTankInhoud_Up");
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, WizardInvalidLitresMessage());
    EXPECT_EQ(find<QLineEdit>(wizard, "Tankinhoud")->text(), "4a");

    // A tank volume refused at the end goes back to step 3.
    type(wizard, "Tankinhoud", "1000");
    // 1000 passes on step 3 and is refused only at Voltooien, which returns to step 3 without
    // creating anything.
    wizard.showStep(4);
    click(wizard, "Volgende");
    EXPECT_EQ(presenter.last().text, TankVolumeTooHighMessage());
    EXPECT_EQ(wizard.step(), 3);
    EXPECT_FALSE(wizard.created());
}

TEST_F(WizardTest, EscapeCancelsAndGivesTheManagerItsButtonBack)
{
    bool given = false;
    NewVehicleWizard wizard(env.dataFolder(), QStringLiteral("Beheer"));
    // The cancel hook gives the caller, here the manager, its button back. Escape must call the
    // hook, reject the wizard and write nothing.
    wizard.setOnCancel([&] { given = true; });
    wizard.show();
    QTest::keyClick(&wizard, Qt::Key_Escape);
    EXPECT_TRUE(given);
    EXPECT_EQ(wizard.result(), QDialog::Rejected);
    EXPECT_TRUE(fs::is_empty(env.dataFolder()));
}

TEST_F(WizardTest, AThirdOpenVehicleIsRefused)
{
    MainWindow window;
    ConnectStartupCommands(window);
    // With starting switched off, the menu command runs as it would after start-up.
    window.setStarting(false);
    // Two vehicles are created directly, without the wizard, which fills the folder up to its
    // limit.
    for (const char* name : {"golf", "polo"}) {
        NewVehicleInput in;
        in.shortName = name;
        in.fullName = name;
        in.licencePlate = "x";
        in.owner = "y";
        ASSERT_TRUE(CreateNewVehicle(env.dataFolder(), in).created);
    }
    presenter.clear();
    // runCommand reports the command as handled, although it only shows the limit message.
    EXPECT_TRUE(window.runCommand("dxpMnuBestand_Nieuw"));
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text,
              "U kunt geen nieuwe voertuigen aanmaken in de huidige map. Het maximale aantal is bereikt.\r\n");
    EXPECT_EQ(presenter.last().icon, kIconInformation);
}

}  // namespace
}  // namespace odavo
