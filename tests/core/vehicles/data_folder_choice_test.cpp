/*
 * Checks how a folder picked in the folder chooser is accepted, refused or cancelled, and the
 * helpers that name, create and navigate folders. AcceptChosenFolder is driven with each
 * FolderChooserMode. The tests then read back the CarFolder and BackupFolder settings, the
 * car-folder recent list and the active data folder to see what each mode stores.
 * CancelFolderChooser is checked with scripted Yes/No answers, with and without a pending program
 * end. The fixture clears the active data folder before and after each test, so no test sees
 * another's choice.
 */
#include "vehicles/data_folder_choice.h"

#include "foundation/paths.h"
#include "foundation/program_end.h"
#include "foundation/program_settings.h"
#include "foundation/recent_list.h"
#include "foundation/settings.h"
#include "scripted_presenter.h"
#include "store/active_vehicle.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace odavo {
namespace {
namespace fs = std::filesystem;

class DataFolderChoiceTest : public ::testing::Test {
protected:
    void SetUp() override { SetActiveDataFolder({}); }
    void TearDown() override { SetActiveDataFolder({}); }
    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
};

TEST_F(DataFolderChoiceTest, ModeTexts)
{
    for (auto mode : {FolderChooserMode::None, FolderChooserMode::New, FolderChooserMode::Existing,
                      FolderChooserMode::ChangeDir, FolderChooserMode::ChangeBackupDir, FolderChooserMode::Query})
        EXPECT_EQ(FolderChooserModeFromText(FolderChooserModeText(mode)), mode);
    EXPECT_EQ(FolderChooserModeText(FolderChooserMode::ChangeBackupDir), "CHANGEBACKUPDIR");
    // Lower-case text is not recognised and falls back to None, so the conversion is
    // case-sensitive.
    EXPECT_EQ(FolderChooserModeFromText("existing"), FolderChooserMode::None);
}

TEST_F(DataFolderChoiceTest, ExistingModeStoresTheDataFolder)
{
    const fs::path folder = env.dataFolder();
    ASSERT_TRUE(AcceptChosenFolder(FolderChooserMode::Existing, folder));
    EXPECT_TRUE(presenter.messages().empty());
    EXPECT_EQ(GetRegistryOdavoSetting("CarFolder"), folder.string());
    EXPECT_EQ(ReadRecentList(kCarFolderMruSection), std::vector<std::string>{folder.string()});
    EXPECT_EQ(ActiveDataFolder(), folder);
    // The folder is accepted as writable, yet no OV_TFILE is left in it afterwards.
    EXPECT_FALSE(fs::exists(folder / "OV_TFILE"));
}

TEST_F(DataFolderChoiceTest, WriteTestNeverRemovesAFileOfTheUser)
{
    test::WriteAll(env.dataFolder() / "OV_TFILE", "mine");
    ASSERT_TRUE(AcceptChosenFolder(FolderChooserMode::Query, env.dataFolder()));
    EXPECT_EQ(test::ReadAll(env.dataFolder() / "OV_TFILE"), "mine");
    // Exactly one entry remains: the user's own file, with its contents unchanged. Nothing was
    // overwritten and no extra file was left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(env.dataFolder()), fs::directory_iterator()), 1);
}

TEST_F(DataFolderChoiceTest, OtherModesStoreWhatTheyOwn)
{
    ASSERT_TRUE(AcceptChosenFolder(FolderChooserMode::ChangeBackupDir, env.dataFolder()));
    EXPECT_EQ(GetRegistryOdavoSetting("BackupFolder"), env.dataFolder().string());
    // The backup mode stores only BackupFolder; CarFolder stays empty.
    EXPECT_EQ(GetRegistryOdavoSetting("CarFolder"), "");
    ASSERT_TRUE(AcceptChosenFolder(FolderChooserMode::Query, env.root()));
    ASSERT_TRUE(AcceptChosenFolder(FolderChooserMode::ChangeDir, env.root()));
    EXPECT_EQ(GetRegistryOdavoSetting("CarFolder"), "");
    // Query and ChangeDir accept the folder without storing it or making it active.
    EXPECT_TRUE(ActiveDataFolder().empty());
}

TEST_F(DataFolderChoiceTest, UnusableFoldersAreRefused)
{
    EXPECT_FALSE(AcceptChosenFolder(FolderChooserMode::Existing, env.root() / "missing"));
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, FolderNotWritableMessage());
    presenter.clear();
    // The root: refused whether or not it can be written.
    EXPECT_TRUE(IsFileSystemRoot("/"));
    EXPECT_FALSE(IsFileSystemRoot(env.root()));
    EXPECT_FALSE(AcceptChosenFolder(FolderChooserMode::Existing, "/"));
    ASSERT_EQ(presenter.messages().size(), 1u);
    // Which message appears depends on whether this run may write to the root, so either one is
    // accepted; both paths refuse.
    EXPECT_TRUE(presenter.last().text == RootFolderRefusedMessage() ||
                presenter.last().text == FolderNotWritableMessage());
    EXPECT_EQ(GetRegistryOdavoSetting("CarFolder"), "");
}

TEST_F(DataFolderChoiceTest, CancelAsksOnlyWhereTheProgramNeedsAFolder)
{
    EXPECT_EQ(CancelFolderChooser(FolderChooserMode::Query), ChooserCancel::Cancelled);
    EXPECT_EQ(CancelFolderChooser(FolderChooserMode::ChangeBackupDir), ChooserCancel::Cancelled);
    // Query and ChangeBackupDir are cancelled silently, without a question.
    EXPECT_TRUE(presenter.messages().empty());

    presenter.answer(kAnswerNo);
    // For Existing the user is asked whether to quit; No keeps the chooser open.
    EXPECT_EQ(CancelFolderChooser(FolderChooserMode::Existing), ChooserCancel::Stay);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text,
              "Als u geen uitvoermap selecteert kan Odavo niet correct werken. Wilt u Odavo nu afsluiten? ");
    EXPECT_EQ(presenter.last().buttons, kButtonsYesNo);
    EXPECT_EQ(presenter.last().icon, kIconQuestion);

    // Settings and a recent folder exist from here on, so the next two cancels show which of them
    // are wiped.
    WriteFirstRunDefaults();
    AddRecentItem(kCarFolderMruSection, env.dataFolder().string());
    presenter.answer(kAnswerYes);
    EXPECT_EQ(CancelFolderChooser(FolderChooserMode::Existing), ChooserCancel::QuitProgram);
    EXPECT_EQ(GetRegistryOdavoSetting("Version"), "2.5.423");  // EXISTING keeps the settings

    presenter.answer(kAnswerYes);
    EXPECT_EQ(CancelFolderChooser(FolderChooserMode::New), ChooserCancel::QuitProgram);
    // Cancelling New and quitting clears the version setting and the car-folder recent section, so
    // the next start is a first run again.
    EXPECT_EQ(GetRegistryOdavoSetting("Version"), "");
    EXPECT_FALSE(OdavoSectionExists(kCarFolderMruSection));
    EXPECT_TRUE(IsFirstRun());
}

// The session ending the program is nobody's answer to "quit without a
// folder?": the chooser closes for the end, and the settings stay.
TEST_F(DataFolderChoiceTest, CancelWhileTheProgramIsToEndQuitsAndKeepsTheSettings)
{
    WriteFirstRunDefaults();
    AddRecentItem(kCarFolderMruSection, env.dataFolder().string());
    // With an end requested, the queued No is never read: both Existing and New quit without a
    // question.
    RequestProgramEnd();
    for (FolderChooserMode mode : {FolderChooserMode::Existing, FolderChooserMode::New}) {
        presenter.answer(kAnswerNo);
        EXPECT_EQ(CancelFolderChooser(mode), ChooserCancel::QuitProgram) << FolderChooserModeText(mode);
    }
    EXPECT_EQ(CancelFolderChooser(FolderChooserMode::Query), ChooserCancel::Cancelled);
    // Cleared before the checks so the request cannot reach later tests.
    ClearProgramEndRequest();
    EXPECT_TRUE(presenter.messages().empty());
    EXPECT_EQ(GetRegistryOdavoSetting("Version"), "2.5.423");
    EXPECT_EQ(ReadRecentList(kCarFolderMruSection), std::vector<std::string>{env.dataFolder().string()});
}

TEST_F(DataFolderChoiceTest, NewFolderNames)
{
    struct Case {
        std::string name;
        std::string message;  // empty: made
    };
    const Case cases[] = {
        {"Mijn data 2004", ""},
        {std::string(24, 'a'), ""},
        {std::string(25, 'a'), NewFolderNameTooLongMessage()},
        {"a.b", NewFolderNameInvalidMessage()},
        {"../up", NewFolderNameInvalidMessage()},
        {"auto's", NewFolderNameInvalidMessage()},
        {"   ", NewFolderFailedMessage()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        presenter.clear();
        fs::path made = CreateNewFolder(env.dataFolder(), c.name);
        if (c.message.empty()) {
            EXPECT_EQ(made, env.dataFolder() / c.name);
            EXPECT_TRUE(fs::is_directory(made));
            EXPECT_TRUE(presenter.messages().empty());
        } else {
            EXPECT_TRUE(made.empty());
            ASSERT_EQ(presenter.messages().size(), 1u);
            EXPECT_EQ(presenter.last().text, c.message);
        }
    }
    // The ../up case made nothing outside the data folder.
    EXPECT_FALSE(fs::exists(env.root() / "up"));
    // An existing folder is simply entered.
    presenter.clear();
    // Creating a folder that already exists returns its path without a message.
    EXPECT_EQ(CreateNewFolder(env.dataFolder(), "Mijn data 2004"), env.dataFolder() / "Mijn data 2004");
    EXPECT_TRUE(presenter.messages().empty());
    // A parent that is gone.
    EXPECT_TRUE(CreateNewFolder(env.root() / "gone", "x").empty());
    EXPECT_EQ(presenter.last().text, NewFolderFailedMessage());
}

TEST_F(DataFolderChoiceTest, FirstStartScope)
{
    const fs::path folder = env.root() / "docs" / "Mijn auto's";
    // Missing nested folders are made, and the folder is stored and put on the recent list; an
    // apostrophe in the name is accepted here.
    ASSERT_TRUE(ConfirmDataFolderScope(folder));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(GetRegistryOdavoSetting("CarFolder"), folder.string());
    EXPECT_EQ(ReadRecentList(kCarFolderMruSection), std::vector<std::string>{folder.string()});

    // A file in the way: the folder cannot be made.
    test::WriteAll(env.root() / "file", "x");
    // A regular file stands where a folder of the path should be, so creation fails and CarFolder
    // keeps the earlier value.
    EXPECT_FALSE(ConfirmDataFolderScope(env.root() / "file" / "sub"));
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text,
              "De geselecteerde map bestaat niet en kon ook niet worden gemaakt.\r\n\r\n"
              "U kunt een andere map selecteren.");
    EXPECT_EQ(GetRegistryOdavoSetting("CarFolder"), folder.string());

    // StandardDataFolder builds on XDG_DOCUMENTS_DIR; the variable is removed afterwards because
    // the environment is shared with later tests.
    setenv("XDG_DOCUMENTS_DIR", (env.root() / "docs").c_str(), 1);
    EXPECT_EQ(StandardDataFolder(), env.root() / "docs" / "Mijn auto's");
    unsetenv("XDG_DOCUMENTS_DIR");
}

TEST_F(DataFolderChoiceTest, ChooserNavigation)
{
    EXPECT_EQ(ChooserStartFolder(env.dataFolder()), env.dataFolder());
    // A start folder that does not exist falls back to the home folder.
    EXPECT_EQ(ChooserStartFolder(env.root() / "missing"), HomeFolder());
    // The drive letter is shown in upper case.
    EXPECT_EQ(ChooserPathText("c:/data"), "C:/data");
    EXPECT_TRUE(CanGoToParent(env.dataFolder()));
    EXPECT_FALSE(CanGoToParent("/"));
    EXPECT_EQ(ParentFolder(env.dataFolder()), env.root());
    // A trailing separator is ignored, and the root is its own parent.
    EXPECT_EQ(ParentFolder("/home/"), fs::path("/"));
    EXPECT_EQ(ParentFolder("/"), fs::path("/"));
}

}  // namespace
}  // namespace odavo
