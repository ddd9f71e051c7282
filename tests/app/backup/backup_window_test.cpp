/*
 * Tests the backup window against a scratch data folder holding two vehicles, golf and ab-12-cd,
 * each with an ini giving its Ident and a 32004.OVF whose content is the vehicle's name, so a
 * restore shows as that file going back from "later" to the name. The fixture sets the date
 * separator, date format and backup folder before each test and clears the active data folder
 * afterwards. Messages go to a ScriptedPresenter whose queued answers drive the window's
 * questions. One test uses a presenter that lingers on each message to catch progress dialogs
 * opening over it, and the last test checks that the progress dialog is created only once progress
 * is reported.
 */
#include "backup/backup_window.h"

#include "foundation/regional.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "scripted_presenter.h"
#include "store/active_vehicle.h"
#include "test_env.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <set>

namespace odavo {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::WriteAll;

class BackupWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A "-" separator is why the listed backup date is expected as "15-03-04  12:00:00".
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
        // The active data folder and separator are process-wide, so they are reset here to keep
        // them from leaking into later tests.
        SetActiveDataFolder({});
        SetLocaleDateSeparatorForTesting("/");
    }

    // Buttons are found by object name; a misspelled name gives null and the test crashes on it.
    QPushButton* button(QWidget* w, const char* name)
    {
        return w->findChild<QPushButton*>(QString::fromLatin1(name));
    }

    // env must be declared before backup, because backup's initializer calls env.root() and
    // members are initialized in declaration order.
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
    // Column 3 holds the Ident from the vehicle's ini, "1" for golf.
    EXPECT_EQ(list->topLevelItem(1)->text(3), QStringLiteral("1"));
    EXPECT_TRUE(button(&window, "cmdRestore")->isEnabled());
    EXPECT_TRUE(window.findChild<QLabel*>(QStringLiteral("lblFound"))
                    ->text()
                    .startsWith(QStringLiteral("Gevonden back-ups: ")));
}

TEST_F(BackupWindowTest, RestoresTheSelectedRowsAfterAsking)
{
    ASSERT_TRUE(MakeBackup(false));
    // Changing the live file after the backup lets the test tell whether a restore brought back
    // the content "golf".
    WriteAll(env.dataFolder() / "golf" / "32004.OVF", "later");
    bool refreshed = false;
    BackupWindowHooks hooks;
    hooks.refreshManager = [&] { refreshed = true; };
    BackupWindow window(hooks);
    // With no row selected, Herstel only shows RestoreNoSelectionMessage and copies nothing.
    window.list()->clearSelection();
    button(&window, "cmdRestore")->click();
    EXPECT_EQ(presenter.last().text, RestoreNoSelectionMessage());

    // Row 1 is golf because the list shows AB-12-CD first, as the previous test checks.
    window.list()->topLevelItem(1)->setSelected(true); // golf
    // Queued Yes answers the restore confirmation that the click raises.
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
    // Restores only the golf row while golf is the active vehicle.
    const RestoreRun run = RestoreRows({rows[1]}, true, env.dataFolder());
    EXPECT_EQ(run.restored, 0); // the cautious answer to the overwrite question is Nee
    EXPECT_TRUE(run.closedOpenVehicle);
    EXPECT_FALSE(IsVehicleActive());
    EXPECT_EQ(presenter.last().text, ReopenVehicleMessage());
}

// Reads each message for a while, as a user does, and notes every progress
// window that comes up over it in the meantime.
class ReadingPresenter : public test::ScriptedPresenter {
public:
    // Takes a snapshot of the visible progress dialogs, pumps events for 700 ms in 50 ms slices,
    // and records the message when a progress dialog that was not visible before has appeared; the
    // scripted answer is then returned as usual.
    int present(const Message& message) override
    {
        std::set<QWidget*> before = visibleProgress();
        QElapsedTimer reading;
        reading.start();
        while (reading.elapsed() < 700)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        for (QWidget* w : visibleProgress())
            if (!before.count(w))
                coveredMessages.push_back(message.text);
        return ScriptedPresenter::present(message);
    }
    std::vector<std::string> coveredMessages;

private:
    // Only visible top-level QProgressDialogs count, so hidden or created-but-unshown dialogs are
    // ignored.
    static std::set<QWidget*> visibleProgress()
    {
        std::set<QWidget*> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QProgressDialog*>(w) && w->isVisible())
                shown.insert(w);
        return shown;
    }
};

TEST(BackupWindowRestoreAll, NoProgressWindowComesOverAMessageAndAFailingRowStopsNothing)
{
    // A plain TEST rather than the fixture, because it needs a ReadingPresenter instead of the
    // fixture's presenter, so the setup is repeated by hand.
    test::TestEnvironment env;
    SetLocaleDateSeparatorForTesting("-");
    const fs::path backup = env.root() / "bk";
    SaveRegistryOdavoSetting("BackupFolder", backup.string());
    SetActiveDataFolder(env.dataFolder());
    for (const auto& [name, ident] : {std::pair{"golf", "1"}, std::pair{"ab-12-cd", "2"}}) {
        fs::create_directories(env.dataFolder() / name / "Data");
        WriteAll(env.dataFolder() / name / (std::string(name) + ".ini"), std::string("[general]\r\nIdent=") + ident + "\r\n");
        WriteAll(env.dataFolder() / name / "32004.OVF", name);
    }
    ASSERT_TRUE(MakeBackup(false));
    WriteAll(env.dataFolder() / "golf" / "32004.OVF", "later");
    // With golf active, restoring all must close it, which gives the ReopenVehicleMessage at the
    // end.
    ASSERT_TRUE(SetActiveVehicleName("golf"));
    // The first row (AB-12-CD, backup folder "2") cannot be copied back.
    SetBackupCopyFaultHookForTesting(
        [&](const fs::path& source) { return source.string().find((backup / "2").string()) == std::string::npos; });

    ReadingPresenter reader;
    {
        BackupWindow window({});
        window.show();
        ASSERT_EQ(window.list()->topLevelItem(0)->text(0), QStringLiteral("AB-12-CD"));
        reader.answer(kAnswerYes);
        window.findChild<QPushButton*>(QStringLiteral("cmdRestoreAll"))->click();
    }
    // Global hook and settings are cleared before the assertions, so a failing ASSERT below cannot
    // leave them set for later tests.
    SetBackupCopyFaultHookForTesting({});
    SetActiveDataFolder({});
    SetLocaleDateSeparatorForTesting("/");

    // The question, the failure of the first row, and the closing note.
    ASSERT_EQ(reader.messages().size(), 3u);
    EXPECT_EQ(reader.messages()[0].text, RestoreAllQuestion());
    EXPECT_NE(AsciiLowerCase(reader.messages()[1].text).find("ab-12-cd"), std::string::npos)
        << reader.messages()[1].text;
    EXPECT_EQ(reader.messages()[2].text, ReopenVehicleMessage());
    // gtest evaluates the streamed text only on failure, so front() is reached only when the list
    // is not empty.
    EXPECT_TRUE(reader.coveredMessages.empty()) << reader.coveredMessages.front();
    // The second row was restored although the first failed.
    EXPECT_EQ(ReadAll(env.dataFolder() / "golf" / "32004.OVF"), "golf");
}

TEST(BackupProgressWindow, IsMadeOnlyWhenProgressIsReportedAndKeepsItsNameAndCancel)
{
    struct Case {
        BackupProgressDialog::Cancel cancel;
        const char* name;
        bool hasCancel;
    };
    for (const Case& c : {Case{BackupProgressDialog::Cancel::Offered, "frmBackupStatus", true},
                          Case{BackupProgressDialog::Cancel::NotOffered, "frmConversionStatus", false}}) {
        // A fresh parent per case means findChild sees only the dialog of this case.
        QWidget parent;
        BackupProgressDialog progress(&parent, QStringLiteral("Titel"), QStringLiteral("Bezig"),
                                      QString::fromLatin1(c.name), c.cancel);
        // A program that never reports progress never pays for the window.
        progress.finish();
        EXPECT_EQ(parent.findChild<QProgressDialog*>(), nullptr) << c.name;

        progress.start(4);
        auto* dialog = parent.findChild<QProgressDialog*>();
        ASSERT_NE(dialog, nullptr) << c.name;
        EXPECT_EQ(dialog, progress.dialog());
        EXPECT_EQ(dialog->objectName(), QString::fromLatin1(c.name));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Titel"));
        EXPECT_EQ(dialog->findChild<QPushButton*>() != nullptr, c.hasCancel) << c.name;
        EXPECT_TRUE(progress.step(2, "golf"));
        EXPECT_EQ(dialog->value(), 2);
        EXPECT_EQ(dialog->labelText(), QStringLiteral("Bezig\ngolf"));
        // A quick step shows nothing.
        EXPECT_FALSE(dialog->isVisible());
        progress.finish();
        // finish after start neither deletes the dialog nor makes a second one.
        EXPECT_EQ(parent.findChildren<QProgressDialog*>().size(), 1) << c.name;
    }
}

} // namespace
} // namespace odavo
