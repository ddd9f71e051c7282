/*
 * Reads, steps and stores the print dialog's settings, and splits a text file into the pages sent
 * to the printer. StoredPrintDialogValues reads each value through Stored, which gives a fall-back
 * when a stored number is missing, unreadable or out of range. The Step functions keep the
 * dialog's up and down buttons inside those same ranges. StorePrintDialogChoice writes the
 * confirmed choice back under keys built from the same suffixes ("File", "Portrait", "Landscape"),
 * so the next read finds them. PrintTextPages stands apart and takes its page length from
 * PrintLinesPerPage or the caller.
 */
#include "reports/print_settings.h"

#include "foundation/cp1252.h"
#include "foundation/numbers.h"
#include "foundation/settings.h"

#include <optional>

namespace odavo {
namespace {

// A stored number within min..max, else the fall-back.
int Stored(const std::string& key, int min, int max, int fallback)
{
    const std::optional<double> value = ReadNumberAsDouble(GetRegistryOdavoSetting(key));
    // The number is rounded half to even before the range check, so 20.5 becomes 20 and passes a
    // maximum of 20, while 21.5 becomes 22 and gives the fall-back.
    const std::optional<int> whole = value ? RoundHalfEven<int>(*value) : std::nullopt;
    return whole && *whole >= min && *whole <= max ? *whole : fallback;
}

std::string Side(bool landscape)
{
    return landscape ? "Landscape" : "Portrait";
}

}  // namespace

PrintDialogValues StoredPrintDialogValues(bool toFile, bool landscape)
{
    PrintDialogValues v;
    if (toFile) {
        v.margin = Stored("LeftMarginFile", 0, 20, 0);
        v.charsPerLine = Stored("CharsPerLineFile", 74, 1000, 80);
        // Output to a file has its own margin and width keys, but it reads the lines per page from
        // the orientation's key, the same one printing uses.
        v.linesPerPage = Stored("LinesPerPage" + Side(landscape), 10, 99, landscape ? 40 : 64);
        return v;
    }
    // Printer margins start at 2, not 0, so a stored 0 or 1 gives the fall-back of 2 (landscape)
    // or 6 (portrait).
    v.margin = Stored("LeftMargin" + Side(landscape), 2, 20, landscape ? 2 : 6);
    v.charsPerLine = Stored("CharsPerLine" + Side(landscape), 74, landscape ? 150 : 130, landscape ? 116 : 78);
    v.linesPerPage = Stored("LinesPerPage" + Side(landscape), 10, 99, landscape ? 40 : 64);
    return v;
}

// Characters per line move in steps of 2, so an even value stays even. For example, 148 up gives
// 150 on paper, and 150 stays; 76 down gives 74, and 74 stays.
int StepCharsPerLine(int value, bool up, bool toFile)
{
    if (up)
        return value < (toFile ? 1000 : 150) ? value + 2 : value;
    return value > 74 ? value - 2 : value;
}

int StepLinesPerPage(int value, bool up)
{
    if (up)
        return value < 99 ? value + 1 : value;
    return value > 10 ? value - 1 : value;
}

// The lower limit is the same as in StoredPrintDialogValues: 0 for a file, 2 for a printer.
int StepLeftMargin(int value, bool up, bool toFile)
{
    if (up)
        return value < 20 ? value + 1 : value;
    return value > (toFile ? 0 : 2) ? value - 1 : value;
}

void StorePrintDialogChoice(const PrintDialogChoice& c)
{
    // PrintDialog stores the opposite of dontShowAgain, so "no" means the dialog is not shown
    // again.
    std::vector<OdavoValue> values = {
        {kSettingsSection, "PrintDialog", c.dontShowAgain ? "no" : "yes"},
        {kSettingsSection, "PrintToFile", c.toFile ? "yes" : "no"},
        {kSettingsSection, "UseWinDefPrinter", c.alwaysDefaultPrinter ? "yes" : "no"},
        {kSettingsSection, "Printer", c.printer},
    };
    // The suffix picks which output's keys are written, the same ones StoredPrintDialogValues
    // reads.
    const std::string side = c.toFile ? "File" : Side(c.landscape);
    values.push_back({kSettingsSection, "CharsPerLine" + side, std::to_string(c.values.charsPerLine)});
    values.push_back({kSettingsSection, "LeftMargin" + side, std::to_string(c.values.margin)});
    // Lines per page is written only for printer output. A file choice leaves the orientation's
    // stored value as it was.
    if (!c.toFile)
        values.push_back({kSettingsSection, "LinesPerPage" + side, std::to_string(c.values.linesPerPage)});
    SaveOdavoValues(values);
}

int PrintLinesPerPage(bool landscape)
{
    // Unlike the dialog's fall-backs of 40 and 64, a missing or out-of-range value here gives 24.
    return Stored("LinesPerPage" + Side(landscape), 10, 99, 24);
}

std::vector<std::vector<std::string>> PrintTextPages(std::string_view bytes, int linesPerPage)
{
    std::vector<std::vector<std::string>> pages;
    // Without this, a count of 0 would let the inner loop add no lines and never advance i, so the
    // outer loop would never end.
    if (linesPerPage < 1)
        linesPerPage = 1;
    std::size_t i = 0;
    while (i < bytes.size()) {
        // The two empty strings are the blank lines at the top of the page. A page is kept only
        // when at least one text line followed them (size above 2).
        std::vector<std::string> page = {std::string(), std::string()};
        for (int n = 0; n < linesPerPage && i < bytes.size(); ++n) {
            // After a CR has ended a line, the LF of a CR LF pair is dropped here instead of
            // making an empty line. Runs of bare LFs give no empty lines either, but CR CR still
            // gives one.
            while (i < bytes.size() && bytes[i] == '\n')
                ++i;
            if (i >= bytes.size())
                break;
            const std::size_t start = i;
            while (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n')
                ++i;
            // Each line is converted on its own, without the CR or LF that ended it.
            page.push_back(Cp1252ToUtf8(bytes.substr(start, i - start)));
            if (i < bytes.size())
                ++i;  // the CR or LF that ended the line
        }
        if (page.size() > 2)
            pages.push_back(std::move(page));
    }
    return pages;
}

}  // namespace odavo
