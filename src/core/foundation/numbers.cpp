#include "foundation/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace odavo {
namespace {

// Exact powers for the usual decimals; pow is costly in lists of thousands of cells.
constexpr double kFixedPowers[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// The value of plain decimal text ([+-]digits[.digits]) of at most 15
// digits, nothing else; nullopt for any other text. The digits make a whole
// number below 2^53 and the decimals an exact power of ten, so one division
// gives the correctly rounded value, as from_chars does, without its copies:
// a report reads back thousands of its own cells.
std::optional<double> shortDecimalValue(std::string_view text)
{
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::uint64_t mantissa = 0;
    int digits = 0, decimals = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!IsDigit(c) || ++digits > 15)
            return std::nullopt;
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
        decimals += point ? 1 : 0;
    }
    if (digits == 0)
        return std::nullopt;
    if (mantissa == 0)
        return 0.0;
    const double value = static_cast<double>(mantissa) / kPowers[decimals];
    return negative ? -value : value;
}

std::string TwoDigits(std::int64_t value)
{
    std::string digits = std::to_string(value);
    return digits.size() < 2 ? "0" + digits : digits;
}

}  // namespace

double RoundHalfEvenValue(double value)
{
    if (!std::isfinite(value))
        return value;
    // Work on the magnitude: a - floor(a) is exact for a >= 0, so the halfway
    // test cannot be fooled by a rounding error in the subtraction.
    double magnitude = std::fabs(value);
    double whole = std::floor(magnitude);
    double fraction = magnitude - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    return std::copysign(whole, value);
}

std::string NormalizeDecimalComma(std::string_view text)
{
    std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::string(text);
    std::string result(text);
    result[comma] = '.';
    return std::string(Trim(result));
}

std::optional<double> ReadNumberAsDouble(std::string_view text)
{
    if (const std::optional<double> quick = shortDecimalValue(text))
        return quick;
    std::string chars;
    chars.reserve(text.size());
    for (char c : text)
        if (!IsBlank(c))
            chars += c;

    std::size_t i = 0;
    bool negative = false;
    if (i < chars.size() && (chars[i] == '+' || chars[i] == '-')) {
        negative = chars[i] == '-';
        ++i;
    }
    std::size_t intStart = i;
    while (i < chars.size() && IsDigit(chars[i]))
        ++i;
    std::string_view intDigits(chars.data() + intStart, i - intStart);
    std::string_view fracDigits;
    if (i < chars.size() && chars[i] == '.') {
        std::size_t fracStart = ++i;
        while (i < chars.size() && IsDigit(chars[i]))
            ++i;
        fracDigits = std::string_view(chars.data() + fracStart, i - fracStart);
    }
    if (intDigits.empty() && fracDigits.empty())
        return 0.0;

    // The exponent counts only when digits follow the "e" (and its sign);
    // it saturates, the mantissa alone decides whether such a value is 0.
    long exponent = 0;
    if (i < chars.size() && (chars[i] == 'e' || chars[i] == 'E')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < chars.size() && (chars[j] == '+' || chars[j] == '-')) {
            expNegative = chars[j] == '-';
            ++j;
        }
        if (j < chars.size() && IsDigit(chars[j])) {
            while (j < chars.size() && IsDigit(chars[j])) {
                if (exponent < 100000)
                    exponent = exponent * 10 + (chars[j] - '0');
                ++j;
            }
            if (expNegative)
                exponent = -exponent;
        }
    }

    std::size_t intLead = intDigits.find_first_not_of('0');
    std::size_t fracLead = fracDigits.find_first_not_of('0');
    if (intLead == std::string_view::npos && fracLead == std::string_view::npos)
        return 0.0;
    // Decimal magnitude of the value: > 0 means the value is at least 1.
    long magnitude = intLead != std::string_view::npos
                         ? static_cast<long>(intDigits.size() - intLead) + exponent
                         : exponent - static_cast<long>(fracLead);
    if (magnitude < -400)
        return 0.0;
    if (magnitude > 400)
        return std::nullopt;

    std::string canonical = intDigits.empty() ? std::string("0") : std::string(intDigits);
    if (!fracDigits.empty())
        canonical.append(".").append(fracDigits);
    if (exponent != 0)
        canonical.append("e").append(std::to_string(exponent));

    double value = 0.0;
    auto [end, error] =
        std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    if (error == std::errc::result_out_of_range)
        return magnitude <= 0 ? std::optional<double>(0.0) : std::nullopt;
    if (error != std::errc() || end != canonical.data() + canonical.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

float ReadNumber(std::string_view text)
{
    std::optional<double> value = ReadNumberAsDouble(text);
    if (!value || std::fabs(*value) > static_cast<double>(std::numeric_limits<float>::max()))
        return 0.0f;
    return static_cast<float>(*value);
}

std::optional<std::int16_t> ReadInt16(std::string_view text)
{
    std::optional<double> value = ReadNumberAsDouble(text);
    if (!value)
        return std::nullopt;
    return RoundHalfEven<std::int16_t>(*value);
}

std::optional<std::int32_t> ReadInt32(std::string_view text)
{
    std::optional<double> value = ReadNumberAsDouble(text);
    if (!value)
        return std::nullopt;
    return RoundHalfEven<std::int32_t>(*value);
}

bool IsDigitsText(std::string_view text)
{
    for (char c : text)
        if (!IsDigit(c))
            return false;
    return true;
}

long DigitsValue(std::string_view digits, long cap)
{
    long value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > cap)
            return cap;
    }
    return value;
}

bool IsDecimalText(std::string_view text)
{
    bool seenPoint = false;
    for (char c : text) {
        if (c == '.' && !seenPoint)
            seenPoint = true;
        else if (!IsDigit(c))
            return false;
    }
    return true;
}

std::string FormatFixedGeneral(float value, std::int16_t decimals)
{
    static const std::string kFailure = "ERR/O";
    if (!std::isfinite(value))
        return kFailure;
    const double scale = decimals >= 0 && decimals < 5 ? kFixedPowers[decimals]
                                                       : std::pow(10.0, static_cast<double>(decimals));
    // Rounded in double, as the value times the power of ten; the float that
    // comes back is what is written, in its shortest form.
    std::optional<std::int32_t> scaled =
        RoundHalfEven<std::int32_t>(std::fabs(static_cast<double>(value)) * scale);
    if (!scaled)
        return kFailure;
    double quotient = static_cast<double>(*scaled) / scale;
    if (!std::isfinite(quotient) ||
        quotient > static_cast<double>(std::numeric_limits<float>::max()))
        return kFailure;
    float rounded = static_cast<float>(quotient);

    char buffer[128];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed);
    if (error != std::errc())
        return kFailure;
    std::string text(buffer, end);
    if (!text.empty() && text.front() == '.')
        text.insert(0, "0");

    if (decimals > 0) {
        std::size_t point = text.find('.');
        if (point == std::string::npos) {
            text += '.';
            text.append(static_cast<std::size_t>(decimals), '0');
        } else {
            std::size_t have = text.size() - point - 1;
            if (have < static_cast<std::size_t>(decimals))
                text.append(static_cast<std::size_t>(decimals) - have, '0');
        }
    }
    if (value < 0)
        text.insert(0, "-");
    return text;
}

namespace {

// A magnitude below 2^31 rounded to the nearest whole number, ties to even,
// as RoundHalfEvenValue rounds it: the truncation and the fraction it leaves
// are exact, and a list of thousands of cells spares the calls to floor and
// fmod.
std::optional<std::uint32_t> HalfEvenOfMagnitude(double magnitude)
{
    if (!(magnitude >= 0.0 && magnitude < 2147483648.0))
        return std::nullopt;
    std::uint32_t whole = static_cast<std::uint32_t>(magnitude);
    const double fraction = magnitude - static_cast<double>(whole);
    if (fraction > 0.5 || (fraction == 0.5 && (whole & 1u) != 0))
        ++whole;
    return whole;
}

// The digits FormatFixed writes for a value, as one whole number to be read
// with `decimals` decimals, when they can be had without the general
// shortest-float path.
// While the floats around the value lie closer together than one unit of the
// last decimal (three quarters of the wider spacing at a power of two
// included), the float nearest to the rounded decimal reads back as that
// decimal and as no other with as few decimals, so its shortest text is the
// decimal itself. Per number of decimals, the largest value x 10^decimals
// for which that holds: whole numbers up to 2^24, one decimal below 2^20
// (odometer readings in tenths of a long-driven vehicle), two below 2^16,
// three below 2^13, four below 2^10.
// With one decimal from 2^20 up to 2^24 the floats lie 1/8 to 1 apart: a
// float that is no whole number lies at least 1/8 from every whole number,
// so its shortest text has exactly one decimal, the one nearest to it (ties
// to the even digit), and a whole float is written as its digits.
std::optional<std::uint32_t> QuickFixedDigits(float value, std::int16_t decimals)
{
    static constexpr std::uint32_t kLargestScaled[] = {1u << 24, 10485759u, 6553599u, 8191999u, 10239999u};
    if (decimals < 0 || decimals > 4 || !std::isfinite(value))
        return std::nullopt;
    const std::optional<std::uint32_t> scaled =
        HalfEvenOfMagnitude(std::fabs(static_cast<double>(value)) * kFixedPowers[decimals]);
    if (!scaled)
        return std::nullopt;
    if (*scaled <= kLargestScaled[decimals])
        return scaled;
    if (decimals != 1)
        return std::nullopt;
    const float written = static_cast<float>(static_cast<double>(*scaled) / 10.0);
    if (!(written < 16777216.0f))
        return std::nullopt;
    // Exact: a float below 2^24 times ten needs at most 28 bits.
    return HalfEvenOfMagnitude(static_cast<double>(written) * 10.0);
}

using number_detail::kDigitPairs;

int WholeDigitCount(std::uint32_t value)
{
    static constexpr std::uint32_t kSteps[] = {10u,      100u,      1000u,      10000u,     100000u,
                                               1000000u, 10000000u, 100000000u, 1000000000u};
    int digits = 1;
    while (digits < 10 && value >= kSteps[digits - 1])
        ++digits;
    return digits;
}

// The digits of `value` written so that they end at `end`; returns where they begin.
char* PutDigitsBefore(char* end, std::uint32_t value)
{
    for (; value >= 100; value /= 100) {
        end -= 2;
        std::memcpy(end, kDigitPairs + 2 * (value % 100), 2);
    }
    if (value >= 10) {
        end -= 2;
        std::memcpy(end, kDigitPairs + 2 * value, 2);
    } else {
        *--end = static_cast<char>('0' + value);
    }
    return end;
}

}  // namespace

char* PutFixed(char* out, float value, std::int16_t decimals)
{
    const std::optional<std::uint32_t> quick = QuickFixedDigits(value, decimals);
    if (!quick) {
        const std::string text = FormatFixedGeneral(value, decimals);
        const std::size_t n = std::min(text.size(), kFixedTextRoom);
        std::memcpy(out, text.data(), n);
        return out + n;
    }
    // Sign, at most ten digits, the point and at most four decimals, written
    // from the back.
    static constexpr std::uint32_t kTens[] = {1, 10, 100, 1000, 10000};
    const std::uint32_t whole = *quick / kTens[decimals];
    std::uint32_t fraction = *quick % kTens[decimals];
    const bool negative = value < 0;
    char* const end = out + (negative ? 1 : 0) + WholeDigitCount(whole) + (decimals > 0 ? 1 + decimals : 0);
    char* p = end;
    int left = decimals;
    for (; left >= 2; left -= 2) {
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * (fraction % 100), 2);
        fraction /= 100;
    }
    if (left == 1)
        *--p = static_cast<char>('0' + fraction);
    if (decimals > 0)
        *--p = '.';
    p = PutDigitsBefore(p, whole);
    if (negative)
        *--p = '-';
    return end;
}

char* PutWholeNumber(char* out, std::uint32_t value)
{
    char* const end = out + WholeDigitCount(value);
    PutDigitsBefore(end, value);
    return end;
}

void AppendFixed(std::string& out, float value, std::int16_t decimals)
{
    if (decimals < 0 || decimals > 4) {
        out += FormatFixedGeneral(value, decimals);
        return;
    }
    char text[kFixedTextRoom];
    out.append(text, static_cast<std::size_t>(PutFixed(text, value, decimals) - text));
}

void AppendShortestFixed(std::string& out, double value)
{
    if (value == 0.0) {
        out += '0';
        return;
    }
    const float f = static_cast<float>(value);
    // A whole float below 2^24 has every whole neighbour as a float too, so
    // its shortest text is all its digits: written as an integer.
    constexpr float kExactWholeFloats = 16777216.0f;
    char buffer[64];
    if (std::fabs(f) < kExactWholeFloats && f == std::trunc(f)) {
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int32_t>(f));
        out.append(buffer, end);
        return;
    }
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f, std::chars_format::fixed);
    if (ec != std::errc())
        out += "ERR/O";
    else
        out.append(buffer, end);
}

std::string FormatFixed(float value, std::int16_t decimals)
{
    std::string text;
    AppendFixed(text, value, decimals);
    return text;
}

std::string FormatMinutes(std::int32_t minutes)
{
    std::int64_t count = minutes;
    bool negative = count < 0;
    if (negative)
        count = -count;
    return (negative ? "-" : "") + TwoDigits(count / 60) + ":" + TwoDigits(count % 60);
}

}  // namespace odavo
