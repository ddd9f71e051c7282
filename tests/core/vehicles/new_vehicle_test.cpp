/*
 * Checks CreateNewVehicle and the wizard helpers. The tests cover what a new vehicle's folder and
 * configuration hold, which settings are registered, how refusals report their wizard step and
 * focus, and how tax and tank inputs are checked. Each test starts with first-run defaults, the
 * environment's data folder active and no vehicle active. Messages go to a scripted presenter so a
 * test can count them. A refused input leaves the data folder as it was: nothing is made before
 * every check has passed, and a failed write removes the folder it made.
 */
#include "vehicles/new_vehicle.h"

#include "foundation/atomic_file.h"
#include "foundation/ini_file.h"
#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/program_settings.h"
#include "foundation/regional.h"
#include "foundation/recent_list.h"
#include "foundation/settings.h"
#include "scripted_presenter.h"
#include "store/active_vehicle.h"
#include "store/open_vehicle.h"
#include "store/vehicle_config.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace odavo {
namespace {
namespace fs = std::filesystem;

class NewVehicleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearActiveVehicleFields();
        SetActiveDataFolder(env.dataFolder());
        // The first vehicle created after these defaults gets Ident 1.
        WriteFirstRunDefaults();
    }
    void TearDown() override
    {
        ClearActiveVehicleFields();
        SetActiveDataFolder({});
    }

    // A valid business vehicle, with fuel 2 stored as Diesel; each test changes single fields of
    // it.
    NewVehicleInput golf()
    {
        NewVehicleInput in;
        in.shortName = "Golf-2";
        in.fullName = "Volkswagen Golf";
        in.licencePlate = "ab-12-cd";
        in.owner = "Jan Jansen";
        in.tankVolume = "55";
        in.fuel = 2;
        in.business = true;
        return in;
    }

    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
};

TEST_F(NewVehicleTest, CreatesFolderConfigurationAndMakesItActive)
{
    NewVehicleResult r = CreateNewVehicle(env.dataFolder(), golf());
    ASSERT_TRUE(r.created);
    EXPECT_TRUE(presenter.messages().empty());
    // The short name Golf-2 is lower-cased for the folder, the ini file and the registered name.
    EXPECT_EQ(r.name, "golf-2");
    const fs::path folder = env.dataFolder() / "golf-2";
    EXPECT_TRUE(fs::is_directory(folder / "Data"));
    const fs::path ini = folder / "golf-2.ini";
    ASSERT_TRUE(fs::is_regular_file(ini));

    auto value = [&](const char* section, const char* key) { return ReadIni(section, key, "<absent>", ini); };
    EXPECT_EQ(value("general", "Description"), "Volkswagen Golf");
    EXPECT_EQ(value("general", "Licenceplate"), "ab-12-cd");
    EXPECT_EQ(value("general", "Owner"), "Jan Jansen");
    EXPECT_EQ(value("general", "Version"), "423");
    EXPECT_EQ(value("general", "Euro"), "yes");
    EXPECT_EQ(value("general", "Ident"), "1");
    EXPECT_EQ(value("settings", "Tankvolume"), "55");
    EXPECT_EQ(value("settings", "Fueltype"), "Diesel");
    EXPECT_EQ(value("settings", "Business"), "yes");
    EXPECT_EQ(value("settings", "Distance"), "Kilometer");
    EXPECT_EQ(value("settings", "RemoteAdministration"), "false");
    EXPECT_EQ(value("advanced", "UsePrecedingEntry"), "yes");
    EXPECT_EQ(value("advanced", "ShortkeyEnabled"), "no");
    EXPECT_EQ(value("advanced", "ShortkeyString"), "none");
    EXPECT_EQ(value("advanced", "CurrentMonthInGraph"), "no");
    // The creation date is stored as dd/MM/yy text and the time as hh:mm:ss.
    EXPECT_EQ(value("statistics", "DateCreated"), "15/03/04");
    EXPECT_EQ(value("statistics", "TimeCreated"), "12:00:00");
    // A new vehicle has no CloseDate key; writing one later closes it, as
    // TwoOpenVehiclesBlockAThird shows.
    EXPECT_EQ(value("general", "CloseDate"), "<absent>");

    EXPECT_EQ(GetSlotSetting(1, "CarName"), "golf-2");
    EXPECT_EQ(GetRegistryOdavoSetting("ActiveCar"), "golf-2");
    EXPECT_EQ(GetRegistryOdavoSetting("Version"), "2.5.423");
    EXPECT_EQ(ReadRecentList(kRecentCarsSection), std::vector<std::string>{folder.string()});

    EXPECT_EQ(ActiveVehicle().name, "golf-2");
    EXPECT_EQ(ActiveVehicle().tankVolume, 55);
    EXPECT_EQ(VehicleCaption(), "Odavo Lite - Volkswagen Golf [actief]");
    // The vehicle it made opens as any other.
    EXPECT_EQ(OpenVehicle("golf-2"), OpenVehicleOutcome::Opened);
    EXPECT_TRUE(presenter.messages().empty());
}

TEST_F(NewVehicleTest, TaxDataOfABusinessVehicleIsCheckedAndStored)
{
    SetLocaleDateSeparatorForTesting("-");
    SaveRegistryOdavoSetting("DateFormat", "dd/MM/yy");
    NewVehicleInput in = golf();
    // The date uses the - separator set above and the amount a comma decimal; the reduced rate is
    // then set to 40 so that it is refused.
    in.tax = VehicleTaxForm{"45000", "22", "16", "30000", "15-03-23", "", "600,50"};
    in.tax->reducedRate = "40";
    NewVehicleResult r = CreateNewVehicle(env.dataFolder(), in);
    EXPECT_FALSE(r.created);
    // A tax refusal sends the wizard back to step 4 with the tax data in focus.
    EXPECT_EQ(r.step, 4);
    EXPECT_EQ(r.focus, WizardFocus::TaxData);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, TaxPercentageMessage("verlaagde percentage", "40"));
    EXPECT_FALSE(fs::exists(env.dataFolder() / "golf-2")) << "nothing is made before every check passed";

    in.tax->reducedRate = "16";
    ASSERT_TRUE(CreateNewVehicle(env.dataFolder(), in).created);
    const fs::path ini = env.dataFolder() / "golf-2" / "golf-2.ini";
    const VehicleTaxData stored = ReadVehicleTaxData(ini);
    EXPECT_EQ(stored.catalogueValue, 45000.0);
    EXPECT_EQ(stored.reducedRate, std::int16_t{16});
    EXPECT_EQ(stored.reducedRateCap, 30000.0);
    // The two-digit year 23 is read as 2023, and 600,50 becomes 600.5; the empty available-from
    // date stays unset.
    EXPECT_EQ(stored.firstAdmission, (DateRecord{15, 3, 2023}));
    EXPECT_FALSE(stored.availableFrom);
    EXPECT_EQ(stored.ownContribution, 600.5);
    SetLocaleDateSeparatorForTesting("/");
}

TEST_F(NewVehicleTest, TaxDataOfAPrivateVehicleIsNotWritten)
{
    NewVehicleInput in = golf();
    in.business = false;
    // Invalid values are given on purpose: for a private vehicle they are neither checked nor
    // written.
    in.tax = VehicleTaxForm{"abc", "99", "", "", "", "", ""};
    ASSERT_TRUE(CreateNewVehicle(env.dataFolder(), in).created);
    EXPECT_TRUE(presenter.messages().empty());
    EXPECT_FALSE(IniFile::Load(env.dataFolder() / "golf-2" / "golf-2.ini")->hasSection("tax"));
}

TEST_F(NewVehicleTest, OptionsAndTextLimits)
{
    NewVehicleInput in = golf();
    in.fuel = 1;
    in.business = false;
    in.miles = true;
    in.remoteAdministration = true;
    in.fullName = std::string(90, 'x');
    in.licencePlate = " 12345678901234567890";
    in.owner = std::string(60, 'o');
    ASSERT_TRUE(CreateNewVehicle(env.dataFolder(), in).created);
    const fs::path ini = env.dataFolder() / "golf-2" / "golf-2.ini";
    // Fuel index 1 is stored as LPG, and miles as Mile.
    EXPECT_EQ(ReadIni("settings", "Fueltype", "", ini), "LPG");
    EXPECT_EQ(ReadIni("settings", "Business", "", ini), "no");
    EXPECT_EQ(ReadIni("settings", "Distance", "", ini), "Mile");
    EXPECT_EQ(ReadIni("settings", "RemoteAdministration", "", ini), "true");
    // The description is cut from 90 to 80 characters, and the owner below from 60 to 50.
    EXPECT_EQ(ActiveVehicle().description, std::string(80, 'x'));
    EXPECT_EQ(ActiveVehicle().licencePlate, "12345678901234");  // 15 characters cut, then trimmed
    EXPECT_EQ(ActiveVehicle().owner, std::string(50, 'o'));
}

TEST_F(NewVehicleTest, RefusalsShowTheirMessageAndStep)
{
    struct Case {
        const char* shortName;
        const char* tank;
        int step;
        WizardFocus focus;
        std::string message;
    };
    const Case cases[] = {
        {"Golf 2", "50", 1, WizardFocus::ShortName, InvalidShortNameMessage()},
        {"   ", "50", 1, WizardFocus::ShortName, InvalidShortNameMessage()},
        {"../x", "50", 1, WizardFocus::ShortName, InvalidShortNameMessage()},
        {"golf", "", 3, WizardFocus::TankVolume, MissingTankVolumeMessage()},
        {"golf", "  ", 3, WizardFocus::TankVolume, MissingTankVolumeMessage()},
        {"golf", "4x", 3, WizardFocus::TankVolume, WizardInvalidLitresMessage()},
        {"golf", "1000", 3, WizardFocus::TankVolume, TankVolumeTooHighMessage()},
        {"golf", "99999999999999999999", 3, WizardFocus::TankVolume, TankVolumeTooHighMessage()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shortName) + " / " + c.tank);
        presenter.clear();
        NewVehicleInput in = golf();
        in.shortName = c.shortName;
        in.tankVolume = c.tank;
        NewVehicleResult r = CreateNewVehicle(env.dataFolder(), in);
        EXPECT_FALSE(r.created);
        EXPECT_EQ(r.step, c.step);
        EXPECT_EQ(r.focus, c.focus);
        ASSERT_EQ(presenter.messages().size(), 1u);
        EXPECT_EQ(presenter.last().text, c.message);
        EXPECT_EQ(presenter.last().icon, kIconInformation);
        EXPECT_FALSE(IsVehicleActive());
    }
    // No refusal left a folder behind, and ../x created nothing above the data folder.
    EXPECT_TRUE(fs::is_empty(env.dataFolder()));
    EXPECT_FALSE(fs::exists(env.root() / "x"));
}

TEST_F(NewVehicleTest, TankVolumeZeroIsAcceptedAndReadsBackAs99)
{
    NewVehicleInput in = golf();
    in.tankVolume = "  0";
    ASSERT_TRUE(CreateNewVehicle(env.dataFolder(), in).created);
    // A tank of 0 is accepted at creation, yet TankVolume reports 99 for it.
    EXPECT_EQ(TankVolume(env.dataFolder() / "golf-2" / "golf-2.ini"), 99);
}

TEST_F(NewVehicleTest, TheLargestTankVolumeIsAccepted)
{
    NewVehicleInput in = golf();
    in.tankVolume = "999";
    // 999 is the largest volume accepted; 1000 is refused in RefusalsShowTheirMessageAndStep.
    ASSERT_TRUE(CreateNewVehicle(env.dataFolder(), in).created);
    EXPECT_TRUE(presenter.messages().empty());
    EXPECT_EQ(TankVolume(env.dataFolder() / "golf-2" / "golf-2.ini"), 999);
}

TEST_F(NewVehicleTest, LongShortNameIsCutToEightCharacters)
{
    EXPECT_EQ(CutShortName("abcdefghijkl"), "abcdefgh");
    NewVehicleInput in = golf();
    // Leading spaces are dropped and the name is lower-cased and cut to eight characters:
    // abcdefgh.
    in.shortName = "  Abcdefghijkl";
    NewVehicleResult r = CreateNewVehicle(env.dataFolder(), in);
    ASSERT_TRUE(r.created);
    EXPECT_EQ(r.name, "abcdefgh");
}

TEST_F(NewVehicleTest, ExistingVehicleInAnyCaseIsRefused)
{
    // Only the folder exists, in upper case; the name check ignores case, so golf-2 is refused at
    // step 1 and the folder stays empty.
    fs::create_directories(env.dataFolder() / "GOLF-2");
    NewVehicleResult r = CreateNewVehicle(env.dataFolder(), golf());
    EXPECT_FALSE(r.created);
    EXPECT_EQ(r.step, 1);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, VehicleExistsMessage());
    EXPECT_TRUE(fs::is_empty(env.dataFolder() / "GOLF-2"));
}

TEST_F(NewVehicleTest, MissingDataFolderMakesNothing)
{
    const fs::path missing = env.root() / "gone";
    NewVehicleResult r = CreateNewVehicle(missing, golf());
    EXPECT_FALSE(r.created);
    ASSERT_EQ(presenter.messages().size(), 1u);
    // The message names the vehicle folder that could not be made under the missing data folder,
    // and the missing folder itself is not made.
    EXPECT_EQ(presenter.last().text, FolderCreationFailedMessage(missing / "golf-2"));
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_FALSE(IsVehicleActive());
    // Never a folder relative to the working folder either.
    EXPECT_FALSE(CreateNewVehicle({}, golf()).created);
    EXPECT_FALSE(fs::exists("golf-2"));
}

TEST_F(NewVehicleTest, FailedConfigurationWriteRemovesTheFolderAndLeavesNoVehicle)
{
    // Every write is made to fail; the hook is removed right after the call, so the assertions and
    // later tests write normally.
    SetWriteFaultHookForTesting([](std::size_t) { return false; });
    NewVehicleResult r = CreateNewVehicle(env.dataFolder(), golf());
    SetWriteFaultHookForTesting({});
    EXPECT_FALSE(r.created);
    EXPECT_EQ(r.step, 1);
    // The folder made before the write is removed again, and the refusal points at step 1.
    EXPECT_FALSE(fs::exists(env.dataFolder() / "golf-2"));
    EXPECT_FALSE(IsVehicleActive());
    ASSERT_FALSE(presenter.messages().empty());
    EXPECT_EQ(presenter.last().text,
              ConfigurationWriteFailedMessage(env.dataFolder() / "golf-2" / "golf-2.ini"));
}

TEST_F(NewVehicleTest, TwoOpenVehiclesBlockAThird)
{
    // An empty data folder allows a new vehicle.
    EXPECT_TRUE(CheckNewVehicleAllowed(env.dataFolder()));
    NewVehicleInput in = golf();
    ASSERT_TRUE(CreateNewVehicle(env.dataFolder(), in).created);
    in.shortName = "polo";
    ASSERT_TRUE(CreateNewVehicle(env.dataFolder(), in).created);
    presenter.clear();
    // With golf-2 and polo both open in the folder, a third vehicle is refused with one
    // information message.
    EXPECT_FALSE(CheckNewVehicleAllowed(env.dataFolder()));
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text,
              "U kunt geen nieuwe voertuigen aanmaken in de huidige map. Het maximale aantal is bereikt.\r\n");
    EXPECT_EQ(presenter.last().icon, kIconInformation);
    // Closing one of them (yesterday) allows a new one again.
    WriteIni("general", "CloseDate", "14/03/04", env.dataFolder() / "polo" / "polo.ini");
    presenter.clear();
    EXPECT_TRUE(CheckNewVehicleAllowed(env.dataFolder()));
    EXPECT_TRUE(presenter.messages().empty());
}

TEST_F(NewVehicleTest, ThePreviousVehicleEndsItsUse)
{
    ASSERT_TRUE(CreateNewVehicle(env.dataFolder(), golf()).created);
    ASSERT_EQ(OpenVehicle("golf-2"), OpenVehicleOutcome::Opened);
    const fs::path ini = env.dataFolder() / "golf-2" / "golf-2.ini";
    // Opening golf-2 stamps DateModified with the current date.
    EXPECT_EQ(ReadIni("statistics", "DateModified", "", ini), "15/03/04");
    NewVehicleInput in = golf();
    in.shortName = "polo";
    ASSERT_TRUE(CreateNewVehicle(env.dataFolder(), in).created);
    // Creating polo empties golf-2's DateModified and makes polo the active vehicle.
    EXPECT_EQ(ReadIni("statistics", "DateModified", "", ini), "");
    EXPECT_EQ(ActiveVehicle().name, "polo");
}

TEST(NewVehicleWizardTexts, HeaderButtonAndLabel)
{
    // The header counts four steps.
    EXPECT_EQ(WizardHeaderText(2), "Aanmaken van een nieuw voertuig: stap 2 van 4");
    EXPECT_TRUE(WizardTextsComplete("a", "b", "c", "d"));
    EXPECT_FALSE(WizardTextsComplete("a", "b", "", "d"));
    // The finish caption appears only on step 4 with all texts complete; otherwise the button
    // shows the next caption.
    EXPECT_EQ(WizardNextButtonCaption(4, true), "Voltooien");
    EXPECT_EQ(WizardNextButtonCaption(4, false), "V&olgende >");
    EXPECT_EQ(WizardNextButtonCaption(3, true), "V&olgende >");
    EXPECT_EQ(WizardFinishedText(false),
              "Let op! Nog niet alle benodigde gegevens zijn ingevoerd. U kunt nog niet opslaan.");
    EXPECT_EQ(WizardFinishedText(true), "Als u nu op Voltooien klikt wordt het voertuig toegevoegd aan Odavo.");
    // A hyphen is allowed; a space, a dot or an empty name is not.
    EXPECT_TRUE(IsValidShortName("Golf-2"));
    EXPECT_FALSE(IsValidShortName("Golf 2"));
    EXPECT_FALSE(IsValidShortName("golf.2"));
    EXPECT_FALSE(IsValidShortName(""));
}

TEST(NewVehicleWizardTexts, TankSpinner)
{
    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    struct Case {
        const char* text;
        const char* up;  // nullptr: refused with the message
        const char* down;
    };
    const Case cases[] = {
        {"", "50", "50"},         {"50", "51", "49"},     {"  50", "51", "49"}, {"998", "999", "997"},
        {"999", "999", "998"},    {"11", "12", "10"},     {"10", "11", "10"},   {"3", "4", "3"},
        {"5x", nullptr, "5x"},    {"-1", nullptr, "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        presenter.clear();
        std::optional<std::string> up = TankSpinUp(c.text);
        if (c.up) {
            ASSERT_TRUE(up.has_value());
            EXPECT_EQ(*up, c.up);
            EXPECT_TRUE(presenter.messages().empty());
        } else {
            EXPECT_FALSE(up.has_value());
            ASSERT_EQ(presenter.messages().size(), 1u);
            EXPECT_EQ(presenter.last().text, WizardInvalidLitresMessage());
        }
        EXPECT_EQ(TankSpinDown(c.text), c.down);
    }
}

}  // namespace
}  // namespace odavo

namespace odavo {
namespace {

// An electric car is offered the reduced rate of the year it was first
// admitted; what the user typed, and every other kind of vehicle, stay as
// they are.
TEST(ProposedTaxForm, ReducedRateOfTheYearOfFirstAdmissionForAnElectricCar)
{
    SetLocaleDateSeparatorForTesting("-");
    SaveRegistryOdavoSetting("DateFormat", "dd/MM/yy");
    constexpr int kElectric = 3, kPlugInHybrid = 4, kPetrol = 0;
    VehicleTaxForm form;
    form.firstAdmission = "15-03-23";
    // An electric car first admitted in 2023 is offered 16, with a cap of 30000,00 in the comma
    // notation of the form.
    const VehicleTaxForm electric = ProposedTaxForm(form, kElectric);
    EXPECT_EQ(electric.reducedRate, "16");
    EXPECT_EQ(electric.reducedRateCap, "30000,00");
    form.firstAdmission = "01-07-20";
    // A 2020 admission gives 8, so the proposal follows the year; other fuels get no proposal.
    EXPECT_EQ(ProposedTaxForm(form, kElectric).reducedRate, "8");
    EXPECT_EQ(ProposedTaxForm(form, kPlugInHybrid).reducedRate, "");
    EXPECT_EQ(ProposedTaxForm(form, kPetrol).reducedRate, "");
    form.reducedRate = "12";
    // A rate the user already typed is kept.
    EXPECT_EQ(ProposedTaxForm(form, kElectric).reducedRate, "12");
    form.reducedRate.clear();
    form.firstAdmission = "";
    // Without a first admission date, no rate is proposed.
    EXPECT_EQ(ProposedTaxForm(form, kElectric).reducedRate, "");
    SetLocaleDateSeparatorForTesting("/");
}

}  // namespace
}  // namespace odavo
