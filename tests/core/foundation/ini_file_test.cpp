/*
 * Tests the INI layer: ReadIni and WriteIni on files, the in-memory IniFile model, EditIniFile,
 * IniWriteBatch, IniReadCache, and the skipping of writes that would change nothing. Each test
 * works in a fresh TestEnvironment, and most results are compared byte for byte with the file on
 * disk: untouched lines keep their bytes, line ends become CR LF, names match without regard to
 * case, and a failed write leaves the old file. Failures are forced through
 * SetWriteFaultHookForTesting, which is reset to an empty function afterwards. They show up in the
 * log file of the program folder.
 */
#include "foundation/atomic_file.h"
#include "foundation/ini_file.h"
#include "foundation/paths.h"
#include "foundation/settings.h"

#include <sys/stat.h>
#include "test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace odavo {
namespace {

namespace fs = std::filesystem;

// The file path is built from env.root(), so env must stay declared above it, because members are
// initialised in declaration order.
class IniFileTest : public ::testing::Test {
protected:
    test::TestEnvironment env;
    fs::path file = env.root() / "vehicle.ini";
};

TEST_F(IniFileTest, RewriteKeepsCommentsUnknownLinesAndOrder)
{
    // The input has a comment line, a line with no '=', a value with spaces round it, an indented
    // comment and a blank line, and all of these must come back unchanged.
    test::WriteAll(file,
                   "; made by hand\r\n"
                   "junk line without equals\r\n"
                   "[general]\r\n"
                   "Version = 423 \r\n"
                   "  ; a comment inside\r\n"
                   "Ident=3\r\n"
                   "\r\n"
                   "[settings]\r\n"
                   "Fueltype=Benzine\r\n");
    ASSERT_TRUE(WriteIni("GENERAL", "ident", "7", file));         // rewritten in place, stored spelling kept
    ASSERT_TRUE(WriteIni("general", "DateCreated", "15/03/04", file));  // after the last line of its section
    ASSERT_TRUE(WriteIni("new", "Key", "value", file));            // a new section at the end
    // The new key lands before the blank line that closes [general], so that blank line still
    // separates the sections, and the new section gets a blank line of its own before it.
    EXPECT_EQ(test::ReadAll(file),
              "; made by hand\r\n"
              "junk line without equals\r\n"
              "[general]\r\n"
              "Version = 423 \r\n"
              "  ; a comment inside\r\n"
              "Ident=7\r\n"
              "DateCreated=15/03/04\r\n"
              "\r\n"
              "[settings]\r\n"
              "Fueltype=Benzine\r\n"
              "\r\n"
              "[new]\r\n"
              "Key=value\r\n");
    // The trailing space stored after 423 is trimmed on reading, and both names match without
    // regard to case.
    EXPECT_EQ(ReadIni("General", "VERSION", "x", file), "423");
}

TEST_F(IniFileTest, ReadsLfFilesTrimsValuesAndFallsBackToTheDefault)
{
    // Only LF line ends here, and a tab follows the spaced value.
    test::WriteAll(file, "[A]\nKey =  spaced value \t\nEmpty=\n[B]\nKey=b\n");
    // Spaces and the tab are trimmed from both ends, while the space inside the value stays.
    EXPECT_EQ(ReadIni("a", "key", "d", file), "spaced value");
    EXPECT_EQ(ReadIni("A", "Empty", "d", file), "");  // present but empty is not the default
    EXPECT_EQ(ReadIni("A", "Missing", "d", file), "d");
    // A missing section gives the default, just as a missing key does.
    EXPECT_EQ(ReadIni("C", "Key", "d", file), "d");
    EXPECT_EQ(ReadIni("B", "Key", "d", file), "b");
    EXPECT_EQ(ReadIni("A", "Key", "d", env.root() / "absent.ini"), "d");
    // Writing turns the line ends into CR LF.
    ASSERT_TRUE(WriteIni("B", "Key", "c", file));
    // Only the [B] line is rewritten, so the [A] value keeps its untrimmed spaces and tab and only
    // the line ends change.
    EXPECT_EQ(test::ReadAll(file), "[A]\r\nKey =  spaced value \t\r\nEmpty=\r\n[B]\r\nKey=c\r\n");
}

TEST_F(IniFileTest, Windows1252TextSurvivesOnDisk)
{
    // The text is UTF-8 in memory, but on disk each of the two non-ASCII characters takes a single
    // byte, and reading turns them back into UTF-8.
    ASSERT_TRUE(WriteIni("Origins", "a", "€ 5 naar Eindhoven-Zuid (ëi)", file));
    EXPECT_EQ(test::ReadAll(file), "[Origins]\r\na=\x80 5 naar Eindhoven-Zuid (\xEBi)\r\n");
    EXPECT_EQ(ReadIni("Origins", "a", "", file), "€ 5 naar Eindhoven-Zuid (ëi)");
    // A file written in the single-byte form without going through WriteIni still reads back as
    // UTF-8.
    test::WriteAll(file, "[S]\r\nk=\x80\xEB\r\n");
    EXPECT_EQ(ReadIni("S", "k", "", file), "€ë");
}

TEST_F(IniFileTest, LongValueIsStoredWholeAndReadAsItsFirst255Characters)
{
    std::string longValue;
    for (int i = 0; i < 300; ++i)
        longValue += static_cast<char>('a' + i % 26);
    // The two letters at bytes 254 and 255 become the two UTF-8 bytes of "ë", so the value stays
    // 300 bytes but is 299 characters.
    longValue.replace(254, 2, "ë");  // a two-byte character right at the limit
    ASSERT_TRUE(WriteIni("S", "k", longValue, file));
    std::string bytes = test::ReadAll(file);
    EXPECT_EQ(bytes.size(), std::string("[S]\r\nk=\r\n").size() + 299);  // stored whole, "ë" one byte
    std::string read = ReadIni("S", "k", "", file);
    EXPECT_EQ(read, longValue.substr(0, 256));  // 254 letters + "ë" (2 bytes) = 255 characters
    // The model returned by IniFile::Load keeps the whole value, and only ReadIni cuts it at 255
    // characters.
    std::optional<IniFile> ini = IniFile::Load(file);
    ASSERT_TRUE(ini);
    EXPECT_EQ(ini->value("S", "k"), longValue);
}

TEST_F(IniFileTest, FailedWriteLeavesTheOldFileByteForByte)
{
    // Large enough that the new file is written in several pieces, so the
    // fault strikes with part of it already on disk.
    const std::string original = "[Backup]\nCarFolder=/data\n; " + std::string(200'000, 'c') + "\n";
    test::WriteAll(file, original);
    // The hook gets the byte count written so far, and writing goes on while it returns true.
    // Pieces therefore pass until 64 KiB are down, and then the write fails partway through the
    // file of about 200 KB.
    SetWriteFaultHookForTesting([](std::size_t written) { return written < 64 * 1024; });
    EXPECT_FALSE(WriteIni("Backup", "CurrentVehicle", "Golf", file));
    // The hook is reset to an empty function so later writes in the process are not faulted.
    SetWriteFaultHookForTesting({});
    EXPECT_EQ(test::ReadAll(file), original);
    // rfind starting at position 0 can only match at the front, so this tests each name for a ".~"
    // prefix.
    for (auto& e : fs::directory_iterator(env.root()))
        EXPECT_NE(e.path().filename().string().rfind(".~", 0), 0u) << "temporary file left: " << e.path();
}

TEST_F(IniFileTest, UnreadableFileIsNeverReplaced)
{
    fs::create_directory(file);  // a folder where the file should be
    // An unreadable target makes the write fail without being replaced, and reading it gives the
    // default.
    EXPECT_FALSE(WriteIni("S", "k", "v", file));
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(ReadIni("S", "k", "d", file), "d");
}

TEST_F(IniFileTest, EditIniFileWritesOnlyWhatTheEditAsksAndLogsFailures)
{
    const std::string before = "[Settings]\r\nKey=1\r\n";
    // setKey builds an edit that always changes Key to 2 in memory and then returns the chosen
    // outcome, so only the outcome decides what reaches the disk.
    auto setKey = [](IniEdit outcome) {
        return [outcome](IniFile& ini) {
            ini.setValue("Settings", "Key", "2");
            return outcome;
        };
    };
    // Each row gives an outcome, the return value EditIniFile must give for it, and the file
    // contents expected afterwards.
    struct Case {
        IniEdit outcome;
        bool result;
        std::string after;
    } cases[] = {
        {IniEdit::Write, true, "[Settings]\r\nKey=2\r\n"},
        {IniEdit::Nothing, true, before},  // the change in memory is dropped
        {IniEdit::Refused, false, before},
    };
    // Each case starts from the same file, so one case's write cannot carry over into the next.
    for (const Case& c : cases) {
        test::WriteAll(file, before);
        EXPECT_EQ(EditIniFile(file, "Proef", setKey(c.outcome)), c.result);
        EXPECT_EQ(test::ReadAll(file), c.after);
    }
    const fs::path logFile = env.programFolder() / "logfile.txt";
    // None of the three outcomes, Refused included, writes anything to the log.
    EXPECT_FALSE(fs::exists(logFile));

    // A hook that always returns false refuses the very first piece, so the save fails.
    SetWriteFaultHookForTesting([](std::size_t) { return false; });
    EXPECT_FALSE(EditIniFile(file, "Proef", setKey(IniEdit::Write)));
    SetWriteFaultHookForTesting({});
    EXPECT_EQ(test::ReadAll(file), before);
    // The logged line holds the name passed as the second argument followed by the path, and the
    // text after the opening parenthesis is not checked.
    EXPECT_NE(test::ReadAll(logFile).find("Proef: " + file.string() + " kan niet worden opgeslagen ("),
              std::string::npos);

    fs::remove(file);
    fs::create_directory(file);  // exists but cannot be read as a file
    bool edited = false;
    // The edit must not run when the file cannot be read, and the directory must survive.
    EXPECT_FALSE(EditIniFile(file, "Proef", [&](IniFile&) {
        edited = true;
        return IniEdit::Write;
    }));
    EXPECT_FALSE(edited);
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_NE(test::ReadAll(logFile).find("Proef: " + file.string() + " kan niet worden gelezen."),
              std::string::npos);
}

TEST_F(IniFileTest, NamesThatWouldBreakTheFileAreRefusedAndLineEndsInValuesFlattened)
{
    // Names holding '=', an empty key, a key starting with '[', and a section holding ']' or line
    // ends are all refused before the file is created.
    EXPECT_FALSE(WriteIni("S", "a=b", "v", file));
    EXPECT_FALSE(WriteIni("S", "", "v", file));
    EXPECT_FALSE(WriteIni("S", "[x", "v", file));
    EXPECT_FALSE(WriteIni("S]", "k", "v", file));
    EXPECT_FALSE(WriteIni("S\r\n", "k", "v", file));
    EXPECT_FALSE(fs::exists(file));
    // Each CR and each LF in a value becomes one space, so the value stays on one line and cannot
    // start a [S] header or an ActiveCar key of its own.
    ASSERT_TRUE(WriteIni("S", "k", "one\r\n[S]\r\nActiveCar=evil", file));
    EXPECT_EQ(test::ReadAll(file), "[S]\r\nk=one  [S]  ActiveCar=evil\r\n");
    EXPECT_EQ(ReadIni("S", "ActiveCar", "none", file), "none");
}

TEST_F(IniFileTest, IniHasSectionMatchesHeadersWithoutRegardToCase)
{
    // The ";[Remarks]" line is a comment, not a header.
    test::WriteAll(file, "[Origins]\r\na=x\r\n;[Remarks]\r\n");
    EXPECT_TRUE(IniHasSection(file, "origins"));
    EXPECT_FALSE(IniHasSection(file, "Remarks"));
    EXPECT_FALSE(IniHasSection(env.root() / "absent.ini", "Origins"));
    // A missing file just gives false and is not logged, so the log file stays empty.
    EXPECT_EQ(test::ReadAll(env.programFolder() / "logfile.txt"), "");

    fs::path folder = env.root() / "folder.ini";
    fs::create_directory(folder);
    // A directory in place of the file is treated as a failure rather than a plain false, and it
    // is logged.
    EXPECT_FALSE(IniHasSection(folder, "Origins"));
    EXPECT_NE(test::ReadAll(env.programFolder() / "logfile.txt").find("BFM_ Fout in ME.\r\n"), std::string::npos);
}

TEST(IniFileModel, EnumeratesAndRemovesSectionsAndKeys)
{
    // [a] repeats [A] under another spelling, and x is given twice, first as 1 and then as 9.
    IniFile ini = IniFile::FromBytes("[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n[a]\r\nx=9\r\nw=4\r\n");
    // A repeated section is listed once, under its first spelling.
    EXPECT_EQ(ini.sectionNames(), (std::vector<std::string>{"A", "B"}));
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // A repeated section adds its keys; the first occurrence of a key wins.
    EXPECT_EQ(ini.values("a"), (Pairs{{"x", "1"}, {"y", "2"}, {"w", "4"}}));
    EXPECT_EQ(ini.value("A", "x"), "1");
    // Both x=1 and x=9 are removed, so value() is empty afterwards and a second removal finds
    // nothing.
    EXPECT_TRUE(ini.removeValue("A", "X"));  // every occurrence goes
    EXPECT_FALSE(ini.value("A", "x"));
    EXPECT_FALSE(ini.removeValue("A", "x"));
    // Both the [A] and the [a] occurrence go with all their lines, leaving [B] alone.
    EXPECT_TRUE(ini.removeSection("a"));
    EXPECT_EQ(ini.toBytes(), "[B]\r\nz=3\r\n");
    EXPECT_FALSE(ini.removeSection("A"));
}

// Damaged and binary files: each reads without crashing, gives what can be
// read, and a write afterwards keeps the bytes it does not change.
struct NastyCase {
    // This is the label SCOPED_TRACE shows when a case fails.
    const char* name;
    // These bytes are written to the file exactly as they are.
    std::string bytes;
    std::string expected;  // ReadIni("S", "k", "default")
};

// A fixed seed gives the same bytes on every run, and each byte is the low eight bits of one draw.
std::string randomBytes(std::size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes)
        c = static_cast<char>(rng() & 0xFF);
    return bytes;
}

std::vector<NastyCase> nastyCases()
{
    using namespace std::string_literals;
    // A NUL ends the value at "v", and "[S\0]" is not the header [S]. "[S]k=v" and the bare-CR
    // text are each one line, so no header stands alone there, and the "\xFF\xFE[S]" line is not a
    // header either. Lines with no key or no '=' are skipped before k=v is reached. Bytes 0x81 and
    // 0x8D come back as two-byte UTF-8, and 0x01 comes back as it is.
    return {
        {"empty file", "", "default"},
        {"only NUL bytes", std::string(4096, '\0'), "default"},
        {"NUL inside a value", "[S]\r\nk=v\0tail\r\n"s, "v"},
        {"NUL inside a header", "[S\0]\r\nk=v\r\n"s, "default"},
        {"no line end at all", "[S]k=v", "default"},
        {"last line without line end", "[S]\r\nk=v", "v"},
        {"a huge line then the value", std::string(3'000'000, 'x') + "\r\n[S]\r\nk=v\r\n", "v"},
        {"a huge section header", "[" + std::string(1'000'000, '[') + "]\r\n[S]\r\nk=v\r\n", "v"},
        {"invalid and control bytes", "\xFF\xFE[S]\r\n[S]\r\nk=\x81\x8D\x01\r\n", "\xC2\x81\xC2\x8D\x01"},
        {"bare CR line ends", "[S]\rk=v\r", "default"},
        {"lone brackets and equals", "[\r\n]\r\n[]\r\n=\r\n=v\r\n[S]\r\n=x\r\nk\r\nk=v\r\n", "v"},
        {"random binary", randomBytes(200'000, 42), "default"},
        {"random binary then a good section", randomBytes(50'000, 7) + "\n[S]\nk=v\n", "v"},
    };
}

TEST_F(IniFileTest, DamagedOrBinaryFilesReadWithoutCrashing)
{
    for (const NastyCase& c : nastyCases()) {
        SCOPED_TRACE(c.name);
        test::WriteAll(file, c.bytes);
        EXPECT_EQ(ReadIni("S", "k", "default", file), c.expected);
        // No damaged input may make a missing section appear.
        EXPECT_FALSE(IniHasSection(file, "Nope"));
        // Load succeeds for any bytes at all, the empty file included.
        std::optional<IniFile> ini = IniFile::Load(file);
        ASSERT_TRUE(ini);
        (void)ini->sectionNames();
        (void)ini->values("S");

        // A write keeps every other byte; only line ends become CR LF.
        ASSERT_TRUE(WriteIni("Added", "k", "new", file));
        std::string after = test::ReadAll(file);
        EXPECT_EQ(ReadIni("Added", "k", "", file), "new");
        // FromBytes followed by toBytes gives the old bytes with CR LF line ends. The new [Added]
        // section goes after them, so they must form the start of the new file.
        std::string expectedStart = IniFile::FromBytes(c.bytes).toBytes();
        EXPECT_EQ(after.compare(0, expectedStart.size(), expectedStart), 0);
    }
}

}  // namespace
}  // namespace odavo

namespace odavo {
namespace {

// While an IniWriteBatch lives, writes to a file that already exists are held in memory and read
// back from there. The file is written once, when the outermost batch ends.
TEST(IniWriteBatch, HoldsChangesToAnExistingFileUntilItEnds)
{
    test::TestEnvironment env;
    const std::filesystem::path file = env.dataFolder() / "a.ini";
    ASSERT_TRUE(WriteIni("s", "k", "old", file));
    const std::string before = test::ReadAll(file);
    {
        IniWriteBatch batch;
        ASSERT_TRUE(WriteIni("s", "k", "new", file));
        ASSERT_TRUE(WriteIni("s", "k2", "two", file));
        EXPECT_EQ(test::ReadAll(file), before);  // nothing written yet
        EXPECT_EQ(ReadIni("s", "k", "", file), "new");  // but read back as changed
        {
            IniWriteBatch inner;  // nested: only the outermost writes
            ASSERT_TRUE(WriteIni("s", "k3", "three", file));
        }
        EXPECT_EQ(test::ReadAll(file), before);
    }
    // The three held writes land together in the file.
    EXPECT_EQ(test::ReadAll(file), "[s]\r\nk=new\r\nk2=two\r\nk3=three\r\n");
}

// One report reads the settings once: a change on disk by another program is
// seen by the next report, a change saved by this one at once, and a file
// missing or unreadable when first read stays so for the scope.
TEST(IniReadCache, ReadsAFileOnceAndAgainAfterASave)
{
    test::TestEnvironment env;
    const std::filesystem::path file = env.dataFolder() / "r.ini";
    const std::filesystem::path missing = env.dataFolder() / "missing.ini";
    ASSERT_TRUE(WriteIni("s", "k", "old", file));
    {
        const IniReadCache outer;
        EXPECT_EQ(ReadIni("s", "k", "", file), "old");
        // The missing file is remembered as missing for the whole scope.
        EXPECT_EQ(ReadIni("s", "k", "none", missing), "none");
        test::WriteAll(file, "[s]\r\nk=elsewhere\r\n");
        test::WriteAll(missing, "[s]\r\nk=made\r\n");
        EXPECT_EQ(ReadIni("s", "k", "", file), "old");
        // Even though the file was created after its first read, it still reads as missing until
        // the scope ends.
        EXPECT_EQ(ReadIni("s", "k", "none", missing), "none");
        {
            const IniReadCache inner;  // nested: the outer scope's reads stay
            EXPECT_EQ(ReadIni("s", "k", "", file), "old");
        }
        EXPECT_EQ(ReadIni("s", "k", "", file), "old");
        // A save reads the file as it is on disk and is read back as saved.
        ASSERT_TRUE(WriteIni("s", "k2", "two", file));
        // The save took k as it now stands on disk, so the other program's value is kept rather
        // than the cached "old".
        EXPECT_EQ(ReadIni("s", "k", "", file), "elsewhere");
        EXPECT_EQ(ReadIni("s", "k2", "", file), "two");
    }
    // Once the scope is gone, reads go to disk again.
    EXPECT_EQ(ReadIni("s", "k", "none", missing), "made");
    test::WriteAll(file, "[s]\r\nk=after\r\n");
    EXPECT_EQ(ReadIni("s", "k", "", file), "after");
}

TEST(IniWriteBatch, CreatesANewFileAtOnceAndCommitsOnRequest)
{
    test::TestEnvironment env;
    const std::filesystem::path file = env.dataFolder() / "b.ini";
    IniWriteBatch batch;
    // A file that does not exist yet is written at once even inside a batch, so it exists straight
    // away, and later writes to it are held.
    ASSERT_TRUE(WriteIni("s", "k", "1", file));
    EXPECT_TRUE(std::filesystem::exists(file));  // code that tests for the file sees it
    ASSERT_TRUE(WriteIni("s", "k", "2", file));
    EXPECT_EQ(test::ReadAll(file), "[s]\r\nk=1\r\n");
    // commit writes the held changes before the batch ends.
    EXPECT_TRUE(batch.commit());
    EXPECT_EQ(test::ReadAll(file), "[s]\r\nk=2\r\n");
}

TEST(IniWriteBatch, AFileThatCannotBeReplacedIsReportedAndLogged)
{
    test::TestEnvironment env;
    const std::filesystem::path folder = env.dataFolder() / "gone";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "c.ini";
    ASSERT_TRUE(WriteIni("s", "k", "old", file));
    IniWriteBatch batch;
    ASSERT_TRUE(WriteIni("s", "k", "new", file));
    std::filesystem::remove_all(folder);  // the folder went away (a removed medium)
    // The held change cannot be written into a folder that is gone, so commit reports false and
    // logs the file name.
    EXPECT_FALSE(batch.commit());
    EXPECT_NE(test::ReadAll(LogFile()).find("c.ini kan niet worden opgeslagen"), std::string::npos);
}

}  // namespace
}  // namespace odavo

namespace odavo {
namespace {

// Returns the stat inode number, or 0 when stat fails. A replacement written elsewhere and renamed
// into place gets a new inode, while a file left alone keeps its own.
std::uint64_t InodeOf(const std::filesystem::path& file)
{
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_ino) : 0;
}

TEST(IniWrites, AValueThatIsAlreadyStoredIsNotWrittenAgain)
{
    test::TestEnvironment env;
    const std::filesystem::path file = env.root() / "v.ini";
    ASSERT_TRUE(WriteIni("s", "k", "1", file));
    const std::uint64_t before = InodeOf(file);
    // The value is the same, so nothing is written and the inode stays.
    ASSERT_TRUE(WriteIni("s", "k", "1", file));
    EXPECT_EQ(InodeOf(file), before);  // an atomic replacement would give a new file
    ASSERT_TRUE(WriteIni("s", "k", "2", file));
    EXPECT_NE(InodeOf(file), before);

    // SaveOdavoValues takes triples of section, key and value for the settings file.
    ASSERT_TRUE(SaveOdavoValues({{"Settings", "a", "1"}, {"Settings", "b", "2"}}));
    const std::uint64_t settings = InodeOf(SettingsFile());
    SaveRegistryOdavoSetting("a", "1");
    // Both values are already stored, with A matching a without regard to case, so the settings
    // file is not replaced.
    EXPECT_TRUE(SaveOdavoValues({{"Settings", "b", "2"}, {"Settings", "A", "1"}}));
    EXPECT_EQ(InodeOf(SettingsFile()), settings);
    // A real change of b is saved and reads back as 3.
    EXPECT_TRUE(SaveOdavoValues({{"Settings", "b", "3"}}));
    EXPECT_EQ(GetRegistryOdavoSetting("b"), "3");
}

}  // namespace
}  // namespace odavo
