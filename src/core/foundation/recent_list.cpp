/*
 * Keeps recently-used lists in INI sections, where single-letter values hold the entries and an
 * order value lists their letters, most recent first. Every public call goes through change or
 * read. change runs addItem or removeItem inside one EditIniFile edit; read loads the file once
 * and collects the entries in order. A ListShape picks the rules: the settings tree reads ten
 * letters uncut, while an INI file cuts values at kIniValueLimit and lets Remarks read twenty
 * letters.
 */
#include "foundation/recent_list.h"

#include "foundation/cp1252.h"
#include "foundation/file_names.h"
#include "foundation/ini_file.h"
#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/text.h"

#include <optional>
#include <utility>

namespace odavo {
namespace fs = std::filesystem;
namespace {

// New entries only ever go into these letters, whatever the shape reads.
constexpr int kWritableLetters = 10;  // "a".."j"

struct ListShape {
    int letters = kWritableLetters;  // letters read and removable
    // When set, entry() cuts each value with Utf8Left to kIniValueLimit.
    bool limitValues = false;        // entries read as ReadIni reads them
};

ListShape treeShape()
{
    return {};
}

ListShape iniShape(const std::string& section)
{
    // The name Remarks is matched with case ignored; any other section reads ten letters.
    return {EqualsIgnoreCase(section, "Remarks") ? 20 : kWritableLetters, true};
}

// Letter case folded as the user sees it: ASCII and the accented letters of
// Windows-1252 ("Ë" and "ë" are the same place).
std::string folded(std::string_view text)
{
    // Folding works on Windows-1252 bytes, so the result is only compared and never stored.
    std::string bytes = Utf8ToCp1252(text);
    for (char& ch : bytes) {
        auto c = static_cast<unsigned char>(ch);
        // ASCII capitals and 0xC0..0xDE (except 0xD7) move up by 0x20. The other folded pairs lie
        // 0x10 apart, or are 0x9F and 0xFF.
        if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
            c = static_cast<unsigned char>(c + 0x20);
        else if (c == 0x8A || c == 0x8C || c == 0x8E)
            c = static_cast<unsigned char>(c + 0x10);
        else if (c == 0x9F)
            c = 0xFF;
        ch = static_cast<char>(c);
    }
    return bytes;
}

std::string entry(const IniFile& ini, const std::string& section, char letter, const ListShape& shape)
{
    // A missing letter reads as an empty entry, the same as a stored empty one.
    std::string value = ini.value(section, std::string(1, letter)).value_or(std::string());
    return shape.limitValues ? Utf8Left(value, kIniValueLimit) : value;
}

// The letters of MRUList that can mean something, in order, each once.
std::string readOrder(const IniFile& ini, const std::string& section, const ListShape& shape)
{
    std::string stored = ini.value(section, kRecentOrderKey).value_or(std::string());
    std::string order;
    for (char c : stored) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        // With ten letters, a stored "cAbqa" gives "cab": capitals are lowered, letters past the
        // shape and repeats are dropped.
        if (c >= 'a' && c < 'a' + shape.letters && order.find(c) == std::string::npos)
            order += c;
    }
    return order;
}

using Outcome = IniEdit;

Outcome addItem(IniFile& ini, const std::string& section, const std::string& item, const ListShape& shape)
{
    const std::string wanted(TrimmedView(item));
    if (wanted.empty())
        return Outcome::Nothing;
    // The raw stored order is kept so an unchanged result can skip the write. A damaged order that
    // reads differently is written back cleaned, even when the item was already in front.
    const std::string stored = ini.value(section, kRecentOrderKey).value_or(std::string());
    std::string order = readOrder(ini, section, shape);

    // Already there: it only becomes the most recent.
    const std::string wantedFolded = folded(wanted);
    // Only the first ten positions are compared, so in a longer Remarks order an item listed
    // further back is added as a new entry.
    for (std::size_t i = 0; i < order.size() && i < static_cast<std::size_t>(kWritableLetters); ++i) {
        if (folded(entry(ini, section, order[i], shape)) == wantedFolded) {
            // The entry trades places with the most recent one ("dcab" and b
            // again gives "bcad"): the order these lists have always had.
            std::swap(order[0], order[i]);
            // A match that differs only in letter case keeps its stored spelling; only the order
            // may change.
            if (order == stored)
                return Outcome::Nothing;
            ini.setValue(section, kRecentOrderKey, order);
            return Outcome::Write;
        }
    }

    char letter = 0;
    // Takes the first writable letter that is not listed, or that is listed but holds an empty
    // value. Failing that, the loop below takes the least recent of a..j from the back of the
    // order, skipping Remarks letters k..t.
    for (char c = 'a'; c < 'a' + kWritableLetters && !letter; ++c)
        if (order.find(c) == std::string::npos || entry(ini, section, c, shape).empty())
            letter = c;
    // All ten in use: the least recent entry gives way.
    for (std::size_t i = order.size(); i > 0 && !letter; --i)
        if (order[i - 1] < 'a' + kWritableLetters)
            letter = order[i - 1];
    if (!letter)
        return Outcome::Nothing;
    // A refused entry write leaves the order untouched.
    if (!ini.setValue(section, std::string(1, letter), wanted))
        return Outcome::Refused;
    // The chosen letter moves to the front whether it was listed or not: "cab" plus a new item in
    // d gives "dcab".
    order = MovedToFront(order, letter);
    if (order.size() > static_cast<std::size_t>(shape.letters))
        order.resize(static_cast<std::size_t>(shape.letters));
    ini.setValue(section, kRecentOrderKey, order);
    return Outcome::Write;
}

Outcome removeItem(IniFile& ini, const std::string& section, const std::string& item, const ListShape& shape)
{
    std::string order = readOrder(ini, section, shape);
    // The visible entries first, then letters that hold a value but are not listed.
    std::string candidates = order;
    for (char c = 'a'; c < 'a' + shape.letters; ++c)
        if (candidates.find(c) == std::string::npos)
            candidates += c;
    // Listed letters are tried first, so when two letters hold the same text the visible one goes.
    // Only the first match is removed, and the comparison is exact and untrimmed.
    for (char c : candidates) {
        if (entry(ini, section, c, shape) != item)
            continue;
        ini.removeValue(section, std::string(1, c));
        if (std::size_t at = order.find(c); at != std::string::npos)
            order.erase(at, 1);
        // The order is written back even when the removed letter was not listed, which also stores
        // the cleaned reading of a damaged order.
        ini.setValue(section, kRecentOrderKey, order);
        return Outcome::Write;
    }
    return Outcome::Nothing;
}

std::vector<std::string> readItems(const IniFile& ini, const std::string& section, const ListShape& shape)
{
    std::vector<std::string> items;
    for (char c : readOrder(ini, section, shape)) {
        // A listed letter whose entry is empty or only blanks is left out.
        std::string value(TrimmedView(entry(ini, section, c, shape)));
        if (!value.empty())
            items.push_back(std::move(value));
    }
    return items;
}

bool change(const fs::path& file, const std::string& section, const ListShape& shape,
            Outcome (*edit)(IniFile&, const std::string&, const std::string&, const ListShape&),
            const std::string& item)
{
    return EditIniFile(file, "Lijst " + section, [&](IniFile& ini) { return edit(ini, section, item, shape); });
}

std::vector<std::string> read(const fs::path& file, const std::string& section, const ListShape& shape)
{
    std::optional<IniFile> ini = IniFile::Load(file);
    // A file that cannot be loaded reads as an empty list.
    return ini ? readItems(*ini, section, shape) : std::vector<std::string>();
}

}  // namespace

std::string MovedToFront(std::string order, char letter)
{
    // "cab" with 'b' gives "bca", and "ca" with 'b' gives "bca" as well.
    if (std::size_t at = order.find(letter); at != std::string::npos)
        order.erase(at, 1);
    return letter + order;
}

bool AddRecentItem(const std::string& section, const std::string& item)
{
    return change(SettingsFile(), section, treeShape(), addItem, item);
}

bool RemoveRecentItem(const std::string& section, const std::string& item)
{
    return change(SettingsFile(), section, treeShape(), removeItem, item);
}

std::vector<std::string> ReadRecentList(const std::string& section)
{
    return read(SettingsFile(), section, treeShape());
}

bool AddRecentItem(const fs::path& file, const std::string& section, const std::string& item)
{
    return change(file, section, iniShape(section), addItem, item);
}

bool RemoveRecentItem(const fs::path& file, const std::string& section, const std::string& item)
{
    return change(file, section, iniShape(section), removeItem, item);
}

std::vector<std::string> ReadRecentList(const fs::path& file, const std::string& section)
{
    return read(file, section, iniShape(section));
}

}  // namespace odavo
