#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace odavo {

// What the trip window remembers in the vehicle's "Data" folder: the recently
// used departures, destinations, routes per pair of places, addresses per
// destination and remarks (INI list sections, keys "a".."j" and "MRUList"),
// and the trip macros of "links.ini".

inline constexpr const char* kStandardRoute = "Standaard";

// Makes `value` the most recent entry of a list section: an entry holding
// exactly the value (letter case counts) moves to the front; otherwise the
// first empty key of "a".."j" takes it; otherwise the least recent entry
// gives way. A "MRUList" that lost letters of filled keys is mended first.
// False when the file could not be read or written.
bool AddToIniList(const std::filesystem::path& file, const std::string& section, const std::string& value);

// The entries of a list section, most recent first ("Remarks" reads "a".."t").
std::vector<std::string> LoadIniList(const std::filesystem::path& file, const std::string& section);

std::vector<std::string> LoadOrigins(const std::filesystem::path& listFolder);
std::vector<std::string> LoadDestinations(const std::filesystem::path& listFolder);
std::vector<std::string> LoadRemarks(const std::filesystem::path& listFolder);
// "Standaard" first, then the routes used between the two places.
std::vector<std::string> LoadRoutes(const std::filesystem::path& listFolder, std::string_view from,
                                    std::string_view to);
std::vector<std::string> LoadAddresses(const std::filesystem::path& listFolder, std::string_view to);

// After a trip is stored: each non-blank value capitalised into its list
// (the route only when it is not "Standaard").
void UpdateTripLists(const std::filesystem::path& listFolder, std::string_view from, std::string_view to,
                     std::string_view route, std::string_view address, std::string_view remark);

// Whether a name can stand as an INI section name (a place in "routes.ini"
// and "addresses.ini", a macro in "links.ini"): no "]", no line break or
// other control character.
bool IsStorableSectionName(std::string_view name);

// --- Trip macros -------------------------------------------------------------------------

struct TripMacro {
    std::string name;
    std::string from, to, route, address;
    std::string distanceText;  // "Distance" as stored ("0" when none)
};

// The macro of `name` (letter case ignored), nothing when "links.ini" has no such section.
std::optional<TripMacro> ReadMacro(const std::filesystem::path& listFolder, std::string_view name);

// The names of all macros, sorted.
std::vector<std::string> MacroNames(const std::filesystem::path& listFolder);

// Leaving the remark field: the capitalised, trimmed remark to write back
// and, when it changed since the field got the focus and names a macro,
// that macro. `remarkAtFocus` is updated as the window keeps it.
struct MacroActivation {
    std::optional<std::string> remarkText;  // written back into the field
    std::optional<TripMacro> macro;         // fill the trip from it
};
MacroActivation ActivateMacro(const std::filesystem::path& listFolder, std::string_view remarkText,
                              std::string& remarkAtFocus);

// The trip as the window holds it, for saving as a macro.
struct MacroSource {
    std::string remark, from, to, route, address, distanceText;
};
// Asks whether to store (or replace) the macro named by the remark, then
// writes it to "links.ini" and puts the name on the remarks list. A name that
// cannot be a section is refused with a message. True when stored.
bool SaveAsMacro(const std::filesystem::path& listFolder, const MacroSource& source, bool usesMiles);

std::string MacroReplaceQuestion(const TripMacro& macro, bool usesMiles);
std::string MacroLinkQuestion();
std::string UnstorableMacroNameMessage(std::string_view name);
std::string UnstorablePlaceMessage(std::string_view name);

}  // namespace odavo
