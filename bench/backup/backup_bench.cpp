// A backup of the heavy demo vehicle (20 years) against copying its folder
// with `cp -r` followed by one `sync`, in the same run. Both replace the copy
// of the round before: the backup its previous generation, the baseline by
// removing its copy first. The backup is staged, flushed and swapped in.
#include "backup/backup.h"
#include "foundation/messages.h"
#include "foundation/settings.h"
#include "heavy_demo.h"
#include "paired_ratio.h"
#include "store/vehicle_config.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

using namespace odavo;
namespace fs = std::filesystem;

struct Bench {
    fs::path data;
    fs::path backup;
    fs::path copy;
};
Bench* g_bench = nullptr;

bool BackupOnce()
{
    return BackupVehicles(g_bench->data, g_bench->backup, "week", false).complete();
}

std::string quoted(const fs::path& path)
{
    return "'" + path.string() + "'";
}

bool CopyWithCpAndSync()
{
    const std::string command = "rm -rf " + quoted(g_bench->copy) + " && cp -r " +
                                quoted(g_bench->data / kDemoVehicleName) + " " + quoted(g_bench->copy) +
                                " && sync";
    return std::system(command.c_str()) == 0;
}

void BM_BackupHeavyDemo(benchmark::State& state)
{
    for (auto _ : state)
        if (!BackupOnce())
            state.SkipWithError("backup failed");
}

void BM_CpAndSync(benchmark::State& state)
{
    for (auto _ : state)
        if (!CopyWithCpAndSync())
            state.SkipWithError("cp failed");
}

BENCHMARK(BM_BackupHeavyDemo)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_CpAndSync)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    bench::HeavyDemoVehicle heavy("backup");
    if (!heavy.demo().ok) {
        std::cerr << "the heavy demo vehicle could not be written\n";
        return 1;
    }
    // Settings of this run only, never the user's.
    ::setenv("ODAVO_CONFIG_HOME", (heavy.root() / "config").c_str(), 1);
    ::setenv("ODAVO_HOME", (heavy.root() / "home").c_str(), 1);
    Bench b{heavy.root() / "data", heavy.root() / "backup", heavy.root() / "cp-copy"};
    std::error_code ec;
    fs::create_directories(b.data, ec);
    fs::rename(heavy.root() / kDemoVehicleName, b.data / kDemoVehicleName, ec);
    // A backup needs the vehicle's number.
    if (ec || !WriteVehicleValue(VehicleIniPath(b.data, kDemoVehicleName), "general", "Ident", "1")) {
        std::cerr << "the demo vehicle could not be prepared\n";
        return 1;
    }
    g_bench = &b;
    if (!BackupOnce() || !CopyWithCpAndSync()) {
        std::cerr << "the first backup or copy failed\n";
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::cout << "backup of the heavy demo vehicle / cp -r of its folder and one sync: "
              << bench::PairedRatio(BackupOnce, CopyWithCpAndSync, 1, 9) << "x (goal at most 2x)\n";
    return 0;
}
