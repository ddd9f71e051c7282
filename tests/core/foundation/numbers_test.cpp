/*
 * Tests the number helpers: half-to-even rounding with range checks, reading typed numbers, and
 * fixed and shortest text for output. Reading covers a decimal comma, spaces, taking only the
 * leading number, and the 16- and 32-bit ranges. The quick paths for reading and writing are
 * compared with std::from_chars, std::to_chars or the general formatter. This runs on hundreds of
 * thousands of values from fixed-seed generators plus hand-picked edges, so a failure repeats on
 * each run. Minute text, distance-unit words, the currency code and licence-plate text are covered
 * as well.
 */
#include "foundation/numbers.h"
#include "foundation/units.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace odavo {
namespace {

TEST(Rounding, HalfToEvenWithRangeChecks)
{
    struct Case {
        double value;
        double rounded;
    };
    // Exact halves go to the even neighbour: 2.5 to 2, 3.5 to 4 and -2.5 to -2, while values off
    // the half go to the nearer whole number. 4503599627370497 is 2^52 + 1, where every double is
    // whole, so it must come back unchanged.
    const Case cases[] = {
        {0.5, 0},   {1.5, 2},   {2.5, 2},     {3.5, 4},   {-0.5, 0},
        {-1.5, -2}, {-2.5, -2}, {2.4999999, 2}, {2.5000001, 3}, {-2.6, -3},
        {0.49999999999999994, 0},  // would become 1 through floor(x + 0.5)
        {4503599627370497.0, 4503599627370497.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundHalfEvenValue(c.value), c.rounded) << c.value;

    // The rounded value must fit the type, or the result is nullopt. 32767.5 rounds to the even
    // 32768, one too many. -32768.5 rounds to the even -32768, which fits, while -32768.6 rounds
    // to -32769, which does not.
    EXPECT_EQ(RoundHalfEven<std::int16_t>(32767.4), 32767);
    EXPECT_EQ(RoundHalfEven<std::int16_t>(32767.5), std::nullopt);
    EXPECT_EQ(RoundHalfEven<std::int16_t>(-32768.5), -32768);
    EXPECT_EQ(RoundHalfEven<std::int16_t>(-32768.6), std::nullopt);
    EXPECT_EQ(RoundHalfEven<std::int32_t>(2147483647.4), 2147483647);
    EXPECT_EQ(RoundHalfEven<std::int32_t>(2147483647.5), std::nullopt);
    // The int32 edges follow the same pattern.
    EXPECT_EQ(RoundHalfEven<std::int32_t>(-2147483648.5), -2147483648LL);
    EXPECT_EQ(RoundHalfEven<std::int32_t>(2.5f), 2);
    EXPECT_EQ(RoundHalfEven<std::int32_t>(1e300), std::nullopt);
    // NaN and either infinity give nullopt, never a number.
    EXPECT_EQ(RoundHalfEven<std::int32_t>(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(RoundHalfEven<std::int16_t>(std::numeric_limits<double>::infinity()), std::nullopt);
    EXPECT_EQ(RoundHalfEven<std::int16_t>(-std::numeric_limits<double>::infinity()), std::nullopt);
}

TEST(NumberInput, NormalizeDecimalComma)
{
    // When a comma is present, the spaces round the text are trimmed and only the first comma
    // becomes a point. With no comma the text is left as it is, spaces included.
    EXPECT_EQ(NormalizeDecimalComma("12,5"), "12.5");
    EXPECT_EQ(NormalizeDecimalComma(" 12,5 "), "12.5");
    EXPECT_EQ(NormalizeDecimalComma("1,2,3"), "1.2,3");
    EXPECT_EQ(NormalizeDecimalComma(" 12.5 "), " 12.5 ");  // no comma: untouched
    EXPECT_EQ(NormalizeDecimalComma(""), "");
}

TEST(NumberInput, ReadNumberReadsTheLeadingNumber)
{
    struct Case {
        const char* text;
        float value;
    };
    // ReadNumber takes the leading number and ignores what follows: "12,5" stops at the comma,
    // "1e" and "1e+" drop the incomplete exponent, "1.2.3" stops at the second point, and "0x10"
    // stops at the x. Spaces and tabs inside the number are skipped, so " 1 2 . 5 " gives 12.5.
    // Text with no number gives 0.
    const Case cases[] = {
        {"12.5", 12.5f},   {"12,5", 12.0f},   {" 1 2 . 5 ", 12.5f}, {"\t7\n", 7.0f},
        {"-3.25", -3.25f}, {"+4", 4.0f},      {"abc", 0.0f},        {"", 0.0f},
        {".", 0.0f},       {"-", 0.0f},       {".5", 0.5f},         {"5.", 5.0f},
        {"1e3", 1000.0f},  {"1e", 1.0f},      {"1e+", 1.0f},        {"2E-2", 0.02f},
        {"12abc", 12.0f},  {"--5", 0.0f},     {"1.2.3", 1.2f},      {"0x10", 0.0f},
        {"3.4e38", 3.4e38f}, {"0012", 12.0f}, {"1e-400", 0.0f},
        // Beyond a float: 0, never an infinity.
        {"1e39", 0.0f},    {"-1e39", 0.0f},   {"1e400", 0.0f},      {"1e99999999999999", 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadNumber(c.text), c.value) << c.text;
    EXPECT_EQ(ReadNumber(NormalizeDecimalComma("12,75")), 12.75f);

    // ReadNumberAsDouble gives nullopt when the value lies past the double range, as with 1e400 or
    // 500 nines (about 10^500). It gives 0 when the value only underflows or its digits are all
    // zero, whatever the exponent.
    EXPECT_EQ(ReadNumberAsDouble("1e308"), 1e308);
    EXPECT_EQ(ReadNumberAsDouble("1e400"), std::nullopt);
    EXPECT_EQ(ReadNumberAsDouble("0.000e999999"), 0.0);
    EXPECT_EQ(ReadNumberAsDouble(std::string(500, '9')), std::nullopt);
    EXPECT_EQ(ReadNumberAsDouble("0." + std::string(500, '0') + "1"), 0.0);
}

TEST(NumberInput, SixteenAndThirtyTwoBitValuesAreRangeChecked)
{
    // ReadInt16 reads the number, then rounds half to even within range. "32767.5" rounds to 32768
    // and is refused, while "-32768.5" rounds to -32768 and is kept. "2.5" gives 2 and "3.5" gives
    // 4. Empty text reads as 0, not as nullopt.
    EXPECT_EQ(ReadInt16("32767"), 32767);
    EXPECT_EQ(ReadInt16("-32768"), -32768);
    EXPECT_EQ(ReadInt16("32768"), std::nullopt);
    EXPECT_EQ(ReadInt16("32767.5"), std::nullopt);
    EXPECT_EQ(ReadInt16("-32768.5"), -32768);
    EXPECT_EQ(ReadInt16("99999"), std::nullopt);
    EXPECT_EQ(ReadInt16("2.5"), 2);
    EXPECT_EQ(ReadInt16("3.5"), 4);
    EXPECT_EQ(ReadInt16(""), 0);
    EXPECT_EQ(ReadInt16("1e999"), std::nullopt);
    EXPECT_EQ(ReadInt32("2147483647"), 2147483647);
    EXPECT_EQ(ReadInt32("2147483648"), std::nullopt);
    EXPECT_EQ(ReadInt32("-2147483648"), -2147483648LL);
    EXPECT_EQ(ReadInt32("-2147483649"), std::nullopt);
    // The space inside is skipped, as in ReadNumber.
    EXPECT_EQ(ReadInt32("12 345"), 12345);
}

TEST(NumberInput, DigitAndDecimalText)
{
    // Empty text counts as both digit text and decimal text. Decimal text allows at most one point
    // and no sign, so "." on its own passes.
    for (const char* yes : {"", "0", "0123", "9876543210"})
        EXPECT_TRUE(IsDigitsText(yes)) << yes;
    for (const char* no : {"12a", "-1", "1.5", " 1", "1,5"})
        EXPECT_FALSE(IsDigitsText(no)) << no;
    for (const char* yes : {"", "12", "12.5", ".5", "5.", "."})
        EXPECT_TRUE(IsDecimalText(yes)) << yes;
    for (const char* no : {"1.2.3", "-1.5", "1,5", "1 5", "1e5"})
        EXPECT_FALSE(IsDecimalText(no)) << no;
}

TEST(NumberOutput, FormatFixed)
{
    struct Case {
        float value;
        std::int16_t decimals;
        const char* text;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Ties on an exactly stored float go to even: 0.125 gives 0.12, 0.375 gives 0.38 and 1.25
    // gives 1.2. Negative decimals round to tens, so 15 (1.5 tens) gives 20 and 5 (0.5 tens) gives
    // 0. 21474836 with two decimals scales to 2147483600, just under 2^31, and is written.
    // 2147483647.0f is 2^31 as a float and gives ERR/O. So do 1e9 with two decimals, decimals of
    // 40 or ±400, NaN and the infinities.
    const Case cases[] = {
        {3.14159f, 2, "3.14"},
        {0.5f, 2, "0.50"},
        {-12.0f, 1, "-12.0"},
        {1.005f, 2, "1.00"},  // the float nearest 1.005 lies below it
        {0.0f, 0, "0"},
        {2.5f, 0, "2"},
        {3.5f, 0, "4"},
        {0.125f, 2, "0.12"},
        {0.375f, 2, "0.38"},
        {1.25f, 1, "1.2"},
        {0.1f, 1, "0.1"},
        {100.0f, 2, "100.00"},
        {1234.5f, 2, "1234.50"},
        {12345.678f, 3, "12345.678"},
        {1234567.0f, 0, "1234567"},
        {21474836.0f, 2, "21474836.00"},
        {0.001f, 3, "0.001"},
        {0.000001f, 3, "0.000"},
        {0.0f, 3, "0.000"},
        {-0.004f, 2, "-0.00"},  // the sign is the value's, not the rounded value's
        {15.0f, -1, "20"},
        {5.0f, -1, "0"},
        {1e9f, 2, "ERR/O"},
        {2147483647.0f, 0, "ERR/O"},
        {-1e10f, 0, "ERR/O"},
        {16.0f, 40, "ERR/O"},
        {1.0f, 400, "ERR/O"},
        {1.0f, -400, "ERR/O"},
        {nan, 2, "ERR/O"},
        {inf, 2, "ERR/O"},
        {-inf, 0, "ERR/O"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
}

// Plain decimal text is read without the general path; the value must be
// the correctly rounded one from_chars gives, bit for bit.
TEST(NumberInput, PlainDecimalTextReadsAsFromChars)
{
    // The fixed seed gives the same 300000 texts on every run.
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> lengthOf(0, 17);
    std::uniform_int_distribution<int> digitOf(0, 9);
    std::uniform_int_distribution<int> signOf(0, 2);
    std::uniform_int_distribution<int> pointOf(-1, 17);
    const auto reference = [](const std::string& text) {
        std::string digits = text;
        bool negative = false;
        if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
            negative = digits[0] == '-';
            digits.erase(0, 1);
        }
        // Empty text, a bare sign and a bare point all read as 0.
        if (digits.empty() || digits == ".")
            return 0.0;
        if (digits[0] == '.')
            digits.insert(0, "0");
        double value = 0.0;
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // Any zero comes out as +0.0, so the bitwise comparison also requires the reader to give
        // +0.0 for "-0".
        return value == 0.0 ? 0.0 : (negative ? -value : value);
    };
    for (int i = 0; i < 300000; ++i) {
        // signOf is drawn a second time only when the first draw is not 0. A minus therefore comes
        // with odds 1/3, a plus with 2/9 and no sign with 4/9.
        std::string text = signOf(random) == 0 ? "-" : signOf(random) == 1 ? "+" : "";
        const int length = lengthOf(random);
        // A point position of -1, or one at or past the length, leaves the text without a point.
        const int point = pointOf(random);
        for (int d = 0; d < length; ++d) {
            if (d == point)
                text += '.';
            text += static_cast<char>('0' + digitOf(random));
        }
        const std::optional<double> value = ReadNumberAsDouble(text);
        ASSERT_TRUE(value.has_value()) << text;
        const double expected = reference(text);
        // memcmp compares the bits, so 0.0 and -0.0 count as different, and a result one unit off
        // fails.
        ASSERT_EQ(std::memcmp(&*value, &expected, sizeof expected), 0) << text << " " << *value << " " << expected;
    }
}

// Readings are written as whole numbers without the float path; the text
// must be the shortest float text the standard library gives, byte for byte.
TEST(NumberOutput, ShortestTextOfWholeNumbersIsTheFloatText)
{
    // Zero gives "0" whatever its sign. Any other value is made a float and written in to_chars'
    // shortest fixed form.
    const auto reference = [](double value) {
        if (value == 0.0)
            return std::string("0");
        char buffer[64];
        const auto [end, ec] =
            std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value), std::chars_format::fixed);
        return ec == std::errc() ? std::string(buffer, end) : std::string("ERR/O");
    };
    std::mt19937 random(20261213);
    std::uniform_int_distribution<std::int64_t> whole(-40000000, 40000000);
    std::uniform_int_distribution<int> digits(0, 12);
    std::uniform_real_distribution<double> fraction(-1.0, 1.0);
    std::uniform_int_distribution<std::uint32_t> bits;
    std::string text = "x";
    // check cuts text back to "x" each time, so the result must be appended after what is already
    // there.
    const auto check = [&](double value) {
        text.resize(1);
        AppendShortestFixed(text, value);
        ASSERT_EQ(text, "x" + reference(value)) << value;
    };
    for (int i = 0; i < 200000; ++i) {
        // Whole numbers on both sides of 2^24, of every length, with a
        // fraction, and any float at all.
        check(static_cast<double>(whole(random)));
        // trunc of a fraction times 10^k gives whole numbers of up to twelve digits, of either
        // sign.
        check(std::trunc(fraction(random) * std::pow(10.0, digits(random))));
        check(static_cast<double>(whole(random)) + fraction(random));
        const std::uint32_t pattern = bits(random);
        float any = 0.0f;
        std::memcpy(&any, &pattern, sizeof any);
        if (std::isfinite(any))
            check(any);
    }
    // 16777216 is 2^24, and 16777217 has no float so it becomes 16777216. -0.0 must give "0", and
    // 1e30 lies far past any 64-bit integer.
    for (double edge : {16777215.0, 16777216.0, 16777217.0, -16777215.0, -16777216.0, 16777215.5, 0.5, -0.0, 1e30})
        check(edge);
}

// Lists write most numbers through the quick digit-by-digit path; every text
// it gives must be the general path's, byte for byte.
TEST(NumberOutput, QuickFixedTextIsTheGeneralText)
{
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> decimalsOf(0, 4);
    std::uniform_int_distribution<int> scaleOf(-6, 7);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<std::uint32_t> bits;
    std::string appended = "x";
    std::size_t compared = 0;
    // Each value is checked three ways: FormatFixed, and AppendFixed after an "x", must both equal
    // FormatFixedGeneral.
    const auto check = [&](float value, std::int16_t decimals) {
        const std::string general = FormatFixedGeneral(value, decimals);
        ASSERT_EQ(FormatFixed(value, decimals), general) << value << " " << decimals;
        // Added to what is there, never replacing it.
        appended.resize(1);
        AppendFixed(appended, value, decimals);
        ASSERT_EQ(appended, "x" + general) << value << " " << decimals;
        ++compared;
    };
    for (int i = 0; i < 200000; ++i) {
        const auto decimals = static_cast<std::int16_t>(decimalsOf(random));
        // Values of every size, values on the decimal grid (ties and
        // near-ties of the rounding) and any bit pattern at all.
        check(static_cast<float>(mantissa(random) * std::pow(10.0, scaleOf(random))), decimals);
        const double grid = std::pow(10.0, -decimals);
        // round(m × 1e5) × grid / 2 gives multiples of half a grid step. With two decimals these
        // are multiples of 0.005, every other one a tie such as 1.005.
        const double onGrid = std::round(mantissa(random) * 1e5) * grid / 2.0;
        check(static_cast<float>(onGrid), decimals);
        const std::uint32_t pattern = bits(random);
        float any = 0.0f;
        std::memcpy(&any, &pattern, sizeof any);
        check(any, decimals);
    }
    // The edges of the quick path, each side.
    for (std::int16_t d = 0; d <= 4; ++d) {
        const double scale = std::pow(10.0, d);
        // After dividing by 10^d these values sit on each side of halfway points and of 999999.5
        // and 10^6 scaled units, in both signs.
        for (double scaled : {0.0, 0.5, 1.0, 1.5, 9.5, 99999.5, 999998.5, 999999.0, 999999.49, 999999.5, 1000000.0,
                              1000001.0})
            for (double sign : {1.0, -1.0})
                check(static_cast<float>(sign * scaled / scale), d);
        check(-0.0f, d);
    }
    // Whole numbers take the quick path up to 2^24 (readings of a long-driven
    // vehicle), with their halves rounded to even; beyond it the general one.
    for (double whole = 999990.0; whole <= 16777300.0; whole += 97.0)
        for (double offset : {0.0, 0.5, -0.5})
            check(static_cast<float>(whole + offset), 0);
    // These values lie around 2^24 = 16777216, where floats become 2 apart, checked with zero and
    // one decimal.
    for (double whole : {16777214.0, 16777215.0, 16777215.5, 16777216.0, 16777217.0, 16777218.0, 16777220.0,
                         33554430.0, 123456792.0})
        for (double sign : {1.0, -1.0})
            for (std::int16_t d = 0; d <= 1; ++d)
                check(static_cast<float>(sign * whole), d);
    // With decimals the quick path goes as far as the floats lie closer
    // together than the last decimal: each side of those limits.
    const double limits[] = {1048576.0, 65536.0, 8192.0, 1024.0};
    // Every limit is tried with every count of decimals, up to 40 units on each side, both at
    // whole units and halfway between them.
    for (std::int16_t d = 1; d <= 4; ++d) {
        const double unit = std::pow(10.0, -d);
        for (double limit : limits)
            for (int steps = -40; steps <= 40; ++steps)
                for (double half : {0.0, 0.5})
                    for (double sign : {1.0, -1.0})
                        check(static_cast<float>(sign * (limit + (steps + half) * unit)), d);
    }
    // By their bounds the loops give about 1.09 million checks: 600000 random ones, about 488000
    // from the whole-number sweep, and the rest from edges. This confirms that they ran.
    EXPECT_GT(compared, 1000000u);
}

// Readings in tenths of a vehicle driven beyond 1,048,576 km: floats 1/8 to 1
// apart, where a decimal may read back as its neighbour's float.
TEST(NumberOutput, TenthsFrom2To20UpAreTheGeneralText)
{
    std::mt19937 random(20261214);
    std::uniform_int_distribution<std::int32_t> reading(10485760, 170000000);
    // Readings run from 1048576.0 up to 17000000.0 after division by ten, alongside uniform floats
    // over the range.
    std::uniform_real_distribution<float> value(1048576.0f, 16800000.0f);
    std::size_t compared = 0;
    const auto check = [&](float v) {
        // Both signs of each value are compared, but compared counts the pair once.
        for (float signed_ : {v, -v}) {
            std::string appended = "x";
            AppendFixed(appended, signed_, 1);
            ASSERT_EQ(appended, "x" + FormatFixedGeneral(signed_, 1)) << signed_;
        }
        ++compared;
    };
    for (int i = 0; i < 200000; ++i) {
        // As the trip list divides a stored reading, and any float of the range.
        check(static_cast<float>(reading(random)) / 10.0f);
        check(value(random));
    }
    // Floats halfway between two decimals (x.25, x.75) and their neighbours,
    // at each power of two of the range and at its end.
    for (float power : {1048576.0f, 2097152.0f, 4194304.0f, 8388608.0f, 16777216.0f}) {
        // From each power of two, f steps back 20 floats and then checks 40 in turn going up, so
        // 20 lie below the power and 20 from it upwards.
        float f = power;
        for (int i = 0; i < 20; ++i)
            f = std::nextafter(f, 0.0f);
        for (int i = 0; i < 40; ++i, f = std::nextafter(f, 1e30f))
            check(f);
        // Eighths and quarters are added above each power. Where floats lie farther apart than the
        // fraction, the sum lands on a neighbouring float instead.
        for (float quarter : {0.25f, 0.75f, 0.125f, 0.375f, 0.625f, 0.875f, 0.5f})
            check(power + 12345.0f + quarter);
    }
    // 200000 rounds of two checks give 400000, and the edge loops add 235 more.
    EXPECT_GT(compared, 400000u);
}

TEST(NumberOutput, WholeNumbersAreTheirDecimalDigits)
{
    std::mt19937 random(20261215);
    std::uniform_int_distribution<std::uint32_t> any;
    std::uniform_int_distribution<int> digits(0, 9);
    const auto check = [](std::uint32_t value) {
        // The buffer is filled with 'x' first, so a byte or terminator written past the digits
        // would show at *end.
        char text[16];
        std::memset(text, 'x', sizeof text);
        char* const end = PutWholeNumber(text, value);
        ASSERT_EQ(std::string(text, end), std::to_string(value));
        ASSERT_EQ(*end, 'x');  // nothing written beyond the digits
    };
    for (int i = 0; i < 100000; ++i) {
        check(any(random));
        // Every number of digits alike.
        check(any(random) % static_cast<std::uint32_t>(std::pow(10.0, digits(random))));
    }
    // This covers 0, each power of ten from 1 to 10^9, and their neighbours. Multiplying 10^9 by
    // ten wraps in 32 bits to 1410065408, which is above the bound, and that ends the loop.
    for (std::uint32_t power = 1; power <= 1000000000u; power *= 10)
        for (std::uint32_t edge : {power - 1, power, power + 1})
            check(edge);
    check(4294967295u);
}

TEST(NumberOutput, FormatMinutes)
{
    struct Case {
        std::int32_t minutes;
        const char* text;
    };
    // Hours and minutes each take at least two digits, and hours have no cap. The 32-bit minimum
    // is 2147483648 minutes, which is 35791394 hours (2147483640 minutes) plus 8 minutes, and must
    // come out in full.
    const Case cases[] = {
        {0, "00:00"},     {5, "00:05"},        {65, "01:05"},
        {600, "10:00"},   {6000, "100:00"},    {-65, "-01:05"},
        {std::numeric_limits<std::int32_t>::min(), "-35791394:08"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatMinutes(c.minutes), c.text) << c.minutes;
}

TEST(Units, DistanceWordsCurrencyAndPlates)
{
    const char* miles[] = {"Mijl", "mijl", "M", "M"};
    const char* kilometres[] = {"Kilometer", "kilometer", "Km", "km"};
    // Forms 0 to 3 pick the word form, and any other index gives "".
    for (int form = 0; form < 4; ++form) {
        EXPECT_EQ(DistanceUnitWord(form, DistanceUnit::Mile), miles[form]);
        EXPECT_EQ(DistanceUnitWord(form, DistanceUnit::Kilometre), kilometres[form]);
        EXPECT_EQ(DistanceUnitWord(form, "Mile"), miles[form]);
        EXPECT_EQ(DistanceUnitWord(form, "Km"), kilometres[form]);
        // Only the exact text "Mile" means miles, so "mile" and the empty text give kilometres.
        EXPECT_EQ(DistanceUnitWord(form, "mile"), kilometres[form]);
        EXPECT_EQ(DistanceUnitWord(form, ""), kilometres[form]);
    }
    EXPECT_EQ(DistanceUnitWord(4, DistanceUnit::Mile), "");
    EXPECT_EQ(DistanceUnitWord(-1, DistanceUnit::Kilometre), "");

    EXPECT_EQ(CurrencyCode(), "EUR");

    // Only the shape of two letters, two digits and two letters between dashes is upper-cased.
    // Other shapes come back unchanged, and é is upper-cased to É.
    EXPECT_EQ(FormatLicencePlate("ab-12-cd"), "AB-12-CD");
    EXPECT_EQ(FormatLicencePlate("AB-12-CD"), "AB-12-CD");
    EXPECT_EQ(FormatLicencePlate("12-abc-3"), "12-abc-3");
    EXPECT_EQ(FormatLicencePlate("ab-123-c"), "ab-123-c");
    EXPECT_EQ(FormatLicencePlate("ab12cd"), "ab12cd");
    EXPECT_EQ(FormatLicencePlate("ab-12-cde"), "ab-12-cde");
    EXPECT_EQ(FormatLicencePlate("éb-12-cd"), "ÉB-12-CD");
    EXPECT_EQ(FormatLicencePlate(""), "");
}

}  // namespace
}  // namespace odavo
