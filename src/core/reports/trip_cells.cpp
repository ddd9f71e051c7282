#include "reports/trip_cells.h"

#include "store/record_codec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace odavo {
namespace {

constexpr std::string_view kTripUnknownText = trip_cells_detail::kUnknownText;
constexpr std::string_view kTripStandardRoute = "Standaard";
// PutTripTextCell tells them by their first letters.
static_assert(kTripUnknownText[0] == '<' && kTripStandardRoute[0] == 'S');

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
    // Fewer than eight bytes left: they are the end of one more word, which
    // overlaps bytes already passed.
    if (i < bytes.size() && i + 8 > bytes.size() && bytes.size() >= 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + bytes.size() - 8, 8);
        if ((word & kAllButSpaceBits) == 0)
            return bytes.size();
    }
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\0'))
        ++i;
    return i;
}

// Whether the field's text after its leading padding is the stand-in word
// and nothing else: the list shows it as " ".
bool IsTripStandIn(std::string_view rest, std::string_view word)
{
    return !rest.empty() && rest[0] == word[0] && rest.starts_with(word) && trip_cells_detail::AllPadding(rest.substr(word.size()));
}

// The whole part of a reading that is given and not damaged.
std::uint32_t WholeTripReading(std::int32_t reading, std::int16_t decimals)
{
    return static_cast<std::uint32_t>(decimals == 1 ? reading / 10 : reading);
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

namespace trip_cells_detail {

char* PutTripTextCellSlowly(char* out, std::string_view field, std::size_t width, bool route)
{
    // The column shows the first `width` bytes of the trimmed text; what it
    // cuts off needs no trimming. Padding within them is spaces either way,
    // unless it holds a NUL; a stand-in word is replaced whole.
    const std::string_view rest = field.substr(EndOfTripFieldPadding(field, 0));
    if (IsTripStandIn(rest, kTripUnknownText) || (route && IsTripStandIn(rest, kTripStandardRoute))) {
        // Shown as " ": all spaces in the column.
        return trip_cells_detail::PutSpaces(out, width);
    }
    if (std::memchr(rest.data(), '\0', std::min(rest.size(), width)) == nullptr)
        return PutLeftTripText(out, rest, width);
    return PutLeftTripText(out, TripCellText(field, route), width);
}

}  // namespace trip_cells_detail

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
        return PutWholeNumber(out, WholeTripReading(reading, decimals));
    std::string damaged;
    AppendShortestFixed(damaged, std::trunc(static_cast<double>(reading) / (tenths ? 10.0 : 1.0)));
    const std::size_t n = std::min(damaged.size(), kWholeTripReadingRoom);
    std::memcpy(out, damaged.data(), n);
    return out + n;
}

char* PutWholeTripReadingRight(char* out, std::int32_t reading, std::int16_t decimals, std::size_t width)
{
    if (reading >= 0)
        return PutWholeNumberRight(out, WholeTripReading(reading, decimals), width);
    char text[kWholeTripReadingRoom];
    const char* const end = PutWholeTripReading(text, reading, decimals);
    const std::size_t size = static_cast<std::size_t>(end - text);
    if (size >= width) {
        std::memcpy(out, end - width, width);
        return out + width;
    }
    std::memset(out, ' ', width - size);
    std::memcpy(out + width - size, text, size);
    return out + width;
}

bool SameShortYear(std::int16_t a, std::int16_t b)
{
    return ShortYear(ExpandYear(a)) == ShortYear(ExpandYear(b));
}

}  // namespace odavo
