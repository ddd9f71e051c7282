#pragma once

#include "entry/cost_entry_common.h"
#include "store/periodic_cost_record.h"
#include "store/record_file.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace odavo {

// The period-related costs window `frmInvoerenPeriodiekeKosten`: a cost or
// income covering a period, a PeriodicCostRecord in the vehicle's single file
// "PERIODK.DTB", which is sorted again after every store.

inline constexpr const char* kPeriodicCostFile = "PERIODK.DTB";
inline constexpr std::size_t kPeriodicDescriptionSize = 80;

// The window's content as typed.
struct PeriodicCostInput {
    std::string fromText;         // `Van`
    std::string toText;           // `Tot`
    std::string amountText;       // `Kosten`
    std::string descriptionText;  // `cmbOmschrijving`
    bool perCalendarMonth = false;  // `chkSpecifyPerMonth`
    bool business = false;          // `optZP(1)`
    bool income = false;            // `optUitgavenInkomsten(1)`
};

// OK is enabled when the amount and the description are not empty.
bool PeriodicCostCanSave(const PeriodicCostInput& input);

std::string InvalidCostsMessage();
std::string ZeroPeriodicAmountMessage();

// The amount of a period window (also the interest window's): a number, not
// 0; otherwise the refusal with the focus on `field`.
std::optional<float> CheckPeriodAmount(std::string_view typed, CostField field, CostEntryOutcome& out);

// What both period windows check first: the dates (CheckPeriodDates), then
// the amount (CheckPeriodAmount), stopping at the first refusal.
struct CheckedPeriodAmount {
    PeriodDates dates;
    float amount = 0.0f;
};
std::optional<CheckedPeriodAmount> CheckPeriodAndAmount(std::string_view fromText, std::string_view toText,
                                                        std::string_view amountText, CostField amountField,
                                                        const EntryDateSettings& settings, CostEntryOutcome& out);

// The checks of OK in their order, then the store: a new record is appended,
// a change written over its record; then the file is sorted. After a new
// record, while a report is shown, the notice for a period outside the
// report's. A sort that fails leaves the stored record where it was written
// and says why.
CostEntryOutcome SavePeriodicCostEntry(const PeriodicCostInput& input, const CostEntryMode& mode,
                                       const CostEntryContext& context, const ShownReportPeriod& period = {});

// The window's content for record `recordIndex` of the file, or nothing
// (after the missing-data message) when it does not exist.
struct PeriodicCostForm {
    PeriodicCostInput input;
    CostEntryMode mode;
};
std::optional<PeriodicCostForm> LoadPeriodicCostForModify(const CostEntryContext& context,
                                                          const std::filesystem::path& file, std::int32_t recordIndex,
                                                          std::string_view expected = {});

// The order the sort gives the records (indexes into `records`): records
// with the same description (trimmed, letter case ignored) stand together,
// the groups ordered by the Windows-1252 code of their first character in
// lower case (groups with equal first characters keep the order in which
// they first appear), each group by start date (equal dates keep their order).
std::vector<std::size_t> PeriodicSortOrder(const std::vector<PeriodicCostRecord>& records);

// Rewrites the file in that order in one replacement; a file that cannot be
// read or is damaged is left as it is (and reported).
RecordFileResult SortPeriodicFile(const std::filesystem::path& file);

}  // namespace odavo
