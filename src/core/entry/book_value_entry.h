#pragma once

#include "entry/cost_entry_common.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace odavo {

// Book values and depreciation: the list window `frmBoekwaarden` shows every
// BookValueRecord of the vehicle's "BKW.DTB" in file order (row n is record
// n); the entry window `frmAddBoekwaarde` edits one. The depreciation of a
// record is its start value less its end value, once an end is known.

inline constexpr const char* kBookValueFile = "BKW.DTB";
inline constexpr std::size_t kBookValueDescriptionSize = 80;

// The entry window's content as typed.
struct BookValueInput {
    std::string startDateText;    // `mskStartDate`
    std::string startValueText;   // `txtStartValue`
    std::string endDateText;      // `mskEndDate`
    std::string endValueText;     // `txtEndValue`
    std::string descriptionText;  // `cmbDescription`
};

// OK: the start date complete and the start value and description not blank.
bool BookValueCanSave(const BookValueInput& input);
// `lblAfschrijvingValue` while typing: the difference with 2 decimals when
// both dates are complete, both values given and the start not below the
// end; "onbekend" otherwise.
std::string DepreciationPreview(const BookValueInput& input);

std::string InvalidStartValueMessage();
std::string InvalidEndValueMessage();
std::string MissingDescriptionMessage();
std::string EndValueWithoutEndDateQuestion();

// The checks of OK in their order, then the store: a new book value is
// appended; a change (`mode.modify`, record `mode.recordIndex` of
// `mode.file`) overwrites its record only. Refusals are shown and write
// nothing; a store that fails says nothing was saved.
CostEntryOutcome SaveBookValueEntry(const BookValueInput& input, const CostEntryMode& mode,
                                    const CostEntryContext& context);

// --- The list ------------------------------------------------------------------------------

// One row: description, start value, start date, end value, end date,
// depreciation (in "[" "]" for an amount per calendar month); the last three
// "onbekend" without an end.
using BookValueRow = std::array<std::string, 6>;
std::vector<BookValueRow> BookValueRows(const std::filesystem::path& file);
// The rows with the bytes of their records, so a change or removal finds
// the very record the row showed (RecordIdentity).
struct BookValueListEntry {
    BookValueRow row;
    std::string bytes;
};
std::vector<BookValueListEntry> BookValueList(const std::filesystem::path& file);

// "&Wijzigen": the record of list row `row` (1-based; 0 when none is
// selected) for the entry window, or nothing after the designed message.
struct BookValueForm {
    BookValueInput input;
    CostEntryMode mode;
};
std::optional<BookValueForm> PrepareBookValueChange(const CostEntryContext& context,
                                                    const std::filesystem::path& file, int row,
                                                    std::string_view expected = {});

// "&Verwijderen": asks about row `row` (described by `description`) and removes
// its record; removing the last one leaves an empty file. True when removed.
bool RemoveBookValue(const std::filesystem::path& file, int row, const std::string& description,
                     std::string_view expected = {});

}  // namespace odavo
