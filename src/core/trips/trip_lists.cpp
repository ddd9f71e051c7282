/*
 * Keeps the trip window's recently used lists and its trip macros in INI files inside a list
 * folder. Each list is one section: keys "a".."j" hold the entries and "MRUList" holds their
 * letters, most recent first. AddToIniList runs addToList inside EditIniFile, which mends that
 * order, places the value and rewrites the order; loading goes through ReadRecentList.
 * UpdateTripLists files a stored trip's values, with routes in a "From-To" section and addresses
 * in a section named after the destination. Macros are sections of "links.ini" with keys Van,
 * Naar, Route, Address and Distance; SaveAsMacro asks first, writes the section, then puts the
 * name on the remarks list.
 */
#include "trips/trip_lists.h"

#include "foundation/cp1252.h"
#include "foundation/ini_file.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/recent_list.h"
#include "foundation/text.h"
#include "store/active_vehicle.h"

#include <algorithm>

namespace odavo {
namespace fs = std::filesystem;
namespace {

// addToList only ever writes keys 'a' up to this letter, so a list it edits holds at most ten
// entries.
constexpr char kLastLetter = 'j';

// Every stored value and every section name passes through here, so leading and trailing blanks
// never reach the files.
std::string capitalised(std::string_view text)
{
    return CapitalizeFirst(Trimmed(text));
}

fs::path origins(const fs::path& folder) { return folder / "origins.ini"; }
fs::path destinations(const fs::path& folder) { return folder / "destinations.ini"; }
fs::path remarks(const fs::path& folder) { return folder / "remarks.ini"; }
fs::path routes(const fs::path& folder) { return folder / "routes.ini"; }
fs::path addresses(const fs::path& folder) { return folder / "addresses.ini"; }
fs::path links(const fs::path& folder) { return folder / "links.ini"; }

// For example, from " utrecht" and to "gouda " this gives "Utrecht-Gouda", one section per ordered
// pair of places.
std::string routeSection(std::string_view from, std::string_view to)
{
    return capitalised(from) + "-" + capitalised(to);
}

// A missing key and a key holding only blanks both count as empty, so either can be reused for a
// new entry.
bool filled(const IniFile& ini, const std::string& section, char letter)
{
    return !TrimmedView(ini.value(section, std::string(1, letter)).value_or(std::string())).empty();
}

// The letters of "MRUList" that name a key "a".."j", each once, followed by
// the filled keys it lost (a hand-edited or half-written file), so the
// least recent entry is always a letter that exists.
std::string mendedOrder(const IniFile& ini, const std::string& section)
{
    std::string order;
    for (char c : ini.value(section, kRecentOrderKey).value_or(std::string())) {
        c = AsciiLower(c);
        if (c >= 'a' && c <= kLastLetter && order.find(c) == std::string::npos)
            order += c;
    }
    for (char c = 'a'; c <= kLastLetter; ++c)
        if (order.find(c) == std::string::npos && filled(ini, section, c))
            order += c;
    return order;
}

// The order is mended before anything is written, so order.back() below is still the least recent
// letter from before this edit.
IniEdit addToList(IniFile& ini, const std::string& section, const std::string& value)
{
    // An empty value leaves the file untouched; callers trim and skip blanks themselves.
    if (value.empty())
        return IniEdit::Nothing;
    const std::string order = mendedOrder(ini, section);
    char letter = 0;
    // An exact match, letter case included, reuses its key; with duplicates in the file the
    // earliest letter wins.
    for (char c = 'a'; c <= kLastLetter && !letter; ++c)
        if (ini.value(section, std::string(1, c)).value_or(std::string()) == value)
            letter = c;
    if (!letter) {
        // With "a" to "c" filled and "d" blank, the value goes to "d" even if a later letter is
        // also blank.
        for (char c = 'a'; c <= kLastLetter && !letter; ++c)
            if (!filled(ini, section, c))
                letter = c;
        if (!letter)
            letter = order.back();  // all ten filled, so the mended order holds all ten
        // A refused key write ends the edit as Refused before the order is touched.
        if (!ini.setValue(section, std::string(1, letter), value))
            return IniEdit::Refused;
    }
    const std::string newOrder = MovedToFront(order, letter);
    // The order key is only rewritten when it differs from what is stored, yet the result is still
    // Write, for example when the value was already first.
    if (newOrder != ini.value(section, kRecentOrderKey).value_or(std::string()))
        ini.setValue(section, kRecentOrderKey, newOrder);
    return IniEdit::Write;
}

bool hasControlCharacter(std::string_view text)
{
    // The cast keeps bytes 0x80 and above, such as UTF-8 letters, from looking negative and being
    // taken for control characters.
    return std::any_of(text.begin(), text.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c < 0x20 || c == 0x7F;
    });
}

}  // namespace

bool AddToIniList(const fs::path& file, const std::string& section, const std::string& value)
{
    std::error_code ec;
    // The folder is made first so the first list of a new vehicle folder can be written; the error
    // is ignored because a failed edit makes the return value false anyway.
    fs::create_directories(file.parent_path(), ec);
    return EditIniFile(file, "Lijst " + section, [&](IniFile& ini) { return addToList(ini, section, value); });
}

std::vector<std::string> LoadIniList(const fs::path& file, const std::string& section)
{
    return ReadRecentList(file, section);
}

std::vector<std::string> LoadOrigins(const fs::path& listFolder)
{
    return LoadIniList(origins(listFolder), "Origins");
}

std::vector<std::string> LoadDestinations(const fs::path& listFolder)
{
    return LoadIniList(destinations(listFolder), "Destinations");
}

std::vector<std::string> LoadRemarks(const fs::path& listFolder)
{
    return LoadIniList(remarks(listFolder), "Remarks");
}

std::vector<std::string> LoadRoutes(const fs::path& listFolder, std::string_view from, std::string_view to)
{
    // "Standaard" leads even when routes.ini is missing or the pair has no section yet.
    std::vector<std::string> list{kStandardRoute};
    for (std::string& route : LoadIniList(routes(listFolder), routeSection(from, to)))
        list.push_back(std::move(route));
    return list;
}

std::vector<std::string> LoadAddresses(const fs::path& listFolder, std::string_view to)
{
    return LoadIniList(addresses(listFolder), capitalised(to));
}

void UpdateTripLists(const fs::path& listFolder, std::string_view from, std::string_view to,
                     std::string_view route, std::string_view address, std::string_view remark)
{
    // Blank values are skipped, and the result of each add is ignored, so one list that cannot be
    // written does not stop the others.
    const auto add = [](const fs::path& file, const std::string& section, std::string_view value) {
        if (!TrimmedView(value).empty())
            AddToIniList(file, section, capitalised(value));
    };
    add(origins(listFolder), "Origins", from);
    add(destinations(listFolder), "Destinations", to);
    // Without a destination there is no section name for the address.
    if (!TrimmedView(to).empty())
        add(addresses(listFolder), capitalised(to), address);
    // A route is only filed when both places are known, since its section is named after the pair.
    if (!TrimmedView(from).empty() && !TrimmedView(to).empty() && Trimmed(route) != kStandardRoute)
        add(routes(listFolder), routeSection(from, to), route);
    add(remarks(listFolder), "Remarks", remark);
}

bool IsStorableSectionName(std::string_view name)
{
    // A "]" would end the section header early and a line break would split it, so such a name
    // could not be read back as the same section.
    return name.find(']') == std::string_view::npos && !hasControlCharacter(name);
}

// --- Macros ----------------------------------------------------------------------------------

std::optional<TripMacro> ReadMacro(const fs::path& listFolder, std::string_view name)
{
    // The name is trimmed but not capitalised here; matching it to a section is left to
    // hasSection.
    const std::string section = Trimmed(name);
    if (section.empty())
        return std::nullopt;
    std::optional<IniFile> ini = IniFile::Load(links(listFolder));
    if (!ini || !ini->hasSection(section))
        return std::nullopt;
    const auto value = [&](const char* key) {
        // Missing keys read as empty, and each value is cut to kIniValueLimit by Utf8Left.
        return Utf8Left(ini->value(section, key).value_or(std::string()), kIniValueLimit);
    };
    TripMacro macro;
    macro.name = section;
    macro.from = value("Van");
    macro.to = value("Naar");
    macro.route = value("Route");
    macro.address = value("Address");
    macro.distanceText = value("Distance");
    return macro;
}

std::vector<std::string> MacroNames(const fs::path& listFolder)
{
    std::optional<IniFile> ini = IniFile::Load(links(listFolder));
    // No file gives an empty list; std::sort orders by byte, so upper-case names come before
    // lower-case ones.
    std::vector<std::string> names = ini ? ini->sectionNames() : std::vector<std::string>();
    std::sort(names.begin(), names.end());
    return names;
}

MacroActivation ActivateMacro(const fs::path& listFolder, std::string_view remarkText, std::string& remarkAtFocus)
{
    MacroActivation out;
    // A blank remark gives neither a text to write back nor a macro.
    if (TrimmedView(remarkText).empty())
        return out;
    const std::string remark = capitalised(remarkText);
    out.remarkText = remark;
    // The text is still written back when unchanged, but the macro is only looked up when the
    // remark differs from the one held at focus, so leaving the field twice does not refill the
    // trip.
    if (remark == remarkAtFocus)
        return out;
    remarkAtFocus = remark;
    out.macro = ReadMacro(listFolder, remark);
    return out;
}

std::string MacroReplaceQuestion(const TripMacro& macro, bool usesMiles)
{
    // A distance that does not parse or is not positive, such as "abc" or "-3", is shown as "0".
    const double distance = ReadNumberAsDouble(macro.distanceText).value_or(0.0);
    const std::string distanceText = distance > 0.0 ? Trimmed(macro.distanceText) : std::string("0");
    return "Een macro met deze naam (" + macro.name + ") bestaat al: " + kCrLf + kCrLf + "Van: " + macro.from +
           kCrLf + "Naar: " + macro.to + kCrLf + "Route: " + macro.route + kCrLf + "Adres: " + macro.address +
           kCrLf + "Afstand: " + distanceText + " " + (usesMiles ? "M" : "km") + kCrLf + kCrLf +
           "Wilt u deze macro vervangen met de huidige gegevens?";
}

std::string MacroLinkQuestion()
{
    return "Wilt u de huidige gegevens koppelen aan deze omschrijving?";
}

std::string UnstorableMacroNameMessage(std::string_view name)
{
    return "De omschrijving \"" + Trimmed(name) + "\" kan niet als macronaam worden opgeslagen." + kCrLf +
           kCrLf + "Oplossing:" + kCrLf + "-Gebruik een naam zonder het teken ] en zonder regeleinden.";
}

std::string UnstorablePlaceMessage(std::string_view name)
{
    return "De plaatsnaam \"" + Trimmed(name) + "\" kan niet in de lijst met plaatsen worden opgeslagen." +
           kCrLf + kCrLf + "Oplossingen:" + kCrLf + "-Gebruik een naam zonder het teken ]." + kCrLf +
           "-Schakel MRU-lijsten vernieuwen uit.";
}

bool SaveAsMacro(const fs::path& listFolder, const MacroSource& source, bool usesMiles)
{
    const std::string name = capitalised(source.remark);
    if (name.empty())
        return false;
    if (!IsStorableSectionName(name)) {
        ShowMessage(UnstorableMacroNameMessage(name), kButtonsOk, kIconInformation);
        return false;
    }
    // Whether a macro of that name exists is what the file says, not
    // whether the name happens to be on the remarks list.
    if (std::optional<TripMacro> existing = ReadMacro(listFolder, name)) {
        // The question shows the capitalised name the user typed.
        existing->name = name;
        if (ShowMessage(MacroReplaceQuestion(*existing, usesMiles), kButtonsYesNo, kIconQuestion) != kAnswerYes)
            return false;
    } else if (ShowMessage(MacroLinkQuestion(), kButtonsYesNo, kIconQuestion) != kAnswerYes) {
        return false;
    }
    // The stored distance is the comma-normalised text, or "0" when it does not parse to a
    // positive number.
    const double distance = ReadNumberAsDouble(NormalizeDecimalComma(source.distanceText)).value_or(0.0);
    const std::string distanceText = distance > 0.0 ? NormalizeDecimalComma(source.distanceText) : "0";
    std::error_code ec;
    fs::create_directories(listFolder, ec);
    const bool stored = EditIniFile(links(listFolder), "Macro " + name, [&](IniFile& ini) {
        // The && chain stops at the first key that cannot be written and turns the whole edit into
        // Refused.
        const bool ok = ini.setValue(name, "Van", capitalised(source.from)) &&
                        ini.setValue(name, "Naar", capitalised(source.to)) &&
                        ini.setValue(name, "Route", capitalised(source.route)) &&
                        ini.setValue(name, "Address", capitalised(source.address)) &&
                        ini.setValue(name, "Distance", distanceText);
        return ok ? IniEdit::Write : IniEdit::Refused;
    });
    if (!stored) {
        ShowMessage("De macro " + name + " kon niet worden opgeslagen in " + links(listFolder).string() + ".",
                    kButtonsOk, kIconInformation);
        return false;
    }
    // The name joins the remarks list only after the macro is stored; the result of that list
    // write is ignored.
    AddToIniList(remarks(listFolder), "Remarks", name);
    return true;
}

}  // namespace odavo
