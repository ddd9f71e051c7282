// Inserting one refuelling in date order into a monthly file of 1,000 records,
// measured against copying that file once (read it, write the same bytes to a
// new file, as cp does). The insert rewrites the whole file beside the
// original, flushes it to disk and renames it over the original, so the fair
// baseline is the copy flushed the same way: the goal is at most 1.2 of those.

#include "foundation/atomic_file.h"
#include "store/fuel_record.h"
#include "store/record_file.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using odavo::FuelRecord;

constexpr int kRecords = 1000;

std::string fuelRecord(int day, float odometer)
{
    FuelRecord r;
    r.day = static_cast<std::int16_t>(day);
    r.odometer = odometer;
    r.litres = 41.5f;
    r.amount = 52.3f;
    r.fullTank = -1;
    r.place = "Utrecht";
    r.remark = "";
    return r.encode();
}

// A month of 1,000 refuellings in order: days 1..28, readings rising.
std::string monthFile()
{
    std::string bytes;
    for (int i = 0; i < kRecords; ++i)
        bytes += fuelRecord(1 + i * 28 / kRecords, 10000.0f + static_cast<float>(i) * 10.0f);
    return bytes;
}

bool goesBeforeFor(const FuelRecord& n, std::string_view existing)
{
    FuelRecord e = FuelRecord::decode(existing);
    return e.day > n.day || (e.day == n.day && e.odometer > n.odometer);
}

void writePlain(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct Folder {
    fs::path path;
    Folder()
    {
        std::random_device rd;
        path = fs::temp_directory_path() / ("odavo-bench-" + std::to_string(rd()));
        fs::create_directories(path);
    }
    ~Folder()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void BM_InsertInOrder(benchmark::State& state)
{
    Folder folder;
    fs::path file = folder.path / "32004.OVF";
    const std::string original = monthFile();
    const std::string record = fuelRecord(15, 15005.0f);
    const FuelRecord decoded = FuelRecord::decode(record);
    for (auto _ : state) {
        state.PauseTiming();
        writePlain(file, original);
        state.ResumeTiming();
        odavo::RecordFileResult result = odavo::InsertRecordInOrder(
            file, FuelRecord::kLength, record, [&](std::string_view e) { return goesBeforeFor(decoded, e); });
        if (!result)
            state.SkipWithError("insert failed");
    }
}

// A month's file read and written to a new file once per round; `flushed`
// writes it as the insert writes its new file (fsync of the file and of its
// folder), for comparison only.
void copyFileRounds(benchmark::State& state, bool flushed)
{
    Folder folder;
    fs::path file = folder.path / "32004.OVF";
    fs::path copy = folder.path / "copy.OVF";
    writePlain(file, monthFile());
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(copy);
        state.ResumeTiming();
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!flushed)
            writePlain(copy, bytes);
        else if (!odavo::WriteFileAtomically(copy, bytes))
            state.SkipWithError("copy failed");
    }
}

void BM_CopyFileOnce(benchmark::State& state)
{
    copyFileRounds(state, false);
}

void BM_CopyFileOnceAndFlush(benchmark::State& state)
{
    copyFileRounds(state, true);
}

BENCHMARK(BM_InsertInOrder)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_CopyFileOnce)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_CopyFileOnceAndFlush)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Remembers the real time per iteration of each benchmark to print the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            // With repetitions only the aggregates are reported: take the mean.
            if (!run.error_occurred && (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean")) {
                m_real[run.run_name.function_name] = run.GetAdjustedRealTime();
                m_cpu[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
    }
    std::map<std::string, double> m_real;
    std::map<std::string, double> m_cpu;
};

// Insert against flushed copy in alternating rounds, the median round taken:
// each insert starts from the original file again, restored outside the time.
double MedianInsertOverFlushedCopy(int rounds = 31)
{
    Folder folder;
    const fs::path file = folder.path / "32004.OVF";
    const fs::path copy = folder.path / "copy.OVF";
    const std::string original = monthFile();
    const std::string record = fuelRecord(15, 15005.0f);
    const FuelRecord decoded = FuelRecord::decode(record);
    using Clock = std::chrono::steady_clock;
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        writePlain(file, original);
        fs::remove(copy);
        auto start = Clock::now();
        {
            std::ifstream in(file, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (!odavo::WriteFileAtomically(copy, bytes))
                return -1;
        }
        const double copySeconds = std::chrono::duration<double>(Clock::now() - start).count();
        start = Clock::now();
        if (!odavo::InsertRecordInOrder(file, FuelRecord::kLength, record,
                                        [&](std::string_view e) { return goesBeforeFor(decoded, e); }))
            return -1;
        ratios.push_back(std::chrono::duration<double>(Clock::now() - start).count() / copySeconds);
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [](const std::map<std::string, double>& times, const char* a, const char* b) {
        auto x = times.find(a);
        auto y = times.find(b);
        return x != times.end() && y != times.end() && y->second > 0 ? x->second / y->second : -1.0;
    };
    double real = ratio(reporter.m_real, "BM_InsertInOrder", "BM_CopyFileOnce");
    if (real >= 0) {
        std::printf("insert/copy ratio (real time, for comparison): %.2f\n", real);
        std::printf("insert/copy ratio (CPU time): %.2f\n",
                    ratio(reporter.m_cpu, "BM_InsertInOrder", "BM_CopyFileOnce"));
    }
    const double flushed = MedianInsertOverFlushedCopy();
    std::printf("insert / a flushed copy of the file (median of alternating rounds): %.2fx (goal at most 1.2x) %s\n",
                flushed, flushed >= 0 && flushed <= 1.2 ? "OK" : "ABOVE GOAL");
    benchmark::Shutdown();
    return 0;
}
