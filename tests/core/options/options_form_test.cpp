/*
 * Tests the options window's load and confirm cycle. LoadOptionsForm turns stored settings into
 * control values, and ConfirmOptionsForm checks the three number boxes before writing everything
 * back. Free functions cover arrow steps, backup dates and labels, the backup folder and the
 * date-format texts. Most tests seed settings, load a form, change fields, confirm, and read the
 * stored strings back, while the ScriptedPresenter records any message shown. Every backup-date
 * expectation rests on the fixture's today of 15 March 2004.
 */
#include "foundation/machine_settings.h"
#include "foundation/settings.h"
#include "options/next_backup.h"
#include "options/options_form.h"
#include "scripted_presenter.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace odavo {
namespace {

namespace fs = std::filesystem;

class OptionsFormTest : public ::testing::Test {
protected:
    test::TestEnvironment env;  // today is 15 March 2004
    test::ScriptedPresenter presenter;
    // Separator "-", stored format "dd/MM/yy" and today as day, month and two-digit year, passed
    // to every load, label and date call below.
    OptionsDates dates{"-", "dd/MM/yy", DateRecord{15, 3, 4}};
};

std::string onBox(bool on, const std::string& text)
{
    // Puts a check box and its text box into one string so both are compared at once; an unchecked
    // box with empty text gives "off ", which the off rows expect.
    return (on ? "on " : "off ") + text;
}

// Every control: a stored value, what the window shows for it, and what OK
// stores again when nothing was touched.
struct ControlCase {
    const char* key;
    const char* stored;
    // Reads the control under test from the loaded form as text, so booleans, list indexes and
    // box-plus-text pairs share one comparison.
    std::string (*shown)(const OptionsForm&);
    const char* shownExpected;
    const char* storedAgain;
};

// SplashScreen, AutoReport and AutoBackup turn on only for the exact lowercase "yes", while grid
// lines and the date and tank checks stay on unless the value is "no". An unknown date format
// falls back to entry 0, stored as "dd/MM/yy". PrintDialog is inverted, so "no" shows 1. A km
// depth or fuel tolerance outside its range, or unreadable, switches its check off and stores "0".
// Old-data months of -1 or 13 become 2, while "" and "0" switch it off. An unknown interval stores
// "maand", and fuel costs are trimmed, with anything but Business becoming "Prive".
const ControlCase kControlCases[] = {
    {"DateFormat", "yy/MM/dd", [](const OptionsForm& f) { return std::to_string(f.dateFormat); }, "5", "yy/MM/dd"},
    {"DateFormat", "MM/yy/dd", [](const OptionsForm& f) { return std::to_string(f.dateFormat); }, "3", "MM/yy/dd"},
    {"DateFormat", "dd.MM.yyyy", [](const OptionsForm& f) { return std::to_string(f.dateFormat); }, "0", "dd/MM/yy"},
    {"SplashScreen", "yes", [](const OptionsForm& f) { return std::to_string(f.splashScreen); }, "1", "yes"},
    {"SplashScreen", "Yes", [](const OptionsForm& f) { return std::to_string(f.splashScreen); }, "0", "no"},
    {"SplashScreen", "", [](const OptionsForm& f) { return std::to_string(f.splashScreen); }, "0", "no"},
    {"ListViewGridLines", "no", [](const OptionsForm& f) { return std::to_string(f.gridLines); }, "0", "no"},
    {"ListViewGridLines", "", [](const OptionsForm& f) { return std::to_string(f.gridLines); }, "1", "yes"},
    {"ListViewGridLines", "nee", [](const OptionsForm& f) { return std::to_string(f.gridLines); }, "1", "yes"},
    {"AutoReport", "yes", [](const OptionsForm& f) { return std::to_string(f.autoReport); }, "1", "yes"},
    {"AutoReport", "ja", [](const OptionsForm& f) { return std::to_string(f.autoReport); }, "0", "no"},
    {"VerifyDate", "no", [](const OptionsForm& f) { return std::to_string(f.verifyDate); }, "0", "no"},
    {"VerifyDate", "", [](const OptionsForm& f) { return std::to_string(f.verifyDate); }, "1", "yes"},
    {"VerifyMaxFuelQuantity", "no", [](const OptionsForm& f) { return std::to_string(f.verifyTank); }, "0", "no"},
    {"VerifyMaxFuelQuantity", "0", [](const OptionsForm& f) { return std::to_string(f.verifyTank); }, "1", "yes"},
    {"VerifyKm", "5", [](const OptionsForm& f) { return onBox(f.verifyKm, f.kmDepth); }, "on 5", "5"},
    {"VerifyKm", "12", [](const OptionsForm& f) { return onBox(f.verifyKm, f.kmDepth); }, "on 12", "12"},
    {"VerifyKm", "15", [](const OptionsForm& f) { return onBox(f.verifyKm, f.kmDepth); }, "off ", "0"},
    {"VerifyKm", "abc", [](const OptionsForm& f) { return onBox(f.verifyKm, f.kmDepth); }, "off ", "0"},
    {"VerifyKm", "-3", [](const OptionsForm& f) { return onBox(f.verifyKm, f.kmDepth); }, "off ", "0"},
    {"VerifyKm", "99999999999999999999999", [](const OptionsForm& f) { return onBox(f.verifyKm, f.kmDepth); },
     "off ", "0"},
    {"VerifyFuelUse", "50", [](const OptionsForm& f) { return onBox(f.verifyFuelUse, f.fuelTolerance); }, "on 50", "50"},
    {"VerifyFuelUse", "60", [](const OptionsForm& f) { return onBox(f.verifyFuelUse, f.fuelTolerance); }, "off ", "0"},
    {"VerifyFuelUse", "", [](const OptionsForm& f) { return onBox(f.verifyFuelUse, f.fuelTolerance); }, "off ", "0"},
    {"VerifyOldData", "4", [](const OptionsForm& f) { return onBox(f.verifyOldData, f.oldDataMonths); }, "on 4", "4"},
    {"VerifyOldData", "-1", [](const OptionsForm& f) { return onBox(f.verifyOldData, f.oldDataMonths); }, "on 2", "2"},
    {"VerifyOldData", "13", [](const OptionsForm& f) { return onBox(f.verifyOldData, f.oldDataMonths); }, "on 2", "2"},
    {"VerifyOldData", "", [](const OptionsForm& f) { return onBox(f.verifyOldData, f.oldDataMonths); }, "off ", "0"},
    {"VerifyOldData", "0", [](const OptionsForm& f) { return onBox(f.verifyOldData, f.oldDataMonths); }, "off ", "0"},
    {"AutoBackup", "yes", [](const OptionsForm& f) { return std::to_string(f.autoBackup); }, "1", "yes"},
    {"AutoBackup", "", [](const OptionsForm& f) { return std::to_string(f.autoBackup); }, "0", "no"},
    {"BackupInterval", "dag", [](const OptionsForm& f) { return std::to_string(f.backupInterval); }, "0", "dag"},
    {"BackupInterval", "week", [](const OptionsForm& f) { return std::to_string(f.backupInterval); }, "1", "week"},
    {"BackupInterval", "", [](const OptionsForm& f) { return std::to_string(f.backupInterval); }, "1", "week"},
    {"BackupInterval", "jaar", [](const OptionsForm& f) { return std::to_string(f.backupInterval); }, "2", "maand"},
    {"PrintDialog", "no", [](const OptionsForm& f) { return std::to_string(f.printDialog); }, "1", "no"},
    {"PrintDialog", "", [](const OptionsForm& f) { return std::to_string(f.printDialog); }, "0", "yes"},
    {"NoAutoModifyMsg", "yes", [](const OptionsForm& f) { return std::to_string(f.changeDialog); }, "1", "yes"},
    {"NoAutoModifyMsg", "", [](const OptionsForm& f) { return std::to_string(f.changeDialog); }, "0", "no"},
    {"ReportTotalTrailer", "no", [](const OptionsForm& f) { return std::to_string(f.totals); }, "0", "no"},
    {"ReportTotalTrailer", "", [](const OptionsForm& f) { return std::to_string(f.totals); }, "1", "yes"},
    {"InterpretFuelCostsAs", " Business ", [](const OptionsForm& f) { return std::to_string(f.fuelCostsBusiness); },
     "1", "Business"},
    {"InterpretFuelCostsAs", "", [](const OptionsForm& f) { return std::to_string(f.fuelCostsBusiness); }, "0", "Prive"},
    {"InterpretFuelCostsAs", "Both", [](const OptionsForm& f) { return std::to_string(f.fuelCostsBusiness); }, "0",
     "Prive"},
};

TEST_F(OptionsFormTest, EveryControlShowsItsStoredValueAndOkStoresItAgain)
{
    for (const ControlCase& c : kControlCases) {
        SCOPED_TRACE(std::string(c.key) + "=\"" + c.stored + "\"");
        // Clears the whole section before each row so a value stored by an earlier row cannot
        // change what this row loads.
        DeleteOdavoSetting(kSettingsSection);
        SaveRegistryOdavoSetting(c.key, c.stored);
        const OptionsForm form = LoadOptionsForm(dates);
        EXPECT_EQ(c.shown(form), c.shownExpected);
        // An untouched OK must store the normalised value, e.g. "Yes" comes back as "no" and "
        // Business " as "Business".
        ASSERT_TRUE(ConfirmOptionsForm(form).closed);
        EXPECT_EQ(GetRegistryOdavoSetting(c.key), c.storedAgain);
    }
    // No row, not even an out-of-range number, may raise a message on load or on an untouched OK.
    EXPECT_TRUE(presenter.messages().empty());
}

TEST_F(OptionsFormTest, ReportTypeIsStoredOnlyWithTheAutomaticReport)
{
    SaveOdavoValues({{kSettingsSection, "AutoReport", "yes"}, {kSettingsSection, "AutoReportType", "prevmonth"}});
    OptionsForm form = LoadOptionsForm(dates);
    // "prevmonth" loads as index 1; index 0 is stored as "currmonth".
    EXPECT_EQ(form.autoReportType, 1);
    form.autoReportType = 0;
    ASSERT_TRUE(ConfirmOptionsForm(form).closed);
    EXPECT_EQ(GetRegistryOdavoSetting("AutoReportType"), "currmonth");
    // With AutoReport off the type keeps its last stored value, so setting it to 1 here does not
    // reach the settings.
    form.autoReport = false;
    form.autoReportType = 1;
    ASSERT_TRUE(ConfirmOptionsForm(form).closed);
    EXPECT_EQ(GetRegistryOdavoSetting("AutoReport"), "no");
    EXPECT_EQ(GetRegistryOdavoSetting("AutoReportType"), "currmonth");
}

TEST_F(OptionsFormTest, UpdateCheckLivesInTheMachineKey)
{
    // A number 0 and an unreadable text value both load as on, and 1 as off; the loop then flips
    // the box, so OK stores 1 for a box that was on and 0 for one that was off.
    const struct {
        const char* value;
        int type;
        bool on;
    } cases[] = {{"0", kMachineNumber, true}, {"1", kMachineNumber, false}, {"rommel", kMachineText, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(WriteMachineValue(MachineRoot::LocalMachine, kMachineSettingsKey, "AutoCheckUpdate", c.value, c.type));
        OptionsForm form = LoadOptionsForm(dates);
        EXPECT_EQ(form.autoCheckUpdate, c.on);
        form.autoCheckUpdate = !form.autoCheckUpdate;
        ASSERT_TRUE(ConfirmOptionsForm(form).closed);
        EXPECT_EQ(ReadMachineNumber(MachineRoot::LocalMachine, kMachineSettingsKey, "AutoCheckUpdate"), c.on ? 1 : 0);
    }
    // With the machine value gone the check defaults to on.
    DeleteMachineValue(MachineRoot::LocalMachine, kMachineSettingsKey, "AutoCheckUpdate");
    EXPECT_TRUE(LoadOptionsForm(dates).autoCheckUpdate);
}

TEST_F(OptionsFormTest, BoxesAreCheckedInOrderAndANumberOutOfRangeIsRefused)
{
    // Ranges are 1 to 12 for km depth, 1 to 50 for fuel tolerance and 1 to 12 for old-data months,
    // and spaces around a number are dropped when stored. Boxes are checked km, fuel, old, and
    // only the first failing one is reported, so "abc", "x", "y" names km alone. A whole number
    // out of range, however large, gets the out-of-range message. Anything else, including "0",
    // "-4", "2.5", "2,5" and an empty box, gets that box's invalid message.
    const struct {
        const char* km;
        const char* fuel;
        const char* old;
        std::string message;  // empty: accepted
        const char* storedKm;
        const char* storedFuel;
        const char* storedOld;
    } cases[] = {
        {"12", "50", "12", "", "12", "50", "12"},
        {" 2", " 20", "1", "", "2", "20", "1"},
        {"20", "200", "99", NumberBoxOutOfRangeMessage(OptionsNumberBox::KmDepth, "20"), nullptr, nullptr, nullptr},
        {"36", "1", "12", NumberBoxOutOfRangeMessage(OptionsNumberBox::KmDepth, "36"), nullptr, nullptr, nullptr},
        {"2", "51", "99", NumberBoxOutOfRangeMessage(OptionsNumberBox::FuelTolerance, "51"), nullptr, nullptr,
         nullptr},
        {"2", "20", " 13 ", NumberBoxOutOfRangeMessage(OptionsNumberBox::OldDataMonths, " 13 "), nullptr, nullptr,
         nullptr},
        {"abc", "x", "y", KmDepthInvalidMessage(), nullptr, nullptr, nullptr},
        {"", "20", "2", KmDepthInvalidMessage(), nullptr, nullptr, nullptr},
        {"0", "20", "2", KmDepthInvalidMessage(), nullptr, nullptr, nullptr},
        {"2.5", "20", "2", KmDepthInvalidMessage(), nullptr, nullptr, nullptr},
        {"-4", "20", "2", KmDepthInvalidMessage(), nullptr, nullptr, nullptr},
        {"2", "2,5", "2", FuelToleranceInvalidMessage(), nullptr, nullptr, nullptr},
        {"2", "", "2", FuelToleranceInvalidMessage(), nullptr, nullptr, nullptr},
        {"2", "20", "twee", OldDataMonthsInvalidMessage(), nullptr, nullptr, nullptr},
        {"99999999999999999999999", "1", "1",
         NumberBoxOutOfRangeMessage(OptionsNumberBox::KmDepth, "99999999999999999999999"), nullptr, nullptr,
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.km) + "|" + c.fuel + "|" + c.old);
        // Reseeds 3, 30 and 3 every round so the refused rows can prove VerifyKm kept "3".
        SaveOdavoValues({{kSettingsSection, "VerifyKm", "3"}, {kSettingsSection, "VerifyFuelUse", "30"},
                         {kSettingsSection, "VerifyOldData", "3"}});
        // Cleared per row so the message count covers this confirm only.
        presenter.clear();
        OptionsForm form = LoadOptionsForm(dates);
        form.kmDepth = c.km;
        form.fuelTolerance = c.fuel;
        form.oldDataMonths = c.old;
        const OptionsSaveResult result = ConfirmOptionsForm(form);
        if (c.message.empty()) {
            EXPECT_TRUE(result.closed);
            EXPECT_TRUE(presenter.messages().empty());
            EXPECT_EQ(GetRegistryOdavoSetting("VerifyKm"), c.storedKm);
            EXPECT_EQ(GetRegistryOdavoSetting("VerifyFuelUse"), c.storedFuel);
            EXPECT_EQ(GetRegistryOdavoSetting("VerifyOldData"), c.storedOld);
        } else {
            EXPECT_FALSE(result.closed);
            ASSERT_EQ(presenter.messages().size(), 1u);
            EXPECT_EQ(presenter.last().text, c.message);
            EXPECT_EQ(presenter.last().icon, kIconInformation);
            EXPECT_EQ(GetRegistryOdavoSetting("VerifyKm"), "3");  // nothing stored
        }
    }
    // The message texts are pinned word for word, CRLF breaks included.
    EXPECT_EQ(KmDepthInvalidMessage(),
              "De ingevoerde diepte voor kilometer controle is ongeldig.\r\n\r\nOplossing:\r\n-Controleer of er geen "
              "vreemde tekens in staan (alleen getallen zijn toegestaan).\r\n-Controleer of de diepte tussen "
              "(inclusief) 1 en 12 ligt.");
    EXPECT_EQ(NumberBoxOutOfRangeMessage(OptionsNumberBox::KmDepth, "20"),
              "De ingevoerde zoekdiepte voor de kilometercontrole (20) ligt buiten de grenzen.\r\n\r\nOplossing:\r\n"
              "-Vul een getal in van 1 tot en met 12 maanden.");
    EXPECT_EQ(NumberBoxOutOfRangeMessage(OptionsNumberBox::FuelTolerance, "60"),
              "De ingevoerde verbruiks-tolerantie (60) ligt buiten de grenzen.\r\n\r\nOplossing:\r\n"
              "-Vul een getal in van 1 tot en met 50 procent.");
    // The box text " 13 " appears trimmed as (13) inside the message.
    EXPECT_EQ(NumberBoxOutOfRangeMessage(OptionsNumberBox::OldDataMonths, " 13 "),
              "De ingevoerde tolerantie voor te oude gegevens (13) ligt buiten de grenzen.\r\n\r\nOplossing:\r\n"
              "-Vul een getal in van 1 tot en met 12 maanden.");
}

TEST_F(OptionsFormTest, SwitchingChecksOffStoresZeroAndOnFillsTheStoredOrDefaultValue)
{
    // A stored fuel tolerance of 60 is out of range, so that check loads switched off with an
    // empty box.
    SaveOdavoValues({{kSettingsSection, "VerifyKm", "7"}, {kSettingsSection, "VerifyFuelUse", "60"},
                     {kSettingsSection, "VerifyOldData", "5"}});
    OptionsForm form = LoadOptionsForm(dates);
    // Switching off empties the box; switching on again brings back the stored 7.
    SetVerifyKm(form, false);
    EXPECT_EQ(form.kmDepth, "");
    SetVerifyKm(form, true);
    EXPECT_EQ(form.kmDepth, "7");
    // With no usable stored value, switching on fills the default " 20", leading space included,
    // and OK stores it trimmed as "20".
    SetVerifyFuelUse(form, true);
    EXPECT_EQ(form.fuelTolerance, " 20");
    // Off is stored as "0", which a later load reads as off.
    SetVerifyOldData(form, false);
    ASSERT_TRUE(ConfirmOptionsForm(form).closed);
    EXPECT_EQ(GetRegistryOdavoSetting("VerifyOldData"), "0");
    EXPECT_EQ(GetRegistryOdavoSetting("VerifyFuelUse"), "20");
    EXPECT_FALSE(LoadOptionsForm(dates).verifyOldData);
    // Switching on again now fills " 2", not the 5 loaded earlier.
    SetVerifyOldData(form, true);
    EXPECT_EQ(form.oldDataMonths, " 2");
}

TEST_F(OptionsFormTest, ArrowsStayWithinTheirLimits)
{
    const struct {
        OptionsNumberBox box;
        const char* text;
        bool up;
        const char* result;
    } cases[] = {
        {OptionsNumberBox::KmDepth, "11", true, "12"},     {OptionsNumberBox::KmDepth, "12", true, "12"},
        {OptionsNumberBox::KmDepth, "1", false, "1"},      {OptionsNumberBox::KmDepth, "abc", true, "1"},
        {OptionsNumberBox::FuelTolerance, "49", true, "50"}, {OptionsNumberBox::FuelTolerance, "50", true, "50"},
        {OptionsNumberBox::FuelTolerance, " 20", false, "19"}, {OptionsNumberBox::FuelTolerance, "1", false, "1"},
        {OptionsNumberBox::OldDataMonths, "12", true, "12"},  {OptionsNumberBox::OldDataMonths, "2", false, "1"},
        {OptionsNumberBox::OldDataMonths, "", false, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StepNumberBox(c.box, c.text, c.up), c.result) << c.text << (c.up ? " up" : " down");
}

TEST_F(OptionsFormTest, NextBackupDateStepsFromTheLastBackupAndNeverLiesBeforeToday)
{
    // Today with a two-digit year, as the form holds it; results come back with four-digit years.
    const DateRecord today{15, 3, 4};
    // An empty or unreadable last backup counts from today, and an empty interval acts as a week.
    // A month after 31/03/04 lands on 1 May because April has 30 days. A month after 31/01/04
    // lands before today, so today is returned. "31/02/04" is no date and is treated like a
    // missing one, giving today plus a week.
    const struct {
        const char* interval;
        const char* last;
        DateRecord expected;
    } cases[] = {
        {"dag", "", {16, 3, 2004}},         {"week", "", {22, 3, 2004}},        {"", "", {22, 3, 2004}},
        {"maand", "", {15, 4, 2004}},       {"maand", "31/03/04", {1, 5, 2004}}, {"maand", "31/01/04", {15, 3, 2004}},
        {"week", "14/03/04", {21, 3, 2004}}, {"dag", "31/12/04", {1, 1, 2005}},  {"week", "zz/zz/zz", {22, 3, 2004}},
        {"week", "31/02/04", {22, 3, 2004}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextBackupDate(c.interval, c.last, today), c.expected) << c.interval << " " << c.last;
}

TEST_F(OptionsFormTest, BackupLabelsAndTheRememberedNextDate)
{
    // A remembered NextBackup is shown as stored, rewritten with the "-" separator, while the
    // automatic backup stays on.
    SaveOdavoValues({{kSettingsSection, "AutoBackup", "yes"}, {kSettingsSection, "NextBackup", "20/05/04"},
                     {kSettingsSection, "LastBackup", "01/02/04"}, {kSettingsSection, "BackupInterval", "week"}});
    OptionsForm form = LoadOptionsForm(dates);
    EXPECT_EQ(NextBackupLabel(form, dates), "20-05-04");
    EXPECT_EQ(form.lastBackup, "01-02-04");
    // Off shows "geen"; switching on again brings back the remembered 20-05-04 rather than a new
    // date.
    SetAutoBackup(form, false, dates);
    EXPECT_EQ(NextBackupLabel(form, dates), "geen");
    SetAutoBackup(form, true, dates);
    EXPECT_EQ(NextBackupLabel(form, dates), "20-05-04");
    // Interval 0 is "dag", so the next date is worked out again from the last backup of 01/02/04.
    SetBackupInterval(form, 0, dates);
    EXPECT_EQ(NextBackupLabel(form, dates), "15-03-04");  // a day after the last backup lies before today
    // OK stores the shown date with the stored format's "/" separator, and stores an empty
    // NextBackup once the backup is off.
    ASSERT_TRUE(ConfirmOptionsForm(form).closed);
    EXPECT_EQ(GetRegistryOdavoSetting("NextBackup"), "15/03/04");
    SetAutoBackup(form, false, dates);
    ASSERT_TRUE(ConfirmOptionsForm(form).closed);
    EXPECT_EQ(GetRegistryOdavoSetting("NextBackup"), "");

    SaveOdavoValues({{kSettingsSection, "AutoBackup", "yes"}, {kSettingsSection, "NextBackup", "ab/cd/ef"},
                     {kSettingsSection, "LastBackup", "kapot"}, {kSettingsSection, "BackupInterval", "week"}});
    // With unreadable stored dates, the last backup shows "onbekend" and the next one is today
    // plus a week, 22-03-04.
    form = LoadOptionsForm(dates);
    EXPECT_EQ(form.lastBackup, "onbekend");
    EXPECT_EQ(NextBackupLabel(form, dates), "22-03-04");
}

TEST_F(OptionsFormTest, BackupFolderIsMadeWhenMissingKeptAsWrittenAndAFailureDoesNotStopOk)
{
    // Two missing levels, one with spaces in its name, must both be made.
    const fs::path folder = env.root() / "Back-ups van mij" / "nieuweMap";
    SaveRegistryOdavoSetting("BackupFolder", folder.string());
    ASSERT_TRUE(ConfirmOptionsForm(LoadOptionsForm(dates)).closed);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(GetRegistryOdavoSetting("BackupFolder"), folder.string());
    EXPECT_TRUE(presenter.messages().empty());

    // A file where a folder is needed makes the folder below it impossible to create.
    std::ofstream(env.root() / "een bestand") << "x";
    const fs::path impossible = env.root() / "een bestand" / "map";
    SaveRegistryOdavoSetting("BackupFolder", impossible.string());
    OptionsForm form = LoadOptionsForm(dates);
    // A changed splash setting shows whether OK went on after the folder failure.
    form.splashScreen = true;
    ASSERT_TRUE(ConfirmOptionsForm(form).closed);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, BackupFolderNotMadeMessage(impossible.string()));
    EXPECT_EQ(GetRegistryOdavoSetting("SplashScreen"), "yes");  // the rest of OK still ran

    // Without a stored folder the form offers the program folder's Backup, and after cancelling
    // the setting holds that path.
    DeleteOdavoValue(kSettingsSection, "BackupFolder");
    EXPECT_EQ(LoadOptionsForm(dates).backupFolder, (env.programFolder() / "Backup").string());
    CancelOptionsForm();
    EXPECT_EQ(GetRegistryOdavoSetting("BackupFolder"), (env.programFolder() / "Backup").string());
}

TEST_F(OptionsFormTest, AnUnwritableBackupFolderIsToldAndOkGoesOn)
{
    // Permission bits do not stop root, so the write failure this test needs cannot happen there.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder";
    const fs::path folder = env.root() / "alleen lezen";
    fs::create_directories(folder);
    // Read and enter only, so the folder exists but nothing can be written in it.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    SaveRegistryOdavoSetting("BackupFolder", folder.string());
    EXPECT_TRUE(ConfirmOptionsForm(LoadOptionsForm(dates)).closed);
    // Write access comes back before any assertion, so the folder is writable again whatever the
    // checks find.
    fs::permissions(folder, fs::perms::owner_all);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, BackupFolderNotWritableMessage(folder.string()));
}

TEST_F(OptionsFormTest, DateFormatEntriesAndExample)
{
    // Entry 0 is day, month, year and entry 5 is year, month, day, each joined by the given
    // separator. The example fills today into the chosen entry, so entry 4 (year, day, month)
    // gives 04-15-03.
    EXPECT_EQ(DateFormatEntry(0, "-"), "dd-MM-yy");
    EXPECT_EQ(DateFormatEntry(5, "."), "yy.MM.dd");
    EXPECT_EQ(DateFormatExample(0, dates), "15-03-04");
    EXPECT_EQ(DateFormatExample(4, dates), "04-15-03");
    EXPECT_EQ(KmVerifyCaption(true), "&Milage");
}

}  // namespace
}  // namespace odavo
