#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace odavo {

// The integral value nearest to value; a value exactly halfway between two
// integers goes to the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). NaN and
// infinities come back unchanged. Independent of the floating-point
// environment's rounding mode.
double RoundHalfEvenValue(double value);

// The one rounding rule of the program: to the nearest Int, ties to even.
// Empty when the rounded value does not fit Int (or value is NaN), so a caller
// never converts an out-of-range value.
template <std::integral Int>
std::optional<Int> RoundHalfEven(double value)
{
    static_assert(sizeof(Int) <= 4, "double holds the bounds of 8..32-bit integers exactly");
    double rounded = RoundHalfEvenValue(value);
    if (!(rounded >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<Int>::max())))
        return std::nullopt;
    return static_cast<Int>(rounded);
}

// The first "," becomes "." and the result is trimmed; text without "," is
// returned unchanged. User input passes through here before ReadNumber.
std::string NormalizeDecimalComma(std::string_view text);

// The leading numeric part of text: blanks are skipped anywhere, then an
// optional sign, digits, an optional "." with digits and an optional exponent
// ("e" or "E", optional sign, digits); reading stops at the first character
// that cannot continue the number. No number gives 0. Empty when the value
// lies beyond the range of a double.
std::optional<double> ReadNumberAsDouble(std::string_view text);

// ReadNumberAsDouble as a 32-bit float; 0 when there is no number or it lies
// outside the range of a float.
float ReadNumber(std::string_view text);

// The leading number of text rounded (ties to even) to a 16- or 32-bit
// integer; empty when it does not fit. No number gives 0.
std::optional<std::int16_t> ReadInt16(std::string_view text);
std::optional<std::int32_t> ReadInt32(std::string_view text);

// True when every character is "0".."9" (the empty text too).
bool IsDigitsText(std::string_view text);
// The whole number of a digits-only text, no more than `cap`, so that a long
// row of digits can never overflow.
long DigitsValue(std::string_view digits, long cap);

// True when every character is "0".."9" except at most one "." (the empty
// text too).
bool IsDecimalText(std::string_view text);

// The value rounded to the given number of decimals, "." as decimal point, no
// thousands separator, padded with "0" to exactly that many decimals; the
// text "ERR/O" when the value cannot be written (overflow, NaN, infinity).
std::string FormatFixed(float value, std::int16_t decimals);
// The same text added to the end of `out`. Values whose floats lie closer
// together than their last decimal (amounts, readings and distances as lists
// show them; whole numbers up to 2^24) are written digit by digit, without
// the general shortest-float path or an allocation.
void AppendFixed(std::string& out, float value, std::int16_t decimals);
// The room PutFixed needs at most.
inline constexpr std::size_t kFixedTextRoom = 24;
// The same text for 0 to 4 decimals written at `out`, which has room for
// kFixedTextRoom characters; returns its end.
char* PutFixed(char* out, float value, std::int16_t decimals);
// The digits of a whole number at `out` (room for ten); returns their end.
char* PutWholeNumber(char* out, std::uint32_t value);
namespace number_detail {
// "00" to "99" back to back: digits are written two at a time.
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";
}  // namespace number_detail

// Those digits right-aligned in `width` characters at `out` (spaces before
// them), a longer number keeping its last `width` digits; returns the end.
// Inline: a report writes thousands of them.
inline char* PutWholeNumberRight(char* out, std::uint32_t value, std::size_t width)
{
    char* const end = out + width;
    char* p = end;
    // Written from the right, two digits at a time; what does not fit is left off.
    for (; p - out >= 2 && value >= 10; value /= 100) {
        p -= 2;
        std::memcpy(p, number_detail::kDigitPairs + 2 * (value % 100), 2);
        if (value < 100) {
            value = 0;
            break;
        }
    }
    // A last single digit (or the only one, also a 0), where there is room.
    if ((value != 0 || p == end) && p != out)
        *--p = static_cast<char>('0' + value % 10);
    while (p != out)
        *--p = ' ';
    return end;
}
// The shortest text that reads back as the same float as `value`, "." as
// decimal point, never an exponent; "0" for zero, "ERR/O" when it cannot be
// written.
void AppendShortestFixed(std::string& out, double value);
// FormatFixed through the general path only, for the test that holds the
// quick path to it.
std::string FormatFixedGeneral(float value, std::int16_t decimals);

// "hh:mm", each part at least two digits ("-" in front of a negative count).
std::string FormatMinutes(std::int32_t minutes);

}  // namespace odavo
