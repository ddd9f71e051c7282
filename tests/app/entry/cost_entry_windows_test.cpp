/*
 * Exercises the cost entry windows end to end through the main window's commands. Each test starts
 * from one vehicle with two maintenance, two other-cost and two periodic records in March 2004. It
 * then runs a menu, toolbar or report command, drives the modal window that command opens through
 * a zero-delay timer, and checks the record files read back from disk and the rows of the report
 * list. A scripted presenter answers each yes/no question in advance and records every message, so
 * `failOnMessages` turns any unexpected message into a failure. `WhenModal` must always be queued
 * before the command that opens the dialog, because that command only returns once the dialog is
 * closed.
 */
#include "../../core/reports/report_fixture.h"
#include "entry/cost_entry_commands.h"
#include "entry/book_values_window.h"
#include "entry/dated_cost_window.h"
#include "entry/interest_window.h"
#include "entry/periodic_cost_window.h"
#include "foundation/messages.h"
#include "foundation/regional.h"
#include "foundation/settings.h"
#include "reports/report_window.h"
#include "scripted_presenter.h"
#include "shell/main_window.h"
#include "store/maintenance_record.h"
#include "store/interest_record.h"
#include "store/other_cost_record.h"
#include "store/periodic_cost_record.h"
#include "store/record_file.h"
#include "store/vehicle_config.h"
#include "test_env.h"
#include "ui/help_topic.h"
#include "ui/masked_date_edit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace odavo {
namespace {
namespace fs = std::filesystem;

// Returns the display text of one cell. What a column holds depends on the report kind: for
// example, column 3 is the description in MAINT and the amount in PERIOD.
QString Cell(QTableView* table, int row, int column)
{
    return table->model()->index(row, column).data().toString();
}

int Rows(QTableView* table)
{
    return table->model()->rowCount();
}

// Uses EXPECT instead of ASSERT because gtest's ASSERT macros can only be used in functions
// returning void. On a miss it records the failure and returns null.
template <typename W>
W* Child(QWidget* window, const char* name)
{
    W* w = window->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Types `text` as key clicks, so validation and masks react as they would for a user. ASSERT is
// allowed here because the function returns void.
void Type(QWidget* window, const char* name, const QString& text)
{
    QWidget* w = window->findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(w, nullptr) << name;
    // In an editable combo box the keys have to go to its line edit.
    if (auto* combo = qobject_cast<QComboBox*>(w))
        w = combo->lineEdit();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setFocus();
        // A masked date edit is filled from its first position, so "140304" becomes "14-03-04"
        // with the separator "-". Other edits select all first, so typing "47,50" replaces "45.00"
        // instead of appending to it.
        if (qobject_cast<MaskedDateEdit*>(edit))
            edit->setCursorPosition(0);
        else
            edit->selectAll();
    }
    QTest::keyClicks(w, text);
}

// Runs `act` on the modal window of type W that the next command opens, then
// closes it if it is still open.
template <typename W>
void WhenModal(std::function<void(W*)> act)
{
    // A zero-delay single shot fires on the next pass of the event loop, which is the modal
    // dialog's own exec loop started by the command. A WhenModal nested inside `act` therefore
    // targets the next dialog opened from within that one.
    QTimer::singleShot(0, [act] {
        auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        act(window);
        // If `act` did not close the dialog itself (for example through OK), it is rejected.
        // Without this the command that opened it would never return.
        if (QApplication::activeModalWidget() == window)
            window->reject();
    });
}

class CostWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With "-" as separator, dates display as "27-02-04" and typed digits fill "dd-MM-yy".
        SetLocaleDateSeparatorForTesting("-");
        SaveRegistryOdavoSetting("DateFormat", "dd/MM/yy");
        // The March 2004 fixture: maintenance on days 5 (10000) and 12 (10400). Other costs are
        // 12.50 on day 8 and -30 on day 14. The trailing 1 on the latter is what later shows up as
        // business (optZP(1)).
        car.maintenance(5, 3, 2004, 120.0f, 10000.0f, "Grote beurt");
        car.maintenance(12, 3, 2004, 45.0f, 10400.0f, "Lamp");
        car.otherCost(8, 3, 2004, 12.5f, "Wasstraat");
        car.otherCost(14, 3, 2004, -30.0f, "Verhuur", 1);
        car.periodicCost("01/01/04", "31/12/04", 600.0f, "Verzekering", 0);
        car.periodicCost("01/01/04", "31/12/04", 365.0f, "Belasting", 0);
        // The vehicle must be active. The command state below also says so, because the entry
        // commands depend on it.
        car.activate();
        CommandState state;
        state.vehicleActive = true;
        main.setCommandState(state);
        main.setCaptionString(QStringLiteral("Odavo Lite - Testauto [actief]"));
        // Both sets are connected: report commands for "Huidigemaand" and the list, entry commands
        // for the Invoeren and Bewerken menus.
        ConnectReportCommands(main);
        ConnectCostEntryCommands(main);
    }
    void TearDown() override
    {
        // ReportWindow::current() carries over between tests, so an open report is closed. Pending
        // events are then processed before the next fixture starts.
        if (ReportWindow* report = ReportWindow::current())
            report->closeReport();
        QApplication::processEvents();
    }

    QTableView* list() const { return main.findChild<QTableView*>(QStringLiteral("lvwWindow")); }
    // Opens the current month's report, then emits the tab click a user would make. From the
    // tests: tab 1 is MAINT, 2 is MISC, 3 is PERIOD.
    void showTab(int tab)
    {
        ASSERT_TRUE(main.runCommand("dxpMnuRapporten_Huidigemaand"));  // March 2004
        emit main.findChild<QTabBar*>(QStringLiteral("tabTabStrip"))->tabBarClicked(tab);
    }
    // Reads one month's maintenance file back in file order. For example, month 3 reads
    // "32004.OVO".
    std::vector<MaintenanceRecord> maintenance(int month) const
    {
        std::vector<MaintenanceRecord> out;
        for (const std::string& r :
             ReadAllRecords(car.folder() / (std::to_string(month) + "2004.OVO"), MaintenanceRecord::kLength).records)
            out.push_back(MaintenanceRecord::decode(r));
        return out;
    }
    std::vector<OtherCostRecord> otherCosts(int month) const
    {
        std::vector<OtherCostRecord> out;
        for (const std::string& r :
             ReadAllRecords(car.folder() / (std::to_string(month) + "2004.OVE"), OtherCostRecord::kLength).records)
            out.push_back(OtherCostRecord::decode(r));
        return out;
    }
    std::vector<PeriodicCostRecord> periodic() const
    {
        std::vector<PeriodicCostRecord> out;
        for (const std::string& r : ReadAllRecords(car.folder() / "PERIODK.DTB", PeriodicCostRecord::kLength).records)
            out.push_back(PeriodicCostRecord::decode(r));
        return out;
    }
    std::vector<InterestRecord> interest() const
    {
        std::vector<InterestRecord> out;
        for (const std::string& r : ReadAllRecords(car.folder() / "rente.dtb", InterestRecord::kLength).records)
            out.push_back(InterestRecord::decode(r));
        return out;
    }
    // The row of the shown list with `icon`, -1 when none.
    static int rowWithIcon(int icon)
    {
        // Searches the report's own row data rather than the table model, because the icon kind is
        // kept there.
        const ReportRows& rows = ReportWindow::current()->shownList().rows;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].icon == icon)
                return static_cast<int>(i);
        return -1;
    }
    // Every recorded message fails the test, including answered questions. Tests that answer
    // questions therefore check counts themselves, or clear the presenter before calling this.
    void failOnMessages()
    {
        for (const Message& m : presenter.messages())
            ADD_FAILURE() << m.text;
    }

    // Members are built in declaration order: `env` must exist before `car` reads its data folder,
    // and `main` is built last.
    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    test::ReportVehicle car{env.dataFolder(), "Testauto", "Benzine", true};
    MainWindow main;
};

// Opened from the menu, the window reports caller "Odavo". OK stays disabled until a description
// is typed as well.
TEST_F(CostWindowsTest, MaintenanceEnteredFromTheInvoerenMenu)
{
    EXPECT_TRUE(main.commandAction("dxpMnuInvoeren_Onderhoudkosten")->isEnabled());
    EXPECT_TRUE(main.commandAction("dxpTbr_Onderhoudkosten")->isEnabled());
    bool typed = false;
    WhenModal<DatedCostWindow>([&](DatedCostWindow* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("frmInvoerenOnderhoudsKosten"));
        EXPECT_EQ(w->caller(), QStringLiteral("Odavo"));
        auto* ok = Child<QPushButton>(w, "cmdOK");
        EXPECT_FALSE(ok->isEnabled());
        Type(w, "Datum", QStringLiteral("140304"));
        Type(w, "Kilometerstand", QStringLiteral("10600"));
        Type(w, "Prijs", QStringLiteral("89,95"));
        EXPECT_FALSE(ok->isEnabled());
        Type(w, "cmbOmschrijving", QStringLiteral("Remblokken"));
        EXPECT_TRUE(ok->isEnabled());
        Child<QRadioButton>(w, "optZP(1)")->setChecked(true);
        typed = true;
        QTest::mouseClick(ok, Qt::LeftButton);
        // The result is checked inside the callback, while the dialog still exists.
        EXPECT_EQ(w->result(), QDialog::Accepted);
    });
    ASSERT_TRUE(main.runCommand("dxpMnuInvoeren_Onderhoudkosten"));
    // `typed` proves the callback ran before runCommand returned, so the modal really was the one
    // the command opened.
    ASSERT_TRUE(typed);
    failOnMessages();
    const auto month = maintenance(3);
    ASSERT_EQ(month.size(), 3u);
    // The new record is appended as the third of March (index 2), after days 5 and 12. "140304"
    // gives day 14, and "89,95" is read as 89.95.
    EXPECT_EQ(month[2].day, 14);
    EXPECT_EQ(month[2].odometer, 10600.0f);
    EXPECT_EQ(month[2].amount, 89.95f);
    EXPECT_EQ(month[2].description, "Remblokken");
    EXPECT_EQ(month[2].business, 1);
}

// With remote administration on, the command first asks a question. "No" means no window opens,
// exactly one message was shown, and the file keeps its two other costs.
TEST_F(CostWindowsTest, RemoteAdministrationAnsweredNoOpensNothing)
{
    WriteVehicleValue(VehicleIniPath(), "settings", "RemoteAdministration", "true");
    presenter.answer(kAnswerNo);
    ASSERT_TRUE(main.runCommand("dxpTbr_Overigekosten"));
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, RemoteAdministrationQuestion());
    EXPECT_EQ(presenter.last().buttons, kButtonsYesNo);
    EXPECT_EQ(otherCosts(3).size(), 2u);
}

TEST_F(CostWindowsTest, MaintenanceChangedFromTheReportSameDateAndAnotherMonth)
{
    showTab(1);
    ASSERT_EQ(ReportWindow::current()->reportKind(), "MAINT");
    ASSERT_EQ(Cell(list(), 1, 3), QStringLiteral("Lamp"));

    // Row 1 is "Lamp" at 45.00. The window shows the amount with a point, accepts "47,50" with a
    // comma, and the list refreshes to "47.50" in column 1.
    list()->selectRow(1);
    bool changed = false;
    WhenModal<DatedCostWindow>([&](DatedCostWindow* w) {
        EXPECT_TRUE(w->isModifying());
        EXPECT_EQ(Child<QLabel>(w, "lblHeader")->text(), QStringLiteral("Wijzigen van onderhoudkosten"));
        EXPECT_EQ(Child<QLineEdit>(w, "Prijs")->text(), QStringLiteral("45.00"));
        Type(w, "Prijs", QStringLiteral("47,50"));
        changed = true;
        Child<QPushButton>(w, "cmdOK")->click();
    });
    ASSERT_TRUE(main.runCommand("dxpMnuBewerken_Wijzigen"));
    ASSERT_TRUE(changed);
    failOnMessages();
    ASSERT_EQ(maintenance(3).size(), 2u);
    EXPECT_EQ(maintenance(3)[1].amount, 47.5f);
    EXPECT_EQ(Cell(list(), 1, 1), QStringLiteral("47.50"));

    // To February: the March list loses the row at once.
    list()->selectRow(0);
    WhenModal<DatedCostWindow>([&](DatedCostWindow* w) {
        // setMaskedText replaces the whole date at once. Day 27 of February moves the record to
        // "22004.OVO", and "Lamp" becomes row 0 of March.
        Child<MaskedDateEdit>(w, "Datum")->setMaskedText(QStringLiteral("27-02-04"));
        Child<QPushButton>(w, "cmdOK")->click();
    });
    ASSERT_TRUE(main.runCommand("dxpMnuBewerken_Wijzigen"));
    failOnMessages();
    ASSERT_EQ(maintenance(3).size(), 1u);
    ASSERT_EQ(maintenance(2).size(), 1u);
    EXPECT_EQ(maintenance(2)[0].description, "Grote beurt");
    EXPECT_EQ(maintenance(2)[0].day, 27);
    EXPECT_EQ(Cell(list(), 0, 3), QStringLiteral("Lamp"));
}

TEST_F(CostWindowsTest, OtherCostsAddedChangedAndRemovedFromTheReport)
{
    showTab(2);
    ASSERT_EQ(ReportWindow::current()->reportKind(), "MISC");
    const int rowsBefore = Rows(list());

    // Opened from the report, the caller is "ReportServer". The new cost of 8 on day 10 is the
    // third record in the file and adds one list row.
    WhenModal<DatedCostWindow>([&](DatedCostWindow* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("frmInvoerenGespecificeerdeKosten"));
        EXPECT_EQ(w->caller(), QStringLiteral("ReportServer"));
        Type(w, "Datum", QStringLiteral("100304"));
        Type(w, "Prijs", QStringLiteral("8"));
        Type(w, "cmbOmschrijving", QStringLiteral("Ruitensproeier"));
        Child<QPushButton>(w, "cmdOK")->click();
    });
    ASSERT_TRUE(main.runCommand("dxpMnuBewerken_Nieuw"));
    failOnMessages();
    ASSERT_EQ(otherCosts(3).size(), 3u);
    EXPECT_EQ(Rows(list()), rowsBefore + 1);

    // The income row opens with its amount positive and "&Inkomsten" selected.
    list()->selectRow(2);
    // After the insert, the rows are day 8 (Wasstraat), day 10 (Ruitensproeier) and day 14
    // (Verhuur), so row 2 is the income.
    WhenModal<DatedCostWindow>([&](DatedCostWindow* w) {
        EXPECT_EQ(Child<QLineEdit>(w, "Prijs")->text(), QStringLiteral("30.00"));
        EXPECT_TRUE(Child<QRadioButton>(w, "optUitgavenInkomsten(1)")->isChecked());
        EXPECT_TRUE(Child<QRadioButton>(w, "optZP(1)")->isChecked());
        Type(w, "Prijs", QStringLiteral("35"));
        Child<QPushButton>(w, "cmdOK")->click();
    });
    ASSERT_TRUE(main.runCommand("dxpMnuBewerken_Wijzigen"));
    failOnMessages();
    // 35 typed with the income choice kept is stored as -35. The business flag survives the
    // change.
    EXPECT_EQ(otherCosts(3)[2].amount, -35.0f);
    EXPECT_EQ(otherCosts(3)[2].business, 1);

    // Remove: "Nee" keeps it, "Ja" removes it.
    list()->selectRow(0);
    presenter.answer(kAnswerNo);
    ASSERT_TRUE(main.runCommand("dxpMnuBewerken_Verwijderen"));
    EXPECT_EQ(otherCosts(3).size(), 3u);
    list()->selectRow(0);
    presenter.answer(kAnswerYes);
    ASSERT_TRUE(main.runCommand("dxpMnuBewerken_Verwijderen"));
    ASSERT_EQ(otherCosts(3).size(), 2u);
    EXPECT_EQ(otherCosts(3)[0].description, "Ruitensproeier");
    EXPECT_EQ(Rows(list()), rowsBefore);
}

// The windows are built directly rather than through a command, so they are not modal and no
// WhenModal is needed.
TEST_F(CostWindowsTest, PrivateVehicleHidesTheChoicesAndEnterWalksTheFields)
{
    CostEntryContext context = LoadCostEntryContext();
    context.business = false;
    DatedCostWindow window(DatedCostKind::OtherCost, context);
    window.show();
    EXPECT_FALSE(Child<QGroupBox>(&window, "fraBusiness")->isVisible());
    EXPECT_FALSE(Child<QGroupBox>(&window, "fraInkUitg")->isVisible());
    EXPECT_EQ(Child<QLabel>(&window, "lblHeader")->text(), QStringLiteral("Invoeren van gespecificeerde kosten"));

    DatedCostWindow maintenanceWindow(DatedCostKind::Maintenance, context);
    maintenanceWindow.show();
    QApplication::setActiveWindow(&maintenanceWindow);
    // Return moves focus along this order. Focus may sit on a child, such as the combo's line
    // edit, so its parent is accepted as well.
    const char* order[] = {"Datum", "Kilometerstand", "Prijs", "cmbOmschrijving", "Datum"};
    Child<QWidget>(&maintenanceWindow, "Datum")->setFocus();
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        QWidget* focused = QApplication::focusWidget();
        QWidget* expected = Child<QWidget>(&maintenanceWindow, order[i]);
        ASSERT_TRUE(focused == expected || focused->parentWidget() == expected) << order[i];
        QTest::keyClick(focused, Qt::Key_Return);
    }
    // Leaving the empty date field gave it today's date.
    EXPECT_EQ(Child<QLineEdit>(&maintenanceWindow, "Datum")->text(), QStringLiteral("15-03-04"));
}

TEST_F(CostWindowsTest, PeriodicCostEnteredChangedAndRemoved)
{
    // From the Invoeren menu, without a report.
    WhenModal<PeriodicCostWindow>([&](PeriodicCostWindow* w) {
        EXPECT_EQ(w->caller(), QStringLiteral("Odavo"));
        // "010304" and "280205" give 1 March 2004 to 28 February 2005.
        Type(w, "Van", QStringLiteral("010304"));
        Type(w, "Tot", QStringLiteral("280205"));
        Type(w, "Kosten", QStringLiteral("40"));
        Type(w, "cmbOmschrijving", QStringLiteral("ANWB"));
        Child<QPushButton>(w, "cmdOK")->click();
    });
    ASSERT_TRUE(main.runCommand("dxpTbr_Periodegerelateerdekosten"));
    failOnMessages();
    ASSERT_EQ(periodic().size(), 3u);
    EXPECT_EQ(periodic()[0].description, "ANWB");  // sorted in front
    // The date is stored with slashes although the display separator is "-".
    EXPECT_EQ(periodic()[0].toDate, "28/02/05");

    showTab(3);
    ASSERT_EQ(ReportWindow::current()->reportKind(), "PERIOD");
    QTableView* table = list();
    // Column 0 holds the description padded with spaces, hence trimmed(). Column 3 holds the
    // amount.
    ASSERT_EQ(Cell(table, 0, 0).trimmed(), QStringLiteral("ANWB"));
    const int rows = Rows(table);

    // Change the insurance (the third row) in the window of its kind.
    table->selectRow(2);
    // Row 2 is "Verzekering" at 600.00. The change to 720 keeps its place in both the file and the
    // list.
    WhenModal<PeriodicCostWindow>([&](PeriodicCostWindow* w) {
        EXPECT_TRUE(w->isModifying());
        EXPECT_EQ(Child<QLineEdit>(w, "Kosten")->text(), QStringLiteral("600.00"));
        Type(w, "Kosten", QStringLiteral("720"));
        Child<QPushButton>(w, "cmdOK")->click();
    });
    ASSERT_TRUE(main.runCommand("dxpMnuBewerken_Wijzigen"));
    failOnMessages();
    EXPECT_EQ(periodic()[2].amount, 720.0f);
    EXPECT_EQ(Cell(table, 2, 0).trimmed(), QStringLiteral("Verzekering"));
    EXPECT_EQ(Cell(table, 2, 3), QStringLiteral("720.00"));

    // Remove the tax: "Nee" keeps it, "Ja" removes it and the list follows.
    table->selectRow(1);
    presenter.answer(kAnswerNo);
    ASSERT_TRUE(main.runCommand("dxpMnuBewerken_Verwijderen"));
    EXPECT_EQ(periodic().size(), 3u);
    table->selectRow(1);
    presenter.answer(kAnswerYes);
    ASSERT_TRUE(main.runCommand("dxpMnuBewerken_Verwijderen"));
    ASSERT_EQ(periodic().size(), 2u);
    EXPECT_EQ(periodic()[1].description, "Verzekering");
    EXPECT_EQ(Rows(table), rows - 1);
}

TEST_F(CostWindowsTest, InterestEnteredChangedAndRemoved)
{
    WhenModal<InterestWindow>([&](InterestWindow* w) {
        // The rate starts at 6.0. One click on the down control lowers it by 0.1, to 5.9.
        EXPECT_EQ(Child<QLineEdit>(w, "txtRente")->text(), QStringLiteral("6.0"));
        QTest::mouseClick(Child<QWidget>(w, "updRenteDown"), Qt::LeftButton);
        EXPECT_EQ(Child<QLineEdit>(w, "txtRente")->text(), QStringLiteral("5.9"));
        Type(w, "Van", QStringLiteral("010104"));
        Type(w, "Tot", QStringLiteral("311204"));
        Type(w, "txtBedrag", QStringLiteral("20000"));
        Child<QPushButton>(w, "cmdOK")->click();
    });
    ASSERT_TRUE(main.runCommand("dxpMnuInvoeren_Rentekosten"));
    failOnMessages();
    ASSERT_EQ(interest().size(), 1u);
    EXPECT_EQ(interest()[0].rate, 5.9f);
    EXPECT_EQ(interest()[0].amount, 20000.0f);

    showTab(3);
    // The interest row is found by its icon, because nothing fixes its position in the PERIOD
    // list.
    const int row = rowWithIcon(kRowIconInterest);
    ASSERT_GE(row, 0);
    const QString before = Cell(list(), row, 3);
    list()->selectRow(row);
    WhenModal<InterestWindow>([&](InterestWindow* w) {
        EXPECT_TRUE(w->isModifying());
        EXPECT_EQ(Child<QLineEdit>(w, "txtRente")->text(), QStringLiteral("5.9"));
        auto* perMonth = Child<QCheckBox>(w, "chkSpecifyPerMonth");
        // Checking "per month" disables the rate field. The amount of 100 is then stored with
        // perCalendarMonth set to 1.
        perMonth->setChecked(true);
        EXPECT_FALSE(Child<QLineEdit>(w, "txtRente")->isEnabled());
        Type(w, "txtBedrag", QStringLiteral("100"));
        Child<QPushButton>(w, "cmdOK")->click();
    });
    ASSERT_TRUE(main.runCommand("dxpMnuBewerken_Wijzigen"));
    failOnMessages();
    ASSERT_EQ(interest().size(), 1u);
    EXPECT_EQ(interest()[0].perCalendarMonth, 1);
    EXPECT_EQ(interest()[0].amount, 100.0f);
    const int changed = rowWithIcon(kRowIconInterest);
    ASSERT_GE(changed, 0);
    EXPECT_NE(Cell(list(), changed, 3), before);

    list()->selectRow(changed);
    presenter.answer(kAnswerNo);
    ASSERT_TRUE(main.runCommand("dxpMnuBewerken_Verwijderen"));
    EXPECT_EQ(interest().size(), 1u);
    list()->selectRow(changed);
    presenter.answer(kAnswerYes);
    ASSERT_TRUE(main.runCommand("dxpMnuBewerken_Verwijderen"));
    EXPECT_TRUE(interest().empty());
    // -1 means the report no longer shows any interest row.
    EXPECT_EQ(rowWithIcon(kRowIconInterest), -1);
}

TEST_F(CostWindowsTest, BookValuesEnteredChangedAndRemovedThroughTheirList)
{
    // The book values list is itself modal. Its New and Modify buttons open a second modal, so the
    // entry callbacks are queued from inside this one.
    WhenModal<BookValuesWindow>([&](BookValuesWindow* list) {
        EXPECT_EQ(list->windowTitle(), QStringLiteral("Odavo - Boekwaarden"));
        auto* rows = Child<QTreeWidget>(list, "lvwWindow");
        EXPECT_EQ(rows->topLevelItemCount(), 0);
        EXPECT_FALSE(Child<QPushButton>(list, "cmdModify")->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(list, "cmdRemove")->isEnabled());
        int helpTopic = 0;
        // The handler captures the local `helpTopic` and is reset right after. This keeps later
        // help requests from writing into a variable that has gone out of scope.
        SetHelpTopicHandler([&](int topic) { helpTopic = topic; });
        Child<QPushButton>(list, "cmdHelp")->click();
        SetHelpTopicHandler({});
        EXPECT_EQ(helpTopic, 3600);

        // New: start only; the depreciation is not known yet.
        WhenModal<BookValueEntryWindow>([&](BookValueEntryWindow* w) {
            Type(w, "mskStartDate", QStringLiteral("010104"));
            Type(w, "txtStartValue", QStringLiteral("15000"));
            Type(w, "mskEndDate", QStringLiteral("311204"));
            // The depreciation stays "onbekend" until an end value is typed. 15000 - 12000 then
            // shows "3000.00", and the later change to 11000 gives "4000.00" in column 5 of the
            // list.
            EXPECT_EQ(w->depreciationText(), QStringLiteral("onbekend"));
            Type(w, "txtEndValue", QStringLiteral("12000"));
            EXPECT_EQ(w->depreciationText(), QStringLiteral("3000.00"));
            Type(w, "cmbDescription", QStringLiteral("Auto"));
            Child<QPushButton>(w, "cmdOK")->click();
        });
        Child<QPushButton>(list, "cmdNew")->click();
        ASSERT_EQ(rows->topLevelItemCount(), 1);
        EXPECT_EQ(rows->topLevelItem(0)->text(5), QStringLiteral("3000.00"));

        // Change: a lower end value.
        rows->setCurrentItem(rows->topLevelItem(0));
        WhenModal<BookValueEntryWindow>([&](BookValueEntryWindow* w) {
            EXPECT_EQ(Child<QLabel>(w, "lblHeader")->text(), QStringLiteral("Wijzigen van afschrijving(en)"));
            Type(w, "txtEndValue", QStringLiteral("11000"));
            Child<QPushButton>(w, "cmdOK")->click();
        });
        Child<QPushButton>(list, "cmdModify")->click();
        ASSERT_EQ(rows->topLevelItemCount(), 1);
        EXPECT_EQ(rows->topLevelItem(0)->text(5), QStringLiteral("4000.00"));

        // Remove: "Nee" keeps it, "Ja" removes it.
        rows->setCurrentItem(rows->topLevelItem(0));
        presenter.answer(kAnswerNo);
        Child<QPushButton>(list, "cmdRemove")->click();
        EXPECT_EQ(rows->topLevelItemCount(), 1);
        rows->setCurrentItem(rows->topLevelItem(0));
        presenter.answer(kAnswerYes);
        Child<QPushButton>(list, "cmdRemove")->click();
        EXPECT_EQ(rows->topLevelItemCount(), 0);
        EXPECT_FALSE(Child<QPushButton>(list, "cmdModify")->isEnabled());
        // The two messages are the No and Yes confirmations. Clearing them keeps failOnMessages
        // below from failing on them.
        ASSERT_EQ(presenter.messages().size(), 2u);
        EXPECT_EQ(presenter.last().text, "Weet u zeker dat u de boekwaarde 'Auto' wilt verwijderen?");
        presenter.clear();
    });
    ASSERT_TRUE(main.runCommand("dxpMnuInvoeren_Afschrijving"));
    failOnMessages();
    // Removing the last book value leaves BKW.DTB in place but empty.
    EXPECT_TRUE(fs::exists(car.folder() / "BKW.DTB"));
    EXPECT_EQ(fs::file_size(car.folder() / "BKW.DTB"), 0u);
}

TEST_F(CostWindowsTest, DepreciationRowOfTheReportOpensTheBookValues)
{
    car.bookValue({1, 1, 2004}, 15000.0f, {31, 12, 2004}, 12000.0f, "Auto");
    showTab(3);
    const int row = rowWithIcon(kRowIconDepreciation);
    ASSERT_GE(row, 0);
    const QString before = Cell(list(), row, 3);
    list()->selectRow(row);
    // Modify on a depreciation row opens the book values list, not the entry window. Lowering the
    // end value from 12000 to 9000 must change the amount in the report's column 3.
    WhenModal<BookValuesWindow>([&](BookValuesWindow* books) {
        auto* rows = Child<QTreeWidget>(books, "lvwWindow");
        ASSERT_EQ(rows->topLevelItemCount(), 1);
        rows->setCurrentItem(rows->topLevelItem(0));
        WhenModal<BookValueEntryWindow>([&](BookValueEntryWindow* w) {
            Type(w, "txtEndValue", QStringLiteral("9000"));
            Child<QPushButton>(w, "cmdOK")->click();
        });
        Child<QPushButton>(books, "cmdModify")->click();
    });
    ASSERT_TRUE(main.runCommand("dxpMnuBewerken_Wijzigen"));
    failOnMessages();
    const int changed = rowWithIcon(kRowIconDepreciation);
    ASSERT_GE(changed, 0);
    EXPECT_NE(Cell(list(), changed, 3), before);
}

}  // namespace
}  // namespace odavo
