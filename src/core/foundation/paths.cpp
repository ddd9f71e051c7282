/*
 * Finds the folders the program reads and writes, from environment variables first and
 * home-relative defaults after, creating the per-user ones on demand. DocumentsFolder reads the
 * desktop's user-dirs file through UserDirFromConfig. The share folder is one process-wide value
 * set by SetShareFolder, though ODAVO_SHARE overrides it on every call. Smaller helpers tell a
 * build-tree run from an installed one and build file names.
 */
#include "foundation/paths.h"

#include "foundation/atomic_file.h"
#include "foundation/user_files.h"

#include <cstdlib>
#include <system_error>

namespace odavo {
namespace fs = std::filesystem;
namespace {

// An unset variable and one set to the empty text both give the empty path, so callers only test
// empty().
fs::path fromEnv(const char* name)
{
    const char* v = std::getenv(name);
    return (v && *v) ? fs::path(v) : fs::path();
}

fs::path ensured(const fs::path& folder)
{
    // Failure to create is dropped: the folder comes back either way, and a caller learns of a
    // problem only when it uses it.
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder;
}

// Empty until SetShareFolder is called; ShareFolder returns it only when ODAVO_SHARE is unset or
// empty.
fs::path g_share;

// The program's own variable names the folder itself; the desktop's names
// the folder that holds ours, as does its default below the home folder.
fs::path userFolder(const char* ownVariable, const char* desktopVariable, const fs::path& belowHome)
{
    if (fs::path p = fromEnv(ownVariable); !p.empty())
        return ensured(p);
    if (fs::path p = fromEnv(desktopVariable); !p.empty())
        return ensured(p / "odavo");
    return ensured(HomeFolder() / belowHome / "odavo");
}

}  // namespace

fs::path HomeFolder()
{
    fs::path home = fromEnv("HOME");
    // With HOME unset or empty every home-relative default, ~/.config/odavo included, ends up
    // below /tmp.
    return home.empty() ? fs::path("/tmp") : home;
}

fs::path SettingsFolder()
{
    return userFolder("ODAVO_CONFIG_HOME", "XDG_CONFIG_HOME", ".config");
}

fs::path ProgramFolder()
{
    return userFolder("ODAVO_HOME", "XDG_DATA_HOME", fs::path(".local") / "share");
}

fs::path CacheFolder()
{
    return userFolder("ODAVO_CACHE_HOME", "XDG_CACHE_HOME", ".cache");
}

std::optional<fs::path> UserDirFromConfig(std::string_view configText, std::string_view key,
                                          const fs::path& home)
{
    std::optional<fs::path> found;
    std::size_t pos = 0;
    while (pos < configText.size()) {
        std::size_t end = configText.find('\n', pos);
        if (end == std::string_view::npos)
            end = configText.size();
        std::string_view line = configText.substr(pos, end - pos);
        pos = end + 1;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        // The key must be followed directly by "=", so "KEY =" and a line that is only the key are
        // skipped.
        if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != '=')
            continue;
        std::string_view value = line.substr(key.size() + 1);
        // Only a value in double quotes counts; an unquoted or half-quoted value leaves an earlier
        // match in place.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"')
            continue;
        value = value.substr(1, value.size() - 2);
        // The file is written for a shell: a backslash takes the next character as it is.
        std::string path;
        for (std::size_t i = 0; i < value.size(); ++i) {
            // A backslash at the very end has nothing to escape and is kept as written.
            if (value[i] == '\\' && i + 1 < value.size())
                ++i;
            path += value[i];
        }
        constexpr std::string_view kHome = "$HOME";
        // With home /home/u, "$HOME/Documenten" gives /home/u/Documenten and "/data/docs" stays as
        // it is; a relative path or another variable is ignored.
        if (path == kHome)
            found = home;
        else if (path.starts_with("$HOME/"))
            found = home / path.substr(kHome.size() + 1);
        else if (!path.empty() && path.front() == '/')
            found = fs::path(path);
        // Anything else is not a form the file may hold; the last valid line counts, as in a shell.
    }
    if (found) {
        // "$HOME/" gives "/home/u/", which normalizes to a path with no filename, so its parent
        // "/home/u" is taken; the root "/" is left alone.
        found = found->lexically_normal();
        // "$HOME/" names the home folder itself, not a folder without a name.
        if (!found->has_filename() && found->has_parent_path() && *found != found->root_path())
            found = found->parent_path();
    }
    return found;
}

fs::path DocumentsFolder()
{
    if (fs::path p = fromEnv("XDG_DOCUMENTS_DIR"); !p.empty())
        return p;
    const fs::path home = HomeFolder();
    std::error_code ec;
    fs::path config = fromEnv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored here, as for the other desktop variables it is not.
    if (config.empty() || !config.is_absolute())
        config = home / ".config";
    if (std::optional<std::string> text = ReadFileBytes(config / "user-dirs.dirs")) {
        // The desktop names the folder in the user's language ("Documenten");
        // a folder it names but that is gone means the home folder, as the
        // desktop itself falls back.
        if (std::optional<fs::path> named = UserDirFromConfig(*text, "XDG_DOCUMENTS_DIR", home))
            return fs::is_directory(*named, ec) ? *named : home;
    }
    fs::path docs = home / "Documents";
    return fs::is_directory(docs, ec) ? docs : home;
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
    // For programDir /usr/bin this is /usr/share/odavo; an empty programDir would make it relative
    // to the working directory, hence the test.
    const fs::path installed = (programDir / ".." / "share" / "odavo").lexically_normal();
    if (!programDir.empty() && fs::is_directory(installed, ec))
        return installed;
    if (!buildShare.empty() && fs::is_directory(buildShare, ec))
        return buildShare;
    return {};
}

bool RunsFromBuildTree(const fs::path& programDir, const fs::path& buildTree)
{
    if (programDir.empty() || buildTree.empty())
        return false;
    std::error_code ec;
    const fs::path program = fs::weakly_canonical(programDir, ec);
    const fs::path tree = fs::weakly_canonical(buildTree, ec);
    if (ec)
        return false;
    const fs::path inside = program.lexically_relative(tree);
    // lexically_relative gives an empty path when none can be formed and one starting with ".."
    // when the program lies outside the tree; the tree itself gives "." and counts as inside.
    return !inside.empty() && *inside.begin() != "..";
}

std::string ProposedFileName(std::initializer_list<std::string_view> parts, std::string_view extension)
{
    std::string name;
    for (std::string_view part : parts) {
        if (part.empty())
            continue;
        if (!name.empty())
            name += ' ';
        for (char c : part)
            name += (c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '-' : c;
    }
    return name + std::string(extension);
}

}  // namespace odavo
