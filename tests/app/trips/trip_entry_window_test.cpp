/*
 * GUI tests of the trip entry window, the trip costs window and the macro list, mostly driven
 * through MainWindow commands. The fixture writes two March 2004 trips for a vehicle, activates
 * it, sets the dd/MM/yy format with '-' as date separator, and connects the report and trip
 * commands. Trip windows open modally, so WithTripWindow queues a zero-delay timer that runs
 * inside the modal loop, lets the test fill the window, and rejects it if it is still open.
 * Results are read back from the KMR file through trips(), from the report list, and from the
 * scripted presenter's messages.
 */
#include "trips/trip_entry_window.h"

#include "../../core/reports/report_fixture.h"
#include "foundation/messages.h"
#include "foundation/regional.h"
#include "foundation/settings.h"
#include "reports/report_window.h"
#include "scripted_presenter.h"
#include "shell/main_window.h"
#include "store/record_file.h"
#include "store/trip_record.h"
#include "store/vehicle_settings.h"
#include "trips/macro_list_window.h"
#include "trips/trip_costs_window.h"
#include "ui/masked_date_edit.h"
#include "ui/web_links.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

namespace odavo {
namespace {
namespace fs = std::filesystem;

QString Cell(QTableView* table, int row, int column)
{
    // Returns the display text of one cell in the table's model.
    return table->model()->index(row, column).data().toString();
}

template <typename W>
W* Child(QWidget* window, const char* name)
{
    // Looks the widget up by objectName. A missing one records a non-fatal failure naming it and
    // returns null.
    W* w = window->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Types into a field the way a user does: focus in, keys, focus out by Enter.
void Type(QWidget* window, const char* name, const QString& text)
{
    QWidget* w = Child<QWidget>(window, name);
    // For an editable combo box, keys are sent to its line edit, which holds the text and receives
    // Return.
    if (auto* combo = qobject_cast<QComboBox*>(w))
        w = combo->lineEdit();
    w->setFocus();
    // Processing events after setFocus lets focus-in handlers run before any key arrives.
    QApplication::processEvents();
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->selectAll();
    QTest::keyClicks(w, text);
    // Return stands for the user leaving the field, which triggers the field's completion logic.
    QTest::keyClick(w, Qt::Key_Return);
    QApplication::processEvents();
}

// The trip window that `command` opens, handled by `fill` while it is open.
void WithTripWindow(const std::function<void(TripEntryWindow*)>& fill, const std::function<void()>& command)
{
    // Set only if the timer found a modal window, so a command that opened nothing fails the
    // EXPECT below.
    bool seen = false;
    // A zero-delay timer fires once command() has entered the modal window's event loop, so fill
    // runs while the window is open and command() is still blocked. A failed ASSERT_NE inside the
    // lambda only leaves the lambda.
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<TripEntryWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        seen = true;
        window->show();
        QApplication::setActiveWindow(window);
        fill(window);
        // fill may already have closed the window through OK. Rejecting only a still-open window
        // lets command() return in both cases.
        if (QApplication::activeModalWidget() == window)
            window->reject();
    });
    command();
    EXPECT_TRUE(seen);
}

class TripWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The '-' separator is why list cells read like "12-03-04 " and masked dates like
        // "10-03-04".
        SetLocaleDateSeparatorForTesting("-");
        SaveRegistryOdavoSetting("DateFormat", "dd/MM/yy");
        // Two trips in whole kilometres: 2 March from 10000 to 10040, and 9 March from 10040 to
        // 10100. The second starts where the first ends.
        car.trip({.day = 2, .month = 3, .beginReading = 10000, .endReading = 10040, .from = "Thuis", .to = "Kantoor"});
        car.trip({.day = 9, .month = 3, .beginReading = 10040, .endReading = 10100, .from = "Kantoor", .to = "Zwolle"});
        car.activate();
        CommandState state;
        state.vehicleActive = true;
        // Marks a vehicle as active, which the trip and report commands need in order to be
        // enabled.
        main.setCommandState(state);
        ConnectReportCommands(main);
        ConnectTripEntryCommands(main);
    }
    void TearDown() override
    {
        // Closes the report so ReportWindow::current() does not carry it into the next test.
        if (ReportWindow* report = ReportWindow::current())
            report->closeReport();
        QApplication::processEvents();
        SetTripFollowUpPresenter({});
        SetLocaleDateSeparatorForTesting("/");
    }

    // The March report on its trip tab.
    ReportWindow* tripReport()
    {
        // Opens the current-month report. MakeKmSpec switches it to the trip list that list()
        // finds.
        EXPECT_TRUE(main.runCommand("dxpMnuRapporten_Huidigemaand"));
        ReportWindow* report = ReportWindow::current();
        report->MakeKmSpec();
        return report;
    }
    QTableView* list() const { return main.findChild<QTableView*>(QStringLiteral("lvwWindow")); }
    std::vector<TripRecord> trips(int month) const
    {
        std::vector<TripRecord> out;
        // Trips live in one file per month, named month then year, e.g. month 3 gives "32004.KMR",
        // with fixed-length records.
        for (const std::string& r : ReadAllRecords(car.folder() / (std::to_string(month) + "2004.KMR"),
                                                   TripRecord::kLength).records)
            out.push_back(TripRecord::decode(r));
        return out;
    }
    void noMessages()
    {
        // Any message at all counts as a failure, with its text in the report.
        for (const Message& m : presenter.messages())
            ADD_FAILURE() << m.text;
    }

    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    test::ReportVehicle car{env.dataFolder()};
    MainWindow main;
};

TEST_F(TripWindowTest, TripEnteredFromTheMenuShowsInTheTripList)
{
    tripReport();
    ASSERT_EQ(list()->model()->rowCount(), 2 + 4);  // two trips and the totals rows
    EXPECT_TRUE(main.commandAction("dxpMnuInvoeren_Kilometerspecificatie")->isEnabled());
    WithTripWindow(
        [](TripEntryWindow* w) {
            // Six digits fill the masked date, giving 12-03-04.
            Type(w, "mskDate", QStringLiteral("120304"));
            // The start comes from the trip before.
            EXPECT_EQ(Child<QLineEdit>(w, "txtBeginstand")->text(), QStringLiteral("10100"));
            // The comma is accepted as decimal mark. The total is 10162.5 − 10100 = 62.5.
            Type(w, "txtEindstand", QStringLiteral("10162,5"));
            EXPECT_EQ(Child<QLineEdit>(w, "txtTotaal")->text(), QStringLiteral("62.5"));
            Type(w, "cmbVan", QStringLiteral("zwolle"));
            Type(w, "cmbNaar", QStringLiteral("thuis"));
            // optZakPrive(1) marks the trip as private, which stores businessTravel 0 and shows
            // "P" in column 11.
            Child<QRadioButton>(w, "optZakPrive(1)")->click();
            Child<QPushButton>(w, "cmdOK")->click();
        },
        [&] { ASSERT_TRUE(main.runCommand("dxpMnuInvoeren_Kilometerspecificatie")); });
    noMessages();
    const std::vector<TripRecord> march = trips(3);
    ASSERT_EQ(march.size(), 3u);
    // One decimal makes the readings be stored in tenths: 10100 becomes 101000, 10162.5 becomes
    // 101625, and the distance 62.5 becomes 625.
    EXPECT_EQ(march[2].decimals, 1);
    EXPECT_EQ(march[2].beginReading, 101000);
    EXPECT_EQ(march[2].endReading, 101625);
    EXPECT_EQ(march[2].distance, 625);
    // The place is stored exactly as typed, lower case included.
    EXPECT_EQ(march[2].from, "zwolle");
    EXPECT_EQ(march[2].businessTravel, 0);
    ASSERT_EQ(list()->model()->rowCount(), 3 + 4);
    EXPECT_EQ(Cell(list(), 2, 0), QStringLiteral("12-03-04 "));
    EXPECT_EQ(Cell(list(), 2, 11), QStringLiteral("P"));
    // Entering a new trip saves the AutoKMStand choice as "yes".
    EXPECT_EQ(GetRegistryOdavoSetting("AutoKMStand"), "yes");
}

TEST_F(TripWindowTest, MacroFillsTheTripInOneStep)
{
    fs::create_directories(car.folder() / "Data");
    // links.ini holds one macro, section Werk, with the values it fills into the trip window.
    test::WriteAll(car.folder() / "Data" / "links.ini",
                   "[Werk]\r\nVan=Thuis\r\nNaar=Kantoor\r\nRoute=A28\r\nAddress=Plein 1\r\nDistance=35\r\n");
    WithTripWindow(
        [](TripEntryWindow* w) {
            Type(w, "mskDate", QStringLiteral("140304"));
            Child<QLineEdit>(w, "txtBeginstand")->setText(QStringLiteral("10100"));
            // Typing "werk" selects the Werk macro, shown with its stored capital. It fills from,
            // to, route, address and a distance of 35, so the end reading becomes 10100 + 35 =
            // 10135.
            Type(w, "cmbRemarks", QStringLiteral("werk"));
            EXPECT_EQ(Child<QComboBox>(w, "cmbRemarks")->currentText(), QStringLiteral("Werk"));
            EXPECT_EQ(Child<QComboBox>(w, "cmbVan")->currentText(), QStringLiteral("Thuis"));
            EXPECT_EQ(Child<QComboBox>(w, "cmbNaar")->currentText(), QStringLiteral("Kantoor"));
            EXPECT_EQ(Child<QComboBox>(w, "cmbRoute")->currentText(), QStringLiteral("A28"));
            EXPECT_EQ(Child<QComboBox>(w, "cmbAdres")->currentText(), QStringLiteral("Plein 1"));
            EXPECT_EQ(Child<QLineEdit>(w, "txtTotaal")->text(), QStringLiteral("35"));
            EXPECT_EQ(Child<QLineEdit>(w, "txtEindstand")->text(), QStringLiteral("10135"));
            // Leaving the remark again without a change keeps what was edited since.
            Child<QComboBox>(w, "cmbVan")->setEditText(QStringLiteral("Zeist"));
            // Focus moves into the remark and out again without changing it, which must not
            // reapply the macro over the edited from-field.
            Child<QComboBox>(w, "cmbRemarks")->lineEdit()->setFocus();
            Child<QLineEdit>(w, "txtTotaal")->setFocus();
            QApplication::processEvents();
            EXPECT_EQ(Child<QComboBox>(w, "cmbVan")->currentText(), QStringLiteral("Zeist"));
            Child<QPushButton>(w, "cmdOK")->click();
        },
        [&] { ASSERT_TRUE(main.runCommand("dxpMnuInvoeren_Kilometerspecificatie")); });
    noMessages();
    const std::vector<TripRecord> march = trips(3);
    ASSERT_EQ(march.size(), 3u);
    EXPECT_EQ(march[2].remark, "Werk");
    EXPECT_EQ(march[2].from, "Zeist");
    EXPECT_EQ(march[2].route, "A28");
    // No decimals were entered here, so readings are stored unscaled, unlike the tenths in the
    // first test.
    EXPECT_EQ(march[2].beginReading, 10100);
    EXPECT_EQ(march[2].endReading, 10135);
}

TEST_F(TripWindowTest, TripChangedToAnotherMonthFromTheReportLeavesTheList)
{
    tripReport();
    // Row 1 is the 9 March trip, which starts at 10040.
    list()->selectRow(1);
    ASSERT_TRUE(main.commandAction("dxpMnuBewerken_Wijzigen")->isEnabled());
    // Moved before the trip of 2 March, its start lies above that trip's start: Ja stores it anyway.
    presenter.answer(kAnswerYes);
    WithTripWindow(
        [](TripEntryWindow* w) {
            EXPECT_TRUE(w->isModifying());
            // Next is disabled while an existing trip is being changed.
            EXPECT_FALSE(Child<QPushButton>(w, "cmdNext")->isEnabled());
            EXPECT_EQ(Child<QLineEdit>(w, "txtBeginstand")->text(), QStringLiteral("10040"));
            // Sets the date directly through the mask, without the Enter that Type sends.
            Child<MaskedDateEdit>(w, "mskDate")->setMaskedText(QStringLiteral("20-02-04"));
            Child<QPushButton>(w, "cmdOK")->click();
        },
        [&] { ASSERT_TRUE(main.runCommand("dxpMnuBewerken_Wijzigen")); });
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text,
              "De beginstand 10040,0 ligt boven de beginstand van de volgende rit (10000,0). Toch opslaan?");
    // Moving the date to February moves the record from the March file to the February file, and
    // the report drops it from its list.
    ASSERT_EQ(trips(3).size(), 1u);
    ASSERT_EQ(trips(2).size(), 1u);
    EXPECT_EQ(trips(2)[0].date.day, 20);
    EXPECT_EQ(trips(2)[0].from, "Kantoor");
    ASSERT_EQ(list()->model()->rowCount(), 1 + 4);
}

TEST_F(TripWindowTest, ChangedEndReadingCarriesOnAfterTheQuestion)
{
    tripReport();
    // With this follow-up answer, raising the first trip's end by 10 shifts the next trip too. The
    // list then shows its start going from 10040 to 10050 and its end from 10100 to 10110.
    SetTripFollowUpPresenter([](const std::string&) { return FollowUpAnswer{true, false}; });
    list()->selectRow(0);
    WithTripWindow(
        [](TripEntryWindow* w) {
            Child<QLineEdit>(w, "txtEindstand")->setFocus();
            Child<QLineEdit>(w, "txtEindstand")->setText(QStringLiteral("10050"));
            Child<QPushButton>(w, "cmdOK")->click();
        },
        [&] { ASSERT_TRUE(main.runCommand("dxpMnuBewerken_Wijzigen")); });
    noMessages();
    EXPECT_EQ(Cell(list(), 1, 1), QStringLiteral("10050"));
    EXPECT_EQ(Cell(list(), 1, 2), QStringLiteral("10110"));
}

TEST_F(TripWindowTest, DoubleClickOpensTheTripAndReselectsItsRow)
{
    tripReport();
    list()->selectRow(1);
    WithTripWindow(
        [](TripEntryWindow* w) {
            EXPECT_TRUE(w->isModifying());
            Child<QComboBox>(w, "cmbAdres")->setEditText(QStringLiteral("Markt 3"));
            Child<QPushButton>(w, "cmdOK")->click();
        },
        [&] { emit list()->doubleClicked(list()->model()->index(1, 0)); });
    noMessages();
    EXPECT_EQ(trips(3)[1].address, "Markt 3");
    EXPECT_EQ(Cell(list(), 1, 9), QStringLiteral("Markt 3"));
    // After the list is rebuilt, the changed trip's row is selected again.
    EXPECT_EQ(list()->currentIndex().row(), 1);
}

TEST_F(TripWindowTest, ChangingATripLeavesThePreviousEndReadingChoiceAlone)
{
    SaveRegistryOdavoSetting("AutoKMStand", "yes");
    tripReport();
    list()->selectRow(1);
    WithTripWindow(
        [](TripEntryWindow* w) {
            auto* autoReading = Child<QCheckBox>(w, "chkAutoKMStand");
            // When an existing trip is changed, the automatic-start box is unchecked and disabled,
            // even though the saved choice is "yes".
            EXPECT_FALSE(autoReading->isChecked());
            EXPECT_FALSE(autoReading->isEnabled());
            Child<QPushButton>(w, "cmdOK")->click();
        },
        [&] { emit list()->doubleClicked(list()->model()->index(1, 0)); });
    noMessages();
    // Saving the changed trip leaves the stored choice untouched.
    EXPECT_EQ(GetRegistryOdavoSetting("AutoKMStand"), "yes");

    // The next new trip still starts where the previous one ended.
    WithTripWindow(
        [](TripEntryWindow* w) {
            EXPECT_TRUE(Child<QCheckBox>(w, "chkAutoKMStand")->isChecked());
            Type(w, "mskDate", QStringLiteral("120304"));
            EXPECT_EQ(Child<QLineEdit>(w, "txtBeginstand")->text(), QStringLiteral("10100"));
        },
        [&] { ASSERT_TRUE(main.runCommand("dxpMnuInvoeren_Kilometerspecificatie")); });
}

TEST_F(TripWindowTest, RemovedTripLeavesFileAndList)
{
    tripReport();
    list()->selectRow(0);
    presenter.answer(kAnswerYes);
    ASSERT_TRUE(main.runCommand("dxpMnuBewerken_Verwijderen"));
    ASSERT_EQ(presenter.messages().size(), 1u);
    // Only the first 46 characters, the fixed start of the question, are compared.
    EXPECT_EQ(presenter.last().text.substr(0, 46), "Weet u zeker dat u deze rit wilt verwijderen: ");
    ASSERT_EQ(trips(3).size(), 1u);
    EXPECT_EQ(trips(3)[0].from, "Kantoor");
    EXPECT_EQ(list()->model()->rowCount(), 1 + 4);
}

TEST_F(TripWindowTest, NewFromTheReportAndNextClearsForTheNextTrip)
{
    tripReport();
    WithTripWindow(
        [&](TripEntryWindow* w) {
            // A window opened from the report's New command carries "ReportServer" as its caller.
            EXPECT_EQ(w->caller(), QStringLiteral("ReportServer"));
            Type(w, "mskDate", QStringLiteral("100304"));
            // The start reading is cleared, so the trip is stored from its total of 12 alone.
            Child<QLineEdit>(w, "txtBeginstand")->clear();
            Type(w, "txtTotaal", QStringLiteral("12"));
            // Next stores the trip and clears the fields for another one, keeping the window open.
            Child<QPushButton>(w, "cmdNext")->click();
            EXPECT_TRUE(w->isVisible());
            EXPECT_TRUE(Child<MaskedDateEdit>(w, "mskDate")->isEmptyDate());
            EXPECT_TRUE(Child<QLineEdit>(w, "txtTotaal")->text().isEmpty());
            // The hint is read whole: wrapped inside its label and clear of the window's edge.
            auto* hint = Child<QLabel>(w, "lblDateInfo");
            EXPECT_TRUE(hint->text().endsWith(QStringLiteral("(Enter neemt deze datum over)")));
            EXPECT_TRUE(hint->wordWrap());
            // heightForWidth not exceeding the height means the wrapped text fits inside the
            // label.
            EXPECT_LE(hint->heightForWidth(hint->width()), hint->height());
            EXPECT_LE(hint->geometry().right(), w->width());
            // The report shows the trip at once.
            EXPECT_EQ(list()->model()->rowCount(), 3 + 4);
            // Enter in the empty date takes the date of the trip just stored.
            Child<MaskedDateEdit>(w, "mskDate")->setFocus();
            // Enter in an empty date takes the date of the trip just stored.
            QTest::keyClick(Child<MaskedDateEdit>(w, "mskDate"), Qt::Key_Return);
            EXPECT_EQ(Child<MaskedDateEdit>(w, "mskDate")->maskedText(), QStringLiteral("10-03-04"));
        },
        [&] { ASSERT_TRUE(main.runCommand("dxpMnuBewerken_Nieuw")); });
    noMessages();
    EXPECT_EQ(trips(3).size(), 3u);
}

// After a save the window that opened this one follows up: the report
// rebuilds its list, the main window its menus; never both.
TEST_F(TripWindowTest, ASaveFollowsUpWithTheWindowThatOpenedIt)
{
    struct Case {
        const char* caller;
        int rebuilds;
        int refreshes;
    };
    // "Odavo" gets a menu refresh. "repserv" and "ReportServer" get a report rebuild. No caller
    // gets both.
    const Case cases[] = {{"Odavo", 0, 1}, {"repserv", 1, 0}, {"ReportServer", 1, 0}};
    int day = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caller);
        // Built directly with main as parent and shown without exec, so clicking OK hides it and
        // sets result() to Accepted.
        TripEntryWindow w(&main);
        int rebuilds = 0, refreshes = 0;
        w.SetCallerID(QString::fromLatin1(c.caller));
        w.setReportRebuild([&] { ++rebuilds; });
        w.setMenuRefresh([&] { ++refreshes; });
        w.show();
        QApplication::setActiveWindow(&w);
        // The day increases per case, giving "100304", "110304" and "120304", so each save is a
        // separate March trip.
        Type(&w, "mskDate", QStringLiteral("%1").arg(day++) + QStringLiteral("0304"));
        Child<QLineEdit>(&w, "txtBeginstand")->clear();
        Type(&w, "txtTotaal", QStringLiteral("12"));
        Child<QPushButton>(&w, "cmdOK")->click();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.result(), QDialog::Accepted);
        EXPECT_EQ(rebuilds, c.rebuilds);
        EXPECT_EQ(refreshes, c.refreshes);
    }
    noMessages();
    // The two fixture trips plus one per case, five in all.
    EXPECT_EQ(trips(3).size(), 2u + std::size(cases));
}

TEST_F(TripWindowTest, RefusedTripKeepsTheWindowOpenWithTheFocusOnTheField)
{
    WithTripWindow(
        [&](TripEntryWindow* w) {
            Type(w, "mskDate", QStringLiteral("120304"));
            Child<QLineEdit>(w, "txtBeginstand")->setText(QStringLiteral("10100"));
            // "10o00" holds a letter o, so the end reading is refused.
            Child<QLineEdit>(w, "txtEindstand")->setText(QStringLiteral("10o00"));
            Child<QPushButton>(w, "cmdOK")->click();
            EXPECT_TRUE(w->isVisible());
            // After the refusal the window stays open and focus goes to the offending field.
            EXPECT_EQ(QApplication::focusWidget(), Child<QLineEdit>(w, "txtEindstand"));
        },
        [&] { ASSERT_TRUE(main.runCommand("dxpMnuInvoeren_Kilometerspecificatie")); });
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, InvalidEndReadingMessage());
    // The file still has only the fixture's two trips.
    EXPECT_EQ(trips(3).size(), 2u);
}

TEST_F(TripWindowTest, CostWindowSetsTheTripsMoney)
{
    TripCostFields fields;
    // With no rate selected, the per-kilometre field and chkAutoCPK start disabled and only the
    // fixed amount is editable.
    fields.rateSelected = false;
    fields.fixedText = "25,00";
    fields.income = true;
    TripCostsWindow costs(fields, false);
    EXPECT_FALSE(Child<QLineEdit>(&costs, "txtCostsPerKm")->isEnabled());
    EXPECT_TRUE(Child<QLineEdit>(&costs, "txtFixedCosts")->isEnabled());
    EXPECT_FALSE(Child<QWidget>(&costs, "chkAutoCPK")->isEnabled());
    // Clicking optFixed(0) enables chkAutoCPK, and the rate typed next is validated on OK.
    Child<QRadioButton>(&costs, "optFixed(0)")->click();
    EXPECT_TRUE(Child<QWidget>(&costs, "chkAutoCPK")->isEnabled());
    Child<QLineEdit>(&costs, "txtCostsPerKm")->setText(QStringLiteral("abc"));
    Child<QPushButton>(&costs, "cmdOK")->click();
    // "abc" is refused with a message, so the dialog keeps its Rejected result.
    EXPECT_EQ(costs.result(), QDialog::Rejected);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, InvalidTripRateMessage());
    Child<QLineEdit>(&costs, "txtCostsPerKm")->setText(QStringLiteral("0,21"));
    Child<QPushButton>(&costs, "cmdOK")->click();
    EXPECT_EQ(costs.result(), QDialog::Accepted);
    const TripMoney money = costs.money();
    EXPECT_EQ(money.ratePerDistance, 0.21f);
    // With income set in the fields, money() reports income as -1.
    EXPECT_EQ(money.income, -1);

    TripEntryWindow trip;
    // The button's picture says whether money is attached, from the start.
    const auto picture = [&trip] { return Child<QPushButton>(&trip, "cmdCost")->icon().pixmap(16, 16).toImage(); };
    const QImage none = QIcon(QStringLiteral(":/icons/trip-no-money.png")).pixmap(16, 16).toImage();
    const QImage some = QIcon(QStringLiteral(":/icons/trip-money.png")).pixmap(16, 16).toImage();
    ASSERT_FALSE(none.isNull());
    ASSERT_FALSE(some.isNull());
    ASSERT_NE(none, some);
    EXPECT_EQ(picture(), none);
    // SetKMRSaveRecord(fixed amount, rate, income) attaches the money, which switches the icon and
    // sets a tooltip.
    trip.SetKMRSaveRecord(money.fixedAmount, money.ratePerDistance, money.income);
    EXPECT_EQ(trip.currentInput().money.ratePerDistance, 0.21f);
    EXPECT_FALSE(Child<QPushButton>(&trip, "cmdCost")->toolTip().isEmpty());
    EXPECT_EQ(picture(), some);
    // Passing -1, 0 and 0 removes the money and brings back the no-money icon.
    trip.SetKMRSaveRecord(-1.0f, 0.0f, 0);
    EXPECT_EQ(picture(), none);
}

TEST_F(TripWindowTest, MacroListShowsTheMacrosSortedBothWays)
{
    fs::create_directories(car.folder() / "Data");
    test::WriteAll(car.folder() / "Data" / "links.ini", "[Werk]\r\nDistance=3\r\n[Bouwmarkt]\r\n[Klant]\r\n");
    MacroListWindow window(car.folder() / "Data");
    QTreeWidget* list = window.list();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    // Macros are listed alphabetically at first: Bouwmarkt, Klant, Werk.
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Bouwmarkt"));
    EXPECT_EQ(list->topLevelItem(2)->text(0), QStringLiteral("Werk"));
    // Clicking the name header reverses the order, so Werk comes first.
    emit list->header()->sectionClicked(0);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Werk"));
}

TEST_F(TripWindowTest, MacroListComesBackWhereTheUserLeftIt)
{
    const fs::path lists = car.folder() / "Data";
    fs::create_directories(lists);
    test::WriteAll(lists / "links.ini", "[Werk]\r\n");
    QRect left;
    {
        MacroListWindow window(lists);
        window.show();
        window.move(240, 150);
        window.resize(window.width() + 45, window.height() + 30);
        QApplication::processEvents();
        left = QRect(window.frameGeometry().topLeft(), window.size());
    }
    MacroListWindow again(lists);
    again.show();
    QApplication::processEvents();
    // The new window must reappear at the same frame position and with the same size.
    EXPECT_EQ(QRect(again.frameGeometry().topLeft(), again.size()), left);
}

TEST_F(TripWindowTest, HeaderLinkOpensTheWebSite)
{
    // The link's text and target come from this variable.
    setenv("ODAVO_WEB_ADDRESS", "https://www.voorbeeld.test", 1);
    std::vector<QUrl> opened;
    SetUrlOpener([&opened](const QUrl& url) { opened.push_back(url); });
    {
        TripEntryWindow window;
        auto* link = Child<QLabel>(&window, "lblWebLink");
        ASSERT_NE(link, nullptr);
        EXPECT_TRUE(link->isEnabled());
        EXPECT_TRUE(link->text().contains(QStringLiteral("www.voorbeeld.test")));
        // Activating the link routes the URL through the opener hook, so it is recorded instead of
        // opened.
        emit link->linkActivated(QStringLiteral("https://www.voorbeeld.test"));
    }
    SetUrlOpener({});
    unsetenv("ODAVO_WEB_ADDRESS");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].host(), QStringLiteral("www.voorbeeld.test"));
}

}  // namespace
}  // namespace odavo
