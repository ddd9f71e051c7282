#include "foundation/text.h"

#include <cstdint>
#include <cstring>

namespace odavo {

std::string_view TrimmedView(std::string_view text, std::string_view blanks)
{
    // A plain loop: record text fields are mostly padding, and the standard
    // find_*_not_of searches the set of blanks once per character.
    const auto isBlank = [blanks](char c) {
        for (char b : blanks)
            if (c == b)
                return true;
        return false;
    };
    std::size_t first = 0, last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    if (isBlank(' ')) {
        // Fixed-width fields end in long runs of spaces: skip them a word at a time.
        constexpr std::uint64_t kEightSpaces = 0x2020202020202020ull;
        while (last - first >= 8) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + last - 8, 8);
            if (word != kEightSpaces)
                break;
            last -= 8;
        }
    }
    while (last > first && isBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

std::string Trimmed(std::string_view text, std::string_view blanks)
{
    return std::string(TrimmedView(text, blanks));
}

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string WithoutLeadingSpaces(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string AsciiLowerCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = AsciiLower(c);
    return out;
}

}  // namespace odavo
