#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace odavo {

// The per-user settings tree: sections of named text values, kept in the INI
// file settings.ini of the settings folder. A section's name is its path in
// the tree ("Settings\Columns", "MRU\3\fuel"); a section is "below" another
// when its name continues the other's with "\". Nothing is cached: every call
// reads the file (a missing or unreadable file reads as an empty tree) and
// every change replaces it atomically. A change that cannot be stored leaves
// the file as it was, writes a log line and gives false.

inline constexpr const char* kSettingsSection = "Settings";
inline constexpr const char* kColumnsSection = "Settings\\Columns";
inline constexpr const char* kGraphSection = "Graph";
inline constexpr const char* kGraphNodesSection = "Graph\\Nodes";
inline constexpr const char* kGraphColorsSection = "Graph\\Colors";
inline constexpr const char* kWindowsSection = "Windows";
inline constexpr const char* kRecentCarsSection = "Settings\\RecentCars";
inline constexpr const char* kCarFolderMruSection = "Settings\\CarFolderMRU";

// Program-wide settings (section "Settings" of the per-user tree). Reading a
// missing value, or any store error, gives the empty text.
std::string GetRegistryOdavoSetting(const std::string& key);
void SaveRegistryOdavoSetting(const std::string& key, const std::string& value);

// One pair per section of the tree; a missing value reads as "".
std::string GetRegistryColumnSetting(const std::string& key);
bool SaveRegistryColumnSetting(const std::string& key, const std::string& value);
std::string GetRegistryGraphSetting(const std::string& key);
bool SaveRegistryGraphSetting(const std::string& key, const std::string& value);
std::string GetRegistryGraphNodeSetting(const std::string& key);
bool SaveRegistryGraphNodeSetting(const std::string& key, const std::string& value);
std::string GetRegistryGraphColorSetting(const std::string& key);
bool SaveRegistryGraphColorSetting(const std::string& key, const std::string& value);
std::string GetRegistryWindowSetting(const std::string& key);
bool SaveRegistryWindowSetting(const std::string& key, const std::string& value);

// Any section of the tree.
std::string GetOdavoValue(const std::string& section, const std::string& key);
bool SaveOdavoValue(const std::string& section, const std::string& key, const std::string& value);
bool DeleteOdavoValue(const std::string& section, const std::string& key);

// Several values in a single replacement of the file: all or none.
struct OdavoValue {
    std::string section;
    std::string key;
    std::string value;
};
bool SaveOdavoValues(const std::vector<OdavoValue>& values);

// Removes a section with its values and every section below it (so a
// removed vehicle slot leaves none of its lists behind). Nothing is written
// when the section is not there; true unless the file could not be replaced.
bool DeleteOdavoSetting(const std::string& section);

// True when the section, or a section below it, is in the tree.
bool OdavoSectionExists(const std::string& section);

// The names (last path part) of the sections directly below `parent`, in
// file order; an empty parent gives the top-level names ("Settings", "MRU").
// A level that only exists through deeper sections still counts.
std::vector<std::string> OdavoSubsections(const std::string& parent);

// The values of one section, in file order.
std::vector<std::pair<std::string, std::string>> OdavoSectionValues(const std::string& section);

// Removes the whole "Odavo" area (the settings file); true when it is gone.
bool DeleteOdavoArea();

// --- Vehicle slots ---------------------------------------------------------
// A vehicle's per-vehicle values live in "MRU\<n>", its lists in
// "MRU\<n>\<list>", where n is the slot number kept as Ident in its
// configuration. Slots run from 1 to kSlotLimit - 1.
inline constexpr int kSlotLimit = 32000;

// "MRU\<n>" and "MRU\<n>\<list>".
std::string SlotSectionName(int slot);
std::string SlotSectionName(int slot, const std::string& list);

// Where a list lives: "RecentCars" and "CarFolderMRU" are program-wide and
// live in "Settings\<list>" whatever the slot; every other list is the
// vehicle's own, "MRU\<n>\<list>" (empty text when the slot is not valid).
std::string ListSectionName(int slot, const std::string& list);

// The slot number a stored text (the vehicle's Ident) stands for: digits
// only (blanks around them allowed) making a number from 1 to
// kSlotLimit - 1, else 0 (no slot). Never overflows.
int SlotNumberFromText(std::string_view text);

// The whole number a setting's text starts with, as the program reads its
// numeric settings: leading blanks, an optional sign and digits; whatever
// follows is ignored ("2.5" reads 2). Saturates far outside any setting's
// range instead of overflowing. nullopt when no digit is there.
std::optional<long long> SettingWholeNumber(std::string_view text);

// A value of slot n ("" when n is not a valid slot).
std::string GetSlotSetting(int slot, const std::string& key);
// False, with nothing written, when n is not a valid slot.
bool SaveSlotSetting(int slot, const std::string& key, const std::string& value);

// A value of a list of slot n (section from ListSectionName).
std::string GetSlotListSetting(int slot, const std::string& list, const std::string& key);
bool SaveSlotListSetting(int slot, const std::string& list, const std::string& key,
                         const std::string& value);
bool DeleteSlotListSetting(int slot, const std::string& list, const std::string& key);

// The smallest n >= 1 below kSlotLimit whose "MRU\<n>" has no (or an
// empty) CarName; 0 when every slot is taken.
int FindFreeVehicleSlot();

}  // namespace odavo
