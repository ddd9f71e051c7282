#pragma once

#include "calc/record_figures.h"
#include "foundation/dates.h"
#include "foundation/numbers.h"

#include <cstddef>
#include <cstdint>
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

// The cell of text field `field` left-aligned in `width` bytes at `out` (a
// longer text keeps its first `width`); returns the end. The bytes stay the
// record's Windows-1252.
char* PutTripTextCell(char* out, std::string_view field, std::size_t width, bool route);

// The "Z/P" cell: "Z" business, "P" private, "W" commuting.
std::string_view TripKindCell(const TripFigures& trip);

// The room PutWholeTripReading needs at most.
inline constexpr std::size_t kWholeTripReadingRoom = kFixedTextRoom;
// A reading as the tax-office list shows it, at `out`: its whole part in the
// distance unit, " " when not given; returns the end.
char* PutWholeTripReading(char* out, std::int32_t reading, std::int16_t decimals);

// Trips on days with the same date text share their numbering in the
// tax-office list.
bool SameListedDay(const DateRecord& a, const DateRecord& b);

}  // namespace odavo
