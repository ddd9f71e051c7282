// The trip list of a whole year of the heavy demo vehicle (150 trips a
// month) against reading that year's trip files once; the detailed trip
// report of that year written to a file against the same; the totals view
// over the vehicle's whole span against reading every record file once.
#include "demo/demo_vehicle.h"
#include "foundation/atomic_file.h"
#include "foundation/ini_file.h"
#include "foundation/memory.h"
#include "paired_ratio.h"
#include "foundation/settings.h"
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

struct Heavy {
    ListVehicle vehicle;
    ReportPeriod year;
    ListOptions options;
    ReportPeriod span;
    std::filesystem::path out;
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

std::size_t ReadEveryRecordFile()
{
    std::size_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(g_heavy->vehicle.calc.folder)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".ini") || name.ends_with(".INI"))
            continue;
        const auto content = ReadFileBytes(entry.path());
        bytes += content ? content->size() : 0;
    }
    return bytes;
}

std::size_t TotalsOfTheWholeSpan()
{
    const TotalsView view = BuildTotalsView(g_heavy->vehicle, g_heavy->span, "Business");
    return view.label("lblMainFuelValKilometers").size();
}

TextReportSource TripReportSource(const ReportList* list, bool taxOfficeLayout)
{
    TextReportSource source;
    source.kind = std::string(kReportKmSpec);
    source.title = ReportTitle(kReportKmSpec, taxOfficeLayout, g_heavy->year);
    source.period = g_heavy->year;
    source.list = list;
    source.vehicleName = kDemoVehicleName;
    source.vehicle = g_heavy->vehicle;
    source.taxOfficeLayout = taxOfficeLayout;
    return source;
}

ReportList DetailedYearOfTrips()
{
    ListOptions options = g_heavy->options;
    options.taxOfficeLayout = false;
    return BuildTripList(g_heavy->vehicle, g_heavy->year, options);
}

std::size_t DetailedTripReportOfAYear()
{
    // As odavo-cli reads its settings: once for the whole command.
    const IniReadCache settingsReadOnce;
    const ReportList list = DetailedYearOfTrips();
    if (!WriteTextReport(g_heavy->out, true, false, TripReportSource(&list, false)))
        std::abort();
    return list.rows.size();
}

// As `odavo-cli report trips` makes it: no list is shown, so the rows come
// straight from the trip files.
std::size_t TaxOfficeTripReportOfAYear()
{
    const IniReadCache settingsReadOnce;
    TextReportSource source = TripReportSource(nullptr, true);
    source.tripsFromFiles = true;
    if (!WriteTextReport(g_heavy->out, true, false, source))
        std::abort();
    return 1;
}

// The same report up to its bytes, without the file.
std::size_t DetailedTripReportInMemory()
{
    const IniReadCache settingsReadOnce;
    const ReportList list = DetailedYearOfTrips();
    const auto bytes = ComposeTextReportBytes(TripReportSource(&list, false), true, false);
    return bytes ? bytes->size() : 0;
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

void BM_DetailedTripReportOfAYear(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DetailedTripReportOfAYear());
}

void BM_TaxOfficeTripReportOfAYear(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(TaxOfficeTripReportOfAYear());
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

BENCHMARK(BM_ReadYearOfTripFilesOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetailedTripReportOfAYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TaxOfficeTripReportOfAYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEveryRecordFileOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TotalsViewOfTheWholeSpan)->Unit(benchmark::kMillisecond);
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
    // Trip reports need at least 100 characters per line.
    SaveRegistryOdavoSetting("CharsPerLineFile", "120");
    const int first = kDemoLastYear - kHeavyDemoYears + 1;
    Heavy heavy{LoadListVehicle(demo.vehicleFolder), YearPeriod(kDemoLastYear), StoredListOptions(),
                FreePeriod(DateRecord{1, 1, static_cast<std::int16_t>(first)}, DateRecord{31, 12, kDemoLastYear}),
                root / "ritten.txt"};
    g_heavy = &heavy;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::cout << "trip list of a year, first screen formatted / reading its files once: "
              << bench::PairedRatio(BuildYearOfTripRows, ReadYearOfTripFiles) << "x (goal at most 2x)\n"
              << "the same with every row formatted: " << bench::PairedRatio(BuildAndFormatEveryRow, ReadYearOfTripFiles)
              << "x\n"
              << "detailed trip report of a year to a file / reading its trip files once: "
              << bench::PairedRatio(DetailedTripReportOfAYear, ReadYearOfTripFiles, 5, 15) << "x (goal at most 10x)\n"
              << "the same report made in memory, without the file: "
              << bench::PairedRatio(DetailedTripReportInMemory, ReadYearOfTripFiles, 5, 15) << "x\n"
              << "tax-office trip report of a year to a file / reading its trip files once: "
              << bench::PairedRatio(TaxOfficeTripReportOfAYear, ReadYearOfTripFiles, 5, 15) << "x (goal at most 3x)\n"
              << "totals view of the whole span / reading every record file once: "
              << bench::PairedRatio(TotalsOfTheWholeSpan, ReadEveryRecordFile, 2, 9) << "x (goal at most 1.4x)\n";
    std::filesystem::remove_all(root, ec);
    return 0;
}
