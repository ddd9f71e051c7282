/*
 * Checks the record codec: each record type must turn any bytes back into exactly the same bytes,
 * and a new record must have its layout's length. Changed text is written as Windows-1252 padded
 * with spaces, while untouched fields keep their stored bytes. The typed tests run over
 * AllRecordTypes, and each type supplies kLength, decode and encode. The plain tests pin the byte
 * offsets of single fields, the little-endian number helpers, text trimming and the dd/mm/yy
 * storage date. Random input comes from fixed seeds, so a failing iteration repeats on every run.
 */
#include "foundation/cp1252.h"
#include "store/record_codec.h"
#include "store/record_kind.h"
#include "record_types.h"

#include <gtest/gtest.h>

#include <random>

namespace odavo {
namespace {

// Random record bytes. Half the time drawn from a few bytes that matter to
// text fields (space, NUL, letters, "€" and "ë") so that padded, NUL-filled
// and blank fields turn up; otherwise any byte, so that NaN payloads,
// negative words and undefined code-page bytes turn up.
std::string randomRecord(std::mt19937& rng, std::size_t length)
{
    // The duplicates weight the draw: a space comes up three times in ten and a NUL twice, so
    // blank and NUL-padded fields are common.
    static constexpr char kTextish[] = {' ', ' ', ' ', '\0', '\0', 'a', 'Z', '\x80', '\xEB', '\x81'};
    std::uniform_int_distribution<int> anyByte(0, 255), pick(0, sizeof kTextish - 1), coin(0, 1);
    // The coin is thrown once per record, not per byte, so a record is either all text-like bytes
    // or all arbitrary bytes.
    const bool textish = coin(rng) == 1;
    std::string bytes(length, '\0');
    for (char& c : bytes)
        c = textish ? kTextish[pick(rng)] : static_cast<char>(anyByte(rng));
    return bytes;
}

template <class T>
class RecordRoundTrip : public ::testing::Test {};

TYPED_TEST_SUITE(RecordRoundTrip, AllRecordTypes);

TYPED_TEST(RecordRoundTrip, RandomBytesComeBackUnchanged)
{
    // With a fixed seed, the iteration number in a failure message points at the same bytes on
    // every run.
    std::mt19937 rng(20040315);
    for (int i = 0; i < 3000; ++i) {
        const std::string bytes = randomRecord(rng, TypeParam::kLength);
        // Byte-for-byte equality on arbitrary input means decode may normalise nothing, not even
        // NaN payloads or undefined code-page bytes.
        const std::string again = TypeParam::decode(bytes).encode();
        ASSERT_EQ(again.size(), TypeParam::kLength);
        ASSERT_EQ(again, bytes) << "iteration " << i;
    }
}

TYPED_TEST(RecordRoundTrip, DecodedCopyEncodesTheSameWithoutTheOriginalBuffer)
{
    // The stored bytes are kept by value: the source buffer may go away.
    std::mt19937 rng(7);
    std::string bytes = randomRecord(rng, TypeParam::kLength);
    const std::string expected = bytes;
    const TypeParam record = TypeParam::decode(bytes);
    // If the record still pointed into the source, overwriting the source after decode would
    // change the encoded result.
    bytes.assign(bytes.size(), 'q');
    EXPECT_EQ(record.encode(), expected);
}

TYPED_TEST(RecordRoundTrip, NewRecordHasTheRightLength)
{
    // A default-constructed record must encode to the full layout length even with no field set.
    EXPECT_EQ(TypeParam().encode().size(), TypeParam::kLength);
}

TEST(RecordKinds, LengthsMatchTheLayouts)
{
    // Twelve kinds with their byte lengths. The size check below makes the test fail if a kind is
    // added to AllRecordKinds without a row here.
    const std::pair<RecordKind, std::size_t> expected[] = {
        {RecordKind::Fuel, 238},        {RecordKind::Maintenance, 392},     {RecordKind::OtherCost, 468},
        {RecordKind::Trip, 856},        {RecordKind::PeriodicCost, 242},    {RecordKind::Interest, 42},
        {RecordKind::BookValue, 122},   {RecordKind::Reminder, 394},        {RecordKind::RefuellingDetail, 42},
        {RecordKind::OldTrip, 536},     {RecordKind::OldReminder, 94},      {RecordKind::LegacyVehicleConfig, 177},
    };
    for (const auto& [kind, length] : expected) {
        EXPECT_EQ(RecordKindInfoFor(kind).kind, kind);
        EXPECT_EQ(RecordKindInfoFor(kind).length, length) << RecordKindInfoFor(kind).typeName;
    }
    EXPECT_EQ(AllRecordKinds().size(), std::size(expected));
}

TEST(RecordCodec, ChangedTextIsWrittenAsPaddedWindows1252)
{
    FuelRecord fresh;
    fresh.day = 1;
    fresh.place = "Oud";
    fresh.remark = "x";
    // Starting from a decoded record matters: only the changed place field is re-encoded, and the
    // next test shows that the other fields keep their bytes.
    FuelRecord r = FuelRecord::decode(fresh.encode());
    r.place = "Café €";
    const std::string bytes = r.encode();
    // The place field spans bytes 14 to 93. "Café €" becomes six code-page bytes (é is 0xE9, € is
    // 0x80) followed by 74 spaces.
    EXPECT_EQ(bytes.substr(14, 80), "Caf\xE9 \x80" + std::string(74, ' '));
    EXPECT_EQ(FuelRecord::decode(bytes).place, "Café €");
}

TEST(RecordCodec, ChangedTextKeepsTheOtherFieldsBytes)
{
    // Remark NUL-padded, as an older writer may have left it.
    std::string bytes = FuelRecord().encode();
    // 3 + 117 = 120 bytes, the full remark field at offset 96.
    const std::string remark = "oud" + std::string(117, '\0');
    bytes.replace(96, 120, remark);
    FuelRecord r = FuelRecord::decode(bytes);
    r.place = "Nieuw";
    const std::string out = r.encode();
    // The NUL padding of the untouched remark survives, while the changed place is padded with
    // spaces.
    EXPECT_EQ(out.substr(96, 120), remark);
    EXPECT_EQ(out.substr(14, 80), "Nieuw" + std::string(75, ' '));
}

TEST(RecordCodec, TooLongTextIsCutToTheFieldBytes)
{
    BookValueRecord r;
    std::string euros;
    for (int i = 0; i < 85; ++i)
        euros += "€";  // 3 bytes of UTF-8, one byte in the file
    r.description = euros;
    const std::string bytes = r.encode();
    EXPECT_EQ(bytes.size(), BookValueRecord::kLength);
    EXPECT_EQ(bytes.substr(0, 80), std::string(80, '\x80'));
    // The cut stops at the field end, so the int16 at offset 80, just after the field, is still
    // the zero of a new record.
    EXPECT_EQ(ReadInt16(bytes, 80), 0);  // startDate untouched by the cut
    EXPECT_EQ(BookValueRecord::decode(bytes).description, Utf8Left(euros, 80));
}

TEST(RecordCodec, CharacterOutsideTheCodePageBecomesAQuestionMark)
{
    ReminderRecord r;
    r.text = "Ａ日ë";  // full-width A and a CJK character
    // Each character outside Windows-1252 gives one '?', while ë, which the code page has, comes
    // back intact.
    EXPECT_EQ(ReminderRecord::decode(r.encode()).text, "??ë");
}

TEST(RecordCodec, NewRecordsLeaveUnassignedFieldsNul)
{
    MaintenanceRecord m;
    m.day = 2;
    m.description = "<onbekend>";
    const std::string bytes = m.encode();
    // An assigned text is space-padded to its 240 bytes from offset 10. The 120 bytes from offset
    // 250 were never assigned and stay NUL.
    EXPECT_EQ(bytes.substr(10, 240), "<onbekend>" + std::string(230, ' '));
    EXPECT_EQ(bytes.substr(250, 120), std::string(120, '\0'));

    TripRecord t;
    const std::string trip = t.encode();
    EXPECT_EQ(trip.substr(180, 80), std::string(80, '\0'));
    EXPECT_EQ(trip.substr(536, 320), std::string(320, '\0'));
    EXPECT_EQ(trip.substr(100, 80), std::string(80, ' '));  // an assigned text, even empty
    // A new trip stores -1 in the int32 at offset 88.
    EXPECT_EQ(ReadInt32(trip, 88), -1);
}

TEST(RecordCodec, IntegersAndFloatsAreLittleEndian)
{
    std::string bytes(10, '\0');
    WriteInt16(bytes, 0, -2);
    WriteInt32(bytes, 2, 0x01020304);
    WriteFloat32(bytes, 6, 1.0f);
    // -2 is FE FF in two's complement. The int32 is stored low byte first, and 1.0f is IEEE 754
    // 0x3F800000, also stored low byte first.
    EXPECT_EQ(bytes, std::string("\xFE\xFF\x04\x03\x02\x01\x00\x00\x80\x3F", 10));
    EXPECT_EQ(ReadInt16(bytes, 0), -2);
    EXPECT_EQ(ReadInt32(bytes, 2), 0x01020304);
    EXPECT_EQ(ReadFloat32(bytes, 6), 1.0f);
}

TEST(RecordCodec, TrimRemovesSpacesAndNulPaddingOnly)
{
    EXPECT_EQ(TrimTextBytes(std::string("  a b \0\0", 8)), "a b");
    EXPECT_EQ(TrimTextBytes(std::string("\0 x", 3)), "x");
    // Only spaces and NULs are trimmed; tabs are kept at both ends.
    EXPECT_EQ(TrimTextBytes("\tx\t"), "\tx\t");
    EXPECT_EQ(TrimTextBytes("    "), "");
}

TEST(RecordCodec, StorageDateText)
{
    EXPECT_EQ(FormatStorageDate({1, 3, 4}), "01/03/04");
    EXPECT_EQ(FormatStorageDate({28, 2, 2005}), "28/02/05");
    // Parsing gives the two-digit year 5 as stored, not 2005. Formatting 2005 writes only its last
    // two digits, "05".
    EXPECT_EQ(ParseStorageDate("28/02/05"), (DateRecord{28, 2, 5}));
    EXPECT_EQ(ParseStorageDate("01/03/04  "), (DateRecord{1, 3, 4}));
    // Only the exact dd/mm/yy shape with digits parses. One-digit fields, other separators,
    // four-digit years and non-digits all give no value.
    for (const char* bad : {"", "1/3/04", "01-03-04", "01/03/2004", "ab/cd/ef", "01/03/0x"})
        EXPECT_FALSE(ParseStorageDate(bad).has_value()) << bad;
}

TEST(RecordCodec, DumpTextOfFloatsAndDates)
{
    EXPECT_EQ(FloatDumpText(52.37f), "52.37");
    EXPECT_EQ(FloatDumpText(12345.0f), "12345");
    EXPECT_EQ(FloatDumpText(-0.5f), "-0.5");
    // Dump text drops leading zeros and prints the year as stored, so year 4 and year 2005 both
    // appear unchanged.
    EXPECT_EQ(DateRecordDumpText({15, 3, 4}), "15/3/4");
    EXPECT_EQ(DateRecordDumpText({3, 4, 2005}), "3/4/2005");
}

}  // namespace
}  // namespace odavo
