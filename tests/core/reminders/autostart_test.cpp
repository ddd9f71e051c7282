#include "reminders/autostart.h"

#include "foundation/settings.h"
#include "scripted_presenter.h"
#include "test_env.h"
#include "vehicles/uninstall_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace odavo {
namespace {
namespace fs = std::filesystem;

class AutostartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = env.root() / "bin dir" / "odavo";
        fs::create_directories(program.parent_path());
        test::WriteAll(program, "#!/bin/sh\n");
        fs::permissions(program, fs::perms::owner_all);
        SetProgramFile(program);
    }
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
    EXPECT_FALSE(AutostartEntryPointsToProgram());
    ApplyAutostartChoice(true);
    EXPECT_TRUE(presenter.messages().empty());
    EXPECT_EQ(GetRegistryOdavoSetting("AutoReminders"), "yes");
    const std::string text = test::ReadAll(AutostartEntryFile());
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
    test::WriteAll(env.xdgConfigFolder() / "autostart", "");
    ApplyAutostartChoice(true);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, AutostartNotCreatedMessage());
    EXPECT_EQ(GetRegistryOdavoSetting("AutoReminders"), "no");

    // The entry cannot be removed: AutoReminders stays as it was.
    fs::remove(env.xdgConfigFolder() / "autostart");
    SetProgramFile(program);
    ApplyAutostartChoice(true);
    fs::permissions(env.xdgConfigFolder() / "autostart", fs::perms::owner_read | fs::perms::owner_exec);
    presenter.clear();
    ApplyAutostartChoice(false);
    fs::permissions(env.xdgConfigFolder() / "autostart", fs::perms::owner_all);
    if (::geteuid() != 0) {
        ASSERT_EQ(presenter.messages().size(), 1u);
        EXPECT_EQ(presenter.last().text, AutostartNotRemovedMessage());
        EXPECT_EQ(GetRegistryOdavoSetting("AutoReminders"), "yes");
    }
}

TEST_F(AutostartTest, ProgramPathsWithSpecialCharactersRoundTrip)
{
    for (const char* path : {"/opt/odavo lite/odavo", "/a/\"quoted\"/odavo", "/a/$HOME/`x`/odavo",
                             "/a/b\\c/odavo", "/a/100%/odavo"}) {
        const std::string text = AutostartEntryText(path, "/tmp");
        std::optional<fs::path> back = AutostartEntryProgram(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(back->string(), path) << text;
    }
    EXPECT_EQ(AutostartEntryProgram("[Desktop Entry]\nExec=\"unterminated\n"), std::nullopt);
    EXPECT_EQ(AutostartEntryProgram("[Desktop Entry]\nName=x\n"), std::nullopt);
}

TEST_F(AutostartTest, UninstallingTheProgramSettingsRemovesTheEntry)
{
    ASSERT_TRUE(WriteAutostartEntry(program));
    RemovalOptions keep;
    RemoveSelectedSettings(keep);
    EXPECT_TRUE(fs::exists(AutostartEntryFile()));
    RemovalOptions all;
    all.programSettings = true;
    RemoveSelectedSettings(all);
    EXPECT_FALSE(fs::exists(AutostartEntryFile()));
}

} // namespace
} // namespace odavo
