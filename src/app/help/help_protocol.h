#pragma once

// What odavo and its help program odavo-help say to each other: odavo writes
// topic numbers, one per line, to the help's standard input; the help writes
// a line per page it shows, or the failure line and the message for the user
// before it ends with kHelpCannotOpenExit.

#include "foundation/paths.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <string_view>

namespace odavo {

inline constexpr std::string_view kHelpShownPrefix = "shown ";
inline constexpr std::string_view kHelpFailureLine = "fout";
inline constexpr int kHelpCannotOpenExit = 3;

// Where the help keeps the collection and search index it makes from the
// help file: they can always be made again.
inline std::filesystem::path HelpCacheFolder()
{
    return CacheFolder() / "help";
}

// A topic number as one line carries it (blanks and a CR around it allowed).
inline std::optional<int> ParseHelpTopicLine(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return std::nullopt;
    line = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
    int topic = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), topic);
    if (error != std::errc() || end != line.data() + line.size())
        return std::nullopt;
    return topic;
}

}  // namespace odavo
