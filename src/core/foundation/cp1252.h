#pragma once

#include <optional>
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

// --- The one check of typed text for record and list fields ---------------------

// Every entry window refuses, before anything is written, a field holding a
// character its Windows-1252 record text cannot hold: one without a
// Windows-1252 byte (it would come back as "?") or a control character
// (line ends and tabs break the one-line fields and the list files).
//
// The refusal naming the field (its caption without the colon, "Van",
// "Omschrijving") and the first such character; nullopt when the text can
// be stored as typed.
std::optional<std::string> UnstorableTextRefusal(std::string_view fieldName, std::string_view text);

// The first character of UTF-8 `text` that cannot be stored, as it reads in
// a message ("het teken \"…\" (U+1F600)", "een regeleinde", "een tab");
// nullopt when there is none.
std::optional<std::string> FirstUnstorableCharacter(std::string_view text);

}  // namespace odavo
