/*
 * Converts text between Windows-1252 bytes and UTF-8, counts and cuts UTF-8 text by character, and
 * finds the first typed character that a Windows-1252 record field cannot hold. Decoding copies
 * ASCII runs as they are and sends each higher byte through the 0x80..0x9F table or straight to
 * its code point. Encoding walks code points with nextCodePoint and turns each one back into a
 * byte with encodeOne. The storability check uses the same encodeOne together with a
 * control-character test, and builds the Dutch refusal text from the result.
 */
#include "foundation/cp1252.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace odavo {
namespace {

// Code points of bytes 0x80..0x9F.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// One byte below 0x80, two below 0x800, otherwise three; for example 0xE9 gives C3 A9.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char encodeOne(char32_t cp)
{
    // Code points 0x00..0x7F and 0xA0..0xFF equal their bytes; the others are searched in the
    // table, and anything not found, including every code point above 0xFFFF, becomes '?'.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == cp)
            return static_cast<char>(0x80 + i);
    return '?';
}

// Decodes one UTF-8 sequence at text[i]; advances i. Invalid bytes give U+FFFD.
char32_t nextCodePoint(std::string_view text, std::size_t& i)
{
    auto b0 = static_cast<unsigned char>(text[i++]);
    if (b0 < 0x80)
        return b0;
    // The lead byte gives the number of continuation bytes: 110xxxxx one, 1110xxxx two, 11110xxx
    // three; any other lead is invalid and only that byte is consumed.
    int extra = (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : (b0 & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0)
        return 0xFFFD;
    // 0x3F >> extra keeps the lead's payload bits. For C3 A9, cp starts at 0x03, and (0x03 << 6) |
    // 0x29 then gives 0xE9.
    char32_t cp = b0 & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // A short or broken sequence stops before the offending byte, so the next call reads that
        // byte again.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return cp;
}

// The end of the run of ASCII bytes that starts at `from`.
std::size_t asciiRunEnd(std::string_view text, std::size_t from)
{
    while (from < text.size() && static_cast<unsigned char>(text[from]) < 0x80)
        ++from;
    return from;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Nearly all stored text is plain ASCII: copy such runs at once.
        const std::size_t run = asciiRunEnd(bytes, i);
        out.append(bytes.data() + i, run - i);
        if (run == bytes.size())
            break;
        const auto b = static_cast<unsigned char>(bytes[run]);
        // A byte below 0xA0 here lies in 0x80..0x9F and goes through the table; 0xA0..0xFF are
        // their own code points.
        appendUtf8(out, b < 0xA0 ? kHigh[b - 0x80] : char32_t(b));
        i = run + 1;
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // Plain ASCII is the same in both: copy such runs at once.
        const std::size_t run = asciiRunEnd(text, i);
        out.append(text.data() + i, run - i);
        // When the run stopped at a non-ASCII byte, nextCodePoint moves i past at least that byte,
        // so the loop always advances.
        i = run;
        if (i < text.size())
            out += encodeOne(nextCodePoint(text, i));
    }
    return out;
}

std::size_t Utf8Length(std::string_view text)
{
    std::size_t n = 0;
    // Each sequence nextCodePoint consumes counts as one character, whether it is valid or not.
    for (std::size_t i = 0; i < text.size(); ++n) {
        // Report cells are nearly all ASCII: one byte, one character.
        if (static_cast<unsigned char>(text[i]) < 0x80)
            ++i;
        else
            nextCodePoint(text, i);
    }
    return n;
}

std::string Utf8Left(std::string_view text, std::size_t n)
{
    std::size_t i = 0;
    // An n of 0 gives an empty string, and an n past the end gives the whole text.
    for (std::size_t k = 0; k < n && i < text.size(); ++k)
        nextCodePoint(text, i);
    return std::string(text.substr(0, i));
}

namespace {

bool isCp1252Control(char32_t cp)
{
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
}

std::string describeUnstorableCharacter(char32_t cp, std::string_view bytes)
{
    if (cp == '\r' || cp == '\n')
        return "een regeleinde";
    if (cp == '\t')
        return "een tab";
    char code[16];
    // At least four hex digits, so U+0007 and U+1F600 both read as expected.
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
    if (isCp1252Control(cp))
        return std::string("een stuurteken (") + code + ")";
    // A byte that is no UTF-8 is shown as the replacement character it reads as.
    const std::string shown = cp == 0xFFFD ? std::string("\xEF\xBF\xBD") : std::string(bytes);
    return "het teken \"" + shown + "\" (" + code + ")";
}

}  // namespace

std::optional<std::string> FirstUnstorableCharacter(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        const char32_t cp = nextCodePoint(text, i);
        // A literal '?' is accepted on its own, because encodeOne also answers '?' for characters
        // it cannot map. Controls here include 0x7F..0x9F as well as everything below 0x20.
        const bool storable = !isCp1252Control(cp) && (cp == '?' || encodeOne(cp) != '?');
        if (!storable)
            return describeUnstorableCharacter(cp, text.substr(at, i - at));
    }
    return std::nullopt;
}

std::optional<std::string> UnstorableTextRefusal(std::string_view fieldName, std::string_view text)
{
    const std::optional<std::string> character = FirstUnstorableCharacter(text);
    if (!character)
        return std::nullopt;
    return "Het veld \"" + std::string(fieldName) + "\" bevat " + *character +
           ", dat niet kan worden opgeslagen.\r\n\r\nOplossing:\r\n-Verwijder dit teken of vervang het door een "
           "teken van het toetsenbord.";
}

}  // namespace odavo
