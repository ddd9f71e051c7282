/*
 * Reads and writes single fields inside fixed-length records held in a std::string. It handles
 * little-endian integers, floats by bit pattern, three-word dates, Windows-1252 text padded with
 * spaces, raw bytes padded with NUL, and "dd/mm/yy" date text. Each writer overwrites exactly its
 * field's bytes, so the record keeps its length. Text readers trim through TrimTextBytes before
 * converting to UTF-8.
 */
#include "store/record_codec.h"

#include "foundation/cp1252.h"
#include "foundation/text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace odavo {
namespace {

void writeUint32(std::string& record, std::size_t offset, std::uint32_t v)
{
    // Byte i takes bits 8i to 8i+7, least significant first: 0x01020304 is stored as 04 03 02 01.
    // The caller guarantees that offset + 4 lies inside the record.
    for (std::size_t i = 0; i < 4; ++i)
        record[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

int twoDigitsAt(std::string_view text, std::size_t at)
{
    char a = text[at], b = text[at + 1];
    // Any non-digit in the pair gives -1, which ParseStorageDate rejects.
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return -1;
    return (a - '0') * 10 + (b - '0');
}

void appendTwoDigits(std::string& out, int v)
{
    // Brings any int into 0..99, even a negative one: 2024 becomes 24 and -3 becomes 97, so
    // exactly two digits are appended.
    v = ((v % 100) + 100) % 100;
    out += static_cast<char>('0' + v / 10);
    out += static_cast<char>('0' + v % 10);
}

}  // namespace

void WriteInt16(std::string& record, std::size_t offset, std::int16_t value)
{
    // Goes through the unsigned bit pattern: -2 is 0xFFFE and is stored as FE FF.
    auto v = static_cast<std::uint16_t>(value);
    record[offset] = static_cast<char>(v & 0xFF);
    record[offset + 1] = static_cast<char>(v >> 8);
}

void WriteInt32(std::string& record, std::size_t offset, std::int32_t value)
{
    writeUint32(record, offset, static_cast<std::uint32_t>(value));
}

void WriteFloat32(std::string& record, std::size_t offset, float value)
{
    // The float's bit pattern is stored unchanged, so ReadFloat32 gives back the same bits.
    writeUint32(record, offset, std::bit_cast<std::uint32_t>(value));
}

void WriteDateRecord(std::string& record, std::size_t offset, const DateRecord& date)
{
    WriteInt16(record, offset, date.day);
    WriteInt16(record, offset + 2, date.month);
    WriteInt16(record, offset + 4, date.year);
}

std::string_view TrimTextBytes(std::string_view bytes)
{
    // As TrimmedView with blanks " " and NUL, for the fields every list reads:
    // their padding at the end is passed eight bytes at a time (a byte is a
    // space or NUL when no bit but 0x20 is set).
    const auto blank = [](char c) { return c == ' ' || c == '\0'; };
    std::size_t first = 0, last = bytes.size();
    while (first < last && blank(bytes[first]))
        ++first;
    constexpr std::uint64_t kAllButSpaceBits = ~0x2020202020202020ull;
    // Only whole eight-byte words inside [first, last) are tested, so a read never reaches the
    // leading blanks already skipped. Example: "ab" followed by eight spaces drops all eight in
    // one step and leaves "ab".
    while (last - first >= 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + last - 8, 8);
        if ((word & kAllButSpaceBits) != 0)
            break;
        last -= 8;
    }
    // Removes the trailing blanks the word loop left behind: fewer than eight, or blanks in a word
    // that also held text.
    while (last > first && blank(bytes[last - 1]))
        --last;
    return bytes.substr(first, last - first);
}

std::string ReadText(std::string_view record, std::size_t offset, std::size_t size)
{
    return Cp1252ToUtf8(TrimTextBytes(record.substr(offset, size)));
}

std::string ReadRawBytes(std::string_view record, std::size_t offset, std::size_t size)
{
    return std::string(record.substr(offset, size));
}

void WriteText(std::string& record, std::size_t offset, std::size_t size, std::string_view text)
{
    std::string bytes = Utf8ToCp1252(text);
    // Windows-1252 has one byte per character, so the cut never splits a character. With size 5,
    // "ab" becomes "ab" and three spaces.
    bytes.resize(std::min(bytes.size(), size));
    bytes.resize(size, ' ');
    record.replace(offset, size, bytes);
}

void WriteTextKeepingStored(std::string& record, std::size_t offset, std::size_t size, std::string_view text,
                            std::string_view stored)
{
    // An empty or too short stored record skips the comparison. The comparison uses the same trim
    // and conversion as ReadText, so padding such as NUL instead of space survives while the text
    // is unchanged.
    if (stored.size() >= offset + size) {
        std::string_view old = stored.substr(offset, size);
        if (Cp1252ToUtf8(TrimTextBytes(old)) == text) {
            record.replace(offset, size, old);
            return;
        }
    }
    WriteText(record, offset, size, text);
}

void WriteRawBytes(std::string& record, std::size_t offset, std::size_t size, std::string_view bytes)
{
    std::string field(bytes.substr(0, std::min(bytes.size(), size)));
    field.resize(size, '\0');
    record.replace(offset, size, field);
}

std::optional<DateRecord> ParseStorageDate(std::string_view text)
{
    text = TrimTextBytes(text);
    // "01/02/24" gives day 1, month 2, year 24. The year stays two-digit, and day and month are
    // not range-checked.
    if (text.size() != 8 || text[2] != '/' || text[5] != '/')
        return std::nullopt;
    int d = twoDigitsAt(text, 0), m = twoDigitsAt(text, 3), y = twoDigitsAt(text, 6);
    if (d < 0 || m < 0 || y < 0)
        return std::nullopt;
    return DateRecord{static_cast<std::int16_t>(d), static_cast<std::int16_t>(m), static_cast<std::int16_t>(y)};
}

std::string FormatStorageDate(const DateRecord& date)
{
    std::string out;
    appendTwoDigits(out, date.day);
    out += '/';
    appendTwoDigits(out, date.month);
    out += '/';
    appendTwoDigits(out, date.year);
    return out;
}

std::string DateRecordDumpText(const DateRecord& date)
{
    return std::to_string(date.day) + "/" + std::to_string(date.month) + "/" + std::to_string(date.year);
}

std::string FloatDumpText(float value)
{
    char buf[64];
    // to_chars without a format gives the shortest text that reads back as the same value; 64
    // bytes hold any float.
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

}  // namespace odavo
