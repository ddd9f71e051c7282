/*
 * Runs the start-up sequence through RunStartWindow against FakeUi, which records each window
 * request as a text tag and acts for the user in the folder windows, while the test presenter
 * captures every message. Each StartupTest clears the active vehicle and data folder around the
 * test, builds a profile through the settings helpers, calls start() with command-line text, and
 * then checks the recorded tags, messages, log lines, settings and vehicle files. Helpers that
 * start-up relies on are also checked directly, such as command-line parsing, revision reading,
 * data-folder list pruning, the backup schedule and the euro changeover. A parameterised suite
 * ends the session at each question start-up can ask, and checks that start-up leaves the next
 * start's settings and the vehicle's files unchanged.
 */
#include "shell/startup.h"

#include "foundation/ini_file.h"
#include "foundation/log.h"
#include "currency/euro_conversion.h"
#include "foundation/folder_lock.h"
#include "foundation/paths.h"
#include "foundation/program_end.h"
#include "foundation/program_settings.h"
#include "foundation/recent_list.h"
#include "foundation/settings.h"
#include "scripted_presenter.h"
#include "store/active_vehicle.h"
#include "store/conversions.h"
#include "store/fuel_record.h"
#include "store/open_vehicle.h"
#include "store/trip_conversion.h"
#include "store/vehicle_config.h"
#include "test_env.h"
#include "vehicles/new_vehicle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace odavo {
namespace {
namespace fs = std::filesystem;

// Records what start-up asks of its windows; the folder windows act as a
// user would through the core functions they call.
class FakeUi : public StartupUi {
public:
    // Every request in the order it came, across all start() calls of a test until cleared; tests
    // compare exact tags, so a changed tag text breaks the counts.
    std::vector<std::string> calls;
    // Runs inside chooseFirstDataFolder in place of the user; when unset, the first-start window
    // chooses no folder.
    std::function<void()> onFirstFolder;
    // Gives the user's answer to the folder chooser; when unset, every chooser is cancelled.
    std::function<FolderChoice(FolderChooserMode, const std::string&)> onChooser;
    // Runs after the tag is recorded, so a step that throws still shows up in calls and in
    // count().
    std::function<void(const std::string&)> hook;  // may throw to simulate a failing step

    // The tag is pushed before the hook runs, so a hook that calls count() already sees the
    // current request; the folder-error test relies on this to throw at the second caption.
    void note(const std::string& call)
    {
        calls.push_back(call);
        if (hook)
            hook(call);
    }
    // Counts exact matches only; a tag with extra text after the same prefix is not counted.
    int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

    void showStartWindow() override { note("showStartWindow"); }
    void hideStartWindow() override { note("hideStartWindow"); }
    void showMainWindow() override { note("showMainWindow"); }
    // Tag is "caption:" plus the text, e.g. "caption:Odavo Lite" for the window title.
    void setCaption(const std::string& caption) override { note("caption:" + caption); }
    void setMenusEnabled(bool enabled) override { note(enabled ? "menusOn" : "menusOff"); }
    void showRemovalOptions() override { note("removalOptions"); }
    void placeAndShowMainWindow() override { note("place"); }
    void setToolbarShown(bool shown) override { note(shown ? "toolbarOn" : "toolbarOff"); }
    // The tag is recorded first, so a test can see the window was asked for even when the callback
    // chooses nothing.
    void chooseFirstDataFolder() override
    {
        note("firstFolder");
        if (onFirstFolder)
            onFirstFolder();
    }
    // The tag joins the mode's text and the description, so tests can tell an EXISTING chooser
    // with kExistingFolderDescription from any other.
    FolderChoice chooseDataFolder(FolderChooserMode mode, const std::string& description) override
    {
        note("chooser:" + FolderChooserModeText(mode) + ":" + description);
        return onChooser ? onChooser(mode, description) : FolderChoice::Cancelled;
    }
    // Uses VehicleCaption() at the moment of the call, so the tag shows whether a vehicle was open
    // then, e.g. "caption:Odavo Lite - VW Polo [actief]".
    void updateCaptionAndStatus() override { note("caption:" + VehicleCaption()); }
    void enableMenusForState() override { note("menusForState"); }
    // Fixed answer that the first-run test expects to find stored as WinDefPrinter.
    std::string defaultPrinterName() override { return "PDF"; }
    void showVehicleInformation() override { note("vehicleInfo"); }
};

class StartupTest : public ::testing::Test {
protected:
    // The active vehicle and data folder live outside the fixture, so they are cleared both before
    // and after each test to keep one test's vehicle from leaking into the next.
    void SetUp() override
    {
        ClearActiveVehicleFields();
        SetActiveDataFolder({});
    }
    void TearDown() override
    {
        ClearActiveVehicleFields();
        SetActiveDataFolder({});
    }

    // A profile that has run this revision before, with data folder and vehicle.
    void knownProfile(const std::string& vehicle = "golf")
    {
        // The defaults go first so that the folder and vehicle written after them are the ones
        // kept.
        WriteFirstRunDefaults();
        SaveRegistryOdavoSetting("CarFolder", env.dataFolder().string());
        SaveRegistryOdavoSetting("ActiveCar", vehicle);
    }

    // Builds the vehicle files on disk and then removes everything creating them left behind
    // (active vehicle, data folder, settings section, program ini, log), so the test starts from a
    // profile that has not run yet.
    void makeVehicle(const fs::path& folder, const std::string& name, const std::string& description)
    {
        NewVehicleInput in;
        in.shortName = name;
        in.fullName = description;
        in.licencePlate = "ab-12-cd";
        in.owner = "Jan";
        // ASSERT_TRUE in a helper only returns from the helper; the calling test goes on.
        ASSERT_TRUE(CreateNewVehicle(folder, in).created);
        ClearActiveVehicleFields();
        SetActiveDataFolder({});
        DeleteOdavoSetting(kSettingsSection);
        fs::remove(ProgramIniFile());
        fs::remove(LogFile());
    }

    // Read fresh on each call, so a check sees the lines written up to that point.
    std::string log() { return test::ReadAll(LogFile()); }

    // Parses the text as the program would, so spacing and case rules apply here too; the same ui
    // collects calls across repeated starts.
    StartupResult start(const std::string& arguments = "")
    {
        return RunStartWindow(ParseCommandLine(arguments), ui);
    }

    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    FakeUi ui;
};

TEST(CommandLineTest, WholeTextDecidesTheMode)
{
    // Only the whole trimmed text counts: surrounding spaces are allowed, but an extra argument or
    // upper case gives Normal.
    EXPECT_EQ(ParseCommandLine("-checkonly").mode, StartMode::CheckOnly);
    EXPECT_EQ(ParseCommandLine("  -checkonly ").mode, StartMode::CheckOnly);
    EXPECT_EQ(ParseCommandLine("-checkonly -x").mode, StartMode::Normal);
    EXPECT_EQ(ParseCommandLine("-CHECKONLY").mode, StartMode::Normal);
    EXPECT_EQ(ParseCommandLine("-uninstall").mode, StartMode::Uninstall);
    // Arguments are joined with one space, and everything after "=" is the rest, so the space in
    // "my cars" survives the round trip.
    EXPECT_EQ(JoinArguments({"-checkonly", "-x"}), "-checkonly -x");
    CommandLine load = ParseCommandLine(JoinArguments({"-loadcar=/data/my cars#golf"}));
    EXPECT_TRUE(load.loadCar);
    EXPECT_EQ(load.loadCarRest, "/data/my cars#golf");
    // The split is at the first "#": "/a#b#c" gives folder "/a" and vehicle "b#c"; text without
    // "#" gives no target.
    auto target = SplitLoadCar("/a#b#c");
    ASSERT_TRUE(target);
    EXPECT_EQ(target->folder, "/a");
    EXPECT_EQ(target->vehicle, "b#c");
    EXPECT_FALSE(SplitLoadCar("/a/b"));
}

TEST_F(StartupTest, FirstRunWritesDefaultsAndAsksForAFolder)
{
    // The apostrophe and space in the folder name must survive being stored and read back.
    const fs::path chosen = env.root() / "Mijn auto's";
    // Acts as the user confirming a folder; ASSERT_TRUE here only leaves the lambda.
    ui.onFirstFolder = [&] { ASSERT_TRUE(ConfirmDataFolderScope(chosen)); };
    StartupResult r = start();
    EXPECT_FALSE(r.exit);
    EXPECT_TRUE(presenter.messages().empty());
    EXPECT_EQ(ui.count("firstFolder"), 1);
    EXPECT_EQ(ui.count("showStartWindow"), 1);
    EXPECT_EQ(ui.count("showMainWindow"), 1);
    EXPECT_EQ(ui.count("menusOn"), 1);
    EXPECT_EQ(ui.calls.front(), "showStartWindow");
    // Every first-run default is there.
    for (const OdavoValue& v : FirstRunDefaults()) {
        if (v.key != "ActiveCar") {
            EXPECT_EQ(GetOdavoValue(v.section, v.key), v.value) << v.key;
        }
    }
    // A first run stores the update day and the printer name FakeUi reports along with the chosen
    // folder.
    EXPECT_EQ(GetRegistryOdavoSetting("VersionUpdate"), "15/03/2004");
    EXPECT_EQ(GetRegistryOdavoSetting("CarFolder"), chosen.string());
    EXPECT_EQ(GetRegistryOdavoSetting("WinDefPrinter"), "PDF");
    EXPECT_EQ(ActiveDataFolder(), chosen);
    EXPECT_FALSE(IsVehicleActive());
    EXPECT_EQ(ui.calls.back(), "showMainWindow");
    EXPECT_EQ(ui.count("caption:Odavo Lite"), 2);  // the window's title and the state without a vehicle
    EXPECT_EQ(ui.count("toolbarOn"), 1);
}

TEST_F(StartupTest, FirstRunWithoutAChoiceAsksAgainAndMayEnd)
{
    // No first-folder callback is set, so the first-start window picks nothing; start-up then
    // explains and opens the chooser, where this answer ends the program.
    ui.onChooser = [&](FolderChooserMode, const std::string&) { return FolderChoice::QuitProgram; };
    StartupResult r = start();
    EXPECT_TRUE(r.exit);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, "Odavo heeft geen map gevonden om de gegevens in te plaatsen. "
                                     "U dient deze nu te selecteren.");
    EXPECT_EQ(presenter.last().icon, kIconInformation);
    EXPECT_EQ(ui.count(std::string("chooser:EXISTING:") +
                       "U dient hier de map selecteren waar Odavo de door u ingevoerde gegevens bewaart."),
              1);
    // Quitting in the chooser ends start-up before any main window.
    EXPECT_EQ(ui.count("showMainWindow"), 0);
}

TEST_F(StartupTest, LoadCarWithAnExistingFolderOpensThatVehicle)
{
    const fs::path other = env.root() / "elders";
    fs::create_directories(other);
    // The vehicle lives outside the profile's folder, so only the command line can lead start-up
    // to it.
    makeVehicle(other, "polo", "VW Polo");
    knownProfile("golf");
    StartupResult r = start("-loadcar=" + other.string() + "#polo");
    EXPECT_FALSE(r.exit);
    EXPECT_TRUE(presenter.messages().empty());
    // The log gets an information line naming folder and vehicle in brackets, e.g.
    // "[/…/elders][polo]".
    EXPECT_NE(log().find("Informatie"), std::string::npos);
    EXPECT_NE(log().find("-loadcar: [" + other.string() + "][polo]"), std::string::npos);
    EXPECT_EQ(ActiveVehicle().name, "polo");
    EXPECT_EQ(ActiveDataFolder(), other);
    // The command line's folder and vehicle replace the stored ones, so the next start opens them
    // too.
    EXPECT_EQ(GetRegistryOdavoSetting("CarFolder"), other.string());
    EXPECT_EQ(GetRegistryOdavoSetting("ActiveCar"), "polo");
    EXPECT_EQ(ui.count("caption:Odavo Lite - VW Polo [actief]"), 1);
}

TEST_F(StartupTest, LoadCarOnAFreshProfileNeedsNoFolderChoice)
{
    // makeVehicle leaves the profile fresh, so this is a first run whose folder comes from the
    // command line.
    makeVehicle(env.dataFolder(), "demo", "Demo");
    StartupResult r = start("-loadcar=" + env.dataFolder().string() + "#demo");
    EXPECT_FALSE(r.exit);
    EXPECT_EQ(ui.count("firstFolder"), 0);
    EXPECT_TRUE(presenter.messages().empty());
    EXPECT_EQ(ActiveVehicle().name, "demo");
    // The first-run defaults are still written even though no folder was asked for.
    EXPECT_EQ(GetRegistryOdavoSetting("Version"), "2.5.423");
    EXPECT_EQ(GetRegistryOdavoSetting("Toolbar"), "yes");
    EXPECT_EQ(GetRegistryOdavoSetting("VersionUpdate"), "15/03/2004");
}

TEST_F(StartupTest, LoadCarWithAMissingFolderOnlyLogs)
{
    makeVehicle(env.dataFolder(), "golf", "VW Golf");
    knownProfile("golf");
    // The folder does not exist, so the argument is only logged as a warning with the raw text
    // between brackets.
    const std::string rest = (env.root() / "weg").string() + "#polo";
    start("-loadcar=" + rest);
    EXPECT_NE(log().find("Waarschuwing"), std::string::npos);
    EXPECT_NE(log().find("-loadcar parameter niet gevonden: [" + rest + "]"), std::string::npos);
    // A failed -loadcar leaves the stored folder and vehicle in force.
    EXPECT_EQ(GetRegistryOdavoSetting("CarFolder"), env.dataFolder().string());
    EXPECT_EQ(ActiveVehicle().name, "golf");

    // A rest without "#" is ignored without a line.
    ClearActiveVehicleFields();
    fs::remove(LogFile());
    start("-loadcar=" + env.dataFolder().string());
    EXPECT_EQ(log().find("-loadcar"), std::string::npos);
}

TEST_F(StartupTest, BadVehicleNamesAreNoVehicle)
{
    // A real vehicle right beside the data folder that "../x" would reach.
    makeVehicle(env.root(), "x", "Buiten de map");
    const std::string outside = test::ReadAll(env.root() / "x" / "x.ini");
    // Parent references, a bare root, path separators of both kinds and a 25-character name.
    const std::string names[] = {"../x", "/", "..", "a/b", std::string(25, 'a'), "a\\b"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ClearActiveVehicleFields();
        fs::remove(LogFile());
        // The bad name is stored as the active vehicle in the settings.
        knownProfile(name);
        StartupResult r = start();
        EXPECT_FALSE(r.exit);
        EXPECT_FALSE(IsVehicleActive());
        // Start-up wipes the stored bad name rather than trying it again at the next start.
        EXPECT_EQ(GetRegistryOdavoSetting("ActiveCar"), "");
        EXPECT_NE(log().find("Waarschuwing"), std::string::npos);
        // The warning quotes the rejected name in brackets so the log shows what was refused.
        EXPECT_NE(log().find("[" + name + "]"), std::string::npos);
        EXPECT_EQ(ui.calls.back(), "showMainWindow");

        // The same names from the command line.
        ClearActiveVehicleFields();
        fs::remove(LogFile());
        const std::string rest = env.dataFolder().string() + "#" + name;
        start("-loadcar=" + rest);
        EXPECT_FALSE(IsVehicleActive());
        // From the command line the same names give the not-found warning with the whole argument
        // text.
        EXPECT_NE(log().find("-loadcar parameter niet gevonden: [" + rest + "]"), std::string::npos);
    }
    // And from Odavo.ini.
    ClearActiveVehicleFields();
    // An empty ActiveCar leaves Odavo.ini's CurrentVehicle as the only name offered.
    knownProfile("");
    WriteOdavoIniBackup("CurrentVehicle", "../x");
    start();
    EXPECT_FALSE(IsVehicleActive());
    // The file outside the data folder is byte-for-byte unchanged, so nothing was written through
    // "../x".
    EXPECT_EQ(test::ReadAll(env.root() / "x" / "x.ini"), outside);
    EXPECT_TRUE(presenter.messages().empty());
}

TEST_F(StartupTest, StoredFolderThatIsGoneAsksForAnother)
{
    knownProfile("golf");
    // The stored folder points at a path that does not exist.
    SaveRegistryOdavoSetting("CarFolder", (env.root() / "usb-stick").string());
    const fs::path chosen = env.root() / "nieuw";
    fs::create_directories(chosen);
    // Accepts the new folder as the user would through the chooser's core call, and reports it as
    // chosen.
    ui.onChooser = [&](FolderChooserMode mode, const std::string&) {
        EXPECT_TRUE(AcceptChosenFolder(mode, chosen));
        return FolderChoice::Chosen;
    };
    StartupResult r = start();
    EXPECT_FALSE(r.exit);
    ASSERT_GE(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.messages()[0].text, NoDataFolderMessage());
    EXPECT_EQ(presenter.messages()[0].icon, kIconInformation);
    EXPECT_EQ(ui.count(std::string("chooser:EXISTING:") + kExistingFolderDescription), 1);
    EXPECT_EQ(GetRegistryOdavoSetting("CarFolder"), chosen.string());
    EXPECT_EQ(ActiveDataFolder(), chosen);
    // golf is not in the new folder: the opening says so and no vehicle is open.
    ASSERT_EQ(presenter.messages().size(), 2u);
    EXPECT_EQ(presenter.messages()[1].text, MissingVehicleFolderMessage("golf"));
    EXPECT_FALSE(IsVehicleActive());
    // The list of data folders holds only the new folder; the gone one is not added.
    EXPECT_EQ(ReadRecentList(kCarFolderMruSection), std::vector<std::string>{chosen.string()});
}

TEST_F(StartupTest, OlderRevisionRemovesObsoleteSettings)
{
    knownProfile("");
    // Revision 378 is older than the running revision, so this start runs the upgrade step.
    SaveOdavoValues({{"Settings", "Version", "2.5.378"},
                     {"Settings", "ShowBoekwaarden", "yes"},
                     {"Settings", "RecordChangeWarning", "yes"},
                     {"Settings", "WindowPositions", "1"},
                     {"Settings", "InterpretFuelCostsAs", "Both"},
                     {"Settings", "VersionUpdate", "01/01/2003"}});
    start();
    for (const char* key : {"ShowBoekwaarden", "RecordChangeWarning", "WindowPositions"}) {
        bool present = false;
        for (const auto& [k, v] : OdavoSectionValues("Settings"))
            present = present || k == key;
        EXPECT_FALSE(present) << key;
    }
    // The old value "Both" is rewritten to "Prive" by the upgrade.
    EXPECT_EQ(GetRegistryOdavoSetting("InterpretFuelCostsAs"), "Prive");
    EXPECT_EQ(GetRegistryOdavoSetting("VersionUpdate"), "15/03/2004");
    EXPECT_EQ(GetRegistryOdavoSetting("Version"), "2.5.423");
    EXPECT_EQ(GetRegistryOdavoSetting("Toolbar"), "yes");
    // The new VersionUpdate means no age reminder for the update itself.
    EXPECT_TRUE(presenter.messages().empty());

    // The same revision keeps them.
    SaveOdavoValues({{"Settings", "ShowBoekwaarden", "yes"}, {"Settings", "InterpretFuelCostsAs", "Both"}});
    start();
    EXPECT_EQ(GetRegistryOdavoSetting("ShowBoekwaarden"), "yes");
    EXPECT_EQ(GetRegistryOdavoSetting("InterpretFuelCostsAs"), "Both");
}

TEST_F(StartupTest, RevisionFromTheStoredVersion)
{
    // The expected values follow the last dot-separated part that reads as a number, e.g. "2.5.x"
    // gives 5; text without a number gives 0.
    EXPECT_EQ(StoredRevision("2.5.423"), 423);
    EXPECT_EQ(StoredRevision("2.5.378"), 378);
    EXPECT_EQ(StoredRevision("2.5.x"), 5);
    EXPECT_EQ(StoredRevision("abc"), 0);
    EXPECT_EQ(StoredRevision(""), 0);
}

TEST_F(StartupTest, VersionAgeReminderOncePerRevision)
{
    knownProfile("");
    // One day short of the reminder; the next date is one day past it.
    SaveRegistryOdavoSetting("VersionUpdate", "17/09/2003");  // 180 days ago
    start();
    EXPECT_TRUE(presenter.messages().empty());

    SaveRegistryOdavoSetting("VersionUpdate", "16/09/2003");  // 181 days ago
    start();
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, VersionAgeMessage());
    EXPECT_EQ(presenter.last().icon, kIconInformation);
    // The reminder is marked as shown per revision, so the same revision never shows it again.
    EXPECT_EQ(GetRegistryOdavoSetting("Msg_423_update"), "yes");

    presenter.clear();
    start();
    EXPECT_TRUE(presenter.messages().empty());

    // Damaged dates never show it (nor crash).
    DeleteOdavoValue("Settings", "Msg_423_update");
    for (const char* damaged : {"x", "31/02/2003", "//", "99/99/9999", "1/1/-32768"}) {
        SaveRegistryOdavoSetting("VersionUpdate", damaged);
        start();
        EXPECT_TRUE(presenter.messages().empty()) << damaged;
    }
}

TEST_F(StartupTest, CheckOnlyAndUninstallShowNoWindow)
{
    makeVehicle(env.dataFolder(), "golf", "VW Golf");
    knownProfile("golf");
    // A check-only start ends without any window and without saving the window placement.
    StartupResult r = start("-checkonly");
    EXPECT_TRUE(r.exit);
    EXPECT_FALSE(r.savePlacementAtExit);
    EXPECT_EQ(ui.count("showStartWindow"), 0);
    EXPECT_EQ(ui.count("place"), 0);
    EXPECT_EQ(ui.count("showMainWindow"), 0);
    EXPECT_EQ(ui.count("vehicleInfo"), 0);
    // Nor is the vehicle opened: its use is not recorded, and nothing (such
    // as the notice that the user's own program has it open) is asked.
    EXPECT_EQ(ReadIni("statistics", "DateModified", "", env.dataFolder() / "golf" / "golf.ini"), "");
    EXPECT_TRUE(presenter.messages().empty());

    ui.calls.clear();
    // An extra argument makes the whole text a normal start.
    r = start("-checkonly -x");
    EXPECT_FALSE(r.exit);
    EXPECT_EQ(ui.count("showMainWindow"), 1);

    ui.calls.clear();
    // Uninstall shows only the removal options and then ends.
    r = start("-uninstall");
    EXPECT_TRUE(r.exit);
    EXPECT_FALSE(r.savePlacementAtExit);
    EXPECT_EQ(ui.count("removalOptions"), 1);
    EXPECT_EQ(ui.count("showStartWindow"), 0);
    EXPECT_EQ(ui.count("showMainWindow"), 0);
}

TEST_F(StartupTest, CheckOnlyNeverAsksForAFolder)
{
    // Started at login on a fresh profile, or with a data folder that is gone.
    StartupResult r = start("-checkonly");
    EXPECT_TRUE(r.exit);
    EXPECT_EQ(ui.count("firstFolder"), 0);
    EXPECT_EQ(GetRegistryOdavoSetting("Version"), "2.5.423");

    knownProfile("golf");
    // A stored folder that is gone gives no message, no chooser and no vehicle in check-only mode.
    SaveRegistryOdavoSetting("CarFolder", (env.root() / "weg").string());
    r = start("-checkonly");
    EXPECT_TRUE(r.exit);
    EXPECT_TRUE(presenter.messages().empty());
    EXPECT_FALSE(IsVehicleActive());
    for (const std::string& call : ui.calls)
        EXPECT_FALSE(call.starts_with("chooser")) << call;
}

TEST_F(StartupTest, SplashScreenSettingIsObeyed)
{
    knownProfile("");
    // Only the start window depends on this setting; the main window still opens.
    SaveRegistryOdavoSetting("SplashScreen", "no");
    start();
    EXPECT_EQ(ui.count("showStartWindow"), 0);
    EXPECT_EQ(ui.count("showMainWindow"), 1);
}

TEST_F(StartupTest, DamagedConfigurationGivesTheReportAndNoVehicle)
{
    makeVehicle(env.dataFolder(), "golf", "VW Golf");
    knownProfile("golf");
    // A configuration that cannot be read at all.
    fs::remove(env.dataFolder() / "golf" / "golf.ini");
    fs::create_directory(env.dataFolder() / "golf" / "golf.ini");
    StartupResult r = start();
    EXPECT_FALSE(r.exit);
    EXPECT_FALSE(IsVehicleActive());
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_NE(presenter.last().text.find("Er is een fout opgetreden bij het inlezen van het voertuig."),
              std::string::npos);
    // Both captions show no vehicle: the title and the state after the failed open.
    EXPECT_EQ(ui.count("caption:Odavo Lite"), 2);
}

TEST_F(StartupTest, DamagedSettingsFileStartsAsAFirstRunAndKeepsItsLines)
{
    // The length is given explicitly so the leading NUL byte is written too; the text adds up to
    // 26 bytes.
    test::WriteAll(SettingsFile(), std::string("\x00\xff\x01garbage\r\n[Settings\r\n=\r\n", 26));
    const fs::path chosen = env.dataFolder();
    ui.onFirstFolder = [&] { ConfirmDataFolderScope(chosen); };
    StartupResult r = start();
    EXPECT_FALSE(r.exit);
    EXPECT_EQ(GetRegistryOdavoSetting("Version"), "2.5.423");
    // The damaged lines are still in the file after the defaults are added.
    EXPECT_NE(test::ReadAll(SettingsFile()).find("garbage"), std::string::npos);

    // A settings file that cannot be read at all: start-up goes on with the
    // defaults it cannot store, asks once and never loops.
    fs::remove(SettingsFile());
    // A directory in place of the settings file means no setting can be read or stored.
    fs::create_directory(SettingsFile());
    ui.calls.clear();
    ui.onChooser = [&](FolderChooserMode, const std::string&) { return FolderChoice::Chosen; };
    r = start();
    EXPECT_FALSE(r.exit);
    EXPECT_EQ(ui.count("firstFolder"), 1);
    // At most one chooser: with nothing stored, start-up must not keep asking in a loop.
    EXPECT_LE(ui.count(std::string("chooser:EXISTING:") + kExistingFolderDescription), 1);
}

TEST_F(StartupTest, FolderErrorWhileApplyingSettingsAsksForAFolder)
{
    knownProfile("");
    bool thrown = false;
    ui.hook = [&](const std::string& call) {
        // The first "caption:Odavo Lite" is the window's title; the second comes while settings
        // are applied, which is where the error must arise.
        if (!thrown && call.starts_with("caption:Odavo Lite") && ui.count("caption:Odavo Lite") == 2) {
            thrown = true;
            // A missing-path filesystem error is handled as a lost data folder rather than as a
            // general failure.
            throw fs::filesystem_error("weg", std::make_error_code(std::errc::no_such_file_or_directory));
        }
    };
    ui.onChooser = [&](FolderChooserMode, const std::string&) { return FolderChoice::Chosen; };
    StartupResult r = start();
    EXPECT_TRUE(thrown);
    EXPECT_FALSE(r.exit);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, "De laatst gebruikte map is niet gevonden of is niet meer geldig. "
                                     "Klik op OK om een map te selecteren.");
    EXPECT_EQ(ui.count(std::string("chooser:EXISTING:") + kExistingFolderDescription), 1);
}

TEST_F(StartupTest, OtherErrorWhileApplyingSettingsRetriesOnceThenEnds)
{
    knownProfile("");
    int thrown = 0;
    ui.hook = [&](const std::string& call) {
        // Throws at the toolbar step on the first two tries, so the one retry fails as well.
        if (call == "toolbarOn" && thrown < 2) {
            ++thrown;
            throw std::runtime_error("kapot");
        }
    };
    StartupResult r = start();
    EXPECT_EQ(thrown, 2);
    EXPECT_TRUE(r.exit);
    // The log names which part failed; the message carries the error text and the log file's path.
    EXPECT_NE(log().find("Algemene fout bij opstarten van onderdeel 12."), std::string::npos);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, "Er is een fout opgetreden bij het starten van Odavo Lite. Het programma "
                                     "wordt afgesloten.\r\n\r\nFout: kapot (nr. 51).\r\n\r\n"
                                     "Er is een foutenlogboek bewaard in:\r\n" +
                                         LogFile().string());
    EXPECT_EQ(presenter.last().icon, kIconCritical);
    EXPECT_EQ(ui.count("showMainWindow"), 0);

    // One failure: the defaults are written again and start-up goes on.
    thrown = 1;
    presenter.clear();
    r = start();
    EXPECT_FALSE(r.exit);
    EXPECT_TRUE(presenter.messages().empty());
}

TEST_F(StartupTest, BadFileNameErrorForgetsTheDataFolders)
{
    knownProfile("");
    AddRecentItem(kCarFolderMruSection, env.dataFolder().string());
    ui.hook = [&](const std::string& call) {
        if (call == "vehicleInfo")
            throw fs::filesystem_error("naam", std::make_error_code(std::errc::invalid_argument));
    };
    StartupResult r = start();
    EXPECT_TRUE(r.exit);
    EXPECT_NE(log().find("Algemene fout bij opstarten van onderdeel 20."), std::string::npos);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, "Er is een fout opgetreden bij het zoeken naar de uitvoermap.\r\n\r\n"
                                     "Odavo heeft de onjuiste informatie verwijderd. U kunt Odavo opnieuw starten.");
    EXPECT_EQ(GetRegistryOdavoSetting("CarFolder"), "");
    EXPECT_FALSE(OdavoSectionExists(kCarFolderMruSection));
}

TEST_F(StartupTest, StartWindowFailureIsReported)
{
    knownProfile("");
    ui.hook = [&](const std::string& call) {
        // A failure while showing the main window gives the message for errors that no part of
        // start-up handles.
        if (call == "showMainWindow")
            throw std::runtime_error("geen scherm");
    };
    StartupResult r = start();
    EXPECT_TRUE(r.exit);
    EXPECT_NE(log().find("Opstartfout [Odavo]."), std::string::npos);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text,
              "Er is een fout opgetreden bij het starten van Odavo Lite die niet intern afgehandeld kan worden. "
              "Het programma wordt afgesloten.\r\n\r\nFout: geen scherm (nr. 51).\r\n\r\n"
              "Er is een foutenlogboek bewaard in:\r\n" +
                  LogFile().string());
}

TEST_F(StartupTest, DataFolderListLosesFoldersThatAreGone)
{
    knownProfile("");
    const fs::path kept = env.dataFolder();
    // AddRecentItem hands out letters in order, so the kept folder sits between two folders that
    // do not exist.
    AddRecentItem(kCarFolderMruSection, (env.root() / "weg").string());
    AddRecentItem(kCarFolderMruSection, kept.string());
    AddRecentItem(kCarFolderMruSection, (env.root() / "ook weg").string());
    // A blank entry and an empty one, listed in the order text together with the added entries.
    SaveOdavoValue(kCarFolderMruSection, "d", "   ");
    SaveOdavoValue(kCarFolderMruSection, "e", "");
    SaveOdavoValue(kCarFolderMruSection, "MRUList", "dcbae");
    PruneDataFolderList();
    EXPECT_EQ(ReadRecentList(kCarFolderMruSection), std::vector<std::string>{kept.string()});
    // Pruning drops the letters of gone, blank and empty entries, and the order text keeps only
    // the letter of the folder that remains.
    EXPECT_EQ(GetOdavoValue(kCarFolderMruSection, "MRUList"), "b");
    for (const char* letter : {"a", "c", "d", "e"}) {
        bool present = false;
        for (const auto& [k, v] : OdavoSectionValues(kCarFolderMruSection))
            present = present || k == letter;
        EXPECT_FALSE(present) << letter;
    }
}

TEST_F(StartupTest, NextBackupSchedule)
{
    // A stored AutoBackup and NextBackup pair, whether a backup is expected to be due, and the
    // NextBackup value expected afterwards.
    struct Case {
        const char* autoBackup;
        const char* next;
        bool due;
        const char* after;
    };
    // Covers a date well in the past that is cleared and not due, dates up to today that are due
    // and kept, a future date, automatic backup off and an unreadable date.
    const Case cases[] = {
        {"yes", "1/1/04", false, ""},           {"yes", "01/03/04", true, "01/03/04"},
        {"yes", "15/03/04", true, "15/03/04"},  {"yes", "16/03/04", false, "16/03/04"},
        {"no", "1/1/04", false, "1/1/04"},      {"yes", "xx/yy/zz", false, "xx/yy/zz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        SaveOdavoValues({{"Settings", "AutoBackup", c.autoBackup}, {"Settings", "NextBackup", c.next}});
        EXPECT_EQ(AutomaticBackupDue(), c.due);
        EXPECT_EQ(GetRegistryOdavoSetting("NextBackup"), c.after);
    }
}

TEST_F(StartupTest, EuroChangeover)
{
    knownProfile("golf");
    // A vehicle and a pre-euro currency are stored, so the changeover must run.
    SaveRegistryOdavoSetting("Currency", "NLG");
    ApplyEuroChangeover();
    EXPECT_EQ(GetRegistryOdavoSetting("Currency"), "EUR");
    EXPECT_EQ(GetRegistryOdavoSetting("OldCurrency"), "NLG");
    // The active vehicle is cleared so that nothing is opened before the user has made a backup.
    EXPECT_EQ(GetRegistryOdavoSetting("ActiveCar"), "");
    ASSERT_EQ(presenter.messages().size(), 2u);
    EXPECT_EQ(presenter.messages()[0].text, EuroChangeoverMessage());
    EXPECT_EQ(presenter.messages()[0].icon, kIconExclamation);
    EXPECT_EQ(presenter.messages()[1].text,
              "Maak nu eerst een back-up via Bestand > Beheer > Back-up, voordat u een voertuig activeert.");
    presenter.clear();
    // Currency is now EUR, so a second call shows nothing.
    ApplyEuroChangeover();
    EXPECT_TRUE(presenter.messages().empty());
}

TEST_F(StartupTest, ShutdownEndsTheUseOfTheVehicle)
{
    makeVehicle(env.dataFolder(), "golf", "VW Golf");
    knownProfile("golf");
    start();
    ASSERT_TRUE(IsVehicleActive());
    const fs::path ini = env.dataFolder() / "golf" / "golf.ini";
    // Opening the vehicle records the day of use in its configuration.
    EXPECT_EQ(ReadIni("statistics", "DateModified", "", ini), "15/03/04");
    // The clock moves on before closing, so the recorded use time comes from the gap between open
    // and close.
    env.clock().set({2004, 3, 15, 12, 10, 0, 1});
    CloseMainWindow();
    EXPECT_EQ(ReadIni("statistics", "DateModified", "", ini), "");
    EXPECT_EQ(ReadIni("statistics", "ModificationTime", "", ini), "600");
}


// The session ends the program (logout, shutdown) while start-up waits for
// an answer: start-up ends there with the program's end, asks nothing more,
// opens and converts nothing, and leaves the settings naming the same folder
// and vehicle for the next start.
struct SessionEndCase {
    const char* name;
    // Fresh has no settings; FolderGone stores a folder that does not exist; Vehicle has golf in
    // the data folder with fuel and trip files.
    enum class Profile { Fresh, FolderGone, Vehicle } profile;
    // What is up when the session ends: a message (the beginning of its
    // text), or else the first-start choice or the folder chooser.
    std::string endAtMessage;
    // The first-start window requests the end while it is up.
    bool endInFirstChoice = false;
    // The folder chooser requests the end while it is up.
    bool endInChooser = false;
    // For the vehicle: its configuration's Version and Euro.
    std::string vehicleVersion = "423";
    std::string vehicleEuro = "yes";
    // A use mark is held on the vehicle's folder for the whole test, so start-up finds the vehicle
    // already in use.
    bool openElsewhere = false;
    // Stores an update day past the reminder limit, so the age reminder comes up.
    bool versionReminderDue = false;
};

// Lets Google Test show the case's name in failure output instead of the raw bytes of the struct.
void PrintTo(const SessionEndCase& c, std::ostream* os)
{
    *os << c.name;
}

// Answers as a window does that the session closes: the message that is up
// when it ends gets the cautious answer; every message is noted with whether
// the end had been asked for when it came.
class SessionEndPresenter : public MessagePresenter {
public:
    // Saves the presenter in force and installs this one; the destructor puts the saved one back,
    // so an instance must not outlive the test that made it.
    explicit SessionEndPresenter(std::string endAt) : m_endAt(std::move(endAt)), m_previous(CurrentMessagePresenter())
    {
        SetMessagePresenter(this);
    }
    ~SessionEndPresenter() override { SetMessagePresenter(m_previous); }
    // A message counts as shown after the end when the end was already requested before it came,
    // which is what the test forbids.
    int present(const Message& message) override
    {
        shown.push_back(message.text);
        if (ProgramEndRequested())
            ++shownAfterTheEnd;
        // The match is on the start of the text, so messages with a variable tail still match; an
        // empty prefix never requests the end.
        if (!m_endAt.empty() && message.text.rfind(m_endAt, 0) == 0)
            RequestProgramEnd();
        // The cautious answer for the buttons stands in for the window closing with the session.
        return CautiousAnswer(message.buttons);
    }

    std::vector<std::string> shown;
    int shownAfterTheEnd = 0;

private:
    std::string m_endAt;
    MessagePresenter* m_previous;
};

class SessionEndTest : public StartupTest, public ::testing::WithParamInterface<SessionEndCase> {
protected:
    // Keeps the vehicle-open hooks in force so they can be put back, then installs the conversion
    // hooks so the conversion questions can be reached during opening.
    void SetUp() override
    {
        StartupTest::SetUp();
        m_hooks = CurrentVehicleOpenHooks();
        InstallConversionHooks();
        InstallEuroConversionHook();
    }
    void TearDown() override
    {
        // The hooks and the end request outlive the test, so both are reset before the base
        // teardown clears the vehicle.
        SetVehicleOpenHooks(m_hooks);
        ClearProgramEndRequest();
        StartupTest::TearDown();
    }

    // Every file of the data folder but the vehicle's configuration, whose
    // keys are looked at one by one.
    std::map<std::string, std::string> dataFiles()
    {
        // Files are keyed by their path below the data folder, so the configuration's key is
        // "golf/golf.ini".
        std::map<std::string, std::string> files = test::FilesUnder(env.dataFolder());
        files.erase("golf/golf.ini");
        return files;
    }

private:
    VehicleOpenHooks m_hooks;
};

TEST_P(SessionEndTest, StartUpEndsAtTheQuestionAndLeavesTheFilesAsTheyWere)
{
    const SessionEndCase& c = GetParam();
    const fs::path ini = env.dataFolder() / "golf" / "golf.ini";
    if (c.profile == SessionEndCase::Profile::Vehicle) {
        makeVehicle(env.dataFolder(), "golf", "VW Golf");
        FuelRecord fuel;
        // Commas chain the assignments into one statement.
        fuel.day = 3, fuel.litres = 40, fuel.amount = 110.2f, fuel.odometer = 12000, fuel.place = "Utrecht";
        // Fuel and trip files give the conversions data they could change.
        test::WriteAll(env.dataFolder() / "golf" / "32004.OVF", fuel.encode());
        test::WriteAll(env.dataFolder() / "golf" / "32004.KMR", std::string(300, 'k'));
        // The case's Version and Euro decide which question opening asks: "500" a newer revision,
        // "400" the trip log conversion, an empty Euro the conversion of all data.
        WriteVehicleValue(ini, "general", "Version", c.vehicleVersion);
        WriteVehicleValue(ini, "general", "Euro", c.vehicleEuro);
        knownProfile("golf");
        // An empty OldCurrency keeps the euro changeover from adding its own questions.
        SaveRegistryOdavoSetting("OldCurrency", "");
        if (c.versionReminderDue)
            SaveRegistryOdavoSetting("VersionUpdate", "16/09/2003");
    } else if (c.profile == SessionEndCase::Profile::FolderGone) {
        knownProfile("golf");
        SaveRegistryOdavoSetting("CarFolder", (env.root() / "usb-stick").string());
    }
    // Held until the test ends, so the folder stays in use for the whole start.
    std::optional<FolderUseMark> elsewhere;
    if (c.openElsewhere)
        elsewhere.emplace(env.dataFolder() / "golf");
    ui.onFirstFolder = [&] {
        if (c.endInFirstChoice)
            RequestProgramEnd();
    };
    ui.onChooser = [&](FolderChooserMode mode, const std::string&) {
        if (c.endInChooser)
            RequestProgramEnd();
        // The user cancels the chooser, as its window's Annuleren does.
        return CancelFolderChooser(mode) == ChooserCancel::QuitProgram ? FolderChoice::QuitProgram
                                                                        : FolderChoice::Cancelled;
    };
    // What the next start goes by.
    const auto startSettings = [] {
        std::vector<std::string> values;
        for (const char* key : {"Version", "CarFolder", "ActiveCar", "OldCurrency", "VersionUpdate", "Msg_423_update"})
            values.push_back(GetRegistryOdavoSetting(key));
        return values;
    };
    const std::vector<std::string> settingsBefore = startSettings();
    const std::map<std::string, std::string> filesBefore = dataFiles();
    const std::string versionBefore = ReadIni("general", "Version", "", ini);
    const std::string euroBefore = ReadIni("general", "Euro", "", ini);

    // Installed only now, so the session ends at the case's message and not during setup.
    SessionEndPresenter messages(c.endAtMessage);
    const StartupResult r = start();
    // What the program does on its way out.
    CloseMainWindow();

    EXPECT_TRUE(r.exit);
    EXPECT_TRUE(ProgramEndRequested()) << "the session's end was not reached";
    EXPECT_EQ(ui.count("showMainWindow"), 0);
    EXPECT_EQ(messages.shownAfterTheEnd, 0) << "a message waited for an answer after the end";
    if (!c.endAtMessage.empty()) {
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().rfind(c.endAtMessage, 0), 0u) << messages.shown.back();
    }
    EXPECT_EQ(ui.count("firstFolder"), c.profile == SessionEndCase::Profile::Fresh ? 1 : 0);
    // For a gone folder the no-data-folder message comes before the chooser, so ending there means
    // the chooser never opens.
    const bool reachesChooser =
        c.profile == SessionEndCase::Profile::FolderGone && c.endAtMessage != NoDataFolderMessage();
    EXPECT_EQ(ui.count(std::string("chooser:EXISTING:") + kExistingFolderDescription), reachesChooser ? 1 : 0);
    // A fresh profile must not have been half set up; the next start has to be a first start
    // again.
    if (c.profile == SessionEndCase::Profile::Fresh) {
        // The next start is a first start again.
        EXPECT_TRUE(IsFirstRun());
        EXPECT_EQ(GetRegistryOdavoSetting("CarFolder"), "");
    } else {
        EXPECT_EQ(startSettings(), settingsBefore);
    }
    EXPECT_EQ(dataFiles(), filesBefore);
    EXPECT_EQ(ReadIni("general", "Version", "", ini), versionBefore);
    EXPECT_EQ(ReadIni("general", "Euro", "", ini), euroBefore);
    EXPECT_EQ(ReadIni("statistics", "DateModified", "", ini), "");
}

// Each case ends the session at a different question, from the first-start choice through the
// folder questions to the reminders and conversions met while opening the vehicle.
INSTANTIATE_TEST_SUITE_P(
    EachQuestion, SessionEndTest,
    ::testing::Values(
        SessionEndCase{"first start's folder choice", SessionEndCase::Profile::Fresh, "", true},
        SessionEndCase{"no data folder", SessionEndCase::Profile::FolderGone, NoDataFolderMessage()},
        SessionEndCase{"folder chooser", SessionEndCase::Profile::FolderGone, "", false, true},
        SessionEndCase{"quit without a folder", SessionEndCase::Profile::FolderGone, QuitWithoutFolderQuestion(),
                       false, false},
        SessionEndCase{"version reminder", SessionEndCase::Profile::Vehicle, VersionAgeMessage(), false, false, "423",
                       "yes", false, true},
        SessionEndCase{"newer revision", SessionEndCase::Profile::Vehicle, NewerRevisionQuestion(), false, false,
                       "500"},
        SessionEndCase{"trip log conversion", SessionEndCase::Profile::Vehicle, TripLogConversionQuestion(), false,
                       false, "400"},
        SessionEndCase{"euro conversion", SessionEndCase::Profile::Vehicle, ConvertAllQuestion(), false, false, "423",
                       ""},
        SessionEndCase{"open in another program", SessionEndCase::Profile::Vehicle,
                       VehicleOpenElsewhereMessage("golf"), false, false, "423", "yes", true}));

}  // namespace
}  // namespace odavo
