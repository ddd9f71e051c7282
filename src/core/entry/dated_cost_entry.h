#pragma once

#include "entry/cost_entry_common.h"
#include "store/maintenance_record.h"
#include "store/other_cost_record.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace odavo {

// The two sibling windows of single-date costs: maintenance
// (`frmInvoerenOnderhoudsKosten`, a MaintenanceRecord in the month's ".OVO"
// file) and other costs or income (`frmInvoerenGespecificeerdeKosten`, an
// OtherCostRecord in ".OVE"). They share their checks except the odometer,
// which only maintenance has.

enum class DatedCostKind { Maintenance, OtherCost };

// The window's content as typed.
struct DatedCostInput {
    std::string dateText;         // `Datum`; empty or the empty mask means none
    std::string odometerText;     // `Kilometerstand` (maintenance)
    std::string amountText;       // `Prijs`
    std::string descriptionText;  // `cmbOmschrijving`
    bool business = false;        // `optZP(1)` "&Zakelijk"
    bool income = false;          // `optUitgavenInkomsten(1)` "&Inkomsten" (other costs)
};

// The designed file extension, record length, recently used list and text field size.
std::string_view DatedCostExtension(DatedCostKind kind);
int DatedCostRecordLength(DatedCostKind kind);
const char* DatedCostRecentList(DatedCostKind kind);
std::size_t DatedCostDescriptionSize(DatedCostKind kind);

// OK is enabled when a date is given and the amount and description (and for
// maintenance the odometer reading) are not empty.
bool DatedCostCanSave(DatedCostKind kind, const DatedCostInput& input, std::string_view separator);

// A new record goes after every record of its own day and before the first of a later day.
bool DatedCostGoesBefore(std::int16_t newDay, std::string_view existing);

// The checks of OK of a new record in their order and the record's bytes,
// without storing them: a refusal is shown and gives nullopt, with `out`
// saying where the focus goes. `date` gets the checked date (two-digit year).
std::optional<std::string> CheckNewDatedCostEntry(DatedCostKind kind, const DatedCostInput& input,
                                                  const CostEntryContext& context, CostEntryOutcome& out,
                                                  DateRecord& date);

// The checks of OK in their order, then the store: a new record in order in
// its month file, a change in place (same date text) or moved to its new
// position and month, inserted before the old one is removed. After a new
// record the reminder check runs (with the odometer reading, or 0 for other
// costs) and, while a report is shown, the notice for a record outside its
// period. Every refusal is shown and writes nothing.
CostEntryOutcome SaveMaintenanceEntry(const DatedCostInput& input, const CostEntryMode& mode,
                                      const CostEntryContext& context, const ShownReportPeriod& period = {});
CostEntryOutcome SaveOtherCostEntry(const DatedCostInput& input, const CostEntryMode& mode,
                                    const CostEntryContext& context, const ShownReportPeriod& period = {});

// The window's content for record `recordIndex` of a month file, or nothing
// (after the missing-data message) when the name does not parse or the record
// does not exist.
struct DatedCostForm {
    DatedCostInput input;
    CostEntryMode mode;
};
std::optional<DatedCostForm> LoadDatedCostForModify(DatedCostKind kind, const CostEntryContext& context,
                                                    const std::filesystem::path& file, std::int32_t recordIndex,
                                                    std::string_view expected = {});

}  // namespace odavo
