#pragma once

#include "reports/period_selection.h"
#include "reports/report_lists.h"

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace odavo {

// The figures of the totals view ("Totalen") as the texts of its value
// labels, keyed by the labels' control names (lblMainFuelValLiters ...).
struct TotalsView {
    // Which panels show: a second fuel panel for LPG vehicles and plug-in
    // hybrids, the business and private grids and the distance panel for
    // business vehicles.
    bool secondFuel = false;
    bool business = false;
    bool miles = false;
    std::string fuelType;  // as FuelType reads it
    // A plug-in hybrid without petrol distance: each energy per the whole distance.
    bool wholeDistance = false;
    // The "Woon-werk" row shows for a period ending after 2001.
    bool commutingVisible = false;
    // The "Privé" caption links to the private-distance explanation.
    bool privateLink = false;
    // Where the fuel costs of a business vehicle count: "Business", "Prive",
    // anything else in neither grid.
    std::string interpretFuelCostsAs;
    std::map<std::string, std::string, std::less<>> labels;
    // A record file could not be read: the labels are the reset texts only.
    bool ok = true;
    std::string error;

    VehicleEnergy energy() const { return VehicleEnergy(fuelType, miles); }
    // The panel's captions: "Liters", "Verbruik (km/l)", "Verbruik (l/100km)"
    // for a fuel; "kWh", "Verbruik (km/kWh)", ... for electricity; with
    // " totaal" when the consumption goes over the whole distance.
    std::string quantityCaption(int fuelKind) const;
    std::string consumptionCaption(int fuelKind, bool per100) const;

    // The text of a value label ("" for an unknown name).
    const std::string& label(std::string_view name) const;
};

// The value label names of every panel, in panel order.
std::span<const std::string> TotalsLabelNames();

// Every label at its reset text: litres and money "0.00", distances "0",
// consumption, the unspecified distance and the per-distance values "onbekend".
TotalsView ResetTotalsView(const ListVehicle& vehicle, const ReportPeriod& period);

// The totals view of a period, from one read of the period's files.
// `interpretFuelCostsAs` is the program-wide setting ("Business", "Prive").
// `step` is called after each figure with the figures done and their number.
TotalsView BuildTotalsView(const ListVehicle& vehicle, const ReportPeriod& period,
                           const std::string& interpretFuelCostsAs,
                           const std::function<void(int done, int total)>& step = {});

}  // namespace odavo
