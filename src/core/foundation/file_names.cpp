#include "foundation/file_names.h"

#include "foundation/text.h"

#include <system_error>

namespace odavo {
namespace fs = std::filesystem;
bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix)
{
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
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (EqualsIgnoreCase(it->path().filename().string(), name))
            return it->path();
    return std::nullopt;
}

bool IsPlainFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace odavo
