#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace odavo {

// ASCII case-insensitive comparison, as the program matches file names,
// INI sections and keys.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix);

// The entry of `folder` whose name equals `name` without regard to letter
// case (an exact match wins); nullopt when there is none or `name` is not a
// plain file name (see IsPlainFileName).
std::optional<std::filesystem::path> FindFileIgnoreCase(const std::filesystem::path& folder,
                                                        std::string_view name);

// One entry of a folder as the listing itself tells it. A link, or a file
// system that does not say, leaves its kind Unknown.
struct FolderEntry {
    enum class Kind : std::uint8_t { File, Folder, Unknown };
    std::string name;
    Kind kind = Kind::Unknown;
};

// The entries of `folder` but "." and "..", in the file system's order. A
// vehicle folder holds a thousand record files; listing it this way costs a
// small part of what a directory_iterator does. On an error `error` is set
// and what was listed before it is returned.
std::vector<FolderEntry> ListFolder(const std::filesystem::path& folder, std::error_code& error);

// Whether an entry of `folder` is a folder, following a link as
// std::filesystem::is_directory does.
bool IsFolderEntry(const std::filesystem::path& folder, const FolderEntry& entry);

// True when `name` is one plain path component: not empty, not "." or "..",
// no "/" and no NUL. Names from records, settings or the command line must
// pass this before they are joined to a folder.
bool IsPlainFileName(std::string_view name);

}  // namespace odavo
