#pragma once

// Times a piece of work against a baseline of the same run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace odavo::bench {

template <typename F>
double SecondsFor(int runs, F work)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i)
        benchmark::DoNotOptimize(work());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The ratio of work to baseline timed in alternating rounds, the median round
// taken: a busy moment of the machine hits both alike.
template <typename F, typename G>
double PairedRatio(F work, G baseline, int runsPerRound = 20, int rounds = 31)
{
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        const double base = SecondsFor(runsPerRound, baseline);
        ratios.push_back(SecondsFor(runsPerRound, work) / base);
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

}  // namespace odavo::bench
