// The totals view of the heavy demo vehicle over its whole span against
// reading every record file once, and the detailed trip report of a year
// written to a file against reading that year's trip files once.
#include "calc/demo_vehicle.h"
#include "foundation/atomic_file.h"
#include "foundation/memory.h"
#include "foundation/settings.h"
#include "paired_ratio.h"
#include "reports/report_lists.h"
#include "reports/text_report.h"
#include "reports/totals_view.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

using namespace odavo;
namespace fs = std::filesystem;

// Shared state of the measured functions: the loaded vehicle, the demo's whole span, its last
// year, and the file the trip report is written to.
struct Heavy {
    ListVehicle vehicle;
    ReportPeriod span;
    ReportPeriod year;
    fs::path out;
};

Heavy* g_heavy = nullptr;

// Skips only files ending in ".ini" or ".INI", so every other file of the folder is read; a file
// that cannot be read adds 0 bytes.
std::size_t ReadEveryRecordFile()
{
    std::size_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(g_heavy->vehicle.calc.folder)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".ini") || name.ends_with(".INI"))
            continue;
        const auto content = ReadFileBytes(entry.path());
        bytes += content ? content->size() : 0;
    }
    return bytes;
}

std::size_t ReadYearOfTripFiles()
{
    std::size_t bytes = 0;
    const int year = g_heavy->year.begin.year;
    for (int month = 1; month <= 12; ++month) {
        // The name is the month without padding followed by the year, so month 3 gives "3" then
        // the four year digits then ".KMR", and month 11 gives "11" then the year; a missing month
        // adds 0.
        const auto content =
            ReadFileBytes(g_heavy->vehicle.calc.folder / (std::to_string(month) + std::to_string(year) + ".KMR"));
        bytes += content ? content->size() : 0;
    }
    return bytes;
}

std::size_t TotalsOfTheWholeSpan()
{
    // Returns the size of one label so that DoNotOptimize keeps the view's computation.
    const TotalsView view = BuildTotalsView(g_heavy->vehicle, g_heavy->span, "Business");
    return view.label("lblMainFuelValKilometers").size();
}

// The source keeps a pointer to the given list, so the list must outlive the returned source; both
// callers keep it alive in the same scope.
TextReportSource TripSource(const ReportList& list)
{
    TextReportSource source;
    source.kind = std::string(kReportKmSpec);
    source.title = ReportTitle(kReportKmSpec, false, g_heavy->year);
    source.period = g_heavy->year;
    source.list = &list;
    source.vehicleName = kDemoVehicleName;
    source.vehicle = g_heavy->vehicle;
    return source;
}

ReportList YearOfTrips()
{
    // With taxOfficeLayout off the list has the detailed layout that the report of this file is
    // composed from.
    ListOptions options;
    options.taxOfficeLayout = false;
    return BuildTripList(g_heavy->vehicle, g_heavy->year, options);
}

// The same report up to its bytes, without the file: what the program does
// apart from the file system.
std::size_t DetailedTripReportInMemory()
{
    const ReportList list = YearOfTrips();
    // The lines are turned into the file's bytes here, so the in-memory case still covers
    // everything before the write.
    const auto lines = ComposeTextReport(TripSource(list), true, false);
    return lines ? TextFileBytes(*lines).size() : 0;
}

std::size_t DetailedTripReportOfAYear()
{
    const ReportList list = YearOfTrips();
    // A failed write aborts the run so that no timing of a report that was never written is
    // reported.
    if (!WriteTextReport(g_heavy->out, true, false, TripSource(list)))
        std::abort();
    return list.rows.size();
}

void BM_ReadEveryRecordFileOnce(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadEveryRecordFile());
}

void BM_TotalsViewOfTheWholeSpan(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(TotalsOfTheWholeSpan());
}

void BM_ReadYearOfTripFilesOnce(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadYearOfTripFiles());
}

void BM_DetailedTripReportOfAYear(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DetailedTripReportOfAYear());
}

void BM_DetailedTripReportInMemory(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DetailedTripReportInMemory());
}

// Registration order is run order, so the in-memory report is measured first.
BENCHMARK(BM_DetailedTripReportInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEveryRecordFileOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TotalsViewOfTheWholeSpan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadYearOfTripFilesOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetailedTripReportOfAYear)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // As the program itself does at start.
    KeepFreedBuffersForReuse();
    std::error_code ec;
    // The process id in the folder name keeps concurrent runs apart; errors from creating it are
    // left to the demo write to show.
    const fs::path root =
        fs::temp_directory_path() / ("odavo-text-report-bench-" + std::to_string(static_cast<long>(::getpid())));
    fs::create_directories(root / "config", ec);
    // Settings of this run only, never the user's.
    ::setenv("ODAVO_CONFIG_HOME", (root / "config").c_str(), 1);
    ::setenv("ODAVO_HOME", (root / "home").c_str(), 1);
    // Trip reports need at least 100 characters per line.
    SaveRegistryOdavoSetting("CharsPerLineFile", "120");
    const DemoResult demo = WriteDemoVehicle(root / "data", DemoOptions{kHeavyDemoYears, 1, true});
    if (!demo.ok) {
        std::cerr << "demo vehicle: " << demo.error << "\n";
        // The temporary folder is removed on failure as well.
        fs::remove_all(root, ec);
        return 1;
    }
    // A last year L and 20 heavy years give L − 19 as the first year, so the span covers exactly
    // those 20 whole years.
    const int first = kDemoLastYear - kHeavyDemoYears + 1;
    // Aggregate order follows the fields: vehicle, whole span, last year, report path.
    Heavy heavy{LoadListVehicle(demo.vehicleFolder),
                FreePeriod(DateRecord{1, 1, static_cast<std::int16_t>(first)}, DateRecord{31, 12, kDemoLastYear}),
                YearPeriod(kDemoLastYear), root / "ritten.txt"};
    g_heavy = &heavy;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::cout << "totals view of the whole span / reading every record file once: "
              << bench::PairedRatio(TotalsOfTheWholeSpan, ReadEveryRecordFile, 2, 9) << "x (goal at most 2x)\n"
              << "detailed trip report of a year to a file / reading its trip files once: "
              << bench::PairedRatio(DetailedTripReportOfAYear, ReadYearOfTripFiles, 5, 15) << "x (goal at most 10x)\n"
              << "the same report made in memory, without the file: "
              << bench::PairedRatio(DetailedTripReportInMemory, ReadYearOfTripFiles, 5, 15) << "x\n";
    // Removes the demo data, the settings and the report file together; a failure to remove is
    // ignored.
    fs::remove_all(root, ec);
    return 0;
}
