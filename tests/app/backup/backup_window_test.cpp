#include "backup/backup_window.h"

#include "foundation/regional.h"
#include "foundation/settings.h"
#include "scripted_presenter.h"
#include "store/active_vehicle.h"
#include "test_env.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace odavo {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::WriteAll;

class BackupWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetLocaleDateSeparatorForTesting("-");
        SaveRegistryOdavoSetting("DateFormat", "dd/MM/yy");
        SaveRegistryOdavoSetting("BackupFolder", backup.string());
        SetActiveDataFolder(env.dataFolder());
        for (const auto& [name, ident] : {std::pair{"golf", "1"}, std::pair{"ab-12-cd", "2"}}) {
            fs::create_directories(env.dataFolder() / name / "Data");
            WriteAll(env.dataFolder() / name / (std::string(name) + ".ini"),
                     std::string("[general]\r\nIdent=") + ident + "\r\n");
            WriteAll(env.dataFolder() / name / "32004.OVF", name);
        }
    }
    void TearDown() override
    {
        SetActiveDataFolder({});
        SetLocaleDateSeparatorForTesting("/");
    }

    QPushButton* button(QWidget* w, const char* name)
    {
        return w->findChild<QPushButton*>(QString::fromLatin1(name));
    }

    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    fs::path backup = env.root() / "bk";
};

TEST_F(BackupWindowTest, MakesABackupAndListsIt)
{
    BackupWindow window({});
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Odavo Lite"));
    QTreeWidget* list = window.list();
    ASSERT_EQ(list->columnCount(), 4);
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Oorspronkelijke lokatie"));
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_FALSE(button(&window, "cmdRestore")->isEnabled());
    EXPECT_FALSE(button(&window, "cmdRestoreAll")->isEnabled());
    EXPECT_FALSE(button(&window, "cmdOptions")->isEnabled());  // no options window connected
    EXPECT_TRUE(button(&window, "cmdHelp")->isEnabled());  // the help page of the backup window

    button(&window, "cmdBackup")->click();
    EXPECT_TRUE(presenter.messages().empty());
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("AB-12-CD"));
    EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("golf"));
    EXPECT_EQ(list->topLevelItem(1)->text(1), QString::fromStdString(env.dataFolder().string()));
    EXPECT_EQ(list->topLevelItem(1)->text(2), QStringLiteral("15-03-04  12:00:00"));
    EXPECT_EQ(list->topLevelItem(1)->text(3), QStringLiteral("1"));
    EXPECT_TRUE(button(&window, "cmdRestore")->isEnabled());
    EXPECT_TRUE(window.findChild<QLabel*>(QStringLiteral("lblFound"))
                    ->text()
                    .startsWith(QStringLiteral("Gevonden back-ups: ")));
}

TEST_F(BackupWindowTest, RestoresTheSelectedRowsAfterAsking)
{
    ASSERT_TRUE(MakeBackup(false));
    WriteAll(env.dataFolder() / "golf" / "32004.OVF", "later");
    bool refreshed = false;
    BackupWindowHooks hooks;
    hooks.refreshManager = [&] { refreshed = true; };
    BackupWindow window(hooks);
    window.list()->clearSelection();
    button(&window, "cmdRestore")->click();
    EXPECT_EQ(presenter.last().text, RestoreNoSelectionMessage());

    window.list()->topLevelItem(1)->setSelected(true); // golf
    presenter.answer(kAnswerYes);
    button(&window, "cmdRestore")->click();
    EXPECT_EQ(ReadAll(env.dataFolder() / "golf" / "32004.OVF"), "golf");
    EXPECT_EQ(presenter.last().text, RestoreDoneMessage(false));
    EXPECT_TRUE(refreshed);

    // Herstel alles asks first; Nee changes nothing.
    WriteAll(env.dataFolder() / "golf" / "32004.OVF", "later");
    presenter.answer(kAnswerNo);
    button(&window, "cmdRestoreAll")->click();
    EXPECT_EQ(presenter.last().text, RestoreAllQuestion());
    EXPECT_EQ(ReadAll(env.dataFolder() / "golf" / "32004.OVF"), "later");
    presenter.answer(kAnswerYes);
    button(&window, "cmdRestoreAll")->click();
    EXPECT_EQ(ReadAll(env.dataFolder() / "golf" / "32004.OVF"), "golf");
}

TEST_F(BackupWindowTest, RestoringTheOpenVehicleClosesItAndSaysSo)
{
    ASSERT_TRUE(MakeBackup(false));
    ASSERT_TRUE(SetActiveVehicleName("golf"));
    std::vector<BackupRow> rows = ListBackups(backup);
    const RestoreRun run = RestoreRows({rows[1]}, true, env.dataFolder());
    EXPECT_EQ(run.restored, 0); // the cautious answer to the overwrite question is Nee
    EXPECT_TRUE(run.closedOpenVehicle);
    EXPECT_FALSE(IsVehicleActive());
    EXPECT_EQ(presenter.last().text, ReopenVehicleMessage());
}

} // namespace
} // namespace odavo
