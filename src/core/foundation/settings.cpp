/*
 * Stores the per-user settings in one INI file, the settings tree, whose section names use
 * backslashes to form a hierarchy such as "MRU\3\fuel". Every reader loads the whole file afresh
 * through loadTree. Every writer runs one EditIniFile edit through changeTree, whose lambda
 * reports Nothing, Write or Refused, so unchanged values cost no rewrite. The section helpers
 * treat a name and everything below it as one branch, matching case-insensitively. The slot
 * helpers build the "MRU\n" names for slots 1..kSlotLimit-1 and find the lowest free slot.
 */
#include "foundation/settings.h"

#include "foundation/file_names.h"
#include "foundation/ini_file.h"
#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/text.h"

#include <functional>
#include <system_error>
#include <unordered_set>

namespace odavo {
namespace fs = std::filesystem;
namespace {

// SettingWholeNumber stops adding digits once the value reaches this, so a very long digit run
// stays below 10^13 instead of overflowing.
constexpr long long kSaturation = 1'000'000'000'000LL;

// The tree as it is on disk now (or when first read within an
// IniReadCache); an unreadable file reads as an empty tree. Only for reading.
IniFile loadTree()
{
    std::optional<IniFile> ini = IniFile::LoadForReading(SettingsFile());
    return ini ? std::move(*ini) : IniFile();
}

using Change = IniEdit;

// Reads the tree, lets `change` edit it and replaces the file when asked to.
bool changeTree(const std::function<Change(IniFile&)>& change)
{
    return EditIniFile(SettingsFile(), "Instellingen", change);
}

std::string withoutTrailingBackslash(std::string name)
{
    // Strips every trailing backslash, so "MRU\" and "MRU" name the same branch.
    while (!name.empty() && name.back() == '\\')
        name.pop_back();
    return name;
}

// The part of `name` below `parent` ("" parent: all of it); nullopt when
// `name` is not below `parent`.
std::optional<std::string_view> below(std::string_view name, std::string_view parent)
{
    if (parent.empty())
        return name;
    // With parent "MRU", "mru\3\fuel" gives "3\fuel", while "MRU", "MRU\" and "MRUX" give nullopt:
    // the separator and a non-empty rest are required.
    if (name.size() <= parent.size() + 1 || name[parent.size()] != '\\' ||
        !EqualsIgnoreCase(name.substr(0, parent.size()), parent))
        return std::nullopt;
    return name.substr(parent.size() + 1);
}

bool isOrIsBelow(std::string_view name, std::string_view section)
{
    return EqualsIgnoreCase(name, section) || below(name, section).has_value();
}

bool isValidSlot(int slot)
{
    return slot >= 1 && slot < kSlotLimit;
}

}  // namespace

std::string GetOdavoValue(const std::string& section, const std::string& key)
{
    // Each call reads the whole file; an absent section or key, or an unreadable file, gives "".
    return loadTree().value(section, key).value_or(std::string());
}

bool SaveOdavoValue(const std::string& section, const std::string& key, const std::string& value)
{
    // An absent key compares unequal even to an empty value, so saving "" for a missing key still
    // writes it.
    return changeTree([&](IniFile& ini) {
        // A value that is already stored costs no rewrite (and no flush).
        if (ini.value(section, key) == value)
            return Change::Nothing;
        return ini.setValue(section, key, value) ? Change::Write : Change::Refused;
    });
}

bool SaveOdavoValues(const std::vector<OdavoValue>& values)
{
    return changeTree([&](IniFile& ini) {
        bool changed = false;
        for (const OdavoValue& v : values) {
            if (ini.value(v.section, v.key) == v.value)
                continue;
            // The first refused value ends the edit as Refused. Values that already match are
            // skipped, and if none differ the file is not rewritten.
            if (!ini.setValue(v.section, v.key, v.value))
                return Change::Refused;
            changed = true;
        }
        return changed ? Change::Write : Change::Nothing;
    });
}

bool DeleteOdavoValue(const std::string& section, const std::string& key)
{
    return changeTree([&](IniFile& ini) {
        // Removing an absent key reports Nothing, so the file stays as it is.
        return ini.removeValue(section, key) ? Change::Write : Change::Nothing;
    });
}

bool DeleteOdavoSetting(const std::string& section)
{
    const std::string target = withoutTrailingBackslash(section);
    // An empty or all-backslash name returns false without an edit. An empty target would count
    // every section as below it.
    if (target.empty())
        return false;
    return changeTree([&](IniFile& ini) {
        // The section itself and every section below it go, in any letter case: "MRU\3" also
        // removes "mru\3\fuel".
        std::size_t removed =
            ini.removeSectionsIf([&](const std::string& name) { return isOrIsBelow(name, target); });
        return removed > 0 ? Change::Write : Change::Nothing;
    });
}

bool OdavoSectionExists(const std::string& section)
{
    const std::string target = withoutTrailingBackslash(section);
    if (target.empty())
        return false;
    for (const std::string& name : loadTree().sectionNames())
        if (isOrIsBelow(name, target))
            return true;
    return false;
}

std::vector<std::string> OdavoSubsections(const std::string& parent)
{
    const std::string base = withoutTrailingBackslash(parent);
    std::vector<std::string> result;
    std::unordered_set<std::string> seen;
    for (const std::string& name : loadTree().sectionNames()) {
        // With an empty parent every section counts as below it, so the result is the top-level
        // names.
        std::optional<std::string_view> rest = below(name, base);
        if (!rest)
            continue;
        // Only the first level below the parent counts: "MRU\3\fuel" under "MRU" adds "3". Names
        // are deduplicated case-insensitively, keeping the spelling met first in file order.
        std::string_view part = rest->substr(0, rest->find('\\'));
        if (!part.empty() && seen.insert(AsciiLowerCase(part)).second)
            result.emplace_back(part);
    }
    return result;
}

std::vector<std::pair<std::string, std::string>> OdavoSectionValues(const std::string& section)
{
    // Only the named section itself, not the sections below it.
    return loadTree().values(section);
}

bool DeleteOdavoArea()
{
    std::error_code ec;
    // Removing a file that does not exist sets no error, so that case also counts as success.
    fs::remove(SettingsFile(), ec);
    return !ec;
}

std::string GetRegistryOdavoSetting(const std::string& key)
{
    return GetOdavoValue(kSettingsSection, key);
}

void SaveRegistryOdavoSetting(const std::string& key, const std::string& value)
{
    SaveOdavoValue(kSettingsSection, key, value);
}

std::string GetRegistryColumnSetting(const std::string& key)
{
    return GetOdavoValue(kColumnsSection, key);
}

bool SaveRegistryColumnSetting(const std::string& key, const std::string& value)
{
    return SaveOdavoValue(kColumnsSection, key, value);
}

std::string GetRegistryGraphSetting(const std::string& key)
{
    return GetOdavoValue(kGraphSection, key);
}

bool SaveRegistryGraphSetting(const std::string& key, const std::string& value)
{
    return SaveOdavoValue(kGraphSection, key, value);
}

std::string GetRegistryGraphNodeSetting(const std::string& key)
{
    return GetOdavoValue(kGraphNodesSection, key);
}

bool SaveRegistryGraphNodeSetting(const std::string& key, const std::string& value)
{
    return SaveOdavoValue(kGraphNodesSection, key, value);
}

std::string GetRegistryGraphColorSetting(const std::string& key)
{
    return GetOdavoValue(kGraphColorsSection, key);
}

bool SaveRegistryGraphColorSetting(const std::string& key, const std::string& value)
{
    return SaveOdavoValue(kGraphColorsSection, key, value);
}

std::string GetRegistryWindowSetting(const std::string& key)
{
    return GetOdavoValue(kWindowsSection, key);
}

bool SaveRegistryWindowSetting(const std::string& key, const std::string& value)
{
    return SaveOdavoValue(kWindowsSection, key, value);
}

std::string SlotSectionName(int slot)
{
    return "MRU\\" + std::to_string(slot);
}

std::string SlotSectionName(int slot, const std::string& list)
{
    return SlotSectionName(slot) + "\\" + list;
}

std::string ListSectionName(int slot, const std::string& list)
{
    // These two lists live under kSettingsSection for every slot, even an invalid one, and keep
    // the list name as spelled.
    if (EqualsIgnoreCase(list, "RecentCars") || EqualsIgnoreCase(list, "CarFolderMRU"))
        return std::string(kSettingsSection) + "\\" + list;
    // Other lists need a valid slot and a name: (3, "fuel") gives "MRU\3\fuel" and (0, "fuel")
    // gives "".
    if (!isValidSlot(slot) || list.empty())
        return std::string();
    return SlotSectionName(slot, list);
}

std::optional<long long> SettingWholeNumber(std::string_view text)
{
    std::size_t i = 0;
    // Leading blanks and tabs, then one sign, then digits, with trailing text ignored: " -12km"
    // gives -12, while "+" and "km" give nullopt.
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    if (i >= text.size() || text[i] < '0' || text[i] > '9')
        return std::nullopt;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (value < kSaturation)
            value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

int SlotNumberFromText(std::string_view text)
{
    std::string_view digits = TrimmedView(text);
    // Only plain digits after trimming pass, so "+3" and "3a" give 0. "03" still gives 3, and
    // out-of-range numbers give 0.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return 0;
    std::optional<long long> n = SettingWholeNumber(digits);
    return (n && *n >= 1 && *n < kSlotLimit) ? static_cast<int>(*n) : 0;
}

std::string GetSlotSetting(int slot, const std::string& key)
{
    return isValidSlot(slot) ? GetOdavoValue(SlotSectionName(slot), key) : std::string();
}

bool SaveSlotSetting(int slot, const std::string& key, const std::string& value)
{
    return isValidSlot(slot) && SaveOdavoValue(SlotSectionName(slot), key, value);
}

std::string GetSlotListSetting(int slot, const std::string& list, const std::string& key)
{
    const std::string section = ListSectionName(slot, list);
    return section.empty() ? std::string() : GetOdavoValue(section, key);
}

bool SaveSlotListSetting(int slot, const std::string& list, const std::string& key,
                         const std::string& value)
{
    const std::string section = ListSectionName(slot, list);
    return !section.empty() && SaveOdavoValue(section, key, value);
}

bool DeleteSlotListSetting(int slot, const std::string& list, const std::string& key)
{
    const std::string section = ListSectionName(slot, list);
    // A list without a section name has nothing to delete and reports success.
    return section.empty() || DeleteOdavoValue(section, key);
}

int FindFreeVehicleSlot()
{
    // One pass over the file: with thousands of slots a lookup per slot
    // would read the whole file thousands of times.
    enum : char { kUnseen, kFree, kTaken };
    std::vector<char> state(kSlotLimit, kUnseen);
    for (const IniFile::Entry& e : loadTree().entries()) {
        if (!EqualsIgnoreCase(e.key, "CarName"))
            continue;
        // Sections deeper than a slot, such as "MRU\3\fuel", leave a rest with a backslash, which
        // SlotNumberFromText rejects.
        std::optional<std::string_view> rest = below(e.section, "MRU");
        if (!rest)
            continue;
        // Only the spelling the program writes ("MRU\3", not "MRU\03") is a slot.
        int n = SlotNumberFromText(*rest);
        if (n == 0 || std::to_string(n) != *rest)
            continue;
        // The first CarName of a slot is the one that reads back.
        char& s = state[static_cast<std::size_t>(n)];
        // An empty CarName marks the slot free. A later CarName for the same slot, such as one
        // under "mru\3", is ignored.
        if (s == kUnseen)
            s = e.value.empty() ? kFree : kTaken;
    }
    // Returns the lowest slot that has no non-empty first CarName; a slot that never appears
    // counts as free.
    for (int n = 1; n < kSlotLimit; ++n)
        if (state[static_cast<std::size_t>(n)] != kTaken)
            return n;
    // 0 means every slot 1..kSlotLimit-1 is taken.
    return 0;
}

}  // namespace odavo
