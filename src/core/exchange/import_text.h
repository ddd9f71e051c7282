#pragma once

#include "foundation/dates.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace odavo {

// Reading the text of a file another program wrote: its characters, its CSV
// lines, and its numbers and dates, whose notation is found from all values
// of a column (numbers) or of the file (dates), never guessed per value.

// The text as UTF-8: a byte order mark is dropped, and bytes that are no
// UTF-8 are read as Windows-1252 (what older spreadsheets write).
std::string ImportTextFromBytes(std::string_view bytes);

// One CSV line with the number of the file line it starts on (1 = first).
struct CsvRecord {
    int line = 0;
    std::vector<std::string> fields;
};

// The field separator of a header line: ";", "," or a tab, whichever occurs
// most outside quotes (";" when none does).
char CsvSeparatorOf(std::string_view headerLine);

// Every line of the text split into fields as RFC 4180 has them: a quoted
// field may hold the separator, doubled quotes and line ends. Blank lines
// are left out; CR LF, LF and CR all end a line.
std::vector<CsvRecord> ParseCsv(std::string_view text, char separator);

// --- Numbers ---------------------------------------------------------------------------

// What the values of one column say about its decimal separator.
struct DecimalColumn {
    // '.' or ',' when the values show it, 0 when none has decimals.
    char separator = 0;
    bool decided = true;  // false: the values leave it open or contradict each other
    // The values (index into the list handed in) that leave it open or
    // contradict the others.
    std::vector<std::size_t> unclear;
};
// `fallback` ('.', ',' or 0) is the format's own separator, which settles a
// column whose values leave it open.
DecimalColumn FindDecimalSeparator(const std::vector<std::string>& values, char fallback);

// A value of a column as the program reads numbers ("1234.56", "-3", "+2.5"):
// blanks and a currency sign or code around it dropped, thousands separators
// removed, the decimal separator made ".". nullopt when it is no number.
std::optional<std::string> NormalizeNumber(std::string_view value, char decimalSeparator);

// --- Dates ------------------------------------------------------------------------------

enum class DateOrder { Unknown, Dmy, Mdy, Ymd };

// "dmy", "mdy", "ymd" and back.
std::optional<DateOrder> DateOrderFromText(std::string_view text);
const char* DateOrderText(DateOrder order);

// The orders every value fits (a time after the date is ignored): one order,
// or more when every value fits several ("05/08/2020" fits dmy and mdy), or
// none. Values that fit no order at all are listed in `unfitting`.
struct DateOrderFinding {
    std::vector<DateOrder> orders;
    std::vector<std::size_t> unfitting;
};
DateOrderFinding FindDateOrder(const std::vector<std::string>& values);

// The date a value stands for in an order (four-digit year; a two-digit year
// below 80 is 20xx); nullopt when it is no date in that order.
std::optional<DateRecord> ReadDateInOrder(std::string_view value, DateOrder order);

}  // namespace odavo
