/*
 * Asks how to print and prints text pages. AskPrintChoice either runs PrintDialog or, when the
 * "PrintDialog" setting is "no", goes straight from the stored settings to a printer, a file name
 * or cancel. PrinterNamed turns a printer name into a QPrinter through the printing module, first
 * asking for a file path when the PDF entry is chosen. PrintThroughTemporaryFile writes to a
 * temporary file and PrintTextFile paints that file page by page in a monospaced font. The
 * save-file question goes through a chooser that SetSaveFileChooser can replace; without one it is
 * QFileDialog.
 */
#include "reports/print_dialog.h"

#include "foundation/messages.h"
#include "foundation/paths.h"
#include "foundation/settings.h"
#include "foundation/user_files.h"
#include "reports/print_settings.h"
#include "store/record_file.h"
#include "ui/dialog_frame.h"
#include "ui/own_modules.h"
#include "ui/qt_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <system_error>

namespace odavo {
namespace {

// The replaceable chooser lives in a function-local static; while it is empty AskSaveFile uses
// QFileDialog.
SaveFileChooser& Chooser()
{
    static SaveFileChooser chooser;
    return chooser;
}

QString AskSaveFile(QWidget* parent, const QString& title, const QString& folder, const QString& proposed,
                    const QString& filter)
{
    if (Chooser())
        return Chooser()(parent, title, folder, proposed, filter);
    // The text filter is preselected only when the given filter offers it; otherwise no filter is
    // preselected.
    QString selected = QStringLiteral("Tekst bestanden (*.txt)");
    if (!filter.contains(selected))
        selected.clear();
    return QFileDialog::getSaveFileName(parent, title, folder + QStringLiteral("/") + proposed, filter, &selected);
}

QString SaveFolderText()
{
    return QString::fromStdString(DocumentsFolder().string());
}

QString ProposedName(const PrintOutputName& output, const char* extension)
{
    const std::string base = output.baseName.toStdString();
    // An empty base name proposes "Odavo" with the given extension.
    return QString::fromStdString(ProposedFileName({base.empty() ? std::string("Odavo") : base}, extension));
}

// A spin control that steps as the designed up/down control does.
class StepSpin : public QSpinBox {
public:
    StepSpin(QWidget* parent, std::function<int(int, bool)> step)
        : QSpinBox(parent),
          m_step(std::move(step))
    {
        setRange(0, 1000);
    }
    // Applies the step function once per step, upward for positive steps, so the values follow the
    // same rules as the designed control instead of a fixed increment.
    void stepBy(int steps) override
    {
        int value = this->value();
        for (int i = 0; i < std::abs(steps); ++i)
            value = m_step(value, steps > 0);
        setValue(value);
    }

protected:
    // Both arrows stay enabled at all times; setValue still keeps the result within 0 to 1000.
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

private:
    std::function<int(int, bool)> m_step;
};

std::shared_ptr<QPrinter> PrinterNamed(const QString& name, bool landscape, QWidget* parent,
                                       const PrintOutputName& output)
{
    const PrintingModule* printing = PrintingOrMessage();
    if (!printing)
        return nullptr;
    QString pdfFile;
    // For the PDF entry a file path is asked first; an empty or blank answer gives no printer.
    if (name == QLatin1String(kPdfPrinterName)) {
        pdfFile = AskSaveFile(parent, QStringLiteral("Bewaar ") + output.what + QStringLiteral(" als PDF:"),
                              SaveFolderText(), ProposedName(output, ".pdf"), QStringLiteral("PDF-bestanden (*.pdf)"));
        if (pdfFile.trimmed().isEmpty())
            return nullptr;
    }
    // The module gets either the printer name with no file, or no name with the PDF file.
    std::shared_ptr<QPrinter> printer = printing->makePrinter(pdfFile.isEmpty() ? name : QString(), pdfFile);
    printing->paintDevice(*printer).setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    return printer;
}

}  // namespace

const PrintingModule* PrintingOrMessage()
{
    // Without the printing module the user is told why, and the caller gets null.
    const PrintingModule* printing = Printing();
    if (!printing)
        ShowMessage(PrintingMissingText(), kButtonsOk, kIconExclamation);
    return printing;
}

void SetSaveFileChooser(SaveFileChooser chooser)
{
    Chooser() = std::move(chooser);
}

// --- The dialog -----------------------------------------------------------------

PrintDialog::PrintDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintDialog"));
    setWindowTitle(QStringLiteral("Odavo - afdrukken"));
    auto* outer = new QVBoxLayout(this);

    auto* printerFrame = new QGroupBox(QStringLiteral("Printer"), this);
    auto* pg = new QGridLayout(printerFrame);
    pg->addWidget(new QLabel(QStringLiteral("Printer:"), printerFrame), 0, 0);
    m_printers = new QComboBox(printerFrame);
    m_printers->setObjectName(QStringLiteral("cmbPrinter"));
    m_printers->setMinimumWidth(260);
    pg->addWidget(m_printers, 0, 1);
    pg->addWidget(new QLabel(QStringLiteral("Poort:"), printerFrame), 1, 0);
    m_port = new QLabel(QStringLiteral("onbekend"), printerFrame);
    m_port->setObjectName(QStringLiteral("lblPort"));
    pg->addWidget(m_port, 1, 1);
    m_alwaysDefault = new QCheckBox(QStringLiteral("Altijd de &standaardprinter gebruiken."), printerFrame);
    m_alwaysDefault->setObjectName(QStringLiteral("chkAlwaysUseWindowsPrinter"));
    pg->addWidget(m_alwaysDefault, 2, 0, 1, 2);
    m_toFile = new QCheckBox(QStringLiteral("Afdrukken naar &bestand"), printerFrame);
    m_toFile->setObjectName(QStringLiteral("chkPrintToFile"));
    pg->addWidget(m_toFile, 3, 0, 1, 2);
    outer->addWidget(printerFrame);

    auto* row = new QHBoxLayout;
    auto* margins = new QGroupBox(QStringLiteral("Marges"), this);
    auto* mg = new QGridLayout(margins);
    const auto spin = [&](const char* name, const char* label, const char* caption, int r,
                          std::function<int(int, bool)> step) {
        auto* l = new QLabel(QString::fromUtf8(caption), margins);
        l->setObjectName(QString::fromUtf8(label));
        mg->addWidget(l, r, 0);
        auto* s = new StepSpin(margins, std::move(step));
        s->setObjectName(QString::fromUtf8(name));
        mg->addWidget(s, r, 1);
        return s;
    };
    m_margin = spin("updLeftMargin", "lblLeftMargin", "Linkermarge:", 0,
                    [this](int v, bool up) { return StepLeftMargin(v, up, m_toFile->isChecked()); });
    m_chars = spin("updCharsPerLine", "lblCharsPerLine", "Tekens per regel:", 1,
                   [this](int v, bool up) { return StepCharsPerLine(v, up, m_toFile->isChecked()); });
    m_lines = spin("updLinesPerPage", "lblLinesPerPage", "Regels per pagina:", 2,
                   [](int v, bool up) { return StepLinesPerPage(v, up); });
    row->addWidget(margins);
    auto* orientation = new QGroupBox(QStringLiteral("Afdrukrichting"), this);
    auto* og = new QVBoxLayout(orientation);
    m_portrait = new QRadioButton(QStringLiteral("&Staand"), orientation);
    m_portrait->setObjectName(QStringLiteral("optOrientation(0)"));
    m_landscape = new QRadioButton(QStringLiteral("&Liggend"), orientation);
    m_landscape->setObjectName(QStringLiteral("optOrientation(1)"));
    og->addWidget(m_portrait);
    og->addWidget(m_landscape);
    row->addWidget(orientation);
    outer->addLayout(row);

    m_dontShow = new QCheckBox(QStringLiteral("&Dit venster in het vervolg niet weergeven"), this);
    m_dontShow->setObjectName(QStringLiteral("chkDisplayMe"));
    outer->addWidget(m_dontShow);
    outer->addWidget(MakeOkCancelButtonBox(this));

    // Loading: the system's printers in its order, then the PDF output.
    m_portrait->setChecked(true);
    // Lookup order: the stored printer, else the default (the "WinDefPrinter" setting or the
    // system default), else the system default, else the first entry. A stored printer that is no
    // longer installed gives -1 and falls through to the system default.
    const QString stored = QtText(GetRegistryOdavoSetting("Printer")).trimmed();
    // Without the printing module only a text file can be chosen; the PDF
    // entry stays, and choosing it says why it cannot print.
    const PrintingModule* printing = Printing();
    const QString systemDefault = printing ? printing->defaultPrinterName() : QString();
    m_defaultPrinter = QtText(GetRegistryOdavoSetting("WinDefPrinter")).trimmed();
    if (m_defaultPrinter.isEmpty())
        m_defaultPrinter = systemDefault;
    if (printing)
        m_printers->addItems(printing->printerNames());
    // The PDF entry is always last, after the system's printers.
    m_printers->addItem(QString::fromLatin1(kPdfPrinterName));
    int index = m_printers->findText(stored.isEmpty() ? m_defaultPrinter : stored);
    if (index < 0)
        index = m_printers->findText(systemDefault);
    m_printers->setCurrentIndex(index < 0 ? 0 : index);
    // Called directly, before the connect, so the port label fits the first entry.
    choosePrinter(m_printers->currentIndex());
    connect(m_printers, &QComboBox::currentIndexChanged, this, &PrintDialog::choosePrinter);
    // Ticking it selects the default printer when it is in the list and locks the list; unticking
    // unlocks it.
    connect(m_alwaysDefault, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            const int i = m_printers->findText(m_defaultPrinter);
            if (i >= 0)
                m_printers->setCurrentIndex(i);
        }
        m_printers->setEnabled(!on);
    });
    connect(m_toFile, &QCheckBox::toggled, this, &PrintDialog::printToFileToggled);
    // The two radio buttons toggle together, so this one connection reacts to either direction.
    connect(m_portrait, &QRadioButton::toggled, this, [this] { showValues(); });
    // Set after the connects, so a stored "yes" runs the toggle handlers; the showValues call
    // below covers the case where nothing toggled.
    m_toFile->setChecked(GetRegistryOdavoSetting("PrintToFile") == "yes");
    m_alwaysDefault->setChecked(GetRegistryOdavoSetting("UseWinDefPrinter") == "yes");
    showValues();
}

void PrintDialog::SetCaption(const QString& text)
{
    setWindowTitle(QStringLiteral("Odavo - afdrukken [") + text + QStringLiteral("]"));
}

void PrintDialog::setLandscape(bool landscape)
{
    (landscape ? m_landscape : m_portrait)->setChecked(true);
    showValues();
}

bool PrintDialog::printToFile() const
{
    return m_toFile->isChecked();
}

bool PrintDialog::landscape() const
{
    return m_landscape->isChecked();
}

void PrintDialog::choosePrinter(int index)
{
    const QString name = m_printers->itemText(index);
    // The PDF entry has no port; its label says it writes a PDF file.
    if (name == QLatin1String(kPdfPrinterName)) {
        m_port->setText(QStringLiteral("PDF-bestand"));
        return;
    }
    const PrintingModule* printing = Printing();
    const QString location = printing ? printing->printerLocation(name) : QString();
    m_port->setText(location.isEmpty() ? QStringLiteral("onbekend") : location);
}

void PrintDialog::showValues()
{
    // Loads the stored values for the current file and orientation combination, replacing what the
    // spin boxes held.
    const PrintDialogValues v = StoredPrintDialogValues(m_toFile->isChecked(), m_landscape->isChecked());
    m_margin->setValue(v.margin);
    m_chars->setValue(v.charsPerLine);
    m_lines->setValue(v.linesPerPage);
}

void PrintDialog::printToFileToggled()
{
    const bool file = m_toFile->isChecked();
    // Output to a file has no lines per page or orientation to choose.
    m_lines->setEnabled(!file);
    m_portrait->setEnabled(!file);
    m_landscape->setEnabled(!file);
    showValues();
}

QString PrintDialog::strQueryResult() const
{
    switch (m_result) {
    case PrintResult::Printer:
        return QStringLiteral("OK");
    case PrintResult::File:
        return QStringLiteral("File");
    case PrintResult::Fail:
        return QStringLiteral("Fail");
    default:
        // Cancel and any other value give "Cancel".
        return QStringLiteral("Cancel");
    }
}

bool PrintDialog::SelectFileName()
{
    const QString chosen = AskSaveFile(
        this, QStringLiteral("Bewaar ") + m_output.what + QStringLiteral(" als:"), SaveFolderText(),
        ProposedName(m_output, ".txt"), QStringLiteral("Alle bestanden (*.*);;Tekst bestanden (*.txt)"));
    // A blank answer counts as no file and sets the result to Cancel.
    m_fileName = chosen.trimmed().isEmpty() ? QString() : chosen;
    m_result = m_fileName.isEmpty() ? PrintResult::Cancel : PrintResult::File;
    return m_result == PrintResult::File;
}

void PrintDialog::accept()
{
    PrintDialogChoice choice;
    choice.dontShowAgain = m_dontShow->isChecked();
    choice.toFile = m_toFile->isChecked();
    choice.alwaysDefaultPrinter = m_alwaysDefault->isChecked();
    choice.printer = m_printers->currentText().toStdString();
    choice.landscape = m_landscape->isChecked();
    choice.values = {m_margin->value(), m_chars->value(), m_lines->value()};
    // The choice is stored before the width check, so refused values are kept too.
    StorePrintDialogChoice(choice);
    // Stays open on a refusal: the values that must change are right here.
    if (m_widthCheck && !m_widthCheck(choice.toFile, choice.landscape))
        return;
    // The dialog hides before the file question; the result starts as Printer and SelectFileName
    // turns it into File or Cancel.
    hide();
    m_result = PrintResult::Printer;
    if (choice.toFile)
        SelectFileName();
    QDialog::accept();
}

void PrintDialog::reject()
{
    m_result = PrintResult::Cancel;
    QDialog::reject();
}

std::shared_ptr<QPrinter> PrintDialog::chosenPrinter()
{
    // May ask for a PDF path and return null when none is given.
    return PrinterNamed(m_printers->currentText(), m_landscape->isChecked(), this, m_output);
}

// --- The print question ----------------------------------------------------------

PrintChoice AskPrintChoice(QWidget* parent, const QString& caption, bool landscape, const PrintOutputName& output,
                           const PrintWidthCheck& widthCheck)
{
    PrintChoice choice;
    choice.landscape = landscape;
    // Any value other than "no", an empty one included, shows the dialog.
    if (GetRegistryOdavoSetting("PrintDialog") != "no") {
        PrintDialog dialog(parent);
        dialog.SetCaption(caption);
        dialog.SetOutputName(output);
        dialog.setLandscape(landscape);
        dialog.setWidthCheck(widthCheck);
        dialog.exec();
        choice.result = dialog.result();
        if (choice.result == PrintResult::File) {
            choice.fileName = dialog.strQueryFileName();
        } else if (choice.result == PrintResult::Printer) {
            choice.landscape = dialog.landscape();
            choice.printer = dialog.chosenPrinter();
            // Without a printer the choice counts as cancelled.
            if (!choice.printer)
                choice.result = PrintResult::Cancel;
        }
        return choice;
    }
    const bool toFile = GetRegistryOdavoSetting("PrintToFile") == "yes";
    // A refused width ends with the choice as initialised, without printer or file name.
    if (widthCheck && !widthCheck(toFile, landscape))
        return choice;
    if (toFile) {
        // This dialog is never shown; it is built only for its file question.
        PrintDialog dialog(parent);
        dialog.SetOutputName(output);
        if (dialog.SelectFileName()) {
            choice.result = PrintResult::File;
            choice.fileName = dialog.strQueryFileName();
        }
        return choice;
    }
    // Without the dialog the stored printer name is used as it is.
    choice.printer = PrinterNamed(QtText(GetRegistryOdavoSetting("Printer")).trimmed(), landscape, parent, output);
    choice.result = choice.printer ? PrintResult::Printer : PrintResult::Cancel;
    return choice;
}

// --- Printing -------------------------------------------------------------------------

bool PrintThroughTemporaryFile(const std::function<bool(const std::filesystem::path& path)>& write, bool landscape,
                               QPrinter& printer)
{
    // An empty name from MakeTempFileName means no temporary file, so nothing prints.
    const std::filesystem::path temporary = MakeTempFileName(std::filesystem::temp_directory_path() / "odavo.txt");
    if (temporary.empty())
        return false;
    // Nothing prints when writing fails; the file is removed either way and a failure to remove it
    // is ignored.
    const bool printed = write(temporary) && PrintTextFile(QString::fromStdString(temporary.string()), landscape, printer);
    std::error_code ec;
    std::filesystem::remove(temporary, ec);
    return printed;
}

bool PrintTextFile(const QString& path, bool landscape, QPrinter& printer)
{
    QFile file(path);
    // A missing file counts as printed, with no message.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMessage("Er is een fout opgetreden bij het afdrukken. \r\nOmschrijving: " + file.errorString().toStdString() +
                        " (nr. " + std::to_string(static_cast<int>(file.error())) + ")",
                    kButtonsOk, kIconInformation);
        return false;
    }
    const QByteArray bytes = file.readAll();
    // The text is split into pages of PrintLinesPerPage lines for the chosen orientation.
    const auto pages = PrintTextPages(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                      PrintLinesPerPage(landscape));
    const PrintingModule* printing = PrintingOrMessage();
    if (!printing)
        return false;
    QPagedPaintDevice& device = printing->paintDevice(printer);
    device.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&device)) {
        ShowMessage("Er is een fout opgetreden bij het afdrukken. \r\nOmschrijving: de printer kon niet worden "
                    "gestart (nr. 0)",
                    kButtonsOk, kIconInformation);
        return false;
    }
    QFont font(QStringLiteral("Courier New"), 10);
    font.setStyleHint(QFont::Monospace);
    painter.setFont(font);
    // Metrics on the device give the line spacing in device units.
    const QFontMetrics metrics(painter.font(), &device);
    const int lineHeight = metrics.lineSpacing();
    bool first = true;
    for (const auto& page : pages) {
        // Each page after the first starts with newPage; if that fails painting stops with a
        // message.
        if (!first && !device.newPage()) {
            painter.end();
            ShowMessage("Er is een fout opgetreden bij het afdrukken. \r\nOmschrijving: een nieuwe pagina kon niet "
                        "worden begonnen (nr. 0)",
                        kButtonsOk, kIconInformation);
            return false;
        }
        first = false;
        // The first baseline sits one ascent down, so the top line is not cut off.
        int y = metrics.ascent();
        for (const std::string& line : page) {
            painter.drawText(0, y, QString::fromStdString(line));
            y += lineHeight;
        }
    }
    // The painter's end result is the print result.
    return painter.end();
}

}  // namespace odavo
