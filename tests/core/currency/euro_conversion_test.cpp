/*
 * Tests converting a vehicle's stored amounts from an old currency to euro. Record files are
 * written in known layouts, the vehicle is converted, and every file is compared byte by byte with
 * its state before. snapshot and expectConverted do that comparison: they divide only the float32
 * money fields listed in kAmounts and require every other byte to stay the same. Other tests break
 * writes through a fault hook, or kill a forked child part-way, and check that the folder is
 * either unchanged or finished by the next lock holder. The rest cover file-name matching, the
 * questions asked on opening, and converting all vehicles under a progress window.
 */
#include "currency/euro_conversion.h"
#include "foundation/atomic_file.h"
#include "foundation/change_journal.h"
#include "foundation/ini_file.h"
#include "foundation/numbers.h"
#include "store/book_value_record.h"
#include "store/fuel_record.h"
#include "store/interest_record.h"
#include "store/maintenance_record.h"
#include "store/other_cost_record.h"
#include "store/periodic_cost_record.h"
#include "store/record_codec.h"
#include "store/trip_conversion.h"
#include "store/trip_record.h"
#include "store/vehicle_config.h"
#include "store/vehicle_lock.h"
#include "vehicle_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace odavo {
namespace {

namespace fs = std::filesystem;
using Snapshot = std::map<std::string, std::string>;

// Every file below a folder with its bytes.
Snapshot snapshot(const fs::path& folder)
{
    Snapshot s;
    // The walk is recursive, so files under Data are keyed by their path relative to the vehicle
    // folder.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // A killed writer leaves its temporary file; opening a vehicle clears those.
        const bool leftover = name.rfind(".~", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".tmp";
        if (entry.is_regular_file() && !leftover && !IsStoreBookkeepingName(name))
            s[fs::relative(entry.path(), folder).string()] = test::ReadAll(entry.path());
    }
    return s;
}

// Concatenates the encoded records in order, giving the bytes of a whole record file.
template <class Record>
std::string records(std::initializer_list<Record> list)
{
    std::string bytes;
    for (const Record& r : list)
        bytes += r.encode();
    return bytes;
}

// The money fields of each record file: offsets, and whether only values above 0 count.
struct AmountFields {
    // Record length in bytes; the file is walked in steps of this size.
    std::size_t length;
    // Byte offsets of the float32 amounts within each record.
    std::set<std::size_t> offsets;
    bool onlyPositive = false;
};
// Keyed by bare file name, so it only matches top-level files. Any name not listed, such as
// 132004.OVF, must come out byte-identical. 32004.KMR has two amount fields and keeps values of 0
// or below.
const std::map<std::string, AmountFields> kAmounts = {
    {"32004.OVF", {238, {6}}},         {"122003.ovf", {238, {6}}},  {"32004.OVO", {392, {6}}},
    {"32004.OVE", {468, {2}}},         {"PERIODK.DTB", {242, {16}}}, {"BKW.DTB", {122, {86, 96}}},
    {"rente.dtb", {42, {16}}},         {"32004.KMR", {856, {502, 506}, true}},
};

class EuroConversionTest : public test::VehicleTest {
protected:
    fs::path folder;
    fs::path ini;

    void SetUp() override
    {
        VehicleTest::SetUp();
        // The INI has no Euro key yet. Its Cataloguswaarde of 25000 and its empty BPM are both
        // checked after a guilder conversion.
        ini = makeVehicle("Auto1", "[general]\r\nDescription=Oude auto\r\nVersion=423\r\n[advanced]\r\n"
                                   "Cataloguswaarde=25000\r\nBPM=\r\n[settings]\r\nDistance=Kilometer\r\n");
        folder = ini.parent_path();
        // Two tests also call this to build an identical second vehicle to compare against.
        writeRecords(folder);
    }

    static void writeRecords(const fs::path& folder)
    {
        FuelRecord f1;
        f1.day = 3, f1.litres = 40, f1.amount = 110.2f, f1.odometer = 12000, f1.place = "Utrecht", f1.fullTank = -1;
        FuelRecord f2 = f1;
        // f2 differs from f1 in day, amount 2000 and remark, and it is the only record of
        // 122003.ovf.
        f2.day = 20, f2.amount = 2000.0f, f2.remark = "lang";
        test::WriteAll(folder / "32004.OVF", records({f1, f2}));
        test::WriteAll(folder / "122003.ovf", records({f2}));
        MaintenanceRecord m;
        m.day = 5, m.odometer = 12100, m.amount = 250.75f, m.description = "Grote beurt", m.business = 1;
        test::WriteAll(folder / "32004.OVO", records({m}));
        OtherCostRecord o1;
        o1.day = 7, o1.amount = 30, o1.description = "Wassen";
        OtherCostRecord o2 = o1;
        // A negative other cost is still divided, because 32004.OVE is not marked onlyPositive.
        o2.amount = -20.5f, o2.description = "Verkoop imperiaal";
        test::WriteAll(folder / "32004.OVE", records({o1, o2}));
        PeriodicCostRecord p;
        p.fromDate = "01/03/04", p.toDate = "28/02/05", p.amount = 1200, p.description = "Verzekering";
        test::WriteAll(folder / "PERIODK.DTB", records({p}));
        BookValueRecord b;
        b.description = "Auto", b.startDate = {1, 1, 4}, b.startValue = 20000, b.endDate = {31, 12, 4}, b.endValue = 15000;
        test::WriteAll(folder / "BKW.DTB", records({b}));
        InterestRecord r;
        r.fromDate = {1, 1, 4}, r.toDate = {31, 12, 4}, r.rate = 5, r.amount = 10000;
        test::WriteAll(folder / "rente.dtb", records({r}));
        TripRecord t1;
        t1.date = {4, 3, 4}, t1.beginReading = 100, t1.endReading = 150, t1.distance = 50, t1.from = "Thuis";
        t1.fixedAmount = -1, t1.ratePerDistance = 0.45f, t1.businessTravel = -1, t1.tripKind = 1;
        TripRecord t2 = t1;
        // Across t1, t2 and t3 the two trip money fields take -1, 0 and positive values. Under
        // onlyPositive, only 0.45 and 25 are divided.
        t2.fixedAmount = 25, t2.ratePerDistance = 0, t2.income = -1;
        TripRecord t3 = t1;
        t3.fixedAmount = 0, t3.ratePerDistance = -1;
        test::WriteAll(folder / "32004.KMR", records({t1, t2, t3}));
        // Files the conversion must leave alone.
        test::WriteAll(folder / "WARNINGS.DTB", std::string(394, 'w'));
        // These names differ from a record file only by a suffix, a prefix or an extra digit. A
        // loose name match would convert them.
        test::WriteAll(folder / "32004.OVF.bak", records({f1}));
        test::WriteAll(folder / "x32004.OVF", records({f1}));
        test::WriteAll(folder / "132004.OVF", records({f1}));
        test::WriteAll(folder / "notities.txt", "110.20");
        fs::create_directories(folder / "Data");
        // [Werk] has a rate and an empty FixedCosts, and [Kerk] has no rate at all. The guilder
        // test expects all three as two-decimal euro text.
        test::WriteAll(folder / "Data" / "links.ini",
                       "[Werk]\r\nVan=Thuis\r\nNaar=Kantoor\r\nCPKValue=0.45\r\nFixedCosts=\r\n"
                       "[Kerk]\r\nVan=Thuis\r\nDistance=4\r\n");
        test::WriteAll(folder / "Data" / "origins.ini", "[Origins]\r\na=Thuis\r\n");
    }

    // Every amount divided by the rate as a float32, every other byte as it was.
    static void expectConverted(const Snapshot& before, const Snapshot& after, float rate)
    {
        // No file may appear or disappear during conversion.
        ASSERT_EQ(before.size(), after.size());
        for (const auto& [name, oldBytes] : before) {
            SCOPED_TRACE(name);
            const std::string& newBytes = after.at(name);
            // Both INI files are text, so the tests check them value by value through IniFile.
            if (name == "Auto1.ini" || name == fs::path("Data/links.ini").string())
                continue;  // checked value by value
            const auto amounts = kAmounts.find(name);
            if (amounts == kAmounts.end()) {
                EXPECT_EQ(oldBytes, newBytes);
                continue;
            }
            // Amount files keep their length; only the listed bytes may differ.
            ASSERT_EQ(oldBytes.size(), newBytes.size());
            const AmountFields& a = amounts->second;
            std::set<std::size_t> changed;
            // For each record, each listed offset must hold the old float divided by the rate. The
            // division is done in float32 here too, so EXPECT_EQ can compare exactly.
            for (std::size_t start = 0; start < oldBytes.size(); start += a.length) {
                for (std::size_t offset : a.offsets) {
                    const float old = ReadFloat32(oldBytes, start + offset);
                    // With onlyPositive, values of 0 or below, such as a trip's -1, are expected
                    // unchanged. The form !(old > 0) also keeps NaN unchanged.
                    const float expected = (a.onlyPositive && !(old > 0.0f)) ? old : old / rate;
                    EXPECT_EQ(ReadFloat32(newBytes, start + offset), expected) << "offset " << offset;
                    for (std::size_t i = 0; i < 4; ++i)
                        changed.insert(start + offset + i);
                }
            }
            // Every byte outside the four bytes of each amount must be identical, so text, dates
            // and flags are untouched.
            for (std::size_t i = 0; i < oldBytes.size(); ++i) {
                if (!changed.count(i)) {
                    ASSERT_EQ(oldBytes[i], newBytes[i]) << "byte " << i;
                }
            }
        }
    }
};

TEST_F(EuroConversionTest, GuilderVehicleHasEveryAmountDividedAndEverythingElseKept)
{
    // The conversion reads the old currency from this setting; NLG selects the 2.20371 rate
    // checked below.
    SaveRegistryOdavoSetting("OldCurrency", "NLG");
    const Snapshot before = snapshot(folder);
    // With the last argument false, one success message is shown, as checked below. In the franc
    // test, true shows none.
    ASSERT_TRUE(ConvertVehicle(env.dataFolder(), "Auto1", false));
    const Snapshot after = snapshot(folder);
    expectConverted(before, after, 2.20371f);

    // The first fuel amount: 110.2 / 2.20371 ≈ 50.007, formatted as 50.01.
    EXPECT_EQ(FormatFixed(ReadFloat32(after.at("32004.OVF"), 6), 2), "50.01");
    const IniFile config = IniFile::FromBytes(after.at("Auto1.ini"));
    EXPECT_EQ(config.value("general", "Euro"), "yes");
    // 25000 / 2.20371 ≈ 11344.42 through the same float division and two-decimal formatting, and
    // the empty BPM becomes 0.00.
    EXPECT_EQ(config.value("advanced", "Cataloguswaarde"), FormatFixed(25000.0f / 2.20371f, 2));
    EXPECT_EQ(config.value("advanced", "BPM"), "0.00");
    EXPECT_EQ(config.value("general", "Description"), "Oude auto");
    const IniFile links = IniFile::FromBytes(after.at(fs::path("Data/links.ini").string()));
    // 0.45 / 2.20371 ≈ 0.204, which gives 0.20. The empty FixedCosts and the missing Kerk CPKValue
    // both become 0.00, and text keys stay as they were.
    EXPECT_EQ(links.value("Werk", "CPKValue"), "0.20");
    EXPECT_EQ(links.value("Werk", "FixedCosts"), "0.00");
    EXPECT_EQ(links.value("Kerk", "CPKValue"), "0.00");
    EXPECT_EQ(links.value("Werk", "Naar"), "Kantoor");
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, VehicleConvertedMessage());

    // A second conversion changes nothing: the marker says it is done.
    ASSERT_TRUE(ConvertVehicle(env.dataFolder(), "Auto1", true));
    // The folder is compared with the converted snapshot, so a second division would show up here.
    EXPECT_EQ(snapshot(folder), after);
}

TEST_F(EuroConversionTest, FrancVehicleUsesTheBelgianRate)
{
    // Spaces around the currency code are accepted.
    SaveRegistryOdavoSetting("OldCurrency", " BEF ");
    const Snapshot before = snapshot(folder);
    ASSERT_TRUE(ConvertVehicle(env.dataFolder(), "Auto1", true));
    const Snapshot after = snapshot(folder);
    expectConverted(before, after, 40.3399f);
    // The second fuel record: 2000 / 40.3399 ≈ 49.58.
    EXPECT_EQ(FormatFixed(ReadFloat32(after.at("32004.OVF"), 238 + 6), 2), "49.58");
    // Passing true leaves the presenter silent on success.
    EXPECT_TRUE(presenter.messages().empty());
}

TEST_F(EuroConversionTest, AFailureHalfWayLeavesEveryFileAsItWasAndALaterRunConvertsOnce)
{
    SaveRegistryOdavoSetting("OldCurrency", "NLG");
    // The same vehicle converted without trouble, to compare with.
    const fs::path otherIni = makeVehicle("Auto1", test::ReadAll(ini), env.root() / "vergelijk");
    writeRecords(otherIni.parent_path());
    ASSERT_TRUE(ConvertVehicle(env.root() / "vergelijk", "Auto1", true));
    const Snapshot once = snapshot(otherIni.parent_path());

    const Snapshot before = snapshot(folder);
    // Each pass breaks a different write start: the 1st, the 4th and the 10th.
    for (int failAt : {1, 4, 10}) {
        SCOPED_TRACE(failAt);
        int started = 0;
        // A hook call with written 0 counts as a new write start. Returning false at the failAt-th
        // start makes that write fail; every other call returns true.
        SetWriteFaultHookForTesting([&](std::size_t written) { return !(written == 0 && ++started == failAt); });
        presenter.clear();
        EXPECT_FALSE(ConvertVehicle(env.dataFolder(), "Auto1", false));
        // The hook is cleared before the folder is compared or converted again.
        SetWriteFaultHookForTesting({});
        EXPECT_EQ(snapshot(folder), before);  // no file changed, no temporary file left
        ASSERT_EQ(presenter.messages().size(), 1u);
        EXPECT_EQ(presenter.last().text, ConversionFailedMessage("Auto1"));
        // The INI still lacks the euro marker, so the final run is not skipped as already done.
        EXPECT_FALSE(IsEuroVehicle(ini));
    }
    // The failure is logged as well as shown.
    EXPECT_NE(logText().find("Conversie van voertuig Auto1 mislukt"), std::string::npos);

    ASSERT_TRUE(ConvertVehicle(env.dataFolder(), "Auto1", true));
    // After three broken runs, one good run matches the clean copy, so no amount was divided
    // twice.
    EXPECT_EQ(snapshot(folder), once);
}

TEST_F(EuroConversionTest, AProgramKilledHalfWayIsFinishedByTheNextLockHolder)
{
    SaveRegistryOdavoSetting("OldCurrency", "NLG");
    const fs::path otherIni = makeVehicle("Auto1", test::ReadAll(ini), env.root() / "vergelijk");
    writeRecords(otherIni.parent_path());
    ASSERT_TRUE(ConvertVehicle(env.root() / "vergelijk", "Auto1", true));
    const Snapshot once = snapshot(otherIni.parent_path());
    const Snapshot before = snapshot(folder);

    // Killed while the journal is written: nothing happened. Killed after it,
    // in the middle of the files: the next holder of the lock finishes them.
    for (const auto& [killAt, expected] : {std::pair{1, &before}, std::pair{3, &once}}) {
        SCOPED_TRACE(killAt);
        // Forking lets the kill end a real process, leaving the files as an abrupt end would.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int started = 0;
            // A structured binding cannot be captured in C++17, so killAt is copied by an
            // init-capture. _exit ends the child at once with status 9, running no destructors or
            // atexit handlers.
            SetWriteFaultHookForTesting([&, killAt = killAt](std::size_t written) {
                if (written == 0 && ++started == killAt)
                    ::_exit(9);
                return true;
            });
            // The result is ignored. The child either dies in the hook or exits 0, which the
            // parent rejects.
            ConvertVehicle(env.dataFolder(), "Auto1", true);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        // Status 9 shows the child stopped inside the hook and did not complete the run.
        ASSERT_EQ(WEXITSTATUS(status), 9);  // it died half-way
        { const VehicleLock lock(folder); }
        EXPECT_EQ(snapshot(folder), *expected);
    }
}

TEST_F(EuroConversionTest, ADamagedFileStopsTheConversionBeforeAnythingIsWritten)
{
    // 478 bytes is 468 plus 10, not a whole number of OVE records. The name matches the OVE
    // pattern, so the file is read.
    test::WriteAll(folder / "42004.OVE", std::string(468 + 10, 'x'));
    const Snapshot before = snapshot(folder);
    EXPECT_FALSE(ConvertVehicle(env.dataFolder(), "Auto1", true));
    // Even the valid files stay unchanged, so the check happens before any write.
    EXPECT_EQ(snapshot(folder), before);
    EXPECT_NE(logText().find("42004.OVE"), std::string::npos);
    EXPECT_EQ(presenter.messages().size(), 1u);
}

TEST_F(EuroConversionTest, FilesAreMatchedByTheirWholeName)
{
    // Matching ignores case (periodk.dtb, 12004.Ovo) but covers the whole name. Prefixes,
    // suffixes, backup extensions, other extensions, 3204.OVF and 132004.OVF all give None.
    const struct {
        const char* name;
        EuroFileKind kind;
    } cases[] = {
        {"32004.OVF", EuroFileKind::Fuel},           {"122004.kmr", EuroFileKind::Trip},
        {"12004.Ovo", EuroFileKind::Maintenance},    {"92079.OVE", EuroFileKind::OtherCost},
        {"PERIODK.DTB", EuroFileKind::PeriodicCost}, {"periodk.dtb", EuroFileKind::PeriodicCost},
        {"BKW.DTB", EuroFileKind::BookValue},        {"RENTE.DTB", EuroFileKind::Interest},
        {"32004.OVF.bak", EuroFileKind::None},       {"x32004.OVF", EuroFileKind::None},
        {"132004.OVF", EuroFileKind::None},          {"3204.OVF", EuroFileKind::None},
        {"32004.OVX", EuroFileKind::None},           {"WARNINGS.DTB", EuroFileKind::None},
        {"oudPERIODK.DTB", EuroFileKind::None},      {"32004.XOVF", EuroFileKind::None},
        {"BKW.DTB.001", EuroFileKind::None},         {"32004", EuroFileKind::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EuroFileKindOf(c.name), c.kind) << c.name;
}

TEST_F(EuroConversionTest, OpeningAskesAndConvertsOnlyThisVehicleOnNee)
{
    // After this, opening a vehicle asks the euro questions seen below.
    InstallEuroConversionHook();
    const fs::path other = makeVehicle("Auto2", "[general]\r\nVersion=423\r\n");
    presenter.answer(kAnswerNo);  // only this vehicle
    presenter.answer(kAnswerNo);  // the old currency is BEF
    SetActiveVehicleName("Auto1");
    // Opening asks about all vehicles, then the old currency, then reports success. Only Auto1 is
    // converted, and the chosen BEF is saved.
    ASSERT_EQ(OpenVehicle("Auto1"), OpenVehicleOutcome::Opened);
    ASSERT_GE(presenter.messages().size(), 3u);
    EXPECT_EQ(presenter.messages()[0].text, ConvertAllQuestion());
    EXPECT_EQ(presenter.messages()[1].text, OldCurrencyQuestion());
    EXPECT_EQ(presenter.messages()[2].text, VehicleConvertedMessage());
    EXPECT_EQ(GetRegistryOdavoSetting("OldCurrency"), "BEF");
    EXPECT_TRUE(IsEuroVehicle(ini));
    EXPECT_FALSE(IsEuroVehicle(other));
    // 2000 / 40.3399 ≈ 49.58 shows that the franc rate was used.
    EXPECT_EQ(FormatFixed(ReadFloat32(test::ReadAll(folder / "32004.OVF"), 238 + 6), 2), "49.58");
}

TEST_F(EuroConversionTest, JaConvertsEveryVehicleOfTheKnownDataFolders)
{
    const fs::path second = env.root() / "tweede map";
    const fs::path other = makeVehicle("Auto2", "[general]\r\nVersion=423\r\n");
    const fs::path elsewhere = makeVehicle("Bus", "[general]\r\nVersion=423\r\n", second);
    const fs::path tooLong = makeVehicle("EenHeelLangeNaamVanMeerDan24", "[general]\r\n", second);
    fs::create_directories(second / "GeenVoertuig");
    // MRU entry a is the second folder and b a folder that does not exist; the missing folder must
    // not stop the run.
    SaveOdavoValues({{kCarFolderMruSection, "a", second.string()},
                     {kCarFolderMruSection, "b", (env.root() / "bestaat niet").string()},
                     {kCarFolderMruSection, "MRUList", "ab"},
                     {kSettingsSection, "OldCurrency", "NLG"}});
    SetActiveVehicleName("Auto1");
    presenter.answer(kAnswerYes);
    // Answering Yes converts Auto1 and Auto2 in the data folder and Bus in the MRU folder.
    EXPECT_TRUE(ConvertOnActivation());
    for (const fs::path& config : {ini, other, elsewhere})
        EXPECT_TRUE(IsEuroVehicle(config)) << config;
    // The vehicle with the long name is left unconverted.
    EXPECT_FALSE(IsEuroVehicle(tooLong));
    ASSERT_EQ(presenter.messages().size(), 2u);  // the question, then one message for all
    EXPECT_EQ(presenter.last().text, AllVehiclesConvertedMessage());
    // A folder without an INI is not treated as a vehicle, and no INI is created in it.
    EXPECT_FALSE(fs::exists(second / "GeenVoertuig" / "GeenVoertuig.ini"));
}

// Records what the progress window would show, and how many messages had
// been shown when it closed.
class RecordedConversionProgress : public ConversionProgress {
public:
    explicit RecordedConversionProgress(const test::ScriptedPresenter& presenter) : m_presenter(presenter)
    {
        // The recorder registers itself as the progress sink and unregisters in its destructor, so
        // each block below has its own.
        SetConversionProgress(this);
    }
    ~RecordedConversionProgress() override { SetConversionProgress(nullptr); }
    void start(int total) override { events.push_back("start " + std::to_string(total)); }
    void step(int done, const std::string& vehicle) override
    {
        events.push_back("step " + std::to_string(done) + " " + vehicle);
    }
    void finish() override
    {
        events.push_back("finish");
        // Counting the messages here shows whether any appeared while the window was still open.
        messagesAtFinish = m_presenter.messages().size();
    }
    std::vector<std::string> events;
    std::size_t messagesAtFinish = 0;

private:
    const test::ScriptedPresenter& m_presenter;
};

TEST_F(EuroConversionTest, ConvertingAllVehiclesShowsProgressThatClosesBeforeAnyMessage)
{
    const fs::path second = env.root() / "tweede";
    const fs::path other = makeVehicle("Auto2", "[general]\r\nVersion=423\r\n");
    const fs::path bus = makeVehicle("Bus", "[general]\r\nVersion=423\r\n", second);
    // Already marked Euro, so it is not counted in the total.
    makeVehicle("AlInEuro", "[general]\r\nVersion=423\r\nEuro=yes\r\n", second);
    SaveOdavoValues({{kCarFolderMruSection, "a", second.string()},
                     {kCarFolderMruSection, "b", env.dataFolder().string()},
                     {kCarFolderMruSection, "MRUList", "ab"},
                     {kSettingsSection, "OldCurrency", "NLG"}});
    {
        // The second vehicle has a damaged file: the run stops there.
        test::WriteAll(other.parent_path() / "32004.OVF", "kapot");
        RecordedConversionProgress progress(presenter);
        EXPECT_FALSE(ConvertAllVehicles(false));
        // Three vehicles remain. Each step reports how many are done before that vehicle, and
        // finish follows the failure without a step for Bus.
        EXPECT_EQ(progress.events, (std::vector<std::string>{"start 3", "step 0 Auto1", "step 1 Auto2", "finish"}));
        // 0 means the failure message came only after the window closed.
        EXPECT_EQ(progress.messagesAtFinish, 0u);
        ASSERT_EQ(presenter.messages().size(), 1u);
        EXPECT_EQ(presenter.last().text, ConversionFailedMessage("Auto2"));
        EXPECT_TRUE(IsEuroVehicle(ini));
        EXPECT_FALSE(IsEuroVehicle(other));
        EXPECT_FALSE(IsEuroVehicle(bus));
    }
    presenter.clear();
    {
        // Again: only what is left, and the closing message after the window.
        fs::remove(other.parent_path() / "32004.OVF");
        RecordedConversionProgress progress(presenter);
        EXPECT_TRUE(ConvertAllVehicles(false));
        EXPECT_EQ(progress.events, (std::vector<std::string>{"start 2", "step 0 Auto2", "step 1 Bus", "finish"}));
        EXPECT_EQ(progress.messagesAtFinish, 0u);
        ASSERT_EQ(presenter.messages().size(), 1u);
        EXPECT_EQ(presenter.last().text, AllVehiclesConvertedMessage());
        EXPECT_TRUE(IsEuroVehicle(other));
        EXPECT_TRUE(IsEuroVehicle(bus));
    }
}

}  // namespace
}  // namespace odavo
