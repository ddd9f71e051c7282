/*
 * Helpers for preview programs: scratch folders that can serve as the profile, a check that both
 * profile variables are set, and a step that writes the demo vehicle under ODAVO_HOME/data when it
 * is absent and makes it the active vehicle.
 */
#include "preview_support.h"

#include "demo/demo_vehicle.h"
#include "store/active_vehicle.h"

#include <QtGlobal>

#include <cstdlib>
#include <iostream>

namespace odavo::preview {

std::filesystem::path ScratchFolder::folder(const std::string& name) const
{
    const std::filesystem::path made = path() / name;
    // Creates any missing parent folders and does nothing when the folder already exists.
    std::filesystem::create_directories(made);
    return made;
}

void ScratchFolder::useAsProfile() const
{
    // Both profile variables point at the same scratch folder.
    qputenv("ODAVO_CONFIG_HOME", m_dir.path().toLocal8Bit());
    qputenv("ODAVO_HOME", m_dir.path().toLocal8Bit());
}

bool ProfileFoldersGiven()
{
    if (std::getenv("ODAVO_CONFIG_HOME") && std::getenv("ODAVO_HOME"))
        return true;
    std::cerr << "set ODAVO_CONFIG_HOME and ODAVO_HOME first\n";
    return false;
}

std::optional<std::filesystem::path> ActiveDemoData()
{
    // Built straight from getenv, so ODAVO_HOME must be set first; ProfileFoldersGiven checks
    // that.
    const std::filesystem::path data = std::filesystem::path(std::getenv("ODAVO_HOME")) / "data";
    // The demo is written only when its folder is missing, so existing demo data is reused as it
    // is.
    if (!std::filesystem::exists(data / kDemoVehicleName)) {
        const DemoResult demo = WriteDemoVehicle(data, DemoOptions{});
        if (!demo.ok) {
            std::cerr << demo.error << "\n";
            return std::nullopt;
        }
    }
    SetActiveDataFolder(data);
    SetActiveVehicleName(kDemoVehicleName);
    return data;
}

}  // namespace odavo::preview
