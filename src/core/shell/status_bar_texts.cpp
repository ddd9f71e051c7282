/*
 * Builds the texts of status bar panels 1 and 2: a how-to hint on panel 1 without a vehicle,
 * otherwise the plate and the owner, each sunken with a tooltip.
 */
#include "shell/status_bar_texts.h"

#include "foundation/file_names.h"

namespace odavo {

StatusBarTexts NoVehicleStatusTexts()
{
    StatusBarTexts texts;
    texts.plate.text = "Er is geen voertuig geladen. "
                       "Klik op Bestand > Beheer om een voertuig te maken of te selecteren.";
    return texts;
}

StatusBarTexts VehicleStatusTexts(const std::string& formattedPlate, const std::string& owner)
{
    StatusBarTexts texts;
    texts.plate = {formattedPlate, "Kenteken", true};
    // An owner "onbekend" leaves panel 2 at its defaults: empty and flat.
    if (!EqualsIgnoreCase(owner, "onbekend"))
        texts.owner = {owner, "Eigenaar", true};
    return texts;
}

}  // namespace odavo
