/*
 * Tests loading, checking and saving the vehicle settings form against the active vehicle's ini
 * file. Each test loads a form, edits some fields, saves it, and then reads the result back from
 * the ini, the active vehicle state, the notes file, the captions and the closed status. The
 * fixture builds a vehicle "Golf" with brand, release date and standard place settings, plus
 * RemoteAdministration, then makes it active and opens it. A refused or failed save must leave the
 * ini bytes and the active vehicle unchanged and report exactly one presenter message. A last
 * group checks the tax form field by field and how stored tax data is shown.
 */
#include "vehicles/vehicle_settings_form.h"

#include "foundation/atomic_file.h"
#include "manager_test_support.h"
#include "store/active_vehicle.h"
#include "store/vehicle_config.h"
#include "store/vehicle_list.h"

#include <gtest/gtest.h>

namespace odavo {
namespace {

namespace fs = std::filesystem;
namespace key = vehicle_key;
using test::ReadAll;
using test::WriteAll;

class VehicleSettingsFormTest : public test::ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        // The extra lines are appended to the generated ini, so the tests read them from wherever
        // they land in that text.
        std::string text = test::VehicleIni("Golf GTI", "ab-12-cd", "Jan", 1) +
                           "Brand=Volkswagen\r\nCarReleaseDate=05/06/01\r\nShortkeyEnabled=yes\r\n"
                           "ShortkeyString=Utrecht\r\n";
        const std::string distance = "Distance=Kilometer\r\n";
        // Inserted directly after the Distance line so it sits in the same section as Distance;
        // the save test reads it back under kSettings as "true".
        text.insert(text.find(distance) + distance.size(), "RemoteAdministration=true\r\n");
        folder = makeVehicle("Golf", text);
        ini = folder / "Golf.ini";
        SetActiveVehicleName("Golf");
        // A fatal failure here skips the test body, so no test runs against a vehicle that did not
        // open.
        ASSERT_EQ(OpenVehicle("Golf"), OpenVehicleOutcome::Opened);
    }
    void TearDown() override
    {
        // Clears any write fault hook even if a test stopped before resetting it, so later tests
        // write normally.
        SetWriteFaultHookForTesting({});
        ManagerTest::TearDown();
    }

    // Missing keys read as "<absent>", so an expected "" means the key exists but was written
    // empty, not removed.
    std::string value(const char* section, const char* name) { return ReadVehicleValue(ini, section, name, "<absent>"); }

    fs::path folder;
    fs::path ini;
};

TEST_F(VehicleSettingsFormTest, LoadsWhatTheConfigurationHolds)
{
    // Stored with CRLF line ends; the form gets them as plain LF, as the notesText check below
    // shows.
    WriteAll(folder / "Data" / "info.txt", "regel 1\r\nregel 2\r\n");
    const VehicleSettingsForm form = LoadVehicleSettingsForm();
    EXPECT_EQ(form.owner, "Jan");
    EXPECT_EQ(form.description, "Golf GTI");
    EXPECT_EQ(form.licencePlate, "ab-12-cd");
    EXPECT_EQ(form.closeDate, "");
    EXPECT_EQ(form.tankVolume, "55");
    EXPECT_EQ(form.fuel, kFuelPetrol);
    EXPECT_TRUE(form.usePrecedingEntry);
    EXPECT_FALSE(form.currentMonthInGraph);
    EXPECT_FALSE(form.miles);
    EXPECT_TRUE(form.remoteAdministration);
    EXPECT_TRUE(form.standardPlaceEnabled);
    EXPECT_EQ(form.standardPlace, "Utrecht");
    EXPECT_EQ(form.brand, "Volkswagen");
    // The ini holds "05/06/01"; the form shows the same date with dashes.
    EXPECT_EQ(form.carReleaseDate, "05-06-01");
    EXPECT_FALSE(form.notesFromFile);
    EXPECT_EQ(form.notesText, "regel 1\nregel 2\n");
    EXPECT_EQ(VehicleSettingsCaption("Golf"), "Voertuiggegevens en instellingen [Golf]");
}

TEST_F(VehicleSettingsFormTest, ChangedFuelTankAndDistanceReadBack)
{
    VehicleSettingsForm form = LoadVehicleSettingsForm();
    form.fuel = kFuelLpg;
    // Leading spaces are trimmed: "  62" is written as "62" and the active vehicle's integer tank
    // volume becomes 62.
    form.tankVolume = "  62";
    form.miles = true;
    form.business = true;
    const SettingsSaveResult result = SaveVehicleSettingsForm(form);
    ASSERT_TRUE(result.saved);
    EXPECT_TRUE(presenter.messages().empty());

    EXPECT_EQ(value(key::kSettings, key::kFuelType), "LPG");
    EXPECT_EQ(value(key::kSettings, key::kTankVolume), "62");
    EXPECT_EQ(value(key::kSettings, key::kDistance), "Mile");
    EXPECT_EQ(value(key::kSettings, key::kBusiness), "yes");
    // Not on the form's changed fields, yet it must survive the rewrite of the Settings section.
    EXPECT_EQ(value(key::kSettings, key::kRemoteAdministration), "true");
    EXPECT_EQ(ActiveVehicle().tankVolume, 62);

    const VehicleSettingsForm again = LoadVehicleSettingsForm();
    EXPECT_EQ(again.fuel, kFuelLpg);
    EXPECT_EQ(again.tankVolume, "62");
    EXPECT_TRUE(again.miles);
    EXPECT_TRUE(again.business);
    // What was not touched stays.
    EXPECT_EQ(value(key::kGeneral, key::kIdent), "1");
    EXPECT_EQ(value(key::kAdvanced, key::kBrand), "Volkswagen");
    EXPECT_EQ(value(key::kAdvanced, key::kCarReleaseDate), "05/06/01");
}

// Each case makes one field invalid on top of a form that also changes fuel and owner. The save
// must refuse, point at the tab and field, and show one OK/information message. The ini bytes and
// the active owner and tank must stay as they were.
TEST_F(VehicleSettingsFormTest, InvalidInputShowsItsMessageAndWritesNothing)
{
    struct Case {
        const char* what;
        void (*edit)(VehicleSettingsForm&);
        SettingsTab tab;
        SettingsField field;
        std::string message;
    };
    // Suffix shared by every refused-date message, whichever date field it concerns.
    const std::string dateHelp = "\r\n\r\nOplossing:\r\n-Voer datum opnieuw in volgens dd/MM/yy.";
    const Case cases[] = {
        {"closing date 31 Feb", [](VehicleSettingsForm& f) { f.closeDate = "31-02-04"; }, SettingsTab::General,
         SettingsField::CloseDate, "De ingevoerde datum kan niet worden gebruikt: 31-02-04" + dateHelp},
        {"closing date unfinished", [](VehicleSettingsForm& f) { f.closeDate = "12-0_-04"; }, SettingsTab::General,
         SettingsField::CloseDate, "De ingevoerde datum kan niet worden gebruikt: 12-0_-04" + dateHelp},
        {"tank with a letter", [](VehicleSettingsForm& f) { f.tankVolume = "5a"; }, SettingsTab::Fuel,
         SettingsField::TankVolume,
         "De ingevoerde hoeveelheid liters is ongeldig.\r\n\r\nOplossing:\r\n-Controleer of er geen vreemde tekens "
         "in staan."},
        {"tank with a decimal", [](VehicleSettingsForm& f) { f.tankVolume = "45,5"; }, SettingsTab::Fuel,
         SettingsField::TankVolume,
         "De ingevoerde hoeveelheid liters is ongeldig.\r\n\r\nOplossing:\r\n-Controleer of er geen vreemde tekens "
         "in staan."},
        {"tank too high", [](VehicleSettingsForm& f) { f.tankVolume = "1000"; }, SettingsTab::Fuel,
         SettingsField::TankVolume,
         "De ingevoerde tankinhoud is te hoog.\r\n\r\nOplossing:\r\n-Geef een tankinhoud van maximaal 999 liter."},
        {"tank far too high", [](VehicleSettingsForm& f) { f.tankVolume = "99999999999999999999"; },
         SettingsTab::Fuel, SettingsField::TankVolume,
         "De ingevoerde tankinhoud is te hoog.\r\n\r\nOplossing:\r\n-Geef een tankinhoud van maximaal 999 liter."},
        {"admission date", [](VehicleSettingsForm& f) { f.carReleaseDate = "00-13-99"; }, SettingsTab::InfoII,
         SettingsField::CarReleaseDate, "De ingevoerde datum kan niet worden gebruikt: 00-13-99" + dateHelp},
        {"issue date", [](VehicleSettingsForm& f) { f.infoReleaseDate = "32-01-04"; }, SettingsTab::InfoII,
         SettingsField::InfoReleaseDate, "De ingevoerde datum kan niet worden gebruikt: 32-01-04" + dateHelp},
    };
    const std::string before = ReadAll(ini);
    const ActiveVehicleState activeBefore = ActiveVehicle();
    // Each case reloads the form from disk, so edits from earlier cases never carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied per case so the size check of 1 counts only this case's message.
        presenter.clear();
        VehicleSettingsForm form = LoadVehicleSettingsForm();
        form.fuel = kFuelDiesel;  // would be written if the check let it through
        form.owner = "Piet";
        c.edit(form);
        const SettingsSaveResult result = SaveVehicleSettingsForm(form);
        EXPECT_FALSE(result.saved);
        EXPECT_EQ(result.tab, c.tab);
        EXPECT_EQ(result.field, c.field);
        ASSERT_EQ(presenter.messages().size(), 1u);
        EXPECT_EQ(presenter.last().text, c.message);
        EXPECT_EQ(presenter.last().buttons, kButtonsOk);
        EXPECT_EQ(presenter.last().icon, kIconInformation);
        EXPECT_EQ(ReadAll(ini), before);
        EXPECT_EQ(ActiveVehicle().owner, activeBefore.owner);
        EXPECT_EQ(ActiveVehicle().tankVolume, activeBefore.tankVolume);
    }
}

// Tank defaulting runs before the later date check: the result still carries "50" for display even
// though the save is refused and the stored tank stays 55.
TEST_F(VehicleSettingsFormTest, EmptyTankShowsFiftyEvenWhenALaterCheckRefuses)
{
    const std::string before = ReadAll(ini);
    VehicleSettingsForm form = LoadVehicleSettingsForm();
    form.tankVolume = "";
    form.infoReleaseDate = "32-01-04";
    const SettingsSaveResult result = SaveVehicleSettingsForm(form);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.field, SettingsField::InfoReleaseDate);
    EXPECT_EQ(result.tankVolume, "50");
    EXPECT_EQ(ReadAll(ini), before);
    EXPECT_EQ(ActiveVehicle().tankVolume, 55);

    // A refused tank has no value to show.
    form.tankVolume = "5a";
    // "5a" fails the tank check itself, so the result's tankVolume is empty.
    EXPECT_EQ(SaveVehicleSettingsForm(form).tankVolume, "");
}

TEST_F(VehicleSettingsFormTest, EmptyTankBecomesFifty)
{
    VehicleSettingsForm form = LoadVehicleSettingsForm();
    // Whitespace-only counts as empty and becomes 50 in the result, the ini and the active
    // vehicle.
    form.tankVolume = "   ";
    const SettingsSaveResult result = SaveVehicleSettingsForm(form);
    ASSERT_TRUE(result.saved);
    EXPECT_EQ(result.tankVolume, "50");
    EXPECT_EQ(value(key::kSettings, key::kTankVolume), "50");
    EXPECT_EQ(ActiveVehicle().tankVolume, 50);
}

// Registration fields never block a save: unusable numbers are written as empty. Doors "5a" and
// wheelbase "25.5" are stored as "", bpm "1234.50" is kept, and a blank brand is stored as "".
// Dates are stored with slashes.
TEST_F(VehicleSettingsFormTest, RegistrationDetailsAreStoredOnlyInTheirForm)
{
    VehicleSettingsForm form = LoadVehicleSettingsForm();
    form.doors = "5a";
    form.wheels = "4";
    form.cylinders = "";
    form.emptyMass = "1200";
    form.wheelbase = "25.5";
    form.bpm = "1234.50";
    form.brand = "   ";
    form.type = "Golf 1.9 TDI";
    form.idNumber = "WVWZZZ1JZXW000001";
    form.carReleaseDate = "";
    form.infoReleaseDate = "01-02-03";
    ASSERT_TRUE(SaveVehicleSettingsForm(form).saved);
    EXPECT_EQ(value(key::kAdvanced, key::kDoors), "");
    EXPECT_EQ(value(key::kAdvanced, key::kWheels), "4");
    EXPECT_EQ(value(key::kAdvanced, key::kCylinders), "");
    EXPECT_EQ(value(key::kAdvanced, key::kEmptyMass), "1200");
    EXPECT_EQ(value(key::kAdvanced, key::kWheelbase), "");
    EXPECT_EQ(value(key::kAdvanced, key::kBpm), "1234.50");
    EXPECT_EQ(value(key::kAdvanced, key::kBrand), "");
    EXPECT_EQ(value(key::kAdvanced, key::kType), "Golf 1.9 TDI");
    EXPECT_EQ(value(key::kAdvanced, key::kIdNumber), "WVWZZZ1JZXW000001");
    EXPECT_EQ(value(key::kAdvanced, key::kCarReleaseDate), "");
    EXPECT_EQ(value(key::kAdvanced, key::kInfoReleaseDate), "01/02/03");

    // A comma decimal in bpm is not accepted, so "12,50" is stored as "" while the save still
    // succeeds.
    form.bpm = "12,50";
    ASSERT_TRUE(SaveVehicleSettingsForm(form).saved);
    EXPECT_EQ(value(key::kAdvanced, key::kBpm), "");
    // For this 17-character id the report code is its last four characters, "0001"; the shorter
    // "AB1" comes back whole and "" stays "".
    EXPECT_EQ(ReportCode(form.idNumber), "0001");
    EXPECT_EQ(ReportCode("AB1"), "AB1");
    EXPECT_EQ(ReportCode(""), "");
}

TEST_F(VehicleSettingsFormTest, ClosingDateClosesAndClearingReopens)
{
    makeVehicle("Polo", test::VehicleIni("Polo", "xx-12-yy", "Jan"));
    // With false, CountVehicles counts only open vehicles; Golf's closing below drops the count
    // from 2 to 1.
    ASSERT_EQ(CountVehicles(env.dataFolder(), false), 2);

    VehicleSettingsForm form = LoadVehicleSettingsForm();
    form.closeDate = "01-03-04";  // before today, 15-03-2004
    ASSERT_TRUE(SaveVehicleSettingsForm(form).saved);
    EXPECT_EQ(value(key::kGeneral, key::kCloseDate), "01/03/04");
    EXPECT_EQ(ActiveVehicle().closeDate, (DateRecord{1, 3, 2004}));
    // The closing date in the caption pads day and month with spaces to two places: 1 March 2004
    // reads " 1- 3-2004".
    EXPECT_EQ(VehicleCaption(), "Odavo Lite - Golf GTI [afgesloten per  1- 3-2004]");
    EXPECT_TRUE(IsVehicleClosed(env.dataFolder(), "Golf"));
    EXPECT_EQ(CountVehicles(env.dataFolder(), false), 1);
    EXPECT_EQ(LoadVehicleSettingsForm().closeDate, "01-03-04");

    // An empty closing date is written as an empty value, which reopens the vehicle and restores
    // the "[actief]" caption.
    form.closeDate = "";
    ASSERT_TRUE(SaveVehicleSettingsForm(form).saved);
    EXPECT_EQ(value(key::kGeneral, key::kCloseDate), "");
    EXPECT_EQ(VehicleCaption(), "Odavo Lite - Golf GTI [actief]");
    EXPECT_FALSE(IsVehicleClosed(env.dataFolder(), "Golf"));
}

TEST_F(VehicleSettingsFormTest, IdentityOnlyChangesWhenFilledIn)
{
    VehicleSettingsForm form = LoadVehicleSettingsForm();
    // Owner and common driver are trimmed; an empty description leaves the stored "Golf GTI" in
    // place instead of clearing it.
    form.owner = "  Piet  ";
    form.description = "";
    form.licencePlate = "zz-99-zz";
    form.commonDriver = " Klaas ";
    ASSERT_TRUE(SaveVehicleSettingsForm(form).saved);
    EXPECT_EQ(ActiveVehicle().owner, "Piet");
    EXPECT_EQ(ActiveVehicle().description, "Golf GTI");
    EXPECT_EQ(ActiveVehicle().licencePlate, "zz-99-zz");
    EXPECT_EQ(value(key::kGeneral, key::kOwner), "Piet");
    EXPECT_EQ(value(key::kGeneral, key::kDescription), "Golf GTI");
    EXPECT_EQ(value(key::kGeneral, key::kLicencePlate), "zz-99-zz");
    EXPECT_EQ(value(key::kGeneral, key::kCommonDriver), "Klaas");
}

TEST_F(VehicleSettingsFormTest, StandardPlaceSwitchedOffKeepsTheName)
{
    VehicleSettingsForm form = LoadVehicleSettingsForm();
    // When switched off, only the "no" flag is written and the typed "Breda" is dropped; the
    // stored name stays "Utrecht" until the place is enabled again.
    form.standardPlaceEnabled = false;
    form.standardPlace = "Breda";
    ASSERT_TRUE(SaveVehicleSettingsForm(form).saved);
    EXPECT_EQ(value(key::kAdvanced, key::kShortkeyEnabled), "no");
    EXPECT_EQ(value(key::kAdvanced, key::kShortkeyString), "Utrecht");

    form.standardPlaceEnabled = true;
    ASSERT_TRUE(SaveVehicleSettingsForm(form).saved);
    EXPECT_EQ(value(key::kAdvanced, key::kShortkeyEnabled), "yes");
    EXPECT_EQ(value(key::kAdvanced, key::kShortkeyString), "Breda");
    EXPECT_EQ(StandardPlace(ini), "Breda");
}

TEST_F(VehicleSettingsFormTest, NotesAsTextOrFile)
{
    VehicleSettingsForm form = LoadVehicleSettingsForm();
    // Saved to Data/info.txt with CRLF line ends and the euro sign as the single byte 0x80. The
    // literal is split after \x80 so that "120" is not read as more hex digits of the escape.
    form.notesText = "APK in mei\nbanden €120";
    ASSERT_TRUE(SaveVehicleSettingsForm(form).saved);
    EXPECT_EQ(value(key::kAdvanced, key::kInfoType), "text");
    EXPECT_EQ(ReadAll(folder / "Data" / "info.txt"), "APK in mei\r\nbanden \x80"
                                                     "120");

    // Switching to a file stores only InfoType and the path; info.txt keeps its earlier contents
    // and the typed text is not saved.
    form.notesFromFile = true;
    form.notesFile = "/home/jan/auto.txt";
    form.notesText = "niet bewaard";
    ASSERT_TRUE(SaveVehicleSettingsForm(form).saved);
    EXPECT_EQ(value(key::kAdvanced, key::kInfoType), "file");
    EXPECT_EQ(value(key::kAdvanced, key::kInfoFile), "/home/jan/auto.txt");
    EXPECT_EQ(ReadAll(folder / "Data" / "info.txt"), "APK in mei\r\nbanden \x80"
                                                     "120");
    const VehicleSettingsForm again = LoadVehicleSettingsForm();
    EXPECT_TRUE(again.notesFromFile);
    EXPECT_EQ(again.notesFile, "/home/jan/auto.txt");
}

TEST_F(VehicleSettingsFormTest, FailedWriteIsReportedAndChangesNothing)
{
    const std::string before = ReadAll(ini);
    // A hook returning false makes every write fail. The save must then report one message naming
    // the ini path, with the file and the active vehicle untouched.
    SetWriteFaultHookForTesting([](std::size_t) { return false; });
    VehicleSettingsForm form = LoadVehicleSettingsForm();
    form.owner = "Piet";
    form.tankVolume = "70";
    const SettingsSaveResult result = SaveVehicleSettingsForm(form);
    SetWriteFaultHookForTesting({});
    EXPECT_FALSE(result.saved);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_NE(presenter.last().text.find(ini.string()), std::string::npos);
    EXPECT_EQ(ReadAll(ini), before);
    EXPECT_EQ(ActiveVehicle().owner, "Jan");
    EXPECT_EQ(ActiveVehicle().tankVolume, 55);
}

TEST(VehicleSettingsFormParts, FuelLabelsAndSpinner)
{
    // LPG shows "B" as its fuel letter with "Ja" in the LPG column; the other fuels show "-"
    // there.
    EXPECT_EQ(FuelLabelsFor(kFuelPetrol).fuel, "B");
    EXPECT_EQ(FuelLabelsFor(kFuelPetrol).lpg, "-");
    EXPECT_EQ(FuelLabelsFor(kFuelDiesel).fuel, "D");
    EXPECT_EQ(FuelLabelsFor(kFuelDiesel).lpg, "-");
    EXPECT_EQ(FuelLabelsFor(kFuelLpg).fuel, "B");
    EXPECT_EQ(FuelLabelsFor(kFuelLpg).lpg, "Ja");

    struct Spin {
        const char* text;
        const char* up;
        const char* down;
    };
    // Up is capped at 999, and anything above 999 goes straight to 999 while down just subtracts
    // one ("1200" gives "1199"). Down stops at 5. Zero, empty and non-numeric text step up to 1
    // and down to 5.
    for (const Spin& s : {Spin{"50", "51", "49"}, Spin{"998", "999", "997"}, Spin{"999", "999", "998"},
                          Spin{"1200", "999", "1199"}, Spin{"6", "7", "5"}, Spin{"5", "6", "5"}, Spin{"0", "1", "5"},
                          Spin{"", "1", "5"}, Spin{"abc", "1", "5"}}) {
        SCOPED_TRACE(s.text);
        EXPECT_EQ(SettingsTankSpinUp(s.text), s.up);
        EXPECT_EQ(SettingsTankSpinDown(s.text), s.down);
    }
}

}  // namespace
}  // namespace odavo

namespace odavo {
namespace {

// Each tax field alone, accepted or refused with its own message and field.
TEST_F(VehicleSettingsFormTest, TaxFieldsAreCheckedOneByOne)
{
    // An empty message means the entry is accepted. A focus of None means a refusal puts the focus
    // on the field that was typed in.
    struct Case {
        TaxField field;
        const char* text;
        std::string message;  // "" accepted
        TaxField focus = TaxField::None;  // None: the field typed in
    };
    // Catalogue values accept a comma with up to one or two decimals and at most 10000000; three
    // decimals, a minus sign or an exponent are refused. Rates accept whole numbers from 0 to 35.
    const Case cases[] = {
        {TaxField::CatalogueValue, "45000,5", ""},
        {TaxField::CatalogueValue, "10000000", ""},
        {TaxField::CatalogueValue, "10000000,01", TaxAmountMessage("cataloguswaarde", "10000000,01")},
        {TaxField::CatalogueValue, "12,345", TaxAmountMessage("cataloguswaarde", "12,345")},
        {TaxField::CatalogueValue, "-5", TaxAmountMessage("cataloguswaarde", "-5")},
        {TaxField::CatalogueValue, "1e5", TaxAmountMessage("cataloguswaarde", "1e5")},
        {TaxField::AdditionRate, "0", ""},
        {TaxField::AdditionRate, "35", ""},
        {TaxField::AdditionRate, "36", TaxPercentageMessage("bijtellingspercentage", "36")},
        {TaxField::AdditionRate, "22,5", TaxPercentageMessage("bijtellingspercentage", "22,5")},
        {TaxField::ReducedRate, "x", TaxPercentageMessage("verlaagde percentage", "x")},
        // A cap needs the rate it belongs to: the focus goes there.
        {TaxField::ReducedRateCap, "30000", TaxCapWithoutRateMessage(), TaxField::ReducedRate},
        {TaxField::FirstAdmission, "31-02-23", TaxDateMessage("datum eerste toelating", "31-02-23")},
        {TaxField::FirstAdmission, "28-02-23", ""},
        {TaxField::AvailableFrom, "01-13-25", TaxDateMessage("datum van terbeschikkingstelling", "01-13-25")},
        {TaxField::OwnContribution, "abc", TaxAmountMessage("eigen bijdrage", "abc")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        VehicleTaxForm form;
        // Indexed by TaxField's integer value, with slot 0 empty for None, so this order must
        // follow the enum's order.
        std::string* fields[] = {nullptr, &form.catalogueValue, &form.additionRate, &form.reducedRate,
                                 &form.reducedRateCap, &form.firstAdmission, &form.availableFrom,
                                 &form.ownContribution};
        *fields[static_cast<int>(c.field)] = c.text;
        presenter.clear();
        const TaxFormCheck check = CheckVehicleTaxForm(form);
        // Checked data is present exactly when the case expects acceptance.
        EXPECT_EQ(check.data.has_value(), c.message.empty());
        if (c.message.empty()) {
            EXPECT_TRUE(presenter.messages().empty());
        } else {
            EXPECT_EQ(check.field, c.focus == TaxField::None ? c.field : c.focus);
            ASSERT_EQ(presenter.messages().size(), 1u);
            EXPECT_EQ(presenter.last().text, c.message);
        }
    }
    // The form of stored data shows amounts with a decimal comma and the year's standard rate when none is set.
    VehicleTaxData data;
    data.catalogueValue = 45000.5;
    data.ownContribution = 600.0;
    const VehicleTaxForm shown = VehicleTaxFormFor(data, 2012);
    EXPECT_EQ(shown.catalogueValue, "45000,50");
    // No rate is set in the data, so the form shows the standard rate for 2012, "25"; the reduced
    // rate stays empty.
    EXPECT_EQ(shown.additionRate, "25");
    EXPECT_EQ(shown.ownContribution, "600,00");
    EXPECT_EQ(shown.reducedRate, "");
}

}  // namespace
}  // namespace odavo
