#pragma once

#include <string>
#include <string_view>

namespace odavo {

// Blanks around values in settings files and typed fields.
inline constexpr std::string_view kSpaceAndTab = " \t";
// The padding of fixed-width record text.
inline constexpr std::string_view kSpaces = " ";
// Blanks and line ends, around text read from files and other programs.
inline constexpr std::string_view kWhiteSpace = " \t\r\n";
// The line end of messages, settings files and text reports.
inline constexpr const char* kCrLf = "\r\n";

// `text` without the leading and trailing characters that occur in `blanks`;
// empty when nothing else is left. A view into `text`.
std::string_view TrimmedView(std::string_view text, std::string_view blanks = kSpaceAndTab);
// The same as a string of its own.
std::string Trimmed(std::string_view text, std::string_view blanks = kSpaceAndTab);
// `text` from its first character that is no space.
std::string WithoutLeadingSpaces(std::string_view text);

// "yes" or "no", as settings files store a choice.
inline const char* YesNo(bool on)
{
    return on ? "yes" : "no";
}

// A-Z lowered, every other byte unchanged: the letter case that file names,
// INI sections and keys ignore.
char AsciiLower(char c);
std::string AsciiLowerCase(std::string_view text);

}  // namespace odavo
