/*
 * Drives the folder chooser, the new-folder window and the first-start folder-scope window through
 * their named child widgets. It checks captions, navigation and what each window stores on OK.
 * find and click look widgets up by object name; a missing one records a failure that carries the
 * name. The fixture clears the active data folder before and after each test, because choosing a
 * folder sets it program-wide. Messages go to the scripted presenter, whose queued answers decide
 * the yes/no questions.
 */
#include "vehicles/car_folder_dialog.h"

#include "foundation/recent_list.h"
#include "foundation/settings.h"
#include "scripted_presenter.h"
#include "store/active_vehicle.h"
#include "test_env.h"
#include "vehicles/car_folder_scope_dialog.h"
#include "vehicles/new_folder_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace odavo {
namespace {
namespace fs = std::filesystem;

// Returns the child with that object name. When none exists, a non-fatal failure names it.
template <typename T>
T* find(const QWidget& parent, const char* name)
{
    T* widget = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

void click(const QWidget& w, const char* name)
{
    QTest::mouseClick(find<QAbstractButton>(w, name), Qt::LeftButton);
}

class FolderWindowsTest : public ::testing::Test {
protected:
    // Choosing a folder sets the active data folder, so it is reset on both sides to keep tests
    // independent.
    void SetUp() override { SetActiveDataFolder({}); }
    void TearDown() override { SetActiveDataFolder({}); }
    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
};

TEST_F(FolderWindowsTest, ChooserListsEntersAndTakesAFolder)
{
    // Two subfolders are made; the list must show both, with Auto's first.
    fs::create_directories(env.dataFolder() / "Auto's");
    fs::create_directories(env.dataFolder() / "b");
    CarFolderDialog dialog;
    dialog.SetUser(FolderChooserMode::Existing);
    dialog.SetPath(env.dataFolder());
    dialog.setDescription(QString::fromUtf8(kExistingFolderDescription));
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Selecteer een map");
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(find<QLabel>(dialog, "lblDescription")->text(), QString::fromUtf8(kExistingFolderDescription));
    EXPECT_EQ(find<QToolButton>(dialog, "cmdParent")->toolTip(), "Map omhoog");
    EXPECT_EQ(find<QToolButton>(dialog, "MaakMap")->toolTip(), "Nieuwe map");
    auto* list = find<QListWidget>(dialog, "Dir1");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "Auto's");
    EXPECT_EQ(find<QLabel>(dialog, "Pad")->toolTip().toStdString(), env.dataFolder().string());

    // Activating an entry enters it. Auto's has no subfolders, so the list becomes empty.
    emit list->itemActivated(list->item(0));
    EXPECT_EQ(dialog.currentFolder(), env.dataFolder() / "Auto's");
    EXPECT_EQ(list->count(), 0);
    click(dialog, "cmdParent");
    EXPECT_EQ(dialog.currentFolder(), env.dataFolder());
    // Back in the data folder, row 1 is b, and entering it makes b the folder that OK takes.
    emit list->itemActivated(list->item(1));

    // OK stores the choice in three places: the dialog's result, the CarFolder setting and the
    // active data folder.
    click(dialog, "OK");
    EXPECT_TRUE(presenter.messages().empty());
    EXPECT_EQ(dialog.strResult(), "OK");
    EXPECT_EQ(dialog.choice(), FolderChoice::Chosen);
    EXPECT_EQ(dialog.sQueryFolder(), env.dataFolder() / "b");
    EXPECT_EQ(GetRegistryOdavoSetting("CarFolder"), (env.dataFolder() / "b").string());
    EXPECT_EQ(ActiveDataFolder(), env.dataFolder() / "b");
}

TEST_F(FolderWindowsTest, ChooserCancelInTheStartModes)
{
    CarFolderDialog dialog;
    dialog.SetUser(FolderChooserMode::Existing);
    dialog.SetPath(env.dataFolder());
    dialog.show();
    // In Existing mode, cancelling asks yes/no first. Answering no keeps the dialog open; with
    // yes, Escape closes it and reports that the program should quit.
    presenter.answer(kAnswerNo);
    click(dialog, "Annuleren");
    EXPECT_EQ(presenter.last().buttons, kButtonsYesNo);
    EXPECT_TRUE(dialog.isVisible());
    presenter.answer(kAnswerYes);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.choice(), FolderChoice::QuitProgram);
    EXPECT_EQ(dialog.strResult(), "Cancel");

    CarFolderDialog query;
    // Query mode cancels without asking.
    query.SetUser(FolderChooserMode::Query);
    query.show();
    presenter.clear();
    click(query, "Annuleren");
    EXPECT_TRUE(presenter.messages().empty());
    EXPECT_EQ(query.choice(), FolderChoice::Cancelled);
}

TEST_F(FolderWindowsTest, ChooserStartsAtHomeForAMissingFolder)
{
    CarFolderDialog dialog;
    // For a path that does not exist, the chooser starts in an existing folder. The drive combo
    // still holds at least one entry.
    dialog.SetPath(env.root() / "weg");
    EXPECT_FALSE(dialog.currentFolder().empty());
    EXPECT_TRUE(fs::is_directory(dialog.currentFolder()));
    EXPECT_GE(find<QComboBox>(dialog, "Drive1")->count(), 1);
}

TEST_F(FolderWindowsTest, NewFolderWindow)
{
    NewFolderDialog dialog(env.dataFolder());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Nieuwe map");
    auto* name = find<QLineEdit>(dialog, "Text1");
    auto* ok = find<QPushButton>(dialog, "OK");
    EXPECT_FALSE(ok->isEnabled());
    // Any text enables OK. The name a.b is refused on OK with a message, and the field is cleared,
    // which disables OK again.
    QTest::keyClicks(name, "a.b");
    EXPECT_TRUE(ok->isEnabled());
    click(dialog, "OK");
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, NewFolderNameInvalidMessage());
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_FALSE(ok->isEnabled());
    QTest::keyClicks(name, "Mijn autos");
    click(dialog, "OK");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.createdFolder(), env.dataFolder() / "Mijn autos");
    EXPECT_TRUE(fs::is_directory(env.dataFolder() / "Mijn autos"));
}

TEST_F(FolderWindowsTest, FirstStartScopeWindow)
{
    // The standard folder is built under this documents folder, so the test controls where Mijn
    // auto's is created. The variable is removed only after Done has used it.
    setenv("XDG_DOCUMENTS_DIR", (env.root() / "docs").c_str(), 1);
    CarFolderScopeDialog dialog;
    dialog.show();
    auto* standard = find<QRadioButton>(dialog, "optDefaultFolder(0)");
    auto* own = find<QRadioButton>(dialog, "optDefaultFolder(1)");
    auto* browse = find<QPushButton>(dialog, "cmdBrowse");
    EXPECT_TRUE(standard->isChecked());
    EXPECT_FALSE(browse->isEnabled());
    EXPECT_EQ(find<QLabel>(dialog, "lblHeader")->text(), "Selectie van de voertuigmap");
    EXPECT_EQ(find<QLabel>(dialog, "lblSelectedFolder")->toolTip().toStdString(),
              (env.root() / "docs" / "Mijn auto's").string());
    // Only the own-folder option enables browsing. Switching back to standard before Done makes
    // Done create and store the standard folder.
    click(dialog, "optDefaultFolder(1)");
    EXPECT_TRUE(own->isChecked());
    EXPECT_TRUE(browse->isEnabled());
    click(dialog, "optDefaultFolder(0)");
    click(dialog, "cmdDone");
    unsetenv("XDG_DOCUMENTS_DIR");
    EXPECT_TRUE(presenter.messages().empty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(fs::is_directory(env.root() / "docs" / "Mijn auto's"));
    EXPECT_EQ(GetRegistryOdavoSetting("CarFolder"), (env.root() / "docs" / "Mijn auto's").string());
    // Done also puts the folder into the car-folder recent list as its only entry.
    EXPECT_EQ(ReadRecentList(kCarFolderMruSection),
              std::vector<std::string>{(env.root() / "docs" / "Mijn auto's").string()});
}

}  // namespace
}  // namespace odavo
