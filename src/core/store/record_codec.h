#pragma once

#include "foundation/dates.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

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

// ---------------------------------------------------------------------------
// Field tables. Each record header declares its layout once, as
// RecordLayout<Record>::fields: a tuple of fields in layout order, each with
// the member it fills, its name, offset, type, length and the Dutch word a
// user reads it by. Decoding, encoding, the field dump, the folder check and
// the exports all walk that one table. The walk is resolved at compile time
// (the table is constexpr and every step inlines to the reader or writer of
// its type at a fixed offset), so a decode costs what a hand-written one did.

enum class FieldType {
    Int16,
    Int32,
    Float32,
    Date,      // three int16 words: day, month, year
    Text,      // Windows-1252, padded with spaces; read trimmed as UTF-8
    DateText,  // a Text holding a storage date "dd/mm/yy"
    Raw,       // bytes the program does not interpret, padded with NUL
    Words,     // a group of int16 words
};

struct FieldInfo {
    std::string_view name;  // the member's name, as the dump shows it
    std::size_t offset = 0;
    FieldType type = FieldType::Int16;
    std::size_t length = 0;  // in bytes
    std::string_view shown;  // Dutch, as messages name the field
};

// A field bound to the member it fills.
template <class Record, class Member>
struct RecordField {
    Member Record::*member;
    FieldInfo info;
};

// Specialised by every record header, right after its record.
template <class Record>
struct RecordLayout;

namespace field_detail {

template <class Member>
struct Numeric;
template <>
struct Numeric<std::int16_t> {
    static constexpr FieldType type = FieldType::Int16;
    static constexpr std::size_t length = 2;
};
template <>
struct Numeric<std::int32_t> {
    static constexpr FieldType type = FieldType::Int32;
    static constexpr std::size_t length = 4;
};
template <>
struct Numeric<float> {
    static constexpr FieldType type = FieldType::Float32;
    static constexpr std::size_t length = 4;
};
template <>
struct Numeric<DateRecord> {
    static constexpr FieldType type = FieldType::Date;
    static constexpr std::size_t length = 6;
};
template <std::size_t N>
struct Numeric<std::array<std::int16_t, N>> {
    static constexpr FieldType type = FieldType::Words;
    static constexpr std::size_t length = 2 * N;
};

template <class T>
struct MemberPointer;
template <class Record, class Member>
struct MemberPointer<Member Record::*> {
    using RecordType = Record;
    using MemberType = Member;
};

}  // namespace field_detail

// A number, date or word group: its type and length follow from the member.
template <class Record, class Member>
constexpr RecordField<Record, Member> Field(Member Record::*member, std::string_view name, std::size_t offset,
                                            std::string_view shown)
{
    using N = field_detail::Numeric<Member>;
    return {member, FieldInfo{name, offset, N::type, N::length, shown}};
}

template <class Record>
constexpr RecordField<Record, std::string> TextField(std::string Record::*member, std::string_view name,
                                                     std::size_t offset, std::size_t length, std::string_view shown)
{
    return {member, FieldInfo{name, offset, FieldType::Text, length, shown}};
}

template <class Record>
constexpr RecordField<Record, std::string> DateTextField(std::string Record::*member, std::string_view name,
                                                         std::size_t offset, std::string_view shown)
{
    return {member, FieldInfo{name, offset, FieldType::DateText, 8, shown}};
}

template <class Record>
constexpr RecordField<Record, std::string> RawField(std::string Record::*member, std::string_view name,
                                                    std::size_t offset, std::size_t length, std::string_view shown)
{
    return {member, FieldInfo{name, offset, FieldType::Raw, length, shown}};
}

// One field's value from a whole record, by the field's type.
inline void ReadFieldValue(std::string_view record, const FieldInfo& f, std::int16_t& v)
{
    v = ReadInt16(record, f.offset);
}
inline void ReadFieldValue(std::string_view record, const FieldInfo& f, std::int32_t& v)
{
    v = ReadInt32(record, f.offset);
}
inline void ReadFieldValue(std::string_view record, const FieldInfo& f, float& v)
{
    v = ReadFloat32(record, f.offset);
}
inline void ReadFieldValue(std::string_view record, const FieldInfo& f, DateRecord& v)
{
    v = ReadDateRecord(record, f.offset);
}
template <std::size_t N>
void ReadFieldValue(std::string_view record, const FieldInfo& f, std::array<std::int16_t, N>& v)
{
    v = ReadInt16Words<N>(record, f.offset);
}
inline void ReadFieldValue(std::string_view record, const FieldInfo& f, std::string& v)
{
    v = f.type == FieldType::Raw ? ReadRawBytes(record, f.offset, f.length) : ReadText(record, f.offset, f.length);
}

// Writes one field at `at` (where the field lies in `out`). A text keeps the
// bytes it has in `stored` (the record as read, same offsets) while they
// still read as its value.
inline void WriteFieldValue(std::string& out, std::size_t at, const FieldInfo&, std::int16_t v, std::string_view)
{
    WriteInt16(out, at, v);
}
inline void WriteFieldValue(std::string& out, std::size_t at, const FieldInfo&, std::int32_t v, std::string_view)
{
    WriteInt32(out, at, v);
}
inline void WriteFieldValue(std::string& out, std::size_t at, const FieldInfo&, float v, std::string_view)
{
    WriteFloat32(out, at, v);
}
inline void WriteFieldValue(std::string& out, std::size_t at, const FieldInfo&, const DateRecord& v,
                            std::string_view)
{
    WriteDateRecord(out, at, v);
}
template <std::size_t N>
void WriteFieldValue(std::string& out, std::size_t at, const FieldInfo&, const std::array<std::int16_t, N>& v,
                     std::string_view)
{
    WriteInt16Words(out, at, v);
}
inline void WriteFieldValue(std::string& out, std::size_t at, const FieldInfo& f, const std::string& v,
                            std::string_view stored)
{
    if (f.type == FieldType::Raw)
        WriteRawBytes(out, at, f.length, v);
    else
        WriteTextKeepingStored(out, at, f.length, v, stored);
}

// The layout as plain descriptors, for code that walks it at run time.
template <class Record>
inline constexpr auto kRecordFieldInfos = std::apply(
    [](const auto&... field) { return std::array<FieldInfo, sizeof...(field)>{field.info...}; },
    RecordLayout<Record>::fields);

// True when the fields cover the `length` bytes of a record exactly once,
// each with the length its type has.
constexpr bool FieldsCoverLayout(std::span<const FieldInfo> fields, std::size_t length)
{
    // Walking from byte 0, exactly one field must start where the last one
    // ended; when the lengths of all fields add up to the record as well,
    // no field lies in another or beyond the end.
    std::size_t at = 0, total = 0;
    while (at < length) {
        std::size_t starting = 0, next = at;
        for (const FieldInfo& f : fields)
            if (f.offset == at && f.length > 0) {
                ++starting;
                next = at + f.length;
            }
        if (starting != 1)
            return false;
        at = next;
    }
    for (const FieldInfo& f : fields)
        total += f.length;
    return at == length && total == length;
}

// Calls `visit(field)` for every field of the layout, in layout order.
template <class Record, class Visit>
constexpr void ForEachField(Visit&& visit)
{
    static_assert(FieldsCoverLayout(kRecordFieldInfos<Record>, Record::kLength),
                  "the fields must cover the record exactly once");
    std::apply([&](const auto&... field) { (visit(field), ...); }, RecordLayout<Record>::fields);
}

template <class Record>
Record DecodeRecord(std::string_view bytes)
{
    Record r;
    ForEachField<Record>([&](const auto& field) { ReadFieldValue(bytes, field.info, r.*field.member); });
    if constexpr (requires { r.storedBytes; })
        r.storedBytes = std::string(bytes);
    return r;
}

template <class Record>
std::string EncodeRecord(const Record& r)
{
    std::string out(Record::kLength, '\0');
    std::string_view stored;
    if constexpr (requires { r.storedBytes; })
        stored = r.storedBytes;
    ForEachField<Record>(
        [&](const auto& field) { WriteFieldValue(out, field.info.offset, field.info, r.*field.member, stored); });
    return out;
}

// What every record kind derives from: decode and encode walk its table.
// It adds no data, so a record stays a plain value.
template <class Record>
struct TableRecord {
    static Record decode(std::string_view bytes) { return DecodeRecord<Record>(bytes); }
    // The record as stored, or a new one when nothing is stored.
    static Record decodeOrNew(std::string_view stored) { return stored.empty() ? Record{} : decode(stored); }
    std::string encode() const { return EncodeRecord(static_cast<const Record&>(*this)); }
};

// The table entry of one member: `FieldOf<&FuelRecord::litres>()`.
template <auto Member>
constexpr const auto& FieldOf()
{
    using Record = typename field_detail::MemberPointer<decltype(Member)>::RecordType;
    constexpr auto& fields = RecordLayout<Record>::fields;
    constexpr std::size_t count = std::tuple_size_v<std::remove_cvref_t<decltype(fields)>>;
    constexpr std::size_t index = [&]<std::size_t... I>(std::index_sequence<I...>) {
        std::size_t found = count;
        const auto matches = [](const auto& field) {
            if constexpr (std::is_same_v<decltype(field.member), decltype(Member)>)
                return field.member == Member;
            else
                return false;
        };
        ((found = matches(std::get<I>(fields)) ? I : found), ...);
        return found;
    }(std::make_index_sequence<count>{});
    static_assert(index < count, "the member has no field in its record's layout");
    return std::get<index>(fields);
}

// One field read straight from a whole record, without decoding the rest.
template <auto Member>
auto ReadField(std::string_view record)
{
    typename field_detail::MemberPointer<decltype(Member)>::MemberType value{};
    ReadFieldValue(record, FieldOf<Member>().info, value);
    return value;
}

// One number field written in place into the record that starts at
// `recordStart` in `bytes`.
template <auto Member>
void WriteField(std::string& bytes, std::size_t recordStart,
                const typename field_detail::MemberPointer<decltype(Member)>::MemberType& value)
{
    static_assert(!std::is_same_v<std::remove_cvref_t<decltype(value)>, std::string>,
                  "texts are written with the whole record");
    WriteFieldValue(bytes, recordStart + FieldOf<Member>().info.offset, FieldOf<Member>().info, value, {});
}

// The Dutch word of a field.
template <auto Member>
constexpr std::string_view ShownName()
{
    return FieldOf<Member>().info.shown;
}

// "d/m/y" with the numbers as stored (no padding, the year as it is).
std::string DateRecordDumpText(const DateRecord& date);

// Shortest text that reads back as the same float, "." as decimal point.
std::string FloatDumpText(float value);

}  // namespace odavo
