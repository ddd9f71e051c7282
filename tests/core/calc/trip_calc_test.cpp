#include "calc/period_calculations.h"
#include "calc/trip_breaks.h"
#include "calc_fixture.h"
#include "store/trip_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace odavo {
namespace {

using test::D;
using test::FixtureVehicle;
using Trip = FixtureVehicle::Trip;

Trip commuting(int day, int month, int year, std::int32_t km)
{
    Trip t;
    t.day = day;
    t.month = month;
    t.year = year;
    t.distance = km;
    t.tripKind = 2;
    return t;
}

TEST(TripDistance, CommutingSplitIn2002And2003AndBusinessFrom2004)
{
    struct Case {
        std::int32_t km;
        int year;
        float all, business, privatePart, commuting;
    };
    const Case cases[] = {
        {45, 2003, 45.0f, 40.0f, 5.0f, 45.0f},
        {8, 2003, 8.0f, 5.3f, 2.7f, 8.0f},
        {20, 2003, 20.0f, 20.0f, 0.0f, 20.0f},
        {10, 2002, 10.0f, 10.0f, 0.0f, 10.0f},
        // From 2004 commuting is business travel, whatever its length.
        {45, 2004, 45.0f, 45.0f, 0.0f, 45.0f},
        {8, 2004, 8.0f, 8.0f, 0.0f, 8.0f},
        {20, 2004, 20.0f, 20.0f, 0.0f, 20.0f},
        {30, 2004, 30.0f, 30.0f, 0.0f, 30.0f},
        {45, 2025, 45.0f, 45.0f, 0.0f, 45.0f},
        // Up to 2001 commuting counts in the total only.
        {45, 2001, 45.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.km << " km in " << c.year);
        FixtureVehicle v;
        v.trip(commuting(12, 5, c.year, c.km));
        const DateRecord b = D(1, 5, c.year), e = D(31, 5, c.year);
        EXPECT_EQ(TripDistance(v.vehicle(), b, e, 0), c.all);
        EXPECT_EQ(TripDistance(v.vehicle(), b, e, 1), c.business);
        EXPECT_EQ(TripDistance(v.vehicle(), b, e, 2), c.privatePart);
        EXPECT_EQ(TripDistance(v.vehicle(), b, e, 3), c.commuting);
        EXPECT_EQ(TripDistance(v.vehicle(), b, e, 9), c.privatePart);
    }
}

TEST(TripDistance, TheKindAndTheBusinessMarkOfATripEachCount)
{
    // The business mark and the kind are separate fields: a record may
    // hold any pair of them, and each scope looks at the one it goes by.
    struct Case {
        std::int16_t tripKind, businessTravel;
        int year;
        float all, business, privatePart, commuting, privateCommuting;
    };
    const Case cases[] = {
        {1, -1, 2003, 45.0f, 45.0f, 0.0f, 0.0f, 0.0f},
        {0, 0, 2003, 45.0f, 0.0f, 45.0f, 0.0f, 0.0f},
        {1, 0, 2003, 45.0f, 0.0f, 45.0f, 0.0f, 0.0f},
        {0, -1, 2003, 45.0f, 45.0f, 0.0f, 0.0f, 0.0f},
        // Commuting marked private: wholly private, and its split business part.
        {2, 0, 2003, 45.0f, 40.0f, 45.0f, 45.0f, 5.0f},
        {2, 0, 2001, 45.0f, 0.0f, 45.0f, 0.0f, 0.0f},
        {2, -1, 2001, 45.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.tripKind << ", mark " << c.businessTravel << ", " << c.year);
        FixtureVehicle v;
        Trip t = commuting(12, 5, c.year, 45);
        t.tripKind = c.tripKind;
        t.businessTravel = c.businessTravel;
        v.trip(t);
        const DateRecord b = D(1, 5, c.year), e = D(31, 5, c.year);
        const std::int16_t scopes[] = {0, 1, 2, 3};
        float sums[4] = {};
        VehicleRecords records(v.vehicle());
        TripDistances(records, b, e, scopes, sums);
        EXPECT_EQ(sums[0], c.all);
        EXPECT_EQ(sums[1], c.business);
        EXPECT_EQ(sums[2], c.privatePart);
        EXPECT_EQ(sums[3], c.commuting);
        EXPECT_EQ(TripDistance(v.vehicle(), b, e, 9), c.privateCommuting);
        // A scope the trip log does not know counts nothing.
        EXPECT_EQ(TripDistance(v.vehicle(), b, e, 5), 0.0f);
    }
}

TEST(TripDistance, ReadingsDistancesAndTenths)
{
    FixtureVehicle v;
    Trip business;  // readings in whole units
    business.day = 2;
    business.beginReading = 12345;
    business.endReading = 12360;
    v.trip(business);
    Trip tenths;  // 12345.5 to 12360.5
    tenths.day = 3;
    tenths.beginReading = 123455;
    tenths.endReading = 123605;
    tenths.distance = 150;
    tenths.decimals = 1;
    v.trip(tenths);
    Trip onlyDistance;  // distance 15.5 given alone
    onlyDistance.day = 4;
    onlyDistance.distance = 155;
    onlyDistance.decimals = 1;
    onlyDistance.tripKind = 0;
    v.trip(onlyDistance);
    Trip backwards;  // end below begin counts nothing
    backwards.day = 5;
    backwards.beginReading = 500;
    backwards.endReading = 400;
    backwards.distance = 77;
    v.trip(backwards);
    Trip zeroEnd;  // end reading 0: the distance counts
    zeroEnd.day = 6;
    zeroEnd.beginReading = 100;
    zeroEnd.endReading = 0;
    zeroEnd.distance = 7;
    zeroEnd.tripKind = 0;
    v.trip(zeroEnd);

    const DateRecord b = D(1, 1, 2004), e = D(31, 1, 2004);
    EXPECT_EQ(TripDistance(v.vehicle(), b, e, 0), 52.5f);
    EXPECT_EQ(TripDistance(v.vehicle(), b, e, 1), 30.0f);
    EXPECT_EQ(TripDistance(v.vehicle(), b, e, 2), 22.5f);
    EXPECT_EQ(TripDistance(v.vehicle(), D(3, 1, 2004), D(4, 1, 2004), 0), 30.5f);
    EXPECT_EQ(TripDistance(v.vehicle(), e, b, 0), 0.0f);
}

TEST(TripDistance, PrivateCommutingAbove5500MovesToBusinessIn2002And2003)
{
    // 300 km trips: 30 business, 270 split as 180 business and 90.0 private.
    for (int year : {2003, 2004}) {
        SCOPED_TRACE(year);
        FixtureVehicle v;
        for (int i = 0; i < 62; ++i)
            v.trip(commuting(1 + i / 3, 6, year, 300));
        const DateRecord b = D(1, 1, year), e = D(31, 12, year);
        if (year == 2003) {
            EXPECT_EQ(TripDistance(v.vehicle(), b, e, 9), 5580.0f);
            EXPECT_EQ(TripDistance(v.vehicle(), b, e, 2), 5500.0f);
            EXPECT_EQ(TripDistance(v.vehicle(), b, e, 1), 13100.0f);
        } else {
            // No private part of commuting at all from 2004.
            EXPECT_EQ(TripDistance(v.vehicle(), b, e, 9), 0.0f);
            EXPECT_EQ(TripDistance(v.vehicle(), b, e, 2), 0.0f);
            EXPECT_EQ(TripDistance(v.vehicle(), b, e, 1), 18600.0f);
        }
        EXPECT_EQ(TripDistance(v.vehicle(), b, e, 0), 18600.0f);
    }
}

TEST(TripDistance, PeriodsAcrossYearEndsAreSplitIntoCalendarYears)
{
    // 3060 private per year: neither year passes 5500, the two together would.
    FixtureVehicle v;
    for (int i = 0; i < 34; ++i)
        v.trip(commuting(1 + i / 2, 12, 2002, 300));
    for (int i = 0; i < 34; ++i)
        v.trip(commuting(1 + i / 2, 1, 2003, 300));
    const DateRecord b = D(1, 7, 2002), e = D(30, 6, 2003);
    EXPECT_EQ(TripDistance(v.vehicle(), b, e, 2), 6120.0f);
    EXPECT_EQ(TripDistance(v.vehicle(), b, e, 1), 14280.0f);
    EXPECT_EQ(TripDistance(v.vehicle(), D(1, 12, 2002), D(31, 12, 2002), 2), 3060.0f);
    // A missing month in between contributes nothing.
    EXPECT_EQ(TripDistance(v.vehicle(), D(1, 12, 2001), D(31, 1, 2003), 0), 20400.0f);
}

// The first trip of a period is held against the last trip with readings
// before it: the nearest earlier month that has one, up to twelve months
// back, by day within that month whatever the order in its file (of two on
// that day the one stored last). A month whose file is damaged, empty or
// unreadable has none. The same whatever the records keep of the files.
TEST(TripBreaks, TheFirstTripMeetsTheLastReadingOfTheNearestEarlierMonth)
{
    struct Earlier {
        int day, month, year;
        std::int32_t begin, end;
        std::int16_t decimals = 0;
    };
    // What becomes of February's file after the trips are stored.
    enum class File { AsStored, Empty, Folder, CutInALastRecord };
    struct Case {
        const char* name;
        std::vector<Earlier> earlier;
        std::optional<std::int64_t> previousEnd;  // tenths; none: no break
        File february = File::AsStored;
    };
    const Case cases[] = {
        {"month before", {{3, 2, 2025, 900, 950}, {20, 2, 2025, 950, 990}}, 9900},
        {"month before out of day order", {{20, 2, 2025, 950, 990}, {3, 2, 2025, 900, 950}}, 9900},
        {"the latest day in the middle of the file",
         {{3, 2, 2025, 900, 950}, {27, 2, 2025, 960, 975}, {11, 2, 2025, 950, 960}},
         9750},
        {"of two on the latest day the one stored last",
         {{27, 2, 2025, 960, 975}, {27, 2, 2025, 975, 981}, {11, 2, 2025, 950, 960}},
         9810},
        {"damaged last records are passed by",
         {{3, 2, 2025, 900, 950}, {20, 2, 2025, 950, 990}, {21, 2, 2025, -1, 995}, {22, 2, 2025, 990, -1},
          {23, 2, 2025, 990, 0}, {24, 2, 2025, -7, 3}},
         9900},
        {"a reading in tenths", {{3, 2, 2025, 9000, 9505, 1}}, 9505},
        {"a month of damaged records only", {{10, 1, 2025, 800, 870}, {15, 2, 2025, -1, -1}, {16, 2, 2025, 5, 0}},
         8700},
        {"an empty file", {{10, 1, 2025, 800, 870}, {15, 2, 2025, 900, 950}}, 8700, File::Empty},
        {"a file that cannot be read", {{10, 1, 2025, 800, 870}, {15, 2, 2025, 900, 950}}, 8700, File::Folder},
        {"the bytes after the last whole record",
         {{10, 2, 2025, 800, 870}, {15, 2, 2025, 900, 950}},
         8700,
         File::CutInALastRecord},
        {"months apart", {{10, 11, 2024, 800, 870}, {5, 1, 2025, 870, 880}}, 8800},
        {"a distance only is passed by", {{10, 12, 2024, 800, 870}, {15, 2, 2025, -1, -1}}, 8700},
        {"twelve months back", {{31, 3, 2024, 700, 760}}, 7600},
        {"thirteen months back", {{28, 2, 2024, 700, 760}}, std::nullopt},
        {"nothing before", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestEnvironment env;
        FixtureVehicle v;
        for (const Earlier& e : c.earlier)
            v.trip(Trip{e.day, e.month, e.year, e.begin, e.end, e.begin >= 0 ? e.end - e.begin : 5, e.decimals, 1});
        v.trip(Trip{4, 3, 2025, 1000, 1100, 100, 0, 1});
        const std::filesystem::path february = v.folder() / "22025.KMR";
        switch (c.february) {
        case File::AsStored: break;
        case File::Empty: std::filesystem::resize_file(february, 0); break;
        case File::Folder:
            std::filesystem::remove(february);
            std::filesystem::create_directory(february);
            break;
        case File::CutInALastRecord:
            std::filesystem::resize_file(february, std::filesystem::file_size(february) - 100);
            break;
        }
        for (const VehicleRecords::Bytes keep :
             {VehicleRecords::Bytes::Drop, VehicleRecords::Bytes::Keep, VehicleRecords::Bytes::KeepLatest}) {
            SCOPED_TRACE(static_cast<int>(keep));
            VehicleRecords records(v.vehicle(), keep);
            const std::vector<TripBreak> breaks = FindTripBreaks(records, D(1, 3, 2025), D(31, 3, 2025));
            if (!c.previousEnd) {
                EXPECT_TRUE(breaks.empty());
                continue;
            }
            ASSERT_EQ(breaks.size(), 1u);
            EXPECT_EQ(breaks[0].previousEnd, *c.previousEnd);
            EXPECT_EQ(breaks[0].begin, 10000);
            // The month before is there as a whole afterwards, whatever was kept of it.
            const std::size_t stored = c.february == File::AsStored ? std::count_if(
                                                                          c.earlier.begin(), c.earlier.end(),
                                                                          [](const Earlier& e) { return e.month == 2; })
                                       : c.february == File::CutInALastRecord ? 1u
                                                                              : 0u;
            EXPECT_EQ(records.trips(2, 2025).records.size(), stored);
        }
    }
}

// Within the period the trips meet in day order, however the file holds
// them. A damaged day counts where its day number puts it: March 0 before
// the period of March passes its readings on, March 40 falls in April.
TEST(TripBreaks, TripsMeetByDayAndADamagedDayCountsWhereItsDayNumberFalls)
{
    using Trip = FixtureVehicle::Trip;
    const Trip zero{0, 3, 2025, 1200, 1300, 100}, third{3, 3, 2025, 1150, 1200, 50},
        fifth{5, 3, 2025, 1000, 1100, 100}, fortieth{40, 3, 2025, 1350, 1400, 50};
    const std::vector<std::vector<Trip>> orders = {{fifth, third, zero, fortieth}, {zero, third, fifth, fortieth}};
    for (const std::vector<Trip>& order : orders) {
        SCOPED_TRACE(order.front().day);
        test::TestEnvironment env;
        FixtureVehicle v;
        for (const Trip& t : order)
            v.trip(t);
        v.trip(Trip{2, 4, 2025, 1500, 1600, 100});  // after the period
        VehicleRecords records(v.vehicle());
        const std::vector<TripBreak> breaks = FindTripBreaks(records, D(1, 3, 2025), D(31, 3, 2025));
        ASSERT_EQ(breaks.size(), 2u);
        EXPECT_EQ(breaks[0].date.day, 3);
        EXPECT_EQ(breaks[0].previousEnd, 13000);
        EXPECT_EQ(breaks[0].begin, 11500);
        EXPECT_EQ(breaks[1].date.day, 5);
        EXPECT_EQ(breaks[1].previousEnd, 12000);
        EXPECT_EQ(breaks[1].begin, 10000);
        // From the 4th the 3rd only passes its end on; March 40 is the 9th of April.
        const std::vector<TripBreak> later = FindTripBreaks(records, D(4, 3, 2025), D(30, 4, 2025));
        ASSERT_EQ(later.size(), 3u);
        EXPECT_EQ(later[0].date.day, 5);
        EXPECT_EQ(later[0].previousEnd, 12000);
        EXPECT_EQ(later[1].date.day, 40);
        EXPECT_EQ(later[1].previousEnd, 11000);
        EXPECT_EQ(later[1].begin, 13500);
        EXPECT_EQ(later[2].date.month, 4);
        EXPECT_EQ(later[2].previousEnd, 14000);
        // The trip before April is March's last by day: the damaged 40th.
        const std::vector<TripBreak> april = FindTripBreaks(records, D(1, 4, 2025), D(8, 4, 2025));
        ASSERT_EQ(april.size(), 1u);
        EXPECT_EQ(april[0].previousEnd, 14000);
        EXPECT_EQ(april[0].begin, 15000);
    }
}

// The list's totals read the trips once; they must be the three sums each
// read on its own, to the bit, whatever the period and however damaged a day.
// A business trip at a rate, a private one in tenths with a fixed amount and
// a business income, two of them on damaged days at the year's edges.
void AddTripsOfEveryMoney(FixtureVehicle& v, int month, int year)
{
    Trip t = commuting(3 + month, month, year, 7 + month);
    t.tripKind = 1;
    t.ratePerDistance = 0.19f;
    v.trip(t);
    v.trip(Trip{month == 1 ? 0 : 15, month, year, 1000 * month, 1000 * month + 333, 333, 1, 0, 12.5f});
    Trip income{month == 12 ? 35 : 28, month, year, -1, -1, 41, 0, 1, 0.0f, 0.23f};
    income.income = -1;
    v.trip(income);
}

std::string PeriodText(const DateRecord& begin, const DateRecord& end)
{
    return std::to_string(begin.day) + "-" + std::to_string(begin.month) + "-" + std::to_string(begin.year) + " .. " +
           std::to_string(end.day) + "-" + std::to_string(end.month) + "-" + std::to_string(end.year);
}

TEST(TripTotals, OnePassGivesTheSeparateSums)
{
    FixtureVehicle v;
    for (int year = 2003; year <= 2005; ++year)
        for (int month = 1; month <= 12; ++month) {
            AddTripsOfEveryMoney(v, month, year);
        }
    const DateRecord periods[][2] = {
        {D(1, 1, 2004), D(31, 12, 2004)}, {D(15, 3, 2004), D(14, 9, 2004)}, {D(1, 1, 2003), D(31, 12, 2005)},
        {D(16, 12, 2003), D(1, 1, 2005)}, {D(1, 7, 2003), D(30, 6, 2004)},  {D(1, 1, 2006), D(31, 12, 2006)},
        {D(1, 5, 2004), D(1, 4, 2004)},
    };
    for (const auto& [begin, end] : periods) {
        SCOPED_TRACE(PeriodText(begin, end));
        VehicleRecords records(v.vehicle());
        const TripTotals totals = AllTripTotals(records, begin, end);
        const float distance = TripDistance(v.vehicle(), begin, end, kScopeAll);
        const float costs = TripCostSum(v.vehicle(), begin, end, kScopeAll);
        const float income = TripIncomeSum(v.vehicle(), begin, end, kScopeAll);
        EXPECT_EQ(std::memcmp(&totals.distance, &distance, sizeof distance), 0) << totals.distance << " " << distance;
        EXPECT_EQ(std::memcmp(&totals.costs, &costs, sizeof costs), 0) << totals.costs << " " << costs;
        EXPECT_EQ(std::memcmp(&totals.income, &income, sizeof income), 0) << totals.income << " " << income;
    }
    VehicleRecords records(v.vehicle());
    EXPECT_GT(AllTripTotals(records, D(1, 1, 2003), D(31, 12, 2005)).distance, 0.0f);
}

// A trip file loaded for its bytes alone is read once: its figures come from
// those bytes when asked for, the same as a load of the figures would give.
TEST(TripTotals, FiguresOfAFileLoadedForItsBytesAreReadFromThem)
{
    FixtureVehicle v;
    AddTripsOfEveryMoney(v, 3, 2004);
    VehicleRecords plain(v.vehicle());
    const LoadedRecords<TripFigures>& expected = plain.trips(3, 2004);
    ASSERT_FALSE(expected.records.empty());

    VehicleRecords kept(v.vehicle(), VehicleRecords::Bytes::Keep);
    const LoadedRecords<TripFigures>& file = kept.tripFile(3, 2004);
    ASSERT_TRUE(file.exists);
    ASSERT_TRUE(file.bytes);
    EXPECT_TRUE(file.records.empty()) << "no figures read yet";
    EXPECT_EQ(file.bytes->size(), expected.records.size() * TripRecord::kLength);
    EXPECT_EQ(&kept.tripFile(3, 2004), &file);

    const LoadedRecords<TripFigures>& figures = kept.trips(3, 2004);
    EXPECT_EQ(&figures, &file);
    EXPECT_EQ(kept.filesRead(), 1) << "the file is not read again";
    ASSERT_EQ(figures.records.size(), expected.records.size());
    for (std::size_t i = 0; i < figures.records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(figures.records[i].date.day, expected.records[i].date.day);
        EXPECT_EQ(figures.records[i].endReading, expected.records[i].endReading);
        EXPECT_EQ(figures.records[i].ratePerDistance, expected.records[i].ratePerDistance);
        EXPECT_EQ(figures.records[i].income, expected.records[i].income);
    }
    EXPECT_EQ(kept.trips(3, 2004).records.size(), expected.records.size()) << "read once, not added again";
    const TripTotals lazy = AllTripTotals(kept, D(1, 3, 2004), D(31, 3, 2004));
    const TripTotals direct = AllTripTotals(plain, D(1, 3, 2004), D(31, 3, 2004));
    EXPECT_EQ(lazy.distance, direct.distance);
    EXPECT_EQ(lazy.costs, direct.costs);
    EXPECT_EQ(lazy.income, direct.income);

    // A missing month and a vehicle that keeps no bytes.
    EXPECT_FALSE(kept.tripFile(4, 2004).exists);
    VehicleRecords dropped(v.vehicle());
    EXPECT_EQ(dropped.tripFile(3, 2004).records.size(), expected.records.size());
}

// The distances and money of several scopes taken in one walk are, bit for
// bit, those of one call each: across year ends, in the years of the
// commuting cap, with private, business and income trips.
TEST(TripTotals, ScopesTakenTogetherAreTheSeparateFigures)
{
    FixtureVehicle v;
    for (int year = 2001; year <= 2005; ++year)
        for (int month = 1; month <= 12; ++month) {
            for (int i = 0; i < 4; ++i)
                v.trip(commuting(1 + i, month, year, 7 + 41 * i + month));
            AddTripsOfEveryMoney(v, month, year);
            v.trip(Trip{17, month, year, -1, -1, 57, 0, 0, 0.0f, 0.21f});
        }
    const DateRecord periods[][2] = {
        {D(1, 1, 2003), D(31, 12, 2003)}, {D(15, 3, 2002), D(14, 9, 2002)}, {D(1, 1, 2001), D(31, 12, 2005)},
        {D(16, 12, 2002), D(1, 1, 2004)}, {D(1, 7, 2003), D(30, 6, 2004)},  {D(1, 1, 2006), D(31, 12, 2006)},
        {D(1, 5, 2004), D(1, 4, 2004)},
    };
    const auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (const auto& [begin, end] : periods) {
        SCOPED_TRACE(PeriodText(begin, end));
        const std::int16_t scopes[] = {kScopePrivate, kScopeAll, kTripScopeCommuting, kScopeBusiness};
        float together[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
        VehicleRecords records(v.vehicle());
        TripDistances(records, begin, end, scopes, together);
        for (int i = 0; i < 4; ++i) {
            const float alone = TripDistance(v.vehicle(), begin, end, scopes[i]);
            EXPECT_TRUE(same(together[i], alone)) << scopes[i] << ": " << together[i] << " " << alone;
        }
        const std::array<TripMoneySums, 3> money = TripMoneyOfEveryScope(records, begin, end);
        for (std::int16_t scope : {kScopeAll, kScopeBusiness, kScopePrivate}) {
            const TripMoneySums& m = money[static_cast<std::size_t>(scope)];
            EXPECT_TRUE(same(m.costs, TripCostSum(v.vehicle(), begin, end, scope))) << scope << ": " << m.costs;
            EXPECT_TRUE(same(m.income, TripIncomeSum(v.vehicle(), begin, end, scope))) << scope << ": " << m.income;
        }
    }
    VehicleRecords records(v.vehicle());
    const std::array<TripMoneySums, 3> money = TripMoneyOfEveryScope(records, D(1, 1, 2001), D(31, 12, 2005));
    EXPECT_GT(money[kScopeBusiness].costs, 0.0f);
    EXPECT_NE(money[kScopeBusiness].income, 0.0f);
    EXPECT_GT(TripDistance(v.vehicle(), D(1, 1, 2003), D(31, 12, 2003), kScopePrivate), 0.0f);
}

TEST(TripMoney, CostsAndIncomeAttachedToTrips)
{
    FixtureVehicle v;
    Trip fixedCost;  // business, fixed 25.00 expense
    fixedCost.day = 2;
    fixedCost.distance = 10;
    fixedCost.fixedAmount = 25.0f;
    fixedCost.ratePerDistance = -1.0f;
    v.trip(fixedCost);
    Trip rated;  // business, 100 km at 0.19
    rated.day = 3;
    rated.beginReading = 100;
    rated.endReading = 200;
    rated.distance = 100;
    rated.fixedAmount = -1.0f;
    rated.ratePerDistance = 0.19f;
    v.trip(rated);
    Trip ratedTenths;  // private, only a distance of 15.5 at 0.20
    ratedTenths.day = 4;
    ratedTenths.distance = 155;
    ratedTenths.decimals = 1;
    ratedTenths.tripKind = 0;
    ratedTenths.ratePerDistance = 0.2f;
    v.trip(ratedTenths);
    Trip onlyEnd;  // begin reading not given and no distance: no money
    onlyEnd.day = 5;
    onlyEnd.endReading = 500;
    onlyEnd.ratePerDistance = 0.19f;
    v.trip(onlyEnd);
    Trip allowance;  // business income 50.00
    allowance.day = 6;
    allowance.distance = 50;
    allowance.fixedAmount = 50.0f;
    allowance.income = -1;
    v.trip(allowance);
    Trip privateIncome;  // private income per distance: 40 at 0.25
    privateIncome.day = 7;
    privateIncome.beginReading = 1000;
    privateIncome.endReading = 1040;
    privateIncome.tripKind = 0;
    privateIncome.ratePerDistance = 0.25f;
    privateIncome.income = -1;
    v.trip(privateIncome);

    const CalcVehicle& car = v.vehicle();
    const DateRecord b = D(1, 1, 2004), e = D(31, 1, 2004);
    EXPECT_FLOAT_EQ(TripCostSum(car, b, e, 0), 25.0f + 100 * 0.19f + 15.5f * 0.2f);
    EXPECT_FLOAT_EQ(TripCostSum(car, b, e, 1), 25.0f + 100 * 0.19f);
    EXPECT_FLOAT_EQ(TripCostSum(car, b, e, 2), 15.5f * 0.2f);
    EXPECT_FLOAT_EQ(TripIncomeSum(car, b, e, 0), -60.0f);
    EXPECT_FLOAT_EQ(TripIncomeSum(car, b, e, 1), -50.0f);
    EXPECT_FLOAT_EQ(TripIncomeSum(car, b, e, 2), -10.0f);
    EXPECT_EQ(TripIncomeSum(car, D(1, 2, 2004), D(29, 2, 2004), 0), 0.0f);
    EXPECT_FALSE(std::signbit(TripIncomeSum(car, D(1, 2, 2004), D(29, 2, 2004), 0)));
}

}  // namespace
}  // namespace odavo
