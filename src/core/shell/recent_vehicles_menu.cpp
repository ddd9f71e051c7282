#include "shell/recent_vehicles_menu.h"

#include "foundation/recent_list.h"
#include "foundation/settings.h"

namespace odavo {

namespace {

// The menu takes "&" as the access key mark; a path shows it as it is.
std::string EscapeAmpersands(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        if (c == '&')
            escaped += '&';
        escaped += c;
    }
    return escaped;
}

}  // namespace

std::vector<RecentMenuEntry> RecentVehicleMenuEntries(const std::vector<std::string>& recentList)
{
    std::vector<RecentMenuEntry> entries;
    for (const std::string& path : recentList) {
        if (entries.size() == kRecentMenuEntryCount)
            break;
        if (path.empty())
            continue;
        const std::string number = std::to_string(entries.size() + 1);
        entries.push_back({"&" + number + " " + EscapeAmpersands(path), path});
    }
    return entries;
}

std::vector<RecentMenuEntry> ReadRecentVehicleMenuEntries()
{
    return RecentVehicleMenuEntries(ReadRecentList(kRecentCarsSection));
}

}  // namespace odavo
