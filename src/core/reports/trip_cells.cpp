#include "reports/trip_cells.h"

#include "store/record_codec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace odavo {
namespace {

constexpr std::string_view kTripUnknownText = "<onbekend>";
constexpr std::string_view kTripStandardRoute = "Standaard";

// The position of the first byte of `bytes` from `from` on that is not the
// padding a text field is filled with (a space or NUL), the size when there
// is none. Eight bytes at a time: a byte is a space or NUL when no bit but
// 0x20 is set. Most trips leave some fields empty.
std::size_t EndOfTripFieldPadding(std::string_view bytes, std::size_t from)
{
    constexpr std::uint64_t kAllButSpaceBits = ~0x2020202020202020ull;
    std::size_t i = from;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        if ((word & kAllButSpaceBits) != 0)
            break;
    }
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\0'))
        ++i;
    return i;
}

// Whether the field's text after its leading padding is the stand-in word
// and nothing else: the list shows it as " ".
bool IsTripStandIn(std::string_view rest, std::string_view word)
{
    return !rest.empty() && rest[0] == word[0] && rest.starts_with(word) &&
           EndOfTripFieldPadding(rest, word.size()) == rest.size();
}

char* PutLeftTripText(char* out, std::string_view text, std::size_t width)
{
    const std::size_t k = std::min(text.size(), width);
    std::memcpy(out, text.data(), k);
    std::memset(out + k, ' ', width - k);
    return out + width;
}

}  // namespace

std::string_view TripCellText(std::string_view field, bool route)
{
    const std::string_view text = TrimTextBytes(field);
    return text == kTripUnknownText || (route && text == kTripStandardRoute) ? std::string_view(" ") : text;
}

char* PutTripTextCell(char* out, std::string_view field, std::size_t width, bool route)
{
    const char first = field.empty() ? '\0' : field[0];
    // Most fields start with their text and are wider than the column: the
    // column is the field's first bytes, unless they hold a NUL.
    if (first != ' ' && first != '\0' && first != kTripUnknownText[0] && !(route && first == kTripStandardRoute[0]) &&
        width <= field.size() && std::memchr(field.data(), '\0', width) == nullptr) {
        std::memcpy(out, field.data(), width);
        return out + width;
    }
    // The column shows the first `width` bytes of the trimmed text; what it
    // cuts off needs no trimming. Padding within them is spaces either way,
    // unless it holds a NUL; a stand-in word is replaced whole.
    const std::string_view rest = field.substr(EndOfTripFieldPadding(field, 0));
    if (IsTripStandIn(rest, kTripUnknownText) || (route && IsTripStandIn(rest, kTripStandardRoute))) {
        // Shown as " ": all spaces in the column.
        std::memset(out, ' ', width);
        return out + width;
    }
    if (std::memchr(rest.data(), '\0', std::min(rest.size(), width)) == nullptr)
        return PutLeftTripText(out, rest, width);
    return PutLeftTripText(out, TripCellText(field, route), width);
}

std::string_view TripKindCell(const TripFigures& trip)
{
    return trip.businessTravel != -1 ? "P" : trip.tripKind == 2 ? "W" : "Z";
}

char* PutWholeTripReading(char* out, std::int32_t reading, std::int16_t decimals)
{
    if (reading == -1) {
        *out = ' ';
        return out + 1;
    }
    const bool tenths = decimals == 1;
    // The whole part of a reading in tenths is its integer quotient; only a
    // damaged negative one takes the float path (which keeps the sign of a
    // negative zero).
    if (reading >= 0)
        return PutWholeNumber(out, static_cast<std::uint32_t>(tenths ? reading / 10 : reading));
    std::string damaged;
    AppendShortestFixed(damaged, std::trunc(static_cast<double>(reading) / (tenths ? 10.0 : 1.0)));
    const std::size_t n = std::min(damaged.size(), kWholeTripReadingRoom);
    std::memcpy(out, damaged.data(), n);
    return out + n;
}

bool SameListedDay(const DateRecord& a, const DateRecord& b)
{
    return a.day == b.day && a.month == b.month && ShortYear(ExpandYear(a.year)) == ShortYear(ExpandYear(b.year));
}

}  // namespace odavo
