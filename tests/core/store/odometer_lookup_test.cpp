/*
 * Tests the odometer lookups over a vehicle folder of month files, each named by MonthFileKeyOf
 * plus the extension of its record kind. The fixture writes fuel records (.OVF) for four months
 * and maintenance records (.OVO) for two, and FindPreviousEntry and FindNextOdometer are checked
 * against them as the search crosses month and year boundaries and the limits of its window.
 * OdometerFits is checked against a reading's neighbours, and the overloads that take display text
 * are shown to follow the VerifyKm and DateFormat settings. Damaged or missing files must give no
 * answer and stay unchanged.
 */
#include "store/odometer_lookup.h"

#include "foundation/regional.h"
#include "foundation/settings.h"
#include "scripted_presenter.h"
#include "store/fuel_record.h"
#include "store/maintenance_record.h"
#include "store/record_file.h"
#include "test_env.h"

#include <gtest/gtest.h>

namespace odavo {
namespace {
namespace fs = std::filesystem;

// One fuel entry; the defaults give fuel kind 0 and fullTank -1, which most fixture entries use.
struct Fuel {
    int day;
    float odometer;
    int fuelKind = 0;
    int fullTank = -1;
};

// Writes one month file with the entries in the given order, so the record numbers in DATE answers
// (#1, #2) follow this order; an empty list writes an empty file.
void writeFuel(const fs::path& folder, int month, int year, std::initializer_list<Fuel> entries)
{
    std::string bytes;
    for (const Fuel& f : entries) {
        FuelRecord r;
        r.day = static_cast<std::int16_t>(f.day);
        r.odometer = f.odometer;
        r.litres = 40;
        r.fuelKind = static_cast<std::int16_t>(f.fuelKind);
        r.fullTank = static_cast<std::int16_t>(f.fullTank);
        r.place = "Utrecht";
        bytes += r.encode();
    }
    // MonthFileKeyOf joins month and year: month 3 of 2004 gives the 32004 file used further down.
    test::WriteAll(folder / (MonthFileKeyOf(month, year) + ".OVF"), bytes);
}

void writeMaintenance(const fs::path& folder, int month, int year,
                      std::initializer_list<std::pair<int, float>> entries)
{
    std::string bytes;
    for (auto [day, odometer] : entries) {
        MaintenanceRecord r;
        r.day = static_cast<std::int16_t>(day);
        r.odometer = odometer;
        r.description = "Beurt";
        bytes += r.encode();
    }
    test::WriteAll(folder / (MonthFileKeyOf(month, year) + ".OVO"), bytes);
}

// Years may be given with two or four digits; both forms are used below.
DateRecord date(int day, int month, int year)
{
    return {static_cast<std::int16_t>(day), static_cast<std::int16_t>(month),
            static_cast<std::int16_t>(year)};
}

class OdometerLookupTest : public ::testing::Test {
protected:
    test::TestEnvironment env;
    test::ScriptedPresenter presenter;
    fs::path folder = env.dataFolder() / "Auto";

    void SetUp() override
    {
        fs::create_directories(folder);
        // Separator and DateFormat decide how DATE answers look: dd/MM/yy with - gives answers
        // such as 01-03-04.
        SetLocaleDateSeparatorForTesting("-");
        SaveRegistryOdavoSetting("DateFormat", "dd/MM/yy");
        // December 2003 .. March 2004; January has a petrol refuelling of an LPG vehicle.
        writeFuel(folder, 12, 2003, {{20, 9000}});
        // The 11000 entry of 25 January is kind 1, the only fuel record here not of kind 0.
        writeFuel(folder, 1, 2004, {{5, 10000}, {25, 11000, 1}});
        // 10 February is the only record with fullTank 0.
        writeFuel(folder, 2, 2004, {{10, 12000, 0, 0}, {20, 13000}});
        writeFuel(folder, 3, 2004, {{1, 14000}, {15, 15000}});
        // The maintenance readings 12500 and 14500 lie among the fuel readings but are searched
        // only in .OVO files.
        writeMaintenance(folder, 2, 2004, {{5, 12500}});
        writeMaintenance(folder, 3, 2004, {{10, 14500}});
    }
    // The separator goes back to / so later tests start from the usual form.
    void TearDown() override { SetLocaleDateSeparatorForTesting("/"); }
};

TEST_F(OdometerLookupTest, PreviousEntryAcrossMonthBoundaries)
{
    // kind is the file extension searched, what asks for the reading (KMSTAND) or for date and
    // record number (DATE), and months is how many earlier months are searched besides the date's
    // own.
    struct Case {
        const char* name;
        DateRecord date;
        const char* kind;
        const char* what;
        int fuelKind;
        int months;
        std::string expected;
    } cases[] = {
        {"earlier day of the same month", date(15, 3, 4), "OVF", "KMSTAND", 2, 2, "14000"},
        {"its date and number", date(15, 3, 4), "OVF", "DATE", 0, 2, "01-03-04#1"},
        {"same day skipped, last of February", date(1, 3, 4), "OVF", "KMSTAND", 2, 2, "13000"},
        {"date of the last of February", date(1, 3, 4), "OVF", "DATE", 0, 2, "20-02-04#2"},
        {"DATE of another kind ends the search", date(1, 3, 4), "OVF", "DATE", 1, 2, "-1"},
        {"reading of another kind looks further back", date(1, 3, 4), "OVF", "KMSTAND", 1, 2, "11000"},
        {"... but not beyond the months to search", date(1, 3, 4), "OVF", "KMSTAND", 1, 1, "-1"},
        {"earlier record not a full tank", date(15, 2, 4), "OVF", "DATE", 0, 2, "-1"},
        {"earlier record of another kind ends it", date(30, 1, 4), "OVF", "KMSTAND", 0, 2, "-1"},
        {"before January comes December", date(3, 1, 4), "OVF", "KMSTAND", 2, 1, "9000"},
        {"December's date carries its year", date(3, 1, 2004), "OVF", "DATE", 0, 1, "20-12-03#1"},
        {"months below 1 count as 1", date(3, 1, 4), "OVF", "KMSTAND", 2, 0, "9000"},
        {"nothing earlier at all", date(1, 12, 3), "OVF", "KMSTAND", 2, 12, "-1"},
        {"maintenance: last of February", date(10, 3, 4), "OVO", "KMSTAND", 2, 2, "12500"},
        {"maintenance: earlier day", date(11, 3, 4), "OVO", "KMSTAND", 0, 2, "14500"},
        {"maintenance has no DATE answer", date(11, 3, 4), "OVO", "DATE", 0, 2, "-1"},
        {"other kinds of file have no answer", date(15, 3, 4), "OVE", "KMSTAND", 2, 2, "-1"},
    };
    // Worked through: from 1 March with fuel kind 1, the same-day March record is skipped, 20
    // February (kind 0) is passed over and 25 January (kind 1) gives 11000; with months 1 January
    // is out of reach and the answer is -1. In these cases kind 2 takes the nearest record
    // whatever its kind, while a DATE question stops at the first earlier record that fails its
    // kind or full-tank test. The number after # is the record's place in its month file, counted
    // from 1.
    for (const Case& c : cases)
        EXPECT_EQ(FindPreviousEntry(folder, c.date, c.kind, c.what, c.fuelKind, c.months), c.expected)
            << c.name;
}

TEST_F(OdometerLookupTest, MarchLooksAtFebruaryAndJanuaryButNotDecember)
{
    // A second folder with only December and March on file.
    fs::path other = env.dataFolder() / "Ander";
    fs::create_directories(other);
    writeFuel(other, 12, 2003, {{20, 9000}});
    writeFuel(other, 3, 2004, {{1, 14000}});
    // From March, two months reach February and January only; the December reading needs months 3.
    EXPECT_EQ(FindPreviousEntry(other, date(1, 3, 4), "OVF", "KMSTAND", 2, 2), "-1");
    EXPECT_EQ(FindPreviousEntry(other, date(1, 3, 4), "OVF", "KMSTAND", 2, 3), "9000");
    writeFuel(other, 1, 2004, {{31, 10000}});
    EXPECT_EQ(FindPreviousEntry(other, date(1, 3, 4), "OVF", "KMSTAND", 2, 2), "10000");
    // An empty file of a month counts as no entries.
    writeFuel(other, 2, 2004, {});
    EXPECT_EQ(FindPreviousEntry(other, date(1, 3, 4), "OVF", "KMSTAND", 2, 2), "10000");
}

TEST_F(OdometerLookupTest, PreviousEntryStopsAtJanuary1980)
{
    fs::path other = env.dataFolder() / "Oud";
    fs::create_directories(other);
    writeFuel(other, 12, 1979, {{20, 500}});
    // The search never goes before January 1980: the December 1979 file is not read even within
    // two months. Year 80 stands for 1980 here, since the 1980 file is found.
    EXPECT_EQ(FindPreviousEntry(other, date(5, 1, 80), "OVF", "KMSTAND", 2, 2), "-1");
    writeFuel(other, 1, 1980, {{2, 700}});
    EXPECT_EQ(FindPreviousEntry(other, date(5, 1, 80), "OVF", "KMSTAND", 2, 2), "700");
}

TEST_F(OdometerLookupTest, NextOdometerAcrossMonthBoundaries)
{
    // April adds two readings ending in .5 for the rounding cases.
    writeFuel(folder, 4, 2004, {{2, 16000.5f}, {3, 16001.5f}});
    // The forward search skips the same day and ignores fuel kind and fullTank; months counts
    // later months besides the date's own.
    struct Case {
        const char* name;
        DateRecord date;
        const char* kind;
        int months;
        std::int32_t expected;
    } cases[] = {
        {"later day of the same month", date(15, 2, 4), "OVF", 2, 13000},
        {"not a full tank still counts", date(1, 2, 4), "OVF", 2, 12000},
        {"same day skipped, first of March", date(20, 2, 4), "OVF", 2, 14000},
        {"whatever the fuel kind", date(10, 1, 4), "OVF", 2, 11000},
        {"across the year end", date(25, 12, 3), "OVF", 1, 10000},
        {"rounded to even", date(20, 3, 4), "OVF", 1, 16000},
        {"nothing within the months", date(20, 4, 4), "OVF", 3, -1},
        {"maintenance", date(6, 2, 4), "OVO", 2, 14500},
        {"other kinds have no answer", date(1, 1, 4), "KMR", 2, -1},
    };
    // From 20 March with one month the next reading is 16000.5 on 2 April, which rounds half to
    // even to 16000; from 20 April three months find nothing, since no later file exists yet.
    for (const Case& c : cases)
        EXPECT_EQ(FindNextOdometer(folder, c.date, c.kind, c.months), c.expected) << c.name;
    writeFuel(folder, 5, 2004, {{1, 16001.5f}});
    // The 16001.5 added for 1 May rounds half to even up to 16002.
    EXPECT_EQ(FindNextOdometer(folder, date(30, 4, 4), "OVF", 1), 16002);
}

TEST_F(OdometerLookupTest, NextOdometerStopsAfterDecember2079)
{
    fs::path other = env.dataFolder() / "Laat";
    fs::create_directories(other);
    writeFuel(other, 12, 2079, {{10, 900000}});
    writeFuel(other, 1, 2080, {{1, 910000}});
    // Year 79 is read as 2079 here, and the search stops after December 2079: from 15 December
    // 2079 the January 2080 file is never read, whatever months allows.
    EXPECT_EQ(FindNextOdometer(other, date(15, 11, 79), "OVF", 2), 900000);
    EXPECT_EQ(FindNextOdometer(other, date(15, 12, 79), "OVF", 2), -1);
    EXPECT_EQ(FindNextOdometer(other, date(15, 12, 2079), "OVF", 12), -1);
}

TEST_F(OdometerLookupTest, OdometerMustLieBetweenItsNeighbours)
{
    fs::path other = env.dataFolder() / "Check";
    fs::create_directories(other);
    writeFuel(other, 6, 2004, {{10, 12000}, {20, 13000}});
    // VerifyKm is set for OdometerFits, which takes no month count of its own.
    SaveRegistryOdavoSetting("VerifyKm", "2");
    struct Case {
        const char* date;
        double reading;
        bool fits;
    } cases[] = {
        {"15-06-04", 12500, true},  {"15-06-04", 13500, false}, {"15-06-04", 11999, false},
        {"15-06-04", 12000, true},  {"15-06-04", 13000, true},  {"10-06-04", 11000, true},
        {"09-06-04", 12500, false}, {"21-06-04", 12000, false}, {"21-06-04", 99999, true},
    };
    // A reading fits when it is at least the previous reading and at most the next, ends included:
    // on 15 June 12000..13000 fit, 11999 and 13500 do not. On 10 June the same-day 12000 is
    // skipped, leaving only 13000 as a bound from above; on 21 June only 13000 bounds it from
    // below, so 99999 fits.
    for (const Case& c : cases)
        EXPECT_EQ(OdometerFits(other, c.date, c.reading, "OVF"), c.fits) << c.date << " " << c.reading;
    // Maintenance readings are compared with maintenance only.
    EXPECT_TRUE(OdometerFits(other, "15-06-04", 1, "OVO"));
    // No check shows a message, whether the reading fits or not.
    EXPECT_TRUE(presenter.messages().empty());
}

TEST_F(OdometerLookupTest, DisplayTextFormsReadTheSettings)
{
    // The text-date overloads take the month count from VerifyKm: with 2 the answers match the
    // two-month cases above, and 11000 needs January.
    SaveRegistryOdavoSetting("VerifyKm", "2");
    EXPECT_EQ(FindPreviousEntry(folder, "01-03-04", "OVF", "DATE", 0), "20-02-04#2");
    EXPECT_EQ(FindPreviousEntry(folder, "01-03-04", "OVF", "KMSTAND", 1), "11000");
    EXPECT_EQ(FindNextOdometer(folder, "20-02-04", "OVF"), 14000);

    // Off (0) still searches one month.
    SaveRegistryOdavoSetting("VerifyKm", "0");
    // With VerifyKm 0 one month is still searched: February's 13000 is found, but kind 1 needs
    // January and gets -1.
    EXPECT_EQ(FindPreviousEntry(folder, "01-03-04", "OVF", "KMSTAND", 2), "13000");
    EXPECT_EQ(FindPreviousEntry(folder, "01-03-04", "OVF", "KMSTAND", 1), "-1");

    // The answer follows the chosen field order.
    SaveRegistryOdavoSetting("DateFormat", "yy/MM/dd");
    // The input is read in yy-MM-dd order too, so 04-03-01 is 1 March, and the answer is written
    // in that order.
    EXPECT_EQ(FindPreviousEntry(folder, "04-03-01", "OVF", "DATE", 0), "04-02-20#2");
    EXPECT_TRUE(presenter.messages().empty());
}

TEST_F(OdometerLookupTest, DamagedOrMissingFilesGiveNoAnswerAndAreNotChanged)
{
    fs::path other = env.dataFolder() / "Kapot";
    fs::create_directories(other);
    // A whole record followed by stray bytes: only the whole record counts.
    writeFuel(other, 3, 2004, {{5, 1000}});
    fs::path file = other / "32004.OVF";
    // Three stray bytes leave a partial record after the whole one.
    std::string bytes = test::ReadAll(file) + "xyz";
    test::WriteAll(file, bytes);
    EXPECT_EQ(FindPreviousEntry(other, date(9, 3, 4), "OVF", "KMSTAND", 2, 2), "1000");
    EXPECT_EQ(FindNextOdometer(other, date(1, 3, 4), "OVF", 2), 1000);
    // The lookups only read: the file keeps its stray bytes.
    EXPECT_EQ(test::ReadAll(file), bytes);
    // A folder that does not exist gives -1 from both searches.
    EXPECT_EQ(FindPreviousEntry(env.dataFolder() / "Geen", date(9, 3, 4), "OVF", "KMSTAND", 2, 2), "-1");
    EXPECT_EQ(FindNextOdometer(env.dataFolder() / "Geen", date(9, 3, 4), "OVF", 2), -1);
}

} // namespace
} // namespace odavo
