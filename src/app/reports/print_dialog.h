#pragma once

#include <QDialog>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPrinter;
class QRadioButton;
class QSpinBox;

namespace odavo {

// What a print command does after asking: nothing, print on a printer (or
// into a PDF file, the "PDF" entry of the printer list), or write a text file.
enum class PrintResult { Cancel = 0, Printer = 1, File = 2, Fail = 3 };

struct PrintChoice {
    PrintResult result = PrintResult::Cancel;
    bool landscape = false;
    QString fileName;                   // File: the text file to write
    std::shared_ptr<QPrinter> printer;  // Printer: set up for the orientation, the font is the caller's
};

// Whether what is to be printed fits the chosen output (file or printer,
// orientation) as the print settings now stand; false after telling the user.
using PrintWidthCheck = std::function<bool(bool toFile, bool landscape)>;

// What a print command saves when the user prints to a text file or a PDF:
// the save dialog proposes `baseName` + ".txt" or ".pdf" in the user's
// documents folder (never a vehicle folder, where a stray file would sit
// among the records), and its title names `what` ("het rapport").
struct PrintOutputName {
    QString baseName;
    QString what = QStringLiteral("het rapport");
};

// The one question every print command asks (reports, vehicle information,
// graphs): with `PrintDialog` not "no" the print dialog, otherwise the stored
// choice (a text file through the save dialog when `PrintToFile` is "yes",
// else the stored printer). `landscape` is the orientation chosen beforehand.
// `widthCheck` runs on OK before any file is asked for: a refusal keeps the
// dialog open so the values can be mended (without the dialog it cancels).
PrintChoice AskPrintChoice(QWidget* parent, const QString& caption, bool landscape,
                           const PrintOutputName& output = {}, const PrintWidthCheck& widthCheck = {});

// The entry of the printer list that prints into a PDF file.
inline constexpr const char* kPdfPrinterName = "PDF";

// The print dialog `frmPrintDialog`: printer, print to file, margin,
// characters per line, lines per page and orientation; OK stores them.
class PrintDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrintDialog(QWidget* parent = nullptr);

    void SetCaption(const QString& text);
    void SetOutputName(const PrintOutputName& output) { m_output = output; }
    void setLandscape(bool landscape);
    void setWidthCheck(PrintWidthCheck check) { m_widthCheck = std::move(check); }
    // The save dialog; true when a name was chosen (result File), else result Cancel.
    bool SelectFileName();
    QString strQueryResult() const;
    QString strQueryFileName() const { return m_fileName.trimmed(); }
    PrintResult result() const { return m_result; }
    bool printToFile() const;
    bool landscape() const;
    // The chosen printer for the chosen orientation (asks for the file of a PDF).
    std::shared_ptr<QPrinter> chosenPrinter();

protected:
    void accept() override;
    void reject() override;

private:
    void choosePrinter(int index);
    void showValues();
    void printToFileToggled();

    PrintResult m_result = PrintResult::Cancel;
    QString m_fileName;
    PrintOutputName m_output;
    QComboBox* m_printers = nullptr;
    QLabel* m_port = nullptr;
    QCheckBox* m_alwaysDefault = nullptr;
    QCheckBox* m_toFile = nullptr;
    QSpinBox* m_margin = nullptr;
    QSpinBox* m_chars = nullptr;
    QSpinBox* m_lines = nullptr;
    QRadioButton* m_portrait = nullptr;
    QRadioButton* m_landscape = nullptr;
    QCheckBox* m_dontShow = nullptr;
    QString m_defaultPrinter;
    PrintWidthCheck m_widthCheck;
};

// The printing module, or nullptr after telling the user it is missing.
class PrintingModule;
const PrintingModule* PrintingOrMessage();

// Prints a text file (Windows-1252, CR LF) page by page in "Courier New" 10
// (Liberation Mono), with the lines per page of the orientation. False after
// a failure, which has been reported.
bool PrintTextFile(const QString& path, bool landscape, QPrinter& printer);

// Prints through a temporary text file: `write(path)` fills it (false when it
// could not), PrintTextFile prints it, and it is removed again. False when no
// temporary name could be made or a step failed.
bool PrintThroughTemporaryFile(const std::function<bool(const std::filesystem::path& path)>& write, bool landscape,
                               QPrinter& printer);

// The save-file question; tests replace it. Arguments: parent, title, folder,
// proposed name, filter; returns the chosen path or "" when cancelled.
// The folder is the one every saved printout is proposed in.
using SaveFileChooser =
    std::function<QString(QWidget*, const QString&, const QString&, const QString&, const QString&)>;
void SetSaveFileChooser(SaveFileChooser chooser);

}  // namespace odavo
