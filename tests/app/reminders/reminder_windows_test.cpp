/*
 * Drives the reminder list, add-reminder and warning windows through their named child widgets,
 * and checks both what they show and what they store: the reminders file of a test vehicle folder,
 * the AutoReminders setting and the autostart entry. Records go straight into the reminders file
 * through add, so each window starts from known data. A modal window is worked from a zero-delay
 * QTimer callback queued before the call that opens it, because that call only returns once the
 * window is closed. Questions are answered by answers queued on the ScriptedPresenter before the
 * click that asks them.
 */
#include "reminders/add_reminder_window.h"
#include "reminders/reminder_list_window.h"
#include "reminders/reminder_warning_window.h"

#include "foundation/regional.h"
#include "foundation/settings.h"
#include "reminders/autostart.h"
#include "reminders/reminders.h"
#include "scripted_presenter.h"
#include "store/record_file.h"
#include "test_env.h"
#include "ui/masked_date_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace odavo {
namespace {

namespace fs = std::filesystem;
// ReminderRecord::kLength as an int, for the AppendRecord call in add.
constexpr int kLength = static_cast<int>(ReminderRecord::kLength);

// Each test gets its own test environment, a scripted presenter and a vehicle folder "golf"
// holding a settings file with the description VW Golf.
class ReminderWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With "-" as the date separator and the dd/MM/yy format, 1 March 2005 is typed and shown
        // as 01-03-05; TearDown puts the separator back to "/".
        SetLocaleDateSeparatorForTesting("-");
        SaveRegistryOdavoSetting("DateFormat", "dd/MM/yy");
        vehicle = env.dataFolder() / "golf";
        fs::create_directories(vehicle);
        test::WriteAll(vehicle / "golf.ini", "[general]\r\nDescription=VW Golf\r\n");
    }
    void TearDown() override { SetLocaleDateSeparatorForTesting("/"); }

    // Appends one record with its text and trigger reading, and with active set to -1, which the
    // list shows ticked. On failure the ASSERT ends only this helper, not the calling test.
    void add(const std::string& text, std::int32_t reading)
    {
        ReminderRecord r;
        r.text = text;
        r.triggerReading = reading;
        r.active = -1;
        ASSERT_TRUE(AppendRecord(RemindersFile(vehicle), kLength, r.encode()).ok);
    }

    // Finds a named descendant of type W; a missing one is logged by name as a non-fatal failure,
    // and null is still returned.
    template <class W> static W* child(QWidget* parent, const char* name)
    {
        W* w = parent->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    fs::path vehicle;
};

TEST_F(ReminderWindowsTest, ListShowsTheRemindersAndClosingStoresTheBoxes)
{
    add("Olie verversen", 15000);
    add("Banden", 20000);
    ReminderListWindow window(vehicle, false);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Odavo Lite - Herinneringen"));
    QListWidget* list = window.list();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Olie verversen  (op/na: 15000 km)"));
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_TRUE(child<QPushButton>(&window, "cmdRemove")->isEnabled());
    EXPECT_FALSE(window.autostartBox()->isChecked());

    // Unticked on screen only; closing is what writes it to the file, as lines[1] shows.
    list->item(1)->setCheckState(Qt::Unchecked);
    bool refreshed = false;
    // Set before closing, so the flag shows that closing calls the menu refresh.
    window.setMenuRefresh([&] { refreshed = true; });
    QTest::keyClick(&window, Qt::Key_Escape); // Escape is Sluiten
    EXPECT_TRUE(refreshed);
    const std::vector<ReminderListLine> lines = LoadReminderList(vehicle, false);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].checked);
    EXPECT_FALSE(lines[1].checked);
    EXPECT_EQ(GetRegistryOdavoSetting("AutoReminders"), "no");
}

TEST_F(ReminderWindowsTest, RemovingReloadsAndDropsUnsavedBoxes)
{
    add("Olie", 15000);
    add("Banden", 20000);
    ReminderListWindow window(vehicle, false);
    // The unticking is not saved before the removal, and the reload after it brings back the
    // stored ticked state.
    window.list()->item(0)->setCheckState(Qt::Unchecked);
    window.list()->setCurrentRow(1);
    // Queued before the click because the removal question is asked inside it.
    presenter.answer(kAnswerYes);
    child<QPushButton>(&window, "cmdRemove")->click();
    EXPECT_EQ(presenter.last().text, RemoveReminderQuestion());
    ASSERT_EQ(window.list()->count(), 1);
    EXPECT_EQ(window.list()->item(0)->checkState(), Qt::Checked); // the unticking was lost, as designed
}

TEST_F(ReminderWindowsTest, NewReminderIsStoredAndAsksAboutStartingOnce)
{
    // An executable file is set as the program file, which the autostart entry must point to after
    // closing; it is reset at the end of the test.
    const fs::path program = env.root() / "odavo";
    test::WriteAll(program, "#!/bin/sh\n");
    fs::permissions(program, fs::perms::owner_all);
    SetProgramFile(program);
    ReminderListWindow window(vehicle, false);
    // Runs once the add window opened by the cmdNew click is modal, and fills that window in.
    QTimer::singleShot(0, [&] {
        auto* add = qobject_cast<AddReminderWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(add, nullptr);
        auto* ok = child<QPushButton>(add, "cmdOK");
        // OK stays off until a description is typed, and choosing a date turns the reading field
        // off.
        EXPECT_FALSE(ok->isEnabled());
        child<QComboBox>(add, "cmbDescription")->setEditText(QStringLiteral("APK"));
        EXPECT_TRUE(ok->isEnabled());
        child<QRadioButton>(add, "optDate")->setChecked(true);
        EXPECT_FALSE(child<QLineEdit>(add, "txtReading")->isEnabled());
        child<MaskedDateEdit>(add, "mskDate")->setMaskedText(QStringLiteral("01-03-05"));
        // Answers the question about checking at computer start that OK asks; the yes ticks the
        // autostart box and stores AutoReminders as yes.
        presenter.answer(kAnswerYes); // check at computer start
        ok->click();
    });
    child<QPushButton>(&window, "cmdNew")->click();
    ASSERT_EQ(window.list()->count(), 1);
    EXPECT_EQ(window.list()->item(0)->text(), QStringLiteral("APK  (op/na: di 01-03-05)"));
    EXPECT_TRUE(window.autostartBox()->isChecked());
    EXPECT_EQ(GetRegistryOdavoSetting("AutoReminders"), "yes");
    child<QPushButton>(&window, "cmdClose")->click();
    EXPECT_TRUE(AutostartEntryPointsToProgram());
    SetProgramFile({});
}

TEST_F(ReminderWindowsTest, WarningWindowShowsTheReminderAndItsBox)
{
    TriggeredReminder r;
    r.description = "VW Golf";
    r.licencePlate = "onbekend";
    r.location = vehicle.string();
    r.trigger = "15000 km";
    r.text = "Grote beurt";
    ReminderWarningWindow window(r);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Odavo Lite"));
    EXPECT_EQ(child<QLabel>(&window, "lblFor")->text(), QStringLiteral("VW Golf"));
    EXPECT_EQ(child<QLabel>(&window, "lblTrigger")->text(), QStringLiteral("15000 km"));
    EXPECT_EQ(child<QPlainTextEdit>(&window, "txtWarning")->toPlainText(), QStringLiteral("Grote beurt"));
    auto* box = child<QCheckBox>(&window, "chkDisable");
    EXPECT_EQ(box->text(), QStringLiteral("Geef deze herinnering niet opnieuw."));
    EXPECT_FALSE(window.switchOffTicked());
    box->setChecked(true);
    EXPECT_TRUE(window.switchOffTicked());
}

TEST_F(ReminderWindowsTest, TheInstalledWindowSwitchesAReminderOff)
{
    add("Olie", 100);
    // After InstallReminderWindow, CheckReminders shows the warning window modally; the timer
    // ticks chkDisable and presses OK inside it.
    InstallReminderWindow();
    QTimer::singleShot(0, [] {
        auto* w = qobject_cast<ReminderWarningWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        w->findChild<QCheckBox*>(QStringLiteral("chkDisable"))->setChecked(true);
        w->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    // A reading of 150 is past the trigger of 100, so the one reminder fires and 1 comes back.
    EXPECT_EQ(CheckReminders(150, std::nullopt, vehicle, "golf"), 1);
    // Clears the installed window presenter before the file is read, so it is not left behind for
    // later tests.
    SetReminderWindowPresenter({});
    EXPECT_FALSE(LoadReminderList(vehicle, false)[0].checked);
}

} // namespace
} // namespace odavo
