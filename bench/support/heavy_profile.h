#pragma once

// A profile of its own for benchmarks that start the program: settings and
// log in a temporary folder (never the user's), no display needed, and the
// heavy demo vehicle as the open vehicle.

#include "demo/demo_vehicle.h"
#include "foundation/program_settings.h"
#include "foundation/settings.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <iostream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace odavo::bench {

struct HeavyProfile {
    std::filesystem::path root;
    DemoResult demo;
};

// Makes the profile under the temporary folder; `extra` settings go in with
// the open vehicle. Nothing (after saying why, with the folder removed) when
// the demo vehicle cannot be made.
inline std::optional<HeavyProfile> MakeHeavyProfile(
    const std::string& tag, const std::vector<std::pair<std::string, std::string>>& extra = {})
{
    std::error_code ec;
    HeavyProfile profile;
    profile.root = std::filesystem::temp_directory_path() /
                   ("odavo-" + tag + "-bench-" + std::to_string(static_cast<long>(::getpid())));
    std::filesystem::create_directories(profile.root / "config", ec);
    ::setenv("ODAVO_CONFIG_HOME", (profile.root / "config").c_str(), 1);
    ::setenv("ODAVO_HOME", (profile.root / "home").c_str(), 1);
    ::setenv("ODAVO_CACHE_HOME", (profile.root / "cache").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    profile.demo = WriteDemoVehicle(profile.root / "data", DemoOptions{kHeavyDemoYears, 1, true});
    if (!profile.demo.ok) {
        std::cerr << "demo vehicle: " << profile.demo.error << "\n";
        std::filesystem::remove_all(profile.root, ec);
        return std::nullopt;
    }
    WriteFirstRunDefaults();
    std::vector<OdavoValue> values = {{kSettingsSection, "CarFolder", (profile.root / "data").string()},
                                        {kSettingsSection, "ActiveCar", kDemoVehicleName}};
    for (const auto& [key, value] : extra)
        values.push_back({kSettingsSection, key, value});
    SaveOdavoValues(values);
    return profile;
}

}  // namespace odavo::bench
