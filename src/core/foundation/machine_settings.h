#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace odavo {

// The machine settings key: typed values under a current-user and a
// machine-wide root, kept in the INI file registry.ini of the settings folder,
// one section per root and key path, for example
//   [HKEY_LOCAL_MACHINE\SOFTWARE\VEM software en computerbeheer\Odavo\Settings]
// A text value is stored in double quotes (so blanks around it survive), a
// number as dword:0000000f, so each reads back with the type it was written.
// Nothing is cached; every change replaces the file atomically.

enum class MachineRoot { CurrentUser, LocalMachine };

inline constexpr int kMachineText = 1;    // a text value
inline constexpr int kMachineNumber = 4;  // a 32-bit number

inline constexpr const char* kOdavoMachineKey = "SOFTWARE\\VEM software en computerbeheer\\Odavo\\";
inline constexpr const char* kMachineSettingsKey = "SOFTWARE\\VEM software en computerbeheer\\Odavo\\Settings";
inline constexpr const char* kMachineImportExportKey =
    "SOFTWARE\\VEM software en computerbeheer\\Odavo\\ImportExport";

struct MachineValue {
    int type = kMachineText;
    std::string text;         // the text of a text value
    std::int32_t number = 0;  // the number of a number value

    // The text, or the number in decimal.
    std::string asText() const;
};

// The section name of a key: the root's name, "\" and the path without
// leading or trailing "\" ("HKEY_CURRENT_USER\SOFTWARE\...").
std::string MachineKeySection(MachineRoot root, std::string_view subkeyPath);

// Creates the key if needed and sets the value: type 1 stores the text,
// type 4 the whole number the text holds (a 32-bit signed number, blanks
// around it allowed). False, with nothing written, for another type, a
// number text that is not a 32-bit whole number, an unusable name, or a file
// that cannot be read or written.
bool WriteMachineValue(MachineRoot root, std::string_view subkeyPath, const std::string& name,
                       const std::string& value, int type);

// The value, or nullopt when the key or value is missing. A value edited by
// hand without quotes or "dword:" reads as text.
std::optional<MachineValue> ReadMachineValue(MachineRoot root, std::string_view subkeyPath,
                                             const std::string& name);

// The value as text (numbers in decimal), "" when missing.
std::string ReadMachineText(MachineRoot root, std::string_view subkeyPath, const std::string& name);

// The value as a number: a number value, or a text value holding only a
// whole number in 32-bit range; nullopt otherwise.
std::optional<std::int32_t> ReadMachineNumber(MachineRoot root, std::string_view subkeyPath,
                                              const std::string& name);

// Enumeration and removal, for the uninstall clean-up.
std::vector<std::string> MachineValueNames(MachineRoot root, std::string_view subkeyPath);
// Names of the keys directly below the path.
std::vector<std::string> MachineSubkeys(MachineRoot root, std::string_view subkeyPath);
bool DeleteMachineValue(MachineRoot root, std::string_view subkeyPath, const std::string& name);
// Removes the key with its values and every key below it.
bool DeleteMachineKey(MachineRoot root, std::string_view subkeyPath);

}  // namespace odavo
