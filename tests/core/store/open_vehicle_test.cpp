// Opening a vehicle: every refusal and failure leaves no vehicle active, the
// questions and messages are the designed ones, the older binary
// configuration is converted safely, and the slot is claimed correctly.
#include "foundation/atomic_file.h"
#include "foundation/ini_file.h"
#include "foundation/messages.h"
#include "foundation/paths.h"
#include "foundation/program_settings.h"
#include "foundation/recent_list.h"
#include "store/old_records.h"
#include "store/open_vehicle.h"
#include "store/vehicle_config.h"
#include "vehicle_test_support.h"

#include <gtest/gtest.h>

namespace odavo {
namespace {

namespace fs = std::filesystem;
namespace key = vehicle_key;

// Present-day configuration in INI form with CRLF line ends: Version 423 opens without the
// newer-revision question asked for 999 below, CloseDate none leaves the vehicle open, and
// Euro=yes marks a vehicle whose euro hook is not called.
const char* kGolfIni =
    "[general]\r\nVersion=423\r\nDescription=Golf GTI\r\nLicenceplate=ab-12-cd\r\nOwner=Jan\r\n"
    "CloseDate=none\r\nEuro=yes\r\n[settings]\r\nTankvolume=55\r\n";

// Fixture on test::VehicleTest, which supplies env, presenter, makeVehicle and logText used
// throughout.
class OpenVehicleTest : public test::VehicleTest {
protected:
    // Stores the name as the active one before opening, so the refusal cases also check that
    // OpenVehicle clears an already stored name.
    OpenVehicleOutcome open(const std::string& name)
    {
        SetActiveVehicleName(name);
        return OpenVehicle(name);
    }

    // The complete no-vehicle state: every name field reads Onbekend, the close date is zero, the
    // ActiveCar setting is empty while the Version setting is still written, and the caption names
    // no vehicle.
    void expectNoVehicle()
    {
        EXPECT_FALSE(IsVehicleActive());
        EXPECT_EQ(ActiveVehicle().name, "Onbekend");
        EXPECT_EQ(ActiveVehicle().licencePlate, "Onbekend");
        EXPECT_EQ(ActiveVehicle().owner, "Onbekend");
        EXPECT_EQ(ActiveVehicle().description, kNoVehicleDescription);
        EXPECT_EQ(ActiveVehicle().closeDate, DateRecord{});
        EXPECT_EQ(GetRegistryOdavoSetting("ActiveCar"), "");
        EXPECT_EQ(GetRegistryOdavoSetting("Version"), "2.5.423");
        EXPECT_EQ(VehicleCaption(), "Odavo Lite");
    }

    // Reads a key of the Backup section of the program INI; the <geen> default tells an absent key
    // from an empty one.
    std::string odavoIni(const std::string& k) { return ReadIni("Backup", k, "<geen>", ProgramIniFile()); }
};

TEST_F(OpenVehicleTest, OpensAVehicleAndRemembersIt)
{
    // makeVehicle returns the path of the configuration it wrote.
    const fs::path ini = makeVehicle("Golf", kGolfIni);
    ASSERT_EQ(open("Golf"), OpenVehicleOutcome::Opened);

    EXPECT_TRUE(presenter.messages().empty());
    const ActiveVehicleState& v = ActiveVehicle();
    EXPECT_EQ(v.name, "Golf");
    EXPECT_EQ(v.description, "Golf GTI");
    EXPECT_EQ(v.licencePlate, "ab-12-cd");
    EXPECT_EQ(v.owner, "Jan");
    EXPECT_EQ(v.tankVolume, 55);
    EXPECT_EQ(v.closeDate, DateRecord{});
    EXPECT_EQ(VehicleCaption(), "Odavo Lite - Golf GTI [actief]");

    // Opening stamps the configuration: Platform 2, Ident 1 for the first free slot, whose CarName
    // then names the vehicle.
    EXPECT_EQ(ReadVehicleValue(ini, key::kGeneral, key::kPlatform), "2");
    EXPECT_EQ(ReadVehicleValue(ini, key::kGeneral, key::kIdent), "1");
    EXPECT_EQ(GetSlotSetting(1, "CarName"), "Golf");
    // Created and modified stamps come from the test clock, as dd/MM/yy and hh:mm:ss.
    EXPECT_EQ(ReadVehicleValue(ini, key::kStatistics, key::kDateCreated), "15/03/04");
    EXPECT_EQ(ReadVehicleValue(ini, key::kStatistics, key::kTimeCreated), "12:00:00");
    EXPECT_EQ(ReadVehicleValue(ini, key::kStatistics, key::kDateModified), "15/03/04");
    EXPECT_EQ(ReadVehicleValue(ini, key::kStatistics, key::kTimeModified), "12:00:00");
    // The Backup section remembers the data folder and the vehicle, and the recent list holds the
    // vehicle's full folder path.
    EXPECT_EQ(odavoIni("CarFolder"), env.dataFolder().string());
    EXPECT_EQ(odavoIni("CurrentVehicle"), "Golf");
    EXPECT_EQ(ReadRecentList(kRecentCarsSection), std::vector<std::string>{(env.dataFolder() / "Golf").string()});
}

TEST_F(OpenVehicleTest, RecentEntryShowsAPlateShapedNameInCapitals)
{
    makeVehicle("ab-12-cd", kGolfIni);
    ASSERT_EQ(open("ab-12-cd"), OpenVehicleOutcome::Opened);
    EXPECT_EQ(ActiveVehicle().name, "ab-12-cd");
    EXPECT_EQ(VehicleFolder(), env.dataFolder() / "ab-12-cd");
    // Only the recent list entry is written in capitals; the folder, the active name and the
    // Backup entry keep the name as given.
    EXPECT_EQ(ReadRecentList(kRecentCarsSection),
              std::vector<std::string>{(env.dataFolder() / "AB-12-CD").string()});
    EXPECT_EQ(odavoIni("CurrentVehicle"), "ab-12-cd");
}

TEST_F(OpenVehicleTest, MissingFolderIsToldAndLeavesNoVehicle)
{
    // With no folder at all the outcome is NoVehicle, not Failed.
    ASSERT_EQ(open("Golf"), OpenVehicleOutcome::NoVehicle);
    // Exactly one message is shown for the missing folder.
    ASSERT_EQ(presenter.messages().size(), 1u);
    const Message& m = presenter.last();
    EXPECT_EQ(m.text, "Er zijn geen gegevens gevonden van: Golf\r\n\r\n"
                      "U dient een ander voertuig te selecteren of een nieuw voertuig aan te maken.");
    EXPECT_EQ(m.buttons, kButtonsOk);
    EXPECT_EQ(m.icon, kIconInformation);
    EXPECT_EQ(m.title, "Odavo Lite");
    expectNoVehicle();
    EXPECT_FALSE(fs::exists(env.dataFolder() / "Golf")) << "nothing is created for a missing vehicle";
    EXPECT_EQ(logText(), "") << "a message that is shown is not logged";
}

TEST_F(OpenVehicleTest, MissingConfigurationIsToldAndNeverCreated)
{
    // The folder exists but holds no Golf.ini.
    fs::create_directories(env.dataFolder() / "Golf");
    ASSERT_EQ(open("Golf"), OpenVehicleOutcome::NoVehicle);
    ASSERT_EQ(presenter.messages().size(), 1u);
    const std::string path = (env.dataFolder() / "Golf" / "Golf.ini").string();
    // The message quotes the full configuration path between CRLF line breaks.
    EXPECT_EQ(presenter.last().text,
              "Het configuratiebestand van voertuig (Golf) in Odavo is niet gevonden: \r\n" + path +
                  "\r\nU dient een ander voertuig te selecteren of een nieuwe aan te maken.\r\n"
                  "Indien alleen het configuratiebestand mist kunt u een nieuw voertuig aanmaken en \r\n"
                  "de bestanden van Golf naar de uitvoermap van het nieuwe voertuig kopiëren. ");
    EXPECT_EQ(presenter.last().buttons, kButtonsOk);
    EXPECT_EQ(presenter.last().icon, kIconInformation);
    expectNoVehicle();
    EXPECT_FALSE(fs::exists(path)) << "ending the use must not create a configuration";
}

TEST_F(OpenVehicleTest, UnreadableConfigurationGivesTheErrorReportAndLogLine)
{
    fs::create_directories(env.dataFolder() / "Golf" / "Golf.ini");  // a folder where the file should be
    // An unreadable configuration gives Failed, unlike the NoVehicle of missing data, and produces
    // both a report and a log line.
    ASSERT_EQ(open("Golf"), OpenVehicleOutcome::Failed);
    ASSERT_EQ(presenter.messages().size(), 1u);
    const Message& m = presenter.last();
    const std::string path = (env.dataFolder() / "Golf" / "Golf.ini").string();
    EXPECT_EQ(m.title, "Foutmelding");
    EXPECT_EQ(m.icon, kIconInformation);
    EXPECT_EQ(m.text, "Er is een fout opgetreden bij het inlezen van het voertuig.\r\nVoertuig: [Golf]\r\n"
                      "Padnaam: " + path + "\r\n\r\nCode: 41-75\r\nBron: OpenVehicle\r\n"
                      "Fout: Het configuratiebestand kan niet worden gelezen.");
    const std::string log = logText();
    // rfind with position 0 returns 0 only when the log text starts with Fout.
    EXPECT_EQ(log.rfind("Fout", 0), 0u) << log;
    // The log line carries the code number 75 and the same reason as the report.
    EXPECT_NE(log.find("75    Fout bij inlezen van voertuig [Golf]: Het configuratiebestand kan niet worden "
                       "gelezen.\r\n"),
              std::string::npos)
        << log;
    expectNoVehicle();
}

TEST_F(OpenVehicleTest, NewerRevisionIsAskedAndNeeLeavesNoVehicle)
{
    const fs::path ini = makeVehicle("Golf", "[general]\r\nVersion=999\r\nDescription=Golf\r\n");
    // The scripted presenter answers the next question with No.
    presenter.answer(kAnswerNo);
    ASSERT_EQ(open("Golf"), OpenVehicleOutcome::NoVehicle);
    ASSERT_EQ(presenter.messages().size(), 1u);
    const Message& m = presenter.last();
    EXPECT_EQ(m.text, "Waarschuwing!\r\n\r\nDit voertuig is gemaakt of bewerkt met een nieuwere Odavo versie. "
                      "Daarom is het mogelijk dat gegevens van dit voertuig niet volledig of correct worden "
                      "weergegeven met deze Odavo versie.\r\n\r\nWilt u de gegevens van dit voertuig toch "
                      "laden?\r\n\r\nU wordt aangeraden op Nee te klikken en eerst een nieuwere Odavo Lite "
                      "versie op te halen via Help > Odavo op internet > Update informatie.");
    EXPECT_EQ(m.buttons, kButtonsYesNo);
    EXPECT_EQ(m.icon, kIconQuestion);
    expectNoVehicle();
    // A declined vehicle gets no Platform or Ident, unlike an opened one.
    EXPECT_EQ(ReadVehicleValue(ini, key::kGeneral, key::kPlatform), "") << "declined data is left alone";
    EXPECT_EQ(ReadVehicleValue(ini, key::kGeneral, key::kIdent), "");
}

TEST_F(OpenVehicleTest, NewerRevisionAnsweredJaOpensNormally)
{
    makeVehicle("Golf", "[general]\r\nVersion=999\r\nDescription=Golf\r\n");
    presenter.answer(kAnswerYes);
    ASSERT_EQ(open("Golf"), OpenVehicleOutcome::Opened);
    // The single message is the revision question; opening adds no other.
    EXPECT_EQ(presenter.messages().size(), 1u);
    EXPECT_TRUE(IsVehicleActive());
    EXPECT_EQ(ActiveVehicle().description, "Golf");
    // Missing Owner and Licenceplate keys read as Onbekend.
    EXPECT_EQ(ActiveVehicle().owner, "Onbekend") << "an absent owner reads as Onbekend";
    EXPECT_EQ(ActiveVehicle().licencePlate, "Onbekend");
}

// Builds the binary configuration record, 177 bytes once encoded as checked below; closeDay 0
// means no closing date, the year 10 becomes 2010 in the active state, and mainFuel defaults to 2.
std::string legacyBytes(std::int16_t closeDay, std::int16_t mainFuel = 2)
{
    LegacyVehicleConfigRecord r;
    r.unusedWord0 = 48;
    r.owner = "Jan de Vries";
    r.licencePlate = "ab-12-cd";
    r.description = "Golf diesel";
    r.closeDate = {closeDay, 12, 10};
    r.mainFuel = mainFuel;
    r.businessUse = 1;
    r.usePrecedingEntry = 0;
    r.distanceUnit = 1;
    r.defaultPlaceEnabled = 1;
    r.currentMonthInGraph = 0;
    return r.encode();
}

TEST_F(OpenVehicleTest, LegacyConfigurationBecomesTheIniFormWithItsClosingDate)
{
    const fs::path folder = env.dataFolder() / "Golf";
    // makeVehicle writes the binary bytes where Golf.ini belongs.
    const fs::path ini = makeVehicle("Golf", legacyBytes(31));
    ASSERT_EQ(fs::file_size(ini), 177u);
    // Golf.key supplies the short key text; its trailing spaces are dropped on conversion.
    test::WriteAll(folder / "Golf.key", "Tankstation Zuid    ");
    // A report.dtb beside the configuration must be gone after conversion.
    test::WriteAll(folder / "report.dtb", "oud");

    // The conversion happens during opening and shows no message.
    ASSERT_EQ(open("Golf"), OpenVehicleOutcome::Opened);
    EXPECT_TRUE(presenter.messages().empty());
    EXPECT_EQ(ReadVehicleValue(ini, key::kGeneral, key::kDescription), "Golf diesel");
    EXPECT_EQ(ReadVehicleValue(ini, key::kGeneral, key::kLicencePlate), "ab-12-cd");
    EXPECT_EQ(ReadVehicleValue(ini, key::kGeneral, key::kOwner), "Jan de Vries");
    EXPECT_EQ(ReadVehicleValue(ini, key::kSettings, key::kTankVolume), "99");
    // mainFuel 2 becomes Diesel, businessUse 1 yes, distanceUnit 1 Mile and usePrecedingEntry 0
    // no.
    EXPECT_EQ(ReadVehicleValue(ini, key::kSettings, key::kFuelType), "Diesel");
    EXPECT_EQ(ReadVehicleValue(ini, key::kSettings, key::kBusiness), "yes");
    EXPECT_EQ(ReadVehicleValue(ini, key::kSettings, key::kDistance), "Mile");
    EXPECT_EQ(ReadVehicleValue(ini, key::kAdvanced, key::kUsePrecedingEntry), "no");
    EXPECT_EQ(ReadVehicleValue(ini, key::kAdvanced, key::kShortkeyEnabled), "yes");
    EXPECT_EQ(ReadVehicleValue(ini, key::kAdvanced, key::kShortkeyString), "Tankstation Zuid");
    EXPECT_EQ(ReadVehicleValue(ini, key::kAdvanced, key::kCurrentMonthInGraph), "yes");
    // The closing date is written as dd/MM/yy with a two-digit year, while the active state holds
    // 2010.
    EXPECT_EQ(ReadVehicleValue(ini, key::kGeneral, key::kCloseDate), "31/12/10");
    EXPECT_EQ(ReadVehicleValue(ini, key::kGeneral, key::kIdent), "1");
    EXPECT_EQ(GetSlotSetting(1, "CarName"), "Golf");
    // Both side files are removed once the INI form is written.
    EXPECT_FALSE(fs::exists(folder / "Golf.key"));
    EXPECT_FALSE(fs::exists(folder / "report.dtb"));

    EXPECT_EQ(ActiveVehicle().tankVolume, 48);
    EXPECT_EQ(ActiveVehicle().closeDate, (DateRecord{31, 12, 2010}));
    EXPECT_EQ(VehicleCaption(), "Odavo Lite - Golf diesel [afgesloten per 31-12-2010]");
    // Opening it again reads the INI form and keeps the closing date.
    ClearActiveVehicleFields();
    ASSERT_EQ(open("Golf"), OpenVehicleOutcome::Opened);
    EXPECT_EQ(ActiveVehicle().closeDate, (DateRecord{31, 12, 2010}));
    EXPECT_EQ(ReadVehicleValue(ini, key::kGeneral, key::kIdent), "1");
}

// The old form knew three fuels by number; an unknown number is petrol.
TEST_F(OpenVehicleTest, LegacyMainFuelBecomesItsFuelTypeText)
{
    struct Case {
        std::int16_t mainFuel;
        const char* fuelType;
    };
    // A separate vehicle per case, so each one converts from its own binary file.
    for (const Case c : {Case{0, "Benzine"}, Case{1, "LPG"}, Case{2, "Diesel"}, Case{7, "Benzine"}}) {
        const std::string name = "Auto" + std::to_string(c.mainFuel);
        const fs::path ini = makeVehicle(name, legacyBytes(0, c.mainFuel));
        ASSERT_EQ(open(name), OpenVehicleOutcome::Opened) << c.mainFuel;
        EXPECT_EQ(ReadVehicleValue(ini, key::kSettings, key::kFuelType), c.fuelType) << c.mainFuel;
    }
}

TEST_F(OpenVehicleTest, LegacyConfigurationWithoutClosingDateWritesNone)
{
    const fs::path folder = env.dataFolder() / "Golf";
    const fs::path ini = makeVehicle("Golf", legacyBytes(0));
    ASSERT_EQ(open("Golf"), OpenVehicleOutcome::Opened);
    // With closeDay 0 no CloseDate key is written at all, so the default comes back.
    EXPECT_EQ(ReadVehicleValue(ini, key::kGeneral, key::kCloseDate, "<geen>"), "<geen>");
    EXPECT_EQ(ReadVehicleValue(ini, key::kAdvanced, key::kShortkeyEnabled), "no") << "no Golf.key file";
    EXPECT_EQ(ReadVehicleValue(ini, key::kAdvanced, key::kShortkeyString), "none");
    EXPECT_EQ(VehicleCaption(), "Odavo Lite - Golf diesel [actief]");
}

TEST_F(OpenVehicleTest, FailedLegacyConversionKeepsTheOldFileAndLeavesNoVehicle)
{
    const fs::path folder = env.dataFolder() / "Golf";
    const std::string old = legacyBytes(31);
    const fs::path ini = makeVehicle("Golf", old);
    test::WriteAll(folder / "Golf.key", "Tankstation Zuid    ");
    // The hook makes every write fail; it is reset right after so later writes succeed.
    SetWriteFaultHookForTesting([](std::size_t) { return false; });
    OpenVehicleOutcome outcome = open("Golf");
    SetWriteFaultHookForTesting({});

    ASSERT_EQ(outcome, OpenVehicleOutcome::Failed);
    EXPECT_EQ(test::ReadAll(ini), old) << "the 177-byte file stays until its replacement is written";
    EXPECT_TRUE(fs::exists(folder / "Golf.key"));
    ASSERT_FALSE(presenter.messages().empty());
    EXPECT_EQ(presenter.last().title, "Foutmelding");
    // The report starts with the standard open error text for this vehicle and path.
    EXPECT_EQ(presenter.last().text.rfind(OpenErrorText("Golf", ini.string()), 0), 0u);
    EXPECT_NE(presenter.last().text.find("Code: 41-75"), std::string::npos);
    EXPECT_FALSE(IsVehicleActive());
    EXPECT_NE(logText().find("Fout bij inlezen van voertuig [Golf]"), std::string::npos);
}

TEST_F(OpenVehicleTest, AnIniFileOf177BytesIsNotTakenForTheBinaryForm)
{
    // Text up to the Brand key; the brand is sized so the whole file, with its final CRLF, is
    // exactly 177 bytes like the binary form.
    std::string text = "[general]\r\nDescription=Golf\r\n[settings]\r\nTankvolume=40\r\n[advanced]\r\nBrand=";
    const std::string brand(177 - text.size() - 2, 'x');
    text += brand + "\r\n";
    ASSERT_EQ(text.size(), 177u);
    const fs::path ini = makeVehicle("Golf", text);
    // Its content, not its size, decides: it opens as INI and the brand is read back whole.
    ASSERT_EQ(open("Golf"), OpenVehicleOutcome::Opened);
    EXPECT_EQ(ActiveVehicle().description, "Golf");
    EXPECT_EQ(TankVolume(ini), 40);
    EXPECT_EQ(ReadVehicleValue(ini, key::kAdvanced, key::kBrand), brand);
}

TEST_F(OpenVehicleTest, InvalidClosingDateIsReportedOnceAndRemoved)
{
    // Each pair is the stored value and its form in the message: a date that cannot exist, shown
    // with - instead of /, and text that is no date, shown as is.
    const std::pair<const char*, const char*> cases[] = {{"31/02/04", "31-02-04"}, {"onzin", "onzin"}};
    for (const auto& [stored, shown] : cases) {
        // Cleared so each case counts only its own messages.
        presenter.clear();
        const fs::path ini = makeVehicle("Golf", std::string("[general]\r\nDescription=Golf\r\nCloseDate=") + stored +
                                                     "\r\n");
        ASSERT_EQ(open("Golf"), OpenVehicleOutcome::Opened) << stored;
        ASSERT_EQ(presenter.messages().size(), 1u) << stored;
        EXPECT_EQ(presenter.last().text, std::string("Er is een ongeldige afsluitdatum gevonden: ") + shown +
                                             "\r\nDe afsluiting van het voertuig is ongedaan gemaakt.\r\n\r\n"
                                             "Oplossing:\r\n-U kunt het voertuig opnieuw afsluiten.");
        EXPECT_EQ(presenter.last().buttons, kButtonsOk);
        EXPECT_EQ(presenter.last().icon, kIconInformation);
        // The bad value is replaced by none in the file, so the next opening has nothing to
        // report.
        EXPECT_EQ(ReadVehicleValue(ini, key::kGeneral, key::kCloseDate), "none");
        EXPECT_EQ(ActiveVehicle().closeDate, DateRecord{});
        // The next opening is quiet.
        presenter.clear();
        ASSERT_EQ(open("Golf"), OpenVehicleOutcome::Opened);
        EXPECT_TRUE(presenter.messages().empty());
        // Leaves the vehicle so the next case starts with none open.
        LeaveNoVehicle();
    }
}

TEST_F(OpenVehicleTest, ValidClosingDateShowsInTheCaption)
{
    makeVehicle("Golf", "[general]\r\nDescription=Golf\r\nCloseDate=01/03/04\r\n");
    ASSERT_EQ(open("Golf"), OpenVehicleOutcome::Opened);
    EXPECT_EQ(ActiveVehicle().closeDate, (DateRecord{1, 3, 2004}));
    // Day and month are padded to two places with spaces: 1 March 2004 shows as " 1- 3-2004".
    EXPECT_EQ(VehicleCaption(), "Odavo Lite - Golf [afgesloten per  1- 3-2004]");
    EXPECT_TRUE(presenter.messages().empty());
}

TEST_F(OpenVehicleTest, SlotOfAnotherVehicleIsNotTaken)
{
    // The configuration claims slot 3.
    const fs::path ini = makeVehicle("Golf", "[general]\r\nIdent=3\r\n");
    SaveSlotSetting(3, "CarName", "Polo");
    SaveSlotSetting(3, "CostsPerKm", "0.25");
    // Slot 3 belongs to another vehicle and slot 1 is taken too, so the first free slot is 2.
    SaveSlotSetting(1, "CarName", "Fiat");
    ASSERT_EQ(open("Golf"), OpenVehicleOutcome::Opened);
    // Golf moves to slot 2, while the other vehicle's slot keeps all its values.
    EXPECT_EQ(ReadVehicleValue(ini, key::kGeneral, key::kIdent), "2");
    EXPECT_EQ(GetSlotSetting(2, "CarName"), "Golf");
    EXPECT_EQ(GetSlotSetting(3, "CarName"), "Polo");
    EXPECT_EQ(GetSlotSetting(3, "CostsPerKm"), "0.25");
}

TEST_F(OpenVehicleTest, OwnSlotIsKeptWithoutRegardToCase)
{
    const fs::path ini = makeVehicle("Golf", "[general]\r\nIdent=3\r\n");
    // The slot's CarName differs only in case, so it still counts as this vehicle's own.
    SaveSlotSetting(3, "CarName", "GOLF");
    ASSERT_EQ(open("Golf"), OpenVehicleOutcome::Opened);
    EXPECT_EQ(ReadVehicleValue(ini, key::kGeneral, key::kIdent), "3");
    // No new slot is claimed: the section for slot 1 is never created.
    EXPECT_FALSE(OdavoSectionExists("MRU\\1"));
}

TEST_F(OpenVehicleTest, DamagedIdentGetsANewSlot)
{
    // A number too large, a negative one, text and 32000 each count as a damaged Ident.
    for (const char* ident : {"99999999999999999999", "-3", "abc", "32000"}) {
        const fs::path ini = makeVehicle("Golf", std::string("[general]\r\nIdent=") + ident + "\r\n");
        // Slot 1 is freed each round, so every damaged Ident leads to slot 1.
        DeleteOdavoSetting("MRU\\1");
        ASSERT_EQ(open("Golf"), OpenVehicleOutcome::Opened) << ident;
        EXPECT_EQ(ReadVehicleValue(ini, key::kGeneral, key::kIdent), "1") << ident;
        EXPECT_EQ(GetSlotSetting(1, "CarName"), "Golf");
    }
}

TEST_F(OpenVehicleTest, BadVehicleNamesAreRefusedWithAWarning)
{
    makeVehicle("Golf", kGolfIni);
    // A vehicle one level up that a bad name could reach.
    makeVehicle("x", kGolfIni, env.root());
    // Names that climb out of the data folder, name the root or nothing, hold a separator, or run
    // to 25 characters.
    const std::string names[] = {"../x", "/", "", std::string(25, 'g'), "a/b", "..", "Golf/../Golf"};
    for (const std::string& name : names) {
        // Golf is opened before each name, so the refusal must also leave no vehicle active.
        ASSERT_EQ(open("Golf"), OpenVehicleOutcome::Opened);
        // The log is removed so find(...) == 0 tests the start of this name's own log.
        fs::remove(LogFile());
        // Called directly rather than through open(), so the bad name is never stored as the
        // active one.
        EXPECT_EQ(OpenVehicle(name), OpenVehicleOutcome::NoVehicle) << name;
        EXPECT_FALSE(IsVehicleActive()) << name;
        EXPECT_EQ(logText().find("Waarschuwing"), 0u) << name;
        EXPECT_NE(logText().find("Ongeldige voertuignaam genegeerd: [" + name + "]"), std::string::npos) << name;
    }
    // Refusals are only logged; no message is shown.
    EXPECT_TRUE(presenter.messages().empty());
    EXPECT_EQ(ReadVehicleValue(env.root() / "x" / "x.ini", key::kGeneral, key::kPlatform), "")
        << "the vehicle outside the data folder was never touched";
}

TEST_F(OpenVehicleTest, OnbekendLeavesNoVehicle)
{
    makeVehicle("Golf", kGolfIni);
    ASSERT_EQ(open("Golf"), OpenVehicleOutcome::Opened);
    // The no-vehicle name itself opens nothing and logs nothing.
    EXPECT_EQ(OpenVehicle("Onbekend"), OpenVehicleOutcome::NoVehicle);
    expectNoVehicle();
    EXPECT_EQ(logText(), "");
}

TEST_F(OpenVehicleTest, RefusedConversionForgetsTheVehicle)
{
    makeVehicle("Golf", kGolfIni);
    int reminderCalls = 0;
    // The hooks run as trip log, reminders with folder and name, then euro conversion; here the
    // trip hook refuses and the euro hook is empty.
    SetVehicleOpenHooks({[] { return false; },
                         [&](const fs::path&, const std::string&) {
                             ++reminderCalls;
                             return true;
                         },
                         {}});
    // Both remembered settings are set first, so the test shows that the refusal clears them.
    WriteOdavoIniBackup("CurrentVehicle", "Golf");
    SaveRegistryOdavoSetting("ActiveCar", "Golf");
    ASSERT_EQ(open("Golf"), OpenVehicleOutcome::NoVehicle);
    EXPECT_EQ(reminderCalls, 0) << "reminders wait for the trip log";
    expectNoVehicle();
    // The Backup entry is cleared as well.
    EXPECT_EQ(odavoIni("CurrentVehicle"), "");
}

TEST_F(OpenVehicleTest, HooksRunInOrderWithTheVehicleActive)
{
    makeVehicle("Golf", "[general]\r\nDescription=Golf\r\n");
    std::vector<std::string> calls;
    SetVehicleOpenHooks({[&] {
                             // The trip hook reads ActiveVehicle, which already names the vehicle
                             // when the hook runs.
                             calls.push_back("trip:" + ActiveVehicle().name);
                             return true;
                         },
                         [&](const fs::path& folder, const std::string& name) {
                             // The reminder hook gets the data folder that holds the vehicle
                             // folders, not the vehicle's own folder.
                             calls.push_back("reminders:" + name + ":" + (folder == env.dataFolder() ? "ok" : "?"));
                             return true;
                         },
                         [&] { calls.push_back("euro"); }});
    ASSERT_EQ(open("Golf"), OpenVehicleOutcome::Opened);
    // The euro hook runs last, and only for this configuration without Euro=yes.
    EXPECT_EQ(calls, (std::vector<std::string>{"trip:Golf", "reminders:Golf:ok", "euro"}));

    // A vehicle already in euro is not converted again.
    calls.clear();
    makeVehicle("Polo", kGolfIni);
    ASSERT_EQ(open("Polo"), OpenVehicleOutcome::Opened);
    // kGolfIni has Euro=yes, so no euro call follows.
    EXPECT_EQ(calls, (std::vector<std::string>{"trip:Polo", "reminders:Polo:ok"}));
}

TEST_F(OpenVehicleTest, UseTimeIsAddedWhenTheVehicleIsLeft)
{
    // An earlier use total of 100 seconds is stored.
    const fs::path ini = makeVehicle("Golf", std::string(kGolfIni) + "[statistics]\r\nModificationTime=100\r\n");
    ASSERT_EQ(open("Golf"), OpenVehicleOutcome::Opened);
    env.clock().set({2004, 3, 16, 12, 10, 5, 2});  // one day, ten minutes and five seconds later
    LeaveNoVehicle();
    // Leaving adds the time since opening: 86400 + 600 + 5 = 87005 seconds, giving 87105; the date
    // and time modified keys are emptied.
    EXPECT_EQ(ReadVehicleValue(ini, key::kStatistics, key::kModificationTime), std::to_string(100 + 86400 + 605));
    EXPECT_EQ(ReadVehicleValue(ini, key::kStatistics, key::kDateModified, "<geen>"), "");
    EXPECT_EQ(ReadVehicleValue(ini, key::kStatistics, key::kTimeModified, "<geen>"), "");
    // Ending again adds nothing.
    SetActiveVehicleName("Golf");
    // Ending again without a new opening adds nothing, so the total stays 87105.
    EndVehicleUse();
    EXPECT_EQ(ReadVehicleValue(ini, key::kStatistics, key::kModificationTime), std::to_string(100 + 86400 + 605));
}

TEST_F(OpenVehicleTest, OpeningAnotherVehicleEndsTheUseOfTheFirst)
{
    const fs::path golf = makeVehicle("Golf", kGolfIni);
    makeVehicle("Polo", kGolfIni);
    ASSERT_EQ(OpenVehicle("Golf"), OpenVehicleOutcome::Opened);
    // The clock moves 30 seconds past the time at which Golf was opened.
    env.clock().set({2004, 3, 15, 12, 0, 30, 1});
    ASSERT_EQ(OpenVehicle("Polo"), OpenVehicleOutcome::Opened);
    // Opening the second vehicle ends the first one's use, writing its 30 seconds; Golf had no
    // earlier total.
    EXPECT_EQ(ReadVehicleValue(golf, key::kStatistics, key::kModificationTime), "30");
    EXPECT_EQ(ActiveVehicle().name, "Polo");
}

TEST_F(OpenVehicleTest, CaptionForEachState)
{
    // VehicleCaption takes an explicit state, so each state is built without opening anything.
    ActiveVehicleState none;
    EXPECT_EQ(VehicleCaption(none), "Odavo Lite");
    ActiveVehicleState open;
    open.name = "Golf";
    open.description = "Golf GTI";
    EXPECT_EQ(VehicleCaption(open), "Odavo Lite - Golf GTI [actief]");
    open.closeDate = {5, 11, 2004};
    // A close date switches the caption to the closed form, with the day padded by a space.
    EXPECT_EQ(VehicleCaption(open), "Odavo Lite - Golf GTI [afgesloten per  5-11-2004]");
    open.name = "ONBEKEND";
    // The name is compared without regard to case: ONBEKEND also means no vehicle.
    EXPECT_EQ(VehicleCaption(open), "Odavo Lite");
}

}  // namespace
}  // namespace odavo
