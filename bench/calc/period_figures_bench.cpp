// Period figures of the heavy demo vehicle (20 years, 12 refuellings and 150
// trips a month) against reading every record file of the vehicle once.
#include "calc/calc_vehicle.h"
#include "demo/demo_vehicle.h"
#include "calc/period_figures.h"
#include "calc/period_snapshot.h"
#include "foundation/memory.h"
#include "heavy_demo.h"
#include "paired_ratio.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace odavo;

// Holds what every measured function reads: the vehicle loaded once in main, and the first and
// last day of the demo's span, which bound the whole-span snapshot and the years of the month
// loop.
struct HeavyVehicle {
    std::filesystem::path dataFolder;
    CalcVehicle vehicle;
    DateRecord first, last;
};

// Set in main before any benchmark or paired ratio runs; the measured functions dereference it
// without a check.
HeavyVehicle* g_heavy = nullptr;

// DateRecord takes 16-bit fields; the days, months and years used here all fit.
std::int16_t i16(int v)
{
    return static_cast<std::int16_t>(v);
}

std::size_t ReadEveryRecordFileOnce()
{
    return bench::ReadEveryRecordFileOnce(g_heavy->vehicle.folder);
}

// Returns the number of figures so that DoNotOptimize keeps the computation from being dropped.
std::size_t AllFiguresWholeSpan()
{
    PeriodSnapshot snapshot(g_heavy->vehicle, g_heavy->first, g_heavy->last);
    return ComputePeriodFigures(snapshot).figures.size();
}

std::size_t AllFiguresMonthByMonth()
{
    // One graph build: the months share the files read for the series.
    VehicleRecords series(g_heavy->vehicle);
    std::size_t figures = 0;
    // Runs over every calendar month of every year from the first to the last year, including any
    // months of those two years that lie outside the demo's span.
    for (int year = g_heavy->first.year; year <= g_heavy->last.year; ++year)
        for (int month = 1; month <= 12; ++month) {
            // DaysInMonth gives the last day, so April runs from day 1 to day 30 and February ends
            // on 28 or 29.
            PeriodSnapshot snapshot(series, DateRecord{1, i16(month), i16(year)},
                                    DateRecord{i16(DaysInMonth(month, year)), i16(month), i16(year)});
            figures += ComputePeriodFigures(snapshot).figures.size();
        }
    return figures;
}

void BM_ReadEveryRecordFileOnce(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadEveryRecordFileOnce());
}

void BM_AllFiguresWholeSpan(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(AllFiguresWholeSpan());
}

void BM_AllFiguresMonthByMonth(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(AllFiguresMonthByMonth());
}

BENCHMARK(BM_ReadEveryRecordFileOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllFiguresWholeSpan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllFiguresMonthByMonth)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // As the program itself does at start.
    KeepFreedBuffersForReuse();
    const bench::HeavyDemoVehicle demoVehicle("calc");
    const DemoResult& demo = demoVehicle.demo();
    if (!demo.ok) {
        std::cerr << "demo vehicle: " << demo.error << "\n";
        return 1;
    }
    // Members are initialised in declaration order: the demo root, the vehicle loaded once outside
    // any timing, then the demo's first and last day.
    HeavyVehicle heavy{demoVehicle.root(), LoadCalcVehicle(demo.vehicleFolder), demo.firstDay, demo.lastDay};
    g_heavy = &heavy;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Printed after the benchmarks so each ratio stands next to its goal.
    std::cout << "all figures over the whole span / reading every record file once: "
              << bench::PairedRatio(AllFiguresWholeSpan, ReadEveryRecordFileOnce, 3, 15) << "x (goal at most 1.4x)\n"
              << "all figures of 240 months / reading every record file once: "
              << bench::PairedRatio(AllFiguresMonthByMonth, ReadEveryRecordFileOnce, 2, 15) << "x (goal at most 2.5x)\n";
    return 0;
}
