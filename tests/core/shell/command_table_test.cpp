/*
 * Checks the static command table behind the menus and toolbar, and the rules that enable its
 * entries. kMenus and kButtons hold the expected entries in display order. InPlace filters
 * CommandTable by placement and keeps its order, so the lists can be compared index by index.
 * Other tests look up single entries through FindCommand, and through HandlerKeyOf, which resolves
 * aliases to the menu command they run. The CommandEnabling tests set flags on a CommandState,
 * such as vehicleActive, content, modalWork and starting. They compare EnabledCommands and
 * IsCommandEnabled against key sets built from kNeutral.
 */
#include "shell/command_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace odavo {
namespace {

// One expected menu entry. An empty parent marks a top menu, a null caption means the caption is
// not compared, and an empty shortcut means the entry has none.
struct ExpectedCommand {
    const char* key;
    const char* parent;
    const char* caption;
    const char* shortcut;
};

// The menus as the user sees them, top to bottom.
const ExpectedCommand kMenus[] = {
    {"dxpMnu_Bestand", "", "&Bestand", ""},
    {"dxpMnuBestand_Nieuw", "dxpMnu_Bestand", "&Nieuw...", ""},
    {"dxpMnuBestand_Beheer", "dxpMnu_Bestand", "&Beheer", ""},
    {"dxpMnuBestand_Afdrukken", "dxpMnu_Bestand", "&Afdrukken...", ""},
    {"dxpMnuBestand_Exporteren", "dxpMnu_Bestand", "&Exporteren...", ""},
    {"dxpMnuBestand_Importeren", "dxpMnu_Bestand", "&Importeren...", ""},
    {"dxpMnuBestand_MRU1", "dxpMnu_Bestand", "", ""},
    {"dxpMnuBestand_MRU2", "dxpMnu_Bestand", "", ""},
    {"dxpMnuBestand_MRU3", "dxpMnu_Bestand", "", ""},
    {"dxpMnuBestand_MRU4", "dxpMnu_Bestand", "", ""},
    {"dxpMnuBestand_Afsluiten", "dxpMnu_Bestand", "&Afsluiten", ""},
    {"dxpMnu_Bewerken", "", "Be&werken", ""},
    {"dxpMnuBewerken_Nieuw", "dxpMnu_Bewerken", "&Nieuw...", ""},
    {"dxpMnuBewerken_Wijzigen", "dxpMnu_Bewerken", "&Wijzingen", ""},
    {"dxpMnuBewerken_Verwijderen", "dxpMnu_Bewerken", "&Verwijderen", ""},
    {"dxpMnu_Beeld", "", "Beel&d", ""},
    {"dxpMnuBeeld_Werkbalk", "dxpMnu_Beeld", "&Werkbalk", ""},
    {"dxpMnuBeeld_Statusbalk", "dxpMnu_Beeld", "&Statusbalk", ""},
    {"dxpMnu_Invoeren", "", "&Invoeren", ""},
    {"dxpMnuInvoeren_Brandstofkosten", "dxpMnu_Invoeren", "&Brandstofkosten", ""},
    {"dxpMnuInvoeren_Onderhoudkosten", "dxpMnu_Invoeren", "&Onderhoudkosten", ""},
    {"dxpMnuInvoeren_Periodegerelateerdekosten", "dxpMnu_Invoeren", "&Periodegerelateerde kosten", ""},
    {"dxpMnuInvoeren_Overigekosten", "dxpMnu_Invoeren", "O&verige kosten", ""},
    {"dxpMnuInvoeren_Afschrijving", "dxpMnu_Invoeren", "&Afschrijving", ""},
    {"dxpMnuInvoeren_Rentekosten", "dxpMnu_Invoeren", "&Rentekosten", ""},
    {"dxpMnuInvoeren_Kilometerspecificatie", "dxpMnu_Invoeren", "&Kilometerspecificatie", ""},
    {"dxpMnu_Rapporten", "", "&Rapporten", ""},
    {"dxpMnuRapporten_Periodeselectie", "dxpMnu_Rapporten", "&Periode selectie...", ""},
    {"dxpMnuRapporten_Huidigemaand", "dxpMnu_Rapporten", "Huidige &maand", ""},
    {"dxpMnuRapporten_Vorigemaand", "dxpMnu_Rapporten", "&Vorige maand", ""},
    {"dxpMnuRapporten_Huidigkalenderjaar", "dxpMnu_Rapporten", "&Huidig kalenderjaar", ""},
    {"dxpMnuRapporten_Grafiek", "dxpMnu_Rapporten", "&Grafiek", ""},
    {"dxpMnuRapporten_Jaaroverzicht", "dxpMnu_Rapporten", "&Jaaroverzicht fiscaal...", ""},
    {"dxpMnu_Extra", "", "&Extra", ""},
    {"dxpMnuExtra_Voertuiggegevens", "dxpMnu_Extra", "&Voertuiggegevens en instellingen", ""},
    {"dxpMnuExtra_Herinneringen", "dxpMnu_Extra", "&Herinneringen", ""},
    {"dxpMnuExtra_Opties", "dxpMnu_Extra", "&Opties...", ""},
    {"dxpMnuExtra_Sjablonen", "dxpMnu_Extra", "&Sjablonen...", ""},
    {"dxpMnuExtraEurocalculator", "dxpMnu_Extra", "&Euro calculator", ""},
    {"dxpMnu_Help", "", "&Help", ""},
    {"dxpMnuHelp_Helponderwerpen", "dxpMnu_Help", "&Help-onderwerpen...", "F1"},
    {"dxpMnuHelp_Ondersteuning", "dxpMnu_Help", "Ondersteuning", ""},
    {"dxpMnuHelpOndersteuning_Informatie", "dxpMnuHelp_Ondersteuning", "&Informatie", ""},
    {"dxpHelpOndersteuning_Bericht", "dxpMnuHelp_Ondersteuning", "&Bericht opstellen...", ""},
    {"dxpMnuHelp_Updateinformatie", "dxpMnu_Help", "&Update informatie", ""},
    {"dxpMnuHelpOdavoopinternet", "dxpMnu_Help", "Odavo op &internet", ""},
    {"dxpMnuHelpOdavoopinternet_Odavointernetsite", "dxpMnuHelpOdavoopinternet", "&Odavo internetsite", ""},
    {"dxpMnuHelpOdavoopinternet_Laatstenieuws", "dxpMnuHelpOdavoopinternet", "&Laatste nieuws", ""},
    {"dxpMnuHelpCommercial", "dxpMnu_Help", nullptr, ""},
    {"dxpHelpCommercial_Internetsite", "dxpMnuHelpCommercial", nullptr, ""},
    {"dxpMnuHelp_OverOdavo", "dxpMnu_Help", "&Over Odavo", ""},
};

// One expected toolbar button. handler is the key HandlerKeyOf must return for the button's key,
// and that key must name a menu item.
struct ExpectedButton {
    const char* key;
    const char* caption;
    const char* tooltip;
    const char* handler;
};

// Expected buttons in the order CommandTable lists them; every handler here is also a key in
// kMenus.
const ExpectedButton kButtons[] = {
    {"dxpTbr_Beheer", "Beheer", "Beheer van voertuigen...", "dxpMnuBestand_Beheer"},
    {"dxpTbr_Brandstofkosten", "Brandstofkosten", "Invoeren van brandstofkosten...",
     "dxpMnuInvoeren_Brandstofkosten"},
    {"dxpTbr_Onderhoudkosten", "Onderhoudkosten", "Invoeren van onderhoudkosten...",
     "dxpMnuInvoeren_Onderhoudkosten"},
    {"dxpTbr_Overigekosten", "Overige kosten", "Invoeren van overige kosten...", "dxpMnuInvoeren_Overigekosten"},
    {"dxpTbr_Periodegerelateerdekosten", "Periodegerelateerde kosten", "Invoeren van periodegerelateerde kosten...",
     "dxpMnuInvoeren_Periodegerelateerdekosten"},
    {"dxpTbr_Afschrijving", "Afschrijving", "Invoeren van afschrijving...", "dxpMnuInvoeren_Afschrijving"},
    {"dxpTbr_Rentekosten", "Rentekosten", "Invoeren van rentekosten...", "dxpMnuInvoeren_Rentekosten"},
    {"dxpTbr_Kilometerspecificatie", "Kilometerspecificatie", "Invoeren van een kilometerspecificatie...",
     "dxpMnuInvoeren_Kilometerspecificatie"},
    {"dxpTbr_Periodeselectie", "Periode selectie", "Periode selectie voor rapport...",
     "dxpMnuRapporten_Periodeselectie"},
    {"dxpTbr_Maandrapport", "Maandrapport", "Maandrapport", "dxpMnuRapporten_Huidigemaand"},
    {"dxpTbr_Grafiek", "Grafiek", "Grafiek", "dxpMnuRapporten_Grafiek"},
    {"dxpTbr_Help", "Help", "Help-onderwerpen...", "dxpMnuHelp_Helponderwerpen"},
    {"dxpTbr_Odavointernetsite", "Odavo internetsite", "Odavo internet site...",
     "dxpMnuHelpOdavoopinternet_Odavointernetsite"},
};

// Returns pointers into CommandTable for entries whose place is one of places, in table order. The
// pointers let tests check that FindCommand returns the same entry, not just equal fields.
std::vector<const CommandInfo*> InPlace(std::initializer_list<CommandPlace> places)
{
    std::vector<const CommandInfo*> found;
    for (const CommandInfo& info : CommandTable())
        if (std::find(places.begin(), places.end(), info.place) != places.end())
            found.push_back(&info);
    return found;
}

TEST(CommandTable, MenusHoldEveryCommandWithItsCaptionShortcutAndMenuInOrder)
{
    const auto menus = InPlace({CommandPlace::TopMenu, CommandPlace::SubMenu, CommandPlace::MenuItem});
    // Asserted, not expected, because the loop indexes kMenus with the table's count; a mismatch
    // would read past the end of one list.
    ASSERT_EQ(menus.size(), std::size(kMenus));
    for (std::size_t i = 0; i < menus.size(); ++i) {
        // Adds the expected key to every failure message of this iteration.
        SCOPED_TRACE(kMenus[i].key);
        EXPECT_EQ(menus[i]->key, kMenus[i].key);
        EXPECT_EQ(menus[i]->parent, kMenus[i].parent);
        // The two hidden commercial entries have a null caption in kMenus and skip this check.
        if (kMenus[i].caption) {
            EXPECT_EQ(menus[i]->caption, kMenus[i].caption);
        }
        EXPECT_EQ(menus[i]->shortcut, kMenus[i].shortcut);
        // Pointers are compared, so FindCommand must return the very table entry, not an equal
        // copy.
        EXPECT_EQ(FindCommand(kMenus[i].key), menus[i]);
    }
    // Seven top menus: Bestand, Bewerken, Beeld, Invoeren, Rapporten, Extra and Help.
    EXPECT_EQ(std::count_if(menus.begin(), menus.end(),
                            [](const CommandInfo* info) { return info->place == CommandPlace::TopMenu; }),
              7);
}

TEST(CommandTable, ToolbarButtonsInOrderWithTooltipsAndTheirMenuCommand)
{
    const auto buttons = InPlace({CommandPlace::ToolbarButton});
    // Asserted first so the index loop stays inside kButtons.
    ASSERT_EQ(buttons.size(), std::size(kButtons));
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(kButtons[i].key);
        EXPECT_EQ(buttons[i]->key, kButtons[i].key);
        // Buttons hang under the toolbar key, not under a menu.
        EXPECT_EQ(buttons[i]->parent, kToolBarKey);
        EXPECT_EQ(buttons[i]->caption, kButtons[i].caption);
        EXPECT_EQ(buttons[i]->tooltip, kButtons[i].tooltip);
        // The button key is resolved to the menu command it runs.
        EXPECT_EQ(HandlerKeyOf(buttons[i]->key), kButtons[i].handler);
        EXPECT_FALSE(buttons[i]->icon.empty());
        // The handler is a real menu command.
        const CommandInfo* target = FindCommand(kButtons[i].handler);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->place, CommandPlace::MenuItem);
    }
}

TEST(CommandTable, KeysAreUniqueAndParentsExist)
{
    std::set<std::string_view> keys;
    for (const CommandInfo& info : CommandTable()) {
        // insert gives false as second for a key seen before, so each repeated key is reported by
        // name.
        EXPECT_TRUE(keys.insert(info.key).second) << info.key;
        EXPECT_TRUE(info.key.starts_with("dxp")) << info.key;
        // Only items and submenus are checked: top menus have an empty parent and toolbar buttons
        // the toolbar key.
        if (info.place == CommandPlace::MenuItem || info.place == CommandPlace::SubMenu) {
            const CommandInfo* parent = FindCommand(info.parent);
            // Asserted so the next line never dereferences a null pointer.
            ASSERT_NE(parent, nullptr) << info.key;
            // No menu item may hang under another menu item.
            EXPECT_TRUE(parent->place == CommandPlace::TopMenu || parent->place == CommandPlace::SubMenu);
        }
    }
}

TEST(CommandTable, AliasesAndSwitches)
{
    // dxpTbr_Print is not among the toolbar buttons; it is an Alias entry whose handler is the
    // print menu item.
    EXPECT_EQ(HandlerKeyOf("dxpTbr_Print"), "dxpMnuBestand_Afdrukken");
    EXPECT_EQ(HandlerKeyOf("dxpTbr_Herinneringen"), "dxpMnuExtra_Herinneringen");
    EXPECT_EQ(FindCommand("dxpTbr_Print")->place, CommandPlace::Alias);
    // A key that is no alias, or not in the table at all, comes back unchanged, so the result can
    // be used as a handler key either way.
    EXPECT_EQ(HandlerKeyOf("dxpMnuBestand_Nieuw"), "dxpMnuBestand_Nieuw");
    EXPECT_EQ(HandlerKeyOf("dxpGeenCommando"), "dxpGeenCommando");
    EXPECT_EQ(FindCommand("dxpGeenCommando"), nullptr);

    // The two view toggles are checkable; the commercial submenu and its item are hidden, while
    // the about entry is shown.
    EXPECT_TRUE(FindCommand("dxpMnuBeeld_Werkbalk")->checkable);
    EXPECT_TRUE(FindCommand("dxpMnuBeeld_Statusbalk")->checkable);
    EXPECT_TRUE(FindCommand("dxpMnuHelpCommercial")->hidden);
    EXPECT_TRUE(FindCommand("dxpHelpCommercial_Internetsite")->hidden);
    EXPECT_FALSE(FindCommand("dxpMnuHelp_OverOdavo")->hidden);
}

TEST(CommandTable, ContentTypeTexts)
{
    // Each content type has a fixed text, and reading that text back gives the same type.
    EXPECT_EQ(ContentTypeText(ContentType::VehicleInfo), "carinfo");
    EXPECT_EQ(ContentTypeText(ContentType::Report), "repserv");
    EXPECT_EQ(ContentTypeText(ContentType::Graph), "graph");
    EXPECT_EQ(ContentTypeFromText("repserv"), ContentType::Report);
    EXPECT_EQ(ContentTypeFromText("graph"), ContentType::Graph);
    EXPECT_EQ(ContentTypeFromText("carinfo"), ContentType::VehicleInfo);
    // Text that matches no type falls back to VehicleInfo.
    EXPECT_EQ(ContentTypeFromText("iets"), ContentType::VehicleInfo);
}

// Every entry a user can choose: menu items and toolbar buttons.
std::set<std::string> Choosable(const CommandState& state)
{
    // Top menus, submenus and aliases are dropped, so only keys a user can click remain; the set
    // makes the comparison independent of order.
    std::set<std::string> keys;
    for (std::string_view key : EnabledCommands(state)) {
        const CommandInfo* info = FindCommand(key);
        if (info->place == CommandPlace::MenuItem || info->place == CommandPlace::ToolbarButton)
            keys.insert(std::string(key));
    }
    return keys;
}

// Entries that neither a vehicle nor a report changes.
const std::set<std::string> kNeutral = {
    "dxpMnuBestand_MRU1",
    "dxpMnuBestand_MRU2",
    "dxpMnuBestand_MRU3",
    "dxpMnuBestand_MRU4",
    "dxpMnuBestand_Afsluiten",
    "dxpMnuBeeld_Werkbalk",
    "dxpMnuBeeld_Statusbalk",
    "dxpMnuExtra_Sjablonen",
    "dxpMnuExtraEurocalculator",
    "dxpMnuHelp_Helponderwerpen",
    "dxpMnuHelpOndersteuning_Informatie",
    "dxpHelpOndersteuning_Bericht",
    "dxpMnuHelp_Updateinformatie",
    "dxpMnuHelpOdavoopinternet_Odavointernetsite",
    "dxpMnuHelpOdavoopinternet_Laatstenieuws",
    "dxpHelpCommercial_Internetsite",
    "dxpMnuHelp_OverOdavo",
};

// Takes a by value, so the shared kNeutral set is not changed; the set ignores keys of b that are
// already present.
std::set<std::string> Union(std::set<std::string> a, std::initializer_list<const char*> b)
{
    for (const char* key : b)
        a.insert(key);
    return a;
}

TEST(CommandEnabling, WithoutVehicleOnlyNieuwBeheerOptiesAndThreeButtons)
{
    // A default CommandState has no vehicle and is not starting, the same state the last test uses
    // for top menus.
    CommandState state;
    // Only three menu items and three buttons join the neutral entries.
    EXPECT_EQ(Choosable(state), Union(kNeutral, {"dxpMnuBestand_Nieuw", "dxpMnuBestand_Beheer", "dxpMnuExtra_Opties",
                                                 "dxpTbr_Beheer", "dxpTbr_Help", "dxpTbr_Odavointernetsite"}));
    // Both lists from the table code must agree with IsCommandEnabled in this state.
    for (std::string_view key : VehicleBoundCommands())
        EXPECT_FALSE(IsCommandEnabled(key, state)) << key;
    for (std::string_view key : AlwaysAvailableCommands())
        EXPECT_TRUE(IsCommandEnabled(key, state)) << key;
    // The aliases follow their commands.
    EXPECT_FALSE(IsCommandEnabled("dxpTbr_Print", state));
    EXPECT_FALSE(IsCommandEnabled("dxpTbr_Herinneringen", state));
}

TEST(CommandEnabling, AVehicleEnablesEveryVehicleCommandAndButton)
{
    CommandState state;
    // With only a vehicle active, every toolbar button is expected on. The list is built from the
    // table, so a new button needs no edit here.
    state.vehicleActive = true;
    std::set<std::string> expected = kNeutral;
    for (const CommandInfo& info : CommandTable())
        if (info.place == CommandPlace::ToolbarButton)
            expected.insert(std::string(info.key));
    // Every item of Bestand, Invoeren, Rapporten and Extra not already neutral is added; the
    // Bewerken items stay out.
    expected = Union(expected, {"dxpMnuBestand_Nieuw",
                                "dxpMnuBestand_Beheer",
                                "dxpMnuBestand_Afdrukken",
                                "dxpMnuBestand_Exporteren",
                                "dxpMnuBestand_Importeren",
                                "dxpMnuInvoeren_Brandstofkosten",
                                "dxpMnuInvoeren_Onderhoudkosten",
                                "dxpMnuInvoeren_Periodegerelateerdekosten",
                                "dxpMnuInvoeren_Overigekosten",
                                "dxpMnuInvoeren_Afschrijving",
                                "dxpMnuInvoeren_Rentekosten",
                                "dxpMnuInvoeren_Kilometerspecificatie",
                                "dxpMnuRapporten_Periodeselectie",
                                "dxpMnuRapporten_Huidigemaand",
                                "dxpMnuRapporten_Vorigemaand",
                                "dxpMnuRapporten_Huidigkalenderjaar",
                                "dxpMnuRapporten_Grafiek",
                                "dxpMnuRapporten_Jaaroverzicht",
                                "dxpMnuExtra_Voertuiggegevens",
                                "dxpMnuExtra_Herinneringen",
                                "dxpMnuExtra_Opties"});
    EXPECT_EQ(Choosable(state), expected);
    // The print alias now resolves to an enabled command, so it is enabled as well.
    EXPECT_TRUE(IsCommandEnabled("dxpTbr_Print", state));
    // The edit commands belong to the report window.
    EXPECT_FALSE(IsCommandEnabled("dxpMnuBewerken_Nieuw", state));
}

TEST(CommandEnabling, AReportInFrontSwitchesOffManagerAndReportCommands)
{
    CommandState state;
    state.vehicleActive = true;
    state.content = ContentType::Report;
    // Entries expected to go off when the report is in front, against the same state showing
    // vehicle information.
    const std::set<std::string> off = {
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
    // The expectation is the vehicle-info state minus the off set plus Bewerken_Nieuw, so only the
    // differences are spelled out. Wijzigen and Verwijderen stay out because no row is selected
    // yet.
    CommandState noReport = state;
    noReport.content = ContentType::VehicleInfo;
    std::set<std::string> expected;
    for (const std::string& key : Choosable(noReport))
        if (!off.count(key))
            expected.insert(key);
    expected.insert("dxpMnuBewerken_Nieuw");
    EXPECT_EQ(Choosable(state), expected);

    // Change and remove need a selected row of the report.
    EXPECT_FALSE(IsCommandEnabled("dxpMnuBewerken_Wijzigen", state));
    // Selecting a row enables change and remove; input and print commands stay on with the report
    // in front.
    state.reportRowSelected = true;
    EXPECT_TRUE(IsCommandEnabled("dxpMnuBewerken_Wijzigen", state));
    EXPECT_TRUE(IsCommandEnabled("dxpMnuBewerken_Verwijderen", state));
    EXPECT_TRUE(IsCommandEnabled("dxpMnuInvoeren_Brandstofkosten", state));
    EXPECT_TRUE(IsCommandEnabled("dxpTbr_Brandstofkosten", state));
    EXPECT_TRUE(IsCommandEnabled("dxpMnuBestand_Afdrukken", state));

    // The totals view has nothing to add to.
    state.reportCanAdd = false;
    // Bewerken_Nieuw was expected on before reportCanAdd was set false here, so the default state
    // allows adding.
    EXPECT_FALSE(IsCommandEnabled("dxpMnuBewerken_Nieuw", state));
}

TEST(CommandEnabling, ModalWorkAndGraphSwitchOffMenusAndToolbar)
{
    // A graph in front and modal work must switch off the same entries, so one loop checks each in
    // turn.
    for (bool graph : {false, true}) {
        SCOPED_TRACE(graph ? "graph" : "modal");
        CommandState state;
        state.vehicleActive = true;
        if (graph)
            state.content = ContentType::Graph;
        else
            state.modalWork = true;
        for (const CommandInfo& info : CommandTable()) {
            const std::string_view key = info.key;
            // Off: every toolbar button, all Bewerken, Invoeren, Rapporten and Extra items, and
            // Nieuw, Beheer and the MRU entries of Bestand. The Extra prefix also catches the euro
            // calculator key, which has no underscore. Top menus, submenus and the other Bestand,
            // Beeld and Help entries stay on.
            bool off = info.place == CommandPlace::ToolbarButton || key.starts_with("dxpMnuBewerken_") ||
                       key.starts_with("dxpMnuInvoeren_") || key.starts_with("dxpMnuRapporten_") ||
                       key.starts_with("dxpMnuExtra") || key == "dxpMnuBestand_Nieuw" ||
                       key == "dxpMnuBestand_Beheer" || key.starts_with("dxpMnuBestand_MRU");
            // An alias must match its handler, so the print alias stays on and the reminders alias
            // goes off.
            if (info.place == CommandPlace::Alias)
                off = !IsCommandEnabled(info.handlerKey, state);
            EXPECT_EQ(IsCommandEnabled(key, state), !off) << key;
        }
        // Closing and the about entry stay usable during modal work or with a graph shown.
        EXPECT_TRUE(IsCommandEnabled("dxpMnuBestand_Afsluiten", state));
        EXPECT_TRUE(IsCommandEnabled("dxpMnuHelp_OverOdavo", state));
    }
}

TEST(CommandEnabling, NothingWhileStartingAndUnknownKeysNever)
{
    CommandState state;
    // Starting wins over an active vehicle: nothing is enabled, not even a top menu.
    state.starting = true;
    state.vehicleActive = true;
    EXPECT_TRUE(EnabledCommands(state).empty());
    EXPECT_FALSE(IsCommandEnabled("dxpMnu_Bestand", state));

    CommandState normal;
    normal.vehicleActive = true;
    // Unknown and empty keys are never enabled, even with a vehicle.
    EXPECT_FALSE(IsCommandEnabled("dxpGeenCommando", normal));
    EXPECT_FALSE(IsCommandEnabled("", normal));
    // Top menus are open to the user once start-up is done.
    EXPECT_TRUE(IsCommandEnabled("dxpMnu_Invoeren", CommandState{}));
}

}  // namespace
}  // namespace odavo
