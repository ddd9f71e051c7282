// The trip list of a whole year of the heavy demo vehicle (150 trips a
// month) against reading that year's trip files once.
#include "calc/demo_vehicle.h"
#include "foundation/atomic_file.h"
#include "reports/report_lists.h"

#include <benchmark/benchmark.h>

#include <chrono>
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

std::size_t BuildYearOfTripRows()
{
    const ReportList list = BuildTripList(g_heavy->vehicle, g_heavy->year, g_heavy->options);
    return list.rows.size();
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

BENCHMARK(BM_ReadYearOfTripFilesOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TripListRowsOfAYear)->Unit(benchmark::kMillisecond);

template <typename F>
double SecondsFor(int runs, F work)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i)
        benchmark::DoNotOptimize(work());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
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

    constexpr int kRuns = 20;
    SecondsFor(2, BuildYearOfTripRows);
    const double read = SecondsFor(kRuns, ReadYearOfTripFiles);
    const double build = SecondsFor(kRuns, BuildYearOfTripRows);
    std::cout << "trip list of a year / reading its files once: " << build / read << "x (goal at most 3x)\n";
    std::filesystem::remove_all(root, ec);
    return 0;
}
