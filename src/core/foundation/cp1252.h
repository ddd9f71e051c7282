#pragma once

#include <string>
#include <string_view>

namespace odavo {

// Files hold Windows-1252 text; the program works in UTF-8. These convert at
// the file boundary only.

// Each byte to its character. The five bytes Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value so
// that a decode/encode round trip keeps every byte.
std::string Cp1252ToUtf8(std::string_view bytes);

// Characters without a Windows-1252 byte become "?"; invalid UTF-8 bytes too.
std::string Utf8ToCp1252(std::string_view text);

// Number of characters of UTF-8 text (what a fixed-width field counts).
std::size_t Utf8Length(std::string_view text);

// The first n characters of UTF-8 text.
std::string Utf8Left(std::string_view text, std::size_t n);

}  // namespace odavo
