/*
 * Checks every record layout table against its record type and against the codec built on it. For
 * each type in AllRecordTypes the typed tests count the owners of every byte, require the table to
 * agree with FieldsCoverLayout, build a record whose encoding holds no zero byte and check that
 * decode, encode and single-field reads agree, and look for the same table in AllRecordKinds.
 * Separate tests pin FieldsCoverLayout on small hand-made tables, compare the word-at-a-time trim
 * with a plain trim on random fields, and read and write one field inside a larger buffer.
 */
#include "foundation/cp1252.h"
#include "foundation/text.h"
#include "store/record_codec.h"
#include "store/record_kind.h"
#include "record_types.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <set>
#include <vector>

namespace odavo {
namespace {

// Empty typed fixture; TYPED_TEST_SUITE runs each TYPED_TEST once for every type in
// AllRecordTypes.
template <class T>
class RecordLayoutTable : public ::testing::Test {};

TYPED_TEST_SUITE(RecordLayoutTable, AllRecordTypes);

// Returns the byte size a field type fixes: a Date is three 16-bit words and a DateText the eight
// characters of dd/mm/yy. Types whose size only the table gives return 0, which turns the length
// check below off.
std::size_t lengthOfType(FieldType type)
{
    switch (type) {
    case FieldType::Int16: return 2;
    case FieldType::Int32:
    case FieldType::Float32: return 4;
    case FieldType::Date: return 6;
    case FieldType::DateText: return 8;
    default: return 0;  // as declared
    }
}

TYPED_TEST(RecordLayoutTable, CoversEveryByteOfTheLayoutExactlyOnce)
{
    const auto& fields = kRecordFieldInfos<TypeParam>;
    // owners[i] counts the fields that include byte i; every count must end at exactly 1.
    std::vector<int> owners(TypeParam::kLength, 0);
    std::set<std::string_view> names;
    std::size_t previousOffset = 0;
    for (const FieldInfo& f : fields) {
        SCOPED_TRACE(std::string(f.name));
        // insert reports false on a repeated name, so each name may appear once per table.
        EXPECT_TRUE(names.insert(f.name).second) << "name twice";
        EXPECT_FALSE(f.shown.empty());
        // Offsets need only not decrease; overlapping fields are caught by the owner counts.
        EXPECT_GE(f.offset, previousOffset) << "not in layout order";
        previousOffset = f.offset;
        // These are ASSERTs because the counting loop below would write outside owners if a field
        // ran past kLength.
        ASSERT_GT(f.length, 0u);
        ASSERT_LE(f.offset + f.length, TypeParam::kLength) << "beyond the record";
        if (const std::size_t typed = lengthOfType(f.type)) {
            EXPECT_EQ(f.length, typed);
        }
        if (f.type == FieldType::Words) {
            // Words fields hold whole 16-bit words, so their length must be even.
            EXPECT_EQ(f.length % 2, 0u);
        }
        for (std::size_t i = f.offset; i < f.offset + f.length; ++i)
            ++owners[i];
    }
    for (std::size_t i = 0; i < owners.size(); ++i)
        EXPECT_EQ(owners[i], 1) << "byte " << i << (owners[i] == 0 ? " in no field" : " in several fields");
    // FieldsCoverLayout is the library's own check and must agree with the independent count
    // above.
    EXPECT_TRUE(FieldsCoverLayout(fields, TypeParam::kLength));
}

// Each registered kind needs a non-empty table that covers its own length.
TEST(RecordKinds, EveryKindHasAFieldTableCoveringItsLayout)
{
    for (const RecordKindInfo& info : AllRecordKinds()) {
        EXPECT_FALSE(info.fields.empty()) << info.typeName;
        EXPECT_TRUE(FieldsCoverLayout(info.fields, info.length)) << info.typeName;
    }
}

TEST(FieldsCoverLayout, FindsGapsOverlapsAndOverruns)
{
    // whole covers bytes 0–1 and 2–5, exactly 6; with length 8 bytes 6 and 7 are left over, and
    // with length 4 field b ends at 6, past the end.
    const FieldInfo whole[] = {{"a", 0, FieldType::Int16, 2, "a"}, {"b", 2, FieldType::Float32, 4, "b"}};
    EXPECT_TRUE(FieldsCoverLayout(whole, 6));
    EXPECT_FALSE(FieldsCoverLayout(whole, 8));  // gap at the end
    EXPECT_FALSE(FieldsCoverLayout(whole, 4));  // field beyond the end
    // Byte 2 belongs to no field.
    const FieldInfo gap[] = {{"a", 0, FieldType::Int16, 2, "a"}, {"b", 3, FieldType::Int16, 2, "b"}};
    EXPECT_FALSE(FieldsCoverLayout(gap, 5));
    // b lies inside a, so bytes 2 and 3 have two owners while the total length still matches.
    const FieldInfo inside[] = {{"a", 0, FieldType::Float32, 4, "a"}, {"b", 2, FieldType::Int16, 2, "b"}};
    EXPECT_FALSE(FieldsCoverLayout(inside, 4));
    // a and b both claim bytes 0–1 although c completes the length.
    const FieldInfo twice[] = {
        {"a", 0, FieldType::Int16, 2, "a"}, {"b", 0, FieldType::Int16, 2, "b"}, {"c", 2, FieldType::Int16, 2, "c"}};
    EXPECT_FALSE(FieldsCoverLayout(twice, 4));
}

// A value for every field whose bytes are all non-zero, different from field
// to field: a field written at the wrong offset or read into the wrong member
// shows.
struct NonZeroValues {
    // serial grows with every value handed out, so neighbouring fields get different bytes.
    int serial = 1;

    // k = serial % 0x7F + 1 lies in 1..127 and 0x0101 * k repeats k in both bytes: serial 1 gives
    // 0x0202, the largest is 0x7F7F, still a positive int16 with no zero byte.
    std::int16_t next16() { return static_cast<std::int16_t>(0x0101 * (serial++ % 0x7F + 1)); }
    void fill(const FieldInfo&, std::int16_t& v) { v = next16(); }
    // The same scheme over four bytes: at most 0x7F7F7F7F, inside int32 range.
    void fill(const FieldInfo&, std::int32_t& v) { v = 0x01010101 * (serial++ % 0x7F + 1); }
    void fill(const FieldInfo&, float& v)
    {
        // Top byte 0x41: ordinary finite numbers, no byte 0.
        const std::uint32_t bits = 0x41000000u + 0x00010101u * static_cast<std::uint32_t>(serial++ % 0x7F + 1);
        // memcpy sets the float's bits without a numeric conversion; k = 2 gives the bit pattern
        // 0x41020202.
        std::memcpy(&v, &bits, sizeof v);
    }
    // Each word of the date takes its own value, so a swapped day, month or year field shows.
    void fill(const FieldInfo&, DateRecord& d) { d = DateRecord{next16(), next16(), next16()}; }
    template <std::size_t N>
    void fill(const FieldInfo&, std::array<std::int16_t, N>& words)
    {
        for (auto& w : words)
            w = next16();
    }
    void fill(const FieldInfo& f, std::string& v)
    {
        // Raw bytes run through 1..255 starting at serial + 1 and never reach 0.
        if (f.type == FieldType::Raw) {
            v.clear();
            for (std::size_t i = 0; i < f.length; ++i)
                v += static_cast<char>(1 + (serial + i) % 255);  // control and code-page bytes included
            ++serial;
            return;
        }
        if (f.type == FieldType::DateText) {
            // Day = 10 + serial % 9 + 1 lies in 11..19 and month in 1..9 behind a literal 0, so
            // the text is always 8 characters; serial 5 gives 16/07/04 and uses up two serial
            // values.
            const int day = 10 + serial++ % 9 + 1, month = serial++ % 9 + 1;
            v = std::to_string(day) + "/0" + std::to_string(month) + "/04";
            return;
        }
        // Full to the last byte, with a character that is one byte in the file
        // and two in UTF-8.
        std::string cp1252(f.length, static_cast<char>('A' + serial++ % 26));
        cp1252[f.length / 2] = '\xE9';
        // The UTF-8 string is one byte longer than the field, so encode must convert back to
        // exactly f.length bytes to avoid truncating or overrunning.
        v = Cp1252ToUtf8(cp1252);
    }
};

template <class Record>
Record recordWithEveryByteSet()
{
    Record r;
    NonZeroValues values;
    // ForEachField passes each table entry with its member pointer, and overload resolution on the
    // member's type picks the matching fill.
    ForEachField<Record>([&](const auto& field) { values.fill(field.info, r.*field.member); });
    return r;
}

template <class Record>
void expectSameFields(const Record& a, const Record& b)
{
    ForEachField<Record>([&](const auto& field) {
        // Members are compared with == because they include arrays and DateRecord; the field name
        // labels any failure.
        EXPECT_TRUE(a.*field.member == b.*field.member) << field.info.name;
    });
}

TYPED_TEST(RecordLayoutTable, RecordWithEveryByteSetRoundTrips)
{
    const TypeParam x = recordWithEveryByteSet<TypeParam>();
    const std::string bytes = x.encode();
    ASSERT_EQ(bytes.size(), TypeParam::kLength);
    // npos means every byte of the record came from a value; otherwise the message names the first
    // zero byte.
    EXPECT_EQ(bytes.find('\0'), std::string::npos) << "byte " << bytes.find('\0') << " left 0";

    // decode(encode(x)) == x, field by field.
    const TypeParam back = TypeParam::decode(bytes);
    expectSameFields(x, back);
    // encode(decode(bytes)) == bytes.
    EXPECT_EQ(back.encode(), bytes);

    // Each field reads alone as it reads in the whole record.
    ForEachField<TypeParam>([&](const auto& field) {
        auto alone = x.*field.member;
        // ReadFieldValue decodes one field straight from the whole record's bytes, using only its
        // table entry.
        ReadFieldValue(bytes, field.info, alone);
        EXPECT_TRUE(alone == back.*field.member) << field.info.name;
    });
}

TYPED_TEST(RecordLayoutTable, KindInfoListsTheSameTable)
{
    for (const RecordKindInfo& info : AllRecordKinds()) {
        // The kind is matched by the identity of its field table (same data pointer) and by
        // length, not by name.
        if (info.length != TypeParam::kLength || info.fields.data() != kRecordFieldInfos<TypeParam>.data())
            continue;
        // Listing the fields of a default record's bytes gives one name/value pair per table
        // entry, in table order.
        const RecordFields listed = info.listFields(TypeParam().encode());
        ASSERT_EQ(listed.size(), info.fields.size());
        for (std::size_t i = 0; i < listed.size(); ++i)
            EXPECT_EQ(listed[i].first, info.fields[i].name);
        return;
    }
    // Reached only when no kind uses this table.
    ADD_FAILURE() << "no record kind has this layout's table";
}

// Text fields are trimmed of spaces and NULs a word at a time; the result
// must be the plain trim's, whatever mix of padding and text a field holds.
TEST(RecordText, TrimmingAFieldIsThePlainTrim)
{
    // A fixed seed makes every run check the same 100000 fields.
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> lengthOf(0, 90);
    std::uniform_int_distribution<int> byteOf(0, 9);
    // Spaces and NULs, the two padding bytes, make up six of ten draws; the tab and the other
    // bytes are not padding and must stop the trim. Lengths 0..90 include the empty field.
    const char bytes[] = {' ', ' ', ' ', ' ', '\0', '\0', 'a', '\x20' + 0x40, '\xa0', '\t'};
    for (int i = 0; i < 100000; ++i) {
        std::string field;
        const int length = lengthOf(random);
        for (int n = 0; n < length; ++n)
            field += bytes[byteOf(random)];
        ASSERT_EQ(TrimTextBytes(field), TrimmedView(field, std::string_view(" \0", 2)));
    }
}

TEST(RecordField, ReadsAndWritesOneFieldInPlace)
{
    FuelRecord fuel;
    fuel.fuelKind = 1;
    fuel.litres = 41.5f;
    // The record sits at offset 2 inside a larger buffer, so readers and writers must honour the
    // offset and leave the bytes around it alone.
    std::string file = "xx" + fuel.encode() + "yy";
    EXPECT_EQ(ReadField<&FuelRecord::fuelKind>(std::string_view(file).substr(2)), 1);
    // WriteField rewrites only petrolDistance's bytes, which the decode below confirms by finding
    // litres unchanged.
    WriteField<&FuelRecord::petrolDistance>(file, 2, std::int16_t{-7});
    const FuelRecord back = FuelRecord::decode(std::string_view(file).substr(2, FuelRecord::kLength));
    EXPECT_EQ(back.petrolDistance, -7);
    EXPECT_EQ(back.litres, 41.5f);
    EXPECT_EQ(file.substr(0, 2), "xx");
    EXPECT_EQ(file.substr(2 + FuelRecord::kLength), "yy");
    // The offset is known at compile time, so a table change that moves this field fails the
    // build.
    static_assert(FieldOf<&FuelRecord::petrolDistance>().info.offset == 218);
    // ShownName returns the table's display name, not the member name.
    EXPECT_EQ(ShownName<&FuelRecord::amount>(), "bedrag");
}

}  // namespace
}  // namespace odavo
