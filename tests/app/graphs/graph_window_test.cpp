/*
 * Each test builds a GraphWindow for the fixture vehicle and drives it through child widgets
 * looked up by object name, mostly inside its options window. Results are read back from the
 * window's plan, from images rendered at twice the designed size, from the stored registry
 * settings and from the messages the scripted presenter caught. SetUp gives every test a vehicle
 * with maintenance of 50 in each month of 2004, colour on, a manual range of 100 and a red colour
 * for the "FuelUsage" series. Tests that need a drawn series save its setting before they
 * construct the window. Settings changed through the options window are picked up at once, without
 * reopening it.
 */
#include "graphs/graph_window.h"

#include "foundation/paths.h"

#include "calc_fixture.h"
#include "foundation/messages.h"
#include "foundation/settings.h"
#include "graphs/graph_domain.h"
#include "graphs/graph_file_name.h"
#include "graphs/graph_legend_window.h"
#include "graphs/graph_options_window.h"
#include "graphs/graph_series.h"
#include "reports/print_dialog.h"
#include "scripted_presenter.h"
#include "shell/main_window.h"
#include "store/active_vehicle.h"
#include "ui/twips.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace odavo {
namespace {

using test::D;
using test::FixtureVehicle;

namespace f = graph_frame;

// With red in the low byte, 0x0000FF is 255 red, 0 green and 0 blue, so the series draws in the
// pure red that the pixel checks compare with Qt::red.
constexpr std::uint32_t kRed = 0x0000FF;  // red + 256 x green + 65536 x blue

// The check is non-fatal: a missing child is reported by name, and the test goes on with the null
// pointer that is returned.
template <typename W>
W* Child(QObject& window, const QString& name)
{
    W* w = window.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
}

class GraphWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The configuration is written first, and the twelve maintenance records of 50 are added
        // after it.
        v.writeConfiguration();
        // Maintenance of 50 in every month of 2004.
        for (int month = 1; month <= 12; ++month)
            v.maintenance(10, month, 2004, 50.0f, 0);
        // A manual range topping at 100 puts the value 50 exactly halfway up the y axis, and the
        // pixel test depends on that.
        SaveRegistryGraphSetting("Colour", "yes");
        SaveRegistryGraphSetting("Range", "manual");
        SaveRegistryGraphSetting("GraphMaxYAxis", "100");
        SaveRegistryGraphColorSetting("FuelUsage", std::to_string(kRed));  // series 6
    }

    // Loads the vehicle from its folder on each call, so files that a test writes or deletes
    // before building the window are seen.
    GraphVehicle vehicle() const { return LoadGraphVehicle(v.folder()); }
    // "Jaar" on 15 January 2005: the twelve months of 2004.
    static DateRecord today() { return D(15, 1, 2005); }

    // Maps twips to pixels by scaling x with width/kWidth and y with height/kButtonBarTop, then
    // truncating to int. A render at twice the designed size therefore puts each twip position
    // twice as far in pixels.
    static QColor PixelAt(const QImage& image, double xTwips, double yTwips)
    {
        const double sx = image.width() / static_cast<double>(f::kWidth);
        const double sy = image.height() / static_cast<double>(f::kButtonBarTop);
        return image.pixelColor(static_cast<int>(xTwips * sx), static_cast<int>(yTwips * sy));
    }

    // Members are built in declaration order, so the test environment exists before the presenter
    // and before the vehicle fixture writes its files.
    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    FixtureVehicle v;
};

TEST_F(GraphWindowTest, DrawsTheSeriesWhereItsValuesLie)
{
    SaveRegistryGraphSetting("FuelUsage", "yes");
    GraphWindow window(vehicle(), today());
    // With today at 15 January 2005, the year domain covers the twelve months of 2004.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Grafiek van: januari 2004 t/m december 2004"));
    ASSERT_TRUE(window.plan().anySeries());
    EXPECT_TRUE(Child<QLabel>(window, "lblInfo")->isHidden());
    EXPECT_TRUE(Child<QPushButton>(window, "cmdLegenda")->isEnabled());
    // The manual maximum of 100 saved in SetUp comes back as the range.
    EXPECT_EQ(window.intQueryBereik(), 100);

    const QImage image = window.renderGraph(QSize(2 * 409, 2 * 352));
    const double y = 2322;  // 50 of 100: 285 + 0.5 x 4075, rounded to even
    for (int i : {0, 3, 11}) {
        // Twelve months spread 4680 twips over 11 gaps from the axis at 720. Point 3, for example,
        // lies at 720 + 3 × 425.45 ≈ 2996 twips.
        const double x = 720 + i * 4680.0 / 11;
        EXPECT_EQ(PixelAt(image, x, y), QColor(Qt::red)) << "point " << i;
    }
    // The line between two points, and nothing above it.
    EXPECT_EQ(PixelAt(image, 720 + 3.5 * 4680.0 / 11, y), QColor(Qt::red));
    // Halfway between points 3 and 4, a spot 150 twips above the line must stay white, so the line
    // is thinner than that.
    EXPECT_EQ(PixelAt(image, 720 + 3.5 * 4680.0 / 11, y - 150), QColor(Qt::white));
    // The axes are black.
    EXPECT_EQ(PixelAt(image, 720, 2000), QColor(Qt::black));
    EXPECT_EQ(PixelAt(image, 3000, f::kXAxisY), QColor(Qt::black));
}

TEST_F(GraphWindowTest, HorizontalGridShowsAndHides)
{
    SaveRegistryGraphSetting("FuelUsage", "yes");
    GraphWindow window(vehicle(), today());
    // Each call renders a new image, so a grid change made through the checkbox shows without
    // rebuilding the window.
    auto gridPixel = [&] { return PixelAt(window.renderGraph(QSize(2 * 409, 2 * 352)), 3000, f::kGridTops[2]); };
    // The fixture never saves HGrid, so the grid starts off.
    EXPECT_EQ(gridPixel(), QColor(Qt::white));
    Child<QCheckBox>(*window.optionsWindow(), "chkHGrid")->setChecked(true);
    EXPECT_EQ(gridPixel(), QColor(192, 192, 192));
    Child<QCheckBox>(*window.optionsWindow(), "chkHGrid")->setChecked(false);
    EXPECT_EQ(gridPixel(), QColor(Qt::white));
}

TEST_F(GraphWindowTest, WithoutSeriesTheInformationShowsAndSwitchingOneOnDrawsIt)
{
    GraphWindow window(vehicle(), today());
    // No series is saved, so the plan is empty, the information label shows and the legend button
    // is disabled.
    EXPECT_FALSE(window.plan().anySeries());
    EXPECT_FALSE(Child<QLabel>(window, "lblInfo")->isHidden());
    EXPECT_FALSE(Child<QPushButton>(window, "cmdLegenda")->isEnabled());
    // Series 17 and 18 exist for this business vehicle; LPG series do not.
    EXPECT_FALSE(Child<QCheckBox>(*window.optionsWindow(), "chkGraph(17)")->isHidden());
    EXPECT_TRUE(Child<QCheckBox>(*window.optionsWindow(), "chkGraph(9)")->isHidden());

    // Ticking one series updates the plan, the label and the legend button at once.
    Child<QCheckBox>(*window.optionsWindow(), "chkGraph(6)")->setChecked(true);
    EXPECT_TRUE(window.plan().anySeries());
    EXPECT_TRUE(Child<QLabel>(window, "lblInfo")->isHidden());
    QPushButton* legend = Child<QPushButton>(window, "cmdLegenda");
    ASSERT_TRUE(legend->isEnabled());
    legend->click();
    ASSERT_NE(window.legendWindow(), nullptr);
    ASSERT_EQ(window.legendWindow()->plan().rows.size(), 1u);
    // The legend has one row, matching the single ticked series.
    EXPECT_EQ(window.legendWindow()->plan().rows[0].caption, "Onderhoud kosten");
}

TEST_F(GraphWindowTest, ValuesAboveAManualRangeRaiseItsWarning)
{
    SaveRegistryGraphSetting("FuelUsage", "yes");
    SaveRegistryGraphSetting("GraphMaxYAxis", "10");
    GraphWindow window(vehicle(), today());
    // Values of 50 over a manual maximum of 10 set overRange.
    EXPECT_TRUE(window.plan().overRange);
    // Only the manual-range warning shows; the automatic one stays hidden.
    EXPECT_FALSE(Child<QToolButton>(*window.optionsWindow(), "picWarning")->isHidden());
    EXPECT_TRUE(Child<QToolButton>(*window.optionsWindow(), "picWarningAuto")->isHidden());
    Child<QToolButton>(*window.optionsWindow(), "picWarning")->click();
    EXPECT_EQ(presenter.last().text, ManualRangeWarning());
    // Switching to the automatic range makes room for the values.
    Child<QRadioButton>(*window.optionsWindow(), "optBereik(0)")->setChecked(true);
    // The automatic range fits the values, so the warning clears.
    EXPECT_FALSE(window.plan().overRange);
    EXPECT_TRUE(Child<QToolButton>(*window.optionsWindow(), "picWarning")->isHidden());
}

TEST_F(GraphWindowTest, YAxisBoxRefusesTextAndStoresNumbers)
{
    GraphWindow window(vehicle(), today());
    QLineEdit* box = Child<QLineEdit>(*window.optionsWindow(), "txtYas");
    // Text that is not a number is answered with the invalid message, and the box is reset to 0.
    box->setText(QStringLiteral("abc"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(presenter.last().text, YAxisInvalidMessage());
    EXPECT_EQ(box->text(), QStringLiteral("0"));
    // 250000 is clamped to 99999, and the clamped value is what gets stored and used as the range.
    box->setText(QStringLiteral("250000"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text(), QStringLiteral("99999"));
    EXPECT_EQ(GetRegistryGraphSetting("GraphMaxYAxis"), "99999");
    EXPECT_EQ(window.intQueryBereik(), 99999);
    // One step down takes 1000 off: 99999 becomes 98999.
    Child<QToolButton>(*window.optionsWindow(), "updYas(1)")->click();
    EXPECT_EQ(box->text(), QStringLiteral("98999"));
}

TEST_F(GraphWindowTest, HistoryWithOneMonthFallsBackToTheYear)
{
    test::WriteAll(v.folder() / "32004.OVF", "");  // ignored: no other month of fuel files
    // Removes all twelve month files of 2004, named month followed by year (12004.OVO up to
    // 122004.OVO), which leaves only the empty fuel file for month 3.
    std::filesystem::remove(v.folder() / "12004.OVO");
    for (int month = 2; month <= 12; ++month)
        std::filesystem::remove(v.folder() / (std::to_string(month) + "2004.OVO"));
    GraphWindow window(vehicle(), today());
    // Clearing here means only messages from the domain switch are counted.
    presenter.clear();
    Child<QRadioButton>(*window.optionsWindow(), "optDomein(2)")->setChecked(true);
    // Exactly one notice appears, and the domain goes back to the year, both in the radio buttons
    // and in the window.
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.messages()[0].text, HistoryFallbackNoticeText());
    EXPECT_TRUE(Child<QRadioButton>(*window.optionsWindow(), "optDomein(0)")->isChecked());
    EXPECT_EQ(window.domain().choice, DomainChoice::Year);
}

TEST_F(GraphWindowTest, AStoredPositionNearTheScreenEdgeKeepsTheWholeWindowOnScreen)
{
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    // The stored position lies 20 pixels inside the right and bottom edges, converted to twips.
    // The window has to move so that its full size fits the available area.
    SaveRegistryWindowSetting("GraphLeft", std::to_string(PixelsToTwips(work.width() - 20, nullptr)));
    SaveRegistryWindowSetting("GraphTop", std::to_string(PixelsToTwips(work.height() - 20, nullptr)));
    GraphWindow window(vehicle(), today());
    EXPECT_TRUE(work.contains(QRect(window.pos(), window.size()))) << window.pos().x() << "," << window.pos().y();
    window.reject();
}

TEST_F(GraphWindowTest, ClosingStoresTheOptions)
{
    {
        GraphWindow window(vehicle(), today());
        Child<QCheckBox>(*window.optionsWindow(), "chkGraph(2)")->setChecked(true);
        Child<QCheckBox>(*window.optionsWindow(), "chkBlok(2)")->setChecked(false);
        Child<QCheckBox>(*window.optionsWindow(), "chkVGrid")->setChecked(true);
        window.reject();
    }
    // The ticked series is stored as "yes", and its unticked block option is stored through the
    // node setting as "no".
    EXPECT_EQ(GetRegistryGraphSetting("MaintenanceCosts"), "yes");
    EXPECT_EQ(GetRegistryGraphNodeSetting("MaintenanceCosts"), "no");
    EXPECT_EQ(GetRegistryGraphSetting("VGrid"), "yes");
    // This series was never touched, yet it is stored as "no".
    EXPECT_EQ(GetRegistryGraphSetting("FuelLitersSubFuel"), "no");
    EXPECT_FALSE(GetRegistryWindowSetting("GraphLeft").empty());
}

TEST_F(GraphWindowTest, PrintsToPdfAndTellsWhenThereIsNoPrinter)
{
    SaveRegistryGraphSetting("FuelUsage", "yes");
    GraphWindow window(vehicle(), today());
    test::TempDir out;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((out / "grafiek.pdf").string()));
    window.printGraph(printer);
    const std::string pdf = test::ReadAll(out / "grafiek.pdf");
    // A real PDF starts with this header, and the size check rules out an empty document.
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_GT(pdf.size(), 1000u);
    EXPECT_TRUE(presenter.messages().empty());

    // Without the dialog and without any printer there is nothing to print on.
    SaveRegistryOdavoSetting("PrintDialog", "no");
    // The no-printer message is checked only on a machine without a default printer. Elsewhere the
    // click would print, so that check is skipped.
    if (QPrinterInfo::defaultPrinterName().isEmpty()) {
        Child<QPushButton>(window, "cmdAfdrukken")->click();
        ASSERT_FALSE(presenter.messages().empty());
        EXPECT_NE(presenter.last().text.find("Er is geen printer gevonden"), std::string::npos);
    }
    EXPECT_TRUE(Child<QPushButton>(window, "cmdSluiten")->isEnabled());
    // Either way, printing ends with the close button enabled and no print in progress.
    EXPECT_FALSE(window.fQueryPrintStatus());
}

TEST_F(GraphWindowTest, PrintDialogOffersPrintersAndPdfButNoTextFile)
{
    SaveRegistryGraphSetting("FuelUsage", "yes");
    SaveRegistryOdavoSetting("PrintToFile", "yes");
    GraphWindow window(vehicle(), today());
    test::TempDir out;
    const std::string pdfPath = (out / "grafiek.pdf").string();
    QString asked;
    // Stands in for the save dialog: it records the title, folder and proposed name, and answers
    // with the path in the temporary folder.
    SetSaveFileChooser(
        [&](QWidget*, const QString& title, const QString& folder, const QString& proposed, const QString&) {
            asked = title + QStringLiteral("|") + folder + QStringLiteral("|") + proposed;
            return QString::fromStdString(pdfPath);
        });
    bool toFileOff = false, layoutOff = false;
    // The print button blocks in the modal dialog's own event loop, so this zero-delay timer runs
    // inside that loop. It inspects the dialog and presses OK. An ASSERT here leaves only the
    // lambda.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), QStringLiteral("frmPrintDialog"));
        EXPECT_TRUE(dialog->windowTitle().contains(window.windowTitle())) << dialog->windowTitle().toStdString();
        auto* toFile = dialog->findChild<QCheckBox*>(QStringLiteral("chkPrintToFile"));
        toFileOff = toFile && !toFile->isChecked() && !toFile->isEnabled();
        auto* lines = dialog->findChild<QWidget*>(QStringLiteral("updLinesPerPage"));
        layoutOff = lines && !lines->isEnabled();
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("cmbPrinter"));
        // Choosing the PDF printer is what leads to the save chooser above.
        if (printers)
            printers->setCurrentText(QString::fromLatin1(kPdfPrinterName));
        dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    Child<QPushButton>(window, "cmdAfdrukken")->click();
    // Resets the chooser so later code gets the default save dialog back.
    SetSaveFileChooser({});
    // The graph's own name in the documents folder, not "print.pdf" among the records.
    const QString expected =
        QStringLiteral("Bewaar de grafiek als PDF:|") + QString::fromStdString(DocumentsFolder().string()) +
        QStringLiteral("|") + QString::fromStdString(v.folder().filename().string()) + QStringLiteral(" ") +
        QString::fromStdString(GraphFileSubject(window.domain())) + QStringLiteral(".pdf");
    // The format is title|folder|proposal, where the proposal is the vehicle folder's name, a
    // space, the domain's subject and ".pdf".
    EXPECT_EQ(asked, expected);
    EXPECT_TRUE(toFileOff);
    EXPECT_TRUE(layoutOff);
    EXPECT_EQ(test::ReadAll(pdfPath).substr(0, 5), "%PDF-");
    EXPECT_FALSE(window.fQueryPrintStatus());
    EXPECT_TRUE(Child<QPushButton>(window, "cmdLegenda")->isEnabled());
}

TEST_F(GraphWindowTest, TheCommandTellsWhenThereIsNothingToDraw)
{
    test::TempDir data;
    std::filesystem::create_directories(data / "Leeg");
    // The vehicle has a settings file only, with no records.
    test::WriteAll(data / "Leeg" / "Leeg.ini", "[settings]\r\nFueltype=Benzine\r\n");
    SetActiveDataFolder(data.path());
    ASSERT_TRUE(SetActiveVehicleName("Leeg"));
    MainWindow main;
    ConnectGraphCommands(main);
    CommandState state;
    state.vehicleActive = true;
    main.setCommandState(state);
    EXPECT_TRUE(main.commandAction("dxpMnuRapporten_Grafiek")->isEnabled());
    EXPECT_TRUE(main.commandAction("dxpTbr_Grafiek")->isEnabled());
    // The command is enabled because a vehicle is active. Running it finds nothing to draw, says
    // so, and leaves the content on the vehicle information.
    EXPECT_TRUE(main.runCommand("dxpTbr_Grafiek"));
    EXPECT_EQ(presenter.last().text, NoGraphDataMessage());
    EXPECT_EQ(main.contentType(), ContentType::VehicleInfo);
    // Clears the active vehicle so later tests do not start with it.
    SetActiveVehicleName("");
}

}  // namespace
}  // namespace odavo
