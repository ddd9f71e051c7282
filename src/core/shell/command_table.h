#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace odavo {

// Where a command of the main window lives.
enum class CommandPlace {
    TopMenu,        // one of the seven menus of the menu bar
    SubMenu,        // a menu entry that opens a further menu
    MenuItem,       // an ordinary menu entry
    ToolbarButton,  // a button of the toolbar `dxpToolBar`
    Alias,          // a key the command handler accepts without a menu entry or button
};

// One command of the main window as plain data. Captions mark the access key
// with "&" as the menu bar shows it.
struct CommandInfo {
    std::string_view key;         // `dxp…`, also the objectName of its action
    CommandPlace place;
    std::string_view parent;      // menu or submenu key; "dxpToolBar" for buttons; "" for top menus
    std::string_view caption;
    std::string_view shortcut;    // portable key sequence text ("F1"), "" for none
    std::string_view tooltip;     // toolbar buttons only
    std::string_view icon;        // icon name of a toolbar button (menu entries share it)
    std::string_view handlerKey;  // the command whose handler runs; "" means the key itself
    bool checkable = false;       // shows a check mark (View menu switches)
    bool separatorBefore = false; // a separator line above it in its menu
    bool hidden = false;          // present but never shown
};

inline constexpr std::string_view kToolBarKey = "dxpToolBar";
inline constexpr std::string_view kRecentVehicleKeys[] = {
    "dxpMnuBestand_MRU1", "dxpMnuBestand_MRU2", "dxpMnuBestand_MRU3", "dxpMnuBestand_MRU4"};

// Every command in menu order: each top menu followed by its entries, then the
// toolbar buttons in button order, then the aliases.
std::span<const CommandInfo> CommandTable();

// The entry of `key`, nullptr for an unknown key.
const CommandInfo* FindCommand(std::string_view key);

// The command whose handler serves `key` (a toolbar button or alias gives its
// menu command); an unknown key gives itself.
std::string_view HandlerKeyOf(std::string_view key);

// What is in front of the main window: it routes print and edit commands.
enum class ContentType {
    VehicleInfo,  // "carinfo"
    Report,       // "repserv": the report window is open
    Graph,        // "graph": the graph window is open
};

// The stored text of a content type and back ("carinfo" for anything unknown).
std::string_view ContentTypeText(ContentType type);
ContentType ContentTypeFromText(std::string_view text);

// Everything the enabling of the commands depends on.
struct CommandState {
    bool starting = false;        // start-up has not finished the settings step yet
    bool vehicleActive = false;   // a vehicle is open
    ContentType content = ContentType::VehicleInfo;
    bool reportRowSelected = false;  // the report window has a valid row selected
    bool reportCanAdd = true;        // the report in front has an entry window for Nieuw
    bool modalWork = false;       // menus and toolbar are switched off for a modal window
};

// Whether the command may be chosen in `state`. Unknown keys are never enabled.
bool IsCommandEnabled(std::string_view key, const CommandState& state);

// The keys of all enabled commands, in table order.
std::vector<std::string_view> EnabledCommands(const CommandState& state);

// The commands that only a vehicle makes available, and those always
// available; both in table order.
std::vector<std::string_view> VehicleBoundCommands();
std::vector<std::string_view> AlwaysAvailableCommands();

}  // namespace odavo
