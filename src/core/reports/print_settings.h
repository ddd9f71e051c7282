#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace odavo {

// The print settings as the print dialog shows them: margin, characters per
// line and lines per page of one output (file, portrait or landscape). A
// stored value outside the dialog's range shows its fall-back, which is only
// stored when the user confirms.
struct PrintDialogValues {
    int margin = 0;
    int charsPerLine = 80;
    int linesPerPage = 64;
};
PrintDialogValues StoredPrintDialogValues(bool toFile, bool landscape);

// The up/down controls of the dialog; a value at its limit stays.
int StepCharsPerLine(int value, bool up, bool toFile);
int StepLinesPerPage(int value, bool up);
int StepLeftMargin(int value, bool up, bool toFile);

// What OK stores: PrintDialog, PrintToFile, UseWinDefPrinter and Printer, and
// the values of the output chosen.
struct PrintDialogChoice {
    bool dontShowAgain = false;
    bool toFile = false;
    bool alwaysDefaultPrinter = false;
    std::string printer;
    bool landscape = false;
    PrintDialogValues values;
};
void StorePrintDialogChoice(const PrintDialogChoice& choice);

// Lines per printed page of an orientation: 10..99, else 24.
int PrintLinesPerPage(bool landscape);

// The pages of a text file as the printer gets them: every page begins with
// two empty lines, then up to `linesPerPage` lines of the file. A line ends at
// a carriage return or line feed; line feeds before a line's first character
// are skipped, so CR LF ends a line once. Bytes are Windows-1252; the lines
// come back as UTF-8.
std::vector<std::vector<std::string>> PrintTextPages(std::string_view bytes, int linesPerPage);

}  // namespace odavo
