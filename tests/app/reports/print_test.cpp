/*
 * Checks printing of text and reports: how text is cut into pages, the step rules and stored
 * values of the print dialog, the dialog itself, and the print command of the main window and the
 * vehicle settings window. Output goes either to PDF files, whose pages PdfPages counts, or to
 * text files that are read back whole. SetUp replaces the save-file chooser with a lambda that
 * records every title, proposed name and folder and answers from the queued answers list, so each
 * test queues a path before the print that asks for it. Modal dialogs are worked from zero-delay
 * timers queued before the call that opens them.
 */
#include "reports/print_dialog.h"

#include "../../core/reports/report_fixture.h"
#include "foundation/paths.h"
#include "foundation/regional.h"
#include "foundation/settings.h"
#include "reports/print_settings.h"
#include "reports/report_window.h"
#include "reports/text_report.h"
#include "scripted_presenter.h"
#include "shell/main_window.h"
#include "vehicles/vehicle_commands.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace odavo {
namespace {

namespace fs = std::filesystem;

// Counts page objects in the raw PDF, read byte for byte as Latin-1: the pattern needs a character
// after "/Page" that is not "s", so the "/Pages" tree node is left out.
int PdfPages(const fs::path& pdf)
{
    const QString text = QString::fromLatin1(QByteArray::fromStdString(test::ReadAll(pdf)));
    return static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetLocaleDateSeparatorForTesting("/");
        // Every save-file question is recorded as "title|proposed name" along with its folder, and
        // is answered with the next queued answer, or with an empty string once none are left.
        SetSaveFileChooser([this](QWidget*, const QString& title, const QString& folder,
                                  const QString& proposed, const QString&) {
            asked.push_back(title + QStringLiteral("|") + proposed);
            folders.push_back(folder);
            return answers.empty() ? QString() : answers.takeFirst();
        });
    }
    // Clears the chooser so the lambda, which captures this fixture, is not kept after the test.
    void TearDown() override { SetSaveFileChooser({}); }

    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    QStringList answers;
    QStringList asked;
    QStringList folders;
};

TEST_F(PrintTest, TextOfTwoPagesAndOneLineGivesThreePdfPages)
{
    // With 10 text lines a page, 21 lines make pages of 10, 10 and 1 lines, hence three PDF pages.
    SaveRegistryOdavoSetting("LinesPerPagePortrait", "10");
    std::string text;
    for (int i = 1; i <= 21; ++i)
        text += "Regel " + std::to_string(i) + "\r\n";
    const fs::path file = env.root() / "tekst.txt";
    test::WriteAll(file, text);
    const fs::path pdf = env.root() / "uit.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    ASSERT_TRUE(PrintTextFile(QString::fromStdString(file.string()), false, printer));
    EXPECT_GT(fs::file_size(pdf), 0u);
    EXPECT_EQ(PdfPages(pdf), 3);
    EXPECT_TRUE(presenter.messages().empty());
}

TEST_F(PrintTest, PagesBeginWithTwoEmptyLinesAndKeepEmptyLinesOfTheText)
{
    // Two text lines a page, each page led by two empty lines: a, empty, b and c split into [a,
    // empty] and [b, c], and the empty line of the text counts as a line.
    const auto pages = PrintTextPages("a\r\n\r\nb\r\nc\r\n", 2);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], (std::vector<std::string>{"", "", "a", ""}));
    EXPECT_EQ(pages[1], (std::vector<std::string>{"", "", "b", "c"}));
    // The Latin-1 byte 0xE9 comes back as the UTF-8 "é"; index 2 is the first text line after the
    // two leading empty ones.
    EXPECT_EQ(PrintTextPages("Priv\xE9\r\n", 24)[0][2], "Privé");
}

TEST_F(PrintTest, UpDownControlsStepAsDesigned)
{
    // Each line pins one result of the step rules as plain numbers; for example, three steps from
    // 79 with both flags false end at 73, while one step from 74 stays at 74.
    EXPECT_EQ(StepCharsPerLine(78, false, false), 76);
    EXPECT_EQ(StepCharsPerLine(74, false, false), 74);
    EXPECT_EQ(StepCharsPerLine(StepCharsPerLine(StepCharsPerLine(79, false, false), false, false), false, false), 73);
    EXPECT_EQ(StepCharsPerLine(150, true, false), 150);
    EXPECT_EQ(StepCharsPerLine(150, true, true), 152);
    EXPECT_EQ(StepLinesPerPage(99, true), 99);
    EXPECT_EQ(StepLinesPerPage(10, false), 10);
    EXPECT_EQ(StepLeftMargin(2, false, false), 2);
    EXPECT_EQ(StepLeftMargin(1, false, true), 0);
    // Stored values the dialog does not accept are replaced: 5 lines becomes 64 in the dialog
    // values and 24 for printing, and 131 characters becomes 78.
    SaveRegistryOdavoSetting("LinesPerPagePortrait", "5");
    SaveRegistryOdavoSetting("CharsPerLinePortrait", "131");
    EXPECT_EQ(StoredPrintDialogValues(false, false).linesPerPage, 64);
    EXPECT_EQ(StoredPrintDialogValues(false, false).charsPerLine, 78);
    EXPECT_EQ(PrintLinesPerPage(false), 24);
}

TEST_F(PrintTest, DialogWithPdfChoiceStoresItsValuesAndGivesAPdfPrinter)
{
    const fs::path pdf = env.root() / "rapport.pdf";
    // Queued before the dialog runs, because picking PDF makes OK ask for the file name through
    // the chooser.
    answers << QString::fromStdString(pdf.string());
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<PrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Odavo - afdrukken [Titel]"));
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("cmbPrinter"));
        printers->setCurrentIndex(printers->findText(QStringLiteral("PDF")));
        dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    // Called with true, so choice.landscape is set and the landscape values of 116 characters and
    // 40 lines are the ones stored.
    const PrintChoice choice = AskPrintChoice(nullptr, QStringLiteral("Titel"), true);
    ASSERT_EQ(choice.result, PrintResult::Printer);
    ASSERT_NE(choice.printer, nullptr);
    EXPECT_EQ(choice.printer->outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(choice.printer->outputFileName().toStdString(), pdf.string());
    EXPECT_TRUE(choice.landscape);
    EXPECT_EQ(GetRegistryOdavoSetting("Printer"), "PDF");
    EXPECT_EQ(GetRegistryOdavoSetting("PrintDialog"), "yes");
    EXPECT_EQ(GetRegistryOdavoSetting("CharsPerLineLandscape"), "116");
    EXPECT_EQ(GetRegistryOdavoSetting("LinesPerPageLandscape"), "40");
}

TEST_F(PrintTest, ReportPrintsToAFileOrToAPdfWithoutTheDialog)
{
    // Dates in the text file use "-" as set here, as in 05-03-04.
    SetLocaleDateSeparatorForTesting("-");
    test::ReportVehicle car{env.dataFolder()};
    car.fuel(5, 3, 2004, 40.0f, 50.0f, 10000.0f, true, "Shell");
    car.fuel(12, 3, 2004, 30.0f, 37.5f, 10450.0f, true, "BP");
    car.activate();
    MainWindow main;
    CommandState state;
    state.vehicleActive = true;
    main.setCommandState(state);
    ConnectReportCommands(main);
    SaveRegistryOdavoSetting("ReportType", "FUEL");
    // Show opens the kind stored under ReportType, here the fuel report for March 2004.
    ReportWindow* report = ReportWindow::Show(main, MonthPeriod(3, 2004));
    ASSERT_NE(report, nullptr);

    // With PrintDialog set to no, the command prints straight away; with PrintToFile set to yes,
    // the output goes to a text file named through the chooser.
    SaveRegistryOdavoSetting("PrintDialog", "no");
    SaveRegistryOdavoSetting("PrintToFile", "yes");
    const fs::path out = env.root() / "brandstof.txt";
    answers << QString::fromStdString(out.string());
    EXPECT_TRUE(main.runCommand("dxpMnuBestand_Afdrukken"));
    ASSERT_EQ(asked.size(), 1);
    // Proposed among the user's documents under the vehicle's and report's
    // name, never among the vehicle's records.
    EXPECT_EQ(asked[0], QStringLiteral("Bewaar het rapport als:|Testauto brandstofkosten maart 2004.txt"));
    EXPECT_EQ(folders[0].toStdString(), DocumentsFolder().string());
    const std::string text = test::ReadAll(out);
    EXPECT_TRUE(text.starts_with("Brandstofkosten - overzicht van: maart 2004")) << text;
    EXPECT_NE(text.find("05-03-04       40.00       50.00"), std::string::npos) << text;

    // Second run: to the PDF printer, still without the dialog, so the chooser asks for a PDF name
    // in the same documents folder.
    SaveRegistryOdavoSetting("PrintToFile", "no");
    SaveRegistryOdavoSetting("Printer", "PDF");
    const fs::path pdf = env.root() / "brandstof.pdf";
    answers << QString::fromStdString(pdf.string());
    EXPECT_TRUE(main.runCommand("dxpMnuBestand_Afdrukken"));
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1],
              QStringLiteral("Bewaar het rapport als PDF:|Testauto brandstofkosten maart 2004.pdf"));
    EXPECT_EQ(folders[1].toStdString(), DocumentsFolder().string());
    EXPECT_EQ(PdfPages(pdf), 1);
    EXPECT_TRUE(presenter.messages().empty());
    // processEvents lets the close finish while main still exists.
    report->closeReport();
    QApplication::processEvents();
}

TEST_F(PrintTest, NarrowTripReportToAFileIsRefusedOnOkBeforeTheFileIsAskedFor)
{
    SetLocaleDateSeparatorForTesting("-");
    test::ReportVehicle car{env.dataFolder()};
    car.trip({.day = 2, .month = 3, .beginReading = 10000, .endReading = 10040, .from = "Thuis", .to = "Kantoor"});
    car.activate();
    MainWindow main;
    CommandState state;
    state.vehicleActive = true;
    main.setCommandState(state);
    ConnectReportCommands(main);
    SaveRegistryOdavoSetting("ReportType", "KM_SPEC");
    ReportWindow* report = ReportWindow::Show(main, MonthPeriod(3, 2004));
    ASSERT_NE(report, nullptr);
    // PrintDialog is left unset here and the dialog opens, as the timer below expects.
    SaveRegistryOdavoSetting("PrintToFile", "yes");
    const fs::path out = env.root() / "ritten.txt";
    answers << QString::fromStdString(out.string());
    bool refusedWhileOpen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<PrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"));
        ok->click();  // 80 characters per line, the file default
        // Taken right after the first OK: the dialog must still be open, the chooser must not yet
        // have been asked, and one message must have been shown.
        refusedWhileOpen = dialog->isVisible() && asked.isEmpty() && presenter.messages().size() == 1;
        dialog->findChild<QSpinBox*>(QStringLiteral("updCharsPerLine"))->setValue(100);
        ok->click();
    });
    EXPECT_TRUE(main.runCommand("dxpMnuBestand_Afdrukken"));
    EXPECT_TRUE(refusedWhileOpen);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.last().text, TripReportWidthMessage(true));
    ASSERT_EQ(asked.size(), 1);
    // The accepted 100 characters are stored as the line width for printing to a file.
    EXPECT_EQ(GetRegistryOdavoSetting("CharsPerLineFile"), "100");
    EXPECT_NE(test::ReadAll(out).find("02-03-04    10000     10040     40"), std::string::npos) << test::ReadAll(out);
    report->closeReport();
    QApplication::processEvents();
}

TEST_F(PrintTest, MainWindowPrintsTheVehicleInformationWhenNoReportIsOpen)
{
    // With no report open, the print command first asks in frmPrintWhichInfo which information to
    // print; option 0 gives a printout without the vehicle notes.
    test::ReportVehicle car{env.dataFolder(), "golf"};
    car.activate();
    MainWindow main;
    CommandState state;
    state.vehicleActive = true;
    main.setCommandState(state);
    ConnectReportCommands(main);
    SaveRegistryOdavoSetting("PrintDialog", "no");
    SaveRegistryOdavoSetting("PrintToFile", "yes");
    const fs::path out = env.root() / "voertuig.txt";
    answers << QString::fromStdString(out.string());
    QTimer::singleShot(0, [] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), QStringLiteral("frmPrintWhichInfo"));
        window->findChild<QRadioButton*>(QStringLiteral("optSelect(0)"))->setChecked(true);
        window->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    EXPECT_TRUE(main.runCommand("dxpMnuBestand_Afdrukken"));
    const std::string text = test::ReadAll(out);
    EXPECT_NE(text.find("\r\nVoertuig naam               : Golf\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Voertuig notities"), std::string::npos);
    EXPECT_TRUE(presenter.messages().empty());
}

TEST_F(PrintTest, VehicleSettingsWindowPrintsTheValuesOnScreen)
{
    test::ReportVehicle car{env.dataFolder(), "golf"};
    car.activate();
    MainWindow main;
    CommandState state;
    state.vehicleActive = true;
    main.setCommandState(state);
    ConnectVehicleCommands(main);
    SaveRegistryOdavoSetting("PrintDialog", "no");
    SaveRegistryOdavoSetting("PrintToFile", "yes");
    const fs::path out = env.root() / "instellingen.txt";
    answers << QString::fromStdString(out.string());
    bool printed = false;
    // Nested timers follow the modal windows in order: the first runs in the settings window and
    // presses cmdPrint, the second runs in the which-information window that click opens, and the
    // third, bound to settings so it is dropped if that window is gone, closes the settings window
    // so runCommand can return.
    QTimer::singleShot(0, [&printed] {
        QWidget* settings = QApplication::activeModalWidget();
        ASSERT_NE(settings, nullptr);
        // Typed but not saved: the printout shows it all the same.
        settings->findChild<QLineEdit*>(QStringLiteral("txtMerk"))->setText(QStringLiteral("Volkswagen"));
        QTimer::singleShot(0, [&printed, settings] {
            QWidget* which = QApplication::activeModalWidget();
            ASSERT_NE(which, nullptr);
            EXPECT_EQ(which->objectName(), QStringLiteral("frmPrintWhichInfo"));
            which->findChild<QRadioButton*>(QStringLiteral("optSelect(0)"))->setChecked(true);
            which->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            printed = true;
            QTimer::singleShot(0, settings, [settings] { settings->close(); });
        });
        auto* print = settings->findChild<QPushButton*>(QStringLiteral("cmdPrint"));
        ASSERT_NE(print, nullptr);
        EXPECT_TRUE(print->isEnabled());
        print->click();
    });
    EXPECT_TRUE(main.runCommand("dxpMnuExtra_Voertuiggegevens"));
    EXPECT_TRUE(printed);
    EXPECT_NE(test::ReadAll(out).find("Merk                        : Volkswagen\r\n"), std::string::npos);
}

}  // namespace
}  // namespace odavo
