#pragma once

#include "reports/period_selection.h"
#include "reports/report_lists.h"
#include "store/record_file.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace odavo {

// The selected row of the report window, as the change and remove commands
// see it.
struct RowSelection {
    std::string kind;             // the report kind shown
    bool hasRow = false;          // a row of the list in front is selected
    ReportRow row;                // that row (grouped layout: the grouped row)
    int position = 0;             // 1-based position in the list layout
    bool taxOfficeLayout = false; // trips
    // Period-related kind: the rows of the list layout (interest rows are
    // counted in it).
    ReportRows listRows;
};

// The window a change opens.
enum class EntryWindow {
    None,
    Fuel,           // frmInvoerenTanken
    Maintenance,    // frmInvoerenOnderhoudsKosten
    OtherCosts,     // frmInvoerenGespecificeerdeKosten
    Trips,          // frmKilometerSpecificatie
    PeriodicCosts,  // frmInvoerenPeriodiekeKosten
    Interest,       // frmInvoerenRenteKosten
    BookValues,     // frmBoekwaarden (no record: it shows them all)
};

// The window that enters records of a list kind (a new record of the
// period-related kind is a period-related cost); None for the totals.
EntryWindow EntryWindowOfKind(std::string_view kind);

// The record of a row: its file and number (from 1).
struct RecordLookup {
    bool found = false;
    std::filesystem::path file;
    std::int32_t number = 0;
};

// The record of row `position` of a monthly list: in month mode the file of
// the month and the position; otherwise the records of the period counted
// in walk order. Not found: `file` is the last file tried.
RecordLookup FindMonthlyRecord(const std::filesystem::path& vehicleFolder, std::string_view extension,
                               int recordLength, const ReportPeriod& period, int position);
// The record of a period-related row (not a depreciation row): an interest
// row is the n-th interest record that gives a row, any other row the
// position-th period-related cost with a share. `forChange`: a file with a
// single record gives that record without counting.
RecordLookup FindPeriodicRecord(const ListVehicle& vehicle, const ReportPeriod& period,
                                const RowSelection& selection, bool forChange);

// The change command: after any message shown, the window to open with the
// record (EntryWindow::None: nothing to open). `fromModify` adds CR LF to the
// no-row message as the double-click path does.
struct ChangeTarget {
    EntryWindow window = EntryWindow::None;
    std::filesystem::path file;
    std::int32_t number = 0;
    // The record's bytes as the list showed it ("" when the row did not keep
    // them): the window finds that record again by them (RecordIdentity).
    std::string bytes;
};
ChangeTarget PrepareChange(const ListVehicle& vehicle, const ReportPeriod& period, const RowSelection& selection,
                           bool fromModify = false);

// The remove command: checks, asks, removes. `rebuild`: the report must be
// built again; `openBookValues`: a depreciation row was chosen.
struct RemoveOutcome {
    bool removed = false;
    bool rebuild = false;
    bool openBookValues = false;
};
RemoveOutcome RemoveSelectedRecord(const ListVehicle& vehicle, const ReportPeriod& period,
                                   const RowSelection& selection);

// The confirmation question of a row (exact text), "" for kinds without one.
std::string RemoveQuestion(const RowSelection& selection);

// Removes record `number` of a monthly file with the record length of its
// kind ("OVF", "OVO", "OVE", "KMR"). A refuelling that names a companion file
// in the vehicle's "Data" folder takes that file with it, but only a plain
// file name naming a regular file inside that folder.
RecordFileResult RemoveMonthlyRecord(const std::filesystem::path& vehicleFolder, std::string_view extension,
                                     const std::filesystem::path& file, std::int32_t number);
// The same for the record as it was loaded (see RecordIdentity).
RecordFileResult RemoveMonthlyRecord(const std::filesystem::path& vehicleFolder, std::string_view extension,
                                     const std::filesystem::path& file, const RecordIdentity& loaded);

// The companion file of a refuelling's remark, when it may be deleted.
std::optional<std::filesystem::path> CompanionFile(const std::filesystem::path& vehicleFolder,
                                                   std::string_view remark);

// The record length of a monthly kind, 0 for any other extension.
int MonthlyRecordLength(std::string_view extension);

}  // namespace odavo
