#pragma once

#include "calc/record_figures.h"
#include "foundation/dates.h"
#include "foundation/numbers.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace odavo {

// What the row of a trip shows of its stored record, cell by cell. The trip
// list and the trip reports made straight from the trip files both go
// through these, so a report shows every trip as the list does.

// The texts of a trip record: where each starts; all are 80 bytes.
inline constexpr std::size_t kTripTextLength = 80;
inline constexpr std::size_t kTripRemarkAt = 8;
inline constexpr std::size_t kTripFromAt = 100;
inline constexpr std::size_t kTripToAt = 260;
inline constexpr std::size_t kTripAddressAt = 340;
inline constexpr std::size_t kTripRouteAt = 420;

// The text field at `at` of a whole record.
inline std::string_view TripTextField(std::string_view record, std::size_t at)
{
    return record.substr(at, kTripTextLength);
}

// A text field as its cell shows it: trimmed, " " for "<onbekend>" and, in
// the route field, for "Standaard".
std::string_view TripCellText(std::string_view field, bool route);

namespace trip_cells_detail {

// Copies `width` bytes of `from` to `out` eight at a time, unless one of them
// is a NUL; whether it did (`out` may then hold part of them).
inline bool CopyTextWithoutNul(char* out, const char* from, std::size_t width)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighBits = 0x8080808080808080ull;
    const auto copyWord = [&](std::size_t at) {
        std::uint64_t word;
        std::memcpy(&word, from + at, 8);
        if (((word - kOnes) & ~word & kHighBits) != 0)
            return false;
        std::memcpy(out + at, &word, 8);
        return true;
    };
    if (width < 8) {
        for (std::size_t i = 0; i < width; ++i) {
            if (from[i] == '\0')
                return false;
            out[i] = from[i];
        }
        return true;
    }
    std::size_t i = 0;
    for (; i + 8 <= width; i += 8)
        if (!copyWord(i))
            return false;
    // The last bytes in one more word, which overlaps those copied.
    return i == width || copyWord(width - 8);
}

// Whether `bytes` are all padding (spaces and NULs): their words taken
// together, without a test per word.
inline bool AllPadding(std::string_view bytes)
{
    constexpr std::uint64_t kAllButSpaceBits = ~0x2020202020202020ull;
    if (bytes.size() < 8) {
        for (const char c : bytes)
            if (c != ' ' && c != '\0')
                return false;
        return true;
    }
    std::uint64_t bits = 0, word = 0;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::memcpy(&word, bytes.data() + i, 8);
        bits |= word;
    }
    std::memcpy(&word, bytes.data() + bytes.size() - 8, 8);
    return ((bits | word) & kAllButSpaceBits) == 0;
}

// `width` spaces at `out`, eight at a time; returns the end.
inline char* PutSpaces(char* out, std::size_t width)
{
    constexpr std::uint64_t kSpaces = 0x2020202020202020ull;
    if (width < 8) {
        std::memset(out, ' ', width);
        return out + width;
    }
    for (std::size_t i = 0; i + 8 <= width; i += 8)
        std::memcpy(out + i, &kSpaces, 8);
    std::memcpy(out + width - 8, &kSpaces, 8);
    return out + width;
}

// What an empty text field holds as the program writes it.
inline constexpr std::string_view kUnknownText = "<onbekend>";

char* PutTripTextCellSlowly(char* out, std::string_view field, std::size_t width, bool route);

}  // namespace trip_cells_detail

// The cell of text field `field` left-aligned in `width` bytes at `out` (a
// longer text keeps its first `width`); returns the end. The bytes stay the
// record's Windows-1252.
inline char* PutTripTextCell(char* out, std::string_view field, std::size_t width, bool route)
{
    const char first = field.empty() ? '\0' : field[0];
    // Most fields start with their text and are wider than the column: the
    // column is the field's first bytes, unless they hold a NUL. Padding and
    // the stand-in words ("<onbekend>", the route's "Standaard") go the long way.
    if (first != ' ' && first != '\0' && first != '<' && !(route && first == 'S') && width <= field.size() &&
        trip_cells_detail::CopyTextWithoutNul(out, field.data(), width))
        return out + width;
    // An empty field as the program writes it.
    if (first == '<' && field.starts_with(trip_cells_detail::kUnknownText) &&
        trip_cells_detail::AllPadding(field.substr(trip_cells_detail::kUnknownText.size())))
        return trip_cells_detail::PutSpaces(out, width);
    return trip_cells_detail::PutTripTextCellSlowly(out, field, width, route);
}

// The "Z/P" cell: "Z" business, "P" private, "W" commuting.
std::string_view TripKindCell(const TripFigures& trip);

// The room PutWholeTripReading needs at most.
inline constexpr std::size_t kWholeTripReadingRoom = kFixedTextRoom;
// A reading as the tax-office list shows it, at `out`: its whole part in the
// distance unit, " " when not given; returns the end.
char* PutWholeTripReading(char* out, std::int32_t reading, std::int16_t decimals);
// That cell right-aligned in `width` bytes at `out`, a longer text keeping its
// last `width`; returns the end.
char* PutWholeTripReadingRight(char* out, std::int32_t reading, std::int16_t decimals, std::size_t width);

// Whether two stored years are written alike in a list date (05 and 2005).
bool SameShortYear(std::int16_t a, std::int16_t b);
// Trips on days with the same date text share their numbering in the
// tax-office list.
inline bool SameListedDay(const DateRecord& a, const DateRecord& b)
{
    return a.day == b.day && a.month == b.month && (a.year == b.year || SameShortYear(a.year, b.year));
}

}  // namespace odavo
