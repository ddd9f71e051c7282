// The trip list of a whole year of the heavy demo vehicle (150 trips a
// month) against reading that year's trip files once.
#include "calc/demo_vehicle.h"
#include "foundation/atomic_file.h"
#include "foundation/memory.h"
#include "paired_ratio.h"
#include "reports/report_lists.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

using namespace odavo;

struct Heavy {
    ListVehicle vehicle;
    ReportPeriod year;
    ListOptions options;
};

Heavy* g_heavy = nullptr;

std::size_t ReadYearOfTripFiles()
{
    std::size_t bytes = 0;
    const int year = g_heavy->year.begin.year;
    for (int month = 1; month <= 12; ++month) {
        const auto content =
            ReadFileBytes(g_heavy->vehicle.calc.folder / (std::to_string(month) + std::to_string(year) + ".KMR"));
        bytes += content ? content->size() : 0;
    }
    return bytes;
}

// What the report window does before it can be looked at: build the list
// and format the rows of its first screen. Rows further down are formatted
// when they are scrolled into view.
constexpr std::size_t kScreenRows = 40;

std::size_t BuildYearOfTripRows()
{
    const ReportList list = BuildTripList(g_heavy->vehicle, g_heavy->year, g_heavy->options);
    for (std::size_t i = 0; i < kScreenRows && i < list.rows.size(); ++i)
        benchmark::DoNotOptimize(list.rows[i].cells.data());
    return list.rows.size();
}

// Every row formatted, as scrolling through the whole list would do.
std::size_t BuildAndFormatEveryRow()
{
    const ReportList list = BuildTripList(g_heavy->vehicle, g_heavy->year, g_heavy->options);
    std::size_t cells = 0;
    for (const ReportRow& row : list.rows)
        cells += row.cells.size();
    return cells;
}

void BM_ReadYearOfTripFilesOnce(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadYearOfTripFiles());
}

void BM_TripListRowsOfAYear(benchmark::State& state)
{
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = BuildYearOfTripRows();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_TripListEveryRowFormatted(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildAndFormatEveryRow());
}

BENCHMARK(BM_ReadYearOfTripFilesOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TripListRowsOfAYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TripListEveryRowFormatted)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // As the program itself does at start.
    KeepFreedBuffersForReuse();
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("odavo-reports-bench-" + std::to_string(static_cast<long>(::getpid())));
    std::filesystem::create_directories(root / "config", ec);
    // Settings of this run only, never the user's.
    ::setenv("ODAVO_CONFIG_HOME", (root / "config").c_str(), 1);
    ::setenv("ODAVO_HOME", (root / "home").c_str(), 1);
    const DemoResult demo = WriteDemoVehicle(root / "data", DemoOptions{kHeavyDemoYears, 1, true});
    if (!demo.ok) {
        std::cerr << "demo vehicle: " << demo.error << "\n";
        std::filesystem::remove_all(root, ec);
        return 1;
    }
    Heavy heavy{LoadListVehicle(demo.vehicleFolder), YearPeriod(kDemoLastYear), StoredListOptions()};
    g_heavy = &heavy;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::cout << "trip list of a year, first screen formatted / reading its files once: "
              << bench::PairedRatio(BuildYearOfTripRows, ReadYearOfTripFiles) << "x (goal at most 3x)\n"
              << "the same with every row formatted: " << bench::PairedRatio(BuildAndFormatEveryRow, ReadYearOfTripFiles)
              << "x\n";
    std::filesystem::remove_all(root, ec);
    return 0;
}
