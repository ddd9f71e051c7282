/*
 * Checks PeriodSnapshot, which reads a vehicle's record files for one period and answers every
 * figure from them, against the stand-alone calculation. A demo vehicle is written into the test
 * environment and loaded. ComputePeriodFigures on a snapshot must then match
 * ComputePeriodFiguresStandAlone label for label and value for value over a broad set of periods.
 * A shared VehicleRecords may back a series of month snapshots while reading no more files than
 * the folder holds. A last test checks that the demo data gives plausible sums and well-formed
 * fuel records.
 */
#include "calc/calc_vehicle.h"
#include "demo/demo_vehicle.h"
#include "store/fuel_record.h"
#include "store/record_file.h"
#include "calc/period_figures.h"
#include "calc/period_snapshot.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <vector>

namespace odavo {
namespace {

// Narrows to the 16-bit fields of DateRecord.
std::int16_t i16(int v)
{
    return static_cast<std::int16_t>(v);
}

struct Period {
    DateRecord begin, end;
};

// Months, quarters, years, the whole span, spans across year ends and a set
// of free periods from a fixed sequence.
std::vector<Period> periodsOf(int firstYear, int lastYear)
{
    std::vector<Period> periods;
    for (int y = firstYear; y <= lastYear; ++y) {
        for (int m = 1; m <= 12; ++m)
            periods.push_back({{1, i16(m), i16(y)}, {i16(DaysInMonth(m, y)), i16(m), i16(y)}});
        for (int q = 0; q < 4; ++q)
            periods.push_back({{1, i16(q * 3 + 1), i16(y)}, {i16(DaysInMonth(q * 3 + 3, y)), i16(q * 3 + 3), i16(y)}});
        // The whole year again, written with a two-digit year.
        periods.push_back({{1, 1, i16(y % 100)}, {31, 12, i16(y % 100)}});
        // 15 November to 10 February of the next year, for each year but the last.
        if (y < lastYear)
            periods.push_back({{15, 11, i16(y)}, {10, 2, i16(y + 1)}});
    }
    periods.push_back({{1, 1, i16(firstYear)}, {31, 12, i16(lastYear)}});
    // A fixed linear congruential sequence, so the free periods are the same on every run. next(n)
    // gives 0 to n - 1 from the state's bits above bit 7.
    std::uint32_t state = 12345;
    auto next = [&](int n) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(n));
    };
    for (int i = 0; i < 40; ++i) {
        const int y1 = firstYear + next(lastYear - firstYear + 1), m1 = 1 + next(12);
        const int d1 = 1 + next(DaysInMonth(m1, y1));
        // Up to 399 days on from the begin day, stopping once the end has left the last year, so
        // the latest end is 1 January after it.
        const int span = next(400);
        DateRecord b{i16(d1), i16(m1), i16(y1)}, e = b;
        for (int s = 0; s < span && e.year <= lastYear; ++s)
            NextDay(e);
        periods.push_back({b, e});
    }
    // A one-day period, and one that ends before it begins.
    periods.push_back({{20, 3, i16(firstYear)}, {20, 3, i16(firstYear)}});
    periods.push_back({{10, 3, i16(lastYear)}, {9, 3, i16(lastYear)}});  // begin after end
    return periods;
}

TEST(PeriodSnapshot, AgreesWithTheStandAloneFunctionsOnEveryFigure)
{
    test::TestEnvironment env;
    const DemoResult demo = WriteDemoVehicle(env.dataFolder(), DemoOptions{3, 7, false});
    ASSERT_TRUE(demo.ok) << demo.error;
    const CalcVehicle loaded = LoadCalcVehicle(demo.vehicleFolder);
    ASSERT_TRUE(loaded.usesPrecedingEntry);

    // Three settings: as loaded, which uses the preceding entry; without it; and with VerifyKm 3.
    std::vector<CalcVehicle> variants{loaded, loaded, loaded};
    variants[1].usesPrecedingEntry = false;
    variants[2].verifyKm = 3;
    int compared = 0;
    for (const CalcVehicle& vehicle : variants)
        for (const Period& p : periodsOf(demo.firstDay.year, demo.lastDay.year)) {
            SCOPED_TRACE(testing::Message() << p.begin.day << "-" << p.begin.month << "-" << p.begin.year << " .. "
                                            << p.end.day << "-" << p.end.month << "-" << p.end.year);
            PeriodSnapshot snapshot(vehicle, p.begin, p.end);
            // The file count taken before computing lets any further read show up.
            const int readUpFront = snapshot.records().filesRead();
            const PeriodFigures fromSnapshot = ComputePeriodFigures(snapshot);
            // Every figure was answered from the files read when the snapshot was made.
            EXPECT_EQ(snapshot.records().filesRead(), readUpFront);
            const PeriodFigures standAlone = ComputePeriodFiguresStandAlone(vehicle, p.begin, p.end);
            ASSERT_TRUE(fromSnapshot.ok);
            ASSERT_TRUE(standAlone.ok);
            ASSERT_EQ(fromSnapshot.figures.size(), standAlone.figures.size());
            for (std::size_t i = 0; i < standAlone.figures.size(); ++i) {
                EXPECT_EQ(fromSnapshot.figures[i].label, standAlone.figures[i].label);
                // Values must be equal bit for bit, not just close.
                EXPECT_EQ(fromSnapshot.figures[i].value, standAlone.figures[i].value)
                    << standAlone.figures[i].label;
                ++compared;
            }
        }
    EXPECT_GT(compared, 5000);
}

TEST(PeriodSnapshot, MonthSeriesSharesItsFilesAndAgreesWithTheStandAloneFigures)
{
    test::TestEnvironment env;
    const DemoResult demo = WriteDemoVehicle(env.dataFolder(), DemoOptions{2, 3, false});
    ASSERT_TRUE(demo.ok) << demo.error;
    const CalcVehicle vehicle = LoadCalcVehicle(demo.vehicleFolder);
    // One VehicleRecords shared by every month's snapshot, so files read for one month serve the
    // later ones.
    VehicleRecords series(vehicle);
    int compared = 0;
    for (int year = demo.firstDay.year; year <= demo.lastDay.year; ++year)
        for (int month = 1; month <= 12; ++month) {
            const DateRecord begin{1, i16(month), i16(year)};
            const DateRecord end{i16(DaysInMonth(month, year)), i16(month), i16(year)};
            PeriodSnapshot snapshot(series, begin, end);
            const PeriodFigures fromSeries = ComputePeriodFigures(snapshot);
            const PeriodFigures standAlone = ComputePeriodFiguresStandAlone(vehicle, begin, end);
            ASSERT_TRUE(fromSeries.ok);
            ASSERT_EQ(fromSeries.figures.size(), standAlone.figures.size());
            for (std::size_t i = 0; i < standAlone.figures.size(); ++i, ++compared)
                EXPECT_EQ(fromSeries.figures[i].value, standAlone.figures[i].value)
                    << month << "-" << year << " " << standAlone.figures[i].label;
        }
    EXPECT_GT(compared, 24 * 30);
    // Each file of the two years was read once for the whole series: the
    // vehicle's files, less its configuration.
    int files = 0;
    // Counts the files in the vehicle folder other than the .ini configuration, the most the
    // series may have read.
    for (const auto& entry : std::filesystem::directory_iterator(demo.vehicleFolder))
        files += entry.path().extension() != ".ini";
    EXPECT_LE(series.filesRead(), files);
}

TEST(PeriodSnapshot, DemoVehicleGivesPlausibleFigures)
{
    test::TestEnvironment env;
    const DemoResult demo = WriteDemoVehicle(env.dataFolder(), DemoOptions{3, 1, false});
    ASSERT_TRUE(demo.ok) << demo.error;
    PeriodSnapshot year(LoadCalcVehicle(demo.vehicleFolder), DateRecord{1, 1, 2004}, DateRecord{31, 12, 2004});
    // Loose bounds for a year of demo driving: consumption between 8 and 25 km per litre, business
    // distance above private, and periodic and trip income below 0.
    EXPECT_GT(year.FuelCostSum(0).value, 500.0f);
    const float consumption = year.Consumption(0).value;
    EXPECT_GT(consumption, 8.0f);
    EXPECT_LT(consumption, 25.0f);
    EXPECT_GT(year.RefuelDistance().value, 5000);
    EXPECT_GT(year.TripDistance(0), 5000.0f);
    EXPECT_GT(year.TripDistance(1), year.TripDistance(2));
    EXPECT_GT(year.TripDistance(3), 0.0f);
    EXPECT_GT(year.DepreciationSum(), 0.0f);
    EXPECT_GT(year.InterestSum(), 0.0f);
    EXPECT_LT(year.PeriodicCostSum(true, 0).value, 0.0f);
    EXPECT_GT(year.PeriodicCostSum(false, 1).value, 0.0f);
    EXPECT_LT(year.TripIncomeSum(1), 0.0f);

    // Every refuelling has fuel in it and a reading beyond the one before.
    float previous = 0.0f;
    int refuellings = 0;
    for (int y = 2003; y <= 2005; ++y)
        for (int m = 1; m <= 12; ++m) {
            const auto path = MonthFilePath(demo.vehicleFolder, "OVF", m, y);
            // Each month file is read whole in fixed-length fuel records, which are decoded one by
            // one.
            for (const std::string& bytes : ReadAllRecords(path, FuelRecord::kLength).records) {
                const FuelRecord f = FuelRecord::decode(bytes);
                EXPECT_GT(f.litres, 0.0f) << path;
                EXPECT_GT(f.amount, 0.0f) << path;
                EXPECT_GT(f.odometer, previous) << path;
                previous = f.odometer;
                ++refuellings;
            }
        }
    EXPECT_GT(refuellings, 50);
}

}  // namespace
}  // namespace odavo
