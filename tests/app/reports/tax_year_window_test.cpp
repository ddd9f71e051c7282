// Today's private-use rules in the windows: the caption of the tax-office
// trip list, the totals view's distances and the year overview.
#include "../../core/reports/report_fixture.h"
#include "foundation/regional.h"
#include "foundation/settings.h"
#include "reports/report_window.h"
#include "reports/tax_year_window.h"
#include "scripted_presenter.h"
#include "shell/main_window.h"
#include "store/vehicle_config.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace odavo {
namespace {

class TaxYearWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fixing the separator and format keeps expected dates such as "03-03-2025" independent of
        // the machine, and AvailableFrom below is written in this dd/MM/yy form.
        SetLocaleDateSeparatorForTesting("-");
        SaveRegistryOdavoSetting("DateFormat", "dd/MM/yy");
        // 2025: 100 business, 45 commuting (wholly business), 412 private.
        trip(6, 1, 10000, 10100, 1);
        trip(7, 1, 10100, 10145, 2);
        trip(8, 1, 10145, 10557, 0);
        // Full refuels on 1 and 30 January span 10000 to 10700, so 700 km is known by refuelling,
        // 143 more than the 557 km of the three trips.
        car.fuel(1, 1, 2025, 40.0f, 70.0f, 10000.0f, true);
        car.fuel(30, 1, 2025, 40.0f, 70.0f, 10700.0f, true);
        car.activate();
        CommandState state;
        state.vehicleActive = true;
        main.setCommandState(state);
        ConnectReportCommands(main);
    }
    void TearDown() override
    {
        // Closes any report a failed assertion left open so the next test starts from the bare
        // main window; processing events lets the closing finish first.
        if (ReportWindow* report = ReportWindow::current())
            report->closeReport();
        QApplication::processEvents();
    }
    void trip(int day, int month, std::int32_t begin, std::int32_t end, std::int16_t kind)
    {
        test::ReportVehicle::Trip t;
        // Every trip falls in 2025, the year the caption, totals and overview look at.
        t.day = day, t.month = month, t.year = 2025, t.beginReading = begin, t.endReading = end, t.tripKind = kind;
        car.trip(t);
    }
    void tax(const char* key, const char* value)
    {
        // Writes into the tax section of the Zaak vehicle's settings; a report opened afterwards
        // reads it, which is why each caption check opens a new report.
        WriteVehicleValue(VehicleIniPath(env.dataFolder(), "Zaak"), "tax", key, value);
    }
    QString label(const char* name) const
    {
        const auto* l = main.findChild<QLabel*>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("<none>");
    }
    QString taxOfficeCaption()
    {
        // Selects the trip list in its BD display mode, reads the caption from the main window
        // title while that report is open, then closes it so the next call starts fresh.
        SaveRegistryOdavoSetting("ReportType", "KM_SPEC");
        SaveRegistryOdavoSetting("KmRegDisplayMode", "BD");
        ReportWindow* report = ReportWindow::Show(main, YearPeriod(2025));
        EXPECT_NE(report, nullptr);
        const QString title = main.windowTitle();
        report->closeReport();
        QApplication::processEvents();
        return title;
    }

    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    // Members are built in declaration order, so env exists before car takes its data folder, and
    // main is built last.
    test::ReportVehicle car{env.dataFolder(), "Zaak", "Benzine", true};
    MainWindow main;
};

TEST_F(TaxYearWindowTest, TaxOfficeCaptionShowsTheLimitOrTheVehicleRates)
{
    // The caption is built again only for the failure message, since the text streamed after
    // EXPECT_TRUE is evaluated only on failure.
    EXPECT_TRUE(taxOfficeCaption().endsWith(QStringLiteral(" - Bijtelling: geen (412,0 van 500 km privé)")))
        << taxOfficeCaption().toStdString();

    // Above the limit: the year's standard rate, then the vehicle's own two rates.
    trip(20, 2, 10557, 10657, 0);
    // The 100 private km added on 20 February raise private use to 512 km, over 500, so the
    // caption shows a rate instead of the distance.
    EXPECT_TRUE(taxOfficeCaption().endsWith(QStringLiteral(" - Bijtelling: 22%")));
    tax("CatalogueValue", "45000.00");
    tax("ReducedRate", "18");
    tax("ReducedRateCap", "30000.00");
    // Once a catalogue value, a reduced rate and its cap are set, the vehicle's two rates replace
    // the single standard one.
    EXPECT_TRUE(taxOfficeCaption().endsWith(QStringLiteral(" - Bijtelling: 18% / 22%")));

    // Available from 1 July: the limit is pro rata and the trips before it still count.
    tax("AvailableFrom", "01/07/25");
    // The part-year limit is lower than 500 km, and the 512 private km, those before July
    // included, still exceed it.
    EXPECT_TRUE(taxOfficeCaption().endsWith(QStringLiteral(" - Bijtelling: 18% / 22%")));
}

TEST_F(TaxYearWindowTest, TotalsViewCountsCommutingAsBusinessFrom2004)
{
    SaveRegistryOdavoSetting("ReportType", "TOTAL");
    ReportWindow* report = ReportWindow::Show(main, MonthPeriod(1, 2025));
    ASSERT_NE(report, nullptr);
    // Commuting counts as business, so business is 100 + 45 = 145 km.
    EXPECT_EQ(label("lblTotalenValKmWW"), QStringLiteral("45"));
    EXPECT_EQ(label("lblTotalenValKilometersZakelijk"), QStringLiteral("145"));
    EXPECT_EQ(label("lblTotalenValKilometers"), QStringLiteral("412"));
    EXPECT_EQ(label("lblKilometersValTotaal"), QStringLiteral("557"));
    // Unspecified is the 700 km between the refuels minus the 557 km of trips: 143.
    EXPECT_EQ(label("lblKilometersValUnspecified"), QStringLiteral("143"));
}

TEST_F(TaxYearWindowTest, YearOverviewShowsTheFiguresOfTheChosenYear)
{
    trip(3, 3, 10600, 10650, 1);  // a break of 43 after 10557
    tax("CatalogueValue", "30000.00");
    tax("OwnContribution", "1000.00");
    TaxYearWindow window(car.folder(), 2025, &main);
    auto* text = window.findChild<QPlainTextEdit*>(QStringLiteral("txtOverview"));
    ASSERT_NE(text, nullptr);
    const QString shown = text->toPlainText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Jaaroverzicht fiscaal 2025 - Zaak\n"))) << shown.toStdString();
    // Without AvailableFrom the vehicle counts as available the whole year, 365 of 365 days.
    EXPECT_TRUE(shown.contains(QStringLiteral("Ter beschikking: 01-01-2025 t/m 31-12-2025 (365 van 365 dagen)")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Onderbrekingen in de rittenregistratie: 1 (43,0 km)")));
    // The break row gives the date of the trip after the gap, the reading where the previous trip
    // ended, where this one began, and the difference 10600 - 10557 = 43.
    EXPECT_TRUE(shown.contains(QStringLiteral("  03-03-2025         10557,0       10600,0        43,0")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("  geen: 412,0 km privé is niet meer dan de grens van 500,0 km.")))
        << shown.toStdString();
    // The unspecified distance counted as private would pass the limit.
    EXPECT_EQ(window.figures().unspecified, 93.0f);
    // Counting those 93 km as private gives 412 + 93 = 505 km, over the 500 km limit; 5600,00
    // equals 22% of the 30000,00 catalogue value less the 1000,00 own contribution.
    EXPECT_TRUE(shown.contains(QStringLiteral("rekenen. Privé is dan 505,0 km en de bijtelling 5600,00.")))
        << shown.toStdString();

    auto* years = window.findChild<QComboBox*>(QStringLiteral("cmbYear"));
    ASSERT_NE(years, nullptr);
    EXPECT_EQ(years->currentText(), QStringLiteral("2025"));
    // Switching the year moves the combo box and rebuilds the text; 2024 holds no data, so no days
    // of availability.
    window.showYear(2024);
    EXPECT_EQ(years->currentText(), QStringLiteral("2024"));
    EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("Ter beschikking: geen (0 dagen)")));
}

}  // namespace
}  // namespace odavo
