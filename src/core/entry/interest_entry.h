#pragma once

#include "entry/cost_entry_common.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace odavo {

// The interest window `frmInvoerenRenteKosten`: the interest lost on the
// money tied up in the vehicle, an InterestRecord in the vehicle's file
// "rente.dtb" (records stay in the order of entry).

inline constexpr const char* kInterestFile = "rente.dtb";

// The window's content as typed.
struct InterestInput {
    std::string fromText;    // `Van`
    std::string toText;      // `Tot`
    std::string amountText;  // `txtBedrag`: the capital, or the cost per calendar month
    std::string rateText;    // `txtRente`: yearly percentage
    bool perCalendarMonth = false;  // `chkSpecifyPerMonth`
};

// The percentage the window opens with.
inline constexpr const char* kDefaultRateText = "6.0";

// OK is enabled when both dates are given and the amount and the rate are not empty.
bool InterestCanSave(const InterestInput& input, std::string_view separator);

std::string InvalidRateMessage();

// The up and down buttons of `updRente`: 0.1 more while below 25 (a negative
// value counts as 0), 0.1 less while above 0; written with one decimal.
std::string StepRate(std::string_view rateText, bool up);
// A stored rate as the field shows it: one decimal when that is exact, else
// its shortest exact form, so saving a change never rounds it.
std::string RateText(float rate);

// The checks of OK in their order, then the store: a new record is appended,
// a change written over its record. After a new record, while a report is
// shown, the notice for a period outside the report's.
CostEntryOutcome SaveInterestEntry(const InterestInput& input, const CostEntryMode& mode,
                                   const CostEntryContext& context, const ShownReportPeriod& period = {});

// The window's content for record `recordIndex` of the file, or nothing
// (after the missing-data message) when it does not exist.
struct InterestForm {
    InterestInput input;
    CostEntryMode mode;
};
std::optional<InterestForm> LoadInterestForModify(const CostEntryContext& context, const std::filesystem::path& file,
                                                  std::int32_t recordIndex, std::string_view expected = {});

}  // namespace odavo
