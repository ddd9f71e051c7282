/*
 * Tests the login autostart entry, a desktop file under the XDG config folder that runs the
 * program with -checkonly. ApplyAutostartChoice writes or removes it and records AutoReminders,
 * and AutostartEntryText and AutostartEntryProgram build and parse its Exec line. AutostartCommand
 * chooses between a bare name and a full path from PATH, and RefreshAutostartEntry rewrites a
 * stale entry at start-up. The fixture points the program file at an executable script whose
 * folder name holds a space.
 */
#include "reminders/autostart.h"

#include "foundation/settings.h"
#include "scripted_presenter.h"
#include "test_env.h"
#include "vehicles/uninstall_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace odavo {
namespace {
namespace fs = std::filesystem;

class AutostartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The space in "bin dir" makes every Exec line with a full path need quoting.
        program = env.root() / "bin dir" / "odavo";
        fs::create_directories(program.parent_path());
        test::WriteAll(program, "#!/bin/sh\n");
        // Execute permission matters: an entry only counts as working while its program can run.
        fs::permissions(program, fs::perms::owner_all);
        SetProgramFile(program);
    }
    // Clears the program file so later tests do not inherit this one.
    void TearDown() override { SetProgramFile({}); }

    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    fs::path program;
};

TEST_F(AutostartTest, EntryLivesInTheXdgAutostartFolder)
{
    EXPECT_EQ(AutostartEntryFile(), env.xdgConfigFolder() / "autostart" / "Odavo.desktop");
}

TEST_F(AutostartTest, TickedWritesTheEntryAndUntickedRemovesIt)
{
    // The fresh environment holds no entry yet.
    EXPECT_FALSE(AutostartEntryPointsToProgram());
    ApplyAutostartChoice(true);
    EXPECT_TRUE(presenter.messages().empty());
    EXPECT_EQ(GetRegistryOdavoSetting("AutoReminders"), "yes");
    const std::string text = test::ReadAll(AutostartEntryFile());
    // The path is quoted because of the space in its folder name.
    EXPECT_NE(text.find("Exec=\"" + program.string() + "\" -checkonly\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Type=Application\n"), std::string::npos);
    EXPECT_TRUE(AutostartEntryPointsToProgram());

    // A program that is gone no longer counts as a working entry.
    fs::permissions(program, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(AutostartEntryPointsToProgram());
    fs::permissions(program, fs::perms::owner_all);

    ApplyAutostartChoice(false);
    EXPECT_FALSE(fs::exists(AutostartEntryFile()));
    EXPECT_EQ(GetRegistryOdavoSetting("AutoReminders"), "no");
    EXPECT_TRUE(presenter.messages().empty());
}

TEST_F(AutostartTest, FailuresAreToldAsDesigned)
{
    // The autostart folder cannot be made: a file stands in its place.
    fs::create_directories(env.xdgConfigFolder());
    // A plain file named autostart blocks making the folder, so ticking fails and AutoReminders is
    // stored as "no".
    test::WriteAll(env.xdgConfigFolder() / "autostart", "");
    ApplyAutostartChoice(true);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, AutostartNotCreatedMessage());
    EXPECT_EQ(GetRegistryOdavoSetting("AutoReminders"), "no");

    // The entry cannot be removed: AutoReminders stays as it was.
    fs::remove(env.xdgConfigFolder() / "autostart");
    SetProgramFile(program);
    ApplyAutostartChoice(true);
    // A read-only folder keeps the entry inside it from being deleted.
    fs::permissions(env.xdgConfigFolder() / "autostart", fs::perms::owner_read | fs::perms::owner_exec);
    presenter.clear();
    ApplyAutostartChoice(false);
    // Permissions come back before the checks; root ignores them and removes the entry, so the
    // checks only run for other users.
    fs::permissions(env.xdgConfigFolder() / "autostart", fs::perms::owner_all);
    if (::geteuid() != 0) {
        ASSERT_EQ(presenter.messages().size(), 1u);
        EXPECT_EQ(presenter.last().text, AutostartNotRemovedMessage());
        EXPECT_EQ(GetRegistryOdavoSetting("AutoReminders"), "yes");
    }
}

TEST_F(AutostartTest, FailureMessagesNameTheAutostartEntryOfThisDesktop)
{
    const std::string created = AutostartNotCreatedMessage();
    const std::string removed = AutostartNotRemovedMessage();
    // Both texts must speak of logging in and mention neither Windows nor an .exe file.
    for (const std::string& text : {created, removed}) {
        SCOPED_TRACE(text);
        EXPECT_NE(text.find("automatisch starten bij aanmelden"), std::string::npos);
        EXPECT_EQ(text.find("Windows"), std::string::npos);
        EXPECT_EQ(text.find(".exe"), std::string::npos);
    }
    // The creation message names the folder and the option, and the removal message names the
    // entry file.
    EXPECT_NE(created.find(AutostartFolder().string()), std::string::npos);
    EXPECT_NE(created.find("'-checkonly'"), std::string::npos);
    EXPECT_NE(removed.find(AutostartEntryFile().string()), std::string::npos);
}

TEST_F(AutostartTest, ProgramPathsWithSpecialCharactersRoundTrip)
{
    // Spaces, quotes, a dollar sign, backticks, a backslash and a percent sign must each survive
    // writing and parsing unchanged.
    for (const char* path : {"/opt/odavo lite/odavo", "/a/\"quoted\"/odavo", "/a/$HOME/`x`/odavo",
                             "/a/b\\c/odavo", "/a/100%/odavo"}) {
        const std::string text = AutostartEntryText(path, "/tmp");
        std::optional<fs::path> back = AutostartEntryProgram(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(back->string(), path) << text;
    }
    // An unterminated quote and a missing Exec line both parse to no program.
    EXPECT_EQ(AutostartEntryProgram("[Desktop Entry]\nExec=\"unterminated\n"), std::nullopt);
    EXPECT_EQ(AutostartEntryProgram("[Desktop Entry]\nName=x\n"), std::nullopt);
}

TEST_F(AutostartTest, UninstallingTheProgramSettingsRemovesTheEntry)
{
    ASSERT_TRUE(WriteAutostartEntry(program));
    RemovalOptions keep;
    // Default options keep the entry; only programSettings removes it.
    RemoveSelectedSettings(keep);
    EXPECT_TRUE(fs::exists(AutostartEntryFile()));
    RemovalOptions all;
    all.programSettings = true;
    RemoveSelectedSettings(all);
    EXPECT_FALSE(fs::exists(AutostartEntryFile()));
}

// PATH for the duration of a test.
class ScopedPath {
public:
    explicit ScopedPath(const std::string& value)
    {
        const char* old = std::getenv("PATH");
        // An unset PATH is remembered as empty, so afterwards PATH is set and empty rather than
        // unset.
        m_old = old ? old : "";
        setenv("PATH", value.c_str(), 1);
    }
    ~ScopedPath() { setenv("PATH", m_old.c_str(), 1); }

private:
    std::string m_old;
};

TEST_F(AutostartTest, AnInstalledProgramIsRunByItsNameAndShowsTheInstalledIcon)
{
    const fs::path other = env.root() / "other";
    fs::create_directories(other);
    const std::string binDir = program.parent_path().string();
    struct Case {
        std::string searchPath;
        bool byName;
    };
    // The bare name is used only when the program's folder is on PATH as an absolute entry and no
    // earlier entry holds another odavo.
    const Case cases[] = {
        {"/usr/bin:" + binDir, true},
        {binDir + ":/usr/bin", true},
        {"/usr/bin", false},
        // Another "odavo" comes first on PATH: the name would run that one.
        {other.string() + ":" + binDir, false},
        // A relative entry depends on the current folder.
        {"bin dir", false},
        {"", false},
    };
    // The rival odavo is made before the loop and is executable, like the program itself.
    test::WriteAll(other / "odavo", "#!/bin/sh\n");
    fs::permissions(other / "odavo", fs::perms::owner_all);
    for (const Case& c : cases)
        EXPECT_EQ(AutostartCommand(program, c.searchPath), c.byName ? fs::path("odavo") : program)
            << c.searchPath;

    // With the program's folder on PATH the entry uses the bare name and the odavo-lite icon.
    ScopedPath path("/usr/bin:" + binDir);
    ASSERT_TRUE(WriteAutostartEntry(program));
    const std::string text = test::ReadAll(AutostartEntryFile());
    EXPECT_NE(text.find("\nExec=odavo -checkonly\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nIcon=odavo-lite\n"), std::string::npos) << text;
    EXPECT_EQ(AutostartEntryProgram(text), fs::path("odavo"));
    EXPECT_TRUE(AutostartEntryPointsToProgram()) << "a bare name is found on PATH";
}

TEST_F(AutostartTest, AStaleEntryIsRewrittenAtStartUpAndAnotherProgramsEntryIsLeftAlone)
{
    const fs::path buildTree = env.root() / "build" / "odavo";
    fs::create_directories(buildTree.parent_path());
    test::WriteAll(buildTree, "#!/bin/sh\n");
    fs::permissions(buildTree, fs::perms::owner_all);
    const std::string binDir = program.parent_path().string();
    const std::string oldIconEntry =
        "[Desktop Entry]\nType=Application\nExec=\"" + program.string() + "\" -checkonly\nIcon=odavo\n";
    const std::string buildTreeEntry = "[Desktop Entry]\nType=Application\nExec=\"" + buildTree.string() +
                                       "\" -checkonly\nIcon=odavo-lite\n";
    const std::string goneEntry = "[Desktop Entry]\nExec=\"/nergens/odavo\" -checkonly\nIcon=odavo\n";
    struct Case {
        const char* what;
        std::string searchPath; // binDir on it: `program` is installed
        std::optional<std::string> entry;
        bool rewritten;
    };
    // An entry is rewritten when it names this program with the old icon, runs a program that is
    // gone, has no Exec line, or runs another copy while this program is installed. Another
    // working copy is left alone when this program is not on PATH, and a missing entry is never
    // created.
    const Case cases[] = {
        {"no entry: none is made", binDir, std::nullopt, false},
        {"this program, old icon name", "/usr/bin", oldIconEntry, true},
        {"the program it runs is gone", "/usr/bin", goneEntry, true},
        {"installed, the entry runs the build tree", binDir, buildTreeEntry, true},
        {"not installed, the entry runs another working copy", "/usr/bin", buildTreeEntry, false},
        {"no Exec line", "/usr/bin", std::string("[Desktop Entry]\nName=x\n"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedPath path(c.searchPath);
        // Each case starts with no entry so only its own text is checked.
        fs::remove(AutostartEntryFile());
        if (c.entry) {
            fs::create_directories(AutostartFolder());
            test::WriteAll(AutostartEntryFile(), *c.entry);
        }
        EXPECT_EQ(RefreshAutostartEntry(program), c.rewritten);
        if (!c.entry) {
            EXPECT_FALSE(fs::exists(AutostartEntryFile()));
            continue;
        }
        const std::string now = test::ReadAll(AutostartEntryFile());
        if (c.rewritten) {
            // A rewritten entry must equal what this PATH gives for the program, and a second
            // refresh must find nothing to change.
            EXPECT_EQ(now, AutostartEntryText(AutostartCommand(program, c.searchPath), env.programFolder()));
            EXPECT_FALSE(RefreshAutostartEntry(program)) << "a current entry is not written again";
        } else {
            EXPECT_EQ(now, *c.entry);
        }
    }
}

} // namespace
} // namespace odavo
