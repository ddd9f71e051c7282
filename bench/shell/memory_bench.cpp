// Peak resident memory: odavo with the 20-year heavy demo vehicle and its
// report window on the last year, against an empty Qt main window started
// the same way; and odavo-cli writing the detailed trip report of that year.
#include "heavy_profile.h"

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The peak resident memory of a run of `arguments` in megabytes; -1 when it
// did not end well.
double PeakMegabytes(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    rusage usage{};
    // A probe that waits for a window nobody closes must not hold the run up.
    constexpr int kPatienceMs = 120'000;
    int waited = 0;
    pid_t ended = 0;
    while ((ended = wait4(pid, &status, WNOHANG, &usage)) == 0 && waited < kPatienceMs) {
        ::usleep(10'000);
        waited += 10;
    }
    if (ended == 0) {
        std::fprintf(stderr, "%s did not end within %d s\n", argv[0], kPatienceMs / 1000);
        ::kill(pid, SIGKILL);
        while (wait4(pid, &status, 0, &usage) < 0) {
        }
        return -1;
    }
    if (ended < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kilobytes
}

double MedianPeak(const std::vector<std::string>& arguments, int runs = 5)
{
    std::vector<double> peaks;
    for (int i = 0; i < runs; ++i)
        peaks.push_back(PeakMegabytes(arguments));
    std::sort(peaks.begin(), peaks.end());
    return peaks[peaks.size() / 2];
}

}  // namespace

int main()
{
    using namespace odavo;
    std::error_code ec;
    const std::optional<bench::HeavyProfile> profile = bench::MakeHeavyProfile("memory", {{"CharsPerLineFile", "120"}});
    if (!profile)
        return 1;
    const std::filesystem::path& root = profile->root;
    const DemoResult& demo = profile->demo;
    const std::string year = std::to_string(kDemoLastYear);
    const std::vector<std::string> program = {REPORT_PROBE, year};
    const std::vector<std::string> empty = {EMPTY_PROBE};
    const std::vector<std::string> command = {ODAVO_CLI,   "report", "trips", demo.vehicleFolder.string(),
                                              "01-01-" + year, "31-12-" + year, "--details", "--out",
                                              (root / "ritten.txt").string()};
    // The first start converts and records what a later one finds done.
    if (PeakMegabytes(program) < 0 || PeakMegabytes(empty) < 0 || PeakMegabytes(command) < 0) {
        std::cerr << "a probe did not run\n";
        std::filesystem::remove_all(root, ec);
        return 1;
    }
    const double programPeak = MedianPeak(program);
    const double emptyPeak = MedianPeak(empty);
    const double commandPeak = MedianPeak(command);
    std::printf("peak memory of odavo with the heavy vehicle, report window on %s: %.1f MB; "
                "an empty Qt main window: %.1f MB\n",
                year.c_str(), programPeak, emptyPeak);
    std::printf("odavo / an empty Qt main window, peak memory: %.2fx (goal at most 1.5x)\n", programPeak / emptyPeak);
    std::printf("peak memory of odavo-cli report trips of %s with details to a file: %.1f MB (goal at most 20 MB)\n",
                year.c_str(), commandPeak);
    std::filesystem::remove_all(root, ec);
    return 0;
}
