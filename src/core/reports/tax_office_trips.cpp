#include "reports/tax_office_trips.h"

#include "calc/period_calculations.h"
#include "calc/vehicle_records.h"
#include "foundation/cp1252.h"
#include "foundation/numbers.h"
#include "reports/trip_cells.h"
#include "store/trip_record.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

namespace odavo {
namespace {

char* PutTaxOfficeGap(char* out)
{
    out[0] = ' ';
    out[1] = ' ';
    return out + 2;
}

// The columns of a line: trip number, begin, end, from, to, route, address
// (each followed by two spaces), a space, the "Z/P" cell and the line end.
constexpr std::size_t kTripNumberWidth = 5;
constexpr std::size_t kReadingWidth = 6;

}  // namespace

TaxOfficeTripLine::TaxOfficeTripLine(std::string margin, int narrow, int wide)
    : m_margin(std::move(margin)),
      m_narrow(static_cast<std::size_t>(std::max(narrow, 0))),
      m_wide(static_cast<std::size_t>(std::max(wide, 0)))
{
}

std::size_t TaxOfficeTripLine::lengthAfterDate() const
{
    return kTripNumberWidth + 2 * kReadingWidth + 2 * m_narrow + 2 * m_wide + 7 * 2 + 4;
}

std::size_t TaxOfficeTripLine::usualLength() const
{
    constexpr std::size_t kUsualDateLength = 9;
    return m_margin.size() + kUsualDateLength + lengthAfterDate();
}

void TaxOfficeTripLine::makeDate(const DateRecord& date)
{
    const auto text = [this](int day, const DateRecord& of) {
        return Utf8ToCp1252(m_dateTexts(day, of.month, ExpandYear(of.year)));
    };
    // Dates of two-digit fields are all written alike, whatever the day.
    const int shortYear = ShortYear(ExpandYear(date.year));
    const bool twoDigitDay =
        date.day >= 0 && date.day <= 99 && date.month >= 1 && date.month <= 12 && shortYear >= 0 && shortYear <= 99;
    if (twoDigitDay && date.month == m_templateMonth.month && date.year == m_templateMonth.year &&
        m_dayAt != std::string::npos) {
        m_date[m_dayAt] = static_cast<char>('0' + date.day / 10);
        m_date[m_dayAt + 1] = static_cast<char>('0' + date.day % 10);
        return;
    }
    m_date = text(date.day, date);
    // Where the day's digits are: the one place where the 10th and the 27th
    // of the month differ.
    m_templateMonth = date;
    m_dayAt = std::string::npos;
    if (!twoDigitDay)
        return;
    const std::string tenth = text(10, date), other = text(27, date);
    if (tenth.size() != m_date.size() || other.size() != m_date.size())
        return;
    const std::size_t at =
        static_cast<std::size_t>(std::mismatch(tenth.begin(), tenth.end(), other.begin()).first - tenth.begin());
    if (tenth.compare(at, 2, "10") == 0 && other.compare(at, 2, "27") == 0 &&
        tenth.compare(at + 2, std::string::npos, other, at + 2, std::string::npos) == 0)
        m_dayAt = at;
}

std::size_t TaxOfficeTripLine::prepare(const TripFigures& trip)
{
    const DateRecord& date = trip.date;
    if (date.day != m_lastDate.day || date.month != m_lastDate.month || date.year != m_lastDate.year) {
        makeDate(date);
        m_lastDate = date;
        if (m_date.size() <= sizeof m_dateBytes)
            std::memcpy(m_dateBytes, m_date.data(), m_date.size());
    }
    return m_margin.size() + m_date.size() + lengthAfterDate();
}

// The reading and text cells are built into each of their places in the
// line, so that the processor foresees the tests of each column on their own:
// a trip's begin reading is mostly the end just written, its end reading
// seldom; the from field is mostly filled, an address often left empty.
// Shared by all columns, those tests were missed several times a line.
[[gnu::always_inline]] inline char* TaxOfficeTripLine::putReading(char* out, std::int32_t reading,
                                                                  std::int16_t decimals)
{
    static_assert(sizeof m_lastReadingText >= kReadingWidth);
    if (reading == m_lastReading && decimals == m_lastDecimals) {
        std::memcpy(out, m_lastReadingText, kReadingWidth);
        return out + kReadingWidth;
    }
    m_lastReading = reading;
    m_lastDecimals = decimals;
    if (reading < 0) {
        PutWholeTripReadingRight(m_lastReadingText, reading, decimals, kReadingWidth);
        std::memcpy(out, m_lastReadingText, kReadingWidth);
        return out + kReadingWidth;
    }
    // Written into the line and kept for the next one alike, by pairs of
    // digits from the right: reading back bytes just written one by one
    // would wait for them to reach the cache. Of a longer number the last
    // six digits show, zeros included.
    constexpr std::uint32_t kShown = 1000000;
    static_assert(kReadingWidth == 6);
    const std::uint32_t whole = static_cast<std::uint32_t>(decimals == 1 ? reading / 10 : reading);
    const auto putPair = [&](std::size_t at, std::uint32_t twoDigits) {
        const char* pair = number_detail::kDigitPairs + 2 * twoDigits;
        std::memcpy(out + at, pair, 2);
        std::memcpy(m_lastReadingText + at, pair, 2);
    };
    if (whole >= kShown) {
        const std::uint32_t shown = whole % kShown;
        putPair(0, shown / 10000);
        putPair(2, shown / 100 % 100);
        putPair(4, shown % 100);
        return out + kReadingWidth;
    }
    std::memcpy(out, "      ", kReadingWidth);
    std::memcpy(m_lastReadingText, "      ", kReadingWidth);
    std::size_t at = kReadingWidth;
    std::uint32_t rest = whole;
    for (; rest >= 10; rest /= 100) {
        at -= 2;
        putPair(at, rest % 100);
        if (rest < 100) {
            rest = 0;
            break;
        }
    }
    // The first digit of an odd count (or the only one, also a 0).
    if (rest != 0 || at == kReadingWidth) {
        --at;
        out[at] = m_lastReadingText[at] = static_cast<char>('0' + rest);
    }
    return out + kReadingWidth;
}

[[gnu::always_inline]] inline char* TaxOfficeTripLine::putTextCell(char* out, std::string_view record,
                                                                   std::size_t at, std::size_t width, bool route)
{
    // The usual cell of an A4 line: a text that starts the field, 8 to 32
    // columns wide, no NUL among them. Its words are looked at together
    // and copied without a test each (the last one overlapping the one
    // before); the rest goes the general way.
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighBits = 0x8080808080808080ull;
    const auto hasNul = [](std::uint64_t word) { return (word - kOnes) & ~word & kHighBits; };
    const unsigned char first = record.size() >= at + kTripTextLength ? static_cast<unsigned char>(record[at]) : 0;
    if (first > ' ' && first != '<' && !(route && first == 'S') && width >= 8 && width <= 32) {
        const char* const from = record.data() + at;
        std::uint64_t a, b, c, last;
        std::memcpy(&a, from, 8);
        std::memcpy(&b, from + 8, 8);
        std::memcpy(&c, from + 16, 8);
        std::memcpy(&last, from + width - 8, 8);
        const bool second = width > 16, third = width > 24;
        if ((hasNul(a) | hasNul(last) | (second ? hasNul(b) : 0) | (third ? hasNul(c) : 0)) == 0) {
            std::memcpy(out, &a, 8);
            if (second)
                std::memcpy(out + 8, &b, 8);
            if (third)
                std::memcpy(out + 16, &c, 8);
            std::memcpy(out + width - 8, &last, 8);
            return out + width;
        }
    }
    return putOtherTextCell(out, record, at, width, route);
}

char* TaxOfficeTripLine::putOtherTextCell(char* out, std::string_view record, std::size_t at, std::size_t width,
                                          bool route)
{
    const unsigned char first = record.size() >= at + kTripTextLength ? static_cast<unsigned char>(record[at]) : 0;
    // A field left empty as the program writes it ("<onbekend>" and spaces
    // or NULs) shows as spaces. Of a whole field the padding is a fixed run
    // of words, all looked at together.
    if (first == '<') {
        const char* const from = record.data() + at;
        constexpr std::string_view kUnknown = trip_cells_detail::kUnknownText;
        static_assert(kUnknown.size() == 10);
        constexpr std::uint64_t kPaddingBits = ~0x2020202020202020ull;
        std::uint64_t head, unknown, rest = 0, word;
        std::memcpy(&head, from, 8);
        std::memcpy(&unknown, kUnknown.data(), 8);
        if (head == unknown && from[8] == kUnknown[8] && from[9] == kUnknown[9]) {
            for (std::size_t i = kUnknown.size(); i + 8 <= kTripTextLength; i += 8) {
                std::memcpy(&word, from + i, 8);
                rest |= word;
            }
            std::memcpy(&word, from + kTripTextLength - 8, 8);
            if (((rest | word) & kPaddingBits) == 0)
                return trip_cells_detail::PutSpaces(out, width);
        }
    }
    return PutTripTextCell(out, TripTextField(record, at), width, route);
}

char* TaxOfficeTripLine::put(char* p, std::string_view record, const TripFigures& trip, std::int32_t tripNumber)
{
    if (!m_margin.empty())
        p = std::copy(m_margin.begin(), m_margin.end(), p);
    // A line is longer than the room of a date after its start: the date is
    // copied whole in one go, and the columns after it overwrite the rest.
    static_assert(sizeof m_dateBytes <= kTripNumberWidth + 2 * kReadingWidth + 2 * 2);
    if (m_date.size() <= sizeof m_dateBytes) {
        std::memcpy(p, m_dateBytes, sizeof m_dateBytes);
        p += m_date.size();
    } else {
        p = std::copy(m_date.begin(), m_date.end(), p);
    }
    // A day seldom has a hundred trips: its number in the column's last two places.
    if (tripNumber > 0 && tripNumber < 100) {
        std::memcpy(p, "     ", kTripNumberWidth);
        p[kTripNumberWidth - 1] = static_cast<char>('0' + tripNumber % 10);
        if (tripNumber >= 10)
            p[kTripNumberWidth - 2] = static_cast<char>('0' + tripNumber / 10);
        p = PutTaxOfficeGap(p + kTripNumberWidth);
    } else {
        p = PutTaxOfficeGap(PutWholeNumberRight(p, static_cast<std::uint32_t>(tripNumber), kTripNumberWidth));
    }
    p = PutTaxOfficeGap(putReading(p, trip.beginReading, trip.decimals));
    p = PutTaxOfficeGap(putReading(p, trip.endReading, trip.decimals));
    p = PutTaxOfficeGap(putTextCell(p, record, kTripFromAt, m_narrow, false));
    p = PutTaxOfficeGap(putTextCell(p, record, kTripToAt, m_narrow, false));
    p = PutTaxOfficeGap(putTextCell(p, record, kTripRouteAt, m_wide, true));
    p = PutTaxOfficeGap(putTextCell(p, record, kTripAddressAt, m_wide, false));
    p[0] = ' ';
    p[1] = TripKindCell(trip)[0];
    p[2] = '\r';
    p[3] = '\n';
    return p + 4;
}

void TaxOfficeTripLine::append(std::string& out, std::string_view record, const TripFigures& trip,
                               std::int32_t tripNumber)
{
    const std::size_t at = out.size();
    out.resize(at + prepare(trip));
    put(out.data() + at, record, trip, tripNumber);
}

TaxOfficeTripWalk AppendTaxOfficeTripLines(std::string& out, const CalcVehicle& vehicle, const ReportPeriod& period,
                                           TaxOfficeTripLine& line, bool withBreaks, const TripLinesSpill& spill)
{
    TaxOfficeTripWalk result;
    const DateRecord begin = Expanded(period.begin);
    const DateRecord end = Expanded(period.end);
    if (CompareDates(begin, end) > 0) {
        if (withBreaks)
            result.breaks.emplace();
        return result;
    }
    VehicleRecords records(vehicle, VehicleRecords::Bytes::KeepLatest);
    const std::int16_t scopes[] = {kScopeBusiness, kScopePrivate, kScopeAll};
    TripDistanceWalk distances(begin, end, scopes);
    std::optional<TripBreakWalk> breaks;
    if (withBreaks)
        breaks.emplace(records, begin, end);
    std::optional<DateRecord> previousDate;
    std::int32_t tripNumber = 0;
    // The lines go in at `used`; `out` is made longer ahead of them, for
    // many lines at once, and cut back to them at the end.
    std::size_t used = out.size();
    const int total = MonthCount(begin, end);
    int month = begin.month;
    int year = begin.year;
    // The figures of the month walked now, read from its bytes as its lines
    // are written: each record is looked at while it is in the cache.
    std::vector<TripFigures> monthTrips;
    for (int done = 1; done <= total; ++done) {
        const LoadedRecords<TripFigures>& file = records.tripBytes(month, year);
        if (result.error.empty() && (file.failed || (file.exists && !file.bytes))) {
            result.error = ListFileUnreadableMessage(file.file);
            distances.fail();
        }
        const bool readHere = file.bytes && file.records.empty();
        const bool withLines = result.error.empty() && file.exists;
        if (readHere)
            monthTrips.clear();
        if (readHere || withLines) {
            const bool firstMonth = done == 1;
            const bool lastMonth = done == total;
            const std::string_view all = file.bytes->view();
            const std::size_t count = all.size() / TripRecord::kLength;
            if (readHere)
                monthTrips.reserve(count);
            // Storage for as many lines in each month left and the lines
            // below them (or, when spilled, for a piece and a month), so
            // that the bytes are seldom moved; it is filled a month at a
            // time, while that month's lines go in. Once spilled, the lines
            // go into the same storage again.
            const std::size_t monthLines = withLines ? count * line.usualLength() : 0;
            if (out.capacity() < used + monthLines)
                out.reserve(used + 4096 +
                            (spill ? kTripLinesPiece + monthLines
                                   : monthLines * static_cast<std::size_t>(total - done + 1)));
            const std::size_t room = used + monthLines;
            for (std::size_t i = 0; i < count; ++i) {
                const std::string_view record = all.substr(i * TripRecord::kLength, TripRecord::kLength);
                const TripFigures& trip =
                    readHere ? monthTrips.emplace_back(TripFigures::read(record)) : file.records[i];
                if (!withLines || (firstMonth && trip.date.day < begin.day) || (lastMonth && trip.date.day > end.day))
                    continue;
                tripNumber = previousDate && SameListedDay(*previousDate, trip.date) ? tripNumber + 1 : 1;
                previousDate = trip.date;
                const std::size_t length = line.prepare(trip);
                if (out.size() - used < length)
                    out.resize(std::max(used + length, room));
                used = static_cast<std::size_t>(line.put(out.data() + used, record, trip, tripNumber) - out.data());
                ++result.rows;
            }
        }
        const std::span<const TripFigures> trips = readHere ? std::span<const TripFigures>(monthTrips)
                                                            : std::span<const TripFigures>(file.records);
        if (withLines) {
            distances.addTrips(trips, month, year);
            if (spill && used >= kTripLinesPiece && result.rows != 0) {
                // Whole pieces only: the file is then written in the blocks
                // the system keeps it in memory by, which costs it far less
                // than pieces that end inside one. The rest moves to the front.
                const std::size_t whole = used - used % kTripLinesPiece;
                spill(std::string_view(out.data(), whole));
                std::memmove(out.data(), out.data() + whole, used - whole);
                used -= whole;
            }
        }
        // The breaks are looked for past a file that cannot be read, as
        // FindTripBreaks does.
        if (breaks)
            breaks->addMonth(trips, month, year);
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    out.resize(used);
    float figures[3] = {};
    distances.finish(figures);
    result.businessDistance = figures[0];
    result.privateDistance = figures[1];
    result.totalDistance = figures[2];
    if (breaks)
        result.breaks = breaks->take();
    return result;
}

}  // namespace odavo
