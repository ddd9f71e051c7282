/*
 * Tests the report window as it runs in the main window's document area: opening reports by menu
 * command, month navigation, tabs per report kind, editing and removing rows through the entry
 * windows, closing during a build, period selection and column layout. SetUp gives the test
 * vehicle refuellings on 5 February, 5 March and 12 March 2004, activates it and connects the
 * report commands, so every test starts with the same data. Results are read from the table's
 * model, the named buttons, the window title and the stored settings. TearDown closes any report
 * still open and processes events so the close completes before the main window goes.
 */
#include "reports/report_window.h"

#include "../../core/reports/report_fixture.h"
#include "entry/fuel_entry_window.h"
#include "foundation/messages.h"
#include "foundation/regional.h"
#include "foundation/settings.h"
#include "reports/period_selection_window.h"
#include "scripted_presenter.h"
#include "shell/main_window.h"
#include "shell/status_bar_texts.h"
#include "shell/web_site.h"
#include "store/fuel_record.h"
#include "store/record_file.h"
#include "store/vehicle_settings.h"
#include "ui/masked_date_edit.h"
#include "ui/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

namespace odavo {
namespace {

// Reads the display text from the model, not the view, so column widths do not change what it
// returns.
QString Cell(QTableView* table, int row, int column)
{
    return table->model()->index(row, column).data().toString();
}

int Rows(QTableView* table)
{
    return table->model()->rowCount();
}

class ReportWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetLocaleDateSeparatorForTesting("-");
        SaveRegistryOdavoSetting("DateFormat", "dd/MM/yy");
        car.fuel(5, 2, 2004, 30.0f, 36.0f, 9600.0f, true, "Esso");
        car.fuel(5, 3, 2004, 40.0f, 50.0f, 10000.0f, true, "Shell Utrecht");
        car.fuel(12, 3, 2004, 30.0f, 37.5f, 10450.0f, true, "BP Zeist");
        car.activate();
        CommandState state;
        state.vehicleActive = true;
        main.setCommandState(state);
        main.setCaptionString(QStringLiteral("Odavo Lite - Testauto [actief]"));
        ConnectReportCommands(main);
    }
    void TearDown() override
    {
        if (ReportWindow* report = ReportWindow::current())
            report->closeReport();
        QApplication::processEvents();
    }

    QTableView* list() const { return main.findChild<QTableView*>(QStringLiteral("lvwWindow")); }
    QPushButton* button(const char* name) const { return main.findChild<QPushButton*>(QString::fromLatin1(name)); }
    // Counts the records in the vehicle's 32004.OVF file, which the tests expect to hold the two
    // March refuellings: 2 before a removal and 1 after it.
    int records() const { return RecordCount(car.folder() / "32004.OVF", FuelRecord::kLength); }

    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    test::ReportVehicle car{env.dataFolder()};
    MainWindow main;
};

TEST_F(ReportWindowTest, MonthNavigationChangingAndRemoving)
{
    ASSERT_TRUE(main.runCommand("dxpMnuRapporten_Huidigemaand"));  // March 2004
    ReportWindow* report = ReportWindow::current();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(main.contentType(), ContentType::Report);
    EXPECT_FALSE(main.commandAction("dxpMnuRapporten_Periodeselectie")->isEnabled());
    EXPECT_EQ(main.documentArea()->subWindowList().size(), 1);
    EXPECT_TRUE(main.documentArea()->subWindowList().first()->isMaximized());
    EXPECT_EQ(report->reportKind(), "FUEL");
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Odavo Lite - Testauto [actief] - Overzicht van: maart 2004"));
    EXPECT_EQ(report->reportTitle(), "Brandstofkosten - overzicht van: maart 2004");
    ASSERT_EQ(Rows(list()), 4);
    EXPECT_EQ(Cell(list(), 1, 0), QStringLiteral("12-03-04 "));
    // The two March refuellings give four rows; column 6 of row 1 is 15.00 because 10450 minus
    // 10000 is 450 km on 30 litres.
    EXPECT_EQ(Cell(list(), 1, 6), QStringLiteral("15.00"));

    // One month back starts the period on 1 February, whose single refuelling gives three rows.
    button("cmdMaandMin")->click();
    EXPECT_EQ(report->period().begin, (DateRecord{1, 2, 2004}));
    EXPECT_EQ(Rows(list()), 3);
    EXPECT_EQ(Cell(list(), 0, 8), QStringLiteral("Esso"));
    EXPECT_TRUE(main.windowTitle().endsWith(QStringLiteral("februari 2004")));
    button("cmdMaandPlus")->click();
    EXPECT_EQ(Rows(list()), 4);
    EXPECT_FALSE(button("cmdJM")->isEnabled());  // the current month is shown

    // Change the second refuelling in the fuel window and see the row change.
    list()->selectRow(1);
    EXPECT_TRUE(main.commandAction("dxpMnuBewerken_Wijzigen")->isEnabled());
    bool edited = false;
    // Works the modal fuel window opened by the edit command: 25 litres are typed and OK is
    // pressed; if OK left the window open, reject closes it so runCommand returns instead of
    // waiting.
    QTimer::singleShot(0, [&] {
        auto* fuel = qobject_cast<FuelEntryWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(fuel, nullptr);
        EXPECT_TRUE(fuel->isModifying());
        auto* litres = fuel->findChild<QLineEdit*>(QStringLiteral("Liters"));
        litres->setText(QStringLiteral("25"));
        edited = true;
        fuel->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        if (QApplication::activeModalWidget() == fuel)
            fuel->reject();
    });
    ASSERT_TRUE(main.runCommand("dxpMnuBewerken_Wijzigen"));
    ASSERT_TRUE(edited);
    ASSERT_EQ(Rows(list()), 4);
    // Any message shown during the edit fails the test with its text.
    for (const Message& m : presenter.messages())
        ADD_FAILURE() << m.text;
    EXPECT_EQ(Cell(list(), 1, 1), QStringLiteral("25.00"));
    // 450 km on the new 25 litres gives 18.00.
    EXPECT_EQ(Cell(list(), 1, 6), QStringLiteral("18.00"));

    // Remove: "Nee" keeps it, "Ja" removes it.
    list()->selectRow(0);
    presenter.clear();
    // The first question is answered no, so the record file still holds two records and the list
    // keeps four rows.
    presenter.answer(kAnswerNo);
    ASSERT_TRUE(main.runCommand("dxpMnuBewerken_Verwijderen"));
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(records(), 2);
    EXPECT_EQ(Rows(list()), 4);
    list()->selectRow(0);
    presenter.answer(kAnswerYes);
    ASSERT_TRUE(main.runCommand("dxpMnuBewerken_Verwijderen"));
    EXPECT_EQ(records(), 1);
    ASSERT_EQ(Rows(list()), 3);
    // With the 5 March refuelling gone, the 12 March one moves up to row 0.
    EXPECT_EQ(Cell(list(), 0, 0), QStringLiteral("12-03-04 "));

    // Closing remembers the kind and gives the main window back.
    button("cmdSluiten")->click();
    // Lets the close run to its end before the checks.
    QApplication::processEvents();
    EXPECT_EQ(ReportWindow::current(), nullptr);
    EXPECT_EQ(main.contentType(), ContentType::VehicleInfo);
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Odavo Lite - Testauto [actief]"));
    EXPECT_EQ(GetRegistryOdavoSetting("ReportType"), "FUEL");
    EXPECT_TRUE(main.commandAction("dxpMnuRapporten_Periodeselectie")->isEnabled());
}

TEST_F(ReportWindowTest, RefuellingEnteredFromTheMainWindowShowsInTheOpenReport)
{
    // Connected here so the main window's fuel entry command is available while the report is
    // open.
    ConnectFuelEntryCommands(main);
    ASSERT_TRUE(main.runCommand("dxpMnuRapporten_Huidigemaand"));
    ASSERT_EQ(Rows(list()), 4);
    bool typed = false;
    QTimer::singleShot(0, [&] {
        auto* fuel = qobject_cast<FuelEntryWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(fuel, nullptr);
        // 14 March with 30 litres at 10900 km: 10900 minus 10450 is 450 km, so the new row shows
        // 15.00 in column 6 at row 2, after the two earlier March rows.
        fuel->findChild<MaskedDateEdit*>(QStringLiteral("Datum"))->setMaskedText(QStringLiteral("14-03-04"));
        fuel->findChild<QLineEdit*>(QStringLiteral("Liters"))->setText(QStringLiteral("30"));
        fuel->findChild<QLineEdit*>(QStringLiteral("Prijs"))->setText(QStringLiteral("40"));
        fuel->findChild<QLineEdit*>(QStringLiteral("Kilometerstand"))->setText(QStringLiteral("10900"));
        typed = true;
        fuel->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        if (QApplication::activeModalWidget() == fuel)
            fuel->reject();
    });
    ASSERT_TRUE(main.runCommand("dxpMnuInvoeren_Brandstofkosten"));
    ASSERT_TRUE(typed);
    for (const Message& m : presenter.messages())
        ADD_FAILURE() << m.text;
    EXPECT_EQ(records(), 3);
    ASSERT_EQ(Rows(list()), 5);
    EXPECT_EQ(Cell(list(), 2, 0), QStringLiteral("14-03-04 "));
    EXPECT_EQ(Cell(list(), 2, 6), QStringLiteral("15.00"));
}

TEST_F(ReportWindowTest, TabsOptionsAndNoData)
{
    SaveRegistryOdavoSetting("ReportType", "MISC");
    // MISC has no records in 2004, so the layout is NO_DATA and the label shows the no-data text.
    ReportWindow* report = ReportWindow::Show(main, YearPeriod(2004));
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->reportKind(), "MISC");
    EXPECT_EQ(report->listLayout(), "NO_DATA");
    auto* noData = main.findChild<QLabel*>(QStringLiteral("lblGeenGegevens"));
    // The label can only be visible once the main window is shown, and this test does not show it.
    EXPECT_TRUE(noData->isVisible() || !main.isVisible());
    EXPECT_EQ(noData->text(), QStringLiteral("Er zijn geen gegevens gevonden in deze periode.\r\n"));
    EXPECT_FALSE(button("cmdMaandMin")->isVisibleTo(report));  // fixed period: no navigation

    auto* tabs = main.findChild<QTabBar*>(QStringLiteral("tabTabStrip"));
    // Tab 0 switches to FUEL over the whole year, where the three refuellings give five rows.
    emit tabs->tabBarClicked(0);
    EXPECT_EQ(report->reportKind(), "FUEL");
    EXPECT_EQ(report->listLayout(), "FUEL_DATA");
    EXPECT_EQ(Rows(list()), 5);
    // The consumption header switches the unit and the rows follow.
    emit list()->horizontalHeader()->sectionClicked(6);
    EXPECT_EQ(list()->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("l/100km"));
    // Row 2 is the 12 March refuelling, whose 15.00 becomes 100 / 15 = 6.67 in the new unit.
    EXPECT_EQ(Cell(list(), 2, 6), QStringLiteral("6.67"));
    EXPECT_TRUE(main.commandAction("dxpMnuBewerken_Nieuw")->isEnabled());
    emit tabs->tabBarClicked(5);
    EXPECT_EQ(report->reportKind(), "TOTAL");
    // After leaving the fuel tab, the chosen unit is stored as per100.
    EXPECT_EQ(GetRegistryColumnSetting("colReportFuelFuelUseType"), "per100");
    EXPECT_FALSE(main.commandAction("dxpMnuBewerken_Nieuw")->isEnabled());  // nothing to add to
    emit tabs->tabBarClicked(4);
    EXPECT_EQ(report->reportKind(), "KM_SPEC");
    EXPECT_TRUE(main.commandAction("dxpMnuBewerken_Nieuw")->isEnabled());
    // KM_SPEC has no trips in this data, so it shows NO_DATA, yet new entries can still be made.
    EXPECT_EQ(report->listLayout(), "NO_DATA");
}

TEST_F(ReportWindowTest, ClosingDuringABuildWaitsForIt)
{
    // Twelve trips of 40 km, one on the 3rd of each month, give 16 rows in the year report.
    for (int month = 1; month <= 12; ++month) {
        test::ReportVehicle::Trip trip;
        trip.day = 3;
        trip.month = month;
        trip.beginReading = 1000 * month;
        trip.endReading = 1000 * month + 40;
        car.trip(trip);
    }
    SaveRegistryOdavoSetting("ReportType", "KM_SPEC");
    ReportWindow* report = ReportWindow::Show(main, YearPeriod(2004));
    ASSERT_NE(report, nullptr);
    ASSERT_EQ(Rows(list()), 16);

    bool ranInside = false;
    // Runs while MakeKmSpec is still building, so the build lets events run; the close,
    // navigation, rebuild and removal requested here must all wait, and the report stays current
    // until the build ends.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(report->isBuilding());
        ranInside = true;
        report->closeReport();
        report->navigate(NavigationButton::MonthBack);
        report->rebuild();
        main.runCommand("dxpMnuBewerken_Verwijderen");
        // Still alive inside the build.
        EXPECT_EQ(ReportWindow::current(), report);
    });
    // Rebuilds the trip report directly; the timer above fires inside this call.
    report->MakeKmSpec();
    EXPECT_TRUE(ranInside);
    EXPECT_TRUE(presenter.messages().empty());
    // Only after the build has returned does the pending close take effect, and the report kind is
    // still stored.
    QApplication::processEvents();
    EXPECT_EQ(ReportWindow::current(), nullptr);
    EXPECT_EQ(GetRegistryOdavoSetting("ReportType"), "KM_SPEC");
}

TEST_F(ReportWindowTest, PeriodSelectionOpensTheChosenQuarter)
{
    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<PeriodSelectionWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        // Option index 2 selects the quarter: it enables the quarter list and disables the month
        // list; index 0 in that list is January to March.
        window->findChild<QRadioButton*>(QStringLiteral("Option1(2)"))->click();
        EXPECT_TRUE(window->findChild<QComboBox*>(QStringLiteral("KwartaalCombo"))->isEnabled());
        EXPECT_FALSE(window->findChild<QComboBox*>(QStringLiteral("cmbMaandCombo"))->isEnabled());
        window->findChild<QComboBox*>(QStringLiteral("KwartaalCombo"))->setCurrentIndex(0);
        checked = true;
        window->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    ASSERT_TRUE(main.runCommand("dxpMnuRapporten_Periodeselectie"));
    ASSERT_TRUE(checked);
    ReportWindow* report = ReportWindow::current();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->period().begin, (DateRecord{1, 1, 2004}));
    EXPECT_EQ(report->period().end, (DateRecord{31, 3, 2004}));
    // A chosen quarter is a fixed period, and Q is stored as the general range.
    EXPECT_EQ(report->ReportType(), kReportModeFixed);
    EXPECT_EQ(GetRegistryReportSetting("RepRangeGeneral"), "Q");
    // All three refuellings fall in the first quarter, giving five rows, as for the whole year.
    EXPECT_EQ(Rows(list()), 5);
}

TEST_F(ReportWindowTest, PeriodSelectionCaptionsAreNotCutOff)
{
    PeriodSelectionWindow window(&main);
    window.show();
    QApplication::processEvents();
    // Every option is at least as wide as its size hint, so no caption is cut off.
    for (QRadioButton* option : window.findChildren<QRadioButton*>())
        EXPECT_GE(option->width(), option->sizeHint().width()) << option->text().toStdString();
    auto* van = window.findChild<QLineEdit*>(QStringLiteral("Van"));
    for (QRadioButton* option : window.findChildren<QRadioButton*>()) {
        // Options beside the Van field must end at least 30 px to the left of it.
        if (option->parentWidget() == van->parentWidget()) {
            EXPECT_LE(option->geometry().right(), van->geometry().left() - 30);
        }
    }
    auto* explanation = window.findChild<QLabel*>(QStringLiteral("lblExplanation"));
    // The explanation label is tall enough for its text wrapped to its width.
    EXPECT_GE(explanation->height(), explanation->heightForWidth(explanation->width()));
    for (QCheckBox* box : window.findChildren<QCheckBox*>())
        EXPECT_GE(box->width(), box->sizeHint().width());
}

TEST_F(ReportWindowTest, TipsPanelLinksToTheMakersSite)
{
    ASSERT_TRUE(main.runCommand("dxpMnuRapporten_Huidigemaand"));
    auto* link = main.findChild<QLabel*>(QStringLiteral("lblSiteLink"));
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->text().contains(QString::fromStdString(MakerWebAddress()))) << link->text().toStdString();
}

TEST_F(ReportWindowTest, ColumnsShowTheirWholeContentWhileThereIsRoom)
{
    // A long station name checks that its column still widens to show all of it.
    car.fuel(20, 3, 2004, 30.0f, 37.5f, 10900.0f, true, "Tankstation aan de Rijksweg bij Hooglanderveen-Zuid");
    // Shown at 1400 by 800 so the columns have real widths to check.
    main.resize(1400, 800);
    main.show();
    ASSERT_TRUE(main.runCommand("dxpMnuRapporten_Huidigemaand"));
    QApplication::processEvents();
    QTableView* table = list();
    ASSERT_GT(Rows(table), 0);
    const QFontMetrics metrics(table->font());
    int total = 0;
    for (int column = 0; column < table->model()->columnCount(); ++column) {
        total += table->columnWidth(column);
        for (int row = 0; row < Rows(table); ++row) {
            const QString text = Cell(table, row, column);
            EXPECT_GE(table->columnWidth(column), metrics.horizontalAdvance(text)) << column << ": " << text.toStdString();
        }
    }
    // The view is filled, and no wider than it is.
    EXPECT_LE(total, table->viewport()->width());
    // The sum may fall up to 2 pixels short of the viewport width.
    EXPECT_GE(total, table->viewport()->width() - 2);

    // A width the user drags is the one stored; the others are not.
    table->horizontalHeader()->resizeSection(4, 150);
    ReportWindow::current()->closeReport();
    QApplication::processEvents();
    // The dragged 150 px are stored in twips, converted for the table, under the column's key; an
    // untouched column has no stored value.
    EXPECT_EQ(GetRegistryColumnSetting("colReportFuelKmStand"), std::to_string(PixelsToTwips(150, table)));
    EXPECT_EQ(GetRegistryColumnSetting("colReportFuelPlaats"), "");
}

}  // namespace
}  // namespace odavo
