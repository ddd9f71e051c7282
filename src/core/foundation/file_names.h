#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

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

// True when `name` is one plain path component: not empty, not "." or "..",
// no "/" and no NUL. Names from records, settings or the command line must
// pass this before they are joined to a folder.
bool IsPlainFileName(std::string_view name);

}  // namespace odavo
