/*
 * Writes the text reports of a vehicle, with one layout for each kind (fuel, maintenance,
 * miscellaneous, periodic, trips and totals), as UTF-8 lines, as Windows-1252 bytes, or streamed
 * into an atomic file. The entry points resolve the layout, refuse a trip report narrower than 100
 * characters, and fetch the figures of the report's kind with FetchTextReportTotals. They then
 * hand layout and figures to a Writer, which puts out the heading and dispatches on the kind.
 * Every line goes through line() or cp1252Line(), which either collect lines or append bytes. Trip
 * rows kept as record bytes are assembled in one reused buffer, and a tax-office trip report can
 * be made straight from the trip files.
 */
#include "reports/text_report.h"

#include "calc/period_calculations.h"
#include "calc/private_use.h"
#include "calc/trip_breaks.h"
#include "calc/vehicle_records.h"
#include "foundation/atomic_file.h"
#include "foundation/cp1252.h"
#include "foundation/file_names.h"
#include "foundation/ini_file.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "reports/tax_office_trips.h"
#include "reports/trip_cells.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <system_error>

namespace odavo {
namespace {

std::string fixedText(float value, int decimals)
{
    return FormatFixed(value, static_cast<std::int16_t>(decimals));
}

int HalfEven(double value)
{
    // A value outside int's range gives 0.
    return RoundHalfEven<int>(value).value_or(0);
}

// Windows-1252 `text` right-aligned in n characters (one byte each) at
// `out`, a longer text keeping its last n; returns the end.
char* PutRightTripCell(char* out, std::string_view text, int n)
{
    // Text and width count bytes, as Windows-1252 has one byte a character; exactly n bytes are
    // written: "12345" in 3 gives "345", "7" in 3 gives two spaces and "7". For n below 1 nothing
    // is written.
    const std::size_t width = n > 0 ? static_cast<std::size_t>(n) : 0;
    if (text.size() >= width)
        return std::copy(text.end() - static_cast<std::ptrdiff_t>(width), text.end(), out);
    out = std::fill_n(out, width - text.size(), ' ');
    return std::copy(text.begin(), text.end(), out);
}

// From 2004 the trip log must be closing: the tax-office report counts the
// breaks in its readings.
bool ReportsTripBreaks(const TextReportSource& source)
{
    // Breaks are counted only for the tax-office layout, and only when the period's end year,
    // passed through ExpandYear, uses the addition limit.
    return source.taxOfficeLayout && UsesAdditionLimit(ExpandYear(source.period.end.year));
}

std::string zpOfCell(const ReportRow& row, int cell)
{
    // Only a cell that trims to "Z" is business; anything else, an empty cell included, prints as
    // private.
    return Trimmed(row.cell(cell), kSpaces) == "Z" ? " Z" : " P";
}

// Writes the lines of one report.
class Writer {
public:
    // The margin is made into a string of spaces once, as every line starts with it.
    Writer(const TextReportSource& source, const TextLayout& layout, const TextReportTotals& totals)
        : s(source),
          t(totals),
          W(layout.width),
          m(Sp(layout.margin)),
          m_layout(layout)
    {
    }

    // The report as the bytes of its file, put together without a line each.
    std::string runToBytes()
    {
        // Set before run() so that line() appends bytes instead of collecting lines; the lines
        // run() returns are then empty.
        m_toBytes = true;
        run();
        return std::move(m_bytes);
    }

    // The same bytes written into `file`; rows made straight from the trip
    // files go in as they are made, so that only a piece of a long report
    // is ever held.
    void runToFile(AtomicFileWriter& file)
    {
        m_toBytes = true;
        // With a file set, the tax-office walk over the trip files writes its pieces straight into
        // it; what is left in m_bytes after run() is written last.
        m_file = &file;
        run();
        file.write(m_bytes);
    }

    std::vector<std::string> run()
    {
        heading();
        // Remembered so that a trip report from files that finds no rows can be cut back to the
        // heading.
        m_afterHeading = m_toBytes ? m_bytes.size() : m_lines.size();
        if (s.noData) {
            noDataFrame();
            return std::move(m_lines);
        }
        // An unknown kind gives the heading alone.
        if (s.kind == "FUEL")
            fuel();
        else if (s.kind == "MAINT")
            maintenance();
        else if (s.kind == "MISC")
            misc();
        else if (s.kind == "PERIOD")
            s.groupedPeriodic ? periodicGrouped() : periodicList(rows());
        else if (s.kind == "KM_SPEC")
            s.taxOfficeLayout ? tripsTaxOffice() : tripsDetailed();
        else if (s.kind == "TOTAL")
            totalsBody();
        return std::move(m_lines);
    }

private:
    void line(std::string text)
    {
        // In bytes mode each UTF-8 line is converted to Windows-1252 and ended with CR LF.
        if (m_toBytes)
            AppendTextFileLine(m_bytes, text);
        else
            m_lines.push_back(std::move(text));
    }
    // A line of Windows-1252 text (made from the records' own bytes).
    void cp1252Line(std::string_view bytes)
    {
        // The bytes are Windows-1252 already; only for collected lines are they converted to
        // UTF-8.
        if (m_toBytes)
            m_bytes.append(bytes).append("\r\n");
        else
            m_lines.push_back(Cp1252ToUtf8(bytes));
    }
    void empty() { line({}); }
    void noDataFrame()
    {
        line(m + std::string(static_cast<std::size_t>(W), '_'));
        line(m + "Geen gegevens.");
    }
    void marginLine() { line(m); }
    // The rule is W underscores after the margin.
    std::string rule() const { return m + std::string(static_cast<std::size_t>(W), '_'); }
    bool business() const { return s.vehicle.business; }
    bool miles() const { return s.vehicle.miles; }

    // The record rows of the list: the rows its builder appended are not printed.
    std::vector<const ReportRow*> rows() const
    {
        std::vector<const ReportRow*> result;
        if (!s.list)
            return result;
        // recordRows is clamped: a negative count gives no rows and a count above the number of
        // rows gives all of them.
        const std::size_t count = std::min(static_cast<std::size_t>(std::max(s.list->recordRows, 0)), s.list->rows.size());
        result.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            result.push_back(&s.list->rows[i]);
        return result;
    }

    void heading()
    {
        line(TitleLine(m_layout, s.title));
        marginLine();
        std::string name = s.vehicleName;
        // Only an ASCII lowercase first letter is made uppercase; any other first character is
        // left as it is.
        if (!name.empty() && name[0] >= 'a' && name[0] <= 'z')
            name[0] = static_cast<char>(name[0] - 'a' + 'A');
        line(m + "Voertuig: " + name);
        line(m + "Kenteken: " + s.licencePlate);
        // The tax-office trip report leaves out the owner.
        if (!(s.kind == "KM_SPEC" && s.taxOfficeLayout))
            line(m + "Eigenaar: " + s.owner);
        marginLine();
        marginLine();
    }

    // Heading line(s), rule, empty line, rows, then empty, rule, empty.
    template <typename RowLine>
    void body(const std::vector<std::string>& headings, bool emptyAfterRule, const std::vector<const ReportRow*>& list,
              RowLine rowLine)
    {
        for (const std::string& h : headings)
            line(h);
        // emptyAfterRule decides whether an empty line separates the rule from the first row.
        line(rule());
        if (emptyAfterRule)
            empty();
        for (const ReportRow* row : list)
            line(rowLine(*row));
        empty();
        line(rule());
        empty();
    }

    void fuel()
    {
        // A second fuel adds a distance column before the full-tank mark and moves the later cells
        // up by one.
        const bool lpg = s.vehicle.secondFuel();
        const VehicleEnergy energy = s.vehicle.energy();
        // kWh units are wider than litre units.
        const std::string& consumption = s.consumptionHeader;
        const int wide = energy.electric() ? 3 : 0;
        // Narrow widths would make these negative; the columns then vanish.
        const int p = std::max(0, HalfEven((W - 72 - wide) / 2.0));
        const int q = std::max(0, HalfEven((W - 76 - wide) / 2.0));
        const int place = lpg ? q : p;
        std::string head = m + Left("Datum", 13) + Right(energy.quantityCaption(), 7) + Right("Bedrag", 12) +
                           Right(energy.pricePerUnit(), 9) + Right(miles() ? "Milage" : "Km-stand", 10) + Sp(2) +
                           Right(miles() ? "M's" : "Km's", 4) + " " + Right(consumption, 7 + wide) + " ";
        if (lpg)
            head += std::string(miles() ? "M-B " : "Km-B") + " Vol " + Left("Plaats", q) + Sp(2) + Left("Opmerking", q);
        else
            head += "Vol " + Left("Plaats", p) + Sp(2) + Left("Opmerking", p);
        float litres = 0.0f, amount = 0.0f, distance = 0.0f;
        // vol is the cell of the full-tank mark, 7 normally and 8 with the extra second-fuel cell;
        // place and remark follow it.
        const int vol = lpg ? 8 : 7;
        body({head}, true, rows(), [&](const ReportRow& r) {
            // Litres of petrol are not added to kWh.
            if (!(energy.electric() && r.icon == kRowIconPetrol))
                litres += ReadNumber(r.cell(1));
            amount += ReadNumber(r.cell(2));
            distance += ReadNumber(r.cell(5));
            // Petrol rows get "B" after their date text, so they stand out in the list.
            std::string text = m + Left(r.text + (r.icon == kRowIconPetrol ? "B" : ""), 13) + Right(r.cell(1), 7) +
                               Right(r.cell(2), 12) + Right(r.cell(3), 9) + Right(r.cell(4), 10) + Sp(2) +
                               Right(r.cell(5), 4) + Sp(2) + Right(r.cell(6), 6 + wide) + Sp(2);
            if (lpg)
                text += Right(r.cell(7), 3) + Sp(2);
            return text + Trimmed(r.cell(vol), kSpaces) + Sp(2) + Left(r.cell(vol + 1), place) + Sp(2) +
                   Cut(r.cell(vol + 2), place);
        });
        float c = t.consumption;
        // With a header per 100, the total figure is turned round: 20 becomes 100 / 20 = 5,00. A
        // total of 0 or less is left as it is.
        if (consumption.find("/100") != std::string::npos && c > 0.0f)
            c = 100.0f / c;
        line(m + "Totalen:" + Right(fixedText(litres, 2), 12) + Right(fixedText(amount, 2), 12) +
             Right(fixedText(distance, 0), 25) + Right(fixedText(c, 2), 8 + wide));
        if (FuelListWholeDistance())
            WholeDistanceNote();
    }

    // Whether the list went over the whole distance: its header says so.
    bool FuelListWholeDistance() const
    {
        constexpr std::size_t kConsumptionColumn = 6;
        // Only for energies where the petrol distance may be unknown; column 6 must exist and its
        // header end with kWholeDistanceSuffix.
        return s.vehicle.energy().petrolDistanceOptional() && s.list && s.list->columns.size() > kConsumptionColumn &&
               s.list->columns[kConsumptionColumn].header.ends_with(kWholeDistanceSuffix);
    }

    // The consumption goes over the whole distance: too long for a column
    // header, so a line of its own says it.
    void WholeDistanceNote()
    {
        empty();
        line(m + "Verbruik totaal: elektriciteit en benzine elk over de hele afstand (km's op benzine onbekend).");
    }

    void maintenance()
    {
        std::string head = m + (miles() ? "Datum        Bedrag    Milage  Omschrijving"
                                        : "Datum        Bedrag  Km-stand  Omschrijving");
        // Business vehicles get a Z/P column at the right end, and their description is narrower
        // by five characters.
        if (business())
            head += Sp(W - 46) + "Z/P";
        float sum = 0.0f;
        body({head}, true, rows(), [&](const ReportRow& r) {
            sum += ReadNumber(r.cell(1));
            std::string text = m + Left(r.text, 9) + Sp(2) + Right(r.cell(1), 8) + Sp(2) + Right(r.cell(2), 8) + Sp(2);
            // The description fills what remains of W after date, amount and reading (31
            // characters), less the Z/P column for business vehicles.
            if (business())
                return text + Left(r.cell(3), W - 36) + Sp(2) + zpOfCell(r, 4);
            return text + Left(r.cell(3), W - 31);
        });
        line(m + "Totaal:" + Right(fixedText(sum, 2), 12));
    }

    void misc()
    {
        std::string head = m + "Datum         Bedrag  Omschrijving";
        if (business())
            head += Sp(W - 37) + "Z/P";
        // Rows with the income icon add to income, all others to expenses.
        float expenses = 0.0f, income = 0.0f;
        body({head}, true, rows(), [&](const ReportRow& r) {
            (r.icon == kRowIconIncome ? income : expenses) += ReadNumber(r.cell(1));
            std::string text = m + Left(r.text, 9) + Sp(2) + Right(r.cell(1), 9) + Sp(2);
            if (business())
                return text + Left(r.cell(2), W - 27) + Sp(2) + zpOfCell(r, 3);
            return text + Left(r.cell(2), W - 22);
        });
        // Only business vehicles show income; it is printed with a plus when above 0, otherwise as
        // 0.
        if (business()) {
            line(m + "Totalen:");
            line(m + " Uitg.:" + Right(fixedText(expenses, 2), 13));
            line(m + " Ink. :" + Right(income > 0.0f ? "+" + fixedText(income, 2) : fixedText(0.0f, 2), 13));
        } else {
            line(m + "Totaal:" + Right(fixedText(expenses, 2), 13));
        }
    }

    // A description cut to its column with "..." when it is longer.
    static std::string Description(const std::string& text, int fits, int column, int cutTo, bool cutTrimmed)
    {
        const std::string trimmed = Trimmed(text, kSpaces);
        // The length test uses the trimmed text, but a fitting text is padded to `column`; a
        // longer one is cut to cutTo characters and gets "...", three fewer so it keeps its width:
        // W 80 with fits 27 and cutTo 24 gives 24 + 3 = 27.
        if (static_cast<int>(Utf8Length(trimmed)) <= fits)
            return Left(text, column);
        return Cut(cutTrimmed ? trimmed : text, cutTo) + "...";
    }

    void periodicTotals()
    {
        const float e = t.periodicExpenses;
        if (business()) {
            line(m + "Totalen:");
            line(m + " Uitgaven :" + Sp(W - 28) + Right(fixedText(e, 2), 12));
            // Income is held as a negative figure: 0 or less prints as its negation with a plus, a
            // positive figure as "?".
            line(m + " Inkomsten:" + Sp(W - 28) +
                 Right(t.periodicIncome <= 0.0f ? "+" + fixedText(0.0f - t.periodicIncome, 2) : std::string("?"), 12));
        } else {
            line(m + "Totaal:" + Sp(W - 19) + Right(fixedText(e, 2), 12));
        }
    }

    void periodicList(const std::vector<const ReportRow*>& list)
    {
        // The description width is W − 53 for business vehicles, which add Z/P, and W − 48
        // otherwise, matching the gap in the heading.
        const std::string head =
            business() ? m + "Omschrijving" + Sp(W - 58) + "Van       T/m   Tot.periode Tot.gevr.per.  Z/P"
                       : m + "Omschrijving" + Sp(W - 53) + "Van       T/m   Tot.periode Tot.gevr.per.";
        body({head}, true, list, [&](const ReportRow& r) {
            const std::string d = business() ? Description(r.text, W - 53, W - 53, W - 56, true)
                                             : Description(r.text, W - 48, W - 48, W - 51, true);
            std::string text = m + d + Sp(2) + Right(r.cell(1), 8) + Sp(2) + Right(r.cell(2), 8) + Sp(2) +
                               Right(r.cell(3), 12) + Sp(2) + Right(r.cell(4), 12) + Sp(2);
            return business() ? text + zpOfCell(r, 5) : text;
        });
        periodicTotals();
    }

    void periodicGrouped()
    {
        struct Group {
            std::string key;
            float sum = 0.0f;
        };
        const std::vector<const ReportRow*> list = rows();
        const auto meets = [](const ReportRow& r, const Group& g) {
            return EqualsIgnoreCase(Trimmed(r.text, kSpaces), Trimmed(g.key, kSpaces)) ||
                   (g.key == "AFSCHRIJVING" && r.icon == kRowIconDepreciation) ||
                   (g.key == "INTEREST" && r.icon == kRowIconInterest);
        };
        // Group 0 has an empty key, so rows whose trimmed text is empty join it and are never
        // printed as a group.
        std::vector<Group> groups(1);  // the hidden group of rows without a description
        // joined[i] is the group of list[i]; the two vectors stay in step.
        std::vector<std::size_t> joined;  // by row: the group it joined
        for (const ReportRow* r : list) {
            const float value = ReadNumber(r->cell(4));
            // Income counts negative in its group sum, so a sum below 0 prints as a plus amount.
            const float signedValue = r->icon == kRowIconIncome ? -value : value;
            std::size_t g = 0;
            // Groups are searched in the order they were made; a row joins the first it matches by
            // text, ignoring case and outer spaces, or by icon for depreciation and interest.
            while (g < groups.size() && !meets(*r, groups[g]))
                ++g;
            if (g == groups.size()) {
                // A new group takes its key from the icon for depreciation and interest, else from
                // the row text, and starts with this row's value.
                groups.push_back({r->icon == kRowIconDepreciation ? "AFSCHRIJVING"
                                  : r->icon == kRowIconInterest   ? "INTEREST"
                                                                  : r->text,
                                  signedValue});
            } else {
                groups[g].sum += signedValue;
            }
            joined.push_back(g);
        }
        // Only the hidden group means no row could be grouped, so the plain list is printed with
        // an error line instead.
        if (groups.size() == 1) {
            periodicList(list);
            line(m + "Foutmelding: Het detailoverzicht kon niet worden afgedrukt.");
            return;
        }
        line(business() ? m + "Omschrijving" + Sp(W - 60) + "Van" + Sp(7) + "T/m    Tot.periode  Tot.gevr.per.  Z/P"
                        : m + "Omschrijving" + Sp(W - 55) + "Van" + Sp(7) + "T/m    Tot.periode  Tot.gevr.per.");
        line(rule());
        empty();
        // k places the subtotal under the last amount column.
        const int k = business() ? W - 17 : W - 12;
        // Groups are printed in order of first appearance, each with its rows in list order and
        // then a subtotal.
        for (std::size_t g = 1; g < groups.size(); ++g) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (joined[i] != g)
                    continue;
                const ReportRow& r = *list[i];
                const std::string d = business() ? Description(r.text, W - 55, W - 55, W - 58, false)
                                                 : Description(r.text, W - 52, W - 50, W - 53, true);
                std::string text = m + d + Sp(2) + Right(r.cell(1), 8) + Sp(2) + Right(r.cell(2), 8) + Sp(2) +
                                   Right(r.cell(3), 13) + Sp(2) + Right(r.cell(4), 13) + Sp(2);
                line(business() ? text + zpOfCell(r, 5) : text);
            }
            const float sum = groups[g].sum;
            line(m + Sp(k) + std::string(12, '_'));
            // A negative sum shows as "+" with its absolute value.
            line(m + Sp(k) + Right(sum < 0.0f ? "+" + fixedText(-sum, 2) : fixedText(sum, 2), 12));
            empty();
        }
        empty();
        line(rule());
        empty();
        periodicTotals();
        // The double line ends the grouped report below the totals.
        line(m + Sp(k) + std::string(12, '='));
    }

    // A column of a trip report line: a cell right- or left-aligned in its
    // width, two spaces after it.
    struct TripColumn {
        int cell = 0;
        int width = 0;
        bool right = false;
    };

    // Lines of rows kept as their records' bytes, cell by cell as the list
    // makes them (whatever layout the list was built for).
    class KeptTripRows {
    public:
        // m_texts is set up for tax-office rows or not, as the list was built.
        KeptTripRows(bool taxOfficeRows, std::span<const TripColumn> columns, int lastCell)
            : m_texts(taxOfficeRows),
              m_columns(columns),
              m_lastCell(lastCell)
        {
            // m_columnsWidth starts at 1 for the space before the last cell and adds each column's
            // width plus its two spaces.
            for (const TripColumn& c : columns)
                m_columnsWidth += static_cast<std::size_t>(std::max(c.width, 0)) + 2;
        }
        // The line of `kept`, written at the start of `row` (which only
        // grows); texts() are then its cells.
        std::string_view put(std::string& row, const std::string& margin, const ReportRows::KeptRecord& kept)
        {
            m_texts.format(kept.bytes, kept.note);
            // Consecutive trips often share a date, so the date is converted to Windows-1252 only
            // when it changes.
            if (m_texts.dateText() != m_lastDate) {
                m_lastDate.assign(m_texts.dateText());
                m_dateText = Utf8ToCp1252(m_lastDate);
            }
            const std::string_view last = m_texts.cell(m_lastCell);
            // The length assumes every column writes exactly its width; the buffer grows to it but
            // never shrinks, so the returned view, not row.size(), marks the line.
            const std::size_t length = margin.size() + m_dateText.size() + m_columnsWidth + last.size();
            if (row.size() < length)
                row.resize(length);
            // Writing through the raw pointer puts each cell in place without an append per cell.
            char* out = row.data();
            out = std::copy(margin.begin(), margin.end(), out);
            out = std::copy(m_dateText.begin(), m_dateText.end(), out);
            for (const TripColumn& c : m_columns) {
                out = c.right ? PutRightTripCell(out, m_texts.cell(c.cell), c.width)
                              : m_texts.putLeft(out, c.cell, c.width);
                *out++ = ' ';
                *out++ = ' ';
            }
            *out++ = ' ';
            out = std::copy(last.begin(), last.end(), out);
            return std::string_view(row.data(), static_cast<std::size_t>(out - row.data()));
        }
        const TripRowTexts& texts() const { return m_texts; }

    private:
        TripRowTexts m_texts;
        std::span<const TripColumn> m_columns;
        int m_lastCell;
        std::size_t m_columnsWidth = 1;
        std::string m_dateText, m_lastDate;
    };

    // The line of every record row of a trip list: the margin, the date, the
    // columns and a space before the last cell. A year holds thousands of
    // trips, so rows the list kept as their records' bytes are put together
    // straight from them by `keptLine(line, record)` (which gives the line
    // it wrote), in Windows-1252, in one reused line, without a row each;
    // rows kept whole (UTF-8) the usual way, `wholeRow` seeing each. Both
    // give the same bytes in the file.
    template <typename KeptLine, typename WholeRow>
    void tripLines(std::span<const TripColumn> columns, int lastCell, KeptLine keptLine, WholeRow wholeRow)
    {
        if (!s.list)
            return;
        const ReportRows& list = s.list->rows;
        // The same clamp of recordRows as in rows().
        const std::size_t count = std::min(static_cast<std::size_t>(std::max(s.list->recordRows, 0)), list.size());
        std::size_t columnsWidth = 1;
        for (const TripColumn& c : columns)
            columnsWidth += static_cast<std::size_t>(std::max(c.width, 0)) + 2;
        // Room for every line at once: the date takes nine characters.
        if (m_toBytes)
            m_bytes.reserve(m_bytes.size() + count * (m.size() + 9 + columnsWidth + 3) + 4096);
        for (std::size_t i = 0; i < count; ++i) {
            // Only lists that keep their trip files can give kept records; other rows are laid out
            // from their UTF-8 cells.
            const std::optional<ReportRows::KeptRecord> kept = s.list->tripRecords ? list.keptRecord(i) : std::nullopt;
            if (!kept) {
                const ReportRow& row = list[i];
                // m_row is reused for every row, as the kept path writes into it too.
                m_row.assign(m).append(row.text);
                for (const TripColumn& c : columns) {
                    c.right ? AppendRight(m_row, row.cell(c.cell), c.width) : AppendLeft(m_row, row.cell(c.cell), c.width);
                    m_row.append(2, ' ');
                }
                m_row.append(" ").append(row.cell(lastCell));
                // wholeRow sees each row before its line goes out, so totals add up row by row on
                // both paths.
                wholeRow(row);
                line(m_row);
                continue;
            }
            // The kept line is already Windows-1252, so it goes through cp1252Line.
            cp1252Line(keptLine(m_row, *kept));
        }
    }

    // The distances below a trip report: one decimal for all when one has a fraction.
    void tripsDetailed()
    {
        // The five free columns share W − 71: from, to and remarks get a sixth each, route and
        // address half of the rest. W 125 gives r 54, a 9 and b HalfEven(13,5) = 14.
        const int r = W - 71;
        const int a = r / 6;
        const int b = HalfEven((r - 3 * a) / 2.0);
        std::string head = m + (miles() ? "Datum       Begin-    Eind-    M's  " : "Datum       Begin-    Eind-   Km's  ") +
                           "EUR" + (miles() ? "/M      Bedrag  Van" : "/km     Bedrag  Van") + Sp(a - 1) + "Naar" +
                           Sp(a - 2) + "Route" + Sp(b - 3) + "Adres" + Sp(b - 3) +
                           (a > 10 ? "Opmerkingen" + Sp(a - 9) : "Opm." + Sp(a - 2)) + "Z/P";
        const std::string second = m + Left("            stand     stand", 125);
        float expenses = 0.0f, income = 0.0f;
        line(head);
        line(second);
        line(rule());
        empty();
        // Cells 1 to 10 follow the heading's columns in order; cell 11, the Z/P mark, comes after
        // a space without padding.
        const TripColumn columns[] = {{1, 8, true}, {2, 8, true}, {3, 5, true},  {4, 6, true},  {5, 9, true},
                                      {6, a, false}, {7, a, false}, {8, b, false}, {9, b, false}, {10, a, false}};
        constexpr int lastCell = 11;
        KeptTripRows kept(s.list && s.list->taxOfficeRows, columns, lastCell);
        // Kept rows take their amount and income icon from the parsed record; whole rows read cell
        // 5, the amount column.
        const auto keptLine = [&](std::string& row, const ReportRows::KeptRecord& record) {
            const std::string_view line = kept.put(row, m, record);
            (kept.texts().icon() == kRowIconIncome ? income : expenses) += kept.texts().amount();
            return line;
        };
        tripLines(columns, lastCell, keptLine, [&](const ReportRow& row) {
            (row.icon == kRowIconIncome ? income : expenses) += ReadNumber(row.cell(5));
        });
        empty();
        line(rule());
        empty();
        line(m + "Totalen:");
        line(m + " Uitg. : EUR" + Right(fixedText(expenses, 2), 10));
        line(m + " Ink.  : EUR" + Right("+" + fixedText(income, 2), 10));
        empty();
        const float distances[3] = {t.businessDistance, t.privateDistance, t.totalDistance};
        // If any of the three distances has a fraction, all three get one decimal.
        bool whole = true;
        for (float d : distances)
            whole = whole && d == std::trunc(d);
        const char* labels[3] = {"Km's Z : ", "Km's P : ", "Totaal : "};
        const char* mileLabels[3] = {" M's Z : ", " M's P : ", " Totaal: "};
        for (int i = 0; i < 3; ++i)
            line(m + (miles() ? mileLabels[i] : labels[i]) + Right(fixedText(distances[i], whole ? 0 : 1), 13));
    }

    void tripsTaxOffice()
    {
        // W − 43 is shared over four free columns: from and to get a fifth each, route and address
        // half of the rest; W 100 gives a 11 and b HalfEven(17,5) = 18.
        const int r = W - 43;
        const int a = r / 5;
        const int b = HalfEven((r - 2 * a) / 2.0);
        line(m + "Datum    Ritnr  Begin-   Eind-  Van" + Sp(a - 1) + "Naar" + Sp(a - 2) + "Route" + Sp(b - 3) + "Adres" +
             Sp(b - 3) + "Z/P");
        line(m + Left("                stand    stand", 124));
        line(rule());
        TaxOfficeTripLine rowLine(m, a, b);
        // Without a list, a report to be made from files walks the trip files itself and returns,
        // as that walk writes its own figures.
        if (s.tripsFromFiles && !s.list) {
            tripsTaxOfficeFromFiles(rowLine);
            return;
        }
        const TripColumn columns[] = {{1, 5, true},  {2, 6, true},  {3, 6, true},
                                      {4, a, false}, {5, a, false}, {6, b, false}, {7, b, false}};
        constexpr int lastCell = 8;
        // The line a report made straight from the trip files writes, when
        // the list holds the rows of this layout.
        const bool taxOfficeRows = s.list && s.list->taxOfficeRows;
        KeptTripRows kept(taxOfficeRows, columns, lastCell);
        tripLines(
            columns, lastCell,
            [&](std::string& row, const ReportRows::KeptRecord& record) {
                // When the list was not built for this layout, the kept record is laid out cell by
                // cell like any other.
                if (!taxOfficeRows)
                    return kept.put(row, m, record);
                // With tax-office rows TaxOfficeTripLine writes the line as the from-files path
                // does, so both give the same bytes.
                row.clear();
                rowLine.append(row, record.bytes, TripFigures::read(record.bytes), record.note);
                // The line end comes with the line.
                return std::string_view(row).substr(0, row.size() - 2);
            },
            [](const ReportRow&) {});
        // The figures come from FetchTextReportTotals here, and from the walk in the from-files
        // path.
        tripsTaxOfficeFigures(t);
    }

    // The rows and the figures below them in one walk over the trip files;
    // without rows the report is the frame of one without data.
    void tripsTaxOfficeFromFiles(TaxOfficeTripLine& rowLine)
    {
        std::string lines;
        // In bytes mode the walk appends straight into the report's bytes; for collected lines it
        // writes into a local buffer that is split afterwards.
        std::string& into = m_toBytes ? m_bytes : lines;
        TripLinesSpill spill;
        // When writing to a file, the walk can hand over pieces as it goes, so only part of a long
        // report is held.
        if (m_file)
            spill = [this](std::string_view piece) { m_file->write(piece); };
        const TaxOfficeTripWalk walk =
            AppendTaxOfficeTripLines(into, s.vehicle.calc, s.period, rowLine, ReportsTripBreaks(s), spill);
        // A walk error is reported through the callback when there is one; the report is still
        // finished with the rows that were read.
        if (!walk.error.empty() && s.unreadableTripFile)
            s.unreadableTripFile(walk.error);
        if (walk.rows == 0) {
            // No rows: everything after the heading is dropped and the report becomes the no-data
            // frame, as for a source without data.
            if (m_toBytes)
                m_bytes.resize(m_afterHeading);
            else
                m_lines.resize(m_afterHeading);
            noDataFrame();
            return;
        }
        // Lines asked for one by one (not the file's bytes) are made of them.
        for (std::size_t from = 0; from < lines.size();) {
            // Each line of the buffer ends with CR LF and is passed without it; in bytes mode the
            // buffer is empty and the loop does nothing.
            const std::size_t lineEnd = lines.find("\r\n", from);
            cp1252Line(std::string_view(lines).substr(from, lineEnd - from));
            from = lineEnd + 2;
        }
        TextReportTotals figures;
        figures.businessDistance = walk.businessDistance;
        figures.privateDistance = walk.privateDistance;
        figures.totalDistance = walk.totalDistance;
        figures.breaks = walk.breaks;
        tripsTaxOfficeFigures(figures);
    }

    void tripsTaxOfficeFigures(const TextReportTotals& figures)
    {
        empty();
        empty();
        if (miles()) {
            line(m + "Gespecificeerde mijlen:");
            line(m + std::string(23, '_'));
        } else {
            line(m + "Gespecificeerde kilometers:");
            line(m + std::string(27, '_'));
        }
        // Distances are shown as whole numbers rounded down.
        const auto whole = [](float d) { return std::to_string(static_cast<long long>(std::floor(d))); };
        line(m + "Zakelijk: " + Right(whole(figures.businessDistance), 13));
        line(m + "Privé:    " + Right(whole(figures.privateDistance), 13));
        line(m + "Totaal:   " + Right(whole(figures.totalDistance), 13));
        // The breaks section appears only when breaks were counted, for tax-office reports of
        // addition-limit years.
        if (!figures.breaks)
            return;
        // The closing trip log: where a trip does not start at the end of the one before.
        const float gap = TripBreakDistance(*figures.breaks);
        empty();
        line(m + "Onderbrekingen in de kilometerstanden:");
        line(m + std::string(38, '_'));
        line(m + "Aantal:   " + Right(std::to_string(figures.breaks->size()), 13));
        // The break distance shows one decimal only when it has a fraction.
        line(m + "Afstand:  " + Right(fixedText(gap, gap == std::trunc(gap) ? 0 : 1), 13));
    }

    // --- Totals ---------------------------------------------------------------

    std::string v(std::string_view name) const { return s.totals ? s.totals->label(name) : std::string(); }
    // Amounts are prefixed with "EUR " and right-aligned in n characters.
    static std::string Money(const std::string& value, int n) { return "EUR " + Right(value, n); }

    void sectionEnd()
    {
        marginLine();
        marginLine();
    }

    void totalsBody()
    {
        // A main consumption of "onbekend" drops the units of the main consumption lines.
        const bool unknownMain = v("lblMainFuelValVerbruik") == "onbekend";
        const std::string distanceLabel = miles() ? "Mijlen      : " : "Kilometers  : ";
        const VehicleEnergy energy = s.vehicle.energy();
        const std::string u1 = miles() ? " M" : " km";
        const auto u2Of = [&](int kind) { return " " + energy.distancePerUnit(kind); };
        const auto u3Of = [&](int kind) {
            const std::string u = " " + energy.unitPer100(kind);
            return miles() && !energy.isFuelKindElectric(kind) ? u + " " : u;
        };
        const auto quantityLabel = [&](int kind) { return Left(energy.quantityCaption(kind), 12) + ": "; };
        const auto quantityUnit = [&](int kind) { return energy.isFuelKindElectric(kind) ? " kWh" : " ltr"; };
        const std::string u2 = u2Of(0), u3 = u3Of(0);
        // A value of "onbekend" gets no unit.
        const auto unit = [](const std::string& value, const std::string& suffix) {
            return value == "onbekend" ? std::string() : suffix;
        };
        // The second column starts where it starts for litres, however long the main unit.
        const auto gap = [](int spaces, const std::string& mainUnit, std::size_t litreUnit) {
            // The spaces are reduced by the main unit's length and raised by the litre unit's, so
            // the second column stays where it is for litres: 10 spaces with a 5-character unit
            // and litre width 5, 8 with a 7-character unit.
            return Sp(spaces - static_cast<int>(Utf8Length(mainUnit)) + static_cast<int>(litreUnit));
        };
        if (!s.vehicle.secondFuel()) {
            line(m + energy.energyName(0));
            line(rule());
            empty();
            line(m + quantityLabel(0) + Right(v("lblMainFuelValLiters"), 14) + quantityUnit(0));
            line(m + "Kosten      : " + Money(v("lblMainFuelValKosten"), 10));
            line(m + distanceLabel + Right(v("lblMainFuelValKilometers"), 14) +
                 unit(v("lblMainFuelValKilometers"), u1));
            line(m + "Verbruik    : " + Right(v("lblMainFuelValVerbruik"), 14) + unit(v("lblMainFuelValVerbruik"), u2));
            line(m + "Verbruik    : " + Right(v("lblMainFuelValVerbruikL100km"), 14) + (unknownMain ? "" : u3));
        } else {
            const bool unknownSub = v("lblSubFuelValVerbruik") == "onbekend";
            // In miles some units are one character wider, so the gaps grow by one.
            const int extra = miles() ? 1 : 0;
            // An unknown main consumption prints five spaces in place of its unit, and the gap
            // then counts a unit of 5.
            const std::string main2 = unknownMain ? Sp(5) : u2, main3 = unknownMain ? Sp(5) : u3;
            const std::size_t litre2 = unknownMain ? 5 : (miles() ? 4 : 5), litre3 = unknownMain ? 5 : 8;
            line(m + Left(energy.energyName(0), 43) + energy.energyName(1));
            line(rule());
            empty();
            line(m + quantityLabel(0) + Right(v("lblMainFuelValLiters"), 14) + quantityUnit(0) + Sp(11) +
                 quantityLabel(1) + Right(v("lblSubFuelValLiters"), 14) + quantityUnit(1));
            line(m + "Kosten      : " + Money(v("lblMainFuelValKosten"), 10) + Sp(15) + "Kosten      : " +
                 Money(v("lblSubFuelValKosten"), 10));
            const std::string mainKm = v("lblMainFuelValKilometers");
            line(m + distanceLabel + Right(mainKm, 14) + (mainKm == "onbekend" ? Sp(3) : u1) + Sp(12 + extra) +
                 distanceLabel + Right(v("lblSubFuelValKilometers"), 14) + unit(v("lblSubFuelValKilometers"), u1));
            line(m + "Verbruik    : " + Right(v("lblMainFuelValVerbruik"), 14) + main2 +
                 gap(10 + extra, main2, litre2) + "Verbruik    : " + Right(v("lblSubFuelValVerbruik"), 14) +
                 (unknownSub ? "" : u2Of(1)));
            line(m + "Verbruik    : " + Right(v("lblMainFuelValVerbruikL100km"), 14) + main3 +
                 gap(10 + extra, main3, litre3) + "Verbruik    : " + Right(v("lblSubFuelValVerbruikL100km"), 14) +
                 (unknownSub ? "" : u3Of(1)));
            // The whole-distance note is added only with a second fuel and when the totals say so.
            if (s.totals && s.totals->wholeDistance)
                WholeDistanceNote();
        }
        sectionEnd();

        // Business vehicles get the split into business and private costs, with income and
        // results; the others a single cost list.
        if (business())
            businessCosts(distanceLabel);
        else
            privateCosts();
        sectionEnd();

        line(m + (miles() ? "Kosten per mijl" : "Kosten per kilometer"));
        line(rule());
        empty();
        const auto perDistance = [&](const std::string& label, std::string_view name) {
            const std::string value = v(name);
            // An unknown cost per distance keeps its column but has no currency.
            line(m + label + (value == "onbekend" ? Right("onbekend", 14) : Money(value, 10)));
        };
        perDistance(Left(s.vehicle.energy().shortName(), 12) + ": ", "lblKostenPerKilometerValMainFuel");
        if (s.vehicle.secondFuel())
            perDistance(Left(s.vehicle.energy().energyName(1), 12) + ": ", "lblKostenPerKilometerValSubFuel");
        perDistance("Alle kosten : ", "lblKostenPerKilometerValAlleKosten");
    }

    // label + expenses + income + result; without income the result keeps its column.
    void gridLine(const std::string& label, const std::string& expenses, const std::optional<std::string>& income,
                  const std::string& result)
    {
        // Without income, 28 spaces stand in for its 7 + 4 + 10 + 7 characters, so the result
        // stays in its column.
        line(m + label + Money(expenses, 10) +
             (income ? Sp(7) + Money(*income, 10) + Sp(7) : Sp(28)) + Money(result, 11));
    }

    void businessCosts(const std::string& distanceLabel)
    {
        const std::string interpretation = s.totals ? s.totals->interpretFuelCostsAs : std::string();
        // The fuel lines show figures only in the section the fuel costs are interpreted as; the
        // other section shows "-".
        const bool fuelBusiness = interpretation == "Business";
        const bool fuelPrivate = interpretation == "Prive";
        line(m + "Zakelijk:           Uitgaven            Inkomsten             Resultaat");
        line(rule());
        empty();
        gridLine("Brandstof   : ", fuelBusiness ? v("lblZakelijkValBrandstof") : "-", std::nullopt,
                 fuelBusiness ? v("lblZakelijkValResBrandstof") : "-");
        gridLine("Onderhoud   : ", v("lblZakelijkValOnderhoud"), std::nullopt, v("lblZakelijkValResOnderhoud"));
        gridLine("Diversen    : ", v("lblZakelijkValDiversen"), v("lblZakelijkValInkDiversen"),
                 v("lblZakelijkValResDiversen"));
        // Periodic costs here leave out interest and depreciation, which get their own lines;
        // their result is income less these costs.
        const float p = ReadNumber(v("lblZakelijkValPeriodiek")) - t.interest - t.depreciation;
        const float j = ReadNumber(v("lblZakelijkValInkPeriodiek"));
        gridLine("Periodiek   : ", fixedText(p, 2), v("lblZakelijkValInkPeriodiek"), fixedText(j - p, 2));
        gridLine("Km-spec.    : ", v("lblZakelijkValKmSpec"), v("lblZakelijkValInkKmSpec"), v("lblZakelijkValResKmSpec"));
        // Interest and depreciation are costs only, so their result is their negation, or 0,00
        // when they are 0 or less.
        const auto negative = [](float value) { return value > 0.0f ? "-" + fixedText(value, 2) : fixedText(0.0f, 2); };
        gridLine("Rente       : ", fixedText(t.interest, 2), std::nullopt, negative(t.interest));
        gridLine("Afschrijving: ", fixedText(t.depreciation, 2), std::nullopt, negative(t.depreciation));
        gridLine("Totaal      : ", v("lblZakelijkValTotaal"), v("lblZakelijkValInkTotaal"), v("lblZakelijkValResTotaal"));
        sectionEnd();

        line(m + "Privé:              Uitgaven            Inkomsten             Resultaat");
        line(rule());
        empty();
        gridLine("Brandstof   : ", fuelPrivate ? v("lblKostenValBrandstof") : "-", std::nullopt,
                 fuelPrivate ? v("lblNietZakelijkValResBrandstof") : "-");
        gridLine("Onderhoud   : ", v("lblKostenValOnderhoud"), std::nullopt, v("lblNietZakelijkValResOnderhoud"));
        gridLine("Diversen    : ", v("lblKostenValDiversen"), v("lblNietZakelijkValInkDiversen"),
                 v("lblNietZakelijkValResDiversen"));
        gridLine("Periodiek   : ", v("lblKostenValPeriodiek"), v("lblNietZakelijkValInkPeriodiek"),
                 v("lblNietZakelijkValResPeriodiek"));
        gridLine("Km-spec.    : ", v("lblKostenValKmSpec"), v("lblNietZakelijkValInkKmSpec"),
                 v("lblNietZakelijkValResKmSpec"));
        gridLine("Totaal      : ", v("lblKostenValTotaal"), v("lblNietZakelijkValInkTotaal"),
                 v("lblNietZakelijkValResTotaal"));
        sectionEnd();

        line(m + distanceLabel);
        line(rule());
        empty();
        const auto distance = [&](const std::string& label, std::string_view name) {
            line(m + label + Right(v(name), 14));
        };
        distance("Woon-werk   : ", "lblTotalenValKmWW");
        empty();
        distance("Privé       : ", "lblTotalenValKilometers");
        distance("Zakelijk    : ", "lblTotalenValKilometersZakelijk");
        distance("Totaal      : ", "lblKilometersValTotaal");
        empty();
        // The refuel distance label is cut or padded to 12 characters to line up with the other
        // labels.
        distance(Left(s.vehicle.energy().refuelDistanceShort(), 12) + ": ", "lblKilometersValTankbeurt");
        distance("Niet gesp.  : ", "lblKilometersValUnspecified");
    }

    void privateCosts()
    {
        line(m + "Kosten");
        line(rule());
        empty();
        const auto money = [&](const char* label, const std::string& value) { line(m + label + Money(value, 10)); };
        money("Brandstof   : ", v("lblValBrandstofKostenNietZakelijk"));
        money("Onderhoud   : ", v("lblValOnderhoudKostenNietZakelijk"));
        money("Diversen    : ", v("lblValDiversenKostenNietZakelijk"));
        // As for business vehicles, interest and depreciation are taken out of the periodic costs
        // and shown on their own lines.
        money("Periodiek   : ",
              fixedText(ReadNumber(v("lblValPeriodiekKostenNietZakelijk")) - t.interest - t.depreciation, 2));
        money("Rente       : ", fixedText(t.interest, 2));
        money("Afschrijving: ", fixedText(t.depreciation, 2));
        money("Km-spec.    : ", v("lblValKmSpecKostenNietZakelijk"));
        money("Totaal      : ", v("lblValTotaalKostenNietZakelijk"));
    }

    const TextReportSource& s;
    const TextReportTotals& t;
    const int W;
    const std::string m;
    TextLayout m_layout;
    std::vector<std::string> m_lines;
    bool m_toBytes = false;
    std::string m_bytes;
    // Where the bytes go as they are made, when they go to a file.
    AtomicFileWriter* m_file = nullptr;
    std::string m_row;  // the line being put together
    // Where the heading ends, in bytes or lines.
    std::size_t m_afterHeading = 0;
};

}  // namespace

TextReportTotals FetchTextReportTotals(const TextReportSource& source)
{
    TextReportTotals totals;
    // Without data every figure keeps its default.
    if (source.noData)
        return totals;
    const DateRecord& begin = source.period.begin;
    const DateRecord& end = source.period.end;
    const std::string& kind = source.kind;
    // Only the files of the figures asked for are read.
    VehicleRecords records(source.vehicle.calc);
    if (kind == "FUEL") {
        // Consumption of fuel kind 0, the main fuel.
        totals.consumption = Consumption(records, begin, end, 0).value;
    } else if (kind == "PERIOD") {
        totals.periodicExpenses = PeriodicCostSum(records, begin, end, false, kScopeAll).value;
        totals.depreciation = DepreciationSum(records, begin, end);
        totals.interest = InterestSum(records, begin, end);
        // The periodic expenses include depreciation and interest, as periodicTotals prints them
        // as one figure.
        totals.periodicExpenses = totals.periodicExpenses + totals.depreciation + totals.interest;
        // Income is fetched only for business vehicles, the only ones that print it.
        if (source.vehicle.business)
            totals.periodicIncome = PeriodicCostSum(records, begin, end, true, kScopeAll).value;
    } else if (kind == "TOTAL") {
        totals.interest = InterestSum(records, begin, end);
        totals.depreciation = DepreciationSum(records, begin, end);
    } else if (kind == "KM_SPEC") {
        // Made with the rows, in the same walk over the trip files.
        if (source.tripsFromFiles && !source.list)
            return totals;
        // The trip list keeps the files it was built from.
        VehicleRecords& trips = source.list && source.list->tripRecords ? *source.list->tripRecords : records;
        const std::int16_t scopes[] = {kScopeBusiness, kScopePrivate, kScopeAll};
        float distances[3] = {};
        // One call gives the three scopes, in the order of `scopes`.
        TripDistances(trips, begin, end, scopes, distances);
        totals.businessDistance = distances[0];
        totals.privateDistance = distances[1];
        totals.totalDistance = distances[2];
        // Breaks are looked for only when the report will print them.
        if (ReportsTripBreaks(source))
            totals.breaks = FindTripBreaks(trips, begin, end);
    }
    return totals;
}

std::vector<std::string> TextReportLines(const TextReportSource& source, const TextLayout& layout,
                                         const TextReportTotals& totals)
{
    return Writer(source, layout, totals).run();
}

std::string TextReportBytes(const TextReportSource& source, const TextLayout& layout, const TextReportTotals& totals)
{
    return Writer(source, layout, totals).runToBytes();
}

std::string TripReportWidthMessage(bool toFile)
{
    const std::string problem = "De selectie van kilometerspecificaties kan niet worden afgedrukt omdat het "
                                "toegestane aantal tekens per regel onvoldoende is.\r\n\r\nOplossingen:\r\n";
    if (toFile)
        return problem + "-Zet \"Tekens per regel\" op minimaal 100\r\n-Of vink \"Afdrukken naar bestand\" uit "
                         "en kies de afdrukrichting Liggend";
    return problem + "-Stel een groter aantal tekens per regel in (minimaal 100)\r\n-Zorg dat de afdrukrichting op "
                     "Liggend staat";
}

namespace {

// Whether a report of `kind` fits `layout`; false after the message.
bool TextReportLayoutFits(std::string_view kind, const TextLayout& layout, bool toFile)
{
    // Only the trip report has a minimum width, 100 characters.
    if (kind != "KM_SPEC" || layout.width >= 100)
        return true;
    // The message is shown here, so callers only act on the false.
    ShowMessage(TripReportWidthMessage(toFile), kButtonsOk, kIconQuestion);
    return false;
}

}  // namespace

bool TextReportWidthFits(std::string_view kind, bool toFile, bool landscape)
{
    // Other kinds return at once without reading the layout settings.
    return kind != "KM_SPEC" || TextReportLayoutFits(kind, ResolveTextLayout(toFile, landscape), toFile);
}

std::optional<std::vector<std::string>> ComposeTextReport(const TextReportSource& source, bool toFile, bool landscape)
{
    // The settings and the vehicle configuration are read once for the whole report.
    const IniReadCache settingsReadOnce;
    const TextLayout layout = ResolveTextLayout(toFile, landscape);
    // A refused layout gives no report at all.
    if (!TextReportLayoutFits(source.kind, layout, toFile))
        return std::nullopt;
    // Totals are fetched after the layout check, so a refused report reads no records.
    return TextReportLines(source, layout, FetchTextReportTotals(source));
}

std::optional<std::string> ComposeTextReportBytes(const TextReportSource& source, bool toFile, bool landscape)
{
    const IniReadCache settingsReadOnce;
    const TextLayout layout = ResolveTextLayout(toFile, landscape);
    if (!TextReportLayoutFits(source.kind, layout, toFile))
        return std::nullopt;
    return TextReportBytes(source, layout, FetchTextReportTotals(source));
}

bool WriteTextReport(const std::filesystem::path& path, bool toFile, bool landscape, const TextReportSource& source)
{
    // The settings and the vehicle configuration are read once for the whole report.
    const IniReadCache settingsReadOnce;
    std::error_code ec;
    // A folder (or anything else that is not a file) in the way is never replaced.
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    // A status error leaves a status that does not exist, so a path that cannot be examined is
    // treated as absent and any failure comes from the writer.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        ShowMessage(OverwriteMessage(path.string()), kButtonsOk, kIconInformation);
        return false;
    }
    const TextLayout layout = ResolveTextLayout(toFile, landscape);
    // The width is checked after the path, so a folder in the way is reported first.
    if (!TextReportLayoutFits(source.kind, layout, toFile))
        return false;
    // Output the user can make again: replaced atomically, but not waited
    // for on the disk (the user's record files are). A file that cannot be
    // made is still told of after the report, as when it was made first.
    AtomicFileWriter file(path, Durability::Unflushed);
    // The report is streamed into the file while it is made; a failure of the file shows only at
    // finish.
    Writer(source, layout, FetchTextReportTotals(source)).runToFile(file);
    int errorNumber = 0;
    // finish replaces the file only when it is complete; its error number goes into the message.
    if (!file.finish(nullptr, &errorNumber)) {
        ShowMessage(OverwriteMessage(path.string(), errorNumber), kButtonsOk, kIconInformation);
        return false;
    }
    return true;
}

}  // namespace odavo
