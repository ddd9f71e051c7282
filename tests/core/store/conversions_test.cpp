/*
 * Tests the conversion of a vehicle's old trip-log and reminder files to the new record layouts,
 * both when a vehicle is opened and through direct calls. The helpers build old-layout vehicles,
 * either from the fixture vehicle or from generated records. folderContents snapshots whole
 * folders so a refused or failed step can be shown to change nothing. ConversionsTest points the
 * active data folder at the test environment and installs the conversion hooks, so OpenVehicle
 * triggers the conversion; tear-down removes the write-fault and open hooks and leaves no vehicle
 * active. The scripted presenter supplies the user's answers in advance and records every message
 * shown, in order.
 */
#include "foundation/atomic_file.h"
#include "foundation/ini_file.h"
#include "foundation/machine_settings.h"
#include "foundation/messages.h"
#include "foundation/paths.h"
#include "foundation/program_end.h"
#include "foundation/program_settings.h"
#include "foundation/settings.h"
#include "scripted_presenter.h"
#include "store/active_vehicle.h"
#include "store/conversions.h"
#include "store/old_records.h"
#include "store/open_vehicle.h"
#include "store/reminder_conversion.h"
#include "store/reminder_record.h"
#include "store/trip_conversion.h"
#include "store/trip_record.h"
#include "store/vehicle_config.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace odavo {
namespace {
namespace fs = std::filesystem;
using test::ReadAll;
using test::WriteAll;

// The fixture files come from the folder named by the ODAVO_FIXTURES_DIR build definition.
const fs::path kFixtures = fs::path(ODAVO_FIXTURES_DIR) / "conversions";
constexpr const char* kCar = "Oldcar";

// Copies the old-layout fixture vehicle into the data folder.
fs::path copyOldVehicle(const test::TestEnvironment& env, const std::string& name = kCar)
{
    // The fixture's configuration is renamed to the new folder's name, because version() and the
    // conversions look the configuration up as the folder name plus ".ini"; other files keep their
    // names.
    fs::path folder = env.dataFolder() / name;
    fs::create_directories(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(kFixtures / kCar)) {
        std::string file = entry.path().filename().string();
        if (file == std::string(kCar) + ".ini")
            file = name + ".ini";
        fs::copy_file(entry.path(), folder / file);
    }
    return folder;
}

// A vehicle folder with only a configuration holding `version`.
fs::path makeVehicle(const test::TestEnvironment& env, const std::string& name, const std::string& version)
{
    // Writes a configuration with CRLF line ends and a general section holding only Version and
    // Description; an empty version writes an empty value.
    fs::path folder = env.dataFolder() / name;
    fs::create_directories(folder);
    WriteAll(folder / (name + ".ini"), "[general]\r\nVersion=" + version + "\r\nDescription=Test\r\n");
    return folder;
}

std::string version(const fs::path& folder)
{
    return ReadVehicleValue(folder / (folder.filename().string() + ".ini"), "general", "Version", "<none>");
}

// Record i gets day firstDay + i, numbered texts and distance 10 + i. The layout test keeps the
// day at 28 or below by passing 1 + i % 28.
std::string oldTrips(int count, std::int16_t firstDay = 1)
{
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        OldTripRecord r;
        r.date = DateRecord{static_cast<std::int16_t>(firstDay + i), 3, 4};
        r.from = "Van " + std::to_string(i);
        r.to = "Naar " + std::to_string(i);
        r.route = "Route " + std::to_string(i);
        r.address = "Adres " + std::to_string(i);
        r.distance = 10 + i;
        bytes += r.encode();
    }
    return bytes;
}

// Every reminder has kind 0, so its value is a reading (1000, 2000, ...), and active is -1.
std::string oldReminders(int count)
{
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        OldReminderRecord r;
        r.text = "Herinnering " + std::to_string(i);
        r.kind = 0;
        r.value = std::to_string(1000 * (i + 1));
        r.active = -1;
        bytes += r.encode();
    }
    return bytes;
}

std::vector<std::string> logLines(const test::TestEnvironment&)
{
    std::vector<std::string> lines;
    // The log is split on CRLF; text after the last CRLF is not returned, so only complete lines
    // are searched.
    std::string all = ReadAll(LogFile());
    std::size_t start = 0;
    for (std::size_t end; (end = all.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(all.substr(start, end - start));
    return lines;
}

// True when some log line has the level and ends in `text`.
bool logged(const test::TestEnvironment& env, const std::string& level, const std::string& text)
{
    // Only the start of a line is checked for the level and only its end for the text, so whatever
    // stands between them does not matter.
    for (const std::string& line : logLines(env))
        if (line.rfind(level, 0) == 0 && line.size() >= text.size() &&
            line.compare(line.size() - text.size(), text.size(), text) == 0)
            return true;
    return false;
}

std::map<std::string, std::string> folderContents(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    // Keys are paths relative to the folder, including files in subfolders such as the backup
    // folder, and values are the whole file contents; empty folders do not appear.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = ReadAll(entry.path());
    return files;
}

class ConversionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With the conversion hooks installed, opening a vehicle runs the conversions; TearDown
        // removes them again.
        SetActiveDataFolder(env.dataFolder());
        InstallConversionHooks();
    }
    void TearDown() override
    {
        // Hooks are reset first, so no later test inherits a write fault or a conversion hook.
        SetWriteFaultHookForTesting({});
        SetVehicleOpenHooks({});
        ClearActiveVehicleFields();
        // kNoVehicleName leaves no vehicle active for the next test.
        MutableActiveVehicle().name = kNoVehicleName;
    }

    OpenVehicleOutcome open(const std::string& name)
    {
        SetActiveDataFolder(env.dataFolder());
        MutableActiveVehicle().name = name;
        return OpenVehicle(name);
    }

    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
};

// --- the whole road through opening a vehicle --------------------------------

TEST_F(ConversionsTest, OldVehicleConvertsOnOpeningWithBackupsAndOnlyOnce)
{
    fs::path car = copyOldVehicle(env);
    const std::map<std::string, std::string> originals = folderContents(car);

    // The answer is queued before the question is asked; the all-vehicles tests show that Yes
    // converts every vehicle.
    presenter.answer(kAnswerNo);  // only this vehicle
    ASSERT_EQ(open(kCar), OpenVehicleOutcome::Opened);

    // Two messages: the conversion question with Yes/No/Cancel and the information icon, then the
    // success notice with OK.
    ASSERT_EQ(presenter.messages().size(), 2u);
    EXPECT_EQ(presenter.messages()[0].text, TripLogConversionQuestion());
    EXPECT_EQ(presenter.messages()[0].buttons, kButtonsYesNoCancel);
    EXPECT_EQ(presenter.messages()[0].icon, kIconInformation);
    EXPECT_EQ(presenter.messages()[0].title, "Odavo Lite");
    EXPECT_EQ(presenter.messages()[1].text, "De conversie van dit voertuig is succesvol uitgevoerd.\r\n");
    EXPECT_EQ(presenter.messages()[1].buttons, kButtonsOk);

    // Converted files match the layout tables byte for byte.
    EXPECT_EQ(ReadAll(car / "52003.KMR"), ReadAll(kFixtures / "expected" / "52003.KMR"));
    EXPECT_EQ(ReadAll(car / "62003.kmr"), ReadAll(kFixtures / "expected" / "62003.kmr"));
    // The empty trip file stays present and empty.
    EXPECT_TRUE(fs::exists(car / "72003.KMR"));
    EXPECT_EQ(fs::file_size(car / "72003.KMR"), 0u);
    EXPECT_EQ(ReadAll(car / "WARNINGS.DTB"), ReadAll(kFixtures / "expected" / "WARNINGS.DTB"));

    // Backups: the unchanged trip files and the moved reminders file.
    for (const char* trip : {"52003.KMR", "62003.kmr", "72003.KMR"}) {
        ASSERT_TRUE(fs::exists(car / "kmr.422" / trip)) << trip;
        EXPECT_EQ(ReadAll(car / "kmr.422" / trip), originals.at(trip)) << trip;
    }
    EXPECT_EQ(ReadAll(car / "WARNINGS.001"), originals.at("WARNINGS.DTB"));

    // The progress file in the backup folder records that backup and conversion succeeded, and the
    // old record count per trip file keyed by its full path: 2, 1 and 0 here.
    fs::path progress = car / "kmr.422" / "convert.ini";
    EXPECT_EQ(ReadIni("conversion", "backup", "", progress), "success");
    EXPECT_EQ(ReadIni("conversion", "result", "", progress), "success");
    EXPECT_EQ(ReadIni("files", (car / "52003.KMR").string(), "", progress), "2");
    EXPECT_EQ(ReadIni("files", (car / "62003.kmr").string(), "", progress), "1");
    EXPECT_EQ(ReadIni("files", (car / "72003.KMR").string(), "", progress), "0");
    // The tests below show that version 423 makes later runs skip the vehicle.
    EXPECT_EQ(version(car), "423");

    // Log lines name the data folder followed by the vehicle name.
    const std::string f = env.dataFolder().string();
    EXPECT_TRUE(logged(env, "Informatie", "KMR-422 Conversie voor huidig voertuig."));
    EXPECT_TRUE(logged(env, "Informatie", "KMR-422 Conversie van auto: " + f + "|Oldcar"));
    EXPECT_TRUE(logged(env, "Informatie", "KMR-422 Conversie van auto OK: " + f + "|Oldcar"));
    EXPECT_TRUE(logged(env, "Informatie", "Conversie van herinneringen: Back-up bestand gemaakt voor " + f + " Oldcar."));
    EXPECT_TRUE(logged(env, "Informatie", "Conversie van herinneringen: 4 herinneringen geconverteerd van: " + f + " Oldcar"));

    // Opening again asks nothing and changes nothing.
    const std::map<std::string, std::string> converted = folderContents(car);
    // Closing the vehicle lets open() start over, and clearing the presenter makes any new message
    // visible.
    LeaveNoVehicle();
    presenter.clear();
    ASSERT_EQ(open(kCar), OpenVehicleOutcome::Opened);
    EXPECT_TRUE(presenter.messages().empty());
    std::map<std::string, std::string> after = folderContents(car);
    after.erase("Oldcar.ini");  // statistics of the use change
    std::map<std::string, std::string> before = converted;
    before.erase("Oldcar.ini");
    // Every other file, backups included, must be byte-identical after the second opening.
    EXPECT_EQ(after, before);
}

TEST_F(ConversionsTest, ConvertedRecordsCarryEveryFieldToItsNewPlace)
{
    // The fixture holds two old records, and each is decoded from its own slice.
    std::string oldBytes = ReadAll(kFixtures / "Oldcar" / "52003.KMR");
    ASSERT_EQ(oldBytes.size(), 2 * OldTripRecord::kLength);
    OldTripRecord old = OldTripRecord::decode(std::string_view(oldBytes).substr(0, OldTripRecord::kLength));
    TripRecord r = ConvertTripRecord(old);

    EXPECT_EQ(r.date, (DateRecord{3, 5, 3}));
    EXPECT_EQ(r.decimals, 0);
    EXPECT_EQ(r.remark, "Klantbezoek");
    EXPECT_EQ(r.beginReading, 12000);
    EXPECT_EQ(r.endReading, 12085);
    EXPECT_EQ(r.distance, 85);
    EXPECT_EQ(r.from, "Utrecht");
    EXPECT_EQ(r.unusedBytes180, std::string(80, ' '));
    EXPECT_EQ(r.to, "Zo\xC3\xABterwoude");
    EXPECT_EQ(r.route, "A12");
    EXPECT_EQ(r.address, "Dorpsstraat 1");
    EXPECT_EQ(r.businessTravel, -1);
    EXPECT_EQ(r.fixedAmount, 0.0f);
    EXPECT_EQ(r.ratePerDistance, 0.19f);
    EXPECT_EQ(r.income, 0);
    EXPECT_EQ(r.tripKind, 1);  // old extension word 2
    EXPECT_EQ(r.extensionWords3to9[6], 7);
    // Old extension word 10 is replaced by the layout mark 422.
    EXPECT_EQ(r.layoutMark, 422);
    EXPECT_EQ(r.unusedWord534, 0);
    EXPECT_EQ(r.unusedBytes536, std::string(160, ' '));
    // The old record's last text bytes are carried over and padded with 80 blanks.
    EXPECT_EQ(r.carriedBytes696, old.lastTextBytes + std::string(80, ' '));

    // Every extension word 0..9 is copied, word 10 is replaced by the mark.
    OldTripRecord second =
        OldTripRecord::decode(std::string_view(oldBytes).substr(OldTripRecord::kLength, OldTripRecord::kLength));
    TripRecord s = ConvertTripRecord(second);
    EXPECT_EQ(s.decimals, 1);
    EXPECT_EQ(s.income, -1);
    EXPECT_EQ(s.fixedAmount, 12.5f);
    EXPECT_EQ(s.ratePerDistance, -1.0f);
    EXPECT_EQ(s.extensionWords0to1, (std::array<std::int16_t, 2>{1, 2}));
    EXPECT_EQ(s.tripKind, 0);
    EXPECT_EQ(s.extensionWords3to9, (std::array<std::int16_t, 7>{3, 4, 5, 6, 8, 9, 10}));
    EXPECT_EQ(s.layoutMark, 422);
    // A NUL-padded text keeps its exact bytes.
    EXPECT_EQ(s.storedBytes.substr(8, 80), second.storedBytes.substr(8, 80));
    // The record re-encodes to the bytes the conversion wrote.
    EXPECT_EQ(s.encode(), ConvertTripRecordBytes(second.storedBytes));
}

TEST_F(ConversionsTest, ReminderMappingFieldByField)
{
    // One row gives the old text, kind and value, then the expected fields. A suffix after '#'
    // becomes the lead count and is cut from the text, except when nothing precedes the '#' or the
    // number is 00. Characters after the digits are dropped. A nonzero kind gives trigger kind 1
    // with a date and weekday; kind 0 gives a reading, or 0 when the value is no number. Year 05
    // reads as 2005 and 99 as 1999.
    struct Case {
        std::string text;
        std::int16_t kind;
        std::string value;
        std::string wantText;
        std::int16_t wantLead;
        std::int16_t wantKind;
        std::int32_t wantReading;
        DateRecord wantDate;
        std::string wantWeekday;
    } cases[] = {
        {"APK#14", 1, "03/04/05", "APK", 14, 1, 0, {3, 4, 2005}, "zondag"},
        {"Olie#00", 2, "15/03/04", "Olie#00", 0, 1, 0, {15, 3, 2004}, "maandag"},
        {"Zo", 0, "250", "Zo", 0, 0, 250, {}, ""},
        {"#5", 0, "12", "#5", 0, 0, 12, {}, ""},
        {"a#7x", 0, "12", "a", 7, 0, 12, {}, ""},
        {"Bandenwissel#01", -1, "31/12/99", "Bandenwissel", 1, 1, 0, {31, 12, 1999}, "vrijdag"},
        {"Teller", 0, "geen getal", "Teller", 0, 0, 0, {}, ""},
    };
    for (const Case& c : cases) {
        OldReminderRecord old;
        old.text = c.text;
        old.kind = c.kind;
        old.value = c.value;
        old.active = -1;
        // The old record goes through encode and decode first, so the conversion sees the fields
        // as a file would give them; an empty sound choice is passed.
        ReminderRecord r = ConvertReminderRecord(OldReminderRecord::decode(old.encode()), {});
        SCOPED_TRACE(c.text);
        EXPECT_EQ(r.text, c.wantText);
        EXPECT_EQ(r.leadCount, c.wantLead);
        EXPECT_EQ(r.triggerKind, c.wantKind);
        EXPECT_EQ(r.triggerReading, c.wantReading);
        EXPECT_EQ(r.triggerDate, c.wantDate);
        EXPECT_EQ(r.weekday, c.wantWeekday);
        EXPECT_EQ(r.active, -1);
        EXPECT_EQ(r.soundFile, "");
        EXPECT_EQ(r.playSound, 0);
        std::string bytes = r.encode();
        // In every converted record, bytes 252 to 255 and 270 to 271 must be zero, and 272 to 391
        // blank.
        EXPECT_EQ(bytes.substr(252, 4), std::string(4, '\0'));
        EXPECT_EQ(bytes.substr(270, 2), std::string(2, '\0'));
        EXPECT_EQ(bytes.substr(272, 120), std::string(120, ' '));
    }
}

TEST_F(ConversionsTest, SoundFileIsCarriedOnlyUpTo120Characters)
{
    struct Case {
        std::size_t length;
        int sound;
        bool taken;
        std::int16_t play;
    } cases[] = {{120, 1, true, -1}, {120, 0, true, 0}, {121, 1, false, 0}, {0, 1, false, 0}};
    for (const Case& c : cases) {
        // "/m/" plus length - 3 letters is exactly length characters; length 0 gives an empty
        // path.
        std::string file = c.length ? "/m/" + std::string(c.length - 3, 'a') : "";
        // The setting is stored with a blank on each side, yet the expected file has none, so the
        // choice must come back trimmed.
        ASSERT_TRUE(WriteMachineValue(MachineRoot::CurrentUser, kMachineSettingsKey, "RemindersSoundFile",
                                      " " + file + " ", kMachineText));
        ASSERT_TRUE(WriteMachineValue(MachineRoot::CurrentUser, kMachineSettingsKey, "RemindersSound",
                                      std::to_string(c.sound), kMachineNumber));
        ReminderSoundChoice sound = CurrentReminderSoundChoice();
        OldReminderRecord old;
        old.text = "x";
        old.value = "1";
        ReminderRecord r = ConvertReminderRecord(old, sound);
        SCOPED_TRACE(c.length);
        // A path of up to 120 characters is carried, with playSound -1 only when the sound is on.
        // A 121-character or empty path is not carried, and playSound is then 0 even with the
        // sound on.
        EXPECT_EQ(r.soundFile, c.taken ? file : "");
        EXPECT_EQ(r.playSound, c.play);
    }
}

// --- trip log ------------------------------------------------------------------

TEST_F(ConversionsTest, TripLogEdgeCasesOfOneVehicle)
{
    // Version 421 still converts. The three trip files hold three old records, nothing, and 1000
    // bytes that are not a whole number of old records.
    fs::path car = makeVehicle(env, "Auto", "421");
    WriteAll(car / "32004.KMR", oldTrips(3));
    WriteAll(car / "42004.KMR", "");
    std::string odd(1000, 'q');
    WriteAll(car / "52004.KMR", odd);

    // The third argument true runs the conversion quietly, with no messages.
    ASSERT_TRUE(ConvertVehicleTripLog(env.dataFolder(), "Auto", true));
    EXPECT_TRUE(presenter.messages().empty());  // quiet
    // 2568 bytes are 3 records of 856 bytes in the new layout.
    EXPECT_EQ(fs::file_size(car / "32004.KMR"), 2568u);
    EXPECT_EQ(fs::file_size(car / "42004.KMR"), 0u);
    // The 1000-byte file is left as it is, yet its count is still recorded: 1000 / 536 is about
    // 1.87, which rounds to 2.
    EXPECT_EQ(ReadAll(car / "52004.KMR"), odd);
    EXPECT_EQ(ReadAll(car / "kmr.422" / "32004.KMR"), oldTrips(3));
    EXPECT_TRUE(fs::exists(car / "kmr.422" / "42004.KMR"));
    fs::path progress = car / "kmr.422" / "convert.ini";
    EXPECT_EQ(ReadIni("files", (car / "32004.KMR").string(), "", progress), "3");
    EXPECT_EQ(ReadIni("files", (car / "42004.KMR").string(), "", progress), "0");
    EXPECT_EQ(ReadIni("files", (car / "52004.KMR").string(), "", progress), "2");
    // A trip conversion on its own writes no reminders entry.
    EXPECT_EQ(ReadIni("conversion", "reminders", "<none>", progress), "<none>");
    EXPECT_EQ(version(car), "423");

    // Done once: a second run does nothing, not even stop at the backup folder.
    std::map<std::string, std::string> once = folderContents(car);
    // The version is now 423, so even a non-quiet run skips the vehicle before it could stop at
    // the existing backup folder.
    ASSERT_TRUE(ConvertVehicleTripLog(env.dataFolder(), "Auto", false));
    EXPECT_TRUE(presenter.messages().empty());
    EXPECT_EQ(folderContents(car), once);
}

TEST_F(ConversionsTest, FileAlreadyInNewLayoutIsNotConvertedTwice)
{
    // 67 records of 856 bytes are also exactly 107 records of 536 bytes.
    fs::path car = makeVehicle(env, "Auto", "400");
    // Version 400 would convert, so only the file check below can keep the first file untouched.
    std::string converted;
    for (int i = 0; i < 67; ++i)
        converted += ConvertTripRecordBytes(oldTrips(1, static_cast<std::int16_t>(1 + i % 28)));
    // 67 x 856 = 57352 bytes, which is also 107 x 536, so the size alone cannot tell the two
    // layouts apart.
    ASSERT_EQ(converted.size() % OldTripRecord::kLength, 0u);
    // The layout mark is what lets the file be recognised as already converted.
    ASSERT_TRUE(IsConvertedTripFile(converted));
    WriteAll(car / "12004.KMR", converted);
    WriteAll(car / "22004.KMR", oldTrips(2));

    ASSERT_TRUE(ConvertVehicleTripLog(env.dataFolder(), "Auto", true));
    EXPECT_EQ(ReadAll(car / "12004.KMR"), converted);
    EXPECT_EQ(fs::file_size(car / "22004.KMR"), 2 * TripRecord::kLength);
    // The skipped file still has its count recorded as old records: 57352 / 536 = 107.
    EXPECT_EQ(ReadIni("files", (car / "12004.KMR").string(), "", car / "kmr.422" / "convert.ini"), "107");

    // A new-layout file without the mark is not taken for a converted one.
    std::string unmarked = converted;
    // Clearing bytes 532 and 533 of the first record removes its mark; an empty file also counts
    // as not converted.
    unmarked[532] = 0;
    unmarked[533] = 0;
    EXPECT_FALSE(IsConvertedTripFile(unmarked));
    EXPECT_FALSE(IsConvertedTripFile(""));
}

TEST_F(ConversionsTest, RecordCountIsRoundedHalfToEven)
{
    // Counts assume 536-byte old records and round halves to even: 268 is 0.5 and gives 0, 804 is
    // 1.5 and gives 2, 1340 is 2.5 and gives 2.
    EXPECT_EQ(OldTripRecordCount(0), 0u);
    EXPECT_EQ(OldTripRecordCount(1000), 2u);
    EXPECT_EQ(OldTripRecordCount(268), 0u);   // 0.5
    EXPECT_EQ(OldTripRecordCount(804), 2u);   // 1.5
    EXPECT_EQ(OldTripRecordCount(1340), 2u);  // 2.5
    EXPECT_EQ(OldTripRecordCount(1072), 2u);
    // A trip file name needs something before ".KMR", in either case; other extensions are not
    // trip files.
    EXPECT_TRUE(IsTripFileName("32004.KMR"));
    EXPECT_TRUE(IsTripFileName("32004.kmr"));
    EXPECT_FALSE(IsTripFileName(".KMR"));
    EXPECT_FALSE(IsTripFileName("32004.OVF"));
}

TEST_F(ConversionsTest, ExistingBackupFolderRefusesWithoutTouchingAnything)
{
    fs::path car = makeVehicle(env, "Auto", "300");
    WriteAll(car / "32004.KMR", oldTrips(1));
    // An existing backup folder, even an empty one, stops the conversion; an empty folder does not
    // show in folderContents.
    fs::create_directory(car / "kmr.422");
    std::map<std::string, std::string> before = folderContents(car);

    // The refusal returns false and shows one information message saying the vehicle's data will
    // not be loaded.
    EXPECT_FALSE(ConvertVehicleTripLog(env.dataFolder(), "Auto", false));
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text,
              "De back-upmap bestaat al: \r\n" + (car / "kmr.422").string() +
                  "\r\n\r\nDeze map is nodig om een back-up te maken van de kilometeradministratie van dit "
                  "voertuig voordat conversie van de gegevens plaatsvindt.\r\n\r\nDe gegevens van het voertuig "
                  "worden niet geladen.\r\n\r\n Oplossing:\r\n-Sluit Odavo Lite en hernoem of verwijder deze map.");
    EXPECT_EQ(presenter.last().icon, kIconInformation);
    // Not a single file was written or changed.
    EXPECT_EQ(folderContents(car), before);
}

TEST_F(ConversionsTest, FailedTripReplacementLeavesTheOriginalAndReportsIt)
{
    // 77 converted records pass the 64 KiB write chunk; their backup copy
    // (77 x 536 bytes) does not, so only the replacement fails.
    fs::path car = makeVehicle(env, "Auto", "300");
    // The 77 converted records take 77 x 856 = 65912 bytes, more than 65536, while their backup
    // copy takes 77 x 536 = 41272.
    std::string old = oldTrips(77);
    WriteAll(car / "32004.KMR", old);
    SetWriteFaultHookForTesting([](std::size_t written) { return written == 0; });

    EXPECT_FALSE(ConvertVehicleTripLog(env.dataFolder(), "Auto", false));
    SetWriteFaultHookForTesting({});
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text,
              "De conversie van voertuig Auto is niet gelukt.\r\n\r\nNeem contact op met VEM software en "
              "computerbeheer. Klik op:\r\nHelp > Ondersteuning > Bericht opstellen...");
    // The failure is logged at the Fout level.
    EXPECT_TRUE(logged(env, "Fout", "KMR-422 Fout in CKC."));
    EXPECT_EQ(ReadAll(car / "32004.KMR"), old);
    EXPECT_EQ(ReadAll(car / "kmr.422" / "32004.KMR"), old);
    EXPECT_EQ(ReadIni("conversion", "backup", "", car / "kmr.422" / "convert.ini"), "success");
    EXPECT_EQ(ReadIni("conversion", "result", "", car / "kmr.422" / "convert.ini"), "fail");
    EXPECT_EQ(version(car), "300");
    // The folder listing shows that no temporary or half-written file was left beside the
    // original.
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(car))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"32004.KMR", "Auto.ini", "kmr.422"}));
}

TEST_F(ConversionsTest, CancellingTheQuestionForgetsTheVehicle)
{
    fs::path car = copyOldVehicle(env);
    std::map<std::string, std::string> before = folderContents(car);
    // The vehicle is stored as current both in the machine settings and in the ini backup, so the
    // test can check that both are cleared.
    WriteMachineValue(MachineRoot::LocalMachine, kMachineSettingsKey, "CurrentVehicle", kCar, kMachineText);
    WriteOdavoIniBackup("CurrentVehicle", kCar);

    presenter.answer(kAnswerCancel);
    // Cancel opens no vehicle, empties both stored current-vehicle values, logs the cancel and
    // changes no file except the configuration.
    EXPECT_EQ(open(kCar), OpenVehicleOutcome::NoVehicle);
    EXPECT_FALSE(IsVehicleActive());
    std::optional<MachineValue> current =
        ReadMachineValue(MachineRoot::LocalMachine, kMachineSettingsKey, "CurrentVehicle");
    ASSERT_TRUE(current);
    EXPECT_EQ(current->text, "");
    EXPECT_EQ(ReadOdavoIniBackup("CurrentVehicle"), "");
    EXPECT_TRUE(logged(env, "Informatie", "KMR-422 Conversie geannuleerd."));
    std::map<std::string, std::string> after = folderContents(car);
    after.erase("Oldcar.ini");
    before.erase("Oldcar.ini");
    EXPECT_EQ(after, before);
    // No backup folder is made when the user cancels.
    EXPECT_FALSE(fs::exists(car / "kmr.422"));
}

// The session ends the program while all vehicles are being converted: the
// vehicle under way is finished whole, the ones after it stay as they were.
struct EndDuringAllCase {
    const char* name;
    // The end comes once this many of the other two vehicles have begun.
    int othersBegunWhenItEnds;
};

// Google Test prints the parameter through this overload, so a failing instance shows its name.
void PrintTo(const EndDuringAllCase& c, std::ostream* os)
{
    *os << c.name;
}

class EndDuringAllTest : public ConversionsTest, public ::testing::WithParamInterface<EndDuringAllCase> {
protected:
    // The end probe and the end request are cleared before the base tear-down, so no later test
    // sees a program end.
    void TearDown() override
    {
        SetProgramEndProbe({});
        ClearProgramEndRequest();
        ConversionsTest::TearDown();
    }
};

TEST_P(EndDuringAllTest, StopsBetweenVehiclesWithEachVehicleWholeOrUntouched)
{
    const EndDuringAllCase& c = GetParam();
    const fs::path other = env.root() / "elders";
    // Two other vehicles in a second data folder, each with version 400 and two old trip files.
    const std::vector<fs::path> others = {other / "Tweede", other / "Derde"};
    std::map<fs::path, std::map<std::string, std::string>> before;
    for (const fs::path& folder : others) {
        fs::create_directories(folder);
        WriteAll(folder / (folder.filename().string() + ".ini"), "[general]\r\nVersion=400\r\n");
        WriteAll(folder / "12004.KMR", oldTrips(2));
        WriteAll(folder / "22004.KMR", oldTrips(3));
        before[folder] = folderContents(folder);
    }
    const fs::path car = copyOldVehicle(env);
    // Ident 5 ties the active vehicle to slot 5, whose CarFolders list names the second folder;
    // that is how the all-vehicles run reaches Tweede and Derde.
    WriteVehicleValue(car / "Oldcar.ini", "general", "Ident", "5");
    SaveSlotSetting(5, "CarName", kCar);
    SaveSlotListSetting(5, "CarFolders", "a", other.string());
    SetActiveDataFolder(env.dataFolder());
    MutableActiveVehicle().name = kCar;

    // As a signal would be seen: the active vehicle has begun, and so have as
    // many of the others as the case says.
    SetProgramEndProbe([&] {
        // The probe requests the end once the active vehicle's backup folder exists and at least
        // the case's number of other vehicles have one.
        int begun = 0;
        for (const fs::path& folder : others)
            begun += fs::exists(folder / "kmr.422") ? 1 : 0;
        if (fs::exists(car / "kmr.422") && begun >= c.othersBegunWhenItEnds)
            RequestProgramEnd();
    });
    presenter.answer(kAnswerYes);
    // Yes converts every vehicle; a run stopped by the end request returns false.
    EXPECT_FALSE(ConvertTripLog()) << "the vehicle must not be opened as the program ends";

    // The active vehicle had begun, so it is finished whole.
    EXPECT_EQ(version(car), "423");
    EXPECT_EQ(ReadAll(car / "52003.KMR"), ReadAll(kFixtures / "expected" / "52003.KMR"));
    int converted = 0;
    // Each other vehicle is either fully converted with a success result or byte-identical to
    // before; none is left half done.
    for (const fs::path& folder : others) {
        if (fs::exists(folder / "kmr.422")) {
            ++converted;
            EXPECT_EQ(version(folder), "423") << folder;
            EXPECT_EQ(fs::file_size(folder / "12004.KMR"), 2 * TripRecord::kLength) << folder;
            EXPECT_EQ(fs::file_size(folder / "22004.KMR"), 3 * TripRecord::kLength) << folder;
            EXPECT_EQ(ReadIni("conversion", "result", "", folder / "kmr.422" / "convert.ini"), "success");
        } else {
            EXPECT_EQ(folderContents(folder), before[folder]) << folder;
        }
    }
    // Exactly the vehicles that had begun when the end came are converted, 0 or 1 here.
    EXPECT_EQ(converted, c.othersBegunWhenItEnds);
    // The run stopped early, so it shows no success notice and writes no success log line.
    ASSERT_EQ(presenter.messages().size(), 1u) << "only the question; no word of success";
    EXPECT_FALSE(logged(env, "Informatie", "KMR-422 Conversie geslaagd."));
    EXPECT_TRUE(logged(env, "Informatie",
                       "KMR-422 Conversie gestopt omdat Odavo wordt afgesloten; de overige voertuigen volgen later."));

    // The next start converts the rest, when one of them is opened.
    SetProgramEndProbe({});
    ClearProgramEndRequest();
    // With the probe and the request cleared, each remaining vehicle converts quietly on its own.
    for (const fs::path& folder : others) {
        if (!fs::exists(folder / "kmr.422")) {
            EXPECT_TRUE(ConvertVehicleTripLog(other, folder.filename().string(), true));
        }
    }
    for (const fs::path& folder : others)
        EXPECT_EQ(version(folder), "423") << folder;
}

INSTANTIATE_TEST_SUITE_P(EachMoment, EndDuringAllTest,
                         ::testing::Values(EndDuringAllCase{"during the active vehicle", 0},
                                           EndDuringAllCase{"during the first of the others", 1}));

TEST_F(ConversionsTest, NoTripFilesOnlyWritesTheRevision)
{
    // An empty version with no trip files only stores the revision, makes no backup folder and
    // logs that there was no data.
    fs::path car = makeVehicle(env, "Auto", "");
    SetActiveDataFolder(env.dataFolder());
    MutableActiveVehicle().name = "Auto";
    presenter.answer(kAnswerNo);
    EXPECT_TRUE(ConvertTripLog());
    EXPECT_EQ(presenter.messages().size(), 1u);  // the question only
    EXPECT_EQ(version(car), "423");
    EXPECT_FALSE(fs::exists(car / "kmr.422"));
    EXPECT_TRUE(logged(env, "Informatie", "KMR-422 Conversie van auto: geen gegevens."));
}

TEST_F(ConversionsTest, AllVehiclesIncludesTheActiveOneOutsideTheListedFolders)
{
    // The active vehicle lives in the data folder; CarFolders names only another folder.
    fs::path other = env.root() / "elders";
    fs::create_directories(other);
    fs::path car = copyOldVehicle(env);
    fs::path second = other / "Tweede";
    fs::create_directories(second);
    WriteAll(second / "Tweede.ini", "[general]\r\nVersion=350\r\n");
    WriteAll(second / "12004.KMR", oldTrips(2));
    WriteAll(second / "WARNINGS.DTB", oldReminders(2));
    // Version 423 means this vehicle counts as current, so its old-layout trip file must stay
    // untouched.
    fs::path done = other / "Nieuw";
    fs::create_directories(done);
    WriteAll(done / "Nieuw.ini", "[general]\r\nVersion=423\r\n");
    WriteAll(done / "12004.KMR", oldTrips(2));  // never touched: its Version says it is current

    WriteVehicleValue(car / "Oldcar.ini", "general", "Ident", "5");
    SaveSlotSetting(5, "CarName", kCar);
    SaveSlotListSetting(5, "CarFolders", "a", other.string());
    // A list entry of blanks is ignored without failing the run.
    SaveSlotListSetting(5, "CarFolders", "b", "   ");

    presenter.answer(kAnswerYes);
    // The active vehicle lives in a folder that CarFolders does not list, yet it is converted
    // along with the listed one.
    ASSERT_EQ(open(kCar), OpenVehicleOutcome::Opened);
    ASSERT_EQ(presenter.messages().size(), 2u);
    // After Yes, the success notice speaks of all vehicles.
    EXPECT_EQ(presenter.messages()[1].text, "De conversie van de voertuigen is succesvol uitgevoerd.\r\n");
    EXPECT_TRUE(logged(env, "Informatie", "KMR-422 Conversie voor alle voertuigen."));
    EXPECT_TRUE(logged(env, "Informatie", "KMR-422 Conversie geslaagd."));

    EXPECT_EQ(ReadAll(car / "52003.KMR"), ReadAll(kFixtures / "expected" / "52003.KMR"));
    EXPECT_EQ(ReadAll(car / "WARNINGS.DTB"), ReadAll(kFixtures / "expected" / "WARNINGS.DTB"));
    EXPECT_EQ(fs::file_size(second / "12004.KMR"), 2 * TripRecord::kLength);
    EXPECT_EQ(ReadAll(done / "12004.KMR"), oldTrips(2));

    // The other vehicle's reminders are still old; its Version no longer says
    // so, but the trip conversion left them marked, so they convert when it opens.
    EXPECT_EQ(version(second), "423");
    EXPECT_EQ(fs::file_size(second / "WARNINGS.DTB"), 2 * OldReminderRecord::kLength);
    EXPECT_TRUE(RemindersConversionPending(second));
    // Converting the pending reminders records success in the progress file and clears the pending
    // state; the first record keeps its text and the reading 1000.
    ASSERT_TRUE(ConvertReminders(other, "Tweede"));
    EXPECT_EQ(fs::file_size(second / "WARNINGS.DTB"), 2 * ReminderRecord::kLength);
    EXPECT_FALSE(RemindersConversionPending(second));
    EXPECT_EQ(ReadIni("conversion", "reminders", "", second / "kmr.422" / "convert.ini"), "success");
    ReminderRecord first = ReminderRecord::decode(ReadAll(second / "WARNINGS.DTB").substr(0, ReminderRecord::kLength));
    EXPECT_EQ(first.text, "Herinnering 0");
    EXPECT_EQ(first.triggerReading, 1000);

    // And only once.
    std::map<std::string, std::string> once = folderContents(second);
    // A second call finds nothing pending and changes nothing.
    EXPECT_TRUE(ConvertReminders(other, "Tweede"));
    EXPECT_EQ(folderContents(second), once);
}

// --- reminders -----------------------------------------------------------------

TEST_F(ConversionsTest, RemindersConvertWhenVersionWasBelow377BeforeTheTripConversion)
{
    // Versions below 377, including an empty one, convert the reminders whether or not trip files
    // exist.
    struct Case {
        std::string version;
        bool tripFiles;
    } cases[] = {{"350", true}, {"350", false}, {"", false}, {"376", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version + (c.tripFiles ? " with trips" : " without trips"));
        // &c - cases is the row index, which gives each row its own vehicle folder.
        std::string name = "Auto" + std::to_string(&c - cases);
        fs::path car = makeVehicle(env, name, c.version);
        if (c.tripFiles)
            WriteAll(car / "32004.KMR", oldTrips(1));
        // The reminders file name is lower case here, yet the backup still comes out as
        // WARNINGS.001.
        WriteAll(car / "warnings.dtb", oldReminders(2));
        presenter.answer(kAnswerNo);
        ASSERT_EQ(open(name), OpenVehicleOutcome::Opened);
        // 788 bytes are two new reminder records of 394 bytes.
        EXPECT_EQ(fs::file_size(car / "warnings.dtb"), 788u);
        EXPECT_EQ(ReadAll(car / "WARNINGS.001"), oldReminders(2));
        EXPECT_EQ(version(car), "423");
        // Closing the vehicle lets the next row open a different one.
        LeaveNoVehicle();
    }
    // At 377 the reminders are taken as current.
    fs::path car = makeVehicle(env, "Recent", "377");
    // At 377 the file is left as it is and no backup is made.
    WriteAll(car / "warnings.dtb", oldReminders(2));
    presenter.answer(kAnswerNo);
    ASSERT_TRUE(ConvertReminders(env.dataFolder(), "Recent"));
    EXPECT_EQ(ReadAll(car / "warnings.dtb"), oldReminders(2));
    EXPECT_FALSE(fs::exists(car / "WARNINGS.001"));
}

TEST_F(ConversionsTest, FailedReminderConversionRestoresTheOriginal)
{
    fs::path car = makeVehicle(env, "Auto", "300");
    const std::string old = oldReminders(3);
    WriteAll(car / "WARNINGS.DTB", old);
    // The hook is in place for every write of this run.
    SetWriteFaultHookForTesting([](std::size_t) { return false; });

    EXPECT_FALSE(ConvertReminders(env.dataFolder(), "Auto"));
    SetWriteFaultHookForTesting({});
    // A failed reminder conversion puts the original back, removes its backup and keeps the
    // version; only the configuration and the reminders file remain in the folder.
    EXPECT_EQ(ReadAll(car / "WARNINGS.DTB"), old);
    EXPECT_FALSE(fs::exists(car / "WARNINGS.001"));
    EXPECT_EQ(version(car), "300");
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(car))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Auto.ini", "WARNINGS.DTB"}));
    // The log line names the data folder, the vehicle and the failed write.
    EXPECT_TRUE(logged(env, "Fout", "Conversie van herinneringen: Fout bij " + env.dataFolder().string() +
                                        " Auto: schrijven mislukt (onvoldoende schijfruimte)"));

    // A retry starts clean and succeeds.
    EXPECT_TRUE(ConvertReminders(env.dataFolder(), "Auto"));
    // The retry needs no cleanup: it runs silently, writes three new records and leaves a backup
    // equal to the original.
    EXPECT_TRUE(presenter.messages().empty());
    EXPECT_EQ(fs::file_size(car / "WARNINGS.DTB"), 3 * ReminderRecord::kLength);
    EXPECT_EQ(ReadAll(car / "WARNINGS.001"), old);
    EXPECT_EQ(version(car), "423");
}

// The files a conversion makes in a vehicle folder are as private as the
// vehicle's configuration, whatever the file-creation mask allows.
TEST_F(ConversionsTest, FilesAConversionMakesTakeTheModeOfTheConfiguration)
{
    // Returns the permission bits, or 07777 when stat fails, which no case expects.
    const auto modeOf = [](const fs::path& file) {
        struct stat st {};
        return ::stat(file.c_str(), &st) == 0 ? (st.st_mode & 07777) : 07777u;
    };
    // A 022 mask is set for the test and the old one restored at the end, so the expected modes
    // can come only from the configuration.
    const mode_t mask = ::umask(022);
    // The two configuration modes are 0600 and 0640.
    for (const fs::perms perms : {fs::perms::owner_read | fs::perms::owner_write,
                                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read}) {
        const unsigned wanted = static_cast<unsigned>(perms);
        SCOPED_TRACE(wanted);
        // Each pass starts from a fresh vehicle folder.
        fs::remove_all(env.dataFolder() / "Auto");
        fs::path car = makeVehicle(env, "Auto", "300");
        WriteAll(car / "WARNINGS.DTB", oldReminders(2));
        WriteAll(car / "32004.KMR", oldTrips(3));
        for (const fs::path& f : {car / "Auto.ini", car / "WARNINGS.DTB", car / "32004.KMR"})
            fs::permissions(f, perms);

        ASSERT_TRUE(ConvertVehicleTripLog(env.dataFolder(), "Auto", true));
        ASSERT_TRUE(ConvertReminders(env.dataFolder(), "Auto"));
        // Every file the two conversions make or rewrite, backups and progress file included, must
        // carry the configuration's mode.
        for (const fs::path& made : {car / "WARNINGS.DTB", car / "WARNINGS.001", car / "32004.KMR",
                                     car / "kmr.422" / "32004.KMR", car / "kmr.422" / "convert.ini"}) {
            ASSERT_TRUE(fs::exists(made)) << made;
            EXPECT_EQ(modeOf(made), wanted) << made;
        }
    }
    ::umask(mask);
}

TEST_F(ConversionsTest, InconsistentRemindersFileAsksAndIsNeverChanged)
{
    for (int answer : {kAnswerNo, kAnswerYes}) {
        SCOPED_TRACE(answer);
        // Each answer gets its own vehicle, so the first pass cannot affect the second.
        std::string name = answer == kAnswerYes ? "Ja" : "Nee";
        fs::path car = makeVehicle(env, name, "300");
        // 190 bytes are two 94-byte old records plus two stray bytes, not a whole number of
        // records.
        std::string odd = oldReminders(2) + "xx";  // 190 bytes
        WriteAll(car / "warnings.dtb", odd);
        presenter.clear();
        presenter.answer(answer);
        // Either answer returns true; the file is never changed and no backup is made, and only
        // Yes stores version 423 and logs the forced-conversion warning.
        EXPECT_TRUE(ConvertReminders(env.dataFolder(), name));
        ASSERT_EQ(presenter.messages().size(), 1u);
        EXPECT_EQ(presenter.last().text, RemindersInconsistencyQuestion());
        EXPECT_EQ(presenter.last().buttons, kButtonsYesNo);
        EXPECT_EQ(presenter.last().icon, kIconQuestion);
        EXPECT_EQ(ReadAll(car / "warnings.dtb"), odd);
        EXPECT_FALSE(fs::exists(car / "WARNINGS.001"));
        // The log gives the file size over the old record length.
        EXPECT_TRUE(logged(env, "Informatie", "Conversie van herinneringen: Checksum fout: 190/94 " +
                                                  (car / "warnings.dtb").string() + "."));
        EXPECT_EQ(version(car), answer == kAnswerYes ? "423" : "300");
        EXPECT_EQ(logged(env, "Waarschuwing", "Conversie van herinneringen: Forced conversion flag."),
                  answer == kAnswerYes);
    }
}

TEST_F(ConversionsTest, ExistingReminderBackupOpensUnconverted)
{
    fs::path car = makeVehicle(env, "Auto", "300");
    WriteAll(car / "WARNINGS.DTB", oldReminders(1));
    // A backup file already present, here with a lower-case name, stops the conversion.
    WriteAll(car / "warnings.001", "ouder");
    // The call still returns true, so the vehicle opens with its old reminders, version 300 and
    // one message.
    EXPECT_TRUE(ConvertReminders(env.dataFolder(), "Auto"));
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text,
              "Er is al een automatische back-up van de herinneringen gemaakt:\r\n" + (car / "warnings.001").string() +
                  "\r\n\r\nU kunt dit bestand zelf verwijderen en vervolgens het voertuig opnieuw openen om de "
                  "conversie alsnog uit te voeren.");
    EXPECT_EQ(ReadAll(car / "WARNINGS.DTB"), oldReminders(1));
    EXPECT_EQ(ReadAll(car / "warnings.001"), "ouder");
    EXPECT_EQ(version(car), "300");
}

TEST_F(ConversionsTest, EmptyOrMissingRemindersFile)
{
    fs::path car = makeVehicle(env, "Auto", "300");
    // An empty reminders file is moved to the backup name and the version is kept.
    WriteAll(car / "warnings.dtb", "");
    EXPECT_TRUE(ConvertReminders(env.dataFolder(), "Auto"));
    EXPECT_TRUE(fs::exists(car / "WARNINGS.001"));
    EXPECT_FALSE(fs::exists(car / "warnings.dtb"));
    EXPECT_EQ(version(car), "300");
    // The next opening finds no reminders file and records the revision.
    EXPECT_TRUE(ConvertReminders(env.dataFolder(), "Auto"));
    // The next call finds no reminders file and silently writes only the version.
    EXPECT_EQ(version(car), "423");
    EXPECT_TRUE(presenter.messages().empty());
}

TEST_F(ConversionsTest, RevisionNumbersAreReadLikeTheOldReader)
{
    // No number gives 0, halves round to even (421.5 gives 422, 422.5 gives 422), trailing text is
    // ignored, and results are clamped to -32768..32767.
    EXPECT_EQ(RevisionNumberFromText(""), 0);
    EXPECT_EQ(RevisionNumberFromText("abc"), 0);
    EXPECT_EQ(RevisionNumberFromText(" 421"), 421);
    EXPECT_EQ(RevisionNumberFromText("421.5"), 422);
    EXPECT_EQ(RevisionNumberFromText("422.5"), 422);
    EXPECT_EQ(RevisionNumberFromText("423abc"), 423);
    EXPECT_EQ(RevisionNumberFromText("99999999999"), 32767);
    EXPECT_EQ(RevisionNumberFromText("-5"), -5);
    // Far too many digits: still clamped, never undefined.
    EXPECT_EQ(RevisionNumberFromText(std::string(400, '9')), 32767);
    EXPECT_EQ(RevisionNumberFromText("-" + std::string(400, '9')), -32768);

    // The shared reader underneath, also used for old reminder readings.
    EXPECT_EQ(LeadingNumber("  -12.5km"), -12.5);
    // LeadingNumber returns an optional double; only spaces may precede it, and a sign or point
    // without digits is no number.
    EXPECT_EQ(LeadingNumber("+.5"), 0.5);
    EXPECT_EQ(LeadingNumber("3000000000"), 3e9);  // beyond 32 bits: the caller decides
    EXPECT_FALSE(LeadingNumber("."));
    EXPECT_FALSE(LeadingNumber("-"));
    EXPECT_FALSE(LeadingNumber("  "));
    EXPECT_FALSE(LeadingNumber("\t5"));  // only spaces lead

    // The per-vehicle check reads the last three characters.
    fs::path car = makeVehicle(env, "Auto", "2.5.0.422");
    WriteAll(car / "32004.KMR", oldTrips(1));
    EXPECT_TRUE(ConvertVehicleTripLog(env.dataFolder(), "Auto", false));
    EXPECT_EQ(ReadAll(car / "32004.KMR"), oldTrips(1));
}

}  // namespace
}  // namespace odavo
