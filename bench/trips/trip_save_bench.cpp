// Storing a changed trip into a month file of 150 trips, with the follow-up
// that shifts every later trip of the month, against copying that file once.
// The save reads the month, checks the input, asks (answered here) and
// replaces the file flushed to disk; the copy reads the file and writes the
// same bytes to a new file, once as cp does and once flushed to disk as every
// replacement of a record file is.
#include "foundation/atomic_file.h"
#include "foundation/settings.h"
#include "paired_ratio.h"
#include "store/record_file.h"
#include "store/trip_record.h"
#include "trips/trip_entry.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

using namespace odavo;
namespace fs = std::filesystem;

constexpr int kTrips = 150;

struct Bench {
    fs::path month;
    fs::path copy;
    TripEntryContext context;
    TripEntryForm form;
    bool longer = false;  // the next save makes the first trip 5 longer
};

Bench* g_bench = nullptr;

std::string monthFile()
{
    std::string bytes;
    for (int i = 0; i < kTrips; ++i) {
        TripRecord r;
        r.date = DateRecord{static_cast<std::int16_t>(1 + i * 28 / kTrips), 3, 4};
        r.remark = "Klantbezoek";
        r.beginReading = 10000 + i * 20;
        r.endReading = r.beginReading + 20;
        r.distance = 20;
        r.from = "Utrecht";
        r.to = "Amersfoort";
        r.route = "A28";
        r.address = "Stationsplein 1";
        r.businessTravel = -1;
        r.tripKind = 1;
        r.fixedAmount = -1.0f;
        bytes += r.encode();
    }
    return bytes;
}

// One save with the follow-up; the end of the first trip goes to and fro so
// that every save shifts the 149 trips after it.
bool SaveWithFollowUp()
{
    Bench& b = *g_bench;
    const int end = b.longer ? 10025 : 10020;
    b.form.input.endText = std::to_string(end);
    b.form.input.distanceText = std::to_string(end - 10000);
    const TripEntryOutcome out = SaveTripEntry(b.form.input, b.form.mode, b.context);
    // The next change starts from the record as it is stored now: a change
    // made from the bytes loaded before this save is refused as stale.
    const std::optional<TripEntryForm> reloaded = LoadTripRecordForModify(b.context, b.month, 1);
    if (!reloaded)
        return false;
    b.form.mode = reloaded->mode;
    b.longer = !b.longer;
    return out.saved && out.followingTripsShifted == kTrips - 1;
}

// A save that did not store is no time to compare: the run stops.
bool SaveWithFollowUpOrStop()
{
    if (SaveWithFollowUp())
        return true;
    std::cerr << "a save with follow-up failed\n";
    std::exit(1);
}

bool CopyOnce()
{
    const auto bytes = ReadFileBytes(g_bench->month);
    std::ofstream out(g_bench->copy, std::ios::binary | std::ios::trunc);
    out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    return out.good();
}

bool CopyOnceFlushed()
{
    const auto bytes = ReadFileBytes(g_bench->month);
    return WriteFileAtomically(g_bench->copy, *bytes);
}

void BM_SaveTripWithFollowUp(benchmark::State& state)
{
    for (auto _ : state)
        if (!SaveWithFollowUp())
            state.SkipWithError("save failed");
}
void BM_CopyMonthFileOnce(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(CopyOnce());
}
void BM_CopyMonthFileOnceFlushed(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(CopyOnceFlushed());
}
BENCHMARK(BM_SaveTripWithFollowUp)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_CopyMonthFileOnce)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_CopyMonthFileOnceFlushed)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    std::error_code ec;
    const fs::path root = fs::temp_directory_path() / ("odavo-trips-bench-" + std::to_string(::getpid()));
    fs::create_directories(root / "config", ec);
    fs::create_directories(root / "data" / "Auto", ec);
    // Settings of this run only, never the user's.
    ::setenv("ODAVO_CONFIG_HOME", (root / "config").c_str(), 1);
    ::setenv("ODAVO_HOME", (root / "home").c_str(), 1);

    Bench bench;
    bench.month = root / "data" / "Auto" / "32004.KMR";
    bench.copy = root / "data" / "copy.KMR";
    std::ofstream(bench.month, std::ios::binary) << monthFile();
    bench.context.vehicleFolder = root / "data" / "Auto";
    bench.context.dates.separator = "-";
    bench.context.dates.dateFormat = "dd/MM/yy";
    bench.context.dates.today = DateRecord{31, 3, 4};
    bench.form = *LoadTripRecordForModify(bench.context, bench.month, 1);
    bench.form.input.updateLists = false;
    bench.longer = true;
    g_bench = &bench;
    SetTripFollowUpPresenter([](const std::string&) { return FollowUpAnswer{true, false}; });
    if (!SaveWithFollowUp()) {
        std::cerr << "the save with follow-up failed\n";
        fs::remove_all(root, ec);
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::cout << "trip save with follow-up of 149 trips / copying the month file once, flushed to disk: "
              << bench::PairedRatio(SaveWithFollowUpOrStop, CopyOnceFlushed) << "x (goal at most 3x)\n"
              << "the same against a copy that is not flushed (as cp): "
              << bench::PairedRatio(SaveWithFollowUpOrStop, CopyOnce) << "x\n";
    fs::remove_all(root, ec);
    return 0;
}
