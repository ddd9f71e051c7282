#pragma once

#include "foundation/dates.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace odavo {

// Field helpers of the record layouts: little-endian integers and floats,
// Windows-1252 text fields, dates. Readers take the whole record and an
// offset; the caller guarantees that the field lies inside the record.
// Writers change the field in place inside a record buffer of full length.

// The readers are inline: the calculations and lists read a few fields of
// every record of many files.
inline std::int16_t ReadInt16(std::string_view record, std::size_t offset)
{
    const auto lo = static_cast<unsigned char>(record[offset]);
    const auto hi = static_cast<unsigned char>(record[offset + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

inline std::uint32_t ReadUint32(std::string_view record, std::size_t offset)
{
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v |= std::uint32_t(static_cast<unsigned char>(record[offset + i])) << (8 * i);
    return v;
}

inline std::int32_t ReadInt32(std::string_view record, std::size_t offset)
{
    return static_cast<std::int32_t>(ReadUint32(record, offset));
}

inline float ReadFloat32(std::string_view record, std::size_t offset)
{
    return std::bit_cast<float>(ReadUint32(record, offset));
}

inline DateRecord ReadDateRecord(std::string_view record, std::size_t offset)
{
    return DateRecord{ReadInt16(record, offset), ReadInt16(record, offset + 2), ReadInt16(record, offset + 4)};
}

template <std::size_t N>
std::array<std::int16_t, N> ReadInt16Words(std::string_view record, std::size_t offset)
{
    std::array<std::int16_t, N> words{};
    for (std::size_t i = 0; i < N; ++i)
        words[i] = ReadInt16(record, offset + 2 * i);
    return words;
}

void WriteInt16(std::string& record, std::size_t offset, std::int16_t value);
void WriteInt32(std::string& record, std::size_t offset, std::int32_t value);
void WriteFloat32(std::string& record, std::size_t offset, float value);
void WriteDateRecord(std::string& record, std::size_t offset, const DateRecord& date);

template <std::size_t N>
void WriteInt16Words(std::string& record, std::size_t offset, const std::array<std::int16_t, N>& words)
{
    for (std::size_t i = 0; i < N; ++i)
        WriteInt16(record, offset + 2 * i, words[i]);
}

// A text as readers use it: without leading and trailing spaces. NUL bytes
// at either end count as padding too (fields a writer never assigned hold
// NULs), so they never reach a list or a report.
std::string_view TrimTextBytes(std::string_view bytes);

// A text field as UTF-8, trimmed.
std::string ReadText(std::string_view record, std::size_t offset, std::size_t size);

// Raw bytes of a field the program does not interpret.
std::string ReadRawBytes(std::string_view record, std::size_t offset, std::size_t size);

// Writes UTF-8 text as Windows-1252, left-aligned, padded with spaces and cut
// to `size` bytes.
void WriteText(std::string& record, std::size_t offset, std::size_t size, std::string_view text);

// As WriteText, but when `stored` (the whole record as it was read, or empty
// for a new record) holds bytes in this field that read as `text`, those
// bytes are written unchanged: an untouched field keeps its exact bytes.
void WriteTextKeepingStored(std::string& record, std::size_t offset, std::size_t size, std::string_view text,
                            std::string_view stored);

// Writes raw bytes, cut to `size` and padded with NUL bytes.
void WriteRawBytes(std::string& record, std::size_t offset, std::size_t size, std::string_view bytes);

// Storage date text "dd/mm/yy" (two digits each, "/" separators), the form
// in which some records keep dates whatever the display format. Parsing is
// strict: exactly that shape, after trimming; nullopt otherwise.
std::optional<DateRecord> ParseStorageDate(std::string_view text);
// A four-digit year is written with its last two digits.
std::string FormatStorageDate(const DateRecord& date);

// "d/m/y" with the numbers as stored (no padding, the year as it is).
std::string DateRecordDumpText(const DateRecord& date);

// Shortest text that reads back as the same float, "." as decimal point.
std::string FloatDumpText(float value);

}  // namespace odavo
