#include "foundation/atomic_file.h"
#include "foundation/cp1252.h"
#include "foundation/file_names.h"
#include "foundation/log.h"
#include "foundation/messages.h"
#include "foundation/paths.h"
#include "foundation/program_end.h"
#include "foundation/text.h"
#include "foundation/user_files.h"
#include "reports/text_layout.h"
#include "scripted_presenter.h"
#include "store/record_file.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

namespace odavo {
namespace {

// What a folder holds, so a test can tell that no temporary file was left.
int entriesOfFolder(const std::filesystem::path& folder)
{
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder))
        ++entries;
    return entries;
}

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, EuroAndDiaeresisMapBothWays)
{
    EXPECT_EQ(Utf8ToCp1252("€ ë"), std::string("\x80 \xEB"));
    EXPECT_EQ(Cp1252ToUtf8("\x80 \xEB"), "€ ë");
    EXPECT_EQ(Utf8ToCp1252("\xE2\x82"), "?");  // a cut-off sequence
    EXPECT_EQ(Utf8ToCp1252("日"), "?");
    EXPECT_EQ(Utf8Length("€uro"), 4u);
    EXPECT_EQ(Utf8Left("€uro", 2), "€u");
}

TEST(Cp1252, TextARecordCannotHoldIsNamedByFieldAndCharacter)
{
    const struct {
        const char* text;
        const char* character;  // nullptr: storable as typed
    } cases[] = {
        {"Café € „Ölçek” ‰ ÿ ?", nullptr},
        {"", nullptr},
        {"Naar \xF0\x9F\x98\x80 huis", "het teken \"\xF0\x9F\x98\x80\" (U+1F600)"},
        {"Αθήνα", "het teken \"Α\" (U+0391)"},
        {"Amsterdam 日", "het teken \"日\" (U+65E5)"},
        {"regel\r\nregel", "een regeleinde"},
        {"kolom\tkolom", "een tab"},
        {"bel\x07", "een stuurteken (U+0007)"},
        {"\xC2\x81", "een stuurteken (U+0081)"},
        {"kapot \xE2\x82", "het teken \"\xEF\xBF\xBD\" (U+FFFD)"},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> found = FirstUnstorableCharacter(c.text);
        const std::optional<std::string> refusal = UnstorableTextRefusal("Adres", c.text);
        if (!c.character) {
            EXPECT_FALSE(found) << c.text;
            EXPECT_FALSE(refusal) << c.text;
            EXPECT_EQ(Cp1252ToUtf8(Utf8ToCp1252(c.text)), c.text);
            continue;
        }
        ASSERT_TRUE(found) << c.text;
        EXPECT_EQ(*found, c.character);
        ASSERT_TRUE(refusal) << c.text;
        EXPECT_EQ(*refusal, std::string("Het veld \"Adres\" bevat ") + c.character +
                                ", dat niet kan worden opgeslagen.\r\n\r\nOplossing:\r\n-Verwijder dit teken of "
                                "vervang het door een teken van het toetsenbord.");
    }
}

TEST(AtomicFile, FailedWriteLeavesTheOldFile)
{
    test::TempDir dir;
    auto file = dir / "32004.OVF";
    ASSERT_TRUE(WriteFileAtomically(file, "old contents"));
    SetWriteFaultHookForTesting([](std::size_t) { return false; });
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(file, std::string(200000, 'x'), &error));
    SetWriteFaultHookForTesting({});
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(test::ReadAll(file), "old contents");
    // No temporary file is left behind.
    EXPECT_EQ(entriesOfFolder(dir.path()), 1);
}

TEST(AtomicFile, ReadsWholeFilesAndRefusesFoldersAndMissingFiles)
{
    test::TempDir dir;
    std::string big;
    for (int i = 0; i < 300000; ++i)
        big += static_cast<char>(i * 7);
    test::WriteAll(dir / "big", big);
    EXPECT_EQ(ReadFileBytes(dir / "big"), big);
    test::WriteAll(dir / "empty", "");
    EXPECT_EQ(ReadFileBytes(dir / "empty"), std::string());
    EXPECT_FALSE(ReadFileBytes(dir / "missing"));
    EXPECT_FALSE(ReadFileBytes(dir.path()));

    // The same through storage of its own.
    const auto buffer = [](const std::filesystem::path& file, std::uintmax_t max = UINTMAX_MAX) {
        const std::optional<FileBytes> bytes = ReadFileBuffer(file, max);
        return bytes ? std::optional<std::string>(bytes->view()) : std::nullopt;
    };
    EXPECT_EQ(buffer(dir / "big"), big);
    EXPECT_EQ(buffer(dir / "empty"), std::string());
    EXPECT_FALSE(buffer(dir / "missing"));
    EXPECT_FALSE(buffer(dir.path()));
    EXPECT_FALSE(buffer(dir / "big", big.size() - 1));
    EXPECT_EQ(buffer(dir / "big", big.size()), big);
    EXPECT_FALSE(buffer("/dev/zero"));
}

TEST(AtomicFile, PipesAndDevicesAreNotReadAndNeverBlock)
{
    test::TempDir dir;
    const std::filesystem::path fifo = dir / "32004.OVF";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto reading = std::async(std::launch::async, [&] { return ReadFileBytes(fifo); });
    if (reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Give the blocked reader a writer so the test can end.
        int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        FAIL() << "reading a named pipe blocked";
    }
    EXPECT_FALSE(reading.get());
    EXPECT_FALSE(ReadFileBytes("/dev/zero"));
    EXPECT_FALSE(ReadFileBytes("/dev/null"));
}

// The user's records wait for the disk at every replacement; a text report,
// which can be made again, is replaced as atomically but never waited for.
TEST(AtomicFile, RecordFilesAreFlushedAndTextOutputIsNot)
{
    test::TempDir dir;
    int syncs = 0;
    SetSyncObserverForTesting([&syncs] { ++syncs; });
    ASSERT_TRUE(WriteFileAtomically(dir / "32004.OVF", std::string(42, 'a')));
    EXPECT_EQ(syncs, 2) << "the file and its folder";

    syncs = 0;
    const RecordFileResult inserted =
        InsertRecordInOrder(dir / "32004.OVF", 42, std::string(42, 'b'), [](std::string_view) { return false; });
    EXPECT_TRUE(inserted);
    EXPECT_GE(syncs, 2);
    EXPECT_EQ(test::ReadAll(dir / "32004.OVF"), std::string(42, 'a') + std::string(42, 'b'));

    syncs = 0;
    int errorNumber = -1;
    ASSERT_TRUE(ReplaceTextFile((dir / "rapport.txt").string(), {"oud"}, errorNumber));
    ASSERT_TRUE(ReplaceTextFile((dir / "rapport.txt").string(), {"Totaal", "\u20ac 12"}, errorNumber));
    EXPECT_EQ(errorNumber, 0);
    EXPECT_EQ(syncs, 0);
    EXPECT_EQ(test::ReadAll(dir / "rapport.txt"), "Totaal\r\n\x80 12\r\n");
    SetSyncObserverForTesting({});

    // Still all or nothing: a write that fails half-way keeps the old report.
    SetWriteFaultHookForTesting([](std::size_t written) { return written == 0; });
    EXPECT_FALSE(ReplaceTextFile((dir / "rapport.txt").string(), {std::string(200000, 'x')}, errorNumber));
    SetWriteFaultHookForTesting({});
    EXPECT_NE(errorNumber, 0);
    EXPECT_EQ(test::ReadAll(dir / "rapport.txt"), "Totaal\r\n\x80 12\r\n");
    EXPECT_EQ(entriesOfFolder(dir.path()), 2) << "no temporary file left";
}

// Output that is not flushed swaps its new file into place: an existing
// report is replaced whole and keeps its mode, a new one is made, and a
// folder in the way is never swapped out.
TEST(AtomicFile, AnUnflushedReplacementTakesOnlyTheFilesPlace)
{
    test::TempDir dir;
    const std::filesystem::path report = dir / "rapport.txt";
    ASSERT_TRUE(WriteFileAtomically(report, "nieuw", nullptr, nullptr, Durability::Unflushed));
    EXPECT_EQ(test::ReadAll(report), "nieuw");
    ASSERT_EQ(::chmod(report.c_str(), 0640), 0);
    ASSERT_TRUE(WriteFileAtomically(report, std::string(300000, 'r'), nullptr, nullptr, Durability::Unflushed));
    EXPECT_EQ(test::ReadAll(report), std::string(300000, 'r'));
    struct stat st {};
    ASSERT_EQ(::stat(report.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    const std::filesystem::path folder = dir / "map";
    std::filesystem::create_directory(folder);
    test::WriteAll(folder / "binnen.txt", "blijft");
    int errorNumber = 0;
    EXPECT_FALSE(WriteFileAtomically(folder, "x", nullptr, &errorNumber, Durability::Unflushed));
    EXPECT_NE(errorNumber, 0);
    EXPECT_EQ(test::ReadAll(folder / "binnen.txt"), "blijft");
    EXPECT_EQ(entriesOfFolder(dir.path()), 2) << "no temporary file or old report left";
}

// The swap of an unflushed replacement is undone when the old file, now
// under the temporary name, cannot be removed: the old file is given back
// whole with its mode, the new one goes, and the failure is told.
TEST(AtomicFile, AnUnflushedSwapIsUndoneWhenTheOldFileCannotBeRemoved)
{
    struct Case {
        int removalFailure;  // 0: the removal goes ahead
        bool replaced;
    };
    for (const Case c : {Case{0, true}, Case{EBUSY, false}, Case{EACCES, false}}) {
        SCOPED_TRACE(c.removalFailure);
        test::TempDir dir;
        const std::filesystem::path report = dir / "rapport.txt";
        test::WriteAll(report, "oud");
        ASSERT_EQ(::chmod(report.c_str(), 0640), 0);
        int calls = 0;
        std::string between;
        SetSwapFaultHookForTesting([&] {
            ++calls;
            between = test::ReadAll(report);
            return c.removalFailure;
        });
        std::string error;
        int errorNumber = 0;
        const bool written =
            WriteFileAtomically(report, "nieuw", &error, &errorNumber, Durability::Unflushed);
        SetSwapFaultHookForTesting({});
        if (calls == 0)
            GTEST_SKIP() << "the file system of the temporary folder cannot swap two names";
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(between, "nieuw") << "the new file stands in place between the two steps";
        EXPECT_EQ(written, c.replaced);
        EXPECT_EQ(test::ReadAll(report), c.replaced ? "nieuw" : "oud");
        struct stat st {};
        ASSERT_EQ(::stat(report.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(errorNumber, c.removalFailure);
        EXPECT_EQ(error.empty(), c.replaced);
        EXPECT_EQ(entriesOfFolder(dir.path()), 1) << "no temporary file left";
    }
}

// A replacement written piece by piece: the old file stays whole until the
// last piece is in and the writer is finished; a writer that fails or is
// given up leaves the old file and no temporary file.
TEST(AtomicFile, AReplacementInPiecesTakesThePlaceOnlyWhenFinished)
{
    test::TempDir dir;
    const std::filesystem::path report = dir / "rapport.txt";
    test::WriteAll(report, "oud");
    ASSERT_EQ(::chmod(report.c_str(), 0640), 0);
    std::string expected;
    {
        AtomicFileWriter writer(report, Durability::Unflushed);
        for (int piece = 0; piece < 5; ++piece) {
            const std::string bytes(70000 + static_cast<std::size_t>(piece), static_cast<char>('a' + piece));
            ASSERT_TRUE(writer.write(bytes));
            expected += bytes;
            EXPECT_EQ(test::ReadAll(report), "oud") << "piece " << piece;
        }
        EXPECT_EQ(entriesOfFolder(dir.path()), 2) << "the temporary file beside the old one";
        int errorNumber = -1;
        ASSERT_TRUE(writer.finish(nullptr, &errorNumber));
        EXPECT_EQ(errorNumber, -1) << "left alone on success";
        EXPECT_FALSE(writer.write("te laat")) << "a finished writer takes nothing more";
    }
    EXPECT_EQ(test::ReadAll(report), expected);
    struct stat st {};
    ASSERT_EQ(::stat(report.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(entriesOfFolder(dir.path()), 1);

    // The disk fills up at the third piece: the later pieces are left out and
    // finishing reports the first failure.
    SetWriteFaultHookForTesting([](std::size_t written) { return written < 250000; });
    {
        AtomicFileWriter writer(report, Durability::Unflushed);
        EXPECT_TRUE(writer.write(std::string(100000, 'x')));
        EXPECT_TRUE(writer.write(std::string(100000, 'y')));
        EXPECT_FALSE(writer.write(std::string(100000, 'z')));
        EXPECT_FALSE(writer.write("meer"));
        std::string error;
        int errorNumber = 0;
        EXPECT_FALSE(writer.finish(&error, &errorNumber));
        EXPECT_EQ(errorNumber, ENOSPC);
        EXPECT_FALSE(error.empty());
    }
    SetWriteFaultHookForTesting({});
    EXPECT_EQ(test::ReadAll(report), expected);
    EXPECT_EQ(entriesOfFolder(dir.path()), 1) << "no temporary file left";

    // Given up before it was finished (the report could not be made).
    {
        AtomicFileWriter writer(report, Durability::Flushed);
        EXPECT_TRUE(writer.write("half"));
    }
    EXPECT_EQ(test::ReadAll(report), expected);
    EXPECT_EQ(entriesOfFolder(dir.path()), 1);

    // A folder that does not exist: nothing to write into, and the reason.
    AtomicFileWriter nowhere(dir / "geen" / "rapport.txt", Durability::Unflushed);
    EXPECT_FALSE(nowhere.write("x"));
    int errorNumber = 0;
    EXPECT_FALSE(nowhere.finish(nullptr, &errorNumber));
    EXPECT_EQ(errorNumber, ENOENT);
}

TEST(AtomicFile, MissingFolderFails)
{
    test::TempDir dir;
    EXPECT_FALSE(WriteFileAtomically(dir / "nope/file", "x"));
}

TEST(FileNames, PlainNamesAndCaseInsensitiveLookup)
{
    EXPECT_TRUE(IsPlainFileName("AB-12-CD"));
    for (const char* bad : {"", ".", "..", "../x", "/", "a/b"})
        EXPECT_FALSE(IsPlainFileName(bad)) << bad;
    test::TempDir dir;
    test::WriteAll(dir / "Warnings.DTB", "x");
    auto found = FindFileIgnoreCase(dir.path(), "warnings.dtb");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->filename(), "Warnings.DTB");
    EXPECT_FALSE(FindFileIgnoreCase(dir.path(), "other.dtb"));
    EXPECT_TRUE(EndsWithIgnoreCase("car.KMR", ".kmr"));
}

TEST(FileNames, LookupNeverLeavesTheFolder)
{
    test::TempDir dir;
    test::WriteAll(dir / "Warnings.DTB", "x");
    std::filesystem::create_directories(dir / "auto");
    // A name from a record or setting that climbs out, or is a path of its
    // own, finds nothing, even when the file it points at exists.
    for (std::string bad : {std::string("../Warnings.DTB"), std::string("../warnings.dtb"),
                            (dir / "Warnings.DTB").string(), std::string(".."), std::string(".")})
        EXPECT_FALSE(FindFileIgnoreCase(dir / "auto", bad)) << bad;
}

TEST(Text, TrimmedViewAndAsciiLowerCase)
{
    struct Case {
        std::string_view text, blanks, want;
    };
    const Case cases[] = {
        {" \tAuto 1\t ", kSpaceAndTab, "Auto 1"},
        {"\t \t", kSpaceAndTab, ""},
        {"", kSpaceAndTab, ""},
        {"  a\tb ", " ", "a\tb"},
        {std::string_view("\0 Zo\0", 5), std::string_view(" \0", 2), "Zo"},
        {"\r\nkey \f", " \t\r\n\v\f", "key"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrimmedView(c.text, c.blanks), c.want) << c.text;
    // Long padding of every length, with a blank other than a space inside it.
    for (std::size_t pad = 0; pad < 40; ++pad) {
        const std::string field = "  Den Haag" + std::string(pad, ' ') + (pad % 3 ? "" : "\t") + std::string(pad, ' ');
        EXPECT_EQ(TrimmedView(field), "Den Haag") << pad;
        EXPECT_EQ(TrimmedView(std::string(pad, ' ') + "x" + std::string(pad, ' '), " "), "x") << pad;
    }
    EXPECT_EQ(TrimmedView(std::string(64, ' ') + "ab" + std::string(64, ' '), "\t"),
              std::string(64, ' ') + "ab" + std::string(64, ' '));
    // Only A-Z fold: bytes of other letters stay as they are.
    EXPECT_EQ(AsciiLowerCase("52004.KMR \xCB\xC3\xAB"), "52004.kmr \xCB\xC3\xAB");
    EXPECT_EQ(AsciiLower('Z'), 'z');
    EXPECT_EQ(AsciiLower('@'), '@');
}

TEST(Messages, TitleDefaultsAndNegativeTopicIsZero)
{
    test::ScriptedPresenter presenter;
    presenter.answer(kAnswerYes);
    EXPECT_EQ(ShowMessage("Vraag?", kButtonsYesNo, kIconQuestion, "", "", -5), kAnswerYes);
    EXPECT_EQ(presenter.last().title, "Odavo Lite");
    EXPECT_EQ(presenter.last().helpTopic, 0);
    // Without a scripted answer the cautious one comes back.
    EXPECT_EQ(ShowMessage("Vraag?", kButtonsYesNo), kAnswerNo);
    EXPECT_EQ(ShowMessage("Info"), kAnswerOk);
}

TEST(Messages, OnceTheProgramIsToEndNoMessageWaitsForAnAnswer)
{
    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    struct Case {
        int buttons;
        int answer;
    };
    RequestProgramEnd();
    for (const Case& c : {Case{kButtonsOk, kAnswerOk}, Case{kButtonsOkCancel, kAnswerCancel},
                          Case{kButtonsYesNoCancel, kAnswerCancel}, Case{kButtonsYesNo, kAnswerNo}}) {
        presenter.answer(kAnswerYes);
        EXPECT_EQ(ShowMessage("Wilt u doorgaan?\r\n\r\nOplossing:\r\n-Iets", c.buttons, kIconQuestion), c.answer);
    }
    ClearProgramEndRequest();
    EXPECT_TRUE(presenter.messages().empty());
    const std::string log = test::ReadAll(LogFile());
    EXPECT_NE(log.find("Melding niet getoond omdat Odavo wordt afgesloten: Wilt u doorgaan?\r\n"), std::string::npos)
        << log;
    // Cleared, a message is shown again and gets the user's answer.
    EXPECT_EQ(ShowMessage("Wilt u doorgaan?", kButtonsYesNo), kAnswerYes);
    EXPECT_EQ(presenter.messages().size(), 1u);
}

// A question that stands between typed input and its save keeps the input
// when nobody can answer; it is not shown either. The end also comes through
// the probe, as a signal not yet seen by the event loop does.
TEST(Messages, AQuestionBeforeASaveKeepsTheInputWhenNobodyCanAnswer)
{
    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    presenter.answer(kAnswerNo);
    EXPECT_EQ(AskKeepingInput("Toch opslaan?", kButtonsYesNo, kIconQuestion), kAnswerNo);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().answerAtEnd, kAnswerYes);
    EXPECT_EQ(presenter.last().title, "Odavo Lite");

    bool signalSeen = false;
    SetProgramEndProbe([&signalSeen] {
        if (signalSeen)
            RequestProgramEnd();
    });
    EXPECT_FALSE(ProgramEndRequested());
    signalSeen = true;
    struct Case {
        int buttons;
        int keep;
    };
    for (const Case& c : {Case{kButtonsYesNo, kAnswerYes}, Case{kButtonsOkCancel, kAnswerOk},
                          Case{kButtonsYesNoCancel, kAnswerNo}}) {
        presenter.answer(kAnswerCancel);
        EXPECT_EQ(AskKeepingInput("Toch opslaan?\r\nDe datum is oud.", c.buttons, kIconQuestion, c.keep), c.keep);
    }
    // Any other question still gets the cautious answer.
    EXPECT_EQ(ShowMessage("Verwijderen?", kButtonsYesNo, kIconQuestion), kAnswerNo);
    SetProgramEndProbe({});
    ClearProgramEndRequest();
    EXPECT_EQ(presenter.messages().size(), 1u);
    const std::string log = test::ReadAll(LogFile());
    EXPECT_NE(log.find("Melding niet getoond omdat Odavo wordt afgesloten: Toch opslaan?\r\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("Melding niet getoond omdat Odavo wordt afgesloten: Verwijderen?\r\n"), std::string::npos)
        << log;
}

TEST(Messages, ErrorReportText)
{
    test::ScriptedPresenter presenter;
    ShowErrorReport(kIconCritical, "Kan niet openen.", 41, 53, "File not found", "OpenVehicle");
    EXPECT_EQ(presenter.last().title, "Foutmelding");
    EXPECT_EQ(presenter.last().icon, kIconCritical);
    EXPECT_EQ(presenter.last().text,
              "Kan niet openen.\r\n\r\nCode: 41-53\r\nBron: OpenVehicle\r\nFout: File not found");
}

TEST(Log, LineLayoutIsByteExact)
{
    LocalTime t{2004, 3, 5, 9, 7, 3, 5};
    EXPECT_EQ(FormatLogLine("Informatie", 0, "tekst", t),
              "Informatie   05-03-2004 09:07:03 2.5.423 L            tekst");
    EXPECT_EQ(FormatLogLine("Fout", 123456, "x", t),
              "Fout         05-03-2004 09:07:03 2.5.423 L      12345 x");
    EXPECT_EQ(FormatLogLine("Waarschuwingen!", 53, "y", t).substr(0, 13), "Waarschuwing ");
    // Each entry stays one line, whatever its text holds.
    EXPECT_EQ(FormatLogLine("Fout", 75, "Lijst a\r\nb\nc: kan niet", t),
              "Fout         05-03-2004 09:07:03 2.5.423 L      75    Lijst a  b c: kan niet");
}

TEST(Log, AppendsCrLfLinesToTheProgramFolder)
{
    test::TestEnvironment env;
    WriteLogEntry(kLogWarning, 7, "één");
    WriteLogEntry(kLogError, 0, "twee");
    std::string log = test::ReadAll(LogFile());
    EXPECT_EQ(log.find("Waarschuwing 15-03-2004 12:00:00 2.5.423 L      7     \xE9\xE9n\r\n"), 0u);
    EXPECT_NE(log.find("twee\r\n"), std::string::npos);
}

TEST(Log, UnwritableLogNeverStopsTheProgram)
{
    test::TestEnvironment env;
    std::filesystem::create_directories(LogFile());  // a folder where the file should be
    WriteLogEntry(kLogError, 1, "lost");
    SUCCEED();
}

}  // namespace
}  // namespace odavo

namespace odavo {
namespace {

TEST(Paths, ShareFolderOfAnInstalledProgramComesBeforeTheBuildTree)
{
    test::TestEnvironment env;
    const std::filesystem::path prefix = env.root() / "prefix";
    const std::filesystem::path build = env.root() / "build-share";
    std::filesystem::create_directories(prefix / "bin");
    EXPECT_EQ(LocateShareFolder(prefix / "bin", build), std::filesystem::path());
    std::filesystem::create_directories(build);
    EXPECT_EQ(LocateShareFolder(prefix / "bin", build), build);
    std::filesystem::create_directories(prefix / "share" / "odavo");
    EXPECT_EQ(LocateShareFolder(prefix / "bin", build), prefix / "share" / "odavo");
    EXPECT_EQ(LocateShareFolder({}, build), build);
}

TEST(Paths, OnlyAProgramInsideTheBuildTreeRunsFromIt)
{
    test::TestEnvironment env;
    const std::filesystem::path tree = env.root() / "build";
    std::filesystem::create_directories(tree / "src" / "app");
    std::filesystem::create_directories(env.root() / "build-other" / "bin");
    const struct {
        std::filesystem::path programDir;
        bool fromTree;
    } cases[] = {
        {tree / "src" / "app", true},
        {tree, true},
        {tree / "src" / ".." / "src" / "app", true},
        {env.root() / "build-other" / "bin", false},  // a sibling whose name starts the same
        {tree / ".." / "usr" / "bin", false},
        {"/usr/bin", false},
        {{}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunsFromBuildTree(c.programDir, tree), c.fromTree) << c.programDir;
    EXPECT_FALSE(RunsFromBuildTree(tree, {}));
}

TEST(FileNames, AProposedNameIsOnePlainNameWhateverTheVehicleIsCalled)
{
    EXPECT_EQ(ProposedFileName({"Demoauto", "grafiek 2026"}, ".pdf"), "Demoauto grafiek 2026.pdf");
    EXPECT_EQ(ProposedFileName({"", "grafiek 2026"}, ".pdf"), "grafiek 2026.pdf");
    const std::string odd = ProposedFileName({"a/b\tc\x7f", "d"}, ".txt");
    EXPECT_EQ(odd, "a-b-c- d.txt");
    EXPECT_TRUE(IsPlainFileName(odd));
}

TEST(Paths, UserDirsConfigNamesTheFolderAsXdgUserDirsWritesIt)
{
    const std::filesystem::path home = "/home/jan";
    struct Case {
        const char* text;
        std::optional<std::filesystem::path> folder;
    };
    const Case cases[] = {
        {"# This file is written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Bureaublad\"\n"
         "XDG_DOCUMENTS_DIR=\"$HOME/Documenten\"\n",
         home / "Documenten"},
        {"XDG_DOCUMENTS_DIR=\"/srv/stukken\"\r\n", std::filesystem::path("/srv/stukken")},
        {"  XDG_DOCUMENTS_DIR=\"$HOME/Mijn \\\"stukken\\\"\"\n", home / "Mijn \"stukken\""},
        // "$HOME/" alone means the desktop has no documents folder: home.
        {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", home},
        {"XDG_DOCUMENTS_DIR=\"$HOME\"\n", home},
        // A later line wins, as when the shell reads the file.
        {"XDG_DOCUMENTS_DIR=\"$HOME/Oud\"\nXDG_DOCUMENTS_DIR=\"$HOME/Nieuw\"\n", home / "Nieuw"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/../../etc\"\n", std::filesystem::path("/etc")},
        // Not forms the file may hold, other keys and comments.
        {"XDG_DOCUMENTS_DIR=$HOME/Documenten\n", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"relative/path\"\n", std::nullopt},
        {"# XDG_DOCUMENTS_DIR=\"$HOME/Documenten\"\n", std::nullopt},
        {"XDG_DOCUMENTS_DIRX=\"$HOME/Documenten\"\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UserDirFromConfig(c.text, "XDG_DOCUMENTS_DIR", home), c.folder) << c.text;
}

TEST(Paths, DocumentsFolderFollowsTheDesktopsUserDirsAndFallsBackToHome)
{
    test::TestEnvironment env; // XDG_CONFIG_HOME points into the test folder
    const std::filesystem::path home = env.root() / "home-jan";
    std::filesystem::create_directories(home);
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");
    const std::filesystem::path config = env.xdgConfigFolder() / "user-dirs.dirs";
    std::filesystem::create_directories(config.parent_path());

    // No desktop settings, no ~/Documents: the home folder.
    EXPECT_EQ(DocumentsFolder(), home);
    std::filesystem::create_directories(home / "Documents");
    EXPECT_EQ(DocumentsFolder(), home / "Documents");
    // A Dutch desktop names its own folder; that wins over ~/Documents.
    test::WriteAll(config, "XDG_DOCUMENTS_DIR=\"$HOME/Documenten\"\n");
    std::filesystem::create_directories(home / "Documenten");
    EXPECT_EQ(DocumentsFolder(), home / "Documenten");
    // The named folder was removed: home, not a guess.
    std::filesystem::remove(home / "Documenten");
    EXPECT_EQ(DocumentsFolder(), home);
    // The environment still overrides everything.
    setenv("XDG_DOCUMENTS_DIR", (env.root() / "elders").c_str(), 1);
    EXPECT_EQ(DocumentsFolder(), env.root() / "elders");
    unsetenv("XDG_DOCUMENTS_DIR");
    setenv("HOME", oldHome.c_str(), 1);
}

}  // namespace
}  // namespace odavo
