#include "foundation/paths.h"

#include <cstdlib>
#include <system_error>

namespace odavo {
namespace fs = std::filesystem;
namespace {

fs::path fromEnv(const char* name)
{
    const char* v = std::getenv(name);
    return (v && *v) ? fs::path(v) : fs::path();
}

fs::path ensured(const fs::path& folder)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder;
}

fs::path g_share;

}  // namespace

fs::path HomeFolder()
{
    fs::path home = fromEnv("HOME");
    return home.empty() ? fs::path("/tmp") : home;
}

fs::path SettingsFolder()
{
    if (fs::path p = fromEnv("ODAVO_CONFIG_HOME"); !p.empty())
        return ensured(p);
    if (fs::path p = fromEnv("XDG_CONFIG_HOME"); !p.empty())
        return ensured(p / "odavo");
    return ensured(HomeFolder() / ".config" / "odavo");
}

fs::path ProgramFolder()
{
    if (fs::path p = fromEnv("ODAVO_HOME"); !p.empty())
        return ensured(p);
    if (fs::path p = fromEnv("XDG_DATA_HOME"); !p.empty())
        return ensured(p / "odavo");
    return ensured(HomeFolder() / ".local" / "share" / "odavo");
}

fs::path DocumentsFolder()
{
    if (fs::path p = fromEnv("XDG_DOCUMENTS_DIR"); !p.empty())
        return p;
    fs::path docs = HomeFolder() / "Documents";
    std::error_code ec;
    return fs::is_directory(docs, ec) ? docs : HomeFolder();
}

fs::path TempFolder()
{
    fs::path p = fromEnv("TMPDIR");
    return p.empty() ? fs::path("/tmp") : p;
}

fs::path SettingsFile() { return SettingsFolder() / "settings.ini"; }
fs::path RegistryFile() { return SettingsFolder() / "registry.ini"; }
fs::path ProgramIniFile() { return ProgramFolder() / "Odavo.ini"; }
fs::path LogFile() { return ProgramFolder() / "logfile.txt"; }

fs::path ShareFolder()
{
    if (fs::path p = fromEnv("ODAVO_SHARE"); !p.empty())
        return p;
    return g_share;
}

void SetShareFolder(const fs::path& folder)
{
    g_share = folder;
}

fs::path LocateShareFolder(const fs::path& programDir, const fs::path& buildShare)
{
    std::error_code ec;
    const fs::path installed = (programDir / ".." / "share" / "odavo").lexically_normal();
    if (!programDir.empty() && fs::is_directory(installed, ec))
        return installed;
    if (!buildShare.empty() && fs::is_directory(buildShare, ec))
        return buildShare;
    return {};
}

}  // namespace odavo
