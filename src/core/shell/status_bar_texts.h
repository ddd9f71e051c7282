#pragma once

#include <string>

namespace odavo {

// One status bar panel: its text, tooltip and whether it is drawn sunken.
struct StatusPanelText {
    std::string text;
    std::string tooltip;
    bool inset = false;

    friend bool operator==(const StatusPanelText&, const StatusPanelText&) = default;
};

// Panels 1 (licence plate) and 2 (owner) of the main window's status bar.
struct StatusBarTexts {
    StatusPanelText plate;
    StatusPanelText owner;

    friend bool operator==(const StatusBarTexts&, const StatusBarTexts&) = default;
};

// Without a vehicle panel 1 tells how to get one; both panels flat.
StatusBarTexts NoVehicleStatusTexts();

// With a vehicle: the licence plate as the program shows it (already
// formatted) and the owner; an owner "onbekend" (any letter case) leaves
// panel 2 empty without tooltip.
StatusBarTexts VehicleStatusTexts(const std::string& formattedPlate, const std::string& owner);

// Panel 4, the maker's panel.
inline constexpr const char* kMakerPanelText = "VEM";
inline constexpr int kMakerPanelWidthTwips = 1000;
inline constexpr const char* kMakerLogoFile = "logo.ico";       // in the program folder
inline constexpr const char* kMakerPointerFile = "pointer.cur";  // in the program folder

}  // namespace odavo
