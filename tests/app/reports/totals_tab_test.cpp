/*
 * Checks the totals report of a vehicle with refuels and a service, and the panels that show it:
 * the fuel, cost and distance figures of a month, stepping back a month, a month whose file cannot
 * be read, and the clickable private-distance caption of a business vehicle. The fixture records
 * three refuels in February and March 2004 and one March service, activates the vehicle and wires
 * the report commands into a main window. Each test opens a report through ReportWindow::Show and
 * reads label texts by object name, and TearDown closes whatever report is still current. One test
 * builds TotalsPanels directly to check the refuel-distance caption for each kind of energy.
 */
#include "reports/report_window.h"
#include "reports/totals_panels.h"

#include "../../core/reports/report_fixture.h"
#include "foundation/regional.h"
#include "foundation/settings.h"
#include "scripted_presenter.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace odavo {
namespace {

class TotalsTabTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetLocaleDateSeparatorForTesting("-");
        SaveRegistryOdavoSetting("DateFormat", "dd/MM/yy");
        // March has two refuels, 40 and 30 litres at 10000 and 10450 km; the single February
        // refuel gives that month litres and a cost but no distance.
        car.fuel(5, 2, 2004, 30.0f, 36.0f, 9600.0f, true, "Esso");
        car.fuel(5, 3, 2004, 40.0f, 50.0f, 10000.0f, true, "Shell");
        car.fuel(12, 3, 2004, 30.0f, 37.5f, 10450.0f, true, "BP");
        // The service at 10400 km adds 100.00 to March's costs.
        car.maintenance(20, 3, 2004, 100.0f, 10400.0f, "Beurt");
        car.activate();
        CommandState state;
        state.vehicleActive = true;
        main.setCommandState(state);
        ConnectReportCommands(main);
    }
    // Closes any report an earlier failure left open, and lets that closing finish before the
    // fixture's members are destroyed.
    void TearDown() override
    {
        if (ReportWindow* report = ReportWindow::current())
            report->closeReport();
        QApplication::processEvents();
    }
    QString label(const char* name) const
    {
        const auto* l = main.findChild<QLabel*>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("<none>");
    }

    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    test::ReportVehicle car{env.dataFolder()};
    MainWindow main;
};

// The distance via the refuellings is named after what the vehicle refills.
TEST(TotalsPanelsEnergy, TheRefuelDistanceCaptionFollowsTheEnergy)
{
    struct Case {
        const char* fuelType;
        QString caption;
    };
    // Petrol gives the refuel caption, electric the charging caption, and a plug-in hybrid names
    // both.
    for (const Case& c : {Case{"Benzine", "Via tankbeurten"}, Case{"Elektrisch", "Via laadbeurten"},
                          Case{"Plug-in hybride", "Via laad- en tankbeurten"}}) {
        SCOPED_TRACE(c.fuelType);
        TotalsPanels panels;
        TotalsView view;
        view.fuelType = c.fuelType;
        view.business = true;
        panels.showView(view);
        const auto* distances = panels.findChild<QGroupBox*>(QStringLiteral("picTotalen"));
        ASSERT_NE(distances, nullptr);
        const auto* grid = static_cast<QGridLayout*>(distances->layout());
        // Row 4 of the distances grid holds the caption in column 0 and lblKilometersValTankbeurt
        // in column 1; moving either cell breaks this lookup.
        const auto* caption = qobject_cast<QLabel*>(grid->itemAtPosition(4, 0)->widget());
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text(), c.caption);
        EXPECT_EQ(grid->itemAtPosition(4, 1)->widget()->objectName(), QStringLiteral("lblKilometersValTankbeurt"));
    }
}

TEST_F(TotalsTabTest, ShowsTheFiguresOfEachPeriodAndNothingOfTheLastOne)
{
    SaveRegistryOdavoSetting("ReportType", "TOTAL");
    ReportWindow* report = ReportWindow::Show(main, MonthPeriod(3, 2004));
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->reportKind(), "TOTAL");
    EXPECT_EQ(report->listLayout(), "TOTAL");
    // Litres 70.00 = 40 + 30, distance 450 = 10450 - 10000, and consumption 15.00 = 450 km / 30
    // litres at the last full refuel.
    EXPECT_EQ(label("lblMainFuelValLiters"), "70.00");
    EXPECT_EQ(label("lblMainFuelValKilometers"), "450");
    EXPECT_EQ(label("lblMainFuelValVerbruik"), "15.00");
    EXPECT_EQ(label("lblValOnderhoudKostenNietZakelijk"), "100.00");
    // 187.50 = 50.00 + 37.50 fuel + 100.00 service, and 0.417 is 187.50 / 450 rounded to three
    // decimals.
    EXPECT_EQ(label("lblValTotaalKostenNietZakelijk"), "187.50");
    EXPECT_EQ(label("lblKostenPerKilometerValAlleKosten"), "0.417");
    // The private car shows one cost panel; the grids and the distances stay hidden.
    EXPECT_TRUE(main.findChild<QGroupBox*>(QStringLiteral("picKostenNietZakelijk"))->isVisibleTo(report));
    EXPECT_FALSE(main.findChild<QGroupBox*>(QStringLiteral("picZakelijk"))->isVisibleTo(report));
    EXPECT_FALSE(main.findChild<QGroupBox*>(QStringLiteral("picSubFuel"))->isVisibleTo(report));

    // Steps back to February 2004, whose only refuel has no earlier reading, so the distance is 0
    // and the consumption reads "onbekend".
    main.findChild<QPushButton*>(QStringLiteral("cmdMaandMin"))->click();
    EXPECT_EQ(label("lblMainFuelValLiters"), "30.00");
    EXPECT_EQ(label("lblMainFuelValKilometers"), "0");
    EXPECT_EQ(label("lblMainFuelValVerbruik"), "onbekend");
    EXPECT_EQ(label("lblValOnderhoudKostenNietZakelijk"), "0.00");
    // February's fuel cost of 36.00 is read through shownTotals() rather than a label in the main
    // window.
    EXPECT_EQ(report->shownTotals().label("lblMainFuelValKosten"), "36.00");
}

TEST_F(TotalsTabTest, AnUnreadableFileShowsTheReasonInsteadOfFigures)
{
    // Replacing the month's file with a directory of the same name makes the read fail while the
    // name still exists, so the report switches to the NO_DATA layout and names the file.
    std::filesystem::remove(car.folder() / "32004.OVO");
    std::filesystem::create_directory(car.folder() / "32004.OVO");
    SaveRegistryOdavoSetting("ReportType", "TOTAL");
    ReportWindow* report = ReportWindow::Show(main, MonthPeriod(3, 2004));
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->listLayout(), "NO_DATA");
    EXPECT_TRUE(label("lblGeenGegevens").contains(QStringLiteral("32004.OVO")));
    EXPECT_FALSE(main.findChild<QGroupBox*>(QStringLiteral("picMainFuel"))->isVisibleTo(report));
}

TEST_F(TotalsTabTest, PrivateDistanceCaptionOpensItsExplanation)
{
    // A business vehicle with one 30 km private trip in March is activated after the fixture's
    // car, and its figures are the ones shown.
    test::ReportVehicle business{env.dataFolder(), "Zaak", "Benzine", true};
    test::ReportVehicle::Trip trip;
    trip.day = 10, trip.month = 3, trip.beginReading = 100, trip.endReading = 130, trip.tripKind = 0;
    business.trip(trip);
    business.activate();
    SaveRegistryOdavoSetting("ReportType", "TOTAL");
    ReportWindow* report = ReportWindow::Show(main, MonthPeriod(3, 2004));
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(label("lblTotalenValKilometers"), "30");
    auto* caption = main.findChild<QLabel*>(QStringLiteral("lblTotalenKilometers"));
    ASSERT_NE(caption, nullptr);
    // The pointing-hand cursor marks the private-distance caption as clickable.
    EXPECT_EQ(caption->cursor().shape(), Qt::PointingHandCursor);
    QString opened;
    // The zero-delay timer runs inside the modal window's event loop once it opens, records its
    // object name and closes it, so the test does not wait on the window.
    QTimer::singleShot(0, [&opened] {
        if (QWidget* window = QApplication::activeModalWidget()) {
            opened = window->objectName();
            window->close();
        }
    });
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), caption->mapToGlobal(QPointF(2, 2)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // Only a button release is sent, so the caption reacts to the release alone.
    QApplication::sendEvent(caption, &release);
    EXPECT_EQ(opened, QStringLiteral("frmPKmsInfo"));
}

}  // namespace
}  // namespace odavo
