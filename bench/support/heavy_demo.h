#pragma once

// The heavy demo vehicle (20 years, 12 refuellings and 150 trips a month) in
// a temporary folder of its own, and the baseline the benchmarks measure
// against: reading every record file of it once.

#include "demo/demo_vehicle.h"
#include "foundation/atomic_file.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace odavo::bench {

class HeavyDemoVehicle {
public:
    explicit HeavyDemoVehicle(const std::string& tag)
        : m_root(std::filesystem::temp_directory_path() /
                 ("odavo-" + tag + "-bench-" + std::to_string(static_cast<long>(::getpid()))))
    {
        std::error_code ec;
        std::filesystem::create_directories(m_root, ec);
        // The demo claims a slot in the settings tree: never the user's.
        ::setenv("ODAVO_CONFIG_HOME", (m_root / "config").c_str(), 0);
        m_demo = WriteDemoVehicle(m_root, DemoOptions{kHeavyDemoYears, 1, true});
    }
    ~HeavyDemoVehicle()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    HeavyDemoVehicle(const HeavyDemoVehicle&) = delete;
    HeavyDemoVehicle& operator=(const HeavyDemoVehicle&) = delete;

    const DemoResult& demo() const { return m_demo; }
    const std::filesystem::path& root() const { return m_root; }

private:
    std::filesystem::path m_root;
    DemoResult m_demo;
};

// Reads every file of the vehicle folder but its configuration; the bytes read.
inline std::size_t ReadEveryRecordFileOnce(const std::filesystem::path& vehicleFolder)
{
    std::size_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(vehicleFolder)) {
        if (entry.path().extension() == ".ini")
            continue;
        const std::optional<std::string> content = ReadFileBytes(entry.path());
        bytes += content ? content->size() : 0;
    }
    return bytes;
}

}  // namespace odavo::bench
