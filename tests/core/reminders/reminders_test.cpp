/*
 * Tests reminders stored as fixed-length records in each vehicle folder. Covered: when reading and
 * date reminders fire; how the window's answer switches one off in place; how list lines and check
 * boxes are built and saved; how removal and new-reminder input are checked; and how a -checkonly
 * start visits every known data folder once. The fixture makes a vehicle "golf" and replaces the
 * reminder window with a recorder that keeps each shown reminder and returns switchOff as the
 * window's answer. Records are appended encoded and numbered from 1 in file order.
 */
#include "reminders/reminders.h"

#include "entry/fuel_entry.h"
#include "foundation/cp1252.h"
#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/program_settings.h"
#include "foundation/recent_list.h"
#include "foundation/regional.h"
#include "foundation/settings.h"
#include "scripted_presenter.h"
#include "shell/startup.h"
#include "store/active_vehicle.h"
#include "store/record_codec.h"
#include "store/record_file.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace odavo {
namespace {
namespace fs = std::filesystem;

// Record length as an int for the record calls and byte offsets below.
constexpr int kLength = static_cast<int>(ReminderRecord::kLength);

// triggerKind 0 fires on a reading; active -1 means on and 0 means off.
ReminderRecord readingReminder(const std::string& text, std::int32_t reading)
{
    ReminderRecord r;
    r.text = text;
    r.triggerKind = 0;
    r.triggerReading = reading;
    r.active = -1;
    return r;
}

// triggerKind 1 fires on a date; the weekday name is shown shortened in list lines.
ReminderRecord dateReminder(const std::string& text, DateRecord date, std::string weekday = "maandag")
{
    ReminderRecord r;
    r.text = text;
    r.triggerKind = 1;
    r.triggerDate = date;
    r.weekday = std::move(weekday);
    r.active = -1;
    return r;
}

class RemindersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Dates show in the stored dd/MM/yy order with "-", e.g. 01-03-04; TearDown puts "/" back.
        SetLocaleDateSeparatorForTesting("-");
        SaveRegistryOdavoSetting("DateFormat", "dd/MM/yy");
        vehicle = makeVehicle(env.dataFolder(), "golf", "VW Golf", "AB-12-CD");
        // Returning true tells the check to switch the shown reminder off.
        SetReminderWindowPresenter([this](const TriggeredReminder& r) {
            shown.push_back(r);
            return switchOff;
        });
    }
    void TearDown() override
    {
        SetReminderWindowPresenter({});
        SetLocaleDateSeparatorForTesting("/");
    }

    fs::path makeVehicle(const fs::path& dataFolder, const std::string& name, const std::string& description,
                         const std::string& plate, const std::string& distance = "Kilometer")
    {
        fs::create_directories(dataFolder / name);
        // An ini file with CRLF lines giving description, plate and distance unit; an empty
        // description or plate is shown as "onbekend".
        test::WriteAll(dataFolder / name / (name + ".ini"),
                       "[general]\r\nDescription=" + description + "\r\nLicenceplate=" + plate +
                           "\r\n[settings]\r\nDistance=" + distance + "\r\n");
        return dataFolder / name;
    }

    void add(const fs::path& folder, const ReminderRecord& r)
    {
        ASSERT_TRUE(AppendRecord(RemindersFile(folder), kLength, r.encode()).ok);
    }

    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    fs::path vehicle;
    std::vector<TriggeredReminder> shown;
    bool switchOff = false;
};

TEST_F(RemindersTest, ReadingReminderFiresFromItsReadingOnAfterAnEntry)
{
    add(vehicle, readingReminder("Grote onderhoudsbeurt", 15000));
    CheckRemindersAfterEntry(15000.0f, "15-03-04", vehicle, "golf");
    EXPECT_TRUE(shown.empty()) << "no check runs before the program installs it";
    InstallEntryReminderCheck();
    // Below the trigger reading nothing fires; from 15000 on it does.
    CheckRemindersAfterEntry(14999.0f, "15-03-04", vehicle, "golf");
    EXPECT_TRUE(shown.empty());
    CheckRemindersAfterEntry(0.0f, "15-03-04", vehicle, "golf"); // other costs carry no reading
    EXPECT_TRUE(shown.empty());
    CheckRemindersAfterEntry(15000.0f, "15-03-04", vehicle, "golf");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].trigger, "15000 km");
    EXPECT_EQ(shown[0].text, "Grote onderhoudsbeurt");
    EXPECT_EQ(shown[0].description, "VW Golf");
    EXPECT_EQ(shown[0].licencePlate, "AB-12-CD");
    EXPECT_EQ(shown[0].location, vehicle.string());
    // Record numbers count from 1.
    EXPECT_EQ(shown[0].recordNumber, 1);
    // Not switched off: it fires again at every later entry.
    CheckRemindersAfterEntry(15500.0f, "20-03-04", vehicle, "golf");
    EXPECT_EQ(shown.size(), 2u);
    // Uninstalls the check so it does not reach later tests.
    SetEntryReminderCheck({});
}

TEST_F(RemindersTest, OnlyTheFiringReminderOfThreeIsShown)
{
    add(vehicle, readingReminder("Olie", 20000));
    add(vehicle, dateReminder("APK", {1, 3, 4}));
    add(vehicle, dateReminder("Banden", {1, 4, 4}));
    // At reading 0 the 20000 reminder stays quiet, APK on 1 March is due by the 15th and Banden on
    // 1 April is not; the return value counts the ones that fired.
    EXPECT_EQ(CheckReminders(0, "15-03-04", vehicle, "golf"), 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "APK");
    EXPECT_EQ(shown[0].trigger, "01-03-04");
    EXPECT_EQ(shown[0].recordNumber, 2);
    // A switched-off reminder and a date that is no date never fire.
    EXPECT_FALSE(ReminderFires(readingReminder("x", 1), 0, DateRecord{1, 1, 4}));
    ReminderRecord off = readingReminder("x", 10);
    off.active = 0;
    EXPECT_FALSE(ReminderFires(off, 100, std::nullopt));
    // 31 February is no date, so that reminder never fires whatever today is.
    EXPECT_FALSE(ReminderFires(dateReminder("x", {31, 2, 4}), 0, DateRecord{1, 1, 79}));
}

TEST_F(RemindersTest, SwitchingOffIsStoredAndKeepsEveryOtherByte)
{
    ReminderRecord r = dateReminder("APK", {1, 3, 4});
    r.soundFile = "C:\\geluid.wav";
    r.playSound = -1;
    add(vehicle, readingReminder("Olie", 20000));
    add(vehicle, r);
    const std::string before = test::ReadAll(RemindersFile(vehicle));
    switchOff = true;
    CheckReminders(0, "01-03-04", vehicle, "golf");
    ASSERT_EQ(shown.size(), 1u);
    std::string after = test::ReadAll(RemindersFile(vehicle));
    ASSERT_EQ(after.size(), before.size());
    // The second record starts at kLength, and its 16-bit active flag at byte 256 is now 0.
    // Setting it back to -1 must restore the file exactly, proving no other byte changed.
    EXPECT_EQ(ReadInt16(after, kLength + 256), 0);
    WriteInt16(after, kLength + 256, -1);
    EXPECT_EQ(after, before);
    // Once switched off, it stays quiet even a year later.
    CheckReminders(0, "01-03-05", vehicle, "golf");
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(RemindersTest, ADamagedFileIsCheckedButNeverRewritten)
{
    add(vehicle, dateReminder("APK", {1, 3, 4}));
    // Three extra bytes leave a file that is not a whole number of records.
    std::string bytes = test::ReadAll(RemindersFile(vehicle)) + "xyz";
    test::WriteAll(RemindersFile(vehicle), bytes);
    switchOff = true;
    // Switching off is asked for, yet the damaged file is left untouched and the damage is logged.
    CheckReminders(0, "01-03-04", vehicle, "golf");
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(test::ReadAll(RemindersFile(vehicle)), bytes);
    EXPECT_NE(test::ReadAll(LogFile()).find("beschadigd"), std::string::npos);
    EXPECT_FALSE(SaveReminderStates(vehicle, {false}));
    EXPECT_EQ(test::ReadAll(RemindersFile(vehicle)), bytes);
}

TEST_F(RemindersTest, DateReminderFiresAtCheckOnlyStartForEveryKnownFolder)
{
    const fs::path second = env.root() / "tweede";
    // A second data folder whose vehicle uses miles and has no description or plate.
    const fs::path passat = makeVehicle(second, "passat", "", "", "Mile");
    add(vehicle, dateReminder("APK", {1, 3, 4}));
    add(passat, dateReminder("Belasting", {14, 3, 4}));
    add(passat, readingReminder("Olie", 1)); // no reading at start: never fires
    WriteFirstRunDefaults();
    SaveRegistryOdavoSetting("CarFolder", env.dataFolder().string());
    AddRecentItem(kCarFolderMruSection, env.dataFolder().string());
    AddRecentItem(kCarFolderMruSection, second.string());
    AddRecentItem(kCarFolderMruSection, env.dataFolder().string() + "/"); // the same folder again

    StartupUi ui;
    // A -checkonly start checks every listed folder once and then exits, and the two firing
    // reminders arrive in folder order.
    StartupResult result = RunStartWindow(ParseCommandLine("-checkonly"), ui);
    EXPECT_TRUE(result.exit);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "APK");
    EXPECT_EQ(shown[1].text, "Belasting");
    EXPECT_EQ(shown[1].description, "onbekend");
    EXPECT_EQ(shown[1].licencePlate, "onbekend");

    // Before the date nothing fires.
    shown.clear();
    // 29 February 2004 lies before both trigger dates.
    env.clock().set({2004, 2, 29, 8, 0, 0, 7});
    RunStartWindow(ParseCommandLine("-checkonly"), ui);
    EXPECT_TRUE(shown.empty());
}

TEST_F(RemindersTest, TheActiveDataFolderIsCheckedEvenWhenItIsNotInTheFolderList)
{
    const fs::path other = env.root() / "elders";
    const fs::path passat = makeVehicle(other, "passat", "", "");
    add(vehicle, dateReminder("APK", {1, 3, 4}));
    add(passat, dateReminder("Belasting", {1, 3, 4}));
    WriteFirstRunDefaults();
    AddRecentItem(kCarFolderMruSection, other.string());
    // Opened with "-loadcar=" or chosen in the vehicle manager: only
    // `CarFolder` names the data folder, no list holds it.
    SaveRegistryOdavoSetting("CarFolder", env.dataFolder().string());
    SaveRegistryOdavoSetting("ActiveCar", "golf");
    StartupUi ui;

    // The active folder is checked first, then the listed ones.
    RunStartWindow(ParseCommandLine("-checkonly"), ui);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "APK");
    EXPECT_EQ(shown[0].location, vehicle.string());
    EXPECT_EQ(shown[1].text, "Belasting");

    // In the list as well, with another spelling: still checked once.
    shown.clear();
    // A trailing slash still names the same folder, so it is not checked twice.
    AddRecentItem(kCarFolderMruSection, env.dataFolder().string() + "/");
    RunStartWindow(ParseCommandLine("-checkonly"), ui);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].location, vehicle.string());
    EXPECT_EQ(shown[1].location, passat.string());
}

std::string repeatedText(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

TEST_F(RemindersTest, ListLinesFollowTheRecords)
{
    ReminderRecord lead = dateReminder("APK", {1, 3, 4}, "maandag");
    lead.leadCount = 14;
    ReminderRecord kind2 = dateReminder("Keuring", {2, 3, 2004}, "dinsdag");
    kind2.triggerKind = 2;
    kind2.leadCount = 3;
    const std::string hundred(100, 'a');
    // List lines trim the text and add the trigger after two spaces with "km" or "M". A date gets
    // the weekday's first two characters, and for kind 1 the lead count as (-14); kind 2 shows the
    // date as given, four-digit year, without a lead count. Text is cut at its first line break.
    // Text over 70 characters is cut to 60 plus "...", counted in characters, so 70 é stay whole
    // and 59 a plus 12 ë keep a single ë.
    struct Case {
        ReminderRecord record;
        bool miles;
        std::string line;
    } cases[] = {
        {readingReminder("  Olie  ", 15000), false, "Olie  (op/na: 15000 km)"},
        {readingReminder("Olie", 15000), true, "Olie  (op/na: 15000 M)"},
        {lead, false, "APK  (op/na: ma 01-03-04 (-14))"},
        {kind2, false, "Keuring  (op/na: di 02-03-2004)"},
        {readingReminder("Eerste\r\ntweede", 1), false, "Eerste...  (op/na: 1 km)"},
        {readingReminder(hundred, 1), false, std::string(60, 'a') + "...  (op/na: 1 km)"},
        {readingReminder(std::string(70, 'b'), 1), false, std::string(70, 'b') + "  (op/na: 1 km)"},
        // Accented text is counted and cut in characters, never inside one.
        {readingReminder(repeatedText("\xC3\xA9", 70), 1), false, repeatedText("\xC3\xA9", 70) + "  (op/na: 1 km)"},
        {readingReminder(std::string(59, 'a') + repeatedText("\xC3\xAB", 12), 1), false,
         std::string(59, 'a') + "\xC3\xAB...  (op/na: 1 km)"},
        {dateReminder("APK", {1, 3, 4}, "\xC3\xA9\xC3\xA9n"), false, "APK  (op/na: \xC3\xA9\xC3\xA9 01-03-04)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReminderListText(c.record, c.miles), c.line);
}

TEST_F(RemindersTest, ListBoxesAreSavedAndRemovalAsksFirst)
{
    add(vehicle, readingReminder("Olie", 15000));
    add(vehicle, dateReminder("APK", {1, 3, 4}));
    add(vehicle, dateReminder("Banden", {1, 4, 4}));
    // Check boxes map to records by position.
    ASSERT_TRUE(SaveReminderStates(vehicle, {true, false, true}));
    std::vector<ReminderListLine> lines = LoadReminderList(vehicle, false);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].checked);
    EXPECT_FALSE(lines[1].checked);
    // A list that no longer matches the file is not written over it.
    EXPECT_FALSE(SaveReminderStates(vehicle, {true, true}));
    EXPECT_FALSE(LoadReminderList(vehicle, false)[1].checked);

    // With nothing selected a message is shown and nothing is removed.
    EXPECT_FALSE(RemoveReminderAsked(vehicle, std::nullopt));
    EXPECT_EQ(presenter.last().text, NoReminderSelectedMessage());
    // Answers are queued before the call that asks.
    presenter.answer(kAnswerNo);
    EXPECT_FALSE(RemoveReminderAsked(vehicle, 1));
    EXPECT_EQ(presenter.last().text, RemoveReminderQuestion());
    EXPECT_EQ(presenter.last().buttons, kButtonsYesNo);
    EXPECT_EQ(LoadReminderList(vehicle, false).size(), 3u);
    presenter.answer(kAnswerYes);
    // Removing index 1 takes APK out, so Banden moves up to index 1.
    EXPECT_TRUE(RemoveReminderAsked(vehicle, 1));
    lines = LoadReminderList(vehicle, false);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].text.substr(0, 6), "Banden");
    // One answer for each of the two removals left.
    presenter.answer(kAnswerYes);
    presenter.answer(kAnswerYes);
    EXPECT_TRUE(RemoveReminderAsked(vehicle, 0));
    EXPECT_TRUE(RemoveReminderAsked(vehicle, 0));
    EXPECT_FALSE(fs::exists(RemindersFile(vehicle))); // the last one takes the file along
}

TEST_F(RemindersTest, NewReminderChecksItsInput)
{
    struct Case {
        NewReminderInput input;
        std::string message; // "" stored
        ReminderField focus;
    } cases[] = {
        {{"Olie", true, "", ""}, ReminderReadingMissingMessage(), ReminderField::Reading},
        {{"Olie", true, "12a", ""}, ReminderReadingInvalidMessage(), ReminderField::Reading},
        {{"Olie", true, "-5", ""}, ReminderReadingInvalidMessage(), ReminderField::Reading},
        {{"Olie", true, "2147483648", ""}, ReminderReadingInvalidMessage(), ReminderField::Reading},
        {{"Olie", true, "99999999999999999999", ""}, ReminderReadingInvalidMessage(), ReminderField::Reading},
        {{"Olie", false, "", "__-__-__"}, ReminderDateMissingMessage(), ReminderField::Date},
        {{"Olie", false, "", "31-02-04"},
         InvalidEntryDateMessage("31-02-04", "dd/MM/yy", DateFieldWording::Reminder),
         ReminderField::Date},
        {{"Twee\nregels", true, "1", ""}, ReminderTextLineBreakMessage(), ReminderField::Description},
        {{"APK \xF0\x9F\x9A\x97", true, "1", ""}, *UnstorableTextRefusal("Omschrijving", "\xF0\x9F\x9A\x97"),
         ReminderField::Description},
        {{"Olie", true, "2147483647", ""}, "", ReminderField::None},
        {{"APK", false, "", "01-03-05"}, "", ReminderField::None},
    };
    // Running count of accepted rows, checked against the file after every row so refused input
    // never adds a record.
    int stored = 0;
    for (const Case& c : cases) {
        presenter.clear();
        NewReminderOutcome out = SaveNewReminder(c.input, vehicle, "-", "dd/MM/yy");
        EXPECT_EQ(out.saved, c.message.empty()) << c.input.readingText << c.input.dateText;
        EXPECT_EQ(out.focus, c.focus);
        if (c.message.empty()) {
            EXPECT_TRUE(presenter.messages().empty());
            ++stored;
        } else {
            ASSERT_EQ(presenter.messages().size(), 1u);
            EXPECT_EQ(presenter.last().text, c.message);
        }
        EXPECT_EQ(RecordCount(RemindersFile(vehicle), kLength), stored);
    }
    RecordList list = ReadAllRecords(RemindersFile(vehicle), kLength);
    ASSERT_EQ(list.records.size(), 2u);
    ReminderRecord reading = ReminderRecord::decode(list.records[0]);
    EXPECT_EQ(reading.triggerKind, 0);
    EXPECT_EQ(reading.triggerReading, 2147483647);
    EXPECT_EQ(reading.active, -1);
    ReminderRecord date = ReminderRecord::decode(list.records[1]);
    EXPECT_EQ(date.triggerKind, 1);
    EXPECT_EQ(date.triggerDate, (DateRecord{1, 3, 5}));
    // The weekday is filled in from the date.
    EXPECT_EQ(date.weekday, "dinsdag");
    EXPECT_EQ(date.triggerReading, 0);
    EXPECT_EQ(list.records[1].substr(0, 3), "APK");
    // The text field is space-padded, so byte 239 of the record is still a space after "APK".
    EXPECT_EQ(list.records[1][239], ' '); // the text padded to its field
}

TEST_F(RemindersTest, AutoRemindersIsAskedOnlyWhileBlank)
{
    // Asks once and stores the answer; once a value is stored it asks no more and returns nothing.
    presenter.answer(kAnswerYes);
    EXPECT_EQ(AskAutoRemindersWhenUnset(), std::optional<bool>(true));
    EXPECT_EQ(presenter.last().text, AutoRemindersQuestion());
    EXPECT_EQ(GetRegistryOdavoSetting("AutoReminders"), "yes");
    presenter.clear();
    EXPECT_EQ(AskAutoRemindersWhenUnset(), std::nullopt);
    EXPECT_TRUE(presenter.messages().empty());
}

} // namespace
} // namespace odavo
