// Starting the program with the 20-year heavy demo vehicle until its main
// window is shown, against an empty Qt main window started the same way (and,
// for comparison, against a main window with the usual bars).
#include "heavy_profile.h"
#include "paired_ratio.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>

extern char** environ;

namespace odavo {
namespace {

int RunToEnd(const char* program)
{
    char* const argv[] = {const_cast<char*>(program), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0)
        return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int StartOdavo()
{
    return RunToEnd(ODAVO_PROBE);
}

int StartEmptyWindow()
{
    return RunToEnd(EMPTY_PROBE);
}

int StartWindowWithBars()
{
    return RunToEnd(BARS_PROBE);
}

void BM_StartOdavoWithTheHeavyVehicle(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(StartOdavo());
}

void BM_StartAnEmptyMainWindow(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(StartEmptyWindow());
}

BENCHMARK(BM_StartOdavoWithTheHeavyVehicle)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartAnEmptyMainWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace odavo

int main(int argc, char** argv)
{
    using namespace odavo;
    std::error_code ec;
    const std::optional<bench::HeavyProfile> profile = bench::MakeHeavyProfile("startup");
    if (!profile)
        return 1;
    const std::filesystem::path& root = profile->root;
    // The first start converts and records what a later one finds done.
    if (StartOdavo() != 0 || StartEmptyWindow() != 0 || StartWindowWithBars() != 0) {
        std::cerr << "a probe did not start\n";
        std::filesystem::remove_all(root, ec);
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::cout << "start-up with the heavy demo vehicle / an empty Qt main window: "
              << bench::PairedRatio(StartOdavo, StartEmptyWindow, 2, 15) << "x (goal at most 1.3x)\n"
              << "for comparison, a main window with a menu bar, a toolbar and a status bar / an empty Qt main window: "
              << bench::PairedRatio(StartWindowWithBars, StartEmptyWindow, 2, 15) << "x\n"
              << "and start-up with the heavy demo vehicle / that main window: "
              << bench::PairedRatio(StartOdavo, StartWindowWithBars, 2, 15) << "x\n";
    std::filesystem::remove_all(root, ec);
    return 0;
}
