/*
 * Builds and reads month files of trip records for the trip-entry tests, and provides a fixture
 * with fixed date settings. Trip describes one stored trip by its readings, and MakeTrip turns it
 * into a TripRecord with fixed texts. WriteTripMonth encodes a list of trips back to back into the
 * month's file, and ReadTripMonth and Readings decode that file again, so a test can compare what
 * was stored. TripEntryTest sets the date separator and format before each test and puts the
 * separator back afterwards.
 */
#pragma once

#include "../entry/entry_test_support.h"
#include "foundation/regional.h"
#include "foundation/settings.h"
#include "scripted_presenter.h"
#include "store/record_file.h"
#include "store/trip_record.h"
#include "test_env.h"
#include "trips/trip_entry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace odavo::test {

// A stored trip: readings in the units of `decimals` (-1 none).
struct Trip {
    int day;
    // begin, end and distance default to -1 so a trip can leave any reading out.
    std::int32_t begin = -1;
    std::int32_t end = -1;
    std::int32_t distance = -1;
    std::int16_t decimals = 0;
};

inline TripRecord MakeTrip(const Trip& t, int month, int year)
{
    TripRecord r;
    // Only the last two digits of the year are kept: 2004 becomes 4, the same form as the
    // fixture's today value.
    r.date = DateRecord{static_cast<std::int16_t>(t.day), static_cast<std::int16_t>(month),
                        static_cast<std::int16_t>(year % 100)};
    r.decimals = t.decimals;
    r.remark = "<onbekend>";
    r.beginReading = t.begin;
    r.endReading = t.end;
    r.distance = t.distance;
    r.from = "Utrecht";
    r.to = "Arnhem";
    r.address = "<onbekend>";
    r.route = "<onbekend>";
    r.businessTravel = -1;
    r.tripKind = 1;
    r.fixedAmount = -1.0f;
    return r;
}

inline std::filesystem::path TripFile(const std::filesystem::path& folder, int month, int year)
{
    // One file per month, named by MonthFileKeyOf with the .KMR extension, so the writer and the
    // reader use the same path.
    return folder / (MonthFileKeyOf(month, year) + ".KMR");
}

inline void WriteTripMonth(const std::filesystem::path& folder, int month, int year, std::initializer_list<Trip> trips)
{
    std::string bytes;
    for (const Trip& t : trips)
        bytes += MakeTrip(t, month, year).encode();
    WriteAll(TripFile(folder, month, year), bytes);
}

inline std::vector<TripRecord> ReadTripMonth(const std::filesystem::path& folder, int month, int year)
{
    std::vector<TripRecord> out;
    for (const std::string& bytes : ReadAllRecords(TripFile(folder, month, year), TripRecord::kLength).records)
        out.push_back(TripRecord::decode(bytes));
    return out;
}

// Readings of a month as (begin, end, distance, decimals) rows.
inline std::vector<std::vector<std::int32_t>> Readings(const std::filesystem::path& folder, int month, int year)
{
    std::vector<std::vector<std::int32_t>> rows;
    for (const TripRecord& r : ReadTripMonth(folder, month, year))
        rows.push_back({r.beginReading, r.endReading, r.distance, r.decimals});
    return rows;
}

// A vehicle folder, a scripted presenter, "dd/MM/yy" with "-", today 15-03-2004.
class TripEntryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(folder);
        // The separator and the DateFormat setting are set through free functions, so they outlive
        // the fixture; TearDown sets the separator back to / and clears the follow-up presenter.
        SetLocaleDateSeparatorForTesting("-");
        SaveRegistryOdavoSetting("DateFormat", "dd/MM/yy");
        context.vehicleFolder = folder;
        context.dates.separator = "-";
        context.dates.dateFormat = "dd/MM/yy";
        // Today is 15-03-2004 with a two-digit year, so dates typed in a test are read against
        // March 2004.
        context.dates.today = DateRecord{15, 3, 4};
    }
    void TearDown() override
    {
        SetLocaleDateSeparatorForTesting("/");
        SetTripFollowUpPresenter({});
    }

    static TripEntryInput Typed(std::string date, std::string begin, std::string end, std::string distance)
    {
        TripEntryInput in;
        in.dateText = std::move(date);
        in.beginText = std::move(begin);
        in.endText = std::move(end);
        in.distanceText = std::move(distance);
        // From and to are fixed so a test only varies the date and the readings; from is typed in
        // lower case.
        in.fromText = "utrecht";
        in.toText = "Arnhem";
        return in;
    }

    TestEnvironment env;
    ScriptedPresenter presenter;
    std::filesystem::path folder = env.dataFolder() / "Auto";
    TripEntryContext context;
};

}  // namespace odavo::test
