/*
 * Lays out fixed-width report text. ResolveTextLayout chooses the margin and width from the stored
 * print settings, storing a default printer margin when the stored one is out of range. The
 * padding and cutting helpers count UTF-8 characters rather than bytes, through OffsetOfCharacter
 * and Utf8Length, so an accented letter takes one column. Finished lines become Windows-1252 bytes
 * with CR LF ends and are written through an atomic replacement of the output file.
 */
#include "reports/text_layout.h"

#include "foundation/atomic_file.h"
#include "foundation/cp1252.h"
#include "foundation/numbers.h"
#include "foundation/settings.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace odavo {
namespace {

// A print setting as a whole number: the numeric part of the stored text,
// rounded; a missing or unreadable value reads 0.
long long StoredWholeNumber(const std::string& key)
{
    // A missing setting gives text that does not read as a number, so 0; a value beyond the range
    // of a 32-bit integer also gives 0.
    const std::optional<double> value = ReadNumberAsDouble(GetRegistryOdavoSetting(key));
    if (!value)
        return 0;
    const std::optional<std::int32_t> rounded = RoundHalfEven<std::int32_t>(*value);
    return rounded ? *rounded : 0;
}

// Byte offset of character `n` of UTF-8 text (the size when it has fewer).
std::size_t OffsetOfCharacter(std::string_view text, std::size_t n)
{
    std::size_t i = 0;
    // Each step passes one lead byte and then every continuation byte (bits 10xxxxxx) after it, so
    // in "éa" character 1 starts at byte 2.
    for (std::size_t count = 0; i < text.size() && count < n; ++count) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            ++i;
    }
    return i;
}

}  // namespace

TextLayout ResolveTextLayout(bool toFile, bool landscape, int maxPrinterWidth)
{
    TextLayout layout;
    // File output only reads its settings; out-of-range values fall back without being stored.
    if (toFile) {
        const long long margin = StoredWholeNumber("LeftMarginFile");
        const long long width = StoredWholeNumber("CharsPerLineFile");
        layout.margin = margin >= 0 && margin <= 20 ? static_cast<int>(margin) : 0;
        layout.width = width >= 74 && width <= 1000 ? static_cast<int>(width) : 80;
        return layout;
    }
    const std::string marginKey = landscape ? "LeftMarginLandscape" : "LeftMarginPortrait";
    const std::string widthKey = landscape ? "CharsPerLineLandscape" : "CharsPerLinePortrait";
    const long long margin = StoredWholeNumber(marginKey);
    // A missing margin reads 0, below the range, so the first printing stores the default of its
    // orientation.
    if (margin >= 2 && margin <= 20) {
        layout.margin = static_cast<int>(margin);
    } else {
        layout.margin = landscape ? 4 : 9;
        SaveRegistryOdavoSetting(marginKey, std::to_string(layout.margin));
    }
    const long long width = StoredWholeNumber(widthKey);
    // An out-of-range width falls back to 80 but, unlike the margin, is not stored.
    layout.width = width >= 66 && width <= maxPrinterWidth ? static_cast<int>(width) : 80;
    return layout;
}

std::string Sp(int n)
{
    return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : std::string();
}

std::string Right(std::string_view text, int n)
{
    std::string line;
    AppendRight(line, text, n);
    return line;
}

std::string Left(std::string_view text, int n)
{
    std::string line;
    AppendLeft(line, text, n);
    return line;
}

std::string Cut(std::string_view text, int n)
{
    // n below 1 gives an empty text; a text of fewer characters is kept whole.
    return std::string(text.substr(0, OffsetOfCharacter(text, n > 0 ? static_cast<std::size_t>(n) : 0)));
}

std::string TitleLine(const TextLayout& layout, std::string_view title)
{
    static constexpr std::string_view kProduct = "Odavo Lite";
    std::string line = Sp(layout.margin) + std::string(title);
    const int length = static_cast<int>(Utf8Length(title));
    // The product name is padded so that the line ends at margin + W: the title, W − length − 10
    // spaces, then the 10-character name. With W 80 the title must be under 66 characters.
    if (length < layout.width - static_cast<int>(kProduct.size()) - 4)
        line += Sp(layout.width - length - static_cast<int>(kProduct.size())) + std::string(kProduct);
    return line;
}

std::string TextFileBytes(const std::vector<std::string>& lines)
{
    // Reserves the UTF-8 size plus CR LF for each line before appending.
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (const std::string& line : lines)
        AppendTextFileLine(bytes, line);
    return bytes;
}

void AppendTextFileLine(std::string& bytes, std::string_view line)
{
    // Most lines are plain ASCII, which is the same in both encodings.
    const bool ascii = std::all_of(line.begin(), line.end(), [](char c) { return (c & 0x80) == 0; });
    if (ascii)
        bytes.append(line);
    else
        bytes += Utf8ToCp1252(line);
    bytes += "\r\n";
}

void AppendRight(std::string& line, std::string_view text, int n)
{
    const std::size_t width = n > 0 ? static_cast<std::size_t>(n) : 0;
    const std::size_t length = Utf8Length(text);
    // A longer text keeps its last n characters: for "12345" and n 3 the cut starts at character
    // 2, giving "345". For n below 1 nothing is appended.
    if (length >= width)
        line.append(text.substr(OffsetOfCharacter(text, length - width)));
    else
        line.append(width - length, ' ').append(text);
}

void AppendLeft(std::string& line, std::string_view text, int n)
{
    const std::size_t width = n > 0 ? static_cast<std::size_t>(n) : 0;
    const std::size_t length = Utf8Length(text);
    // A longer text keeps its first n characters, cut at a character boundary.
    if (length >= width)
        line.append(text.substr(0, OffsetOfCharacter(text, width)));
    else
        line.append(text).append(width - length, ' ');
}

bool ReplaceTextFile(const std::string& path, const std::vector<std::string>& lines, int& errorNumber)
{
    return ReplaceTextFileBytes(path, TextFileBytes(lines), errorNumber);
}

bool ReplaceTextFileBytes(const std::string& path, std::string_view bytes, int& errorNumber)
{
    // Output the user can make again: replaced atomically, but not waited for
    // on the disk (the user's record files are).
    errorNumber = 0;
    // errorNumber is set to 0 beforehand, so it stays 0 when the write succeeds.
    return WriteFileAtomically(std::filesystem::path(path), bytes, nullptr, &errorNumber, Durability::Unflushed);
}

std::string OverwriteMessage(const std::string& path)
{
    return "Het bestand kan niet worden overschreven: " + path +
           "\r\n\r\nOplossingen: \r\n-Indien u afdrukt naar een bestand, kies een ander bestand\r\n"
           "-Controleer of u de juist toegangsrechten heeft\r\n-Verwijder het bestand handmatig";
}

std::string OverwriteMessage(const std::string& path, int errorNumber)
{
    return "Het bestand kan niet worden overschreven: " + path + " (Fout nummer: " + std::to_string(errorNumber) +
           ")\r\n\r\nOplossingen: \r\n-Indien u afdrukt naar een bestand, kies een ander bestand\r\n"
           "-Controleer of u de juist toegangsrechten heeft\r\n-Verwijder het bestand handmatig";
}

}  // namespace odavo
