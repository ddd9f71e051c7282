/*
 * Shows the tax figures of one calendar year for a vehicle folder as read-only, fixed-width text.
 * The year box is filled from the folder's year list, and each change of year recomputes the
 * figures. m_figures always holds the year last shown, and both year() and print() read from it,
 * so the constructor shows a year before anything else can run. Printing writes the same overview
 * lines either to a chosen text file or, through a temporary file, to a printer.
 */
#include "reports/tax_year_window.h"

#include "foundation/messages.h"
#include "foundation/regional.h"
#include "foundation/user_files.h"
#include "reports/period_selection.h"
#include "reports/print_dialog.h"
#include "reports/text_layout.h"
#include "shell/main_window.h"
#include "store/active_vehicle.h"
#include "store/record_file.h"
#include "store/vehicle_config.h"
#include "ui/help.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <system_error>

namespace odavo {

namespace {

// Puts a newline after every line, the last one included, so {"a", "b"} becomes "a\nb\n" and an
// empty list gives empty text.
QString overviewText(const std::vector<std::string>& lines)
{
    QString text;
    for (const std::string& line : lines)
        text += QString::fromStdString(line) + QLatin1Char('\n');
    return text;
}

}  // namespace

TaxYearWindow::TaxYearWindow(std::filesystem::path vehicleFolder, int year, QWidget* parent)
    : QDialog(parent), m_folder(std::move(vehicleFolder))
{
    setObjectName(QStringLiteral("frmJaaroverzicht"));
    setWindowTitle(QString::fromUtf8(kTaxYearOverviewTitle));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(720, 560);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("&Kalenderjaar:"), this);
    m_year = new QComboBox(this);
    m_year->setObjectName(QStringLiteral("cmbYear"));
    caption->setBuddy(m_year);
    // The requested year is passed along here as well; if the list does not contain it, showYear
    // inserts it in its sorted place.
    const YearList years = MakeYearList(m_folder, year);
    for (int y : years.years)
        m_year->addItem(QString::number(y), y);
    top->addWidget(caption);
    top->addWidget(m_year);
    top->addStretch(1);
    layout->addLayout(top);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("txtOverview"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(m_text, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("cmdHelp"));
    QPushButton* printButton = buttons->addButton(QStringLiteral("&Afdrukken..."), QDialogButtonBox::ActionRole);
    printButton->setObjectName(QStringLiteral("cmdPrint"));
    QPushButton* close = buttons->addButton(QStringLiteral("Sluiten"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setDefault(true);
    layout->addWidget(buttons);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(printButton, &QPushButton::clicked, this, &TaxYearWindow::print);
    connect(help, &QPushButton::clicked, this, [this] { ShowWindowHelp(objectName()); });
    // Index -1 is reported when the box has no current item; the item data holds the year as an
    // int.
    connect(m_year, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            showYear(m_year->itemData(index).toInt());
    });

    // The items were added before the signal was connected, so the first year has to be shown
    // explicitly.
    showYear(year);
}

void TaxYearWindow::showYear(int year)
{
    // Replaces the previous figures completely; print() and year() use only the latest ones.
    m_figures = ComputeTaxYear(m_folder, year);
    m_text->setPlainText(overviewText(TaxYearOverviewLines(m_figures)));
    int index = m_year->findData(year);
    if (index < 0) {
        // A year without records is still a year the vehicle may have been available.
        index = 0;
        // Finds the first item that is not smaller, which keeps the ascending order: with 2021 and
        // 2023 in the box, 2022 goes in at index 1.
        while (index < m_year->count() && m_year->itemData(index).toInt() < year)
            ++index;
        // Inserting at or before the current item moves the current index, and the blocker stops
        // that change from calling showYear again.
        const QSignalBlocker blocker(m_year);
        m_year->insertItem(index, QString::number(year), year);
    }
    if (index != m_year->currentIndex()) {
        // Blocked so that selecting the item does not compute the same year a second time.
        const QSignalBlocker blocker(m_year);
        m_year->setCurrentIndex(index);
    }
}

void TaxYearWindow::print()
{
    const std::vector<std::string> lines = TaxYearOverviewLines(m_figures);
    const QString title = QString::fromUtf8(kTaxYearOverviewTitle) + QLatin1Char(' ') + QString::number(year());
    const std::string subject = "jaaroverzicht " + std::to_string(year());
    const PrintChoice choice =
        AskPrintChoice(this, title, false,
                       {QString::fromStdString(ProposedFileName({m_figures.vehicleName, subject}, "")),
                        QStringLiteral("het jaaroverzicht")});
    int errorNumber = 0;
    // For a file choice the lines are written once; on failure the error number goes into the
    // overwrite message. Either way, nothing is printed after that.
    if (choice.result == PrintResult::File) {
        if (!ReplaceTextFile(choice.fileName.toStdString(), lines, errorNumber))
            ShowMessage(OverwriteMessage(choice.fileName.toStdString(), errorNumber), kButtonsOk, kIconInformation);
        return;
    }
    // Covers a cancelled choice, and a printer choice that arrived without a printer.
    if (choice.result != PrintResult::Printer || !choice.printer)
        return;
    // The lambda writes the same lines to whatever path the printing helper gives it, reusing
    // errorNumber.
    PrintThroughTemporaryFile(
        [&](const std::filesystem::path& path) { return ReplaceTextFile(path.string(), lines, errorNumber); }, false,
        *choice.printer);
}

void ConnectTaxYearCommands(MainWindow& mainWindow)
{
    mainWindow.setCommandHandler("dxpMnuRapporten_Jaaroverzicht", [&mainWindow] {
        // Each command builds a new modal dialog on the stack for the active vehicle and the
        // current year, and it is destroyed once exec returns.
        TaxYearWindow window(VehicleFolder(), CurrentYear(), &mainWindow);
        window.exec();
    });
}

}  // namespace odavo
