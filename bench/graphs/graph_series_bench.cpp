// The data of odavo-cli graph for the whole history of the heavy demo vehicle
// (240 months, every series) against reading every record file once.
#include "foundation/memory.h"
#include "graphs/graph_domain.h"
#include "graphs/graph_series.h"
#include "graphs/graph_values.h"
#include "heavy_demo.h"
#include "paired_ratio.h"

#include <benchmark/benchmark.h>

#include <iostream>

namespace {

using namespace odavo;

// Points at the vehicle that main loads once; it must be set before the benchmarks run, since
// nothing here checks it.
const GraphVehicle* g_vehicle = nullptr;

std::size_t ReadEveryRecordFileOnce()
{
    return bench::ReadEveryRecordFileOnce(g_vehicle->calc.folder);
}

// What odavo-cli graph does after reading its arguments.
std::size_t HistoryGraphText()
{
    // Scanning is redone on every call so that its cost is part of the measured graph.
    const GraphFileMonths files = ScanGraphFiles(g_vehicle->calc.folder);
    const DomainResult domain =
        ComputeGraphDomain(DomainChoice::History, 0, DateRecord{31, 12, 2005}, *g_vehicle, files);
    // One interval per month of the domain, so a 20-year history yields 240 intervals.
    const GraphValues values =
        ComputeGraphValues(*g_vehicle, MakeIntervals(domain.domain, IntervalKind::Month));
    // The size of the formatted text is returned so that DoNotOptimize keeps the whole chain from
    // being dropped.
    return FormatGraphValues(GraphCaption(domain.domain), values, *g_vehicle).size();
}

void BM_ReadEveryRecordFileOnce(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadEveryRecordFileOnce());
}

void BM_HistoryGraph(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(HistoryGraphText());
}

BENCHMARK(BM_ReadEveryRecordFileOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryGraph)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    KeepFreedBuffersForReuse();
    const bench::HeavyDemoVehicle heavy("graphs");
    if (!heavy.demo().ok) {
        std::cerr << "demo vehicle: " << heavy.demo().error << "\n";
        return 1;
    }
    // Loaded once outside any timing; the baseline and the graph share the same folder.
    const GraphVehicle vehicle = LoadGraphVehicle(heavy.demo().vehicleFolder);
    g_vehicle = &vehicle;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::cout << "graph data of 240 months, every series / reading every record file once: "
              << bench::PairedRatio(HistoryGraphText, ReadEveryRecordFileOnce, 2, 15)
              << "x (goal at most 1.5x)\n";
    return 0;
}
