#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace odavo {

// Recently-used lists. A list is one section: values "a".."j" hold the
// entries and the value MRUList the letters in use, most recent first
// ("cab"). The same rules hold for a section of the per-user settings tree
// and for a section of an INI file (given by path).
//
// Adding an item that is already in the list (trimmed, letter case ignored)
// swaps its letter with the front letter ("dcab" + the value of b gives
// "bcad") and leaves the stored text alone; a new item takes the first free
// letter and goes in front, or, when all ten are in use, takes the letter of
// the least recent entry, which moves to the front. An empty
// item is not added. Removing finds the entry equal to the item exactly and
// frees its letter. Reading gives the non-empty trimmed entries in MRUList
// order. All return false only when the store could not be written.
//
// A damaged MRUList (unknown letters, capitals, a letter twice) is read for
// what it can mean: known letters are taken in lower case, each once.

// The value that holds the letters in use, most recent first.
inline constexpr const char* kRecentOrderKey = "MRUList";
// `order` with `letter` in front and nowhere else.
std::string MovedToFront(std::string order, char letter);

// Per-user settings tree; `section` is the full section name, such as
// "Settings\RecentCars" or "MRU\3\fuel" (see ListSectionName).
bool AddRecentItem(const std::string& section, const std::string& item);
bool RemoveRecentItem(const std::string& section, const std::string& item);
std::vector<std::string> ReadRecentList(const std::string& section);

// INI file. The list named "Remarks" may hold 20 entries ("a".."t", kept
// by older versions) which are all read and removable; adding still only
// writes "a".."j". Entries read through ReadIni's 255-character limit.
bool AddRecentItem(const std::filesystem::path& file, const std::string& section,
                   const std::string& item);
bool RemoveRecentItem(const std::filesystem::path& file, const std::string& section,
                      const std::string& item);
std::vector<std::string> ReadRecentList(const std::filesystem::path& file, const std::string& section);

}  // namespace odavo
