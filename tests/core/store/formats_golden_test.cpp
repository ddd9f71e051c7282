// Golden record files written by tests/fixtures/formats/make_fixtures.py
// straight from the layout tables: they must decode to the values written
// there and encode back to the same bytes.
#include "foundation/cp1252.h"
#include "store/book_value_record.h"
#include "store/fuel_record.h"
#include "store/interest_record.h"
#include "store/maintenance_record.h"
#include "store/old_records.h"
#include "store/other_cost_record.h"
#include "store/periodic_cost_record.h"
#include "store/reminder_record.h"
#include "store/trip_record.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace odavo {
namespace {

// Eighty characters that take one byte each in the single-byte code page but 83 bytes in UTF-8 (ë
// is two, € three), with € as the very last character, so a field of 80 file bytes is full to its
// end and a cut made by UTF-8 length would lose or split the €.
const std::string kFull80 = "Zoë" + std::string(76, 'x') + "€";

// Builds 252 characters (18 copies of the 14-character phrase, each holding a €), lets Utf8Left
// cut them to 239 and appends ë, so the expected text ends on a character that is one byte in the
// file but two in UTF-8.
std::string full240()
{
    std::string s;
    for (int i = 0; i < 18; ++i)
        s += "Grote beurt € ";
    return Utf8Left(s, 239) + "ë";
}

// Decodes every record of a golden file, checks that encode() gives the
// same bytes back, and returns the records.
template <class T>
std::vector<T> readGolden(const std::string& name, std::size_t expectedCount)
{
    // Fixtures are read from the formats folder under the configured fixture directory; a name
    // such as old/WARNINGS.DTB reaches the older layouts kept in a subfolder.
    const std::string bytes = test::ReadAll(std::string(ODAVO_FIXTURES_DIR) + "/formats/" + name);
    // The size check is an EXPECT so that a file of the wrong length still has its whole records
    // decoded and compared, instead of stopping here.
    EXPECT_EQ(bytes.size(), expectedCount * T::kLength) << name;
    std::vector<T> records;
    // Only whole records are read: at + kLength <= size leaves a trailing partial record out
    // rather than reading past the end.
    for (std::size_t at = 0; at + T::kLength <= bytes.size(); at += T::kLength) {
        const std::string_view one = std::string_view(bytes).substr(at, T::kLength);
        records.push_back(T::decode(one));
        // Comparing the re-encoded record with its original slice demands a byte-exact round trip,
        // padding and unused areas included; records.size() here numbers records from 1 in the
        // failure message.
        EXPECT_EQ(records.back().encode(), one) << name << " record " << records.size();
    }
    return records;
}

TEST(GoldenFormats, FuelRecord)
{
    auto r = readGolden<FuelRecord>("32004.OVF", 2);
    // ASSERT stops the test before r[1] is indexed when the file gave fewer records than expected.
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].day, 15);
    EXPECT_EQ(r[0].litres, 45.5f);
    EXPECT_EQ(r[0].amount, 52.37f);
    EXPECT_EQ(r[0].odometer, 12345.0f);
    EXPECT_EQ(r[0].place, "Esso Zoëterwoude");
    // Flag-like fields keep the stored word, -1 or 0, and are compared as numbers.
    EXPECT_EQ(r[0].fullTank, -1);
    EXPECT_EQ(r[0].remark, "Prijs in € per liter");
    EXPECT_EQ(r[0].fuelKind, 0);
    EXPECT_EQ(r[0].companionFileMark, 0);
    EXPECT_EQ(r[1].day, 20);
    // A zero quantity must come back as 0.0f.
    EXPECT_EQ(r[1].litres, 0.0f);
    EXPECT_EQ(r[1].place, kFull80);
    EXPECT_EQ(r[1].fullTank, 0);
    EXPECT_EQ(r[1].remark, "NONE");  // stored with leading blanks
    EXPECT_EQ(r[1].fuelKind, 1);
    EXPECT_EQ(r[1].petrolDistance, 35);
    EXPECT_EQ(r[1].companionFileMark, -1);
    // Words beyond the named fields decode in file order; readGolden has already checked that they
    // encode back unchanged.
    EXPECT_EQ(r[1].extensionWords3to10, (std::array<std::int16_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(GoldenFormats, MaintenanceRecord)
{
    auto r = readGolden<MaintenanceRecord>("32004.OVO", 2);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].day, 3);
    EXPECT_EQ(r[0].odometer, 15000.0f);
    EXPECT_EQ(r[0].amount, 249.95f);
    EXPECT_EQ(r[0].description, full240());
    EXPECT_EQ(r[0].business, 1);
    // Raw areas are returned as stored: here 120 NUL bytes, not trimmed to an empty string as text
    // fields are.
    EXPECT_EQ(r[0].unusedBytes250, std::string(120, '\0'));
    EXPECT_EQ(r[1].day, 28);
    // A negative amount decodes with its sign.
    EXPECT_EQ(r[1].amount, -12.5f);
    EXPECT_EQ(r[1].description, "<onbekend>");
    EXPECT_EQ(r[1].business, 0);
    // The same raw area may hold text padded with spaces; it comes back with all 108 spaces,
    // unlike the trimmed description.
    EXPECT_EQ(r[1].unusedBytes250, "oude notitie" + std::string(108, ' '));
    EXPECT_EQ(r[1].extensionWords0to1, (std::array<std::int16_t, 2>{7, -7}));
}

TEST(GoldenFormats, OtherCostRecord)
{
    auto r = readGolden<OtherCostRecord>("32004.OVE", 1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].day, 9);
    EXPECT_EQ(r[0].amount, -150.0f);
    EXPECT_EQ(r[0].description, "Vergoeding parkeren € 150, met dank aan Zoë");
    EXPECT_EQ(r[0].business, 1);
}

TEST(GoldenFormats, TripRecord)
{
    auto r = readGolden<TripRecord>("32004.KMR", 2);
    ASSERT_EQ(r.size(), 2u);
    // The year stays exactly as stored: 4 here and 2004 in the second record, so the decoder does
    // not widen two-digit years.
    EXPECT_EQ(r[0].date, (DateRecord{15, 3, 4}));
    EXPECT_EQ(r[0].decimals, 1);
    EXPECT_EQ(r[0].remark, "Klant bezoek €");
    EXPECT_EQ(r[0].beginReading, 123455);
    EXPECT_EQ(r[0].endReading, 123605);
    EXPECT_EQ(r[0].distance, 150);
    EXPECT_EQ(r[0].from, "Utrecht");
    EXPECT_EQ(r[0].to, "Zoëterwoude");
    EXPECT_EQ(r[0].address, "Dorpsstraat 1");
    EXPECT_EQ(r[0].route, "<onbekend>");
    EXPECT_EQ(r[0].businessTravel, -1);
    EXPECT_EQ(r[0].ratePerDistance, 0.19f);
    EXPECT_EQ(r[0].tripKind, 1);
    EXPECT_EQ(r[0].layoutMark, 0);
    EXPECT_EQ(r[0].unusedBytes536, std::string(160, '\0'));

    EXPECT_EQ(r[1].date, (DateRecord{16, 3, 2004}));
    EXPECT_EQ(r[1].remark, "prive");  // NUL padding is not part of the text
    // Readings of -1 decode as -1; the record does not reject them.
    EXPECT_EQ(r[1].beginReading, -1);
    EXPECT_EQ(r[1].endReading, -1);
    EXPECT_EQ(r[1].distance, 42);
    EXPECT_EQ(r[1].from, kFull80);
    // An unused area of 80 spaces comes back as 80 spaces, since raw bytes are not trimmed.
    EXPECT_EQ(r[1].unusedBytes180, std::string(80, ' '));
    EXPECT_EQ(r[1].to, "Amsterdam");
    EXPECT_EQ(r[1].address, "<onbekend>");
    EXPECT_EQ(r[1].route, "A2");
    EXPECT_EQ(r[1].fixedAmount, 12.5f);
    EXPECT_EQ(r[1].ratePerDistance, -1.0f);
    EXPECT_EQ(r[1].income, -1);
    EXPECT_EQ(r[1].layoutMark, 422);
    // The carried area is raw: its byte above 0x7F stays a single byte instead of being converted
    // to UTF-8 as text fields are.
    EXPECT_EQ(r[1].carriedBytes696, "oude tekst \xEB" + std::string(148, ' '));
}

TEST(GoldenFormats, PeriodicCostRecord)
{
    auto r = readGolden<PeriodicCostRecord>("PERIODK.DTB", 2);
    ASSERT_EQ(r.size(), 2u);
    // These dates are stored as text and compared as text, in the day/month/two-digit-year form.
    EXPECT_EQ(r[0].fromDate, "01/03/04");
    EXPECT_EQ(r[0].toDate, "28/02/05");
    EXPECT_EQ(r[0].amount, 480.0f);
    EXPECT_EQ(r[0].description, "Verzekering € jaarpremie Zoë");
    EXPECT_EQ(r[0].business, 1);
    EXPECT_EQ(r[0].perCalendarMonth, 0);
    EXPECT_EQ(r[1].description, kFull80);
    EXPECT_EQ(r[1].perCalendarMonth, 1);
}

TEST(GoldenFormats, InterestRecord)
{
    auto r = readGolden<InterestRecord>("rente.dtb", 2);
    ASSERT_EQ(r.size(), 2u);
    // The two records use a two-digit and a four-digit year; both decode as written.
    EXPECT_EQ(r[0].fromDate, (DateRecord{1, 1, 4}));
    EXPECT_EQ(r[0].toDate, (DateRecord{31, 12, 4}));
    EXPECT_EQ(r[0].rate, 4.5f);
    EXPECT_EQ(r[0].amount, 20000.0f);
    EXPECT_EQ(r[0].perCalendarMonth, 0);
    EXPECT_EQ(r[1].fromDate, (DateRecord{1, 1, 2005}));
    EXPECT_EQ(r[1].amount, 75.0f);
    EXPECT_EQ(r[1].perCalendarMonth, 1);
}

TEST(GoldenFormats, BookValueRecord)
{
    auto r = readGolden<BookValueRecord>("BKW.DTB", 2);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].description, "Aanschaf auto € Zoë");
    EXPECT_EQ(r[0].startDate, (DateRecord{1, 1, 4}));
    EXPECT_EQ(r[0].startValue, 25000.0f);
    EXPECT_EQ(r[0].endDate, (DateRecord{31, 12, 4}));
    EXPECT_EQ(r[0].endValue, 21000.0f);
    EXPECT_EQ(r[1].description, kFull80);
    // An all-zero date decodes to the zero DateRecord and a zero end value to 0.0f.
    EXPECT_EQ(r[1].endDate, (DateRecord{0, 0, 0}));
    EXPECT_EQ(r[1].endValue, 0.0f);
    EXPECT_EQ(r[1].perCalendarMonth, 1);
}

TEST(GoldenFormats, ReminderRecord)
{
    auto r = readGolden<ReminderRecord>("WARNINGS.DTB", 2);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].text, "APK keuring ë");
    EXPECT_EQ(r[0].triggerKind, 1);
    EXPECT_EQ(r[0].triggerDate, (DateRecord{3, 4, 2005}));
    EXPECT_EQ(r[0].active, -1);
    // Day names are ordinary text fields.
    EXPECT_EQ(r[0].weekday, "zondag");
    EXPECT_EQ(r[0].leadCount, 14);
    // A path with multi-byte characters converts like any other text field.
    EXPECT_EQ(r[0].soundFile, "/home/zoë/geluid €.wav");
    EXPECT_EQ(r[0].playSound, -1);
    EXPECT_EQ(r[1].text, full240());
    EXPECT_EQ(r[1].triggerKind, 0);
    EXPECT_EQ(r[1].triggerReading, 30000);
    // Fields that hold only padding decode to empty strings.
    EXPECT_EQ(r[1].weekday, "");
    EXPECT_EQ(r[1].soundFile, "");
}

TEST(GoldenFormats, RefuellingDetailRecord)
{
    auto r = readGolden<RefuellingDetailRecord>("detail.dat", 2);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].value, 3);
    EXPECT_EQ(r[0].text, "Bon € 12,50 Zoë");
    EXPECT_EQ(r[1].value, -2);
    // Forty characters that are each two bytes in UTF-8: 80 bytes once decoded, 40 in the code
    // page.
    std::string allE;
    for (int i = 0; i < 40; ++i)
        allE += "ë";
    EXPECT_EQ(r[1].text, allE);
}

TEST(GoldenFormats, OldTripRecord)
{
    auto r = readGolden<OldTripRecord>("old/52003.KMR", 1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].date, (DateRecord{2, 5, 3}));
    EXPECT_EQ(r[0].remark, "Klant € Zoë");
    EXPECT_EQ(r[0].beginReading, 1000);
    EXPECT_EQ(r[0].endReading, 1100);
    EXPECT_EQ(r[0].distance, 100);
    EXPECT_EQ(r[0].from, "Leiden");
    EXPECT_EQ(r[0].to, "Den Haag");
    EXPECT_EQ(r[0].route, "A44");
    EXPECT_EQ(r[0].address, kFull80);
    EXPECT_EQ(r[0].businessTravel, -1);
    EXPECT_EQ(r[0].ratePerDistance, 0.25f);
    // Only the third extension word is checked by value; the round trip in readGolden covers the
    // others.
    EXPECT_EQ(r[0].extensionWords0to10[2], 1);
    EXPECT_EQ(r[0].unusedWord454, 9);
    // As in the trip record, the trailing raw bytes keep their byte above 0x7F unconverted.
    EXPECT_EQ(r[0].lastTextBytes, "laatste \xEB" + std::string(71, ' '));
}

TEST(GoldenFormats, OldReminderRecord)
{
    auto r = readGolden<OldReminderRecord>("old/WARNINGS.DTB", 2);
    ASSERT_EQ(r.size(), 2u);
    // The #14 is part of the stored text and is not split off by the decoder.
    EXPECT_EQ(r[0].text, "Banden wisselen ë#14");
    EXPECT_EQ(r[0].kind, 1);
    // The value field is text whose meaning follows kind in this fixture: a date for kind 1, a
    // reading for kind 0 in the second record.
    EXPECT_EQ(r[0].value, "03/04/05");
    EXPECT_EQ(r[0].active, -1);
    EXPECT_EQ(r[1].text, kFull80);
    EXPECT_EQ(r[1].kind, 0);
    EXPECT_EQ(r[1].value, "30000");
}

TEST(GoldenFormats, LegacyVehicleConfigRecord)
{
    auto r = readGolden<LegacyVehicleConfigRecord>("old/Auto.ini", 1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].unusedWord0, 5);
    EXPECT_EQ(r[0].owner, "Zoë de Vries");
    // Capitals and € outside ASCII convert like any other text.
    EXPECT_EQ(r[0].licencePlate, "AB-12-€Ë");
    EXPECT_EQ(r[0].description, kFull80);
    EXPECT_EQ(r[0].closeDate, (DateRecord{31, 12, 2003}));
    EXPECT_EQ(r[0].mainFuel, 1);
    EXPECT_EQ(r[0].businessUse, 1);
    EXPECT_EQ(r[0].usePrecedingEntry, 0);
    EXPECT_EQ(r[0].distanceUnit, 1);
    EXPECT_EQ(r[0].defaultPlaceEnabled, 1);
    EXPECT_EQ(r[0].currentMonthInGraph, 0);
}

}  // namespace
}  // namespace odavo
