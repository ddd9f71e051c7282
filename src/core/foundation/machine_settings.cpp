/*
 * Stores typed values in an INI file, one section per root and key path, with quoted text or
 * "dword:" plus eight hex digits as the stored form. Every read goes through loadKeys, which loads
 * the whole file on each call. Every change goes through changeKeys, which runs EditIniFile on
 * RegistryFile() and maps the edit's true, false or nullopt to write, nothing or refused. A key's
 * place in the tree exists only as "\" inside section names, which isOrIsBelowKey and
 * MachineSubkeys take apart.
 */
#include "foundation/machine_settings.h"

#include "foundation/file_names.h"
#include "foundation/ini_file.h"
#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/text.h"

#include <cstdio>

namespace odavo {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kNumberPrefix = "dword:";

// Strips every leading and trailing backslash, so "\SOFTWARE\X\" and "SOFTWARE\X" give the same
// section; a path made only of backslashes becomes empty.
std::string_view pathWithoutSlashes(std::string_view path)
{
    while (!path.empty() && path.front() == '\\')
        path.remove_prefix(1);
    while (!path.empty() && path.back() == '\\')
        path.remove_suffix(1);
    return path;
}

// Takes one optional sign and at most 10 digits, so the digits always fit in long long before the
// range check; "2147483648" is refused, "-2147483648" is accepted.
std::optional<std::int32_t> wholeNumber32(std::string_view text)
{
    text = TrimmedView(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    long long value = 0;
    for (char c : text)
        value = value * 10 + (c - '0');
    if (negative)
        value = -value;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// No sign and no "0x" are allowed, and at most 8 digits keep the result within 32 bits; "ffffffff"
// gives 4294967295.
std::optional<std::uint32_t> hexNumber(std::string_view text)
{
    if (text.empty() || text.size() > 8 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos)
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : text) {
        unsigned digit = (c >= '0' && c <= '9') ? unsigned(c - '0')
                         : (c >= 'a' && c <= 'f') ? unsigned(c - 'a' + 10)
                                                  : unsigned(c - 'A' + 10);
        value = value * 16 + digit;
    }
    return value;
}

// "dword:" in any letter case followed by valid hex becomes a number whose bits read as signed, so
// "dword:ffffffff" is -1. Anything else is text with one outer pair of quotes removed, so
// "dword:zz" reads as the text dword:zz.
MachineValue decode(std::string_view stored)
{
    MachineValue value;
    // The strict ">" makes a bare "dword:" read as text.
    if (stored.size() > kNumberPrefix.size() &&
        EqualsIgnoreCase(stored.substr(0, kNumberPrefix.size()), kNumberPrefix)) {
        if (std::optional<std::uint32_t> bits = hexNumber(stored.substr(kNumberPrefix.size()))) {
            value.type = kMachineNumber;
            value.number = static_cast<std::int32_t>(*bits);
            return value;
        }
    }
    // Needs two characters, so a lone quote stays as text; quotes inside the value are kept.
    if (stored.size() >= 2 && stored.front() == '"' && stored.back() == '"')
        stored = stored.substr(1, stored.size() - 2);
    value.text = std::string(stored);
    return value;
}

std::string encodeNumber(std::int32_t number)
{
    char buffer[16];
    // Going through uint32 writes the two's-complement bits, so -1 is stored as dword:ffffffff and
    // decode gives -1 back.
    std::snprintf(buffer, sizeof buffer, "%08x", static_cast<unsigned>(static_cast<std::uint32_t>(number)));
    return std::string(kNumberPrefix) + buffer;
}

IniFile loadKeys()
{
    // An unreadable file reads like an empty one, so readers see missing values rather than a
    // failure.
    std::optional<IniFile> ini = IniFile::Load(RegistryFile());
    return ini ? std::move(*ini) : IniFile();
}

// `edit` gives true when it changed the keys, false when nothing changed,
// nullopt to refuse.
template <typename Edit>
bool changeKeys(Edit edit)
{
    // "Instellingen" is the name EditIniFile puts in front of its read and save failures in the
    // log.
    return EditIniFile(RegistryFile(), "Instellingen", [&edit](IniFile& ini) {
        std::optional<bool> changed = edit(ini);
        if (!changed)
            return IniEdit::Refused;
        return *changed ? IniEdit::Write : IniEdit::Nothing;
    });
}

// Matches the key itself or any section below it. The "\" at key.size() stops "A\BC" from matching
// key "A\B", while "a\b\C" matches; "A\B\" with nothing after the slash does not.
bool isOrIsBelowKey(std::string_view name, std::string_view key)
{
    if (EqualsIgnoreCase(name, key))
        return true;
    return name.size() > key.size() + 1 && name[key.size()] == '\\' &&
           EqualsIgnoreCase(name.substr(0, key.size()), key);
}

}  // namespace

std::string MachineValue::asText() const
{
    return type == kMachineNumber ? std::to_string(number) : text;
}

std::string MachineKeySection(MachineRoot root, std::string_view subkeyPath)
{
    std::string section = root == MachineRoot::LocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
    std::string_view path = pathWithoutSlashes(subkeyPath);
    if (!path.empty())
        section += "\\" + std::string(path);
    return section;
}

bool WriteMachineValue(MachineRoot root, std::string_view subkeyPath, const std::string& name,
                       const std::string& value, int type)
{
    std::string stored;
    if (type == kMachineText) {
        // The quotes let blanks at the ends survive the trimming done on reading.
        stored = "\"" + value + "\"";
    } else if (type == kMachineNumber) {
        std::optional<std::int32_t> number = wholeNumber32(value);
        if (!number)
            return false;
        stored = encodeNumber(*number);
    } else {
        return false;
    }
    const std::string section = MachineKeySection(root, subkeyPath);
    return changeKeys([&](IniFile& ini) -> std::optional<bool> {
        // An unusable name makes the edit refused, so nothing is written and false is returned.
        if (!ini.setValue(section, name, stored))
            return std::nullopt;
        return true;
    });
}

std::optional<MachineValue> ReadMachineValue(MachineRoot root, std::string_view subkeyPath,
                                             const std::string& name)
{
    std::optional<std::string> stored = loadKeys().value(MachineKeySection(root, subkeyPath), name);
    if (!stored)
        return std::nullopt;
    return decode(*stored);
}

std::string ReadMachineText(MachineRoot root, std::string_view subkeyPath, const std::string& name)
{
    std::optional<MachineValue> value = ReadMachineValue(root, subkeyPath, name);
    return value ? value->asText() : std::string();
}

std::optional<std::int32_t> ReadMachineNumber(MachineRoot root, std::string_view subkeyPath,
                                              const std::string& name)
{
    std::optional<MachineValue> value = ReadMachineValue(root, subkeyPath, name);
    if (!value)
        return std::nullopt;
    if (value->type == kMachineNumber)
        return value->number;
    // A text value holding only a decimal whole number also counts as a number.
    return wholeNumber32(value->text);
}

std::vector<std::string> MachineValueNames(MachineRoot root, std::string_view subkeyPath)
{
    std::vector<std::string> names;
    for (auto& [name, value] : loadKeys().values(MachineKeySection(root, subkeyPath)))
        names.push_back(std::move(name));
    return names;
}

std::vector<std::string> MachineSubkeys(MachineRoot root, std::string_view subkeyPath)
{
    const std::string key = MachineKeySection(root, subkeyPath);
    std::vector<std::string> result;
    for (const std::string& name : loadKeys().sectionNames()) {
        // Skips other sections and the key itself, leaving only sections strictly below it.
        if (!isOrIsBelowKey(name, key) || name.size() == key.size())
            continue;
        // Only the first path part after the key is listed, so "key\A\B" adds "A"; each child
        // appears once in any letter case (first spelling kept), and an empty part from a doubled
        // "\" is skipped.
        std::string_view rest = std::string_view(name).substr(key.size() + 1);
        std::string_view part = rest.substr(0, rest.find('\\'));
        bool seen = part.empty();
        for (const std::string& known : result)
            seen = seen || EqualsIgnoreCase(known, part);
        if (!seen)
            result.emplace_back(part);
    }
    return result;
}

bool DeleteMachineValue(MachineRoot root, std::string_view subkeyPath, const std::string& name)
{
    const std::string section = MachineKeySection(root, subkeyPath);
    // A missing value makes the edit report "nothing changed", which EditIniFile counts as
    // success, so this returns true even when there was nothing to delete.
    return changeKeys([&](IniFile& ini) -> std::optional<bool> { return ini.removeValue(section, name); });
}

bool DeleteMachineKey(MachineRoot root, std::string_view subkeyPath)
{
    if (pathWithoutSlashes(subkeyPath).empty())
        return false;  // never a whole root
    const std::string key = MachineKeySection(root, subkeyPath);
    return changeKeys([&](IniFile& ini) -> std::optional<bool> {
        // The key and every section below it go in one pass; when none exists, the result is true
        // as for DeleteMachineValue.
        return ini.removeSectionsIf([&](const std::string& name) { return isOrIsBelowKey(name, key); }) > 0;
    });
}

}  // namespace odavo
