/*
 * Helpers for matching file names without regard to ASCII letter case and for listing a folder
 * through opendir/readdir. FindFileIgnoreCase checks the name with IsPlainFileName, tries the
 * exact path, and only then scans ListFolder. IsFolderEntry settles the entries whose kind the
 * listing left Unknown.
 */
#include "foundation/file_names.h"

#include "foundation/text.h"

#include <dirent.h>

#include <cerrno>
#include <memory>

namespace odavo {
namespace fs = std::filesystem;
bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    // Different lengths can never match, so the byte loop below can index both views with the same
    // i.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix)
{
    // The length check keeps substr from being asked for more bytes than text holds.
    return text.size() >= suffix.size() &&
           EqualsIgnoreCase(text.substr(text.size() - suffix.size()), suffix);
}

std::optional<fs::path> FindFileIgnoreCase(const fs::path& folder, std::string_view name)
{
    // Only an entry of the folder itself: a name that is a path of its own
    // would lead anywhere.
    if (!IsPlainFileName(name))
        return std::nullopt;
    std::error_code ec;
    fs::path exact = folder / std::string(name);
    if (fs::exists(exact, ec))
        return exact;
    // A listing error only leaves the list short or empty, which ends in nullopt.
    for (const FolderEntry& entry : ListFolder(folder, ec))
        if (EqualsIgnoreCase(entry.name, name))
            return folder / entry.name;
    return std::nullopt;
}

std::vector<FolderEntry> ListFolder(const fs::path& folder, std::error_code& error)
{
    error.clear();
    std::vector<FolderEntry> entries;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
    if (!dir) {
        error.assign(errno, std::generic_category());
        return entries;
    }
    for (;;) {
        // readdir returns null both at the end and on an error, and only errno tells the two
        // apart, so it is cleared before each call.
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (!entry) {
            if (errno != 0)
                error.assign(errno, std::generic_category());
            return entries;
        }
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        FolderEntry::Kind kind = FolderEntry::Kind::File;
        if (entry->d_type == DT_DIR)
            kind = FolderEntry::Kind::Folder;
        else if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN)
            kind = FolderEntry::Kind::Unknown;
        entries.push_back({std::string(name), kind});
    }
}

bool IsFolderEntry(const fs::path& folder, const FolderEntry& entry)
{
    if (entry.kind != FolderEntry::Kind::Unknown)
        return entry.kind == FolderEntry::Kind::Folder;
    std::error_code ec;
    return fs::is_directory(folder / entry.name, ec);
}

bool IsPlainFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    // The NUL test matters because a string_view can hold an embedded NUL that the C path calls
    // would cut at.
    return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace odavo
