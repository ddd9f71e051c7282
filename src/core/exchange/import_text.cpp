/*
 * Turns the bytes another program wrote into UTF-8 text, splits that text into CSV records and
 * reads its numbers and dates, deciding their notation from many values at once. Numbers go
 * through numberCore (blanks, sign and currency stripped), evidenceOf (what one value says about
 * its decimal separator), FindDecimalSeparator (the verdict for a whole column) and finally
 * NormalizeNumber, which rewrites each value with that verdict. Dates go through datePartsOf
 * (three numeric parts), ReadDateInOrder (those parts in one order) and FindDateOrder (the orders
 * that fit the most values). The functions share no state.
 */
#include "exchange/import_text.h"

#include "foundation/cp1252.h"
#include "foundation/text.h"

#include <algorithm>
#include <array>

namespace odavo {

namespace {

// The lead byte fixes how many continuation bytes follow, and each of them must have its top two
// bits 10. C0, C1 and F5 to FF are never accepted as lead bytes.
bool isValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t more = 0;
        if (c < 0x80)
            more = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            more = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            more = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            more = 3;
        else
            return false;
        // A sequence cut off by the end of the text fails: "\xC3" alone gives i + 1 >= 1.
        if (more > 0 && i + more >= text.size())
            return false;
        for (std::size_t k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += more + 1;
    }
    return true;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The part of a value that holds the number: blanks, a currency sign or code
// around it dropped; the sign in `negative`/`plus`. Empty when no digit is there.
struct NumberCore {
    std::string digits;  // digits, '.' and ','
    bool negative = false;
};

// Example: "€ -1.234,50" becomes "€-1.234,50" once the blanks are gone; digits "1.234,50",
// negative true, and the currency bytes before the number are skipped.
std::optional<NumberCore> numberCore(std::string_view value)
{
    std::string text;
    // Spaces, tabs and no-break spaces are dropped everywhere, so "1 234" reads as "1234".
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A no-break space (what spreadsheets put between thousands) is a blank.
        if (value.substr(i, 2) == "\xC2\xA0") {
            ++i;
            continue;
        }
        if (value[i] != ' ' && value[i] != '\t')
            text += value[i];
    }
    NumberCore core;
    std::size_t first = text.find_first_of("0123456789.,");
    std::size_t last = text.find_last_of("0123456789");
    if (first == std::string::npos || last == std::string::npos || last < first)
        return std::nullopt;
    // What lies before the number may be a sign and a currency, in either order.
    for (std::size_t i = 0; i < first; ++i) {
        // Each '-' before the number flips the sign, so "--5" counts as positive; a '+' changes
        // nothing, and any other character is taken as part of a currency.
        if (text[i] == '-')
            core.negative = !core.negative;
        else if (text[i] == '+')
            continue;
        else if (isDigit(text[i]))
            return std::nullopt;
    }
    core.digits = text.substr(first, last - first + 1);
    for (char c : core.digits)
        if (!isDigit(c) && c != '.' && c != ',')
            return std::nullopt;
    // After it only a currency may follow, never another figure or separator.
    for (std::size_t i = last + 1; i < text.size(); ++i)
        if (isDigit(text[i]) || text[i] == '.' || text[i] == ',' || text[i] == '-' || text[i] == '+')
            return std::nullopt;
    return core;
}

// What one value says: the decimal separator it shows (0 none), or that it
// leaves the choice open ("1,234").
struct DecimalEvidence {
    char separator = 0;
    bool open = false;
};

// Both separators present: the last one is decimal ("1.234,5" gives ','). One kind repeated: it is
// thousands ("1.234.567" gives ','). One lone separator: decimal unless it could be a thousands
// group.
DecimalEvidence evidenceOf(std::string_view value)
{
    DecimalEvidence e;
    const std::optional<NumberCore> core = numberCore(value);
    if (!core)
        return e;
    const std::string& d = core->digits;
    const std::size_t dots = static_cast<std::size_t>(std::count(d.begin(), d.end(), '.'));
    const std::size_t commas = static_cast<std::size_t>(std::count(d.begin(), d.end(), ','));
    if (dots > 0 && commas > 0) {
        e.separator = d[d.find_last_of(".,")];
        return e;
    }
    if (dots + commas == 0)
        return e;
    const char c = dots > 0 ? '.' : ',';
    const char other = c == '.' ? ',' : '.';
    if (dots + commas > 1) {
        // Only thousands come more than once.
        e.separator = other;
        return e;
    }
    const std::size_t at = d.find(c);
    const std::size_t before = at;
    const std::size_t after = d.size() - at - 1;
    // A thousands group has three digits after it and one to three before,
    // not starting with a lone 0.
    if (after != 3 || before == 0 || before > 3 || d.substr(0, before) == "0")
        e.separator = c;
    else
        e.open = true;
    return e;
}

struct DateParts {
    std::array<int, 3> value{};
    std::array<std::size_t, 3> length{};
};

// Accepts up to three parts of one to four digits, separated by '-', '/' or '.', which may be
// mixed ("05/08-2020"). A fifth digit in a row, a fourth part or a trailing separator gives
// nullopt, so "20200508" is no date.
std::optional<DateParts> datePartsOf(std::string_view value)
{
    std::string_view text = TrimmedView(value);
    // A time after the date ("2020-05-08 14:30", "2020-05-08T14:30") is no part of it.
    if (const std::size_t cut = text.find_first_of(" T"); cut != std::string_view::npos)
        text = text.substr(0, cut);
    DateParts parts;
    std::size_t part = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (part == 3)
            return std::nullopt;
        std::size_t start = i;
        int number = 0;
        while (i < text.size() && isDigit(text[i]) && i - start < 4) {
            number = number * 10 + (text[i] - '0');
            ++i;
        }
        if (i == start)
            return std::nullopt;
        parts.value[part] = number;
        parts.length[part] = i - start;
        ++part;
        if (i < text.size()) {
            if (part == 3 || (text[i] != '-' && text[i] != '/' && text[i] != '.'))
                return std::nullopt;
            ++i;
            if (i == text.size())
                return std::nullopt;
        }
    }
    if (part != 3)
        return std::nullopt;
    return parts;
}

// A two-digit year below 80 lands in 2000 to 2079 and the rest in 1980 to 1999: 79 gives 2079 and
// 80 gives 1980.
int fullYearOfDigits(int year, std::size_t length)
{
    if (length == 4)
        return year;
    return year < 80 ? 2000 + year : 1900 + year;
}

bool realDate(int day, int month, int year)
{
    // The day is limited by DaysInMonth for that month and year.
    return year >= 1000 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(month, year);
}

// The index into this array is the index of the counts and fits arrays in FindDateOrder.
constexpr std::array<DateOrder, 3> kOrders = {DateOrder::Dmy, DateOrder::Mdy, DateOrder::Ymd};

}  // namespace

std::string ImportTextFromBytes(std::string_view bytes)
{
    // The byte order mark goes before the check. A single byte that is not UTF-8 makes the whole
    // text read as Windows-1252.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    if (isValidUtf8(bytes))
        return std::string(bytes);
    return Cp1252ToUtf8(bytes);
}

// Each '"' toggles the quoted state, so separators inside quoted names are not counted.
char CsvSeparatorOf(std::string_view headerLine)
{
    std::size_t semicolons = 0, commas = 0, tabs = 0;
    bool quoted = false;
    for (char c : headerLine) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == ';')
            ++semicolons;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == '\t')
            ++tabs;
    }
    // A tie never chooses the tab, and commas must outnumber semicolons: "a,b;c" gives ';'.
    if (tabs > semicolons && tabs > commas)
        return '\t';
    return commas > semicolons ? ',' : ';';
}

std::vector<CsvRecord> ParseCsv(std::string_view text, char separator)
{
    std::vector<CsvRecord> records;
    CsvRecord current;
    std::string field;
    bool quoted = false;
    // Together with an empty fields list, this decides whether a line was blank and is left out.
    bool fieldStarted = false;  // something was read for the current line
    int line = 1;
    current.line = 1;
    const auto endField = [&] {
        current.fields.push_back(std::move(field));
        field.clear();
    };
    const auto endLine = [&] {
        // A line holding only separators still yields a record (",," gives three empty fields).
        if (fieldStarted || !current.fields.empty()) {
            endField();
            records.push_back(std::move(current));
        }
        current = CsvRecord{};
        fieldStarted = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // Line ends inside a quoted field count toward the line numbers of later records;
                // CR LF counts once, on its LF.
                if (c == '\n' || (c == '\r' && !(i + 1 < text.size() && text[i + 1] == '\n')))
                    ++line;
                field += c;
            }
            continue;
        }
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            endLine();
            ++line;
            current.line = line;
            continue;
        }
        if (!fieldStarted)
            current.line = line;
        fieldStarted = true;
        // A quote opens quoting only as a field's first character; elsewhere it is kept as text,
        // and characters after a closing quote are appended ("\"ab\"c" gives abc).
        if (c == '"' && field.empty())
            quoted = true;
        else if (c == separator)
            endField();
        else
            field += c;
    }
    // Stores the last line when the text does not end with a line end, including an unterminated
    // quoted field.
    endLine();
    return records;
}

// Example: "1.5", "2.5" and "3,5" give two points against one comma, so the separator is '.',
// decided is false and index 2 is unclear. With "12,5" beside it, an open "1,234" is settled as
// ',' and is not listed as unclear.
DecimalColumn FindDecimalSeparator(const std::vector<std::string>& values, char fallback)
{
    DecimalColumn column;
    std::size_t points = 0, commas = 0;
    std::vector<DecimalEvidence> evidence;
    evidence.reserve(values.size());
    for (const std::string& v : values) {
        evidence.push_back(evidenceOf(v));
        points += evidence.back().separator == '.';
        commas += evidence.back().separator == ',';
    }
    if (points > 0 && commas > 0) {
        // The values contradict each other: the fewer ones are unclear, or
        // all of them when neither side has more.
        column.decided = false;
        // On a tie the separator is 0 and every value that showed a separator is unclear; open
        // values are not listed here.
        column.separator = points > commas ? '.' : commas > points ? ',' : 0;
        for (std::size_t i = 0; i < evidence.size(); ++i)
            if (evidence[i].separator != 0 && evidence[i].separator != column.separator)
                column.unclear.push_back(i);
        return column;
    }
    if (points > 0 || commas > 0) {
        column.separator = points > 0 ? '.' : ',';
        return column;
    }
    // No value showed a separator. Values of whole numbers only leave the separator 0 and the
    // column decided.
    for (std::size_t i = 0; i < evidence.size(); ++i)
        if (evidence[i].open)
            column.unclear.push_back(i);
    if (column.unclear.empty())
        return column;
    // The format's fallback settles the open values, so "1,234" then reads as 1.234 in a column
    // whose fallback is ','.
    if (fallback != 0) {
        column.separator = fallback;
        column.unclear.clear();
        return column;
    }
    column.decided = false;
    return column;
}

// Example with ',': "1.234,50" gives "1234.50". Example with '.': "9,99" leaves a group of two
// after the comma and gives nullopt. With separator 0, any '.' or ',' makes the value no number.
std::optional<std::string> NormalizeNumber(std::string_view value, char decimalSeparator)
{
    const std::optional<NumberCore> core = numberCore(value);
    if (!core)
        return std::nullopt;
    std::string out = core->negative ? "-" : "";
    bool point = false;
    const char thousands = decimalSeparator == ',' ? '.' : decimalSeparator == '.' ? ',' : 0;
    // Thousands separators only ever stand between groups of three digits,
    // so "9,99" in a column of decimal points is no number, never 999.
    std::size_t group = 0;
    bool grouped = false;
    for (char c : core->digits) {
        if (isDigit(c)) {
            out += c;
            ++group;
        } else if (c == decimalSeparator && !point) {
            // A decimal separator after thousands needs a full last group: "1.23,5" fails.
            if (grouped && group != 3)
                return std::nullopt;
            point = true;
            out += '.';
        } else if (c == thousands && !point && thousands != 0 && group >= 1 && group <= 3 &&
                   (!grouped || group == 3)) {
            grouped = true;
            group = 0;
        } else {
            return std::nullopt;
        }
    }
    if (grouped && !point && group != 3)
        return std::nullopt;
    // A value that ends in its decimal separator ("5,") is no number.
    if (out.empty() || out == "-" || out.back() == '.')
        return std::nullopt;
    return out;
}

std::optional<DateOrder> DateOrderFromText(std::string_view text)
{
    if (text == "dmy")
        return DateOrder::Dmy;
    if (text == "mdy")
        return DateOrder::Mdy;
    if (text == "ymd")
        return DateOrder::Ymd;
    return std::nullopt;
}

const char* DateOrderText(DateOrder order)
{
    switch (order) {
    case DateOrder::Dmy:
        return "dmy";
    case DateOrder::Mdy:
        return "mdy";
    case DateOrder::Ymd:
        return "ymd";
    case DateOrder::Unknown:
        break;
    }
    return "";
}

// Example: "05/08/20" in dmy is 5 August 2020, in mdy 8 May 2020, and in ymd no date because the
// first part has only two digits.
std::optional<DateRecord> ReadDateInOrder(std::string_view value, DateOrder order)
{
    const std::optional<DateParts> p = datePartsOf(value);
    if (!p)
        return std::nullopt;
    int day = 0, month = 0, year = 0;
    switch (order) {
    case DateOrder::Dmy:
    case DateOrder::Mdy:
        // Day and month take at most two digits; the year takes two or four, so "5/8/020" fails.
        if (p->length[0] > 2 || p->length[1] > 2 || (p->length[2] != 2 && p->length[2] != 4))
            return std::nullopt;
        day = order == DateOrder::Dmy ? p->value[0] : p->value[1];
        month = order == DateOrder::Dmy ? p->value[1] : p->value[0];
        year = fullYearOfDigits(p->value[2], p->length[2]);
        break;
    case DateOrder::Ymd:
        if (p->length[0] != 4 || p->length[1] > 2 || p->length[2] > 2)
            return std::nullopt;
        year = p->value[0];
        month = p->value[1];
        day = p->value[2];
        break;
    case DateOrder::Unknown:
        return std::nullopt;
    }
    if (!realDate(day, month, year))
        return std::nullopt;
    return DateRecord{static_cast<std::int16_t>(day), static_cast<std::int16_t>(month),
                      static_cast<std::int16_t>(year)};
}

// Every order that fits the highest count is chosen. Example: "13/05/2020" and "05/08/2020" give
// dmy 2, mdy 1 and ymd 0, so only dmy is chosen.
DateOrderFinding FindDateOrder(const std::vector<std::string>& values)
{
    DateOrderFinding finding;
    std::array<std::size_t, 3> counts{};
    std::vector<std::array<bool, 3>> fits(values.size());
    for (std::size_t v = 0; v < values.size(); ++v)
        for (std::size_t o = 0; o < kOrders.size(); ++o)
            if (ReadDateInOrder(values[v], kOrders[o])) {
                fits[v][o] = true;
                ++counts[o];
            }
    // With no values or no fitting value at all, most is 0: orders stays empty and every value is
    // unfitting.
    const std::size_t most = *std::max_element(counts.begin(), counts.end());
    std::array<bool, 3> chosen{};
    if (most > 0)
        for (std::size_t o = 0; o < kOrders.size(); ++o)
            if (counts[o] == most) {
                chosen[o] = true;
                finding.orders.push_back(kOrders[o]);
            }
    // A value is unfitting when it fits none of the chosen orders, even if it fits an order that
    // was not chosen.
    for (std::size_t v = 0; v < values.size(); ++v) {
        bool fitsChosen = false;
        for (std::size_t o = 0; o < kOrders.size(); ++o)
            fitsChosen = fitsChosen || (chosen[o] && fits[v][o]);
        if (!fitsChosen)
            finding.unfitting.push_back(v);
    }
    return finding;
}

}  // namespace odavo
