#pragma once

#include <string>
#include <string_view>

namespace odavo {

// Blanks around values in settings files and typed fields.
inline constexpr std::string_view kSpaceAndTab = " \t";

// `text` without the leading and trailing characters that occur in `blanks`;
// empty when nothing else is left. A view into `text`.
std::string_view TrimmedView(std::string_view text, std::string_view blanks = kSpaceAndTab);

// A-Z lowered, every other byte unchanged: the letter case that file names,
// INI sections and keys ignore.
char AsciiLower(char c);
std::string AsciiLowerCase(std::string_view text);

}  // namespace odavo
