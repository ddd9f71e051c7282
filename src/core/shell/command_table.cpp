/*
 * Holds the fixed table of the main window's menus, menu items, toolbar buttons and aliases, and
 * decides from a CommandState which entries may be chosen. Small constexpr helpers build the
 * entries, and lookups by key are linear searches; a button or alias names, through its handler
 * key, the menu item whose action it runs. IsCommandEnabled applies its rules in a fixed order:
 * start-up, menu headers, modal work, a shown report, the edit entries, then the always-available
 * and vehicle-bound lists. Each later rule is reached only when no earlier one has decided. The
 * list functions at the end walk the table in its order and filter it with the same lists.
 */
#include "shell/command_table.h"

#include <algorithm>
#include <array>

namespace odavo {

namespace {

using P = CommandPlace;

// Shorthands that keep the table readable.
constexpr CommandInfo Top(std::string_view key, std::string_view caption)
{
    // Each helper sets only the fields that matter for its kind of entry and leaves the rest as
    // empty text and false; a top menu has no parent.
    return {key, P::TopMenu, "", caption, "", "", "", "", false, false, false};
}

constexpr CommandInfo Sub(std::string_view key, std::string_view parent, std::string_view caption,
                          bool separator = false, bool hidden = false)
{
    return {key, P::SubMenu, parent, caption, "", "", "", "", false, separator, hidden};
}

constexpr CommandInfo Item(std::string_view key, std::string_view parent, std::string_view caption,
                           std::string_view icon = "", bool separator = false)
{
    return {key, P::MenuItem, parent, caption, "", "", icon, "", false, separator, false};
}

constexpr CommandInfo Button(std::string_view key, std::string_view caption, std::string_view tooltip,
                             std::string_view icon, std::string_view handler, bool separator = false)
{
    // Every button hangs under the toolbar key, and its `handler` names the menu item it runs,
    // which HandlerKeyOf returns for it.
    return {key, P::ToolbarButton, kToolBarKey, caption, "", tooltip, icon, handler, false, separator, false};
}

constexpr CommandInfo Alias(std::string_view key, std::string_view handler)
{
    // An alias has no parent and no caption, so it shows nowhere. It only forwards its key to
    // `handler`, both for HandlerKeyOf and for IsCommandEnabled.
    return {key, P::Alias, "", "", "", "", "", handler, false, false, false};
}

// The modifiers take an entry by value and return the changed copy, so they can wrap a helper call
// inside the constexpr table.
constexpr CommandInfo WithShortcut(CommandInfo info, std::string_view shortcut)
{
    info.shortcut = shortcut;
    return info;
}

constexpr CommandInfo Checkable(CommandInfo info)
{
    info.checkable = true;
    return info;
}

constexpr CommandInfo Hidden(CommandInfo info)
{
    info.hidden = true;
    return info;
}

// The table's order is the order in which CommandTable and the list functions return entries. The
// trailing `true` on an Item or Button is its separator flag.
constexpr std::array kTable{
    Top("dxpMnu_Bestand", "&Bestand"),
    Item("dxpMnuBestand_Nieuw", "dxpMnu_Bestand", "&Nieuw...", "nieuw"),
    Item("dxpMnuBestand_Beheer", "dxpMnu_Bestand", "&Beheer", "beheer"),
    Item("dxpMnuBestand_Afdrukken", "dxpMnu_Bestand", "&Afdrukken...", "afdrukken", true),
    Item("dxpMnuBestand_Exporteren", "dxpMnu_Bestand", "&Exporteren..."),
    Item("dxpMnuBestand_Importeren", "dxpMnu_Bestand", "&Importeren..."),
    // The recently used vehicles get their captions from the settings.
    Item("dxpMnuBestand_MRU1", "dxpMnu_Bestand", "", "", true),
    Item("dxpMnuBestand_MRU2", "dxpMnu_Bestand", ""),
    Item("dxpMnuBestand_MRU3", "dxpMnu_Bestand", ""),
    Item("dxpMnuBestand_MRU4", "dxpMnu_Bestand", ""),
    Item("dxpMnuBestand_Afsluiten", "dxpMnu_Bestand", "&Afsluiten", "", true),

    Top("dxpMnu_Bewerken", "Be&werken"),
    Item("dxpMnuBewerken_Nieuw", "dxpMnu_Bewerken", "&Nieuw..."),
    Item("dxpMnuBewerken_Wijzigen", "dxpMnu_Bewerken", "&Wijzingen"),
    Item("dxpMnuBewerken_Verwijderen", "dxpMnu_Bewerken", "&Verwijderen"),

    Top("dxpMnu_Beeld", "Beel&d"),
    Checkable(Item("dxpMnuBeeld_Werkbalk", "dxpMnu_Beeld", "&Werkbalk")),
    Checkable(Item("dxpMnuBeeld_Statusbalk", "dxpMnu_Beeld", "&Statusbalk")),

    Top("dxpMnu_Invoeren", "&Invoeren"),
    Item("dxpMnuInvoeren_Brandstofkosten", "dxpMnu_Invoeren", "&Brandstofkosten", "brandstof"),
    Item("dxpMnuInvoeren_Onderhoudkosten", "dxpMnu_Invoeren", "&Onderhoudkosten", "onderhoud"),
    Item("dxpMnuInvoeren_Periodegerelateerdekosten", "dxpMnu_Invoeren", "&Periodegerelateerde kosten",
         "periode"),
    Item("dxpMnuInvoeren_Overigekosten", "dxpMnu_Invoeren", "O&verige kosten", "overig"),
    Item("dxpMnuInvoeren_Afschrijving", "dxpMnu_Invoeren", "&Afschrijving", "afschrijving"),
    Item("dxpMnuInvoeren_Rentekosten", "dxpMnu_Invoeren", "&Rentekosten", "rente"),
    Item("dxpMnuInvoeren_Kilometerspecificatie", "dxpMnu_Invoeren", "&Kilometerspecificatie", "kilometer",
         true),

    Top("dxpMnu_Rapporten", "&Rapporten"),
    Item("dxpMnuRapporten_Periodeselectie", "dxpMnu_Rapporten", "&Periode selectie...", "periodeselectie"),
    Item("dxpMnuRapporten_Huidigemaand", "dxpMnu_Rapporten", "Huidige &maand", "maandrapport", true),
    Item("dxpMnuRapporten_Vorigemaand", "dxpMnu_Rapporten", "&Vorige maand"),
    Item("dxpMnuRapporten_Huidigkalenderjaar", "dxpMnu_Rapporten", "&Huidig kalenderjaar"),
    Item("dxpMnuRapporten_Grafiek", "dxpMnu_Rapporten", "&Grafiek", "grafiek", true),
    Item("dxpMnuRapporten_Jaaroverzicht", "dxpMnu_Rapporten", "&Jaaroverzicht fiscaal...", "", true),

    Top("dxpMnu_Extra", "&Extra"),
    Item("dxpMnuExtra_Voertuiggegevens", "dxpMnu_Extra", "&Voertuiggegevens en instellingen"),
    Item("dxpMnuExtra_Herinneringen", "dxpMnu_Extra", "&Herinneringen"),
    Item("dxpMnuExtra_Opties", "dxpMnu_Extra", "&Opties...", "", true),
    Item("dxpMnuExtra_Sjablonen", "dxpMnu_Extra", "&Sjablonen..."),
    Item("dxpMnuExtraEurocalculator", "dxpMnu_Extra", "&Euro calculator", "", true),

    Top("dxpMnu_Help", "&Help"),
    WithShortcut(Item("dxpMnuHelp_Helponderwerpen", "dxpMnu_Help", "&Help-onderwerpen...", "help"), "F1"),
    Sub("dxpMnuHelp_Ondersteuning", "dxpMnu_Help", "Ondersteuning", true),
    Item("dxpMnuHelpOndersteuning_Informatie", "dxpMnuHelp_Ondersteuning", "&Informatie"),
    Item("dxpHelpOndersteuning_Bericht", "dxpMnuHelp_Ondersteuning", "&Bericht opstellen..."),
    Item("dxpMnuHelp_Updateinformatie", "dxpMnu_Help", "&Update informatie"),
    Sub("dxpMnuHelpOdavoopinternet", "dxpMnu_Help", "Odavo op &internet"),
    Item("dxpMnuHelpOdavoopinternet_Odavointernetsite", "dxpMnuHelpOdavoopinternet", "&Odavo internetsite",
         "internet"),
    Item("dxpMnuHelpOdavoopinternet_Laatstenieuws", "dxpMnuHelpOdavoopinternet", "&Laatste nieuws"),
    // Kept for editions that offer more; never shown in this one.
    Sub("dxpMnuHelpCommercial", "dxpMnu_Help", "&Commercieel", false, true),
    Hidden(Item("dxpHelpCommercial_Internetsite", "dxpMnuHelpCommercial", "&Internetsite")),
    Item("dxpMnuHelp_OverOdavo", "dxpMnu_Help", "&Over Odavo", "", true),

    Button("dxpTbr_Beheer", "Beheer", "Beheer van voertuigen...", "beheer", "dxpMnuBestand_Beheer"),
    Button("dxpTbr_Brandstofkosten", "Brandstofkosten", "Invoeren van brandstofkosten...", "brandstof",
           "dxpMnuInvoeren_Brandstofkosten", true),
    Button("dxpTbr_Onderhoudkosten", "Onderhoudkosten", "Invoeren van onderhoudkosten...", "onderhoud",
           "dxpMnuInvoeren_Onderhoudkosten"),
    Button("dxpTbr_Overigekosten", "Overige kosten", "Invoeren van overige kosten...", "overig",
           "dxpMnuInvoeren_Overigekosten"),
    Button("dxpTbr_Periodegerelateerdekosten", "Periodegerelateerde kosten",
           "Invoeren van periodegerelateerde kosten...", "periode", "dxpMnuInvoeren_Periodegerelateerdekosten"),
    Button("dxpTbr_Afschrijving", "Afschrijving", "Invoeren van afschrijving...", "afschrijving",
           "dxpMnuInvoeren_Afschrijving"),
    Button("dxpTbr_Rentekosten", "Rentekosten", "Invoeren van rentekosten...", "rente",
           "dxpMnuInvoeren_Rentekosten"),
    Button("dxpTbr_Kilometerspecificatie", "Kilometerspecificatie", "Invoeren van een kilometerspecificatie...",
           "kilometer", "dxpMnuInvoeren_Kilometerspecificatie"),
    Button("dxpTbr_Periodeselectie", "Periode selectie", "Periode selectie voor rapport...", "periodeselectie",
           "dxpMnuRapporten_Periodeselectie", true),
    Button("dxpTbr_Maandrapport", "Maandrapport", "Maandrapport", "maandrapport",
           "dxpMnuRapporten_Huidigemaand"),
    Button("dxpTbr_Grafiek", "Grafiek", "Grafiek", "grafiek", "dxpMnuRapporten_Grafiek"),
    Button("dxpTbr_Help", "Help", "Help-onderwerpen...", "help", "dxpMnuHelp_Helponderwerpen", true),
    Button("dxpTbr_Odavointernetsite", "Odavo internetsite", "Odavo internet site...", "internet",
           "dxpMnuHelpOdavoopinternet_Odavointernetsite"),

    Alias("dxpTbr_Print", "dxpMnuBestand_Afdrukken"),
    Alias("dxpTbr_Herinneringen", "dxpMnuExtra_Herinneringen"),
};

// Available only while a vehicle is open (all toolbar buttons too). The
// export copies the open vehicle's files, so without a vehicle it would read
// the folder of the placeholder name: it is bound to a vehicle as well, and
// so is the import, which reads into the open vehicle.
constexpr std::string_view kVehicleBound[] = {
    "dxpMnuBestand_Afdrukken",
    "dxpMnuBestand_Exporteren",
    "dxpMnuBestand_Importeren",
    "dxpMnuInvoeren_Brandstofkosten",
    "dxpMnuInvoeren_Onderhoudkosten",
    "dxpMnuInvoeren_Overigekosten",
    "dxpMnuInvoeren_Periodegerelateerdekosten",
    "dxpMnuInvoeren_Rentekosten",
    "dxpMnuInvoeren_Afschrijving",
    "dxpMnuInvoeren_Kilometerspecificatie",
    "dxpMnuRapporten_Periodeselectie",
    "dxpMnuRapporten_Huidigkalenderjaar",
    "dxpMnuRapporten_Huidigemaand",
    "dxpMnuRapporten_Vorigemaand",
    "dxpMnuRapporten_Grafiek",
    "dxpMnuRapporten_Jaaroverzicht",
    "dxpMnuExtra_Voertuiggegevens",
    "dxpMnuExtra_Herinneringen",
};

// Available with or without a vehicle. Choosing a recently used vehicle is
// another way into the vehicle manager's work, so it shares Beheer's rules.
constexpr std::string_view kAlwaysAvailable[] = {
    "dxpMnuBestand_Nieuw", "dxpMnuBestand_Beheer", "dxpMnuExtra_Opties",
    "dxpTbr_Beheer",       "dxpTbr_Help",          "dxpTbr_Odavointernetsite",
    "dxpMnuBestand_MRU1",  "dxpMnuBestand_MRU2",   "dxpMnuBestand_MRU3",
    "dxpMnuBestand_MRU4",
};

// Switched off for as long as a report is shown.
constexpr std::string_view kOffWhileReport[] = {
    "dxpTbr_Beheer",
    "dxpTbr_Periodeselectie",
    "dxpTbr_Maandrapport",
    "dxpTbr_Grafiek",
    "dxpMnuBestand_Nieuw",
    "dxpMnuBestand_Beheer",
    "dxpMnuRapporten_Periodeselectie",
    "dxpMnuRapporten_Huidigkalenderjaar",
    "dxpMnuRapporten_Huidigemaand",
    "dxpMnuRapporten_Vorigemaand",
    "dxpMnuRapporten_Grafiek",
    "dxpMnuExtra_Voertuiggegevens",
    "dxpMnuExtra_Opties",
    "dxpMnuBestand_MRU1",
    "dxpMnuBestand_MRU2",
    "dxpMnuBestand_MRU3",
    "dxpMnuBestand_MRU4",
};

// Menus whose every entry is switched off for modal work.
constexpr std::string_view kMenusOffForModalWork[] = {
    "dxpMnu_Bewerken", "dxpMnu_Invoeren", "dxpMnu_Rapporten", "dxpMnu_Extra"};

// Further entries switched off for modal work.
constexpr std::string_view kOffForModalWork[] = {
    "dxpMnuBestand_Nieuw", "dxpMnuBestand_Beheer", "dxpMnuBestand_MRU1",
    "dxpMnuBestand_MRU2",  "dxpMnuBestand_MRU3",   "dxpMnuBestand_MRU4",
};

// A linear search over a fixed list; the array-reference parameter lets one template serve lists
// of any length.
template <std::size_t N>
bool Contains(const std::string_view (&list)[N], std::string_view key)
{
    return std::find(std::begin(list), std::end(list), key) != std::end(list);
}

// The top menu an entry belongs to, following submenus upward.
std::string_view TopMenuOf(const CommandInfo& info)
{
    // Follows at most four parent steps, while the deepest entry here (an item under a Help
    // submenu) needs two. An unknown parent makes FindCommand return null, which yields an empty
    // key that matches no list.
    const CommandInfo* current = &info;
    for (int depth = 0; depth < 4 && current && current->place != P::TopMenu; ++depth)
        current = FindCommand(current->parent);
    return current && current->place == P::TopMenu ? current->key : std::string_view{};
}

bool OffForModalWork(const CommandInfo& info)
{
    // Every toolbar button goes off during modal work, including Beheer and Help, which are
    // otherwise always available; a top menu never counts as off.
    if (info.place == P::ToolbarButton)
        return true;
    if (info.place == P::TopMenu)
        return false;
    // An item is off when its top menu is one of the four listed menus or its own key is listed.
    // For example, dxpMnuHelpOdavoopinternet_Odavointernetsite resolves to dxpMnu_Help and stays
    // on, while dxpMnuBestand_Beheer is off through the key list.
    return Contains(kMenusOffForModalWork, TopMenuOf(info)) || Contains(kOffForModalWork, info.key);
}

}  // namespace

std::span<const CommandInfo> CommandTable()
{
    // The span views the static table, so it stays valid for the whole run.
    return kTable;
}

const CommandInfo* FindCommand(std::string_view key)
{
    // A linear search over the whole table in which the first entry with the key wins.
    for (const CommandInfo& info : kTable)
        if (info.key == key)
            return &info;
    return nullptr;
}

std::string_view HandlerKeyOf(std::string_view key)
{
    const CommandInfo* info = FindCommand(key);
    // An unknown key, or an entry without a handler, is its own handler. For example, dxpTbr_Print
    // gives dxpMnuBestand_Afdrukken, while dxpMnuBestand_Nieuw gives itself.
    if (!info || info->handlerKey.empty())
        return key;
    return info->handlerKey;
}

std::string_view ContentTypeText(ContentType type)
{
    // These texts and ContentTypeFromText are inverse for the three types. VehicleInfo and any
    // unlisted value give "carinfo", and any unknown text reads back as VehicleInfo.
    switch (type) {
    case ContentType::Report:
        return "repserv";
    case ContentType::Graph:
        return "graph";
    case ContentType::VehicleInfo:
        break;
    }
    return "carinfo";
}

ContentType ContentTypeFromText(std::string_view text)
{
    if (text == "repserv")
        return ContentType::Report;
    if (text == "graph")
        return ContentType::Graph;
    return ContentType::VehicleInfo;
}

bool IsCommandEnabled(std::string_view key, const CommandState& state)
{
    const CommandInfo* info = FindCommand(key);
    // An unknown key is never enabled.
    if (!info)
        return false;
    // An alias is enabled exactly when its handler is, start-up rule included; so
    // dxpTbr_Herinneringen follows dxpMnuExtra_Herinneringen.
    if (info->place == P::Alias)
        return IsCommandEnabled(info->handlerKey, state);
    // Nothing may be chosen until start-up has read the settings.
    if (state.starting)
        return false;
    // Once start-up is over, top menus and submenus are always enabled; only the entries below
    // them get switched off.
    if (info->place == P::TopMenu || info->place == P::SubMenu)
        return true;

    // The graph window is modal and switches the menus off while it is open.
    const bool modal = state.modalWork || state.content == ContentType::Graph;
    // With the graph shown, dxpMnuRapporten_Grafiek is off through its top menu and dxpTbr_Help is
    // off as a button, while dxpMnuHelp_Helponderwerpen stays available.
    if (modal && OffForModalWork(*info))
        return false;
    // This check comes before the always-available list, so while a report is shown
    // dxpMnuBestand_Nieuw is off even though it is otherwise always available.
    if (state.content == ContentType::Report && Contains(kOffWhileReport, key))
        return false;

    // The edit entries depend only on the shown report, not on an open vehicle: Nieuw needs a
    // report that allows adding, and Wijzigen and Verwijderen need a selected row.
    if (key == "dxpMnuBewerken_Nieuw")
        return state.content == ContentType::Report && state.reportCanAdd;
    if (key == "dxpMnuBewerken_Wijzigen" || key == "dxpMnuBewerken_Verwijderen")
        return state.content == ContentType::Report && state.reportRowSelected;

    // This list is checked before the vehicle rule, so the three buttons in it stay enabled
    // without a vehicle.
    if (Contains(kAlwaysAvailable, key))
        return true;
    // Any other button, and each listed menu item, needs an open vehicle; for example
    // dxpTbr_Grafiek is off when no vehicle is open.
    if (info->place == P::ToolbarButton || Contains(kVehicleBound, key))
        return state.vehicleActive;
    // Remaining entries, such as Afsluiten, the view toggles, the Help items and the Euro
    // calculator, are enabled whenever no earlier rule switched them off.
    return true;
}

std::vector<std::string_view> EnabledCommands(const CommandState& state)
{
    std::vector<std::string_view> keys;
    // Aliases are included too, each enabled exactly when its handler is.
    for (const CommandInfo& info : kTable)
        if (IsCommandEnabled(info.key, state))
            keys.push_back(info.key);
    return keys;
}

std::vector<std::string_view> VehicleBoundCommands()
{
    std::vector<std::string_view> keys;
    // Toolbar buttons count as vehicle-bound unless they are always available, matching
    // IsCommandEnabled. Aliases are not buttons and are left out, so dxpTbr_Print is absent while
    // dxpMnuBestand_Afdrukken is present.
    for (const CommandInfo& info : kTable)
        if (Contains(kVehicleBound, info.key) ||
            (info.place == P::ToolbarButton && !Contains(kAlwaysAvailable, info.key)))
            keys.push_back(info.key);
    return keys;
}

std::vector<std::string_view> AlwaysAvailableCommands()
{
    std::vector<std::string_view> keys;
    // Walking the table rather than the list returns the keys in table order and only keys that
    // exist in the table.
    for (const CommandInfo& info : kTable)
        if (Contains(kAlwaysAvailable, info.key))
            keys.push_back(info.key);
    return keys;
}

}  // namespace odavo
